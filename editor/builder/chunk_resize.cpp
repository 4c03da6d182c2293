/*
 * Changes the chunk's size and carries its contents over. resizeChunk copies the chosen size into
 * chunkHeader, then builderResizeGrid deletes the objects that no longer fit, rebuilds the three
 * grids and puts the new handles into builderView. The multi-selection is trimmed by the same
 * TileKeep rule that filled the new tile grids, so the two agree on which tiles are left. Retiling
 * comes last because it reads the new grids and the new size.
 */
#include "editor/builder/chunk_resize.h"

#include <algorithm>
#include <vector>

#include "editor/builder/autotiler.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/start_end_points.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/instance.h"

namespace morvick {
namespace {

// Whether the new tile grid (columns x rows cells) keeps the old cell (i, j).
struct TileKeep {
  double columns, rows;        // the new grid's size
  double lastColumn, lastRow;  // cells past these are dropped; -1 keeps all
  bool keeps(double i, double j) const {
    return i < columns && j < rows && (lastColumn < 0 || i <= lastColumn) && (lastRow < 0 || j <= lastRow);
  }
};

// Builds the new grid beside the old one, then replaces the caller's handle and returns the rule
// used, so the selection can be trimmed to match.
TileKeep resizeTileGrid(double& handle, double newW, double newH, double chunkW) {
  const gm::Grid* old = gm::gridFromHandle(handle);
  const double oldTW = old ? static_cast<double>(old->width()) : 0,
               oldTH = old ? static_cast<double>(old->height()) : 0;
  // The grid is wider than the chunk. With 30 columns to a section, width 4 gives newW 129 and 130
  // columns, but lastColumn is 119: cells 120 to 129 exist and start empty. A grid made here is
  // newW + 1 wide, so resizing to the same width sets the limit too.
  TileKeep keep{newW + 1, newH + 1, -1, -1};
  // The chunk keeps tile columns 0 to W x 30 - 1 and rows up to H x 24, as the autotiler counts it.
  if (newW < oldTW) keep.lastColumn = chunkW * builderSession.sectionWidth - 1;
  // Takes off the buffer and the extra 1 in newH, leaving height x 24: for height 2, newH is 57
  // and the last row kept is 48.
  if (newH < oldTH) keep.lastRow = newH - builderView.gridSizeBuffer - 1;
  const double grid = gm::ds_grid_create(newW + 1, newH + 1);
  gm::Grid& cells = *gm::gridFromHandle(grid);
  for (std::size_t i = 0; i < cells.width(); ++i) {
    for (std::size_t j = 0; j < cells.height(); ++j) {
      const double ci = static_cast<double>(i), cj = static_cast<double>(j);
      // The old bounds are tested before the old cell is read, since the new grid may be larger.
      // The rest is filled with -4, the value retileEdges takes as an empty cell.
      cells.at(i, j) = old && ci < oldTW && cj < oldTH && keep.keeps(ci, cj) ? old->at(i, j) : gm::Value(-4);
    }
  }
  dsGridDestroySafe(handle);
  handle = grid;
  return keep;
}

// Tiles the new grids dropped leave the multi-selection, which names them by
// column and row. Its box then bounds only what is left (a move or delete
// works on the box), and a selection with nothing left is no longer in force.
void dropSelectedTiles(const TileKeep& solid, const TileKeep& background) {
  gm::with<objBuilderGlobal>([&](objBuilderGlobal& b) {
    gm::List* list = gm::listFromHandle(b.multiSelectAssetList);
    if (!list) return;
    // Runs backwards so that an erase does not shift entries still to be visited.
    for (std::size_t k = list->size(); k-- > 0;) {
      const gm::Value& entry = (*list)[k];
      if (!entry.isArray() || entry.arrayLength() < 4) continue;
      // A tile entry is an array with 1 first for the background grid, and its column and row at 2
      // and 3. Placed objects are in the list as plain ids and are skipped here.
      const TileKeep& keep = gm::real(entry.at(std::size_t{0})) == 1 ? background : solid;
      if (!keep.keeps(gm::real(entry.at(std::size_t{2})), gm::real(entry.at(std::size_t{3})))) list->erase(k);
    }
    if (!b.selectedMultiAssets) return;
    // Inverted limits, so the first entry added sets all four sides. With 16-pixel tiles, column
    // 10 and row 4 give 160 to 176 across and 64 to 80 down.
    double left = 1000000, right = -1000000, top = 1000000, bottom = -1000000;
    bool anyLeft = false;
    const auto add = [&](double l, double r, double t, double bt) {
      left = std::min(left, l), right = std::max(right, r);
      top = std::min(top, t), bottom = std::max(bottom, bt);
      anyLeft = true;
    };
    for (std::size_t k = 0; k < list->size(); ++k) {
      const gm::Value& entry = (*list)[k];
      if (entry.isArray()) {
        if (entry.arrayLength() < 4) continue;
        const double l = gm::real(entry.at(std::size_t{2})) * assetCatalogue.tileWidth;
        const double t = gm::real(entry.at(std::size_t{3})) * assetCatalogue.tileHeight;
        add(l, l + assetCatalogue.tileWidth, t, t + assetCatalogue.tileHeight);
      } else if (const auto* o = gm::instance<objBuilderPlacedObject>(entry)) {
        const double l = o->x + o->maskOriginXOffset, t = o->y + o->maskOriginYOffset;
        add(l, l + o->maskWidth * assetCatalogue.tileWidth, t, t + o->maskHeight * assetCatalogue.tileHeight);
      }
    }
    b.multiSelectBorderLeft = left, b.multiSelectBorderRight = right;
    b.multiSelectBorderTop = top, b.multiSelectBorderBottom = bottom;
    if (!anyLeft) b.selectedMultiAssets = false;
  });
}

// Retiles the two outermost tile lines on each side of a chunk of w x h sections, in both tile
// grids. Columns count from 0 but rows from 1: 5 x 3 sections give columns 0, 1, 148, 149 and rows
// 1, 2, 71, 72.
void retileEdges(double w, double h) {
  const double tw = w * builderSession.sectionWidth, th = h * builderSession.sectionHeight;
  const double columns[] = {0, 1, tw - 1, tw - 2}, rows[] = {1, 2, th, th - 1};
  const auto retile = [](double grid, double i, double j) {
    const gm::Grid* g = gm::gridFromHandle(grid);
    // Lines outside the grid are skipped here; a zero size, for one, makes the right-hand columns
    // negative.
    if (!g || i < 0 || j < 0 || i >= static_cast<double>(g->width()) || j >= static_cast<double>(g->height()))
      return;
    const gm::Value cell = g->at(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    if (cell == gm::Value(-4) || !cell.isArray() || cell.arrayLength() < 4) return;
    autotileTile(gm::real(cell.at(std::size_t{0})), gm::real(cell.at(std::size_t{1})),
                 gm::real(cell.at(std::size_t{2})), gm::real(cell.at(std::size_t{3})), true);
  };
  for (double i = 0; i < tw; ++i)
    for (double row : rows)
      for (double grid : {builderView.tileGrid, builderView.bgTileGrid}) retile(grid, i, row);
  for (double j = 0; j < th; ++j)
    for (double column : columns)
      for (double grid : {builderView.tileGrid, builderView.bgTileGrid}) retile(grid, column, j);
}

}  // namespace

void builderResizeGrid(double newChunkWidth, double newChunkHeight) {
  const gm::Grid* oldGrid = gm::gridFromHandle(builderView.builderGrid);
  const double newW = newChunkWidth * builderSession.sectionWidth + builderView.gridSizeBuffer + 1;
  const double newH = newChunkHeight * builderSession.sectionHeight + builderView.gridSizeBuffer + 1;
  const double pixelW = newChunkWidth * builderSession.sectionWidth * assetCatalogue.tileWidth,
               pixelH = newChunkHeight * builderSession.sectionHeight * assetCatalogue.tileHeight;

  // Whole objects past the new edges go, with what rested on them; none of it is undoable.
  std::vector<double> outside;
  // Ids are gathered first, so that nothing is deleted while the instances are being walked.
  gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) {
    const double left = o.x + o.maskOriginXOffset, right = left + o.maskWidth * assetCatalogue.tileWidth;
    const double top = o.y + o.maskOriginYOffset, bottom = top + o.maskHeight * assetCatalogue.tileHeight;
    if (left < 0 || top < 0 || right > pixelW || bottom > pixelH) outside.push_back(o.id());
  });
  for (double id : outside)
    if (gm::instance_exists(id)) freeUndoAction(builderDeleteAsset(id));

