// Placing with the mouse in a headless builder: the cursor, the brush and
// the area placement, with one undo entry per gesture.
#include "editor/builder/placement_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/builder/asset_bar.h"
#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/place_asset_in_area.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/start_end_drawing.h"
#include "editor/builder/start_end_points.h"
#include "editor/builder/tile_layers.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

class PlacementCursor : public testsupport::BuilderFixture {
 protected:
  void TearDown() override {
    builderFrame = builderFrameHandlers();
    BuilderFixture::TearDown();
  }
  // Zoom 1 with the view at the chunk's corner: window, room and chunk pixels agree.
  // A press on a placed object would grab it: the move handler stays out.
  gm::Runner& enterAtZoom1() {
    gm::Runner& runner = enterBuilder();
    builderFrame.builderHandleMoveAssets = [] {};
    builderView.builderViewZoom = 1;
    initCamera(1280, 720, false);
    builderView.viewX = builderView.viewY = 0;
    runner.step();
    gm::audio::clearRecord();
    return runner;
  }
  static double objects() { return gm::instance_number<objBuilderPlacedObject>(); }
  static std::vector<std::pair<double, double>> positions() {
    std::vector<std::pair<double, double>> p;
    gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) { p.emplace_back(o.x, o.y); });
    std::sort(p.begin(), p.end());
    return p;
  }
  static std::vector<double> sounds() {
    std::vector<double> s;
    for (const auto& call : gm::audio::record())
      if (call.function == "audio_play_sound") s.push_back(call.args[0].asReal());
    gm::audio::clearRecord();
    return s;
  }
  // The actions of undo entry i.
  static double entry(double i) { return gm::ds_list_find_value(builderSession.undoStack, i).asReal(); }
  // As the builder object's draw event runs it.
  bool placeInArea(double left, double top, double width, double height, double record) {
    bool placed = false;
    gm::with(*builder_, [&](gm::Instance&) {
      placed = placeAssetInArea(left, top, 0, 0, width, height, record, false, true);
    });
    return placed;
  }
};

// The green marks the start and end drawing makes, as filled rectangles.
std::vector<std::vector<double>> greenMarks;
bool drawingGreen = false;
void markColour(double c) { drawingGreen = c == 1616152; }
void markAlpha(double) {}
void markRect(double x1, double y1, double x2, double y2) {
  if (drawingGreen) greenMarks.push_back({x1, y1, x2, y2});
}
void markSprite(double, double, double, double, double, double, double, double, double) {}
const StartEndDrawCalls kMarkRecorder{markColour, markAlpha, markRect, markSprite};

// The English text of a key in the translation table the build generates.
std::string generatedText(const std::string& key) {
  std::ifstream in(std::filesystem::path(ZARN_EDITOR_DIR) / "Misc" / "Translations.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + "|", 0) != 0) continue;
    const std::size_t from = key.size() + 1;
    return line.substr(from, line.find('|', from) - from);
  }
  return {};
}

