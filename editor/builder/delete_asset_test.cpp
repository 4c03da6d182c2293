// Deleting one placed object, and the delete gestures and brush in real frames.
#include "editor/builder/delete_asset.h"

#include <gtest/gtest.h>

#include <span>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/delete_assets.h"
#include "editor/builder/delete_move_test_support.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/placement_rules.h"
#include "platform/gamemaker/random.h"

namespace morvick {
namespace {

using gm::Value;

int uncounted = 0;

// Level object 901's veto: it must stand on a placed object right below it.
Value standsOnSomething() {
  return Value::method(Value(), [](Value&, std::span<Value> box) {
    return Value(findBuilderPlacedObjectRectangle(box[0].asReal(), box[3].asReal(), box[1].asReal(),
                                                  box[3].asReal() + 1) != -4);
  });
}

class DeleteAsset : public testsupport::DeleteMoveFixture {
 protected:
  void TearDown() override {
    builderLinks.tutorialUncountAsset = nullptr;
    DeleteMoveFixture::TearDown();
  }
  Value deleteAsBuilder(double id) {
    Value action;
    gm::with(*builder_, [&](gm::Instance&) { action = builderDeleteAsset(id); });
    return action;
  }
};

TEST_F(DeleteAsset, AnObjectLeavesGridAndDrawOrderAndGivesItsSnapshot) {
  testsupport::TestRecord enemy(2, 900, {});
  const double id = place(64, 64);
  const double cell = gm::ds_grid_get(builderGrid, 4, 4).asReal();
  ASSERT_EQ(gm::ds_list_size(cell), 1);
  ASSERT_EQ(gm::ds_list_size(depthList), 1);
  EXPECT_EQ(deleteAsBuilder(-4).arrayLength(), 0u);
  EXPECT_EQ(gm::ds_list_size(cell), 1);
  const Value action = deleteAsBuilder(id);
  ASSERT_EQ(action.arrayLength(), 7u);
  EXPECT_EQ(action.at(std::size_t{0}), Value(1));
  EXPECT_EQ(action.at(std::size_t{1}), Value(id));
  EXPECT_EQ(action.at(std::size_t{2}), Value(64));
  EXPECT_EQ(action.at(std::size_t{4}), Value(2));
  EXPECT_EQ(action.at(std::size_t{5}), Value(900));
  EXPECT_TRUE(gm::mapFromHandle(action.at(std::size_t{6}).asReal()));
  freeUndoAction(action);
  EXPECT_FALSE(gm::instance_exists(Value(id)));
  EXPECT_EQ(gm::ds_list_size(cell), 0);
  EXPECT_TRUE(gm::ds_list_empty(depthList));
  EXPECT_EQ(deleteAsBuilder(id).arrayLength(), 0u);  // already gone
}

TEST_F(DeleteAsset, ItsTileCellsInsideTheChunkEmptyAndHiddenTilesShowAgain) {
  testsupport::TestRecord block(
      3, 900,
      {{"addEntryForEachTile", true}, {"hideBGTilesAbove", true}, {"maskWidth", 2}, {"maskHeight", 1}});
  const double right = getChunkRight(), c = right / 16;
  const double id = place(right - 16, 64, 3, 900);  // its second column lies past the chunk
  putTile(tileGrid, c - 1, 5);
  putTile(tileGrid, c, 5);
  putTile(bgTileGrid, c - 1, 5);
  Value hidden = gm::ds_grid_get(bgTileGrid, c - 1, 5);
  hidden.setAt(10, -1);
  gm::ds_grid_set(bgTileGrid, c - 1, 5, hidden);
  freeUndoAction(deleteAsBuilder(id));
  EXPECT_FALSE(hasTile(tileGrid, c - 1, 5));
  EXPECT_TRUE(hasTile(tileGrid, c, 5));  // outside the chunk: left alone
  EXPECT_EQ(gm::ds_grid_get(bgTileGrid, c - 1, 5).at(std::size_t{10}), Value(0));
}

TEST_F(DeleteAsset, WhatStoodOnItGoesTooAfterIt) {
  testsupport::TestRecord base(2, 900, {});
  testsupport::TestRecord rider(3, 901,
                                {{"placeCondition", 56}, {"placeConditionFunction", standsOnSomething()}});
  builderLinks.tutorialUncountAsset = [] { ++uncounted; };
  uncounted = 0;
  builder_->tutorialCountAssets = true;
  const double a = place(64, 96), b = place(64, 80, 3, 901), c = place(64, 64, 3, 901);
  const double aside = place(96, 80, 3, 901);  // rests on nothing of a's: 16 pixels to its right
  place(96, 96);
  const double list = gm::ds_list_create();
  gm::with(*builder_, [&](gm::Instance&) { builderDeleteAssetInto(list, a); });
  ASSERT_EQ(gm::ds_list_size(list), 3);
  for (double i = 0; i < 3; ++i)
    EXPECT_EQ(gm::ds_list_find_value(list, i).at(std::size_t{1}), Value(std::vector<double>{a, b, c}[i]));
  EXPECT_TRUE(gm::instance_exists(Value(aside)));
  EXPECT_EQ(uncounted, 1);  // the cascade runs as the dependants
  for (double i = 0; i < 3; ++i) freeUndoAction(gm::ds_list_find_value(list, i));
  gm::ds_list_destroy(list);

  // While a multi-selection is moved nothing follows.
  const double d = place(160, 96), e = place(160, 80, 3, 901);
  builder_->movingObject = builder_->selectedMultiAssets = true;
  freeUndoAction(deleteAsBuilder(d));
  builder_->movingObject = builder_->selectedMultiAssets = false;
  EXPECT_TRUE(gm::instance_exists(Value(e)));
}

TEST_F(DeleteAsset, TheGesturesDeleteUnderThePointerAndGatherOneEntry) {
  testsupport::TestRecord enemy(2, 900, {});
  gm::Runner& r = *runner_;
  const double id = place(64, 64);
  putTile(tileGrid, 10, 5);
  putTile(bgTileGrid, 10, 5, 1);
  r.mouseMove(70, 70);
  r.mouseDown(gm::mb_right);
  r.step();
  EXPECT_FALSE(gm::instance_exists(Value(id)));
  r.mouseMove(165, 70);  // the cell of column 10, row 5
  r.step();
  r.step();  // nothing more under the pointer: no sound
  r.mouseUp(gm::mb_right);
  EXPECT_EQ(entries(), 0);
  r.step();
  ASSERT_EQ(entries(), 1);
  EXPECT_EQ(kinds(newest()), (std::vector<double>{1, 4, 7}));
  EXPECT_EQ(sounds(kDeleteSound).size(), 2u);

  // An object on a switched-off layer keeps the tile under it.
  const double guard = place(64, 64);
  putTile(tileGrid, 4, 5);
  r.step();
  advancedMode = 1;
  layerEnabled = Value::array({true, true, true, false, true});
  click(gm::mb_right, 70, 70);
  EXPECT_TRUE(gm::instance_exists(Value(guard)));
  EXPECT_TRUE(hasTile(tileGrid, 4, 5));
  EXPECT_EQ(entries(), 1);

  // A closed gate keeps a gathering gesture until it opens again.
  layerEnabled = Value::array({true, true, true, true, true});
  r.mouseMove(70, 70);
  r.mouseDown(gm::mb_right);
  r.step();
  canUseEditor = false;
  r.mouseUp(gm::mb_right);
  r.step(2);
  EXPECT_EQ(entries(), 1);
  canUseEditor = true;
  r.step();
  ASSERT_EQ(entries(), 2);
  EXPECT_EQ(kinds(newest()), (std::vector<double>{1}));
}

TEST_F(DeleteAsset, DeleteWithASelectionTakesItsObjectsAndEveryTileInItsBox) {
  testsupport::TestRecord enemy(2, 900, {});
  const double a = place(64, 64), b = place(96, 64);
  const double outside = place(208, 160);
  ASSERT_NE(outside, -4);
  putTile(tileGrid, 5, 5);
  putTile(bgTileGrid, 5, 5, 1);
  selectRect(60, 60, 120, 84);
  ASSERT_TRUE(builder_->selectedMultiAssets);
  runner_->keyPress(46);
  runner_->step();
  runner_->step();
  EXPECT_FALSE(gm::instance_exists(Value(a)));
  EXPECT_FALSE(gm::instance_exists(Value(b)));
  EXPECT_TRUE(gm::instance_exists(Value(outside)));
  EXPECT_FALSE(hasTile(tileGrid, 5, 5));
  EXPECT_FALSE(builder_->selectedMultiAssets);
  ASSERT_EQ(entries(), 1);
  EXPECT_EQ(kinds(newest()), (std::vector<double>{1, 1, 4, 7}));
}

TEST_F(DeleteAsset, TheBrushTakesOnlyWhatItNewlyCovers) {
  gm::Runner& r = *runner_;
  builder_->brushEnabled = true;
  builder_->brushSize = 3;
  for (double c = 0; c < 5; ++c)
    for (double row = 1; row < 6; ++row) putTile(tileGrid, c, row);
  r.mouseMove(37, 37);  // grid point (32, 32): [0, 48) x [0, 48)
  r.mouseDown(gm::mb_right);
  r.step();
  EXPECT_EQ(builder_->prevBrushBorders.elements(), (std::vector<Value>{0, 48, 0, 48}));
  for (double c = 0; c < 4; ++c)
    for (double row = 1; row < 5; ++row) EXPECT_EQ(hasTile(tileGrid, c, row), c == 3 || row == 4) << c << row;
  r.step();  // held still: nothing, no sound
  EXPECT_EQ(sounds(kDeleteSound).size(), 1u);
  r.mouseMove(53, 37);  // one tile right: column 3 only
  r.step();
  EXPECT_FALSE(hasTile(tileGrid, 3, 1));
  EXPECT_TRUE(hasTile(tileGrid, 4, 1));
  EXPECT_TRUE(hasTile(tileGrid, 0, 4));
  r.mouseMove(69, 53);  // diagonally: the L of column 4 (rows 2-4) and row 4 (columns 2-4)
  r.step();
  for (auto [c, row] : {std::pair{4.0, 2.0}, {4.0, 4.0}, {2.0, 4.0}, {3.0, 4.0}})
    EXPECT_FALSE(hasTile(tileGrid, c, row));
  EXPECT_TRUE(hasTile(tileGrid, 4, 1));
  r.mouseUp(gm::mb_right);
  r.step();
  ASSERT_EQ(entries(), 1);
  EXPECT_EQ(gm::ds_list_size(newest()), 9 + 3 + 5);
}

TEST_F(DeleteAsset, TheBrushPastTheEdgesTakesOnlyWhatTheGridsHold) {
  testsupport::TestRecord enemy(2, 900, {});
  chunkWidth = chunkHeight = 1;  // 480 x 384 pixels; grids of 39 x 33 cells
  initBuilderGrid();
  ASSERT_EQ(gm::ds_grid_width(tileGrid), 39);
  ASSERT_EQ(gm::ds_grid_height(tileGrid), 33);
  gm::Runner& r = *runner_;
  builder_->brushEnabled = true;
  builder_->brushSize = 5;
  const double edge = place(0, 16);
  for (double c = 0; c < 4; ++c)
    for (double row = 1; row < 5; ++row) putTile(tileGrid, c, row);
  putTile(bgTileGrid, 0, 1, 1);
  // Grid point (0, 0): [-32, 48) x [-32, 48), two columns and rows of it outside the grids.
  r.mouseMove(5, 5);
  r.mouseDown(gm::mb_right);
  r.step();
  EXPECT_EQ(builder_->prevBrushBorders.elements(), (std::vector<Value>{-32, 48, -32, 48}));
  EXPECT_FALSE(gm::instance_exists(Value(edge)));
  for (double c = 0; c < 4; ++c)
    for (double row = 1; row < 5; ++row) EXPECT_EQ(hasTile(tileGrid, c, row), c == 3 || row == 4) << c << row;
  EXPECT_FALSE(hasTile(bgTileGrid, 0, 1));
  r.mouseUp(gm::mb_right);
  r.step();
  ASSERT_EQ(entries(), 1);
  EXPECT_EQ(kinds(newest()), (std::vector<double>{1, 4, 7, 4, 4, 4, 4, 4, 4, 4, 4}));

  // Past the chunk's bottom-right corner: the grids' last columns and rows
  // beyond the chunk are handled, the rest of the square reaches past them.
  for (auto [c, row] : {std::pair{36.0, 31.0}, {37.0, 31.0}, {38.0, 32.0}}) putTile(tileGrid, c, row);
  putTile(bgTileGrid, 38, 31, 1);
  r.mouseMove(624, 512);  // [592, 672) x [480, 560): columns 37 to 41, rows 31 to 35
  r.mouseDown(gm::mb_right);
  r.step();
  r.mouseUp(gm::mb_right);
  r.step();
  EXPECT_TRUE(hasTile(tileGrid, 36, 31));
  EXPECT_FALSE(hasTile(tileGrid, 37, 31));
  EXPECT_FALSE(hasTile(tileGrid, 38, 32));
  EXPECT_FALSE(hasTile(bgTileGrid, 38, 31));
  ASSERT_EQ(entries(), 2);
  EXPECT_EQ(kinds(newest()), (std::vector<double>{4, 7, 4}));
}

TEST_F(DeleteAsset, TheDensityThinsObjectsByCountAndTilesByShare) {
  testsupport::TestRecord enemy(2, 900, {});
  gm::random_set_seed(7);
  builder_->brushEnabled = true;
  builder_->brushSize = 3;
  builder_->brushDensity = 0.5;
  for (double x : {0, 16, 32}) place(x, 16);
  putTile(tileGrid, 1, 3);  // one tile candidate: nearest(0.5) is none
  runner_->keyDown('E');
  runner_->mouseMove(37, 37);
  runner_->step();
  runner_->keyUp('E');
  runner_->step();
  EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 1);  // nearest(1.5) = 2 of 3 gone
  EXPECT_TRUE(hasTile(tileGrid, 1, 3));
}

}  // namespace
}  // namespace morvick
