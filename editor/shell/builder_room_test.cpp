// The builder room as the program enters it from the menus.
#include <gtest/gtest.h>

#include <string>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/backgrounds.h"
#include "editor/catalogue/themes.h"
#include "editor/shell/startup.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/window.h"

namespace morvick {
namespace {

class BuilderRoom : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    gm::setConsoleSink([](const std::string&) {});  // no fonts or sounds are bundled here
    put(program_ / "DLL" / "RemoveSubstring.dll", "stand-in");
    put(data_ / "settings" / "Profile.ini", "[Profile]\r\nName=Ada\r\nIcon=3\r\n");
    put(data_ / "settings" / "Checks.ini", "[Checks]\r\nFirstTime=0\r\nFirstTimeEditor=0\r\n");
    registerEditorRooms();
  }
  void TearDown() override {
    gm::room_clear_instances();
    gm::setConsoleSink({});
    SandboxTest::TearDown();
  }
};

TEST_F(BuilderRoom, AnEmptyChunkOfTheChosenThemePhaseAndSize) {
  gm::Runner runner;
  runner.start();
  runner.step(6);
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  ASSERT_EQ(gm::room(), 1);
  // What the new-chunk wizard chooses.
  selectedTheme = 4;
  selectedPhase = 2;  // "ZIGZAGUP"
  chunkWidth = 2;
  chunkHeight = 6;
  gm::room_goto(2);
  runner.step(2);
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  ASSERT_EQ(gm::room(), 2);
  ASSERT_EQ(gm::instance_number(objBuilderGlobal::index()), 1);
  EXPECT_EQ(gm::gridFromHandle(builderGrid)->width(), 2u * 30 + 9);
  EXPECT_EQ(gm::gridFromHandle(builderGrid)->height(), 6u * 24 + 9);
  EXPECT_EQ(gm::gridFromHandle(bgTileGrid)->height(), 6u * 24 + 9);
  EXPECT_EQ(chunkAuthorName, "Ada");
  EXPECT_EQ(startChunkVer, 5);  // a climb starts at the bottom
  EXPECT_EQ(endChunkVer, 0);
  EXPECT_EQ(getBackgroundUsesVerticalScrolling(selectedTheme, selectedPhase), 1);
  // The view starts at the margin, and the global control object moves the
  // camera to it at every end step.
  EXPECT_EQ(viewX, -64);
  EXPECT_EQ(gm::camera_get_view_x(camera), -64);
  runner.keyDown(gm::vk_right);
  runner.step(3);
  runner.keyUp(gm::vk_right);
  EXPECT_EQ(viewX, -64 + 21);
  EXPECT_EQ(gm::camera_get_view_x(camera), viewX);
  // Back to the menus: the next new chunk starts from the defaults.
  gm::room_goto(1);
  runner.step(2);
  EXPECT_EQ(gm::room(), 1);
  EXPECT_EQ(selectedTheme, 0);
  EXPECT_EQ(chunkWidth, 5);
  EXPECT_EQ(chunkAuthorName, "Ada");
}

}  // namespace
}  // namespace morvick