// The refusal before a test play tells the person to fill the green cells:
// clicking each one with a solid tile lets the chunk be played, while a run
// laid under them (where the cells' own tiles draw the ground the game
// stands on above themselves) is still refused.
TEST_F(PlacementCursor, FillingTheGreenCellsTheRefusalNamesLetsTheChunkBePlayed) {
  const std::string text = generatedText("tilesInGreenArea");
  EXPECT_NE(text.find("green cells"), std::string::npos) << text;
  EXPECT_EQ(text.find("under the green"), std::string::npos) << text;

  platform_testing::Restore size(chunkHeader.chunkWidth, chunkHeader.chunkHeight);
  platform_testing::Restore areas(builderSession.startChunkHor, builderSession.startChunkVer,
                                  builderSession.endChunkHor, builderSession.endChunkVer);
  platform_testing::Restore kind(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase,
                                 assetCatalogue.selectedCategory, assetCatalogue.categorySelection);
  platform_testing::AtScopeEnd tables([] {
    setStartEndDrawCalls(nullptr);
    initThemes();
  });
  initThemes();
  testsupport::chunkKind(0, "OPEN");
  chunkHeader.chunkWidth = 2;
  chunkHeader.chunkHeight = 1;
  gm::Runner& runner = enterAtZoom1();
  testsupport::chunkKind(0, "OPEN");
  builderSession.startChunkHor = 0, builderSession.startChunkVer = 0, builderSession.endChunkHor = 1,
  builderSession.endChunkVer = 0;
  builder_->hideStartEndAreas = false;
  builder_->brushEnabled = false;
  assetCatalogue.selectedCategory = 0;
  assetCatalogue.categorySelection.setAt(
      std::size_t{0}, gm::ds_map_find_value(assetCatalogue.tileIDMap, "BT_GRASS").asReal());
  const auto marks = [this] {
    greenMarks.clear();
    setStartEndDrawCalls(&kMarkRecorder);
    gm::with(*builder_, [&](gm::Instance&) { builderDrawStartEnd(); });
    setStartEndDrawCalls(nullptr);
    return greenMarks;
  };
  const auto clickEach = [&](const std::vector<std::vector<double>>& cells, double down) {
    for (const auto& m : cells) {
      // The view keeps the small chunk in the window's middle: the mouse
      // is in window pixels, the marks in room pixels.
      runner.mouseMove((m[0] + m[2]) / 2 - builderView.viewX, (m[1] + m[3]) / 2 + down - builderView.viewY);
      runner.mouseDown(gm::mb_left);
      runner.step();
      runner.mouseUp(gm::mb_left);
      runner.step();
    }
  };
  const std::vector<std::vector<double>> green = marks();
  ASSERT_EQ(green.size(), 4u);  // two under each area
  gm::with(*builder_, [&](gm::Instance&) { EXPECT_FALSE(checkStartEndPointPlacedTiles()); });

  clickEach(green, assetCatalogue.tileHeight);  // one row lower
  EXPECT_EQ(marks().size(), 4u);
  gm::with(*builder_, [&](gm::Instance&) { EXPECT_FALSE(checkStartEndPointPlacedTiles()); });

  clickEach(green, 0);
  EXPECT_TRUE(marks().empty());
  gm::with(*builder_, [&](gm::Instance&) { EXPECT_TRUE(checkStartEndPointPlacedTiles()); });
}

TEST_F(PlacementCursor, ASingleAssetIsPlacedOncePerPress) {
  gm::Runner& runner = enterAtZoom1();
  testsupport::TestRecord enemy(2, 900, {{"cantPlaceOverCategories", Value::array({2})}});
  enemy.select();
  builder_->brushEnabled = false;
  runner.mouseMove(104, 72);  // the middle of the cell at (96, 64)
  runner.step();
  EXPECT_EQ(builder_->selectedAssetLeft, -2000);  // put back at every draw end
  EXPECT_EQ(objects(), 0);
  runner.mouseDown(gm::mb_left);
  runner.step(4);  // held: placed only in the step of the press
  runner.mouseUp(gm::mb_left);
  runner.step();
  EXPECT_EQ(positions(), (std::vector<std::pair<double, double>>{{96, 64}}));
  EXPECT_EQ(sounds(), std::vector<double>{27});
  ASSERT_EQ(gm::ds_list_size(builderSession.undoStack), 1);
  ASSERT_EQ(gm::ds_list_size(entry(0)), 1);
  const Value action = gm::ds_list_find_value(entry(0), 0);
  EXPECT_EQ(action.at(std::size_t{0}), Value(0));
  EXPECT_EQ(action.at(std::size_t{1}), Value(builder_->selectedObjectID));
  // On the occupied cell the record refuses it, and outside the chunk every
  // asset is refused: nothing placed, the refusal sound once per press. (A
  // press on the selected object would be the selection's, not the cursor's.)
  builder_->selectedObject = 0;
  for (auto [x, y] : {std::pair{100.0, 70.0}, std::pair{-20.0, 70.0}, std::pair{104.0, -20.0}}) {
    SCOPED_TRACE(x);
    runner.mouseMove(x, y);
    runner.mouseDown(gm::mb_left);
    runner.step(3);
    runner.mouseUp(gm::mb_left);
    runner.step();
    EXPECT_EQ(objects(), 1);
    EXPECT_EQ(sounds(), std::vector<double>{7});
  }
  EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), 1);
  // Undo takes the placement back.
  undoLastAction();
  EXPECT_EQ(objects(), 0);
  EXPECT_TRUE(gm::ds_list_empty(builderSession.depthList));
}

