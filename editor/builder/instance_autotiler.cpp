/*
 * Finds the placed tiles that an edit affects and gets their pieces recalculated. A position is
 * shifted to the middle of its tile, the resulting point is mapped to a cell of the shared builder
 * grid, and that cell's list is searched for the wanted asset. The flag functions answer whether
 * nearby cells hold a tile's family, while the id lookup drives the retiling. autotileTileOld
 * updates pieces at once, whereas the delete and move paths set autotileAtEnd for objTile::drawEnd
 * to act on. Lookups see the grid as it stands at the call, so the order of grid edits and
 * retiling matters.
 */
#include "editor/builder/instance_autotiler.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "editor/builder/autotiler.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/obj_tile.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/catalogue.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

// A step in whole tiles; a negative dr goes up, since y grows downwards.
struct Offset {
  int dc, dr;
};
// The order here fixes the slots of the returned arrays: 1 is up, 3 left, 4 right and 6 down. The
// centre cell is left out.
constexpr Offset kRing[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
constexpr Offset kVertical[6] = {{-1, -2}, {0, -2}, {1, -2}, {-1, 2}, {0, 2}, {1, 2}};
constexpr Offset kHorizontal[6] = {{-2, -1}, {-2, 0}, {-2, 1}, {2, -1}, {2, 0}, {2, 1}};
constexpr Offset kDiagonal[4] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};

// Callers pass NaN as the fallback where a missing value must match nothing, since NaN is unequal
// even to itself.
double numberOr(const gm::Value& v, double fallback) { return v.isNumber() ? v.asReal() : fallback; }

// The grid cell a probe reads, or false when the probe counts as outside:
// the first row and the last column among them.
bool probeCell(double px, double py, double width, double height, double& column, double& row) {
  column = std::floor(px / assetCatalogue.tileWidth);
  // Rows round up because row r covers the heights from r - 1 to r tiles. With 16-pixel tiles, a
  // tile at (32, 48) is probed at (40, 40), giving column 2 and row 3, the same as 32 / 16 and 48
  // / 16.
  row = std::ceil(py / assetCatalogue.tileHeight);
  return !(column < 0 || row - 1 < 0 || column + 1 >= width || row >= height);
}

// The first entry of the asset in the cell's list: its "id", or -4.
double entryIn(double column, double row, double category, double categorySelection) {
  const gm::Value cell = gm::ds_grid_get(builderView.builderGrid, column, row);
  // A cell without a live list counts as empty.
  if (!cell.isNumber() || !gm::listFromHandle(cell.asReal())) return gm::noone;
  const double list = cell.asReal();
  for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
    const gm::Value e = gm::ds_list_find_value(list, i);
    if (!e.isNumber() || !gm::mapFromHandle(e.asReal())) continue;
    const double m = e.asReal();
    if (numberOr(gm::ds_map_find_value(m, "category"), std::nan("")) == category &&
        numberOr(gm::ds_map_find_value(m, "categorySelection"), std::nan("")) == categorySelection)
      return numberOr(gm::ds_map_find_value(m, "id"), gm::noone);
  }
  return gm::noone;
}

template <std::size_t N>
gm::Value familyFlags(double x, double y, double category, double categorySelection,
                      const Offset (&probes)[N]) {
  std::vector<gm::Value> flags(N, gm::Value(0));
  if (!gm::gridFromHandle(builderView.builderGrid)) return gm::Value::array(std::move(flags));
  const double width = gm::ds_grid_width(builderView.builderGrid),
               height = gm::ds_grid_height(builderView.builderGrid);
  // Half a tile right and up from the position is the middle of its cell, which keeps floor and
  // ceil away from cell borders.
  const double cx = x + gm::round(assetCatalogue.tileWidth / 2),
               cy = y - gm::round(assetCatalogue.tileHeight / 2);
  const double record = getAssetPropertiesMap(category, categorySelection);
  // Without autotilableWith, a tile joins only with its own asset.
  gm::Value family = gm::Value::array({gm::Value::array({category, categorySelection})});
  if (recordHas(record, "autotilableWith")) family = recordValue(record, "autotilableWith");
  if (!family.isArray()) return gm::Value::array(std::move(flags));
  // Flags only go from 0 to 1, so the result is the union over all pairs. An empty family leaves
  // every flag 0, even outside the grid, because the border test sits inside this loop.
  for (const gm::Value& pair : family.elements()) {
    if (!pair.isArray() || pair.arrayLength() < 2) continue;
    const double fc = numberOr(pair.at(std::size_t{0}), std::nan(""));
    const double fs = numberOr(pair.at(std::size_t{1}), std::nan(""));
    for (std::size_t j = 0; j < N; ++j) {
      double column, row;
      // Outside counts as filled here, whereas getSurroundingTileIDs leaves -4 in such a slot.
      if (!probeCell(cx + probes[j].dc * assetCatalogue.tileWidth,
                     cy + probes[j].dr * assetCatalogue.tileHeight, width, height, column, row))
        flags[j] = 1;
      else if (entryIn(column, row, fc, fs) != gm::noone)
        flags[j] = 1;
    }
  }
  return gm::Value::array(std::move(flags));
}

