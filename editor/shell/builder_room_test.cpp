// The builder room as the program enters it from the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/backgrounds.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/menus/obj_load_menu.h"
#include "editor/shell/startup.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/window.h"
#include "platform/testing/restore.h"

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

// A room point of the builder's view in window pixels, as the pointer is moved.
WindowPoint windowPointOf(double roomX, double roomY) {
  const double scaleX = gm::window_get_width() / gm::camera_get_view_width(builderView.camera);
  const double scaleY = gm::window_get_height() / gm::camera_get_view_height(builderView.camera);
  return {(roomX - gm::camera_get_view_x(builderView.camera)) * scaleX,
          (roomY - gm::camera_get_view_y(builderView.camera)) * scaleY};
}

// Button `index` of the builder's message box once it has come to rest.
WindowPoint restingBoxButton(gm::Runner& runner, std::size_t index) {
  for (int i = 0; i < 100 && gm::instance_exists(objMessageBox::index()); ++i) {
    const objMessageBox* box = gm::instance_find<objMessageBox>(0);
    if (box->canStep && box->messageY == gm::round(builderView.builderViewHeight / 2)) break;
    runner.step();
  }
  const objMessageBox* box = gm::instance_find<objMessageBox>(0);
  if (!box || box->buttonLefts().size() <= index) return {-1, -1};
  return windowPointOf(box->buttonLefts()[index] + box->buttonWidth / 2,
                       box->buttonTop() + box->buttonHeight / 2);
}

// The panels at the sizes the build gives them (a menu of no width has no
// outside): the bundled sprite table in the sandbox, read afresh and forgotten
// again with the guard.
struct BundledSprites {
  explicit BundledSprites(const std::filesystem::path& program) {
    std::filesystem::create_directories(program / "Sprites");
    std::filesystem::copy_file(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt",
                               program / "Sprites" / "sprites.txt");
    gm::sprites::reset();
  }
  ~BundledSprites() { gm::sprites::reset(); }
};

objBuilderGlobal* theBuilder() { return gm::instance_find<objBuilderGlobal>(0); }

void pressKeyWithControl(gm::Runner& runner, int key) {
  runner.keyDown(gm::vk_control);
  runner.keyPress(key, runner.frame() + 2);
  runner.keyUp(gm::vk_control, runner.frame() + 4);
  runner.step(6);
}

// The sprites the last frame drew outside surfaces, as the pointer finds them.
class DrawnSprites {
 public:
  DrawnSprites() {
    gm::graphics::setDrawObserver([this](const gm::graphics::DrawnPicture& p) {
      if (!p.surface) drawn_.push_back(p);
    });
  }
  ~DrawnSprites() { gm::graphics::setDrawObserver({}); }
  DrawnSprites(const DrawnSprites&) = delete;
  DrawnSprites& operator=(const DrawnSprites&) = delete;
  // The middle of the first drawing of `sprite` in the next frame, in window
  // pixels; {-1, -1} when the frame does not draw it.
  WindowPoint middleOf(gm::Runner& runner, double sprite) {
    drawn_.clear();
    runner.step(1);
    for (const auto& p : drawn_) {
      if (p.index != sprite) continue;
      const double left = p.x - gm::sprite_get_xoffset(sprite) * p.xscale;
      const double top = p.y - gm::sprite_get_yoffset(sprite) * p.yscale;
      return windowPointOf(left + gm::sprite_get_width(sprite) * p.xscale / 2,
                           top + gm::sprite_get_height(sprite) * p.yscale / 2);
    }
    return {-1, -1};
  }

 private:
  std::vector<gm::graphics::DrawnPicture> drawn_;
};
inline DrawnSprites* drawnSprites = nullptr;  // the table's, while it runs

// A placed enemy with a switch and two sliders, selected as a placement
// leaves it, its options window grown; away from the chunk point the table
// clicks on its own.
void selectAnEnemyWithOptions(gm::Runner& runner) {
  editorSettings.advancedMode = 1;  // its sliders are advanced options
  const gm::Value enemies = getCategoryAssetArray(2);
  const auto withSliders = [&enemies] {
    for (std::size_t i = 0; i < enemies.arrayLength(); ++i) {
      const double record = getAssetPropertiesMap(2, enemies.at(i));
      if (recordHas(record, "alwaysSpawn") && recordHas(record, "frequency")) return enemies.at(i).asReal();
    }
    return -1.0;
  }();
  if (withSliders < 0) return;
  builderPlaceAsset(160, 160, 2, withSliders);
  runner.step(20);
}
constexpr double kCornerSprite = 30, kSwitchSprite = 34, kKnobSprite = 18, kBrushIconSprite = 14;