TEST_F(PlacementCursor, ATilePaintsWhileTheButtonIsHeld) {
  gm::Runner& runner = enterAtZoom1();
  testsupport::TestRecord tile(0, 900, {{"autotilable", true}});
  tile.select();
  builder_->brushEnabled = false;
  gm::ds_grid_set(builderView.tileGrid, 8, 4, Value::array({128, 64, 0, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  runner.mouseMove(104, 72);
  runner.mouseDown(gm::mb_left);
  runner.step();
  for (double x : {120.0, 136.0, 152.0}) {  // the last cell already holds a tile
    runner.mouseMove(x, 72);
    runner.step();
  }
  runner.mouseUp(gm::mb_left);
  runner.step();
  for (double column : {6, 7, 8, 9})
    EXPECT_TRUE(gm::ds_grid_get(builderView.tileGrid, column, 4).isArray()) << column;
  EXPECT_EQ(sounds(), (std::vector<double>{27, 27, 27, 27}));
  // One entry for the whole drag, without the cell that was taken already.
  ASSERT_EQ(gm::ds_list_size(builderSession.undoStack), 1);
  std::vector<double> cells;
  for (double i = 0; i < gm::ds_list_size(entry(0)); ++i) {
    const Value a = gm::ds_list_find_value(entry(0), i);
    EXPECT_EQ(a.at(std::size_t{0}), Value(3));
    cells.push_back(a.at(std::size_t{1}).asReal());
  }
  EXPECT_EQ(cells, (std::vector<double>{6, 7, 9}));
  EXPECT_FALSE(builder_->placingTiles);
}

TEST_F(PlacementCursor, PaintingATileOverAnotherKeepsTheFirst) {
  gm::Runner& runner = enterAtZoom1();
  builder_->brushEnabled = false;
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "background" : "solid");
    const double grid = background ? builderView.bgTileGrid : builderView.tileGrid;
    testsupport::TestRecord first(background ? 1 : 0, 900, {{"autotilable", true}});
    testsupport::TestRecord second(background ? 1 : 0, 901, {{"autotilable", true}});
    if (background) {
      gm::ds_map_set(first.map, "isBackgroundTile", 1);
      gm::ds_map_set(second.map, "isBackgroundTile", 1);
    }
    clearUndoStack();
    for (const testsupport::TestRecord* r : {&first, &second}) {
      r->select();
      runner.mouseMove(104, 72);  // the cell (6, 4)
      runner.mouseDown(gm::mb_left);
      runner.step();
      runner.mouseUp(gm::mb_left);
      runner.step();
    }
    const Value cell = gm::ds_grid_get(grid, 6, 4);
    ASSERT_TRUE(cell.isArray());
    EXPECT_EQ(cell.at(std::size_t{3}), Value(900));
    // Only the first press made an entry; undoing it empties the cell.
    ASSERT_EQ(gm::ds_list_size(builderSession.undoStack), 1);
    undoLastAction();
    EXPECT_EQ(gm::ds_grid_get(grid, 6, 4), Value(-4));
  }
}

// A run of the theme's ground laid with the mouse, then assets of the
// catalogue brought over it with the mouse and clicked. The run's top
// pieces draw two rows of surface above the run; the lower of the two is the
// ground the game stands things on, so an enemy and a chest (a floor under
// every column, one row down) stand with their bottom on that row's top, one
// row above the run, and a floor tank (a tile directly under it) stands on
// the run itself.
TEST_F(PlacementCursor, CatalogueAssetsStandOnALaidFloorRunWhereTheirFloorRowSays) {
  gm::Runner& runner = enterAtZoom1();
  builder_->brushEnabled = false;
  const auto indexOf = [](double ids, const char* id) { return gm::ds_map_find_value(ids, id).asReal(); };
  // The run: columns 10 to 19, the cells from y 240 to 256 (grid row 16).
  assetCatalogue.selectedCategory = 0;
  assetCatalogue.categorySelection.setAt(std::size_t{0}, indexOf(assetCatalogue.tileIDMap, "BT_GRASS"));
  runner.mouseMove(168, 248);
  runner.mouseDown(gm::mb_left);
  runner.step();
  for (double x = 184; x < 320; x += 16) {
    runner.mouseMove(x, 248);
    runner.step();
  }
  runner.mouseUp(gm::mb_left);
  runner.step(3);
  for (double c = 10; c < 20; ++c) {
    const Value cell = gm::ds_grid_get(builderView.tileGrid, c, 16);
    ASSERT_TRUE(cell.isArray()) << c;
    EXPECT_EQ(cell.at(std::size_t{1}), Value(256)) << c;
    EXPECT_TRUE(
        tileShouldDrawPerspectiveTiles(gm::real(cell.at(std::size_t{4})), gm::real(cell.at(std::size_t{5}))))
        << c;
    for (double r : {14, 15, 17})
      EXPECT_EQ(gm::ds_grid_get(builderView.tileGrid, c, r), Value(-4)) << c << "," << r;
  }
  struct Case {
    const char* what;
    double category, index;
    double mouseX, centreAboveBottom;  // the box's middle under the mouse
    double bottom;                     // of the box
    bool placed;
  };
  const double snake = indexOf(assetCatalogue.enemyIDMap, "SNAKE"),
               chest = indexOf(assetCatalogue.levelObjectIDMap, "WOODCHEST"),
               tank = indexOf(assetCatalogue.tileIDMap, "BT_TANKF");
  const Case cases[] = {
      {"enemy on the surface row", 2, snake, 226, 24, 224, true},
      {"enemy on the run's own top", 2, snake, 226, 24, 240, false},
      {"enemy on the top of the drawn surface", 2, snake, 226, 24, 208, false},
      {"enemy one row into the run", 2, snake, 226, 24, 256, false},
      {"chest on the surface row", 3, chest, 264, 16, 224, true},
      {"chest on the run's own top", 3, chest, 264, 16, 240, false},
      {"chest past the run's end", 3, chest, 312, 16, 224, false},
      {"floor tank on the run", 0, tank, 200, 40, 240, true},
      {"floor tank on the surface row", 0, tank, 200, 40, 224, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    assetCatalogue.selectedCategory = c.category;
    assetCatalogue.categorySelection.setAt(static_cast<std::size_t>(c.category), c.index);
    builder_->selectedObject = 0;
    const double before = objects();
    runner.mouseMove(c.mouseX, c.bottom - c.centreAboveBottom);
    runner.mouseDown(gm::mb_left);
    runner.step();
    runner.mouseUp(gm::mb_left);
    runner.step();
    EXPECT_EQ(objects(), before + (c.placed ? 1 : 0));
    if (!c.placed) continue;
    // The one placed stands where the box was: its bottom at its position.
    double y = -1;
    gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) {
      if (o.categorySelection == c.index && o.category == c.category) y = o.y;
    });
    EXPECT_EQ(y, c.bottom);
    undoLastAction();
  }
}

