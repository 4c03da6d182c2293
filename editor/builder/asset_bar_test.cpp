// The builder bar and the asset menu: layout, the open states, the slide,
// the canvas lock, closing, picking, the type chooser and the description
// pop-up, driven by scripted mouse frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "editor/builder/asset_bar.h"
#include "editor/builder/asset_panels_test_support.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/settings_values.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/maths.h"
#include "platform/raster/color.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;
using testsupport::Mouse;

// The anchor of the bar and the menu in these tests.
constexpr double kX = 480, kY = 360;

class AssetBarTest : public testsupport::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    builder_ = PanelFixture::builder_;  // the lambdas of the tables reach it without a capture
    editorSettings.advancedMode = 1;
    record(0, 2, "ROCK");
    record(1, 3, "BENCH", {{"depth", 1000}});
    record(2, 5, "BEE", {{"type", typeList(3)}, {"typeAllowRandom", true}});
    record(2, 6, "WASP", {{"type", typeList(4)}});
    record(3, 8, "BELT");
    palette(0, {2});
    palette(1, {3});
    palette(2, {5, 6});
    palette(3, {8});
    assetCatalogue.categorySelection = Value::array({2, 3, 5, 8, 0, 0, 0, 0, 0});
    assetCatalogue.selectedCategory = 0;
    builder_->selectedType = -4;
    builder_->prevCategorySelection = 0;
  }
  void TearDown() override {
    editorSettings.advancedMode = 0;
    PanelFixture::TearDown();
  }
  static Value typeList(int n) {
    std::vector<Value> entries;
    for (int k = 0; k < n; ++k) entries.push_back(Value::array({"variant " + std::to_string(k), 250, k}));
    return Value::array(std::move(entries));
  }
  void bar(double x, double y, Mouse button = Mouse::Up) {
    frame(x, y, button, [] { builderDrawBar(kX, kY); });
  }
  // The bar and the menu of one frame, as the draw event runs them, and the draw-end event.
  void both(double x, double y, Mouse button = Mouse::Up, double anchorX = kX) {
    frame(x, y, button, [&] {
      builderDrawBar(anchorX, kY);
      builderDrawAssetMenu(anchorX, kY);
      builderHandleDraggingAssets();
    });
    gm::with(*builder_, [](gm::Instance&) { builder_->drawEnd(); });
  }
  // The menu fully open on the current category, its panel's left edge at 0.
  void openMenu() {
    builder_->assetMenuOpen = true;
    builder_->barXOffset = 480;
    builder_->releasedMouseInAssetMenu = true;
    builder_->assetMenuPrevCanUseEditor = true;
    builderSession.canUseEditor = false;
  }
  void menu(double x, double y, Mouse button = Mouse::Up) {
    frame(x, y, button, [] {
      builderDrawAssetMenu(kX, kY);
      builderHandleDraggingAssets();
    });
  }
  // Icon i's top-left corner in advanced mode.
  static double iconTop(int slot) { return kY - 300 + 49 + slot * 68 - 24; }
  static inline objBuilderGlobal* builder_ = nullptr;
};

// --- The bar -----------------------------------------------------------------

TEST_F(AssetBarTest, BarHitAreaAndLayout) {
  for (auto [x, y, on] : {std::tuple{kX, kY - 300, true},
                          {kX + 100, kY + 300, true},
                          {kX - 1, kY, false},
                          {kX + 101, kY, false},
                          {kX + 50, kY - 301, false},
                          {kX + 50, kY + 301, false}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    builder_->canDrawSelectedAsset = true;
    bar(x, y);
    EXPECT_EQ(builder_->mouseOnBar, on);
    EXPECT_EQ(builder_->canDrawSelectedAsset, !on);
  }
  // Advanced mode: four icons at x + 24, tops at y - 275, -207, -139 and -71; the first button at y + 24.
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    ASSERT_EQ(drawsOf(23 + c).size(), 1u);
    EXPECT_EQ(drawsOf(23 + c)[0].x, kX + 24);
    EXPECT_EQ(drawsOf(23 + c)[0].y, kY - 275 + 68 * c);
    EXPECT_EQ(drawsOf(23 + c)[0].frame,
              gm::real(assetCatalogue.categorySelection.at(static_cast<std::size_t>(c))));
  }
  const double buttons[] = {kSaveButtonSprite, kLoadButtonSprite, kSettingsButtonSprite, kPlayButtonSprite};
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(drawsOf(buttons[k]).size(), 1u);
    EXPECT_EQ(drawsOf(buttons[k])[0].y, kY + 24 + 68 * k);
  }
  EXPECT_EQ(drawsOf(kAssetBarSprite)[0].frame, 0);
  EXPECT_TRUE(drawsOf(kAssetMenuPanelSprite).empty());  // no panel while it is slid out
  // Basic mode drops category 1 and moves the others up.
  editorSettings.advancedMode = 0;
  bar(0, 0);
  EXPECT_TRUE(drawsOf(24).empty());
  EXPECT_EQ(drawsOf(25)[0].y, kY - 207);
  EXPECT_EQ(drawsOf(26)[0].y, kY - 139);
  EXPECT_EQ(drawsOf(kAssetBarSprite)[0].frame, 1);
  // Any slide at all draws the panel, in the frame of its page.
  builder_->barXOffset = 0.5;
  assetCatalogue.selectedCategory = 2;
  bar(0, 0);
  ASSERT_EQ(drawsOf(kAssetMenuPanelSprite).size(), 1u);
  EXPECT_EQ(drawsOf(kAssetMenuPanelSprite)[0].frame, 2);  // a palette page of an asset with types
}

