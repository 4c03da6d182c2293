/*
 * Deletes a placed object along with its grid entries, tile cells and place in the draw order, and
 * has the surroundings retiled. Its snapshot is taken before the instance goes and is returned as
 * an undo action: the deleted kind followed by the snapshot's elements. Only after that are nearby
 * objects tested against their place conditions, and those that fail are deleted through the same
 * function, so a chain of dependants unwinds by recursion. Whoever receives an action owns the
 * options map in it and must store the action or pass it to freeUndoAction.
 */
#include "editor/builder/delete_asset.h"

#include <algorithm>
#include <cmath>

#include "editor/builder/asset_snapshot.h"
#include "editor/builder/autotiler.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/object_autotiler.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/placement_rules.h"
#include "editor/builder/tile_layers.h"
#include "editor/builder/undo_reverts.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/chunk_format.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

struct Box {
  double left, right, top, bottom;
};

// The box as the catalogue record describes it, in pixels. A value that is missing or not a number
// counts as 0. It steers the tile cells and the retiling, while instanceBox uses the object's own
// mask for collisions and dependants.
Box recordBox(const objBuilderPlacedObject& o, double record) {
  const auto value = [&](const char* key) {
    const gm::Value v = recordValue(record, key);
    return v.isNumber() ? v.asReal() : 0.0;
  };
  const double left = o.x + value("maskOriginXOffset"), top = o.y + value("maskOriginYOffset");
  return {left, left + value("maskWidth") * assetCatalogue.tileWidth, top,
          top + value("maskHeight") * assetCatalogue.tileHeight};
}

Box instanceBox(const objBuilderPlacedObject& o) {
  const double left = o.x + o.maskOriginXOffset, top = o.y + o.maskOriginYOffset;
  return {left, left + o.maskWidth * assetCatalogue.tileWidth, top,
          top + o.maskHeight * assetCatalogue.tileHeight};
}

double cellNumber(const gm::Value& cell, std::size_t i) {
  return i < cell.arrayLength() && cell.at(i).isNumber() ? cell.at(i).asReal() : 0;
}

// The grid entries lie in the list of the object's own cell only.
void removeGridEntries(const objBuilderPlacedObject& o) {
  const double column = scriptDiv(o.x, assetCatalogue.tileWidth),
               row = scriptDiv(o.y, assetCatalogue.tileHeight);
  if (!dsGridHasCell(builderView.builderGrid, column, row)) return;
  const gm::Value cellList = gm::ds_grid_get(builderView.builderGrid, column, row);
  if (!cellList.isNumber() || !gm::listFromHandle(cellList.asReal())) return;
  const double list = cellList.asReal();
  const std::vector<gm::Value> maps = o.dataMaps.isArray() ? o.dataMaps.elements() : std::vector<gm::Value>{};
  for (const gm::Value& map : maps) {
    // The index is looked up anew for each map, because every deletion shifts the entries behind
    // it.
    const double at = gm::ds_list_find_index(list, map);
    if (at < 0) continue;
    // The map is destroyed before its entry is removed, so no handle to a lost map stays in the
    // list.
    if (map.isNumber() && gm::mapFromHandle(map.asReal())) gm::ds_map_destroy(map.asReal());
    gm::ds_list_delete(list, at);
  }
}