TEST_F(PlacementCursor, TheCursorSnapsTheMaskCentreHalvesToEven) {
  gm::Runner& runner = enterAtZoom1();
  testsupport::TestRecord enemy(2, 900, {});
  enemy.select();
  builder_->brushEnabled = false;
  // A 1 x 1 mask's corner is the mouse less half a cell, rounded to a cell:
  // 0.5 cells (mouse 16) goes to 0, 1.5 and 2.5 (mouse 32 and 48) both to 2.
  for (double m : {16.0, 32.0, 48.0}) {
    builder_->selectedObject = 0;  // a press on the last one placed would be the selection's
    runner.mouseMove(m, m);
    runner.mouseDown(gm::mb_left);
    runner.step();
    runner.mouseUp(gm::mb_left);
    runner.step();
  }
  EXPECT_EQ(positions(), (std::vector<std::pair<double, double>>{{0, 0}, {32, 32}, {32, 32}}));
}

TEST_F(PlacementCursor, ABrushSquareSpansItsSizeAroundTheNearestCorner) {
  gm::Runner& runner = enterAtZoom1();
  testsupport::TestRecord enemy(2, 900, {{"allowBrush", true}});
  enemy.select();
  builder_->brushEnabled = true;
  struct Case {
    double size, mouse;
    double left;  // of the square, on both axes
  };
  // The corner nearest the mouse, halves to even (104 is 6.5 cells, 120 is 7.5), less half the size.
  const Case cases[] = {{2, 100, 80}, {2, 104, 80}, {2, 120, 112}, {4, 100, 64}, {3, 100, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.mouse));
    clearLevel();
    builder_->brushSize = c.size;
    runner.mouseMove(c.mouse, c.mouse);
    runner.mouseDown(gm::mb_left);
    runner.step();
    runner.mouseUp(gm::mb_left);
    runner.step();
    const auto p = positions();
    ASSERT_EQ(p.size(), static_cast<std::size_t>(c.size * c.size));
    EXPECT_EQ(p.front(), std::make_pair(c.left, c.left));
    EXPECT_EQ(p.back(), std::make_pair(c.left + (c.size - 1) * 16, c.left + (c.size - 1) * 16));
  }
}

