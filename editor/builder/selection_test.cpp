// Selection in real builder frames: the rectangle multi-selection and its
// end, hover, the selected object and the eyedropper.
#include "editor/builder/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/object_options.h"
#include "editor/builder/placed_object.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

using gm::Value;

// What the replaced draw handler saw in canDrawSelectedAsset, one entry per frame.
std::vector<bool> cursorMayDraw;

// Runs whole builder frames at zoom 1 with the view at (0, 0), so a mouse position is also a chunk
// position and cells follow from dividing by 16. Tests give input through runner_ and read the
// result from the builder object, the tile grids and the drawn frame.
class Selection : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    enterBuilder();
    builderView.builderViewZoom = 1;  // window, room and chunk pixels agree
    initCamera(1280, 720, false);
    builderView.viewX = builderView.viewY = 0;
    builder_->hideStartEndAreas = true;
    // The view stays put, and the cursor only reports whether it may draw.
    builderFrame.builderMoveScreen = [] {};
    builderFrame.builderZoom = [] {};
    // The flag goes back to true after each reading, so a false entry means that a handler turned
    // it off in that very frame.
    builderFrame.builderDrawSelectedAsset = [] {
      objBuilderGlobal* b = builder();
      cursorMayDraw.push_back(b->canDrawSelectedAsset);
      b->canDrawSelectedAsset = true;
    };
    // One frame runs before the test, and its cursor entry and sounds are thrown away.
    runner_->step();
    cursorMayDraw.clear();
    gm::audio::clearRecord();
  }
  // These globals outlive the fixture. Put back here and not in the tests, they are restored even
  // when an ASSERT ends a test early.
  void TearDown() override {
    builderFrame = builderFrameHandlers();
    editorSettings.advancedMode = 0;
    assetCatalogue.layerEnabled = Value::array({true, true, true, true, true});
    builderSession.canUseEditor = true;
    BuilderFixture::TearDown();
  }

  // A cell has 14 fields. The tests depend on 2 (category), 3 (index in the category), 7
  // (selected, 0 here) and 10 (hidden). Storing a new cell also clears a mark left by an earlier
  // selection.
  static void putTile(double grid, double c, double r, double category = 0, double index = 900,
                      double hidden = 0) {
    gm::ds_grid_set(grid, c, r,
                    Value::array({c * 16, r * 16, category, index, 0, 0, 0, 0, 0, 0, hidden, 0, 0, 0}));
  }
  static double selectedFlag(double grid, double c, double r) {
    return gm::ds_grid_get(grid, c, r).at(std::size_t{7}).asReal();
  }
  // The mask size is in tiles: w = 2 gives a box 32 pixels wide.
  static objBuilderPlacedObject& object(double x, double y, double category = 2, double index = 900,
                                        double w = 1, double h = 1) {
    auto& o = gm::instance_create_depth<objBuilderPlacedObject>(x, y, 0);
    o.category = category, o.categorySelection = index;
    o.maskWidth = w, o.maskHeight = h;
    return o;
  }
  // The multi-selection's entries: ids as numbers, tiles as their arrays.
  std::vector<Value> entries() const {
    std::vector<Value> v;
    for (double i = 0; i < gm::ds_list_size(builder_->multiSelectAssetList); ++i)
      v.push_back(gm::ds_list_find_value(builder_->multiSelectAssetList, i));
    return v;
  }
  // The order is left, right, top, bottom, not corner by corner.
  std::vector<double> border() const {
    return {builder_->multiSelectBorderLeft, builder_->multiSelectBorderRight, builder_->multiSelectBorderTop,
            builder_->multiSelectBorderBottom};
  }
  static Value tileEntry(double background, double c, double r) {
    return Value::array({background, 1, c, r});
  }
  // Counts from the start of the test, since SetUp clears the record, so tests compare running
  // totals.
  static int dragSounds() {
    int n = 0;
    for (const auto& call : gm::audio::record())
      if (call.function == "audio_play_sound" && call.args[0].asReal() == kMultiSelectDragSound) ++n;
    return n;
  }
  // Control held, the left button pressed at `from`, moved to `to`, let go.
  void drag(double fx, double fy, double tx, double ty) {
    // Each change of input gets a frame of its own. The button goes up while Control is still
    // down, so the button's release is what ends the drag.
    gm::Runner& r = *runner_;
    r.keyDown(gm::vk_control);
    r.mouseMove(fx, fy);
    r.mouseDown(gm::mb_left);
    r.step();
    r.mouseMove(tx, ty);
    r.step();
    r.mouseUp(gm::mb_left);
    r.step();
    r.keyUp(gm::vk_control);
    r.step();
  }
  // Calls a handler outside a frame with the builder as the current instance.
  static void asBuilder(void (*f)()) {
    gm::with(*builder(), [f](gm::Instance&) { f(); });
  }
};

