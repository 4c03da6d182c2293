// The builder room as the program enters it from the menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/backgrounds.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/menus/obj_load_menu.h"
#include "editor/shell/startup.h"
#include "editor/text/translations.h"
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
  themeCatalogue.selectedTheme = 4;
  themeCatalogue.selectedPhase = 2;  // "ZIGZAGUP"
  chunkHeader.chunkWidth = 2;
  chunkHeader.chunkHeight = 6;
  gm::room_goto(2);
  runner.step(2);
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  ASSERT_EQ(gm::room(), 2);
  ASSERT_EQ(gm::instance_number(objBuilderGlobal::index()), 1);
  EXPECT_EQ(gm::gridFromHandle(builderView.builderGrid)->width(), 2u * 30 + 9);
  EXPECT_EQ(gm::gridFromHandle(builderView.builderGrid)->height(), 6u * 24 + 9);
  EXPECT_EQ(gm::gridFromHandle(builderView.bgTileGrid)->height(), 6u * 24 + 9);
  EXPECT_EQ(chunkHeader.chunkAuthorName, "Ada");
  EXPECT_EQ(builderSession.startChunkVer, 5);  // a climb starts at the bottom
  EXPECT_EQ(builderSession.endChunkVer, 0);
  EXPECT_EQ(getBackgroundUsesVerticalScrolling(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase),
            1);
  // The view starts at the margin, and the global control object moves the
  // camera to it at every end step.
  EXPECT_EQ(builderView.viewX, -64);
  EXPECT_EQ(gm::camera_get_view_x(builderView.camera), -64);
  runner.keyDown(gm::vk_right);
  runner.step(3);
  runner.keyUp(gm::vk_right);
  EXPECT_EQ(builderView.viewX, -64 + 21);
  EXPECT_EQ(gm::camera_get_view_x(builderView.camera), builderView.viewX);
  // Back to the menus: the next new chunk starts from the defaults.
  gm::room_goto(1);
  runner.step(2);
  EXPECT_EQ(gm::room(), 1);
  EXPECT_EQ(themeCatalogue.selectedTheme, 0);
  EXPECT_EQ(chunkHeader.chunkWidth, 5);
  EXPECT_EQ(chunkHeader.chunkAuthorName, "Ada");
}

// The tile layers' cells and the placed objects, to compare before and
// after a gesture.
std::vector<gm::Value> tileCells() {
  std::vector<gm::Value> cells;
  for (const double handle : {builderView.tileGrid, builderView.bgTileGrid}) {
    const gm::Grid* grid = gm::gridFromHandle(handle);
    for (std::size_t y = 0; grid && y < grid->height(); ++y)
      for (std::size_t x = 0; x < grid->width(); ++x) cells.push_back(grid->at(x, y));
  }
  cells.push_back(gm::instance_number(objBuilderPlacedObject::index()));
  return cells;
}

// After the click that answered the box: the builder is free, the chunk is as
// it was, and a click of its own on the chunk places as before.
void expectTheChunkUntouchedUntilAClickOfItsOwn(gm::Runner& runner, const std::vector<gm::Value>& before) {
  EXPECT_TRUE(builderSession.canUseEditor);
  EXPECT_TRUE(tileCells() == before) << "the click reached the chunk under the box";
  runner.mouseDown(1);
  runner.step(2);
  runner.mouseUp(1);
  runner.step(2);
  EXPECT_FALSE(tileCells() == before) << "a click of its own placed nothing";
}

TEST_F(BuilderRoom, TheClickThatAnswersTheTutorialQuestionPlacesNothingUnderIt) {
  // A first start of the builder asks whether to start the tutorial.
  put(data_ / "settings" / "Checks.ini", "[Checks]\r\nFirstTime=0\r\nFirstTimeEditor=1\r\n");
  gm::Runner runner;
  runner.start();
  runner.step(6);
  ASSERT_EQ(gm::room(), 1);
  gm::room_goto(2);
  runner.step(2);
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  ASSERT_EQ(gm::room(), 2);
  // Until the box stands in the middle of the view, over the chunk.
  for (int i = 0; i < 100 && gm::instance_exists(objMessageBox::index()); ++i) {
    const objMessageBox* box = gm::instance_find<objMessageBox>(0);
    if (box->canStep && box->messageY == gm::round(builderView.builderViewHeight / 2)) break;
    runner.step();
  }
  const objMessageBox* box = gm::instance_find<objMessageBox>(0);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->buttonLefts().size(), 2u);
  const std::vector<gm::Value> before = tileCells();
  // The middle of "no", in window pixels; a person holds the button a few frames.
  const double roomX = box->buttonLefts()[1] + box->buttonWidth / 2;
  const double roomY = box->buttonTop() + box->buttonHeight / 2;
  const double scaleX = gm::window_get_width() / gm::camera_get_view_width(builderView.camera);
  const double scaleY = gm::window_get_height() / gm::camera_get_view_height(builderView.camera);
  runner.mouseMove((roomX - gm::camera_get_view_x(builderView.camera)) * scaleX,
                   (roomY - gm::camera_get_view_y(builderView.camera)) * scaleY);
  runner.step(2);
  runner.mouseDown(1);
  runner.step(6);
  runner.mouseUp(1);
  runner.step(4);
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  EXPECT_FALSE(gm::instance_exists(objMessageBox::index()));
  expectTheChunkUntouchedUntilAClickOfItsOwn(runner, before);
}

