/*
 * Answers whether a point is solid or has floor below it by asking the tile lookup first and the
 * placed objects second. The object probes shift the point, collect the objects found there in a
 * temporary list and let a predicate judge each object's property record until one counts. Tile
 * size comes from the asset catalogue, and the dragging state from the builder.
 */
#include "editor/builder/collision_probes.h"

#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/array_helpers.h"
#include "editor/common/chunk_format.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

bool tileAt(double x, double y) { return checkTile(x, y) != gm::Value(gm::noone); }

// The placed objects whose box holds the point, in lookup order, until one counts.
template <class Counts>
bool anyPlacedAt(double x, double y, Counts&& counts) {
  // The list belongs to this call. A hit ends the loop through its condition instead of a return,
  // so the list is still destroyed.
  const double found = gm::ds_list_create();
  findBuilderPlacedObjectList(x, y, found);
  bool hit = false;
  for (double i = 0, n = gm::ds_list_size(found); i < n && !hit; ++i) {
    // Entries that do not resolve to a placed object, or have no record, are skipped.
    const auto* o = gm::instance<objBuilderPlacedObject>(gm::ds_list_find_value(found, i));
    hit = o && o->propertiesMap != gm::noone && counts(*o, o->propertiesMap);
  }
  gm::ds_list_destroy(found);
  return hit;
}

bool isSpike(const gm::Value& collisionType) {
  // The type test comes first, so asString() is reached only for strings.
  return collisionType.isString() && collisionType.asString() == chunkformat::kCollision.spikes;
}

}  // namespace

double checkCollision(double x, double y) { return checkCollision(x, y, gm::noone); }

double checkCollision(double x, double y, const gm::Value& types) {
  if (tileAt(x, y)) return 1;
  // Given an array, spikes count too if it lists them; without types they are left out.
  const bool anyType = !types.isArray() && types == gm::Value(gm::noone);
  // With 16-pixel tiles, point (32, 48) is probed at (40, 40).
  return anyPlacedAt(x + gm::round(assetCatalogue.tileWidth / 2),
                     y - gm::round(assetCatalogue.tileHeight / 2),
                     [&](const objBuilderPlacedObject&, double record) {
                       if (!recordHas(record, "collisionType")) return false;
                       const gm::Value type = recordValue(record, "collisionType");
                       return anyType ? !isSpike(type) : arrayContains(types, type);
                     })
             ? 1
             : 0;
}

double checkFloor(double x, double y) {
  const objBuilderGlobal* b = builder();
  const bool draggingSelection = b && b->selectedMultiAssets && b->movingObject;
  if (tileAt(x, y + assetCatalogue.tileHeight)) return 1;
  // Here (32, 48) is probed at (40, 32).
  if (anyPlacedAt(x + gm::round(assetCatalogue.tileWidth / 2), y - assetCatalogue.tileHeight,
                  [](const objBuilderPlacedObject&, double record) {
                    return recordHas(record, "collisionType") &&
                           !isSpike(recordValue(record, "collisionType")) &&
                           !recordHas(record, "autotilable");
                  }))
    return 1;
  // Half a tile right and down: (32, 48) becomes (40, 56), inside the point's own cell.
  if (draggingSelection &&
      anyPlacedAt(x + assetCatalogue.tileWidth * 0.5, y + assetCatalogue.tileHeight * 0.5,
                  [](const objBuilderPlacedObject& o, double record) {
                    return o.category == 0 &&
                           (recordHas(record, "autotilable") || recordHas(record, "addEntryForEachTile"));
                  }))
    return 1;
  return 0;
}

double checkTileCollision(double x, double y) { return tileAt(x, y) ? 1 : 0; }

double checkTileFloor(double x, double y) { return tileAt(x, y + assetCatalogue.tileHeight) ? 1 : 0; }

}  // namespace morvick