// Tile entries are compared by their elements, object ids as values, and an id never matches a
// tile at the same place. The order counts too, which pins objects before tiles.
bool sameEntries(const std::vector<Value>& a, const std::vector<Value>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].isArray() != b[i].isArray()) return false;
    if (!a[i].isArray() ? a[i] != b[i] : a[i].elements() != b[i].elements()) return false;
  }
  return true;
}

// The drag covers 48..96 by 112..160, so columns 3 to 5 and rows 8 to 10. Objects have to reach
// into 56..88 by 120..152: the one at 64 does, the one at 86 does by 2 pixels, and the one at 88
// only touches it.
TEST_F(Selection, AControlDragSelectsObjectsThenTilesWithTheirBorder) {
  testsupport::TestRecord enemy(2, 900, {});
  putTile(builderView.tileGrid, 3, 8);
  putTile(builderView.bgTileGrid, 3, 8, 1);
  putTile(builderView.tileGrid, 4, 9);
  putTile(builderView.bgTileGrid, 5, 10, 1);
  putTile(builderView.tileGrid, 6, 8);   // right of the rectangle
  putTile(builderView.tileGrid, 3, 11);  // below it
  objBuilderPlacedObject& a = object(64, 128);
  objBuilderPlacedObject& halfIn = object(88, 128);  // exactly half a tile inside: left out
  objBuilderPlacedObject& c = object(86, 128);
  gm::Runner& r = *runner_;
  r.keyDown(gm::vk_control);
  r.mouseMove(50, 114);  // the tile at (48, 112)
  r.mouseDown(gm::mb_left);
  r.step();
  EXPECT_TRUE(builder_->multiSelecting);
  EXPECT_EQ(dragSounds(), 0);  // none in the frame the drag starts
  r.mouseMove(90, 150);        // to the tile at (80, 144): the rectangle 48..96 by 112..160
  r.step();
  EXPECT_EQ(dragSounds(), 1);
  const gm::Pixels& p = r.lastFrame();
  testsupport::saveFramePng(p, "multiselect_drag");
  // The outline colour 1349822 is 0x1498BE with blue in the high byte, as GameMaker stores
  // colours. A frame pixel has red there, which gives 0xBE9814.
  constexpr std::uint32_t kOchre = 0xBE9814;
  // 48 and 50 are the first and last pixel of the left band. 96 and 160 show that the far edges
  // are included, and (70, 140) that the inside is not filled.
  EXPECT_EQ(testsupport::framePixel(p, 48, 130), kOchre);
  EXPECT_EQ(testsupport::framePixel(p, 50, 130), kOchre);
  EXPECT_EQ(testsupport::framePixel(p, 96, 130), kOchre);
  EXPECT_EQ(testsupport::framePixel(p, 70, 160), kOchre);
  EXPECT_NE(testsupport::framePixel(p, 70, 140), kOchre);
  EXPECT_FALSE(builder_->selectedMultiAssets);  // nothing until the release
  r.mouseUp(gm::mb_left);
  r.step();
  EXPECT_EQ(dragSounds(), 1);
  EXPECT_FALSE(builder_->multiSelecting);
  EXPECT_TRUE(builder_->selectedMultiAssets);
  // Objects first, then the tiles column by column, with the background before the solid one in
  // cell (3, 8).
  EXPECT_TRUE(sameEntries(entries(), {a.id(), c.id(), tileEntry(1, 3, 8), tileEntry(0, 3, 8),
                                      tileEntry(0, 4, 9), tileEntry(1, 5, 10)}));
  // Positions are kept for objects alone, so two of them stand against six entries in the list.
  ASSERT_EQ(gm::ds_list_size(builder_->multiSelectAssetOrigCoords), 2);
  EXPECT_EQ(gm::ds_list_find_value(builder_->multiSelectAssetOrigCoords, 1).elements(),
            (std::vector<Value>{86, 128}));
  // Left 48 is tile column 3. Right 102 is the object at 86 plus its 16 pixels, beyond the last
  // tile's 96. Top is 8 * 16 = 128 and bottom (10 + 1) * 16 = 176.
  EXPECT_EQ(border(), (std::vector<double>{48, 102, 128, 176}));
  // The last two tiles lie one column to the right of the rectangle and one row below it, and stay
  // unmarked.
  for (auto [grid, col, row, flag] : {std::tuple{builderView.tileGrid, 3, 8, 1},
                                      {builderView.bgTileGrid, 3, 8, 1},
                                      {builderView.tileGrid, 4, 9, 1},
                                      {builderView.bgTileGrid, 5, 10, 1},
                                      {builderView.tileGrid, 6, 8, 0},
                                      {builderView.tileGrid, 3, 11, 0}})
    EXPECT_EQ(selectedFlag(grid, col, row), flag) << col << "," << row;
  EXPECT_TRUE(a.drawBackgroundMask);
  EXPECT_EQ(a.drawBackgroundMaskColor, 2151899);
  EXPECT_EQ(a.drawBackgroundMaskOutlineColor, 1349822);
  EXPECT_EQ(a.drawBackgroundMaskAlpha, 0.5);
  EXPECT_FALSE(halfIn.drawBackgroundMask);
  r.keyUp(gm::vk_control);
  r.step();
  // Escape ends it: the flags come off, the list stays.
  r.keyPress(gm::vk_escape);
  r.step();
  EXPECT_FALSE(builder_->selectedMultiAssets);
  EXPECT_EQ(selectedFlag(builderView.tileGrid, 3, 8), 0);
  EXPECT_EQ(selectedFlag(builderView.bgTileGrid, 5, 10), 0);
  EXPECT_EQ(entries().size(), 6u);
}

