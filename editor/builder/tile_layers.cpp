#include "editor/builder/tile_layers.h"

#include <cmath>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

gm::Value cellOf(double grid, double column, double row) {
  if (!dsGridHasCell(grid, column, row)) return -4;
  return gm::ds_grid_get(grid, std::trunc(column), std::trunc(row));
}

}  // namespace

// Autotiling, the tutorial's tile count and the tile's sprite come with the
// tile layers; until then the cell holds the asset and its first piece.
void builderPlaceTile(double x, double y, double category, double categorySelection, double record,
                      bool applyOptions, double options) {
  const double grid = recordHas(record, "isBackgroundTile") ? bgTileGrid : tileGrid;
  const double column = std::trunc(x / tileWidth), row = std::trunc(y / tileHeight);
  if (!dsGridHasCell(grid, column, row)) return;
  // A cell that holds a tile keeps it: painting over it would lose it with no undo.
  if (gm::ds_grid_get(grid, column, row) != gm::Value(-4)) return;
  gm::Value tileX = 0, tileY = 0;
  if (applyOptions && gm::mapFromHandle(options) && gm::ds_map_exists(options, "tileX") &&
      gm::ds_map_exists(options, "tileY")) {
    tileX = gm::ds_map_find_value(options, "tileX");
    tileY = gm::ds_map_find_value(options, "tileY");
  }
  const gm::Value sprite = recordValue(record, "sprite");
  gm::ds_grid_set(
      grid, column, row,
      gm::Value::array({x, y, category, categorySelection, tileX, tileY, sprite, 0, 0, 0, 0, 0, 0, 0}));
}

gm::Value getCorrectTileGrid(double column, double row, double record) {
  return cellOf(recordHas(record, "isBackgroundTile") ? bgTileGrid : tileGrid, column, row);
}

gm::Value getTileUndoArray(double column, double row, bool background) {
  const gm::Value cell = cellOf(background ? bgTileGrid : tileGrid, column, row);
  std::vector<gm::Value> action{background ? 7 : 4};
  if (cell.isArray()) {
    for (const gm::Value& v : cell.elements()) action.push_back(v);
  }
  return gm::Value::array(std::move(action));
}

void hideTiles(double left, double right, double top, double bottom) {
  for (double c = gm::div_(left, tileWidth); c < gm::div_(right, tileWidth); ++c) {
    for (double r = gm::div_(top, tileHeight); r < gm::div_(bottom, tileHeight); ++r) {
      gm::Value cell = cellOf(bgTileGrid, c, r);
      if (!cell.isArray() || cell.arrayLength() < 11) continue;
      cell.setAt(10, -1);
      gm::ds_grid_set(bgTileGrid, c, r, cell);
    }
  }
}

// Dragged tiles come with moving assets; until then none is being dragged.
gm::Value checkTile(double x, double y, bool background, bool) {
  const gm::Value cell =
      cellOf(background ? bgTileGrid : tileGrid, std::trunc(x / tileWidth), std::trunc(y / tileHeight));
  return cell.isArray() ? cell : gm::Value(-4);
}

}  // namespace morvick