// Each press from closed, open and the settings page: the sound, prevCategorySelection,
// selectedType, the page and whether the menu is open afterwards.
TEST_F(AssetBarTest, OpenStatesAndGates) {
  enum Start { Closed, Open, Settings };
  enum Target { IconOfChosen, IconOfOther, IconOfThird, SettingsButton, LoadButton };
  struct Row {
    const char* name;
    Start start;
    Target target;
    std::function<void()> gate;
    std::vector<double> sounds;
    bool open;
    double category, prev, type, page;
  };
  const auto none = [] {};
  // The canvas taken by something else, and a tutorial allowance on top.
  const auto locked = [](bool objBuilderGlobal::*allowance) {
    return [allowance] {
      builderSession.canUseEditor = false;
      if (allowance) builder_->*allowance = true;
    };
  };
  const Row rows[] = {
      {"closed, chosen icon", Closed, IconOfChosen, none, {3}, true, 0, 0, -4, 2},
      {"closed, other icon", Closed, IconOfOther, none, {5}, false, 2, 1, -1, 0},
      {"closed, settings", Closed, SettingsButton, none, {3}, true, 7, 0, -4, 2},
      {"open, chosen icon", Open, IconOfChosen, none, {3}, true, 0, 0, -4, 2},
      {"open, other icon", Open, IconOfOther, none, {5}, true, 2, 1, -1, 0},
      {"open, settings", Open, SettingsButton, none, {5}, true, 7, 0, -4, 2},
      {"open, load", Open, LoadButton, none, {kLoadSound}, false, 1, 1, -4, 2},
      {"settings, other icon", Settings, IconOfOther, none, {5}, true, 2, 1, -1, 0},
      {"settings, settings", Settings, SettingsButton, none, {5}, true, 7, 1, -4, 2},
      {"moving, load", Open, LoadButton, [] { builder_->movingObject = true; }, {}, true, 0, 1, -4, 2},
      {"moving, settings",
       Closed,
       SettingsButton,
       [] { builder_->movingObject = true; },
       {3},
       true,
       7,
       0,
       -4,
       2},
      {"tutorial lock, icon",
       Closed,
       IconOfOther,
       [] { builder_->tutorialCannotUseSettingsMenu = true; },
       {},
       false,
       0,
       1,
       -4,
       2},
      {"tutorial lock, settings",
       Closed,
       SettingsButton,
       [] { builder_->tutorialCannotUseSettingsMenu = true; },
       {3},
       true,
       7,
       0,
       -4,
       2},
      {"tutorial lock, settings open",
       Open,
       SettingsButton,
       [] { builder_->tutorialCannotUseSettingsMenu = true; },
       {},
       true,
       0,
       1,
       -4,
       2},
      {"anchor point",
       Closed,
       IconOfChosen,
       [] { builder_->canClickBarIcon = false; },
       {},
       false,
       0,
       1,
       -4,
       2},
      {"place enemy",
       Closed,
       IconOfChosen,
       [] { builder_->tutorialCanPlaceEnemy = true; },
       {},
       false,
       0,
       1,
       -4,
       2},
      {"locked, icon 2", Closed, IconOfOther, locked(nullptr), {}, false, 0, 1, -4, 2},
      {"locked, enemy menu allowed",
       Closed,
       IconOfOther,
       locked(&objBuilderGlobal::tutorialCanOpenEnemyMenu),
       {5},
       false,
       2,
       1,
       -1,
       0},
      {"locked, shield face allowed",
       Closed,
       IconOfOther,
       locked(&objBuilderGlobal::tutorialCanPlaceEnemyOnlyShieldFace),
       {5},
       false,
       2,
       1,
       -1,
       0},
      {"locked, icon 3", Closed, IconOfThird, locked(nullptr), {}, false, 0, 1, -4, 2},
      {"locked, level object menu allowed",
       Closed,
       IconOfThird,
       locked(&objBuilderGlobal::tutorialCanOpenLevelObjectMenu),
       {5},
       false,
       3,
       1,
       -4,
       0},
      {"locked, lava allowed",
       Closed,
       IconOfThird,
       locked(&objBuilderGlobal::tutorialCanPlaceLevelObjectOnlyLava),
       {5},
       false,
       3,
       1,
       -4,
       0},
      {"locked, enemy menu allowance on icon 3",
       Closed,
       IconOfThird,
       locked(&objBuilderGlobal::tutorialCanOpenEnemyMenu),
       {},
       false,
       0,
       1,
       -4,
       2},
      {"locked, settings", Closed, SettingsButton, locked(nullptr), {}, false, 0, 1, -4, 2},
      {"locked, settings allowed",
       Closed,
       SettingsButton,
       locked(&objBuilderGlobal::tutorialCanOpenSettingsMenu),
       {3},
       true,
       7,
       0,
       -4,
       2},
      {"open, enemy menu tutorial, icon",
       Open,
       IconOfChosen,
       [] { builder_->tutorialCanOpenEnemyMenu = true; },
       {},
       true,
       0,
       1,
       -4,
       2},
      {"open, level object menu tutorial, load",
       Open,
       LoadButton,
       [] { builder_->tutorialCanOpenLevelObjectMenu = true; },
       {},
       true,
       0,
       1,
       -4,
       2},
      {"dragging, icon",
       Closed,
       IconOfChosen,
       [] {
         builder_->draggingAsset = true;
         builder_->draggingAssetOrigX = builder_->draggingAssetOrigY = -1000;
       },
       {},
       false,
       0,
       1,
       -4,
       2},
      {"dragging, settings",
       Closed,
       SettingsButton,
       [] {
         builder_->draggingAsset = true;
         builder_->draggingAssetOrigX = builder_->draggingAssetOrigY = -1000;
       },
       {},
       false,
       0,
       1,
       -4,
       2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    builder_->movingObject = builder_->tutorialCannotUseSettingsMenu = builder_->tutorialCanPlaceEnemy =
        false;
    builder_->tutorialCanOpenEnemyMenu = builder_->tutorialCanPlaceEnemyOnlyShieldFace =
        builder_->tutorialCanOpenLevelObjectMenu = builder_->tutorialCanPlaceLevelObjectOnlyLava =
            builder_->tutorialCanOpenSettingsMenu = builder_->draggingAsset = false;
    builder_->canClickBarIcon = true;
    assetCatalogue.selectedCategory = r.start == Settings ? 7 : 0;
    builder_->prevCategorySelection = 1;
    builder_->assetMenuOpen = r.start != Closed;
    builder_->assetMenuPage = 2;
    builder_->selectedType = -4;
    builder_->releasedMouseInAssetMenu = true;
    builderSession.canUseEditor = r.start == Closed;
    builderSession.canUseAssetMenu = true;
    r.gate();
    mouse(0, 0, Mouse::Release);
    heard();
    double x = kX + 30, y = iconTop(0) + 5;  // the chosen category's icon
    if (r.target == IconOfOther) y = iconTop(2) + 5;
    if (r.target == IconOfThird) y = iconTop(3) + 5;
    if (r.target == SettingsButton) y = kY + 24 + 2 * 68 + 5;
    if (r.target == LoadButton) y = kY + 24 + 68 + 5;
    bar(x, y, Mouse::Press);
    EXPECT_EQ(heard(), r.sounds);
    EXPECT_EQ(builder_->assetMenuOpen, r.open);
    EXPECT_EQ(assetCatalogue.selectedCategory, r.category);
    EXPECT_EQ(builder_->prevCategorySelection, r.prev);
    EXPECT_EQ(builder_->selectedType, r.type);
    EXPECT_EQ(builder_->assetMenuPage, r.page);
    EXPECT_TRUE(builder_->canClickBarIcon);  // given back at the end of every drawn frame
    // Opening the menu (sound 3 from an icon) clears the flag, also when it was open already.
    if (r.target == IconOfChosen && r.sounds == std::vector<double>{3}) {
      EXPECT_FALSE(builder_->releasedMouseInAssetMenu);
    } else {
      EXPECT_TRUE(builder_->releasedMouseInAssetMenu);
    }
  }
  builder_->draggingAsset = false;
}

// The save and play buttons light on hover only with the canvas or their tutorial allowance.
TEST_F(AssetBarTest, LockedButtonsHoverOnlyWithTheirTutorialAllowance) {
  const platform_testing::AtScopeEnd cleanUp(
      [&] { builder_->tutorialCanSaveChunk = builder_->tutorialCanPlayChunk = false; });
  struct Row {
    double sprite;
    int place;
    bool objBuilderGlobal::*allowance;
  } rows[] = {{kSaveButtonSprite, 0, &objBuilderGlobal::tutorialCanSaveChunk},
              {kPlayButtonSprite, 3, &objBuilderGlobal::tutorialCanPlayChunk}};
  for (const Row& r : rows) {
    for (bool allowed : {false, true}) {
      SCOPED_TRACE(std::to_string(r.place) + (allowed ? " allowed" : ""));
      builderSession.canUseEditor = false;
      builder_->tutorialCanSaveChunk = builder_->tutorialCanPlayChunk = false;
      builder_->*r.allowance = allowed;
      bar(kX + 30, kY + 24 + r.place * 68 + 5);
      ASSERT_EQ(drawsOf(r.sprite).size(), 1u);
      EXPECT_EQ(drawsOf(r.sprite)[0].colour,
                allowed ? builder_->assetIconSelectedCol : builder_->assetIconCol);
    }
  }
}

// --- The menu's frame --------------------------------------------------------

TEST_F(AssetBarTest, MenuSlidesAndSnaps) {
  builder_->assetMenuOpen = true;
  menu(1000, 0);
  EXPECT_DOUBLE_EQ(builder_->barXOffset, 98);
  menu(1000, 0);
  EXPECT_DOUBLE_EQ(builder_->barXOffset, 176.4);
  builder_->assetMenuOpen = false;
  builder_->barXOffset = 480;
  menu(1000, 0);
  EXPECT_DOUBLE_EQ(builder_->barXOffset, 382);
  // A gap of 4 becomes 1.2, within the last 2 pixels: it snaps.
  builder_->barXOffset = 4;
  menu(1000, 0);
  EXPECT_DOUBLE_EQ(builder_->barXOffset, 0);
  builder_->assetMenuOpen = true;
  builder_->barXOffset = 476;
  menu(1000, 0);
  EXPECT_DOUBLE_EQ(builder_->barXOffset, 480);
  // Hidden, the menu is frozen.
  builder_->hideBuilderBar = true;
  builder_->barXOffset = 100;
  builder_->canDrawSelectedAsset = true;
  menu(100, 100, Mouse::Press);
  EXPECT_DOUBLE_EQ(builder_->barXOffset, 100);
  EXPECT_TRUE(builder_->canDrawSelectedAsset);
  EXPECT_TRUE(builder_->assetMenuOpen);
}

TEST_F(AssetBarTest, CanvasLockAndClosingByAPressOutside) {
  // The lock: taken while open, given back to assetMenuPrevCanUseEditor on closing.
  builder_->assetMenuOpen = true;
  builder_->barXOffset = 480;
  builder_->assetMenuPrevCanUseEditor = false;
  builderSession.canUseEditor = true;
  menu(100, 100);
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_TRUE(builder_->assetMenuPrevCanUseEditor);
  // The press that lands on the bar never closes: x in the bar's column, y within the bar.
  const double barRight = 0 + 480 + gm::sprite_get_width(kAssetBarSprite);
  struct Case {
    double x, y;
    bool tall, closes;
  } cases[] = {
      {barRight + 1, kY, false, true},    // a: right of panel and bar
      {barRight, kY, false, false},       // on the bar's last column
      {kX + 10, kY - 301, false, true},   // b: right of the anchor above the bar
      {kX + 10, kY + 301, false, true},   // b: below the bar
      {kX + 10, kY - 300, false, false},  // on the bar's top edge
      {kX, kY - 340, false, false},       // the panel's own column
      {100, 5, false, false},             // inside the panel
      {100, 0 - 361, true, true},         // c: above the tall-screen piece
      {100, 0 - 360, true, false},        // on it
      {100, 0 - 361, false, false},       // c does not hold on 1280 x 720
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.tall ? " tall" : ""));
    editorSettings.selectedResolution = c.tall ? 1 : 0;
    builder_->assetMenuOpen = true;
    builder_->barXOffset = 480;
    mouse(0, 0, Mouse::Release);
    heard();
    both(c.x, c.y, Mouse::Press);
    EXPECT_EQ(builder_->assetMenuOpen, !c.closes);
    if (c.closes) {
      EXPECT_TRUE(builderSession.canUseEditor);  // assetMenuPrevCanUseEditor
      EXPECT_EQ(heard(), std::vector<double>{11});
    }
    builderSession.canUseEditor = false;
  }
  editorSettings.selectedResolution = 0;
  // Opened while the canvas was already taken: closing leaves it taken.
  builder_->assetMenuPrevCanUseEditor = false;
  builderSession.canUseEditor = false;
  builder_->assetMenuOpen = true;
  builder_->barXOffset = 480;
  menu(100, 100);
  EXPECT_FALSE(builder_->assetMenuPrevCanUseEditor);
  both(barRight + 5, kY, Mouse::Press);
  EXPECT_FALSE(builder_->assetMenuOpen);
  EXPECT_FALSE(builderSession.canUseEditor);
  builder_->assetMenuPrevCanUseEditor = true;
  // The settings page returns to the category it came from, unless the tutorial locks it.
  assetCatalogue.selectedCategory = 7;
  builder_->prevCategorySelection = 3;
  builder_->assetMenuOpen = true;
  builder_->tutorialCannotUseSettingsMenu = true;
  menu(barRight + 5, kY, Mouse::Press);
  EXPECT_TRUE(builder_->assetMenuOpen);
  builder_->tutorialCannotUseSettingsMenu = false;
  menu(barRight + 5, kY, Mouse::Press);
  EXPECT_FALSE(builder_->assetMenuOpen);
  EXPECT_EQ(assetCatalogue.selectedCategory, 3);
  // A message box on top: no close.
  builder_->assetMenuOpen = true;
  builderSession.canUseAssetMenu = false;
  menu(barRight + 5, kY, Mouse::Press);
  EXPECT_TRUE(builder_->assetMenuOpen);
}