// A field full of tiles makes the border show exactly which cells were taken. "Down right" covers
// 96..144 both ways, so columns 6 to 8 and rows 7 to 9; the border's top is then 7 * 16 = 112 and
// its bottom (9 + 1) * 16 = 160.
TEST_F(Selection, TheRectangleCoversStartAndEndTileInEveryDirection) {
  for (double c = 0; c < 16; ++c)
    for (double row = 1; row < 16; ++row) putTile(builderView.tileGrid, c, row);
  struct Case {
    const char* name;
    double fx, fy, tx, ty;
    std::vector<double> border;
  };
  // Border of tile cells: columns left / 16 on, rows from top / 16 + 1 down.
  const Case cases[] = {
      {"down right", 100, 100, 140, 140, {96, 144, 112, 160}},
      {"down left", 100, 100, 60, 140, {48, 112, 112, 160}},
      {"up right", 100, 100, 140, 60, {96, 144, 64, 128}},
      {"up left", 100, 100, 60, 60, {48, 112, 64, 128}},
      {"back on the start tile", 97, 97, 111, 111, {96, 112, 112, 128}},
      {"exactly eight", 100, 100, 108, 100, {96, 112, 112, 128}},
  };
  // "Back on the start tile" travels about 19.8 pixels without leaving its tile: the distance
  // makes a drag, not the number of tiles.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drag(c.fx, c.fy, c.tx, c.ty);
    EXPECT_TRUE(builder_->selectedMultiAssets);
    EXPECT_EQ(border(), c.border);
    // Without this, selectedMultiAssets could still be true from this case when the next one
    // checks it.
    asBuilder(builderDeselectMultiAssets);
  }
  // Shorter than 8 pixels: a Control-click, the selection in force stays
  // (for the rectangle; the move handler would drop it on a press elsewhere).
  builderFrame.builderHandleMoveAssets = [] {};
  // A selection over columns 8 to 12 and rows 9 to 13, well away from the click that follows.
  drag(200, 200, 140, 140);
  const std::vector<Value> before = entries();
  const std::vector<double> box = border();
  // 7 pixels, one short of a drag. The tile under the click, column 20 / 16 = 1 and row 1 + 1 = 2,
  // has to stay unmarked.
  drag(20, 20, 27, 20);
  EXPECT_TRUE(builder_->selectedMultiAssets);
  EXPECT_TRUE(sameEntries(entries(), before));
  EXPECT_EQ(border(), box);
  EXPECT_EQ(selectedFlag(builderView.tileGrid, 1, 2), 0);
}

// The press at (20, 20) starts nothing without Control. The start is taken at (50, 50), where
// Control goes down, and 50 rounds down to the tile edge 48.
TEST_F(Selection, TheButtonFirstThenControlStartsWhereControlWasPressed) {
  putTile(builderView.tileGrid, 3, 4);
  gm::Runner& r = *runner_;
  r.mouseMove(20, 20);
  r.mouseDown(gm::mb_left);
  r.step();
  r.mouseMove(50, 50);
  r.step();
  EXPECT_FALSE(builder_->multiSelecting);
  r.keyDown(gm::vk_control);
  r.step();
  EXPECT_TRUE(builder_->multiSelecting);
  EXPECT_EQ(builder_->multiSelectStartXRaw, 50);
  EXPECT_EQ(builder_->multiSelectStartX, 48);
  // About 28 pixels from the start, which gives a rectangle of 48..80, columns 3 and 4 by rows 4
  // and 5. Only one tile lies in it.
  r.mouseMove(70, 70);
  r.step();
  r.keyUp(gm::vk_control);  // letting Control go ends it too
  r.step();
  EXPECT_FALSE(builder_->multiSelecting);
  EXPECT_TRUE(sameEntries(entries(), {tileEntry(0, 3, 4)}));
  r.mouseUp(gm::mb_left);
  r.step();
  // While assets are moved no drag starts.
  builder_->movingObject = true;
  r.keyDown(gm::vk_control);
  r.mouseDown(gm::mb_left);
  r.step();
  EXPECT_FALSE(builder_->multiSelecting);
  r.mouseUp(gm::mb_left);
  r.keyUp(gm::vk_control);
  r.step();
  builder_->movingObject = false;
}