void emptyTileCells(const Box& box, double record) {
  const double grid = recordHas(record, "isBackgroundTile") ? builderView.bgTileGrid : builderView.tileGrid;
  // The box is cut to the chunk first, so parts that stick out touch no cells.
  const double x1 = scriptDiv(std::max(box.left, getChunkLeft()), assetCatalogue.tileWidth);
  const double x2 = scriptDiv(std::min(box.right, getChunkRight()), assetCatalogue.tileWidth);
  const double y1 = scriptDiv(std::max(box.top, getChunkTop()), assetCatalogue.tileHeight);
  const double y2 = scriptDiv(std::min(box.bottom, getChunkBottom()), assetCatalogue.tileHeight);
  std::vector<gm::Value> removed;
  for (double i = x1; i < x2; ++i) {
    // A tile is stored under the row of its lower edge, so rows run one further down than columns
    // run right. With 16-pixel tiles, a box from y 64 to 96 empties rows 5 and 6.
    for (double j = y1 + 1; j <= y2; ++j) {
      const gm::Value cell = tileGridCell(grid, i, j);
      if (!cell.isArray()) continue;
      removed.push_back(cell);
      gm::ds_grid_set(grid, i, j, -4);
    }
  }
  // Retiling waits until all cells are empty; otherwise neighbours would adapt to tiles that are
  // about to go.
  for (const gm::Value& cell : removed)
    retileSurroundingTiles(cellNumber(cell, 0), cellNumber(cell, 1), cellNumber(cell, 2),
                           cellNumber(cell, 3));
}

void removeFromDrawOrder(double instance) {
  gm::List* order = gm::listFromHandle(builderSession.depthList);
  if (!order) return;
  for (std::size_t i = 0, n = order->size(); i < n; ++i) {
    const gm::Value entry = (*order)[i];
    if (entry.isArray() && entry.arrayLength() > 0 && entry.at(std::size_t{0}) == gm::Value(instance)) {
      gm::ds_list_delete(builderSession.depthList, static_cast<double>(i));
      // The loop must end here, as the deletion made the size it counts to out of date.
      return;
    }
  }
}

// While a group is being moved, objects that lose their footing are kept instead of deleted.
bool multiSelectionMoving() {
  const objBuilderGlobal* b = builder();
  return b && b->movingObject && b->selectedMultiAssets;
}

// Objects whose place condition needed the deleted one go too, each deleted
// on its own behalf; all of them turn anew where that is their way.
void deleteDependants(const Box& box, std::vector<gm::Value>* dependants) {
  const double halfW = gm::round(assetCatalogue.tileWidth / 2),
               halfH = gm::round(assetCatalogue.tileHeight / 2);
  const double list = gm::ds_list_create();
  // The search reaches half a tile to the left, right and below, and one and a half above. For a
  // box of 160 to 176 by 96 to 112 and 16-pixel tiles, that is 152 to 184 by 72 to 120.
  findBuilderPlacedObjectRectangleList(box.left - halfW, box.top - assetCatalogue.tileHeight - halfH,
                                       box.right + halfW, box.bottom + halfH, list);
  for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
    const double id = gm::ds_list_find_value(list, i).asReal();
    auto* d = gm::instance<objBuilderPlacedObject>(id);
    // The list was filled before any dependant went, so an id in it may already have been deleted
    // by the recursion of an earlier one.
    if (!d) continue;
    gm::with(*d, [&](gm::Instance&) {
      const Box db = instanceBox(*d);
      if (!canPlaceBasedOnPlaceCondition(db.left, db.right, db.top, db.bottom, d->category,
                                         d->categorySelection) &&
          !multiSelectionMoving()) {
        // The nested call appends its own dependants first, so the place to insert at is
        // remembered. If B stood on the deleted object and C on B, C is appended and B is then put
        // before it.
        const std::size_t before = dependants ? dependants->size() : 0;
        const gm::Value action = builderDeleteAsset(id, dependants);
        // The dependant's own action goes before those of what stood on it.
        if (dependants) {
          dependants->insert(dependants->begin() + static_cast<std::ptrdiff_t>(before), action);
        } else {
          // Without a collector nobody would receive the action, and its options map would leak.
          freeUndoAction(action);
        }
      }
    });
    // Fetched again, because the call above may have destroyed the object that d pointed to.
    d = gm::instance<objBuilderPlacedObject>(id);
    if (d && d->propertiesMap != -4) {
      if (recordHas(d->propertiesMap, "angleToSolid")) d->calculateAngleToSolid = true;
      if (recordHas(d->propertiesMap, "directionToWall")) d->calculateDirToWall = true;
    }
  }
  gm::ds_list_destroy(list);
}

}  // namespace