TEST_F(PlacementCursor, AnAssetWithAnAnchorWaitsForItsAnchorUnlessItIsTheTutorialsShieldFace) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    builder_->tutorialCanPlaceEnemyOnlyShieldFace = false;
    builder_->selectingAnchorPoint = false;
    builderSession.canUseEditor = true;
  });
  gm::Runner& runner = enterAtZoom1();
  testsupport::TestRecord enemy(2, 900, {{"anchorPointType", 1}});
  enemy.select();
  builder_->brushEnabled = false;
  for (bool shieldFace : {false, true}) {
    SCOPED_TRACE(shieldFace);
    clearLevel();
    builderSession.canUseEditor = true;
    builder_->selectingAnchorPoint = false;
    builder_->anchorPointID = -4;
    builder_->tutorialCanPlaceEnemyOnlyShieldFace = shieldFace;
    runner.mouseMove(104, 72);
    runner.mouseDown(gm::mb_left);
    runner.step();
    runner.mouseUp(gm::mb_left);
    ASSERT_EQ(objects(), 1);
    double id = -4;
    gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) { id = o.id(); });
    const objBuilderPlacedObject& o = *gm::instance<objBuilderPlacedObject>(id);
    EXPECT_FALSE(builderSession.canUseEditor);
    if (shieldFace) {
      EXPECT_EQ(o.anchorX, 96);
      EXPECT_EQ(o.anchorY, 64);
      EXPECT_FALSE(builder_->selectingAnchorPoint);
      EXPECT_EQ(builder_->anchorPointID, -4);
    } else {
      EXPECT_EQ(o.anchorX, -1000);
      EXPECT_EQ(o.anchorY, -1000);
      EXPECT_TRUE(builder_->selectingAnchorPoint);
      EXPECT_EQ(builder_->anchorPointID, id);
    }
  }
}

// The choice a placement starts holds the editor's other input until the
// anchor is chosen, as the choice the options window starts does: an undo
// in between would take the new object away and leave the choice waiting
// for an object that is gone. The chosen anchor gives the input back.
TEST_F(PlacementCursor, TheAnchorChoiceAPlacementStartsHoldsTheEditorsInputUntilTheAnchorIsChosen) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    if (builder_) builder_->selectingAnchorPoint = false;
    builderSession.canUseEditor = true;
  });
  gm::Runner& runner = enterAtZoom1();
  testsupport::TestRecord enemy(2, 900, {{"anchorPointType", 1}});
  enemy.select();
  builder_->brushEnabled = false;
  const auto press = [&runner](double x, double y) {
    runner.mouseMove(x, y);
    runner.mouseDown(gm::mb_left);
    runner.step();
    runner.mouseUp(gm::mb_left);
    runner.step();
  };
  press(104, 72);
  ASSERT_EQ(objects(), 1);
  ASSERT_TRUE(builder_->selectingAnchorPoint);
  runner.keyDown(gm::vk_control);
  runner.keyDown('Z');
  runner.step();
  runner.keyUp('Z');
  runner.keyUp(gm::vk_control);
  runner.step();
  EXPECT_EQ(objects(), 1) << "undone while its anchor was being chosen";
  EXPECT_TRUE(builder_->selectingAnchorPoint);
  EXPECT_FALSE(builderSession.canUseEditor);
  press(200, 72);
  EXPECT_FALSE(builder_->selectingAnchorPoint);
  EXPECT_TRUE(builderSession.canUseEditor);
  EXPECT_EQ(objects(), 1);  // the press that chose the anchor placed nothing
  gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { EXPECT_NE(o.anchorX, -1000); });
}