// Slot 0 of layerEnabled filters the solid grid and slot 1 the background grid, with advancedMode
// 0 as well as 1. For objects the mode does matter, as
// HoverSkipsSwitchedOffLayersInAdvancedModeOnly shows.
TEST_F(Selection, TileLayerSwitchesFilterTilesInBothModes) {
  struct Case {
    double advanced;
    bool solidOn, backgroundOn;
  };
  for (const Case& c : {Case{0, true, true}, Case{0, false, true}, Case{0, true, false}, Case{1, false, true},
                        Case{1, true, false}}) {
    SCOPED_TRACE(std::to_string(c.advanced) + (c.solidOn ? " solid" : "") +
                 (c.backgroundOn ? " background" : ""));
    editorSettings.advancedMode = c.advanced;
    assetCatalogue.layerEnabled = Value::array({c.solidOn, c.backgroundOn, true, true, true});
    // Fresh cells in each pass, so a mark can come only from this pass's drag.
    putTile(builderView.tileGrid, 3, 8);
    putTile(builderView.bgTileGrid, 3, 8, 1);
    // About 14 pixels within one tile: long enough for a drag, yet only cell (3, 8) is in the
    // rectangle.
    drag(50, 114, 60, 124);
    EXPECT_EQ(selectedFlag(builderView.tileGrid, 3, 8), c.solidOn ? 1 : 0);
    EXPECT_EQ(selectedFlag(builderView.bgTileGrid, 3, 8), c.backgroundOn ? 1 : 0);
    asBuilder(builderDeselectMultiAssets);
  }
}

// The rectangle holds columns 5 and 6, the object covers 6 and 7. Column 6 belongs to both and
// must appear once; column 7 comes in through the object alone.
TEST_F(Selection, AnObjectWithTilesBringsItsCellsOnceEvenOnAnOffLayer) {
  testsupport::TestRecord strip(3, 900, {{"addEntryForEachTile", true}, {"maskWidth", 2}, {"maskHeight", 2}});
  for (double c : {5, 6, 7})
    for (double row : {8, 9}) putTile(builderView.tileGrid, c, row);
  objBuilderPlacedObject& o = object(96, 112, 3, 900, 2, 2);  // covers columns 6-7, rows 8-9
  drag(82, 114, 110, 140);                                    // tiles 80..112 by 112..144
  EXPECT_TRUE(sameEntries(entries(), {o.id(), tileEntry(0, 5, 8), tileEntry(0, 5, 9), tileEntry(0, 6, 8),
                                      tileEntry(0, 6, 9), tileEntry(0, 7, 8), tileEntry(0, 7, 9)}));
  // Left 80 is tile column 5, and right 128 and bottom 160 come from tile (7, 9). Top 112 comes
  // from the object, since tile row 8 counts from 128 in the box.
  EXPECT_EQ(border(), (std::vector<double>{80, 128, 112, 160}));
  asBuilder(builderDeselectMultiAssets);
  // With the solid layer off, column 5 drops out, while the cells under the object still come
  // along because they are not checked against the layer.
  assetCatalogue.layerEnabled = Value::array({false, true, true, true, true});
  drag(82, 114, 110, 140);
  EXPECT_TRUE(sameEntries(
      entries(), {o.id(), tileEntry(0, 6, 8), tileEntry(0, 6, 9), tileEntry(0, 7, 8), tileEntry(0, 7, 9)}));
  EXPECT_EQ(selectedFlag(builderView.tileGrid, 5, 8), 0);
  EXPECT_EQ(selectedFlag(builderView.tileGrid, 7, 9), 1);
}

// The second drag is far from the first, so the old marks can be found only through the first
// selection's list and border, before these are replaced.
TEST_F(Selection, ANewRectangleTakesTheOldSelectionsMarksOff) {
  testsupport::TestRecord enemy(2, 900, {});
  putTile(builderView.tileGrid, 3, 8);
  putTile(builderView.tileGrid, 20, 20);
  objBuilderPlacedObject& a = object(64, 128);
  drag(50, 114, 90, 150);
  // Asserted first: without these marks the checks after the second drag would pass for nothing.
  ASSERT_EQ(selectedFlag(builderView.tileGrid, 3, 8), 1);
  ASSERT_TRUE(a.drawBackgroundMask);
  drag(322, 306, 340, 330);  // only the tile at (20, 20)
  EXPECT_TRUE(builder_->selectedMultiAssets);
  EXPECT_EQ(selectedFlag(builderView.tileGrid, 3, 8), 0);
  EXPECT_FALSE(a.drawBackgroundMask);
  EXPECT_TRUE(sameEntries(entries(), {tileEntry(0, 20, 20)}));
  runner_->keyPress(gm::vk_escape);
  runner_->step();
  EXPECT_EQ(selectedFlag(builderView.tileGrid, 20, 20), 0);
}