// Holds one observer for the whole program, empty until set, hence the test before it is called.
std::function<void(double, double)>& idsObserver() {
  static std::function<void(double, double)> observer;
  return observer;
}

bool holds(const std::vector<double>& ids, double id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Stores the newly calculated piece in the object, with -4 for a coordinate the result lacks.
void repiece(objBuilderPlacedObject& o) {
  const double record = placedObjectRecord(o);
  const gm::Value piece = autotilerCalculateTile(o.x, o.y, o.category, o.categorySelection, record);
  o.tileX =
      numberOr(piece.isArray() && piece.arrayLength() > 0 ? piece.at(std::size_t{0}) : gm::Value(-4), -4);
  o.tileY =
      numberOr(piece.isArray() && piece.arrayLength() > 1 ? piece.at(std::size_t{1}) : gm::Value(-4), -4);
}

// The slots of the eight cells around (x, y), appended to ids.
void appendRing(double x, double y, double category, double categorySelection, std::vector<double>& ids) {
  // Eight entries are added each time, with -4 for empty cells, so callers must skip those.
  const gm::Value ring = getSurroundingTileIDs(x, y, category, categorySelection);
  for (const gm::Value& v : ring.elements()) ids.push_back(numberOr(v, gm::noone));
}

}  // namespace

void setSurroundingTileIdsObserver(std::function<void(double, double)> observer) {
  idsObserver() = std::move(observer);
}

gm::Value getSurroundingTileIDs(double x, double y, double category, double categorySelection) {
  // Comes before the grid check, so the observer is told of a lookup even when there is no grid.
  if (idsObserver()) idsObserver()(x, y);
  std::vector<gm::Value> ids(8, gm::Value(gm::noone));
  if (!gm::gridFromHandle(builderView.builderGrid)) return gm::Value::array(std::move(ids));
  const double width = gm::ds_grid_width(builderView.builderGrid),
               height = gm::ds_grid_height(builderView.builderGrid);
  const double cx = x + gm::round(assetCatalogue.tileWidth / 2),
               cy = y - gm::round(assetCatalogue.tileHeight / 2);
  for (std::size_t k = 0; k < 8; ++k) {
    double column, row;
    if (probeCell(cx + kRing[k].dc * assetCatalogue.tileWidth, cy + kRing[k].dr * assetCatalogue.tileHeight,
                  width, height, column, row))
      ids[k] = entryIn(column, row, category, categorySelection);
  }
  return gm::Value::array(std::move(ids));
}

gm::Value getSurroundingTilesOld(double x, double y, double category, double categorySelection) {
  return familyFlags(x, y, category, categorySelection, kRing);
}
gm::Value getVerticalOneBlockAwayTilesOld(double x, double y, double category, double categorySelection) {
  return familyFlags(x, y, category, categorySelection, kVertical);
}
gm::Value getHorizontalOneBlockAwayTilesOld(double x, double y, double category, double categorySelection) {
  return familyFlags(x, y, category, categorySelection, kHorizontal);
}
gm::Value getDiagonalTwoBlocksAwayTilesOld(double x, double y, double category, double categorySelection) {
  return familyFlags(x, y, category, categorySelection, kDiagonal);
}

