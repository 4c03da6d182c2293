// The builder's chunk list window: its list of the user's chunks, the
// chosen chunk's load, and what its closing frees and gives back.
#include "editor/menus/obj_load_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/builder/background_handler.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_test_support.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/library/chunk_library.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

// Gives each test a builder linked to the chunk files and the library, with console output
// swallowed.
class LoadMenu : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    gm::setConsoleSink([](const std::string&) {});
    linkChunkFilesToBuilder();
    linkLibraryToBuilder();
    builderSession.chunkThumbnailSize = gm::Value::array({53, 29});
  }
  // The links, the chunk name and the input flags are global, so they are reset here to keep one
  // test from affecting the next. The console sink goes last, which keeps the base class's
  // teardown quiet too.
  void TearDown() override {
    builderLinks = BuilderLinks{};
    chunkHeader.levelName.clear();
    builderSession.canUseEditor = builderSession.canUseAssetMenu = true;
    BuilderFixture::TearDown();
    gm::setConsoleSink({});
  }
  // The entry of the list with that name, or -1.
  static double entry(double list, const std::string& name) {
    for (double i = 0; i < gm::ds_list_size(list); ++i) {
      const double e = gm::ds_list_find_value(list, i).asReal();
      if (gm::ds_map_find_value(e, "name") == gm::Value(name)) return e;
    }
    return -1;
  }
};

TEST_F(LoadMenu, TheChosenChunkIsLoadedAndClosingFreesTheList) {
  gm::Runner& runner = enterBuilder();
  for (const char* name : {"A", "B"}) {
    chunkHeader.levelName = name;
    ASSERT_TRUE(saveLevel(std::string("levelpieces/") + name + ".zrlv", true, true, false));
  }
  // Leaves B without a picture while A keeps its own, so the list has to cope with both cases.
  std::filesystem::remove(data_ / "chunkthumbnails" / "B.png");
  // Stands for the chunk already open: the name changes only if a load really happens.
  chunkHeader.levelName = "Open";

  // The first pass chooses a chunk, the second closes the menu without one. Both must end with the
  // same clean-up.
  for (const bool choose : {true, false}) {
    SCOPED_TRACE(choose);
    builderSession.canUseEditor = builderSession.canUseAssetMenu = false;  // as the builder opens the window
    auto* menu = &gm::instance_create_depth<objLoadMenu>(0, 0, -1001);
    // The list and picture handles are copied out because the menu no longer exists when they are
    // checked at the end.
    const double list = menu->levelList;
    ASSERT_EQ(gm::ds_list_size(list), 2);
    // Looked up by name, so the test does not depend on the order of the list.
    const double a = entry(list, "A"), b = entry(list, "B");
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(gm::ds_map_find_value(a, "fileName"), gm::Value("levelpieces/A.zrlv"));
    const double picture = gm::ds_map_find_value(a, "thumbnail").asReal();
    EXPECT_TRUE(gm::sprite_exists(picture));
    EXPECT_EQ(gm::ds_map_find_value(b, "thumbnail"), gm::Value(-1));
    EXPECT_EQ(menu->maxLevelsShown, 5);
    EXPECT_TRUE(menu->canDraw);
    EXPECT_EQ(menu->loadLevelFileName, "");

    if (choose) {
      // What a row click leaves for the alarm.
      menu->loadLevelFileName = "levelpieces/A.zrlv";
      menu->canDraw = false;
      menu->alarm_set(0, 35);
      // Pins the delay exactly: after 34 steps nothing is loaded, and the 35th loads the chunk and
      // removes the menu.
      runner.step(34);
      EXPECT_EQ(chunkHeader.levelName, "Open");
      runner.step();
      EXPECT_EQ(chunkHeader.levelName, "A");
    } else {
      gm::instance_destroy(*menu);  // a press outside the panel
      EXPECT_EQ(chunkHeader.levelName, "Open");
    }
    EXPECT_EQ(gm::instance_number<objLoadMenu>(), 0);
    EXPECT_TRUE(builderSession.canUseEditor);
    EXPECT_TRUE(builderSession.canUseAssetMenu);
    EXPECT_FALSE(gm::sprite_exists(picture));
    EXPECT_EQ(gm::listFromHandle(list), nullptr);
    // A message left open would carry over into the second pass, where destroy() would then hold
    // back the input flags.
    destroyMessage();
    chunkHeader.levelName = "Open";
  }
}

}  // namespace
}  // namespace morvick