// The marked block reaches past the box on each side, so a sweep that goes too far shows up as a
// cleared neighbour.
TEST_F(Selection, EndingVisitsTheClampedBoxAndNothingWhenNeverSelected) {
  for (double c = 2; c <= 6; ++c)
    for (double row = 0; row <= 11; ++row) {
      putTile(builderView.tileGrid, c, row);
      gm::Value cell = gm::ds_grid_get(builderView.tileGrid, c, row);
      cell.setAt(7, 1);
      gm::ds_grid_set(builderView.tileGrid, c, row, cell);
    }
  // Never selected: the start box visits nothing.
  builder_->selectedMultiAssets = true;
  asBuilder(builderDeselectMultiAssets);
  EXPECT_FALSE(builder_->selectedMultiAssets);
  EXPECT_EQ(selectedFlag(builderView.tileGrid, 3, 8), 1);
  // Columns 3 to 5 and rows 7 to 10 for the box 48..96 by 112..160.
  builder_->multiSelectBorderLeft = 48, builder_->multiSelectBorderRight = 96;
  builder_->multiSelectBorderTop = 112, builder_->multiSelectBorderBottom = 160;
  asBuilder(builderDeselectMultiAssets);
  for (double c = 2; c <= 6; ++c)
    for (double row = 0; row <= 11; ++row) {
      // Columns stop before 96 / 16 = 6, while rows run from 112 / 16 = 7 up to and including 160
      // / 16 = 10.
      const bool visited = c >= 3 && c <= 5 && row >= 7 && row <= 10;
      EXPECT_EQ(selectedFlag(builderView.tileGrid, c, row), visited ? 0 : 1) << c << "," << row;
    }
  EXPECT_EQ(gm::ds_grid_get(builderView.tileGrid, 4, 12), Value(-4));  // empty cells stay empty
}

TEST_F(Selection, HoverSearchesEveryFifthCountedCall) {
  // Turned off within the frame, so that only the direct calls below advance the timer.
  builderFrame.builderHandleHoverAsset = [] {};
  objBuilderPlacedObject& o = object(96, 96);
  runner_->mouseMove(112, 112);  // the box's bottom-right corner counts
  runner_->step();
  // From 0 the calls count 1, 2, 3, 4 and then 0 again, and only the 0 searches.
  builder_->hoverAssetTimer = 0;
  const auto calls = [](int n) {
    for (int i = 0; i < n; ++i) asBuilder(builderHandleHoverAsset);
  };
  calls(4);
  EXPECT_EQ(builder_->hoverAssetID, -4);
  calls(1);
  EXPECT_EQ(builder_->hoverAssetID, o.id());
  EXPECT_EQ(builder_->hoverAssetTimer, 0);
  // Away from the object, so a search that ran while locked would show as -4.
  runner_->mouseMove(300, 300);
  runner_->step();
  // Locked: neither the count nor the hover moves.
  builderSession.canUseEditor = false;
  calls(7);
  EXPECT_EQ(builder_->hoverAssetTimer, 0);
  EXPECT_EQ(builder_->hoverAssetID, o.id());
  // The tutorial's shield-face task lets it run.
  builder_->tutorialCanSelectPlacedShieldFace = true;
  // Five counted calls bring one search, now at (300, 300), where there is no object.
  calls(5);
  EXPECT_EQ(builder_->hoverAssetID, -4);
  builder_->tutorialCanSelectPlacedShieldFace = false;
  builderSession.canUseEditor = true;
  // Moving a pasted group: the count runs, the hover is frozen.
  runner_->mouseMove(100, 100);
  runner_->step();
  builder_->movingObject = builder_->selectedMultiAssetsThroughDuplication = true;
  // Seven calls wrap once and leave the timer at 2. A search at that wrap would have found the
  // object under (100, 100).
  calls(7);
  EXPECT_EQ(builder_->hoverAssetTimer, 2);
  EXPECT_EQ(builder_->hoverAssetID, -4);
  builder_->movingObject = builder_->selectedMultiAssetsThroughDuplication = false;
  // 2 + 3 reaches 5 and wraps, so the third call searches again.
  calls(3);
  EXPECT_EQ(builder_->hoverAssetID, o.id());
}