// Updates the tile, its ring and the rings of those neighbours, each searched for its own asset.
void autotileTileOld(double self) {
  auto* s = self < 0 ? nullptr : gm::instance<objBuilderPlacedObject>(self);
  if (!s) return;
  std::vector<double> gathered;
  appendRing(s->x, s->y, s->category, s->categorySelection, gathered);
  gathered.push_back(self);
  // The count is taken before the loop, so ids appended here are not expanded in turn. Access is
  // by index because push_back may move the storage.
  for (std::size_t i = 0, n = gathered.size(); i < n; ++i) {
    const auto* o = gathered[i] < 0 ? nullptr : gm::instance<objBuilderPlacedObject>(gathered[i]);
    if (!o) continue;
    std::vector<double> nearby;
    appendRing(o->x, o->y, o->category, o->categorySelection, nearby);
    for (const double id : nearby)
      if (!holds(gathered, id)) gathered.push_back(id);
  }
  for (std::size_t i = 0, n = gathered.size(); i < n; ++i)
    if (auto* o = gathered[i] < 0 ? nullptr : gm::instance<objBuilderPlacedObject>(gathered[i])) repiece(*o);
}

void retileSurroundingTilesWhenDeleted(double instance, const gm::Value& category, const gm::Value& key,
                                       double list) {
  const auto* o = instance < 0 ? nullptr : gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return;
  // A category or key that is not a number becomes NaN and matches no entry.
  const double c = numberOr(category, std::nan("")), s = numberOr(key, std::nan(""));
  const bool haveList = gm::listFromHandle(list) != nullptr;
  // Mask offsets are in pixels, but mask width and height are in tiles.
  const double left = o->x + o->maskOriginXOffset, right = left + o->maskWidth * assetCatalogue.tileWidth;
  const double top = o->y + o->maskOriginYOffset, bottom = top + o->maskHeight * assetCatalogue.tileHeight;
  const double gridWidth =
      gm::gridFromHandle(builderView.builderGrid) ? gm::ds_grid_width(builderView.builderGrid) : 0;
  const double gridHeight =
      gm::gridFromHandle(builderView.builderGrid) ? gm::ds_grid_height(builderView.builderGrid) : 0;

  // Only the points whose ring can reach a cell of the grid are scanned: a
  // stretch size from a file may make the mask millions of tiles long, and
  // every other point reads -4 in all eight slots.
  const double half = gm::round(assetCatalogue.tileWidth / 2),
               halfH = gm::round(assetCatalogue.tileHeight / 2);
  // A ring reaches one tile past its centre, so a centre just outside the grid can still read a
  // cell inside it.
  const auto rowUseful = [&](double py) {
    return py - halfH > -assetCatalogue.tileHeight && py - halfH <= gridHeight * assetCatalogue.tileHeight;
  };
  const auto columnUseful = [&](double px) {
    return px + half >= -assetCatalogue.tileWidth && px + half < gridWidth * assetCatalogue.tileWidth;
  };
  // The k of 0..count whose point from + k * step may pass useful: a
  // little wider than the interval, which the point test then narrows.
  const auto range = [](double from, double to, double step, double lowest, double highest) {
    // The small addition keeps the last point when division lands just below a whole number.
    const double count = std::floor((to - from) / step + 1e-9);
    // With from -1600, step 16 and lowest -8, this starts at k = 98 instead of 0; the point test
    // then rejects 98 and 99 and accepts 100.
    const double lo = std::max(0.0, std::floor((lowest - from) / step) - 1);
    const double hi = std::min(count, std::ceil((highest - from) / step) + 1);
    return std::pair<double, double>{lo, hi};
  };

  std::vector<double> scans;
  // The sides run from the row above the mask to the row below it, along its first and last
  // columns.
  const auto [sideLo, sideHi] =
      range(top, bottom + assetCatalogue.tileHeight, assetCatalogue.tileHeight,
            halfH - assetCatalogue.tileHeight, gridHeight * assetCatalogue.tileHeight + halfH);
  for (double k = sideLo; k <= sideHi; ++k) {
    const double py = top + k * assetCatalogue.tileHeight;
    if (!rowUseful(py)) continue;
    appendRing(left, py, c, s, scans);
    appendRing(right - assetCatalogue.tileWidth, py, c, s, scans);
  }
  const auto [edgeLo, edgeHi] =
      range(left - assetCatalogue.tileWidth, right, assetCatalogue.tileWidth,
            -assetCatalogue.tileWidth - half, gridWidth * assetCatalogue.tileWidth - half);
  for (double k = edgeLo; k <= edgeHi; ++k) {
    const double px = left - assetCatalogue.tileWidth + k * assetCatalogue.tileWidth;
    if (!columnUseful(px)) continue;
    // A y names the row that ends at it, so top plus one tile is the first row inside the mask and
    // bottom is the last.
    appendRing(px, top + assetCatalogue.tileHeight, c, s, scans);
    appendRing(px, bottom, c, s, scans);
  }
  // The corner rings are centred two tiles out diagonally.
  appendRing(left - 2 * assetCatalogue.tileWidth, top - assetCatalogue.tileHeight, c, s, scans);
  appendRing(right + assetCatalogue.tileWidth, top - assetCatalogue.tileHeight, c, s, scans);
  appendRing(left - 2 * assetCatalogue.tileWidth, bottom + 2 * assetCatalogue.tileHeight, c, s, scans);
  appendRing(right + assetCatalogue.tileWidth, bottom + 2 * assetCatalogue.tileHeight, c, s, scans);

  const objBuilderGlobal* b = builder();
  std::vector<double> collected;
  const auto accept = [&](double id) {
    if (id == gm::noone || holds(collected, id)) return;
    // Ids already in the caller's list are neither marked nor expanded again, so one list shared
    // between calls spares repeated work.
    if (haveList && gm::ds_list_find_index(list, id) != -1) return;
    if (b && b->selectedMultiAssets && gm::listFromHandle(b->multiSelectAssetList) &&
        gm::ds_list_find_index(b->multiSelectAssetList, id) != -1)
      return;
    collected.push_back(id);
    if (haveList) gm::ds_list_add(list, id);
  };
  for (const double id : scans) accept(id);
  // Only ids found by the scans are expanded, giving one further ring; accept grows the vector
  // meanwhile, hence the fixed count and the index.
  for (std::size_t i = 0, n = collected.size(); i < n; ++i) {
    const auto* near = gm::instance<objBuilderPlacedObject>(collected[i]);
    if (!near) continue;
    std::vector<double> ring;
    appendRing(near->x, near->y, near->category, near->categorySelection, ring);
    for (const double id : ring) accept(id);
  }
  // Only a flag is set, so a tile reached by several edits before its draw end is recalculated
  // once.
  for (const double id : collected)
    if (auto* t = gm::instance<objTile>(id)) t->autotileAtEnd = true;
}