TEST_F(PlacementCursor, ABrushFillsItsSquareOnceWhileItRests) {
  gm::Runner& runner = enterAtZoom1();
  testsupport::TestRecord enemy(2, 900, {{"allowBrush", true}});
  enemy.select();
  builder_->brushEnabled = true;
  builder_->brushSize = 3;
  runner.mouseMove(100, 100);  // nearest corner (96, 96): the square runs from 64 to 112
  runner.mouseDown(gm::mb_left);
  runner.step(5);
  EXPECT_EQ(objects(), 9);
  EXPECT_EQ(builder_->prevBrushBorders.at(std::size_t{0}), Value(64));
  EXPECT_EQ(builder_->prevBrushBorders.at(std::size_t{1}), Value(112));
  // Moving one cell right fills only the new column.
  runner.mouseMove(116, 100);
  runner.step(3);
  EXPECT_EQ(objects(), 12);
  runner.mouseUp(gm::mb_left);
  runner.step();
  ASSERT_EQ(gm::ds_list_size(builderSession.undoStack), 1);
  EXPECT_EQ(gm::ds_list_size(entry(0)), 12);
  EXPECT_EQ(builder_->prevBrushBorders.at(std::size_t{0}), Value(-1000));
  EXPECT_EQ(builder_->selectedObject, 0);
  // A second gesture over the same cells: the brush never places the same asset twice.
  runner.mouseDown(gm::mb_left);
  runner.step();
  runner.mouseUp(gm::mb_left);
  runner.step();
  EXPECT_EQ(objects(), 12);
  EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), 1);
  undoLastAction();
  EXPECT_EQ(objects(), 0);
}

TEST_F(PlacementCursor, TheAreaPathWithoutTheDragIsOneUndoEntryPerCall) {
  enterAtZoom1();
  testsupport::TestRecord small(2, 900, {});
  testsupport::TestRecord big(2, 901, {{"maskWidth", 2}, {"maskHeight", 2}});
  small.select();
  EXPECT_TRUE(placeInArea(32, 32, 3, 2, small.map));
  EXPECT_EQ(objects(), 6);
  EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), 1);
  EXPECT_TRUE(gm::ds_list_empty(builder_->undoPlacedAssetsList));
  // Slots of the mask's size; the fifth column and row stay empty.
  big.select();
  builder_->prevBrushBorders = Value::array({-1000, -1000, -1000, -1000});
  EXPECT_TRUE(placeInArea(320, 320, 5, 5, big.map));
  EXPECT_EQ(objects(), 10);
  EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), 2);
  // Smaller than the mask: nothing, the remembered area stays, the selection goes.
  const Value area = builder_->prevBrushBorders;
  builder_->selectedObject = 1;
  EXPECT_FALSE(placeInArea(640, 320, 1, 5, big.map));
  EXPECT_EQ(builder_->prevBrushBorders, area);
  EXPECT_EQ(builder_->selectedObject, 0);
  EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), 2);
  // Half the density of five free slots (four of nine are taken): two, a half to even.
  small.select();
  builder_->brushDensity = 0.5;
  builder_->prevBrushBorders = Value::array({-1000, -1000, -1000, -1000});
  for (double x : {800.0, 816.0})
    for (double y : {800.0, 816.0}) builderPlaceAsset(x, y, 2, 900);
  EXPECT_TRUE(placeInArea(800, 800, 3, 3, small.map));
  EXPECT_EQ(objects(), 10 + 4 + 2);
  // A density whose share of the slots is below one tries each slot in turn.
  builder_->brushDensity = 0.1;
  builder_->prevBrushBorders = Value::array({-1000, -1000, -1000, -1000});
  placeInArea(960, 800, 3, 3, small.map);
  EXPECT_EQ(builder_->prevBrushBorders.at(std::size_t{0}), Value(960));  // a pass even when nothing went in
  EXPECT_LE(objects(), 16 + 9);
}