// Both objects lie on the same spot. With advancedMode 0 the switch is ignored and the search
// gives the category 2 object; with 1 that one is passed over and the category 3 object is found.
TEST_F(Selection, HoverSkipsSwitchedOffLayersInAdvancedModeOnly) {
  builderFrame.builderHandleHoverAsset = [] {};
  testsupport::TestRecord enemy(2, 900, {});
  testsupport::TestRecord thing(3, 900, {});
  objBuilderPlacedObject& e = object(96, 96, 2, 900);
  objBuilderPlacedObject& l = object(96, 96, 3, 900);
  runner_->mouseMove(100, 100);
  runner_->step();
  builder_->hoverAssetTimer = 0;
  assetCatalogue.layerEnabled = Value::array({true, true, true, false, true});  // enemies off
  for (auto [advanced, expected] : {std::pair{0.0, e.id()}, std::pair{1.0, l.id()}}) {
    editorSettings.advancedMode = advanced;
    for (int i = 0; i < 5; ++i) asBuilder(builderHandleHoverAsset);
    EXPECT_EQ(builder_->hoverAssetID, expected) << advanced;
  }
}

// One case for the selected object. press and escape are sent as input, the flags from anchor to
// moving go into the builder object, and kept says whether the object is still selected
// afterwards.
struct SelectedCase {
  const char* name;
  double mx, my;
  bool press, escape, anchor, pathCircle, copyIcon, undoIcon, moving;
  bool kept;
};
// Null outside the frame under test, so the wrapped handler does not set the flags from a case
// then.
const SelectedCase* selectedCase = nullptr;

TEST_F(Selection, TheSelectedObjectsClickAndEscapeRules) {
  // The flags are set inside the frame, directly before the call, so nothing that ran earlier in
  // the frame can overwrite them.
  builderFrame.builderHandleSelectedObject = [] {
    objBuilderGlobal* b = builder();
    if (selectedCase) {
      b->selectingAnchorPoint = selectedCase->anchor;
      b->mouseOnPathCircle = selectedCase->pathCircle;
      b->mouseOnCopyIcon = selectedCase->copyIcon;
      b->mouseOnUndoIcon = selectedCase->undoIcon;
      b->movingObject = selectedCase->moving;
    }
    builderHandleSelectedObject();
    // Put back at once, so the rest of the frame does not take the case for a real move or anchor
    // choice.
    b->selectingAnchorPoint = b->movingObject = false;
  };
  builderFrame.builderHandleAnchorPoint = [] {};
  objBuilderPlacedObject& o = object(96, 96, 2, 900, 2, 2);  // box 96..128
  // The box includes its far edge, so (128, 128) is still inside. "Press outside and escape" meets
  // both ways of deselecting in one call.
  const SelectedCase cases[] = {
      {"press inside", 100, 100, true, false, false, false, false, false, false, true},
      {"press on the far corner", 128, 128, true, false, false, false, false, false, false, true},
      {"press outside", 200, 200, true, false, false, false, false, false, false, false},
      {"outside while anchoring", 200, 200, true, false, true, false, false, false, false, true},
      {"outside on a path circle", 200, 200, true, false, false, true, false, false, false, true},
      {"outside on the copy icon", 200, 200, true, false, false, false, true, false, false, true},
      {"outside on the undo icon", 200, 200, true, false, false, false, false, true, false, true},
      {"outside while dragging", 200, 200, true, false, false, false, false, false, true, true},
      {"escape inside", 100, 100, false, true, false, false, false, false, false, false},
      {"escape while anchoring", 100, 100, false, true, true, false, false, false, false, true},
      {"escape while dragging", 100, 100, false, true, false, false, false, false, true, true},
      {"press outside and escape", 200, 200, true, true, false, false, false, false, false, false},
      {"nothing", 200, 200, false, false, false, false, false, false, false, true},
  };
  gm::Runner& r = *runner_;
  for (const SelectedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Selected one frame before the input, so the press is new in the frame under test and the
    // change of object has already been dealt with.
    builder_->selectedObject = 1;
    builder_->selectedObjectID = o.id();
    r.mouseMove(c.mx, c.my);
    r.step();
    selectedCase = &c;
    cursorMayDraw.clear();
    if (c.press) r.mouseDown(gm::mb_left);
    if (c.escape) r.keyDown(gm::vk_escape);
    r.step();
    selectedCase = nullptr;
    EXPECT_EQ(gm::Value(builder_->selectedObject).truthy(), c.kept);
    // Deselecting also sets the id to -4, noone, not just the flag.
    EXPECT_EQ(builder_->selectedObjectID, c.kept ? o.id() : -4);
    // Enough for these cases: the points inside have x 100 or 128, those outside 200.
    const bool over = c.mx <= 128;
    ASSERT_EQ(cursorMayDraw.size(), 1u);
    EXPECT_EQ(cursorMayDraw[0], !over);  // over the box the cursor keeps off
    // During a move the handler does not renew the highlight, so it is not checked then.
    if (c.kept && !c.moving) {
      EXPECT_TRUE(o.drawBackgroundMask);
      EXPECT_EQ(o.drawBackgroundMaskColor, 2151899);
      EXPECT_EQ(o.drawBackgroundMaskOutlineColor, 1349822);
      EXPECT_EQ(o.drawBackgroundMaskAlpha, 0.5);
    }
    // Keys and selection are let go in a frame of their own, so the next case starts with nothing
    // held.
    r.mouseUp(gm::mb_left);
    r.keyUp(gm::vk_escape);
    builder_->selectedObject = 0;
    r.step();
  }
}

