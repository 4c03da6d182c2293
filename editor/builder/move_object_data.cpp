/*
 * Works out the object's mask box at its new and its old position, then applies the move to what
 * depends on them. The grid and draw-order entries are replaced first, neighbours around both
 * boxes are retiled next, and hidden background tiles and the object's facing come last. The
 * caller must set x and y beforehand and pass the old position, from which the old box is derived.
 */
#include "editor/builder/move_object_data.h"

#include <cmath>

#include "editor/builder/autotiler.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

// Truncation picks the cell: with 60-pixel tiles, x = 130 gives column 2. Gives -1 for a cell
// outside the grid or one without a live list.
double cellList(double x, double y) {
  const double column = std::trunc(x / assetCatalogue.tileWidth),
               row = std::trunc(y / assetCatalogue.tileHeight);
  if (!dsGridHasCell(builderView.builderGrid, column, row)) return -1;
  const gm::Value list = gm::ds_grid_get(builderView.builderGrid, column, row);
  return list.isNumber() && gm::listFromHandle(list.asReal()) ? list.asReal() : -1;
}

double recordNumberOr0(double record, const char* key) {
  const gm::Value v = recordValue(record, key);
  return v.isNumber() ? v.asReal() : 0;
}

}  // namespace

void moveObjectData(double prevX, double prevY, double instance, bool skipInstanceGridRetile) {
  auto* o = instance < 0 ? nullptr : gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return;
  const double record = getAssetPropertiesMap(o->category, o->categorySelection);
  const double left = o->x + recordNumberOr0(record, "maskOriginXOffset");
  const double top = o->y + recordNumberOr0(record, "maskOriginYOffset");
  const double right = left + recordNumberOr0(record, "maskWidth") * assetCatalogue.tileWidth;
  const double bottom = top + recordNumberOr0(record, "maskHeight") * assetCatalogue.tileHeight;
  // The old box is the present one shifted back, at the same mask size: a move from x 100 to 160
  // gives dx 60, so a left edge at 160 was at 100.
  const double dx = o->x - prevX, dy = o->y - prevY;
  const double oldLeft = left - dx, oldRight = right - dx, oldTop = top - dy, oldBottom = bottom - dy;

  if (o->dataMaps.isArray() && o->dataMaps.arrayLength() > 0) {
    const gm::Value entry = o->dataMaps.at(std::size_t{0});
    const double from = cellList(prevX, prevY), to = cellList(o->x, o->y);
    if (from >= 0) {
      const double at = gm::ds_list_find_index(from, entry);
      if (at >= 0) gm::ds_list_delete(from, at);
    }
    // Does not depend on the removal: an entry missing from the old cell is still added here.
    if (to >= 0) gm::ds_list_add(to, entry);
  }
  if (gm::List* order = gm::listFromHandle(builderSession.depthList)) {
    for (std::size_t i = 0, n = order->size(); i < n; ++i) {
      const gm::Value e = (*order)[i];
      if (e.isArray() && e.arrayLength() > 0 && e.at(std::size_t{0}) == gm::Value(instance)) {
        // The deletion shifts later entries down and leaves n one too large, so the loop must end
        // here.
        gm::ds_list_delete(builderSession.depthList, static_cast<double>(i));
        break;
      }
    }
    depthListAddAsset(instance, o->depth);
  }
  if (!skipInstanceGridRetile) retileTileWhenMoved(instance, prevX, prevY);
  const double c = o->category, s = o->categorySelection;
  retileSurroundingTilesHor(c, s, record, left, top, right, bottom);
  retileSurroundingTilesHor(c, s, record, oldLeft, oldTop, oldRight, oldBottom);
  retileSurroundingTilesVer(c, s, record, left, top, right, bottom);
  retileSurroundingTilesVer(c, s, record, oldLeft, oldTop, oldRight, oldBottom);
  retileSurroundingTilesHorVer(c, s, record, left, top, right, bottom);
  retileSurroundingTilesHorVer(c, s, record, oldLeft, oldTop, oldRight, oldBottom);
  if (recordHas(record, "hideBGTilesAbove")) {
    // Showing comes before hiding: after a short move the boxes overlap, and the reverse order
    // would uncover tiles the new place hides.
    showHiddenTiles(oldLeft, oldRight, oldTop, oldBottom, instance);
    hideTiles(left, right, top, bottom);
  }
  if (recordHas(record, "angleToSolid")) o->faceSolid(record);
  if (recordHas(record, "directionToWall")) o->faceAwayFromWall(record);
}

}  // namespace morvick