// Every overlay of the builder that a click closes or answers: the click, a
// press and a release over the chunk as a person gives it, is the overlay's
// alone, and the chunk under it stays as it was.
TEST_F(BuilderRoom, TheClickThatClosesOrAnswersAnOverlayLeavesTheChunkUnderItAsItWas) {
  struct Case {
    const char* name;
    void (*open)(gm::Runner&);
    bool (*shown)();
    // Where the closing click goes: the box's button, the chunk's upper part,
    // or the middle of a sprite the overlay draws.
    std::size_t boxButton;
    double sprite = -1;
    bool closes = true;  // false: a widget's click, which leaves the overlay open
  };
  constexpr std::size_t kOnTheChunk = 99, kOnASprite = 98;
  const auto optionsWindowShown = [] { return theBuilder()->selectedObject != 0; };
  const Case cases[] = {
      {"the asset menu's palette page",
       [](gm::Runner& runner) {
         // What a click on the chosen category's icon in the bar does.
         objBuilderGlobal* b = theBuilder();
         b->assetMenuOpen = true;
         b->prevCategorySelection = assetCatalogue.selectedCategory;
         b->releasedMouseInAssetMenu = false;
         runner.step(30);
       },
       [] { return theBuilder()->assetMenuOpen; }, kOnTheChunk},
      {"the asset menu's level objects with the lava chosen, whose types keep it open",
       [](gm::Runner& runner) {
         pressKeyWithControl(runner, '4');
         // What a release on the lava's icon does; the menu stays open for its types.
         assetCatalogue.categorySelection.setAt(3, 11);
         builderResetVariablesWhenSelectedNewAsset();
         objBuilderGlobal* b = theBuilder();
         b->assetMenuOpen = true;
         b->prevCategorySelection = assetCatalogue.selectedCategory;
         b->releasedMouseInAssetMenu = false;
         runner.step(30);
       },
       [] { return theBuilder()->assetMenuOpen; }, kOnTheChunk},
      {"the chunk settings page",
       [](gm::Runner& runner) {
         pressKeyWithControl(runner, 'M');
         runner.step(30);
       },
       [] { return theBuilder()->assetMenuOpen; }, kOnTheChunk},
      {"the brush menu",
       [](gm::Runner& runner) {
         pressKeyWithControl(runner, 'B');
         runner.step(30);
       },
       [] { return theBuilder()->brushMenuOpen; }, kOnTheChunk},
      {"the load list",
       [](gm::Runner& runner) {
         pressKeyWithControl(runner, 'O');
         runner.step(30);
       },
       [] { return gm::instance_exists<objLoadMenu>(); }, kOnTheChunk},
      {"the message that a save needs a name", [](gm::Runner& runner) { pressKeyWithControl(runner, 'S'); },
       [] { return gm::instance_exists(objMessageBox::index()); }, 0},
      {"the message that playing needs a name", [](gm::Runner& runner) { pressKeyWithControl(runner, 'P'); },
       [] { return gm::instance_exists(objMessageBox::index()); }, 0},
      {"the question whether to leave, answered no",
       [](gm::Runner& runner) {
         runner.keyPress(gm::vk_escape);
         runner.step(3);
       },
       [] { return gm::instance_exists(objMessageBox::index()); }, 1},
      {"the brush panel opened with a click on its icon, closed on the chunk",
       [](gm::Runner& runner) {
         const WindowPoint icon = drawnSprites->middleOf(runner, kBrushIconSprite);
         runner.mouseMove(icon.x, icon.y);
         runner.step(2);
         runner.mouseDown(1);
         runner.step(3);
         runner.mouseUp(1);
         runner.step(30);
       },
       [] { return theBuilder()->brushMenuOpen; }, kOnTheChunk},
      {"a placed enemy's options window, a click on its switch", selectAnEnemyWithOptions, optionsWindowShown,
       kOnASprite, kSwitchSprite, false},
      {"a placed enemy's options window, a click on a slider's knob", selectAnEnemyWithOptions,
       optionsWindowShown, kOnASprite, kKnobSprite, false},
      {"a placed enemy's options window, a click on its frame", selectAnEnemyWithOptions, optionsWindowShown,
       kOnASprite, kCornerSprite, false},
  };
  put(data_ / "levelpieces" / "Hill.zrlv", "{}");
  const BundledSprites bundledSprites(program_);
  DrawnSprites drawn;
  drawnSprites = &drawn;
  const platform_testing::AtScopeEnd forgetDrawn([] { drawnSprites = nullptr; });
  const platform_testing::Restore<double> keptMode(editorSettings.advancedMode);
  gm::Runner runner;
  runner.start();
  runner.step(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm::room_goto(2);
    runner.step(2);
    ASSERT_TRUE(runner.error().empty()) << runner.error();
    ASSERT_EQ(gm::room(), 2);
    ASSERT_TRUE(chunkHeader.levelName.empty());
    const WindowPoint onTheChunk = windowPointOf(builderView.viewX + builderView.builderViewWidth * 0.8,
                                                 builderView.viewY + builderView.builderViewHeight * 0.3);
    runner.mouseMove(onTheChunk.x, onTheChunk.y);
    runner.step(2);
    c.open(runner);
    ASSERT_TRUE(runner.error().empty()) << runner.error();
    ASSERT_TRUE(c.shown()) << "the overlay did not open";
    const WindowPoint click = c.boxButton == kOnTheChunk  ? onTheChunk
                              : c.boxButton == kOnASprite ? drawn.middleOf(runner, c.sprite)
                                                          : restingBoxButton(runner, c.boxButton);
    ASSERT_GE(click.x, 0) << "no box with that button, or no such sprite drawn";
    const std::vector<gm::Value> before = tileCells();
    runner.mouseMove(click.x, click.y);
    runner.step(2);
    runner.mouseDown(1);
    runner.step(4);
    runner.mouseUp(1);
    runner.step(4);
    ASSERT_TRUE(runner.error().empty()) << runner.error();
    if (c.closes) {
      EXPECT_FALSE(c.shown()) << "the click did not close it";
    } else {
      EXPECT_TRUE(c.shown()) << "a widget's click closed its overlay";
    }
    runner.step(30);  // a menu slides out
    // The click of its own goes on the chunk, away from a window left open.
    runner.mouseMove(onTheChunk.x, onTheChunk.y);
    runner.step(2);
    expectTheChunkUntouchedUntilAClickOfItsOwn(runner, before);
    // That click on the chunk also closed a window a widget's click left open,
    // and placed as any click there does.
    EXPECT_FALSE(c.shown()) << "the click on the chunk left the overlay open";
    gm::room_goto(1);
    runner.step(2);
  }
}