  oldGrid = gm::gridFromHandle(builderView.builderGrid);
  const std::size_t oldW = oldGrid ? oldGrid->width() : 0, oldH = oldGrid ? oldGrid->height() : 0;
  const double grid = gm::ds_grid_create(newW, newH);
  gm::Grid& lists = *gm::gridFromHandle(grid);
  // Cells in both grids hand over their list handle, not a copy, so the new grid now owns those
  // lists. Only lists of cells cut off may be destroyed below; destroying a shared one would leave
  // a dead handle in the new grid.
  for (std::size_t i = 0; i < lists.width(); ++i)
    for (std::size_t j = 0; j < lists.height(); ++j)
      lists.at(i, j) = i < oldW && j < oldH ? oldGrid->at(i, j) : gm::Value(gm::ds_list_create());
  for (std::size_t i = 0; i < oldW; ++i)
    for (std::size_t j = 0; j < oldH; ++j)
      if (i >= lists.width() || j >= lists.height()) dsListDestroySafe(oldGrid->at(i, j));

  builderSession.startChunkHor = 0;
  // Vertical positions change only if their section is gone: going from height 3 to 2 moves index
  // 2 to 1, while growing leaves it alone.
  builderSession.startChunkVer = std::min(builderSession.startChunkVer, newChunkHeight - 1);
  builderSession.endChunkHor = newChunkWidth - 1;
  builderSession.endChunkVer = std::min(builderSession.endChunkVer, newChunkHeight - 1);
  dsGridDestroySafe(builderView.builderGrid);
  builderView.builderGrid = grid;

