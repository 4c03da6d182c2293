#include "editor/builder/tile_layers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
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
  // Only a cell's own corner names it, and only inside the chunk.
  if (!tolEq(gm::mod_(x, tileWidth), 0) || !tolEq(gm::mod_(y, tileHeight), 0)) return -4;
  if (tolLess(x, getChunkLeft()) || !tolLess(x, getChunkRight()) || tolLess(y, getChunkTop()) ||
      tolLess(getChunkBottom(), y))
    return -4;
  const gm::Value cell =
      cellOf(background ? bgTileGrid : tileGrid, std::trunc(x / tileWidth), std::trunc(y / tileHeight));
  return cell.isArray() ? cell : gm::Value(-4);
}

void builderDrawTiles(bool background, bool withMarks) {
  const double grid = background ? bgTileGrid : tileGrid;
  const gm::Grid* g = gm::gridFromHandle(grid);
  if (!g) return;
  const std::size_t layer = background ? 1 : 0;
  const bool off = gm::Value(advancedMode).truthy() && layerEnabled.isArray() &&
                   layer < layerEnabled.arrayLength() && !layerEnabled.at(layer).truthy();
  if (off && disabledLayerMode == 2) return;
  const bool grey = off && disabledLayerMode == 0 && gm::shader_is_compiled(gm::shGreyscale);
  const double alpha = off && disabledLayerMode == 1 ? disabledLayerAlpha : 1;
  const objBuilderGlobal* b = builderInstance();
  const double colour = gm::draw_get_colour(), drawAlpha = gm::draw_get_alpha();
  const auto clampColumn = [&](double c) { return std::clamp(c, 0.0, static_cast<double>(g->width())); };
  const auto clampRow = [&](double r) { return std::clamp(r, 0.0, static_cast<double>(g->height())); };
  const double c0 = clampColumn(std::floor(viewX / tileWidth) - 1);
  const double c1 = clampColumn(std::ceil((viewX + viewWidth) / tileWidth) + 1);
  const double r0 = clampRow(std::floor(viewY / tileHeight) - 1);
  const double r1 = clampRow(std::ceil((viewY + viewHeight) / tileHeight) + 1);
  const double z = builderViewZoom;
  const auto number = [](const gm::Value& cell, std::size_t i) {
    return i < cell.arrayLength() && cell.at(i).isNumber() ? cell.at(i).asReal() : 0;
  };
  if (grey) gm::shader_set(gm::shGreyscale);
  bool anyMarked = false;
  for (double r = r0; r < r1; ++r) {
    for (double c = c0; c < c1; ++c) {
      const gm::Value& cell = g->at(static_cast<std::size_t>(c), static_cast<std::size_t>(r));
      // Hidden under an object (negative) or carried by a moving selection (1): not drawn here.
      if (!cell.isArray() || cell.arrayLength() < 11 || number(cell, 10) != 0) continue;
      // A cell's position is its tile's lower left corner; tileX and tileY are pixels of the sheet.
      const double tx = number(cell, 0) + number(cell, 8),
                   ty = number(cell, 1) - tileHeight + number(cell, 9);
      const double sx = getXInBuilderSurface(tx), sy = getYInBuilderSurface(ty);
      gm::draw_sprite_part_ext(number(cell, 6), 0, number(cell, 4), number(cell, 5), tileWidth, tileHeight,
                               sx, sy, z, z, 16777215, alpha);
      const double mark = number(cell, 7);
      if (withMarks && mark != 0 && b) {
        anyMarked = true;
        gm::draw_set_colour(mark == 2 ? b->errorCol : b->assetIconSelectedCol);
        gm::draw_set_alpha(0.5);
        gm::draw_rectangle(sx, sy, sx + tileWidth * z - 1, sy + tileHeight * z - 1, false);
      }
    }
  }
  if (grey) gm::shader_reset();
  if (anyMarked) {
    for (double r = r0; r < r1; ++r) {
      for (double c = c0; c < c1; ++c) {
        const gm::Value& cell = g->at(static_cast<std::size_t>(c), static_cast<std::size_t>(r));
        if (!cell.isArray() || cell.arrayLength() < 11 || number(cell, 7) == 0) continue;
        const double sx = getXInBuilderSurface(number(cell, 0) + number(cell, 8));
        const double sy = getYInBuilderSurface(number(cell, 1) - tileHeight + number(cell, 9));
        gm::draw_set_colour(b->assetIconSelectedColDark);
        gm::draw_set_alpha(1);
        gm::draw_rectangle(sx, sy, sx + tileWidth * z - 1, sy + tileHeight * z - 1, true);
      }
    }
  }
  gm::draw_set_colour(colour);
  gm::draw_set_alpha(drawAlpha);
}

}  // namespace morvick