// The button "no" of the tutorial question, in window pixels, once the box
// has come to rest in the middle of the view.
struct WindowPoint {
  double x, y;
};
WindowPoint restingNoButton(gm::Runner& runner) {
  for (int i = 0; i < 100 && gm::instance_exists(objMessageBox::index()); ++i) {
    const objMessageBox* box = gm::instance_find<objMessageBox>(0);
    if (box->canStep && box->messageY == gm::round(builderView.builderViewHeight / 2)) break;
    runner.step();
  }
  const objMessageBox* box = gm::instance_find<objMessageBox>(0);
  if (!box || box->buttonLefts().size() != 2) return {-1, -1};
  const double roomX = box->buttonLefts()[1] + box->buttonWidth / 2;
  const double roomY = box->buttonTop() + box->buttonHeight / 2;
  const double scaleX = gm::window_get_width() / gm::camera_get_view_width(builderView.camera);
  const double scaleY = gm::window_get_height() / gm::camera_get_view_height(builderView.camera);
  return {(roomX - gm::camera_get_view_x(builderView.camera)) * scaleX,
          (roomY - gm::camera_get_view_y(builderView.camera)) * scaleY};
}

// Whatever a person does with the button after the press that answered the
// box, until its release, belongs to that click: none of it reaches the chunk.
TEST_F(BuilderRoom, TheRestOfTheClickThatAnswersTheQuestionReachesNothingUnderIt) {
  put(data_ / "settings" / "Checks.ini", "[Checks]\r\nFirstTime=0\r\nFirstTimeEditor=1\r\n");
  struct Case {
    const char* name;
    int modifier;  // a key pressed while the button is still down, 0 for none
    double moveY;  // window pixels the pointer moves, button down
  };
  const Case cases[] = {
      {"held, then Shift and a drag up", gm::vk_shift, -60},
      {"held, then Shift and a drag down", gm::vk_shift, 60},
      {"held and dragged", 0, -60},
  };
  gm::Runner runner;
  runner.start();
  runner.step(6);
  ASSERT_EQ(gm::room(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editorSettings.firstTimeEditor = true;  // a first start of the builder, each time
    gm::room_goto(2);
    runner.step(2);
    ASSERT_TRUE(runner.error().empty()) << runner.error();
    ASSERT_EQ(gm::room(), 2);
    const WindowPoint no = restingNoButton(runner);
    ASSERT_GE(no.x, 0) << "no question with two buttons";
    const std::vector<gm::Value> before = tileCells();
    runner.mouseMove(no.x, no.y);
    runner.step(2);
    runner.mouseDown(1);
    runner.step(1);
    ASSERT_FALSE(gm::instance_exists(objMessageBox::index())) << "the press did not answer the box";
    if (c.modifier) runner.keyDown(c.modifier);
    runner.step(2);
    for (int k = 1; k <= 4; ++k) {
      runner.mouseMove(no.x, no.y + c.moveY * k / 4);
      runner.step(1);
    }
    runner.mouseUp(1);
    runner.step(2);
    if (c.modifier) runner.keyUp(c.modifier);
    runner.step(2);
    ASSERT_TRUE(runner.error().empty()) << runner.error();
    expectTheChunkUntouchedUntilAClickOfItsOwn(runner, before);
    gm::room_goto(1);
    runner.step(2);
  }
}

TEST_F(BuilderRoom, EscapeOverTheLoadListAsksInTheOpen) {
  put(data_ / "levelpieces" / "Hill.zrlv", "{}");
  gm::Runner runner;
  runner.start();
  runner.step(6);
  gm::room_goto(2);
  runner.step(2);
  ASSERT_EQ(gm::room(), 2);
  runner.keyDown(gm::vk_control);
  runner.keyPress('O', 1);
  runner.keyUp(gm::vk_control, 3);
  runner.step(20);
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  ASSERT_TRUE(gm::instance_exists<objLoadMenu>());
  runner.keyPress(gm::vk_escape);
  runner.step(3);
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  const objMessageBox* box = gm::instance_find<objMessageBox>(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message.find(getTranslation("exitEditor")), 0u);
  // Nothing lies over the question, and the builder waits for its answer.
  EXPECT_FALSE(gm::instance_exists<objLoadMenu>());
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_FALSE(builderSession.canUseAssetMenu);
}

}  // namespace
}  // namespace morvick