// The chosen asset's type after a close by a press outside.
TEST_F(AssetBarTest, TypeCheckOnClosing) {
  struct Case {
    double index, before, after;
  } cases[] = {{5, 3, -1}, {5, -4, -1}, {5, -1, -1}, {5, 2, 2}, {5, 0, 0},
               {6, 4, 0},  {6, -1, 0},  {6, -4, 0},  {6, 3, 3}, {8, 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " " + std::to_string(c.before));
    assetCatalogue.selectedCategory = c.index == 8 ? 3 : 2;
    assetCatalogue.categorySelection.setAt(static_cast<std::size_t>(assetCatalogue.selectedCategory),
                                           c.index);
    builder_->selectedType = c.before;
    builder_->assetMenuOpen = true;
    builder_->barXOffset = 480;
    menu(1200, kY, Mouse::Press);
    ASSERT_FALSE(builder_->assetMenuOpen);
    EXPECT_EQ(builder_->selectedType, c.after);
  }
}

// --- Picking, types, the description -----------------------------------------

// The palette grid starts at the panel's left + 30, top + 67 (menuTop is 0 here).
double cellX(int slot) { return 30 + (slot % 7) * 52; }
double cellY(int slot) { return 67 + (slot / 7) * 52; }
double typeCellX(int cell) { return 30 + (cell % 7) * 52; }
double typeCellY(int cell) { return 428 + (cell / 7) * 52; }