void freeUndoAction(const gm::Value& action) {
  // An action has the kind and six snapshot elements, so the options map moves from index 5 to 6.
  // Other kinds, and the empty action of a failed deletion, are left alone.
  if (!action.isArray() || action.arrayLength() < 7 ||
      action.at(std::size_t{0}) != gm::Value(undoKindNumber(UndoKind::deleted)))
    return;
  const gm::Value map = action.at(std::size_t{6});
  if (map.isNumber() && gm::mapFromHandle(map.asReal())) gm::ds_map_destroy(map.asReal());
}

gm::Value builderDeleteAsset(double instance, std::vector<gm::Value>* dependants) {
  // Negative numbers are GameMaker's special instance keywords, such as -4 for noone, and not ids.
  // They yield the same empty action as an object that is gone.
  auto* o = instance < 0 ? nullptr : gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return gm::Value::array();
  const double category = o->category, categorySelection = o->categorySelection;
  const double record = getAssetPropertiesMap(category, categorySelection);
  removeGridEntries(*o);
  const Box box = recordBox(*o, record);
  if (recordHas(record, "addEntryForEachTile")) emptyTileCells(box, record);
  if (recordHas(record, "hideBGTilesAbove"))
    showHiddenTiles(box.left, box.right, box.top, box.bottom, instance);
  retileSurroundingTilesHor(category, categorySelection, record, box.left, box.top, box.right, box.bottom,
                            instance);
  retileSurroundingTilesVer(category, categorySelection, record, box.left, box.top, box.right, box.bottom,
                            instance);
  retileSurroundingTilesHorVer(category, categorySelection, record, box.left, box.top, box.right, box.bottom,
                               instance);
  removeFromDrawOrder(instance);
  if (recordHas(record, "autotileSurrounding")) {
    const gm::Value pairs = autotileSurroundingPairs(record);
    for (const gm::Value& p : pairs.elements())
      if (p.isArray() && p.arrayLength() >= 2)
        retileSurroundingTilesWhenDeleted(instance, p.at(std::size_t{0}), p.at(std::size_t{1}));
  }
  gm::with(*o, [&](gm::Instance&) {
    if (recordHas(record, "autotilableHor")) autotileHorTile(true);
    if (recordHas(record, "autotilableVer")) autotileVerTile(true);
    if (recordHas(record, "autotilableHorVer")) autotileHorVerTile(true);
  });
  const gm::Value collision = recordValue(record, "collisionType");
  if (recordHas(record, "collisionType") && collision != gm::Value(chunkformat::kCollision.dropThrough)) {
    const Box b = instanceBox(*o);
    autotileObjectsAround(b.left, b.top, b.right, b.bottom);
  }
  // Kept by value because o cannot be read once the instance is destroyed, while the search for
  // dependants still needs the box.
  const Box own = instanceBox(*o);
  std::vector<gm::Value> action{undoKindNumber(UndoKind::deleted)};
  const gm::Value snapshot = getDeletedAssetPropertiesArray(instance);
  for (const gm::Value& v : snapshot.elements()) action.push_back(v);
  o->userEvent(4);
  gm::instance_destroy(*o);
  // This has to follow the destruction, so that the place conditions are tested without the
  // deleted object.
  deleteDependants(own, dependants);
  const objBuilderGlobal* b = builder(BuilderReach::ownCode);
  // Dependants pass through here as well, so each of them is uncounted on its own. The link may be
  // unset.
  if (b && b->tutorialCountAssets && builderLinks.tutorialUncountAsset) builderLinks.tutorialUncountAsset();
  return gm::Value::array(std::move(action));
}

void builderDeleteAssetInto(double list, double instance) {
  std::vector<gm::Value> dependants;
  // The object's own action comes first in the list, with its dependants' after it. An object that
  // no longer exists still adds an empty action.
  gm::ds_list_add(list, builderDeleteAsset(instance, &dependants));
  for (const gm::Value& a : dependants) gm::ds_list_add(list, a);
}

}  // namespace morvick
