// The placement test: overlap rules, then the place condition, the bounds
// and the start and end rectangles.
#include "editor/builder/placement_rules.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/delete_move_test_support.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;

int conditionRuns = 0;

// A place condition that always holds and counts how often it is asked.
Value countingVeto() {
  return Value::method(Value(), [](Value&, std::span<Value>) {
    ++conditionRuns;
    return Value(true);
  });
}

class PlacementTest : public testsupport::DeleteMoveFixture {
 protected:
  void SetUp() override {
    DeleteMoveFixture::SetUp();
    conditionRuns = 0;
    builderSession.startChunkHor = builderSession.startChunkVer = 0;
    builderSession.endChunkHor = chunkHeader.chunkWidth - 1,
    builderSession.endChunkVer = chunkHeader.chunkHeight - 1;
  }
  void TearDown() override {
    builder_->selectedMultiAssets = builder_->movingObject = false;
    DeleteMoveFixture::TearDown();
  }
  // As the builder asks.
  double can(double l, double r, double t, double b, double category, double index, double ignore = -4,
             bool allowSame = true) {
    double answer = -1;
    gm::with(*builder_, [&](gm::Instance&) {
      answer = builderCheckCanPlaceObj(l, r, t, b, category, index, ignore, allowSame);
    });
    return answer;
  }
};

TEST_F(PlacementTest, TheConditionRunsOnlyAfterTheOverlapRulesPass) {
  testsupport::TestRecord free(3, 900, {{"placeCondition", 56}, {"placeConditionFunction", countingVeto()}});
  testsupport::TestRecord picky(3, 901,
                                {{"cantPlaceOverObjects", Value::array({Value::array({3, 902})})},
                                 {"placeCondition", 56},
                                 {"placeConditionFunction", countingVeto()}});
  testsupport::TestRecord obstacle(3, 902, {});
  // Without restrictions tiles and objects under it are allowed.
  putTile(builderView.tileGrid, 4, 5);
  const double other = place(64, 64, 3, 902);  // box 64-80 by 64-80
  EXPECT_EQ(can(64, 80, 64, 80, 3, 900), 1);
  EXPECT_EQ(conditionRuns, 1);
  conditionRuns = 0;
  EXPECT_EQ(can(64, 80, 64, 80, 3, 901), 0);
  EXPECT_EQ(conditionRuns, 0);
  // Its own old place does not count for a dragged object; -4 leaves nothing out.
  EXPECT_EQ(can(64, 80, 64, 80, 3, 901, other), 1);
  EXPECT_EQ(can(64, 80, 64, 80, 3, 901, -4), 0);
  // Only touching: no overlap.
  conditionRuns = 0;
  EXPECT_EQ(can(80, 96, 64, 80, 3, 901), 1);
  EXPECT_EQ(conditionRuns, 1);
}

TEST_F(PlacementTest, TheTileRuleVisitsTheCellsTheBoxShares) {
  testsupport::TestRecord terrain(0, 901, {{"cantPlaceOverCategories", Value::array({1})}});
  // Box left 32, right 64, top 48, bottom 96: columns 2-3, rows 4-6.
  struct Cell {
    double c, r, answer;
  };
  for (const Cell& cell : std::vector<Cell>{
           {2, 4, 0}, {3, 6, 0}, {3, 4, 0}, {2, 6, 0}, {1, 5, 1}, {4, 5, 1}, {2, 3, 1}, {2, 7, 1}}) {
    SCOPED_TRACE(std::to_string(cell.c) + "," + std::to_string(cell.r));
    putTile(builderView.bgTileGrid, cell.c, cell.r, 1, 905);
    EXPECT_EQ(can(32, 64, 48, 96, 0, 901), cell.answer);
    gm::ds_grid_set(builderView.bgTileGrid, cell.c, cell.r, -4);
  }
  // A solid tile of a category not named does not count.
  putTile(builderView.tileGrid, 2, 4, 0, 905);
  EXPECT_EQ(can(32, 64, 48, 96, 0, 901), 1);
  // Cells outside the grid are empty: the bounds refuse, nothing is read past the grid.
  EXPECT_EQ(can(-64, -32, -48, 0, 0, 901), 0);
  EXPECT_EQ(can(1e6, 1e6 + 32, 1e6, 1e6 + 32, 0, 901), 0);
}