// A level object chosen from its menu as a person does it: a click on the
// bar's icon chooses the category, a second opens its menu, a click on the
// chest, whose types keep the menu open, chooses it. The next click, on the
// chunk, only closes the menu; a click after it places the chest.
TEST_F(BuilderRoom, TheClickOnTheChunkThatClosesTheLevelObjectMenuPlacesNothing) {
  const BundledSprites bundledSprites(program_);
  gm::Runner runner;
  runner.start();
  runner.step(6);
  gm::room_goto(2);
  runner.step(2);
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  ASSERT_EQ(gm::room(), 2);
  ASSERT_EQ(gm::window_get_width(), 1280);
  ASSERT_EQ(gm::window_get_height(), 720);
  // A person's click in window pixels: the button held a few frames.
  const auto click = [&runner](double x, double y, int held) {
    runner.mouseMove(x, y);
    runner.step(3);
    runner.mouseDown(1);
    runner.step(held);
    runner.mouseUp(1);
    runner.step(10);
  };
  const WindowPoint levelObjectsIcon{47, 243}, firstRowFifthObject{261, 91}, onTheChunk{829, 624};
  // A floor of tiles, dragged along the row under the chest's place.
  ASSERT_EQ(assetCatalogue.selectedCategory, 0);
  const std::vector<gm::Value> empty = tileCells();
  runner.mouseMove(onTheChunk.x - 64, onTheChunk.y + 64);
  runner.step(3);
  runner.mouseDown(1);
  for (int k = 1; k <= 8; ++k) {
    runner.mouseMove(onTheChunk.x - 64 + 16 * k, onTheChunk.y + 64);
    runner.step(1);
  }
  runner.mouseUp(1);
  runner.step(10);
  ASSERT_FALSE(tileCells() == empty) << "the drag laid no floor";
  click(levelObjectsIcon.x, levelObjectsIcon.y, 6);
  ASSERT_EQ(assetCatalogue.selectedCategory, 3) << "the icon is not the level objects'";
  click(levelObjectsIcon.x, levelObjectsIcon.y, 6);
  runner.step(30);  // the menu slides in
  ASSERT_TRUE(theBuilder()->assetMenuOpen);
  const gm::Value objects = getCategoryAssetArray(3);
  ASSERT_GT(objects.arrayLength(), 4u);
  // The first object of the row, whose types keep the menu open.
  const double cell = theBuilder()->assetIconWidth + 4;
  click(firstRowFifthObject.x - 4 * cell, firstRowFifthObject.y, 6);
  ASSERT_EQ(assetCatalogue.categorySelection.at(std::size_t{3}), objects.at(std::size_t{0}));
  ASSERT_TRUE(getAssetHasType(3, objects.at(std::size_t{0})));
  ASSERT_TRUE(theBuilder()->assetMenuOpen) << "its types keep the menu open";
  const std::vector<gm::Value> before = tileCells();
  click(onTheChunk.x, onTheChunk.y, 9);
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  EXPECT_FALSE(theBuilder()->assetMenuOpen) << "the click did not close the menu";
  runner.step(30);  // the menu slides out
  expectTheChunkUntouchedUntilAClickOfItsOwn(runner, before);
}