  const TileKeep solid = resizeTileGrid(builderView.tileGrid, newW, newH, newChunkWidth);
  const TileKeep background = resizeTileGrid(builderView.bgTileGrid, newW, newH, newChunkWidth);
  dropSelectedTiles(solid, background);
  builderClearRedZones();
}

void resizeChunk() {
  // The old size is saved before the header is overwritten, as the first retiling pass needs it.
  const double oldW = chunkHeader.chunkWidth, oldH = chunkHeader.chunkHeight;
  clearUndoStack();
  gm::with<objBuilderGlobal>([&](objBuilderGlobal& b) {
    chunkHeader.chunkWidth = b.selectedChunkWidth;
    chunkHeader.chunkHeight = b.selectedChunkHeight;
    // Must follow the header change, because the view is clamped to the chunk size found there.
    builderStayWithinViewBorders();
    builderResizeGrid(chunkHeader.chunkWidth, chunkHeader.chunkHeight);
  });
  chunkSetFixedStartEndPoints();
  // The first pass covers the old border, which may now lie inside the chunk, and the second the
  // new one. Going from 5 x 3 to 7 x 2 sections retiles at 5 x 2, then at 7 x 2; the clamp keeps
  // the first pass within the new chunk.
  for (int pass = 0; pass < 2; ++pass) {
    const double w = std::clamp(pass == 0 ? oldW : chunkHeader.chunkWidth, 0.0, chunkHeader.chunkWidth);
    const double h = std::clamp(pass == 0 ? oldH : chunkHeader.chunkHeight, 0.0, chunkHeader.chunkHeight);
    retileEdges(w, h);
  }
}

}  // namespace morvick