// The page buttons beside the palette's 21 cells: left gives max(0, page - 1), right min(last, page + 1).
TEST_F(AssetBarTest, PageButtons) {
  const double width = gm::sprite_get_width(kPageButtonSizeSprite) + 20;
  const double leftX = 30 - 4 - width / 2, rightX = 30 + 7 * 52 - 4 + 4 + width / 2, y = 67 + 16 + 40;
  std::vector<Value> assets;
  for (int i = 0; i < 22; ++i) assets.emplace_back(i);
  struct Case {
    int assets;
    double page;
    double pressX;
    bool left, right;  // the buttons shown
    double after;
    bool sound;
  } cases[] = {
      {21, 0, rightX, false, false, 0, false},  // one page: no buttons
      {22, 0, rightX, false, true, 1, true},   {22, 0, leftX, false, true, 0, false},
      {22, 1, leftX, true, false, 0, true},    {22, 1, rightX, true, false, 1, false},
      {22, 4, leftX, true, false, 3, true},  // past the end: back one page at a time
      {22, 4, rightX, true, false, 4, false},
  };
  assetCatalogue.selectedCategory = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.assets) + " assets, page " + std::to_string(c.page) +
                 (c.pressX == leftX ? " left" : " right"));
    palette(0, std::vector<Value>(assets.begin(), assets.begin() + c.assets));
    openMenu();
    builder_->assetMenuPage = c.page;
    menu(c.pressX, y, Mouse::Release);
    heard();
    std::size_t lefts = 0, rights = 0;
    for (const auto& p : drawsOf(kPageArrowSprite)) (p.xscale < 0 ? lefts : rights)++;
    EXPECT_EQ(lefts, c.left ? 1u : 0u);
    EXPECT_EQ(rights, c.right ? 1u : 0u);
    menu(c.pressX, y, Mouse::Press);
    EXPECT_EQ(builder_->assetMenuPage, c.after);
    EXPECT_EQ(heard(), c.sound ? std::vector<double>{5} : std::vector<double>{});
    EXPECT_TRUE(builder_->assetMenuOpen);
  }
}

