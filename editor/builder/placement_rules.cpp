/*
 * Decides whether an asset's box may be put down at a spot in the chunk. builderCheckCanPlaceObj
 * runs its tests in a fixed order and refuses at the first failure: overForbidden looks for
 * forbidden objects and tiles, then come the asset's place condition, the chunk bounds, and the
 * start and end areas through meets. overForbidden reads the placed instances and both tile grids
 * of the shared builderView, while the rules themselves come from the asset's catalogue record.
 */
#include "editor/builder/placement_rules.h"

#include <cmath>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/start_end_points.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/array_helpers.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

// r is [x1, y1, x2, y2] and includes its far edges, while the box's right and bottom lie just
// outside the box. With r spanning 0 to 31, a box from 31 to 47 meets it and one from 32 to 48
// does not.
bool meets(double left, double right, double top, double bottom, const gm::Value& r) {
  const double x1 = r.at(std::size_t{0}).asReal(), y1 = r.at(std::size_t{1}).asReal();
  const double x2 = r.at(std::size_t{2}).asReal(), y2 = r.at(std::size_t{3}).asReal();
  return gm::Value(left) <= gm::Value(x2) && gm::Value(right) > gm::Value(x1) &&
         gm::Value(top) <= gm::Value(y2) && gm::Value(bottom) > gm::Value(y1);
}

// Rules 1 and 2: a forbidden placed object or tile under the box.
bool overForbidden(double left, double right, double top, double bottom, double category, double selection,
                   double record, double ignoreInstance, bool allowSameAsset) {
  gm::Value assets = recordHas(record, "cantPlaceOverObjects") ? recordValue(record, "cantPlaceOverObjects")
                                                               : gm::Value::array();
  const gm::Value categories = recordHas(record, "cantPlaceOverCategories")
                                   ? recordValue(record, "cantPlaceOverCategories")
                                   : gm::Value::array();
  // The asset's own pair is added to a copy, so the array held by the record stays unchanged for
  // later checks.
  if (!allowSameAsset) {
    std::vector<gm::Value> copy = assets.isArray() ? assets.elements() : std::vector<gm::Value>{};
    copy.push_back(gm::Value::array({category, selection}));
    assets = gm::Value::array(std::move(copy));
  }
  // A listed category refuses whatever selection it comes with; otherwise the exact pair of
  // category and selection must be listed.
  const auto forbidden = [&](const gm::Value& c, const gm::Value& s) {
    if (arrayContains(categories, c)) return true;
    return arrayContainsArray(assets, gm::Value::array({c, s}));
  };
  const double found = gm::ds_list_create();
  // An object being moved is no obstacle to itself.
  if (ignoreInstance != gm::noone) {
    findBuilderPlacedObjectRectangleList(left, top, right, bottom, found, ignoreInstance);
  } else {
    findBuilderPlacedObjectRectangleList(left, top, right, bottom, found);
  }
  bool refused = false;
  // The loop ends at the first refusal instead of returning, so the temporary list is destroyed on
  // either outcome.
  for (double i = 0, n = gm::ds_list_size(found); i < n && !refused; ++i) {
    auto* o = gm::instance<objBuilderPlacedObject>(gm::ds_list_find_value(found, i));
    if (o) refused = forbidden(o->category, o->categorySelection);
  }
  gm::ds_list_destroy(found);
  if (refused) return true;
  for (double grid : {builderView.tileGrid, builderView.bgTileGrid}) {
    if (!gm::gridFromHandle(grid)) continue;
    // Visits the cells the box shares, far edges excluded; grid rows are numbered one higher than
    // the pixel position gives. With 16-pixel tiles, a box from 32 to 64 by 48 to 96 covers
    // columns 2 and 3 and rows 4 to 6.
    for (double c = gm::div_(left, assetCatalogue.tileWidth); c < std::ceil(right / assetCatalogue.tileWidth);
         ++c) {
      for (double r = gm::div_(top, assetCatalogue.tileHeight) + 1;
           r < std::ceil(bottom / assetCatalogue.tileHeight) + 1; ++r) {
        // A tile dragged with the selection has left its cell.
        if (!dsGridHasCell(grid, c, r) || tileIsBeingMoved(c, r, grid == builderView.bgTileGrid)) continue;
        const gm::Value cell = gm::ds_grid_get(grid, c, r);
        if (!cell.isArray() || cell.arrayLength() < 4) continue;
        if (forbidden(cell.at(std::size_t{2}), cell.at(std::size_t{3}))) return true;
      }
    }
  }
  return false;
}

}  // namespace

bool builderCheckCanPlaceObj(double left, double right, double top, double bottom, double category,
                             double categorySelection, double ignoreInstance, bool allowSameAsset) {
  const double record = getAssetPropertiesMap(category, categorySelection);
  // Having the key is enough here; its value is not read.
  const bool background = recordHas(record, "isBackgroundTile");
  const gm::Value start = getStartPointNoBuildCoordinates(), end = getEndPointNoBuildCoordinates();
  // With no lists in the record and the same asset allowed, nothing could match, so the scan is
  // skipped.
  const bool checkForbidden = recordHas(record, "cantPlaceOverObjects") ||
                              recordHas(record, "cantPlaceOverCategories") || !allowSameAsset;
  if (checkForbidden && overForbidden(left, right, top, bottom, category, categorySelection, record,
                                      ignoreInstance, allowSameAsset))
    return false;
  // Asked only once the overlap rules pass, so a condition function does not run for a spot
  // already refused. An answer above 0.5 counts as yes.
  if (canPlaceBasedOnPlaceCondition(left, right, top, bottom, category, categorySelection) <= 0.5)
    return false;
  // A box may end exactly on the chunk's right or bottom edge, since its own far edges are
  // exclusive.
  if (gm::Value(left) < gm::Value(getChunkLeft()) || gm::Value(right) > gm::Value(getChunkRight()) ||
      gm::Value(top) < gm::Value(getChunkTop()) || gm::Value(bottom) > gm::Value(getChunkBottom()))
    return false;
  objBuilderGlobal* b = builder();
  // Without a builder instance the areas count as shown and still refuse.
  const bool hidden = b && b->hideStartEndAreas;
  if (!isBonusChunk() && !getChunkHasCustomPhase() && !background && !hidden) {
    if (meets(left, right, top, bottom, start) || meets(left, right, top, bottom, end)) return false;
  }
  return true;
}

}  // namespace morvick
