// Resizing the chunk: sizes of the grids, what the new edges keep and drop,
// the start and end sections, the undo history and the multi-selection.
#include "editor/builder/chunk_resize.h"

#include <gtest/gtest.h>

#include <span>
#include <utility>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/delete_move_test_support.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;

// Level object 901 must stand on a placed object right below it.
Value standsOnSomething() {
  return Value::method(Value(), [](Value&, std::span<Value> box) {
    return Value(findBuilderPlacedObjectRectangle(box[0].asReal(), box[3].asReal(), box[1].asReal(),
                                                  box[3].asReal() + 1) != -4);
  });
}

// A tile of the retile checks and whether a resize retiles it.
struct RetileCase {
  double column, row;
  bool retiled;
};

class ResizeTest : public testsupport::DeleteMoveFixture {
 protected:
  void SetUp() override {
    DeleteMoveFixture::SetUp();
    chunkHeader.chunkWidth = 5;
    chunkHeader.chunkHeight = 3;
    initBuilderGrid();
    builderSession.startChunkHor = 0;
    builderSession.startChunkVer = 1;
    builderSession.endChunkHor = 4;
    builderSession.endChunkVer = 2;
  }
  void resizeTo(double w, double h) {
    builder_->selectedChunkWidth = w;
    builder_->selectedChunkHeight = h;
    gm::with(*builder_, [](gm::Instance&) { resizeChunk(); });
  }
  static gm::Grid& grid(double handle) { return *gm::gridFromHandle(handle); }
  // A tile at the cell with a piece no neighbourhood gives, so that a retile shows.
  static void stale(double c, double r) {
    putTile(builderView.tileGrid, c, r);
    Value cell = gm::ds_grid_get(builderView.tileGrid, c, r);
    cell.setAt(4, 999);
    gm::ds_grid_set(builderView.tileGrid, c, r, cell);
  }
  static bool retiled(double c, double r) {
    const Value cell = gm::ds_grid_get(builderView.tileGrid, c, r);
    EXPECT_TRUE(cell.isArray()) << c << "," << r << " is gone";
    return cell.isArray() && cell.at(std::size_t{4}) != Value(999);
  }
  // Stales the cases' tiles, resizes, and checks which of them were retiled.
  void expectRetiledAfterResize(std::span<const RetileCase> cases, double w, double h) {
    for (const RetileCase& c : cases) stale(c.column, c.row);
    resizeTo(w, h);
    for (const RetileCase& c : cases)
      EXPECT_EQ(retiled(c.column, c.row), c.retiled) << c.column << "," << c.row;
  }
};

TEST_F(ResizeTest, GrowingMovesTheEndToTheNewLastColumnAndEmptiesUndo) {
  gm::ds_list_add(builderSession.undoStack, gm::ds_list_create());
  putTile(builderView.tileGrid, 149, 5);
  resizeTo(6, 3);
  EXPECT_EQ(chunkHeader.chunkWidth, 6);
  EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), 0);
  EXPECT_EQ(builderSession.startChunkHor, 0);
  EXPECT_EQ(builderSession.startChunkVer, 1);
  EXPECT_EQ(builderSession.endChunkHor, 5);
  EXPECT_EQ(builderSession.endChunkVer, 2);
  EXPECT_TRUE(hasTile(builderView.tileGrid, 149, 5));
  // The new columns hold empty lists and no tiles.
  for (double c : {150.0, 179.0, 188.0}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(gm::ds_list_size(gm::ds_grid_get(builderView.builderGrid, c, 10).asReal()), 0);
    EXPECT_EQ(gm::ds_grid_get(builderView.tileGrid, c, 10), Value(-4));
  }
}

// Both passes retile the tiles of the edge columns 0, 1, tw - 1, tw - 2 and
// the edge rows 1, 2, th, th - 1: first of the old size, then of the new.
TEST_F(ResizeTest, EdgeTilesOfTheOldAndTheNewSizeAreRetiled) {
  testsupport::TestRecord solid(0, 900, {{"autotilable", 1}, {"sprite", 7}});
  const RetileCase cases[] = {
      // Lone tiles, far enough apart that no retile reaches another as a neighbour.
      {149, 10, true}, {148, 30, true}, {147, 50, false},                  // the old right edge
      {0, 10, true},   {1, 14, true},   {2, 50, false},                    // the left edge
      {20, 1, true},   {40, 2, true},   {60, 3, false},   {80, 0, false},  // the top rows: 1 and 2, not 0
      {20, 72, true},  {40, 71, true},  {60, 70, false},                   // the bottom rows th and th - 1
  };
  expectRetiledAfterResize(cases, 6, 3);
  // The new right edge, in the second pass.
  stale(179, 10);
  stale(177, 40);
  resizeTo(6, 3);
  EXPECT_TRUE(retiled(179, 10));
  EXPECT_FALSE(retiled(177, 40));
}