// 99 is a width that the reset does not give, so reading 32 afterwards means the options state was
// reset.
TEST_F(Selection, TheOptionsStateResetsWithoutASelectionAndOnAChange) {
  objBuilderPlacedObject& first = object(96, 96);
  objBuilderPlacedObject& second = object(200, 96);
  runner_->mouseMove(400, 400);
  builder_->objectOptionsWindowWidth = 99;
  runner_->step();
  EXPECT_EQ(builder_->objectOptionsWindowWidth, 32);  // nothing selected
  builder_->selectedObject = 1;
  builder_->selectedObjectID = first.id();
  // This frame sees a new id and resets. In the next one the id is the same, and the 99 set in
  // between has to stay.
  runner_->step();
  builder_->objectOptionsWindowWidth = 99;
  runner_->step();
  EXPECT_EQ(builder_->objectOptionsWindowWidth, 99);  // the same object stays selected
  // Goes straight from one object to the other, which only the comparison with
  // prevSelectedObjectID notices.
  builder_->selectedObjectID = second.id();
  runner_->step();
  EXPECT_EQ(builder_->objectOptionsWindowWidth, 32);
  EXPECT_EQ(builder_->prevSelectedObjectID, second.id());
  // A selected object that is destroyed is dropped, its id kept.
  const double secondId = second.id();
  gm::instance_destroy(second);
  runner_->step();
  EXPECT_FALSE(gm::Value(builder_->selectedObject).truthy());
  EXPECT_EQ(builder_->selectedObjectID, secondId);
}

// Adds a known palette state and a middle click to Selection, for the tests of picking the asset
// under the mouse.
class Eyedropper : public Selection {
 protected:
  // Category 3 and type -4 are results that no picking case expects, so an untouched palette can
  // be told from a picked one.
  void resetPalette() {
    assetCatalogue.selectedCategory = 3;
    for (std::size_t i = 0; i < 4; ++i) assetCatalogue.categorySelection.setAt(i, 0);
    builder_->selectedType = -4;
  }
  // Press and release need separate frames, since the pick happens on the release.
  void middleClick(double x, double y) {
    runner_->mouseMove(x, y);
    runner_->mouseDown(gm::mb_middle);
    runner_->step();
    runner_->mouseUp(gm::mb_middle);
    runner_->step();
  }
  // The selected category, the index chosen in categories 0 to 2 and the type, in the same order
  // as the expected values.
  std::vector<double> palette() const {
    return {assetCatalogue.selectedCategory, assetCatalogue.categorySelection.at(std::size_t{0}).asReal(),
            assetCatalogue.categorySelection.at(std::size_t{1}).asReal(),
            assetCatalogue.categorySelection.at(std::size_t{2}).asReal(), builder_->selectedType};
  }
};

// Exactly 3 still counts as a click and 4 on either axis as a pan; -3 shows that the size of the
// movement counts and not its sign.
TEST_F(Eyedropper, AMiddleClickPicksUnlessTheViewMovedMoreThanThree) {
  testsupport::TestRecord enemy(2, 900, {});
  object(96, 96);
  for (auto [dx, dy, picks] :
       {std::tuple{3.0, 3.0, true}, {4.0, 0.0, false}, {0.0, 4.0, false}, {-3.0, 0.0, true}}) {
    SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
    resetPalette();
    builder_->movingScreenStartViewX = builderView.viewX + dx;
    builder_->movingScreenStartViewY = builderView.viewY + dy;
    middleClick(100, 100);
    EXPECT_EQ(assetCatalogue.selectedCategory, picks ? 2 : 3);
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{2}).asReal(), picks ? 900 : 0);
  }
}

// 7.9 pixels stay below the drag limit and pick on the release. 8.0 makes a rectangle instead and
// leaves the palette at category 3.
TEST_F(Eyedropper, AControlClickPicksAndARectangleOfEightDoesNot) {
  testsupport::TestRecord enemy(2, 900, {});
  // 3 by 3 tiles, so the release at x 108 is still over the object and only the distance can
  // prevent the pick.
  object(96, 96, 2, 900, 3, 3);
  gm::Runner& r = *runner_;
  for (auto [end, picks] : {std::pair{7.9, true}, std::pair{8.0, false}, std::pair{0.0, true}}) {
    SCOPED_TRACE(end);
    resetPalette();
    r.keyDown(gm::vk_control);
    r.mouseMove(100, 100);
    r.mouseDown(gm::mb_left);
    r.step();
    r.mouseMove(100 + end, 100);
    r.step();
    r.mouseUp(gm::mb_left);
    r.step();
    r.keyUp(gm::vk_control);
    r.step();
    EXPECT_EQ(assetCatalogue.selectedCategory, picks ? 2 : 3);
    // The pass with 8.0 can leave a multi-selection, which is ended before the next pass.
    asBuilder(builderDeselectMultiAssets);
  }
  // Without Control a left release never picks.
  resetPalette();
  r.mouseDown(gm::mb_left);
  r.step();
  r.mouseUp(gm::mb_left);
  r.step();
  EXPECT_EQ(assetCatalogue.selectedCategory, 3);
}