TEST_F(PlacementTest, TheSameAssetAndDraggedTiles) {
  testsupport::TestRecord brushed(3, 903, {});
  testsupport::TestRecord tile(0, 906, {{"autotilable", true}});
  place(64, 64, 3, 903);
  EXPECT_EQ(can(64, 80, 64, 80, 3, 903, builder_->id(), false), 0);
  EXPECT_EQ(can(48, 64, 64, 80, 3, 903, builder_->id(), false), 1);  // its right is the copy's left
  EXPECT_EQ(can(64, 80, 64, 80, 3, 903), 1);                         // the same asset allowed
  putTile(builderView.tileGrid, 10, 10, 0, 906);
  EXPECT_EQ(can(160, 176, 144, 160, 0, 906, builder_->id(), false), 0);
  // A tile dragged with the multi-selection has left its cell.
  const double list = gm::ds_list_create();
  gm::ds_list_add(list, Value::array({0, 1, 10, 10}));
  const double kept = builder_->multiSelectAssetList;
  builder_->multiSelectAssetList = list;
  builder_->selectedMultiAssets = builder_->movingObject = true;
  EXPECT_EQ(can(160, 176, 144, 160, 0, 906, builder_->id(), false), 1);
  builder_->selectedMultiAssets = builder_->movingObject = false;
  builder_->multiSelectAssetList = kept;
  gm::ds_list_destroy(list);
}

TEST_F(PlacementTest, BoundsAndTheStartAndEndRectangles) {
  testsupport::TestRecord plain(3, 904, {});
  testsupport::TestRecord backdrop(1, 904, {{"isBackgroundTile", true}});
  const double right = getChunkRight(), bottom = getChunkBottom();
  EXPECT_EQ(can(right - 16, right, bottom - 16, bottom, 3, 904), 1);
  EXPECT_EQ(can(right - 15, right + 1, 64, 80, 3, 904), 0);
  EXPECT_EQ(can(64, 80, bottom - 15, bottom + 1, 3, 904), 0);
  EXPECT_EQ(can(-16, 0, 64, 80, 3, 904), 0);

  builder_->hideStartEndAreas = false;
  const Value start = getStartPointNoBuildCoordinates();
  ASSERT_EQ(start.arrayLength(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    ASSERT_EQ(start.at(i).asReal(), (std::vector<double>{0, 80, 31, 176}[i]));
  ASSERT_FALSE(isBonusChunk() || getChunkHasCustomPhase());
  struct Box {
    double left, top, answer;
  };
  for (const Box& b : std::vector<Box>{{31, 96, 0}, {32, 96, 1}, {0, 176, 0}, {0, 177, 1}, {0, 64, 1}}) {
    SCOPED_TRACE(std::to_string(b.left) + "," + std::to_string(b.top));
    EXPECT_EQ(can(b.left, b.left + 16, b.top, b.top + 16, 3, 904), b.answer);
  }
  const Value end = getEndPointNoBuildCoordinates();
  const double ex = end.at(std::size_t{0}).asReal(), ey = end.at(std::size_t{1}).asReal();
  EXPECT_EQ(can(ex - 16, ex, ey, ey + 16, 3, 904), 1);
  EXPECT_EQ(can(ex - 15, ex + 1, ey, ey + 16, 3, 904), 0);

  // Exempt: a background tile, hidden areas, a bonus or a boss chunk.
  EXPECT_EQ(can(0, 16, 96, 112, 1, 904), 1);
  builder_->hideStartEndAreas = true;
  EXPECT_EQ(can(0, 16, 96, 112, 3, 904), 1);
  builder_->hideStartEndAreas = false;
  const Value phases = themeCatalogue.phaseIDs;
  const double theme = themeCatalogue.selectedTheme, phase = themeCatalogue.selectedPhase;
  Value words = themeCatalogue.phaseIDs.at(themeCatalogue.selectedTheme);
  words.setAt(std::size_t{0}, "BONUS");
  words.setAt(std::size_t{1}, "BOSS");
  themeCatalogue.phaseIDs.setAt(static_cast<std::size_t>(themeCatalogue.selectedTheme), words);
  for (double p : {0, 1}) {
    themeCatalogue.selectedPhase = p;
    EXPECT_EQ(can(0, 16, 96, 112, 3, 904), 1) << p;
  }
  themeCatalogue.phaseIDs = phases;
  themeCatalogue.selectedTheme = theme, themeCatalogue.selectedPhase = phase;
  EXPECT_EQ(can(0, 16, 96, 112, 3, 904), 0);
}

}  // namespace
}  // namespace morvick