// A taller chunk: the first pass retiles the old bottom rows (the tiles there
// now have room below), the second the new ones.
TEST_F(ResizeTest, ATallerChunkRetilesTheOldBottomRowsFirst) {
  testsupport::TestRecord solid(0, 900, {{"autotilable", 1}, {"sprite", 7}});
  chunkHeader.chunkWidth = 5, chunkHeader.chunkHeight = 2;
  initBuilderGrid();
  builderSession.startChunkVer = builderSession.endChunkVer = 0;
  const RetileCase cases[] = {
      {20, 48, true}, {40, 47, true}, {60, 46, false}, {80, 49, false}, {100, 30, false}};
  expectRetiledAfterResize(cases, 5, 3);
  // The new bottom rows came empty; at the next resize they are the edge rows, the old ones no longer.
  stale(20, 72);
  stale(40, 71);
  stale(60, 48);
  resizeTo(5, 3);
  EXPECT_TRUE(retiled(20, 72));
  EXPECT_TRUE(retiled(40, 71));
  EXPECT_FALSE(retiled(60, 48));
}

TEST_F(ResizeTest, GridSizesAndDroppedListsDestroyedOnce) {
  const double kept = gm::ds_grid_get(builderView.builderGrid, 3, 3).asReal();
  const double pastRight = gm::ds_grid_get(builderView.builderGrid, 130, 5).asReal();
  const double pastBottom = gm::ds_grid_get(builderView.builderGrid, 5, 60).asReal();
  const double corner = gm::ds_grid_get(builderView.builderGrid, 140, 70).asReal();
  resizeTo(4, 2);
  EXPECT_EQ(grid(builderView.builderGrid).width(), 4u * 30 + 9);
  EXPECT_EQ(grid(builderView.builderGrid).height(), 2u * 24 + 9);
  for (double g : {builderView.tileGrid, builderView.bgTileGrid}) {
    EXPECT_EQ(grid(g).width(), 4u * 30 + 10);
    EXPECT_EQ(grid(g).height(), 2u * 24 + 10);
  }
  EXPECT_EQ(gm::ds_grid_get(builderView.builderGrid, 3, 3).asReal(), kept);  // moved, not copied
  for (double list : {pastRight, pastBottom, corner}) EXPECT_EQ(gm::listFromHandle(list), nullptr);
  EXPECT_EQ(builderSession.endChunkHor, 3);
  EXPECT_EQ(builderSession.endChunkVer, 1);  // below the new last row: moved up to it
  // The same size again still rebuilds the grids and keeps what lies inside.
  putTile(builderView.bgTileGrid, 20, 20);
  const double before = builderView.builderGrid;
  resizeTo(4, 2);
  EXPECT_NE(builderView.builderGrid, before);
  EXPECT_TRUE(hasTile(builderView.bgTileGrid, 20, 20));
  EXPECT_EQ(grid(builderView.tileGrid).width(), 4u * 30 + 10);
}

TEST_F(ResizeTest, TilesGoFromColumnWx30AndFromRowHx24Plus1) {
  for (double g : {builderView.tileGrid, builderView.bgTileGrid}) {
    putTile(g, 119, 10);
    putTile(g, 120, 10);
    putTile(g, 10, 48);
    putTile(g, 10, 49);
  }
  // The multi-selection names tiles by column and row: the dropped ones leave it.
  gm::ds_list_clear(builder_->multiSelectAssetList);
  for (const Value& e : {Value::array({0, 1, 119, 10}), Value::array({0, 1, 120, 10}),
                         Value::array({1, 1, 10, 48}), Value::array({1, 1, 10, 49})})
    gm::ds_list_add(builder_->multiSelectAssetList, e);
  resizeTo(4, 2);
  for (double g : {builderView.tileGrid, builderView.bgTileGrid}) {
    EXPECT_TRUE(hasTile(g, 119, 10));
    EXPECT_FALSE(hasTile(g, 120, 10));
    EXPECT_TRUE(hasTile(g, 10, 48));
    EXPECT_FALSE(hasTile(g, 10, 49));
  }
  ASSERT_EQ(gm::ds_list_size(builder_->multiSelectAssetList), 2);
  const auto columnRow = [&](double k) {
    const Value e = gm::ds_list_find_value(builder_->multiSelectAssetList, k);
    return std::pair{e.at(std::size_t{2}).asReal(), e.at(std::size_t{3}).asReal()};
  };
  EXPECT_EQ(columnRow(0), std::pair(119.0, 10.0));
  EXPECT_EQ(columnRow(1), std::pair(10.0, 48.0));
}

