/*
 * Builds the chunk's cell grids and empties the chunk for a new or reloaded level. Both functions
 * work on the shared builderView and builderSession, and clearing rebuilds the grids last among
 * the shared data, after the placed objects are gone. Grid handles change with every rebuild, so
 * they have to be read again afterwards.
 */
#include "editor/builder/builder_grid.h"

#include "editor/builder/builder_start.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/object_options.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

void initBuilderGrid() {
  const double w = chunkHeader.chunkWidth * builderSession.sectionWidth,
               h = chunkHeader.chunkHeight * builderSession.sectionHeight;
  // The grid stores only list handles, so the lists must be freed before the grid that names them.
  // On the first build there is no old grid and the loop is skipped.
  if (gm::Grid* old = gm::gridFromHandle(builderView.builderGrid)) {
    for (std::size_t i = 0; i < old->width(); ++i)
      for (std::size_t j = 0; j < old->height(); ++j) dsListDestroySafe(old->at(i, j));
  }
  dsGridDestroySafe(builderView.builderGrid);
  dsGridDestroySafe(builderView.tileGrid);
  dsGridDestroySafe(builderView.bgTileGrid);
  builderView.gridSizeBuffer = 8;
  const double columns = w + builderView.gridSizeBuffer + 1, rows = h + builderView.gridSizeBuffer + 1;
  builderView.builderGrid = gm::ds_grid_create(columns, rows);
  builderView.tileGrid = gm::ds_grid_create(columns, rows);
  builderView.bgTileGrid = gm::ds_grid_create(columns, rows);
  gm::Grid& lists = *gm::gridFromHandle(builderView.builderGrid);
  gm::Grid& tiles = *gm::gridFromHandle(builderView.tileGrid);
  gm::Grid& bgTiles = *gm::gridFromHandle(builderView.bgTileGrid);
  for (std::size_t i = 0; i < lists.width(); ++i) {
    for (std::size_t j = 0; j < lists.height(); ++j) {
      lists.at(i, j) = gm::ds_list_create();
      tiles.at(i, j) = -4;
      bgTiles.at(i, j) = -4;
    }
  }
}

void clearLevel(bool rebuildGrids) {
  clearUndoStack();
  clearCopiedAssetList();
  gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
  // The list is emptied and not destroyed, so its handle stays valid for its other users.
  if (gm::listFromHandle(builderSession.depthList)) gm::ds_list_clear(builderSession.depthList);
  if (rebuildGrids) initBuilderGrid();
  gm::with<objBuilderGlobal>([](objBuilderGlobal& builder) {
    resetObjectOptionsVariables();
    builder.selectedObject = 0;
  });
}

}  // namespace morvick