// Clicks at (mx, 100), which is row 100 / 16 + 1 = 7 and, for x 100, column 6. A tile overrides
// the category an object has just set, yet the object's index stays in its own slot, as in {0,
// 901, 0, 900, 0}.
TEST_F(Eyedropper, ATileWinsOverAnObjectAndTheSolidGridOverTheBackground) {
  testsupport::TestRecord enemy(2, 900, {});
  testsupport::TestRecord typed(2, 901, {{"type", Value::array({0, 1, 2})}});
  struct Case {
    const char* name;
    double objectCategory, objectIndex;    // -5 for no object
    double solidHidden, backgroundHidden;  // -5 for no tile
    double mx;
    std::vector<double> palette;  // selectedCategory, categorySelection 0-2, selectedType
  };
  // A hidden value of 1 stands for a tile carried by a move, -1 for a hidden one; -1 is not
  // truthy, so that tile can be picked. At x 10 the column is 0, which the picker refuses although
  // both grids hold a tile there.
  const Case cases[] = {
      {"object alone", 2, 900, -5, -5, 100, {2, 0, 0, 900, 0}},
      {"object with a type", 2, 901, -5, -5, 100, {2, 0, 0, 901, 2}},
      {"tile over an object", 2, 900, 0, -5, 100, {0, 901, 0, 900, 0}},
      {"solid before background", -5, 0, 0, 0, 100, {0, 901, 0, 0, 0}},
      {"a moving solid tile is skipped", -5, 0, 1, 0, 100, {1, 0, 902, 0, 0}},
      {"a hidden tile is picked", -5, 0, -1, -5, 100, {0, 901, 0, 0, 0}},
      {"the leftmost column has no tile", -5, 0, 0, 0, 10, {3, 0, 0, 0, -4}},
      {"an unknown object leaves the palette", -1, -1, -5, -5, 100, {3, 0, 0, 0, -4}},
      {"a tile under an unknown object", -1, -1, 0, -5, 100, {0, 901, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
    const double column = std::trunc(c.mx / 16);
    // -4 is an empty cell. Both grids are cleared so that no tile of the previous case is left
    // under the click.
    gm::ds_grid_set(builderView.tileGrid, column, 7, -4);
    gm::ds_grid_set(builderView.bgTileGrid, column, 7, -4);
    if (c.objectCategory != -5) {
      // The object starts 4 pixels left of the click, so the click falls inside it.
      objBuilderPlacedObject& o = object(c.mx - 4, 96, c.objectCategory, c.objectIndex);
      // Set on each object, but only the record with index 901 has a type entry, so with 900 the
      // picked type has to be 0.
      o._type = 2;
    }
    if (c.solidHidden != -5) putTile(builderView.tileGrid, column, 7, 0, 901, c.solidHidden);
    if (c.backgroundHidden != -5) putTile(builderView.bgTileGrid, column, 7, 1, 902, c.backgroundHidden);
    resetPalette();
    builder_->movingScreenStartViewX = builderView.viewX;
    builder_->movingScreenStartViewY = builderView.viewY;
    middleClick(c.mx, 100);
    EXPECT_EQ(palette(), c.palette);
  }
}

// The replaced draw handler turns the flag on again after each reading, so three times false means
// that Control turns it off in every single frame.
TEST_F(Eyedropper, ControlHeldKeepsTheCursorOffEveryStep) {
  gm::Runner& r = *runner_;
  r.mouseMove(600, 300);
  r.keyDown(gm::vk_control);
  r.step(3);
  EXPECT_EQ(cursorMayDraw, (std::vector<bool>{false, false, false}));
  r.keyUp(gm::vk_control);
  r.step();
  EXPECT_TRUE(cursorMayDraw.back());
  // Locked, the eyedropper leaves the flag alone even with Control held.
  builderSession.canUseEditor = false;
  // The picker returns before it looks at Control, so the flag stays as the last frame left it,
  // true.
  r.keyDown(gm::vk_control);
  r.step();
  EXPECT_TRUE(cursorMayDraw.back());
  r.keyUp(gm::vk_control);
  r.step();
}

}  // namespace
}  // namespace morvick