// With the pictures the build makes, both page buttons stand whole between
// the panel's edge and the grid (left) or beside the grid (right), each arrow
// inside its button: the button's reach is found by where a press turns the
// page, the arrow's by where it is drawn.
TEST_F(AssetBarTest, PageButtonsAndTheirArrowsLieInsideThePanel) {
  std::vector<Value> assets;
  for (int i = 0; i < 43; ++i) assets.emplace_back(2);
  assetCatalogue.selectedCategory = 0;
  palette(0, assets);
  const double y = 67 + 16 + 40;
  struct Side {
    const char* name;
    double from, to;  // the x range probed, in panel pixels (the panel's left edge at 0)
    double turnsTo;   // the page a press on the button turns to, from page 1
    double panelFrom, panelTo;
  } sides[] = {{"left", -80, 40, 0, 0, 30 - 1}, {"right", 370, 480, 2, 30 + 7 * 52 - 4, 480 - 1}};
  for (const Side& side : sides) {
    SCOPED_TRACE(side.name);
    double first = 1e9, last = -1e9;
    for (double x = side.from; x <= side.to; ++x) {
      openMenu();
      builder_->assetMenuPage = 1;
      builder_->draggingAsset = false;  // a press on a grid cell arms one
      menu(x, y, Mouse::Release);
      menu(x, y, Mouse::Press);
      if (builder_->assetMenuPage == side.turnsTo) first = std::min(first, x), last = std::max(last, x);
    }
    ASSERT_LE(first, last) << "no press turned the page";
    // Between the panel's edge and the grid, or the grid and the panel's right edge, clear of both.
    EXPECT_GT(first, side.panelFrom);
    EXPECT_LT(last, side.panelTo);
    openMenu();
    builder_->assetMenuPage = 1;
    builder_->draggingAsset = false;
    menu(side.from, y, Mouse::Release);
    const bool mirrored = side.turnsTo == 0;
    std::vector<gm::graphics::DrawnPicture> arrows;
    for (const auto& p : drawsOf(kPageArrowSprite))
      if ((p.xscale < 0) == mirrored) arrows.push_back(p);
    ASSERT_EQ(arrows.size(), 1u);
    const double w = gm::sprite_get_width(kPageArrowSprite), xoff = gm::sprite_get_xoffset(kPageArrowSprite);
    const double left = mirrored ? arrows[0].x + xoff - w : arrows[0].x - xoff;
    EXPECT_GE(left, first);
    EXPECT_LE(left + w - 1, last);
  }
}