void retileTileWhenMoved(double instance, double prevX, double prevY, double list) {
  auto* o = instance < 0 ? nullptr : gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return;
  const double record = getAssetPropertiesMap(o->category, o->categorySelection);
  const bool autotilable = recordHas(record, "autotilable"),
             surrounding = recordHas(record, "autotileSurrounding");
  if (!autotilable && !surrounding) return;
  // autotileSurrounding takes precedence when both are present.
  const gm::Value family = recordValue(record, surrounding ? "autotileSurrounding" : "autotilableWith");
  if (family.isArray()) {
    const std::vector<gm::Value> pairs = family.elements();
    for (const gm::Value& p : pairs) {
      if (!p.isArray() || p.arrayLength() < 2) continue;
      const double x = o->x, y = o->y;
      // The scan reads the position from the instance itself, so the old one is put in place for
      // the first call and the current one restored before the second.
      o->x = prevX, o->y = prevY;
      retileSurroundingTilesWhenDeleted(instance, p.at(std::size_t{0}), p.at(std::size_t{1}), list);
      o->x = x, o->y = y;
      retileSurroundingTilesWhenDeleted(instance, p.at(std::size_t{0}), p.at(std::size_t{1}), list);
    }
  }
  // A tile with only autotileSurrounding refreshes its neighbours but keeps its own piece.
  if (autotilable) {
    // Re-pieced with its neighbours in this frame's draw end.
    if (auto* t = gm::instance<objTile>(instance)) t->autotileAtEnd = true;
    if (gm::listFromHandle(list)) gm::ds_list_add(list, instance);
  }
}

void objTile::create() {
  objBuilderPlacedObject::create();
  shouldAutoTile = true;
  autotileAtEnd = false;
  // -4 stands for no piece until one is calculated.
  tileX = -4;
  tileY = -4;
}

void objTile::drawEnd() {
  objBuilderPlacedObject::drawEnd();
  if (!autotileAtEnd) return;
  // Cleared so that one request leads to one recalculation, not one every frame.
  autotileAtEnd = false;
  repiece(*this);
}

}  // namespace morvick
