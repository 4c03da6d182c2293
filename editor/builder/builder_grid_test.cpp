/*
 * Checks that the grids get the right size and contents, that rebuilding frees the old cell lists,
 * and that clearing the chunk empties what it should while keeping the handles that others hold.
 * The tests look at the data structures directly through their handles. They change the chunk's
 * size in the shared header, which the next build reads.
 */
#include "editor/builder/builder_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/builder/builder_test_support.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/undo.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

class BuilderGrid : public testsupport::BuilderFixture {};

TEST_F(BuilderGrid, SizedFromTheChunkInSections) {
  struct Case {
    double width, height;
    std::size_t columns, rows;
  };
  // A section is 30 by 24 cells, and 9 more are added on each axis: 5 by 3 sections give 5 * 30 +
  // 9 = 159 columns and 3 * 24 + 9 = 81 rows.
  for (const Case& c : {Case{5, 3, 159, 81}, Case{1, 1, 39, 33}, Case{10, 10, 309, 249}}) {
    chunkHeader.chunkWidth = c.width;
    chunkHeader.chunkHeight = c.height;
    initBuilderGrid();
    EXPECT_EQ(builderView.gridSizeBuffer, 8);
    for (double grid : {builderView.builderGrid, builderView.tileGrid, builderView.bgTileGrid}) {
      ASSERT_NE(gm::gridFromHandle(grid), nullptr);
      EXPECT_EQ(gm::gridFromHandle(grid)->width(), c.columns);
      EXPECT_EQ(gm::gridFromHandle(grid)->height(), c.rows);
    }
  }
  // Every cell: a new empty list, no tile in either layer.
  chunkHeader.chunkWidth = 5;
  chunkHeader.chunkHeight = 3;
  initBuilderGrid();
  const gm::Grid& lists = *gm::gridFromHandle(builderView.builderGrid);
  // Remembers the list handles of this build, to look for survivors after the next one.
  std::vector<double> first;
  for (std::size_t i = 0; i < lists.width(); ++i) {
    for (std::size_t j = 0; j < lists.height(); ++j) {
      const double list = lists.at(i, j).asReal();
      ASSERT_NE(gm::listFromHandle(list), nullptr);
      EXPECT_TRUE(gm::ds_list_empty(list));
      EXPECT_EQ(gm::gridFromHandle(builderView.tileGrid)->at(i, j).asReal(), -4);
      EXPECT_EQ(gm::gridFromHandle(builderView.bgTileGrid)->at(i, j).asReal(), -4);
      first.push_back(list);
    }
  }
  // A second build leaves no list of the first alive.
  initBuilderGrid();
  std::size_t alive = 0;
  const gm::Grid& now = *gm::gridFromHandle(builderView.builderGrid);
  std::vector<double> current;
  for (std::size_t i = 0; i < now.width(); ++i)
    for (std::size_t j = 0; j < now.height(); ++j) current.push_back(now.at(i, j).asReal());
  // Handles are reused, so a first-build handle may live on only as a cell of the new grid.
  std::sort(current.begin(), current.end());
  // A handle counts as leaked only if it still resolves to a list and no cell of the new grid owns
  // it. The binary search relies on the sort above.
  for (double list : first)
    if (gm::listFromHandle(list) && !std::binary_search(current.begin(), current.end(), list)) ++alive;
  EXPECT_EQ(alive, 0u);
}

// Runs once with the grids rebuilt and once with them kept. The other effects of the clear must be
// the same in both rounds.
TEST_F(BuilderGrid, ClearingTheChunk) {
  for (bool rebuild : {true, false}) {
    SCOPED_TRACE(rebuild);
    enterBuilder();
    auto& placed = gm::instance_create_depth<objBuilderPlacedObject>(16, 16, 0);
    // Gives the object a list of its own, so that the test can see its clean-up run when the clear
    // destroys it.
    placed.hasPath = true;
    placed.path = gm::ds_list_create();
    const double path = placed.path;
    gm::ds_list_add(builderSession.depthList, placed.id());
    gm::ds_list_add(builderSession.copiedAssetList, 1);
    addListToUndoStack(dsListCreateValues({gm::Value::array({99, -1})}));  // an entry of an unknown kind
    const double depth = builderSession.depthList, copies = builderSession.copiedAssetList;
    builder_->selectedObject = 1;
    // Moves the window width away from the 32 that the reset of the object options is expected to
    // restore.
    builder_->objectOptionsWindowWidth = 300;
    // A marker tile: it must vanish with a rebuild and survive without one.
    gm::ds_grid_set(builderView.tileGrid, 1, 1, 5);
    const double grid = builderView.builderGrid;
    // Shows which size the grids follow. A rebuild gives 2 * 30 + 9 = 69 columns, whereas a plain
    // clear leaves the old grid and its handle in place.
    chunkHeader.chunkWidth = 2;  // a resize before the clear
    if (rebuild) {
      clearLevel();
    } else {
      clearLevel(false);
    }
    EXPECT_FALSE(gm::instance_exists(objBuilderPlacedObject::index()));
    EXPECT_EQ(gm::listFromHandle(path), nullptr);  // the object's clean-up freed its path
    // The depth and copy lists must be the same lists as before, only emptied.
    EXPECT_EQ(builderSession.depthList, depth);
    EXPECT_TRUE(gm::ds_list_empty(builderSession.depthList));
    EXPECT_EQ(builderSession.copiedAssetList, copies);
    EXPECT_TRUE(gm::ds_list_empty(builderSession.copiedAssetList));
    EXPECT_TRUE(gm::ds_list_empty(builderSession.undoStack));
    EXPECT_EQ(builder_->selectedObject, 0);
    EXPECT_EQ(builder_->objectOptionsWindowWidth, 32);
    if (rebuild) {
      EXPECT_EQ(gm::gridFromHandle(builderView.builderGrid)->width(), 69u);
      EXPECT_EQ(gm::ds_grid_get(builderView.tileGrid, 1, 1).asReal(), -4);
    } else {
      EXPECT_EQ(builderView.builderGrid, grid);
      EXPECT_EQ(gm::ds_grid_get(builderView.tileGrid, 1, 1).asReal(), 5);
    }
    // Ends this round's runner, so that the next round enters the builder afresh, and the width
    // goes back to 5 for it.
    runner_.reset();
    chunkHeader.chunkWidth = 5;
  }
}

}  // namespace
}  // namespace morvick