TEST_F(AssetBarTest, PickOnlyOnAReleaseAfterTheMenuSawTheButtonUp) {
  assetCatalogue.selectedCategory = 2;
  assetCatalogue.categorySelection.setAt(std::size_t{2}, 6);
  openMenu();
  builder_->releasedMouseInAssetMenu = false;
  // The release of the click that opened the menu picks nothing.
  mouse(cellX(0) + 20, cellY(0) + 20, Mouse::Press);
  both(cellX(0) + 20, cellY(0) + 20, Mouse::Release);
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{2}), Value(6));
  EXPECT_TRUE(builder_->releasedMouseInAssetMenu);  // the draw end saw the button up
  // A press arms a drag from the icon's centre, and picks nothing.
  both(cellX(0) + 20, cellY(0) + 20, Mouse::Press);
  EXPECT_TRUE(builder_->draggingAsset);
  EXPECT_EQ(builder_->draggingAssetOrigX, cellX(0) + 24);
  EXPECT_EQ(builder_->draggingAssetOrigY, cellY(0) + 24);
  EXPECT_EQ(builder_->draggingAssetCategorySelection, 5);
  EXPECT_EQ(builder_->draggingAssetType, -4);
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{2}), Value(6));
  // The release picks: an asset with types keeps the menu open for them.
  heard();
  both(cellX(0) + 20, cellY(0) + 20, Mouse::Release);
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{2}), Value(5));
  EXPECT_TRUE(builder_->assetMenuOpen);
  EXPECT_EQ(heard(), std::vector<double>{5});
  // One without types closes it and hands the canvas back.
  assetCatalogue.selectedCategory = 3;
  builder_->assetMenuPrevCanUseEditor = true;
  builderSession.canUseEditor = false;
  builder_->selectedType = 2;
  menu(cellX(0) + 20, cellY(0) + 20, Mouse::Press);
  menu(cellX(0) + 20, cellY(0) + 20, Mouse::Release);
  EXPECT_FALSE(builder_->assetMenuOpen);
  EXPECT_TRUE(builderSession.canUseEditor);
  EXPECT_EQ(builder_->selectedType, -4);
  EXPECT_EQ(heard(), std::vector<double>{11});
  // An empty cell refuses a press.
  openMenu();
  menu(cellX(3) + 20, cellY(3) + 20, Mouse::Press);
  EXPECT_EQ(heard(), std::vector<double>{7});
}

