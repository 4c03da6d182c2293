/*
 * Checks how skins combine and how a skeleton takes one on, using a rig with three slots and four
 * skins. The fixture reads that rig, creates a skeleton from it and rebuilds the data's working
 * skin from a list of named skins. Results are compared by attachment pointer, which tells the
 * skin an attachment came from and not merely its name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/spine/spine.h"
#include "platform/spine/test_util.h"

namespace {

using spine::test::Owned;
using spine::test::readData;

// A macro, not a variable, because it is joined to the neighbouring string literals at compile
// time. Each use yields its own attachment, so equal names still have different pointers.
#define BOX R"({"type": "boundingbox", "vertices": [0,0, 1,0, 1,1]})"

const char* kRig = R"({
  "bones": [ {"name": "root"} ],
  "slots": [ {"name": "head", "bone": "root", "attachment": "hat"},
             {"name": "body", "bone": "root", "attachment": "coat"},
             {"name": "free", "bone": "root"} ],
  "skins": [
    {"name": "default", "attachments": { "head": {"hat": )" BOX R"(}, "body": {"coat": )" BOX R"(} }},
    {"name": "red", "attachments": { "head": {"hat": )" BOX R"(} }},
    {"name": "blue", "attachments": { "head": {"hat": )" BOX R"(}, "body": {"coat": )" BOX R"(},
                                      "free": {"hat": )" BOX R"(} }},
    {"name": "custom"}
  ]
})";

class SkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = readData(kRig);
    // A failure here ends SetUp before a skeleton is created from null data, and the test body is
    // not run.
    ASSERT_TRUE(data);
    skeleton.reset(spSkeleton_create(data.get()));
  }
  spSkin* skin(const char* name) { return spSkeletonData_findSkin(data.get(), name); }
  spAttachment* of(const char* skinName, int slot, const char* name) {
    return spSkin_getAttachment(skin(skinName), slot, name);
  }
  // Builds the working skin from the named skins, as the game composes them.
  void compose(const std::vector<const char*>& names) {
    spSkin_clearEntries(data->workingSkin);
    // Entries are copied in list order and a lookup returns the first match: red then blue gives
    // red's hat, and blue's coat because red has none.
    for (const char* name : names) spSkin_appendEntries(data->workingSkin, skin(name));
  }

  // Declared before the skeleton so that it is destroyed after it: the skeleton points into this
  // data.
  Owned<spSkeletonData> data;
  Owned<spSkeleton> skeleton;
};

TEST_F(SkinTest, WorkingSkinIsTheCustomSkin) {
  EXPECT_EQ(data->workingSkin, skin("custom"));
  EXPECT_EQ(data->defaultSkin, skin("default"));

  auto other = readData(R"({"bones": [{"name": "r"}], "skins": [{"name": "armatort"}, {"name": "custom"}]})");
  EXPECT_EQ(other->workingSkin->name, "armatort");  // the first of the two names
  auto none = readData(R"({"bones": [{"name": "r"}], "skins": [{"name": "default"}]})");
  EXPECT_EQ(none->workingSkin, nullptr);
}

TEST_F(SkinTest, EarlierSkinsWinInTheWorkingSkin) {
  struct Case {
    std::vector<const char*> skins;
    const char* hatFrom;   // skin whose hat the head shows, null: none
    const char* coatFrom;  // skin whose coat the body shows
  };
  const Case cases[] = {
      {{"red", "blue"}, "red", "blue"}, {{"blue", "red"}, "blue", "blue"},
      {{"red"}, "red", nullptr},        {{"red", "blue", "red", "default"}, "red", "blue"},
      {{}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    compose(c.skins);
    SCOPED_TRACE(c.skins.size());
    EXPECT_EQ(spSkin_getAttachment(data->workingSkin, 0, "hat"),
              c.hatFrom ? of(c.hatFrom, 0, "hat") : nullptr);
    EXPECT_EQ(spSkin_getAttachment(data->workingSkin, 1, "coat"),
              c.coatFrom ? of(c.coatFrom, 1, "coat") : nullptr);
  }
  // Clearing took entries only: the skins keep their attachments.
  compose({});
  EXPECT_TRUE(data->workingSkin->entries.empty());
  EXPECT_NE(of("red", 0, "hat"), nullptr);
  EXPECT_EQ(skin("blue")->entries.size(), 3u);

  compose({"blue"});
  // Appending a skin to itself copies the three entries it had at the start, giving 6, and must
  // not chase the entries being added.
  spSkin_appendEntries(data->workingSkin, data->workingSkin);
  EXPECT_EQ(data->workingSkin->entries.size(), 6u);
}

TEST_F(SkinTest, ApplyingASkinResetsSlotsWithASetupAttachment) {
  spSlot* head = skeleton->slots[0];
  spSlot* body = skeleton->slots[1];
  spSlot* free = skeleton->slots[2];
  EXPECT_EQ(head->attachment, of("default", 0, "hat"));  // the setup pose comes from the default skin
  EXPECT_EQ(free->attachment, nullptr);

  compose({"red", "blue"});
  // Values unlike the defaults, so the checks can see that setting the skin stamps the skeleton's
  // time and clears the deform count.
  skeleton->time = 4;
  head->deformCount = 12;
  free->attachment = of("blue", 2, "hat");
  spSkeleton_setSkin(skeleton.get(), data->workingSkin);
  EXPECT_EQ(skeleton->skin, data->workingSkin);
  EXPECT_EQ(head->attachment, of("red", 0, "hat"));
  EXPECT_EQ(body->attachment, of("blue", 1, "coat"));
  EXPECT_EQ(free->attachment, of("blue", 2, "hat"));  // no setup attachment: left alone
  EXPECT_FLOAT_EQ(head->attachmentTime, 4);
  EXPECT_EQ(head->deformCount, 0);

  spSkeleton_setSkin(skeleton.get(), skin("red"));
  // Setting a skin does not fall back on the default skin, which does have a coat; the lookup by
  // name further down does.
  EXPECT_EQ(body->attachment, nullptr);  // red has no coat

  spSkeleton_setSkin(skeleton.get(), nullptr);
  EXPECT_EQ(skeleton->skin, nullptr);
  EXPECT_EQ(head->attachment, of("red", 0, "hat"));  // untouched

  // Attachment lookups by name fall back on the default skin.
  spSkeleton_setSkin(skeleton.get(), skin("red"));
  EXPECT_EQ(spSkeleton_getAttachmentForSlotIndex(skeleton.get(), 1, "coat"), of("default", 1, "coat"));
  EXPECT_EQ(spSkeleton_getAttachmentForSlotIndex(skeleton.get(), 0, "hat"), of("red", 0, "hat"));
}

}  // namespace