// A chunk file the card offers but that cannot be decoded: the builder says it
// could not load the chunk, and the editor's log names the file and why.
TEST_F(BuilderRoom, AChunkThatCannotBeDecodedIsNamedWithItsReasonInTheLog) {
  struct Case {
    const char* file;
    const char* bytes;
  };
  const Case cases[] = {
      {"Words.zrlv", "no chunk at all"},
      {"Cut.zrlv", R"({"Data":[{"name":"Cut","theme":"Rovarorev","wid)"},
      {"List.zrlv", "[1,2,3]"},
  };
  std::vector<std::string> log;
  gm::setConsoleSink([&log](const std::string& line) { log.push_back(line); });  // TearDown puts it back
  const struct NoChunkLeftToLoad {
    ~NoChunkLeftToLoad() { builderSession.chunkToLoad = -4; }
  } noChunkLeft;
  gm::Runner runner;
  runner.start();
  runner.step(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    put(data_ / "levelpieces" / c.file, c.bytes);
    log.clear();
    // What the card's edit button hands the builder.
    builderSession.chunkToLoad = std::string("levelpieces/") + c.file;
    gm::room_goto(2);
    runner.step(3);
    ASSERT_TRUE(runner.error().empty()) << runner.error();
    ASSERT_EQ(gm::room(), 2);
    const objMessageBox* box = gm::instance_find<objMessageBox>(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message, getTranslation("couldNotLoadChunk"));
    const std::string named = std::string("levelpieces/") + c.file;
    const auto line = std::find_if(log.begin(), log.end(),
                                   [&](const std::string& l) { return l.find(named) != std::string::npos; });
    ASSERT_NE(line, log.end()) << "no log line names the file";
    // The reason follows the name.
    const std::string rest = line->substr(line->find(named) + named.size());
    const std::size_t colon = rest.find(": ");
    ASSERT_NE(colon, std::string::npos) << *line;
    EXPECT_GT(rest.size(), colon + 2) << *line;
    gm::room_goto(1);
    runner.step(2);
  }
}

// The window's close button while the save's message is shown: the program
// ends once the chunk is written, and the file holds the chunk as it is now.
TEST_F(BuilderRoom, AWindowClosedWhileTheSaveIsUnderWayLeavesTheNewChunkOnDisk) {
  put(data_ / "levelpieces" / "Hill.zrlv", "old contents");
  gm::Runner runner;
  runner.start();
  runner.step(6);
  gm::room_goto(2);
  runner.step(2);
  ASSERT_EQ(gm::room(), 2);
  chunkHeader.levelName = "Hill";
  const WindowPoint spot = windowPointOf(builderView.viewX + builderView.builderViewWidth * 0.8,
                                         builderView.viewY + builderView.builderViewHeight * 0.3);
  runner.mouseMove(spot.x, spot.y);
  runner.step(2);
  const std::vector<gm::Value> empty = tileCells();
  runner.mouseDown(1);
  runner.step(2);
  runner.mouseUp(1);
  runner.step(2);
  ASSERT_FALSE(tileCells() == empty) << "the click placed nothing";
  runner.keyDown(gm::vk_control);
  runner.keyPress('S', runner.frame() + 2);
  runner.keyUp(gm::vk_control, runner.frame() + 4);
  // A person's click on the close button some 0.3 s later.
  const long closeAt = runner.frame() + 2 + 18;
  runner.closeWindow(closeAt);
  runner.step(closeAt - 1 - runner.frame());
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  ASSERT_FALSE(runner.ended());
  ASSERT_EQ(getTranslation("savingChunk"), gm::instance_find<objMessageBox>(0)->message);
  ASSERT_EQ(slurp(data_ / "levelpieces" / "Hill.zrlv"), "old contents") << "the save ran before the close";
  runner.step(2);
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  EXPECT_TRUE(runner.ended());
  const std::string saved = slurp(data_ / "levelpieces" / "Hill.zrlv");
  EXPECT_NE(saved, "old contents");
  EXPECT_NE(saved.find("\"Hill\""), std::string::npos) << saved;
  // What the builder holds now reads back as the same chunk.
  const double document = gm::json_decode(saved);
  EXPECT_TRUE(gm::mapFromHandle(document)) << saved;
  if (gm::mapFromHandle(document)) gm::ds_map_destroy(document);
}

}  // namespace
}  // namespace morvick