TEST_F(AssetBarTest, TypeCellsWithRandomFirst) {
  assetCatalogue.selectedCategory = 2;
  assetCatalogue.categorySelection.setAt(std::size_t{2}, 5);  // three variants and random
  struct Case {
    int cell;
    double type;
    bool drags;
  } cases[] = {{0, -1, false}, {1, 0, true}, {3, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    openMenu();
    builder_->draggingAsset = false;
    menu(typeCellX(c.cell) + 10, typeCellY(c.cell) + 10, Mouse::Press);
    EXPECT_EQ(builder_->draggingAsset, c.drags);
    if (c.drags) {
      EXPECT_EQ(builder_->draggingAssetType, c.type);
    }
    heard();
    menu(typeCellX(c.cell) + 10, typeCellY(c.cell) + 10, Mouse::Release);
    EXPECT_EQ(builder_->selectedType, c.type);
    EXPECT_FALSE(builder_->assetMenuOpen);
    EXPECT_TRUE(builderSession.canUseEditor);
    EXPECT_EQ(heard(), std::vector<double>{11});
  }
  // The random cell shows the random icon; without random, cell i is type i.
  openMenu();
  menu(900, 900);
  ASSERT_EQ(drawsOf(kRandomTypeSprite).size(), 1u);
  EXPECT_EQ(drawsOf(kRandomTypeSprite)[0].x, typeCellX(0));
  assetCatalogue.categorySelection.setAt(std::size_t{2}, 6);
  menu(typeCellX(1) + 10, typeCellY(1) + 10, Mouse::Press);
  menu(typeCellX(1) + 10, typeCellY(1) + 10, Mouse::Release);
  EXPECT_EQ(builder_->selectedType, 1);
  // An empty cell chooses nothing.
  openMenu();
  menu(typeCellX(9) + 10, typeCellY(9) + 10, Mouse::Press);
  menu(typeCellX(9) + 10, typeCellY(9) + 10, Mouse::Release);
  EXPECT_TRUE(builder_->assetMenuOpen);
  // The tutorial's gates stop the chooser.
  builder_->tutorialCanPlaceEnemy = true;
  menu(typeCellX(1) + 10, typeCellY(1) + 10, Mouse::Press);
  EXPECT_FALSE(builder_->draggingAsset && builder_->draggingAssetType == 0);
  menu(typeCellX(1) + 10, typeCellY(1) + 10, Mouse::Release);
  EXPECT_TRUE(builder_->assetMenuOpen);
}

TEST_F(AssetBarTest, OnlyTheHoveredTypeCellIsLit) {
  assetCatalogue.selectedCategory = 2;
  assetCatalogue.categorySelection.setAt(std::size_t{2}, 6);
  builder_->selectedType = 1;
  openMenu();
  const auto cellColour = [&](const raster::Image& im, int cell) {
    const raster::Pixel p =
        im.at(static_cast<int>(typeCellX(cell) + 47), static_cast<int>(typeCellY(cell) + 47));
    return static_cast<std::uint32_t>(raster::red(p)) << 16 |
           static_cast<std::uint32_t>(raster::green(p)) << 8 | raster::blue(p);
  };
  mouse(typeCellX(2) + 40, typeCellY(2) + 40);
  const raster::Image im = renderAsBuilder(480, 720, 0, [] { builderDrawAssetMenu(kX, kY); });
  EXPECT_EQ(cellColour(im, 0), cellColour(im, 1));  // the chosen variant (1) is not marked
  EXPECT_NE(cellColour(im, 2), cellColour(im, 1));  // the hovered one is
  EXPECT_EQ(cellColour(im, 3), cellColour(im, 1));
}

// --- The description pop-up ---------------------------------------------------

class AssetDescription : public testsupport::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    std::filesystem::create_directories(program_ / "Font");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                               program_ / "Font" / "Mono.ttf");
    textState.font = gm::font_add("Font/Mono.ttf", 6, false, false, 32, 127);
    gm::draw_set_font(textState.font);
    records_ = gm::ds_map_create();
    gm::graphics::setTextObserver([this](const gm::graphics::DrawnText& t) { texts_.push_back(t); });
  }
  void TearDown() override {
    gm::graphics::setTextObserver({});
    for (double m : owned_) gm::ds_map_destroy(m);
    gm::ds_map_destroy(records_);
    PanelFixture::TearDown();
  }
  void describe(const std::string& name, const std::string& description, double width, bool noAsset = false) {
    const double r = gm::ds_map_create();
    owned_.push_back(r);
    gm::ds_map_set(r, "name", name);
    gm::ds_map_set(r, "description", description);
    gm::ds_map_set(records_, 4, r);
    texts_.clear();
    gm::with(*builder_, [&](gm::Instance&) { drawAssetDescription(10, 20, noAsset, 4, records_, width); });
  }
  double records_ = -1;
  std::vector<double> owned_;
  std::vector<gm::graphics::DrawnText> texts_;
};