// The box of a selection in force bounds only what the resize left of it; with
// nothing left, the selection is no longer in force.
TEST_F(ResizeTest, TheSelectionBoxShrinksToWhatIsLeft) {
  testsupport::TestRecord base(2, 900, {});
  enum Member { kKeptTile, kDroppedColumn, kKeptBgTile, kDroppedBgRow, kInside, kPast };
  constexpr double kNone = 1000000;
  struct Case {
    const char* name;
    std::vector<Member> members;
    bool inForce;
    bool boxOfInside;  // else of the kept tiles, when in force
  } cases[] = {
      {"tiles", {kKeptTile, kDroppedColumn, kKeptBgTile, kDroppedBgRow}, true, false},
      {"an object and a dropped tile", {kInside, kDroppedColumn}, true, true},
      {"dropped tiles only", {kDroppedColumn, kDroppedBgRow}, false, false},
      {"a deleted object only", {kPast}, false, false},
  };
  const double inside = place(320, 208);  // stays through every resize
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resizeTo(5, 3);
    const double past = place(2 * 480 - 16, 160);
    ASSERT_TRUE(gm::instance_exists(Value(inside)) && gm::instance_exists(Value(past)));
    object(past)->maskOriginXOffset = 1;  // one pixel past the new right edge: deleted
    putTile(builderView.tileGrid, 31, 10);
    putTile(builderView.tileGrid, 61, 10);
    putTile(builderView.bgTileGrid, 10, 40);
    putTile(builderView.bgTileGrid, 10, 49);
    const Value entries[] = {Value::array({0, 1, 31, 10}),
                             Value::array({0, 1, 61, 10}),
                             Value::array({1, 1, 10, 40}),
                             Value::array({1, 1, 10, 49}),
                             Value(inside),
                             Value(past)};
    gm::ds_list_clear(builder_->multiSelectAssetList);
    for (Member m : c.members) gm::ds_list_add(builder_->multiSelectAssetList, entries[m]);
    builder_->selectedMultiAssets = true;
    builder_->multiSelectBorderLeft = 0, builder_->multiSelectBorderRight = 100 * 16;
    builder_->multiSelectBorderTop = 0, builder_->multiSelectBorderBottom = 60 * 16;
    const auto* o = object(inside);
    const double ol = o->x + o->maskOriginXOffset, ot = o->y + o->maskOriginYOffset;
    const double box[2][4] = {{10 * 16, 32 * 16, 10 * 16, 41 * 16},
                              {ol, ol + o->maskWidth * 16, ot, ot + o->maskHeight * 16}};
    resizeTo(2, 2);
    ASSERT_FALSE(gm::instance_exists(Value(past)));
    EXPECT_EQ(builder_->selectedMultiAssets, c.inForce);
    const double* want = box[c.boxOfInside ? 1 : 0];
    const double none[4] = {kNone, -kNone, kNone, -kNone};
    if (!c.inForce) want = none;
    EXPECT_EQ(builder_->multiSelectBorderLeft, want[0]);
    EXPECT_EQ(builder_->multiSelectBorderRight, want[1]);
    EXPECT_EQ(builder_->multiSelectBorderTop, want[2]);
    EXPECT_EQ(builder_->multiSelectBorderBottom, want[3]);
  }
}

TEST_F(ResizeTest, AShrinkKeepsAnObjectOnTheNewEdgeAndDeletesOnePastItWithWhatRestsOnIt) {
  testsupport::TestRecord base(2, 900, {});
  testsupport::TestRecord rider(3, 901,
                                {{"placeCondition", 56}, {"placeConditionFunction", standsOnSomething()}});
  const double onEdge = place(2 * 480 - 16, 96);
  const double past = place(2 * 480 - 16, 160), onPast = place(2 * 480 - 16, 144, 3, 901);
  const double inside = place(320, 208);
  for (double id : {onEdge, past, onPast, inside}) ASSERT_TRUE(gm::instance_exists(Value(id)));
  object(past)->maskOriginXOffset = 1;  // its mask reaches one pixel past the new edge
  gm::ds_list_add(builderSession.undoStack, gm::ds_list_create());
  resizeTo(2, 3);
  EXPECT_TRUE(gm::instance_exists(Value(onEdge)));
  EXPECT_TRUE(gm::instance_exists(Value(inside)));
  EXPECT_FALSE(gm::instance_exists(Value(past)));
  EXPECT_FALSE(gm::instance_exists(Value(onPast)));
  EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), 0);  // nothing of it can be undone
}

}  // namespace
}  // namespace morvick