TEST_F(PlacementCursor, TilesThatAnObjectOverwritesAreUndoneFirst) {
  gm::Runner& runner = enterAtZoom1();
  testsupport::TestRecord block(3, 900, {{"maskWidth", 2}, {"addEntryForEachTile", 1}});
  block.select();
  builder_->brushEnabled = false;
  const auto tileAt = [](double column, double row) {
    gm::ds_grid_set(builderView.tileGrid, column, row,
                    Value::array({column * 16, row * 16, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  };
  tileAt(6, 5);
  tileAt(7, 6);
  runner.mouseMove(112, 72);  // the 2 x 1 object at (96, 64)
  runner.mouseDown(gm::mb_left);
  runner.step();
  runner.mouseUp(gm::mb_left);
  runner.step();
  ASSERT_EQ(objects(), 1);
  ASSERT_EQ(gm::ds_list_size(builderSession.undoStack), 1);
  // The captured cells first, the last captured at the front, then the object.
  const double actions = entry(0);
  ASSERT_EQ(gm::ds_list_size(actions), 3);
  const Value first = gm::ds_list_find_value(actions, 0), second = gm::ds_list_find_value(actions, 1);
  EXPECT_EQ(first.at(std::size_t{0}), Value(4));
  EXPECT_EQ(first.at(std::size_t{1}), Value(7 * 16));
  EXPECT_EQ(first.at(std::size_t{2}), Value(6 * 16));
  EXPECT_EQ(second.at(std::size_t{1}), Value(6 * 16));
  EXPECT_EQ(gm::ds_list_find_value(actions, 2).at(std::size_t{0}), Value(0));
  // The object's own entry replaced the tile of the row under its top edge.
  EXPECT_EQ(gm::ds_grid_get(builderView.tileGrid, 6, 5).at(std::size_t{2}), Value(3));
}

TEST_F(PlacementCursor, WithoutThePermissionTheCursorNeitherPlacesNorSounds) {
  gm::Runner& runner = enterAtZoom1();
  testsupport::TestRecord enemy(2, 900, {});
  enemy.select();
  builder_->brushEnabled = false;
  runner.mouseMove(104, 72);
  runner.step();
  struct Case {
    const char* name;
    bool heldByHandler;  // a handler before the cursor holds the mouse
    double timer;
    bool layerOff;  // advanced mode with the enemy layer switched off
  };
  const Case cases[] = {{"a handler holds the mouse, the Ctrl timer runs", true, 60, false},
                        {"a handler holds the mouse", true, 0, false},
                        {"the layer is off", false, 30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    builderFrame.builderHandleAnchorPoint = c.heldByHandler ? [] { builder()->canDrawSelectedAsset = false; }
                                                            : builderFrameHandlers().builderHandleAnchorPoint;
    builder_->drawSelectedAssetDespiteControlKeyTimer = c.timer;
    editorSettings.advancedMode = c.layerOff ? 1 : 0;
    assetCatalogue.layerEnabled = Value::array({1, 1, 1, c.layerOff ? 0 : 1, 1});
    // A finished gesture is still closed.
    gm::ds_list_add(builder_->undoPlacedAssetsList, Value::array({3, 0, 0}));
    const double entries = gm::ds_list_size(builderSession.undoStack);
    runner.mouseDown(gm::mb_left);
    runner.step();
    runner.mouseUp(gm::mb_left);
    EXPECT_EQ(objects(), 0);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(builder_->drawSelectedAssetDespiteControlKeyTimer, std::max(c.timer - 1, 0.0));
    EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), entries + 1);
    runner.step();
  }
  builderFrame = builderFrameHandlers();
  editorSettings.advancedMode = 0;
}

// A pointer that reaches a panel and presses in the same frame (a tap, a jump
// of the pointer): the panel takes the click, and nothing is placed, grabbed
// or deleted on the canvas hidden under it. The view is scrolled so that the
// chunk lies under every panel.
class PanelClick : public PlacementCursor {
 protected:
  void TearDown() override {
    destroyMessage();
    PlacementCursor::TearDown();
    gm::sprites::reset();
  }
  gm::Runner& enterScrolled() {
    // The panels at the stand-in sprite sizes the build generates.
    std::filesystem::create_directories(program_ / "Sprites");
    std::filesystem::copy_file(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt",
                               program_ / "Sprites" / "sprites.txt");
    gm::sprites::reset();
    gm::Runner& runner = enterBuilder();
    builderView.builderViewZoom = 1;
    initCamera(1280, 720, false);
    builderView.viewX = 240, builderView.viewY = 0;
    runner.step();
    gm::audio::clearRecord();
    return runner;
  }
  // The middle of a bar button (0 save, 1 load, 2 settings, 3 play), in window pixels.
  static std::pair<double, double> barButton(const objBuilderGlobal& b, int k) {
    const BuilderPanelAnchors a = builderPanelAnchors(b);
    const double w = gm::sprite_get_width(kSaveButtonSprite), h = gm::sprite_get_height(kSaveButtonSprite);
    return {a.barX + 24 + w / 2 - builderView.viewX, a.barY + 24 + k * (h + 20) + h / 2 - builderView.viewY};
  }
  static std::pair<double, double> brushBar(const objBuilderGlobal& b) {
    const BuilderPanelAnchors a = builderPanelAnchors(b);
    return {a.brushX - b.brushBarWidth / 2 - builderView.viewX,
            a.brushY - b.brushBarHeight / 2 - builderView.viewY};
  }
  // The pointer rests on the open canvas for a frame, then jumps to (x, y) and
  // presses there in one frame.
  static void jumpAndClick(gm::Runner& runner, std::pair<double, double> to, int button = gm::mb_left) {
    runner.mouseMove(640, 300);
    runner.step();
    runner.mouseMove(to.first, to.second);
    runner.mouseDown(button);
    runner.step();
    runner.mouseUp(button);
    runner.step();
  }
  static double chunkX(double windowX) { return getXInResizedSurface(windowX + builderView.viewX); }
};

TEST_F(PanelClick, APressArrivingWithThePointerOnAPanelPlacesNothingUnderIt) {
  gm::Runner& runner = enterScrolled();
  testsupport::TestRecord enemy(2, 900, {});
  enemy.select();
  builder_->brushEnabled = false;
  struct Case {
    const char* name;
    std::pair<double, double> at;
  };
  const Case cases[] = {{"the bar's save button", barButton(*builder_, 0)},
                        {"the bar's play button", barButton(*builder_, 3)},
                        {"the bar between its icons", {barButton(*builder_, 0).first, 300}},
                        {"the brush bar", brushBar(*builder_)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Under the panel lies the chunk, where a press would place.
    ASSERT_GT(chunkX(c.at.first), getChunkLeft());
    ASSERT_LT(chunkX(c.at.first), getChunkRight());
    jumpAndClick(runner, c.at);
    EXPECT_EQ(objects(), 0);
    builder_->alarm_set(0, -1);  // a save the click began
    destroyMessage();
  }
  // The same jump onto the open canvas places there: the press is the cursor's.
  jumpAndClick(runner, {400, 300});
  EXPECT_EQ(objects(), 1);
}

TEST_F(PanelClick, AnObjectUnderTheSaveButtonStaysWhereItIsAndTheFirstClickSaves) {
  gm::Runner& runner = enterScrolled();
  testsupport::TestRecord enemy(2, 900, {});
  enemy.select();
  builder_->brushEnabled = false;
  platform_testing::Restore name(chunkHeader.levelName);
  chunkHeader.levelName = "panels";
  const auto save = barButton(*builder_, 0);
  const double x = std::floor(chunkX(save.first) / assetCatalogue.tileWidth) * assetCatalogue.tileWidth;
  const double y =
      std::floor(getYInResizedSurface(save.second + builderView.viewY) / assetCatalogue.tileHeight) *
      assetCatalogue.tileHeight;
  gm::with(*builder_, [&](gm::Instance&) { builderPlaceAsset(x, y, 2, 900); });
  builder_->selectedObject = 0;
  ASSERT_EQ(positions(), (std::vector<std::pair<double, double>>{{x, y}}));
  jumpAndClick(runner, save);
  EXPECT_FALSE(builder_->movingObject);
  EXPECT_GT(builder_->alarm_get(0), 0);  // the save is under way
  EXPECT_EQ(positions(), (std::vector<std::pair<double, double>>{{x, y}}));
  // A right press that jumps onto the bar deletes nothing under it either.
  builder_->alarm_set(0, -1);
  destroyMessage();
  jumpAndClick(runner, save, gm::mb_right);
  EXPECT_EQ(objects(), 1);
}

}  // namespace
}  // namespace morvick
