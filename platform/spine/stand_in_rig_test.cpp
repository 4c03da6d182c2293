#include "platform/spine/stand_in_rig.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/spine/spine.h"
#include "platform/spine/test_util.h"

namespace {

namespace fs = std::filesystem;
using spine::test::Owned;

class StandInRigTest : public ::testing::Test {
 protected:
  void SetUp() override { root = fs::temp_directory_path() / ("spine_rig_" + std::to_string(::getpid())); }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

std::vector<std::string> events;
void record(spAnimationState*, int, spEventType, spEvent* event) {
  events.push_back(std::string(event->stringValue ? event->stringValue : "") + ":" +
                   std::to_string(static_cast<int>(event->floatValue)));
}

TEST_F(StandInRigTest, WrittenRigLoadsWithTheNamesTheGameLooksUp) {
  const spine::StandInRig rig = spine::writeStandInRig(root / "man", "man");
  EXPECT_EQ(rig.atlasPath, root / "man" / "skeleton.atlas");
  EXPECT_EQ(rig.jsonPath, root / "man" / "skeleton.json");
  EXPECT_TRUE(fs::exists(rig.pagePath));
  EXPECT_FALSE(fs::exists(root / "man" / "skeleton.json.tmp"));

  std::ifstream png(rig.pagePath, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  Owned<spAtlas> atlas(spAtlas_createFromFile(rig.atlasPath.c_str()));
  ASSERT_TRUE(atlas) << spAtlas_lastError();
  EXPECT_EQ(atlas->pages[0]->name, "man.png");
  EXPECT_EQ(atlas->pages[0]->width, rig.pageWidth);
  Owned<spSkeletonJson> reader(spSkeletonJson_create(atlas.get()));
  Owned<spSkeletonData> data(spSkeletonJson_readSkeletonDataFile(reader.get(), rig.jsonPath.c_str()));
  ASSERT_TRUE(data) << reader->error;

  for (const char* bone : {"root", "bone21", "bone31", "bone32", "axe", "spear"})
    EXPECT_TRUE(spSkeletonData_findBone(data.get(), bone)) << bone;
  for (const char* slot : {"boots", "torso", "helmet", "arms", "axe", "spear"})
    EXPECT_GE(spSkeletonData_findSlotIndex(data.get(), slot), 0) << slot;
  for (const char* slot : {"body", "armL", "armR"}) {
    const int index = spSkeletonData_findSlotIndex(data.get(), slot);
    const spAttachment* box = spSkin_getAttachment(data->defaultSkin, index, slot);
    ASSERT_TRUE(box) << slot;
    EXPECT_EQ(box->type, SP_ATTACHMENT_BOUNDING_BOX);
  }
  ASSERT_TRUE(data->workingSkin);
  EXPECT_EQ(data->workingSkin->name, "custom");
  for (const char* skin : {"A", "B"}) EXPECT_TRUE(spSkeletonData_findSkin(data.get(), skin)) << skin;
  for (const auto& name : spine::standInAnimations())
    EXPECT_TRUE(spSkeletonData_findAnimation(data.get(), name.c_str())) << name;

  const bool wasYDown = spBone_isYDown();
  spBone_setYDown(true);
  Owned<spSkeleton> skeleton(spSkeleton_create(data.get()));
  EXPECT_LT(spSkeleton_findBone(skeleton.get(), "bone31")->worldY, 0);  // the head is above the feet
  spBone_setYDown(wasYDown);

  Owned<spAnimationStateData> stateData(spAnimationStateData_create(data.get()));
  Owned<spAnimationState> state(spAnimationState_create(stateData.get()));
  state->listener = record;
  events.clear();
  for (const char* name : {"walk", "attack"}) {
    spAnimationState_setAnimationByName(state.get(), 0, name, false);
    for (int i = 0; i < 60; ++i) {
      spAnimationState_update(state.get(), 1.0f / 60);
      spAnimationState_apply(state.get(), skeleton.get());
    }
  }
  EXPECT_EQ(events, (std::vector<std::string>{"stomp:50", "crack:0"}));
}

TEST_F(StandInRigTest, OtherAnimationNamesAndUnwritableFolders) {
  const auto rig = spine::writeStandInRig(root, "fx", {"spin", "idle"});
  Owned<spSkeletonJson> reader(spSkeletonJson_create(nullptr));
  Owned<spSkeletonData> data(spSkeletonJson_readSkeletonDataFile(reader.get(), rig.jsonPath.c_str()));
  ASSERT_TRUE(data) << reader->error;
  EXPECT_EQ(data->animations.size(), 2u);
  EXPECT_FLOAT_EQ(spSkeletonData_findAnimation(data.get(), "spin")->duration, 1);

  std::ofstream(root / "file") << "x";
  EXPECT_THROW(spine::writeStandInRig(root / "file" / "below", "x"), std::runtime_error);
}

}  // namespace