// The title's row: "name: " then the description up to the last space that keeps it in the budget.
TEST_F(AssetDescription, FirstRowCases) {
  const double w = gm::string_width("a");
  ASSERT_GT(w, 0);
  struct Case {
    const char* label;
    std::string name, description;
    double width;
    std::string first, rest;
  } cases[] = {
      {"fits", "Bee", "buzz off", 30 * w, "buzz off", ""},
      {"broken at a space", "Bee", "aaa bbb ccc", 13 * w, "aaa bbb ", "ccc"},
      {"no space before the overflow", "Bee", "abcdefghij", 9 * w, "abcde", "fghij"},
      {"the overflowing character is a space", "Bee", "aa bb cc", 10 * w, "aa ", "bb cc"},
      {"title wider than the block", "Bumblebee", "aaa bbb", 5 * w, "a", "aa bbb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    describe(c.name, c.description, c.width);
    ASSERT_EQ(texts_.size(), 3u);
    EXPECT_EQ(texts_[0].text, c.name + ": ");
    EXPECT_EQ(texts_[0].colour, builder_->selectedTextCol);
    EXPECT_EQ(texts_[1].text, c.first);
    EXPECT_EQ(texts_[1].x, 10 + gm::string_width(c.name + ": "));
    EXPECT_EQ(texts_[1].colour, gm::c_white);
    EXPECT_EQ(texts_[2].text, c.rest);
    EXPECT_EQ(texts_[2].y, 20 + gm::string_height(c.name + ": "));
  }
  // Nothing to show, an empty name or an empty description: nothing, and the colour is kept.
  gm::draw_set_colour(123);
  gm::draw_set_alpha(0.5);
  for (auto [name, description, noAsset] :
       {std::tuple{"Bee", "buzz", true}, {"", "buzz", false}, {"Bee", "", false}}) {
    describe(name, description, 200, noAsset);
    EXPECT_TRUE(texts_.empty());
    EXPECT_EQ(gm::draw_get_colour(), 123);
    EXPECT_EQ(gm::draw_get_alpha(), 0.5);
  }
}

}  // namespace
}  // namespace morvick
