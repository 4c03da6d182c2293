/*
 * Captures a placed object as a plain array that outlives the instance, and places an object again
 * from such values. The option map in the array uses the catalogue record's keys and carries the
 * object's current values, and the same map serves as the options for placing. An entry kept from
 * a chunk file travels in it under kKeptEntryKey.
 */
#include "editor/builder/asset_snapshot.h"

#include "editor/builder/builder_place_asset.h"
#include "editor/builder/object_options.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/deep_copy.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

// Returns id, x, y, category, record index and option map, or an empty array when the instance is
// gone. The map is newly created, so whoever takes the array has to destroy it.
gm::Value getDeletedAssetPropertiesArray(double instance) {
  auto* o = gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return gm::Value::array();
  const double record = getAssetPropertiesMap(o->category, o->categorySelection);
  const double map = gm::ds_map_create();
  // Skips options the record does not define, so the map holds no values that are meaningless for
  // this asset.
  const auto keep = [&](const char* key, const gm::Value& value) {
    if (recordHas(record, key)) gm::ds_map_set(map, key, value);
  };
  keep("type", o->_type);
  keep("alwaysSpawn", o->alwaysSpawn);
  keep("horDirection", o->horDirection);
  keep("horDirectionAllowRandom", o->horDirectionAllowRandom);
  keep("verDirection", o->verDirection);
  keep("verDirectionAllowRandom", o->verDirectionAllowRandom);
  keep("fourDirections", o->fourDirections);
  keep("eightDirections", o->eightDirections);
  keep("speed", o->_speed);
  keep("rotationSpeed", o->rotationSpeed);
  keep("duration", o->duration);
  keep("waitTime", o->waitTime);
  keep("frequency", o->frequency);
  keep("timeOffset", o->timeOffset);
  keep("alt", o->alt);
  // The stretch keys carry the object's current mask size, not the record's setting.
  keep("stretchableHor", o->maskWidth);
  keep("stretchableVer", o->maskHeight);
  keep("stretchableDiagonal", gm::Value::array({o->maskWidth, o->maskHeight}));
  keep("anchorPointType", gm::Value::array({o->anchorX, o->anchorY}));
  keep("number", o->number);
  keep("clockwise", o->clockwise);
  if (recordHas(record, "fourPlatforms")) {
    gm::ds_map_set(map, "fourPlatforms", getFourPlatformsBinary(instance));
    // A rotating platform group needs its direction even if its record has no "clockwise" key.
    if (recordValue(record, "fourPlatformsRotationDirection") > gm::Value(0))
      gm::ds_map_set(map, "clockwise", o->clockwise);
  }
  keep("bonusTeleporter", o->mayBecomeBonusTeleporter);
  keep("peak", o->peak);
  keep("distance", o->distance);
  if (recordHas(record, "path")) {
    // A copy, so the snapshot does not depend on the object's own list; adding it as a list lets
    // it be destroyed with the map.
    const double path = gm::ds_list_create();
    if (gm::listFromHandle(o->path)) gm::ds_list_copy(path, o->path);
    gm::ds_map_add_list(map, "path", path);
  }
  if (gm::mapFromHandle(o->unrecognizedDataMap)) {
    // Without it the chunk file would get the placeholder in place of the entry it was read from.
    const double kept = gm::ds_map_create();
    dsMapCopyFull(kept, o->unrecognizedDataMap);
    gm::ds_map_add_map(map, kKeptEntryKey, kept);
  }
  return gm::Value::array({o->id(), o->x, o->y, o->category, o->categorySelection, map});
}

double placeAssetSnapshot(double x, double y, double category, double categorySelection, double options,
                          bool retile) {
  const double placed = builderPlaceAsset(x, y, category, categorySelection, true, options, retile);
  auto* o = gm::instance<objBuilderPlacedObject>(placed);
  // The kept entry can be attached only once placing has produced an instance.
  if (o && gm::mapFromHandle(options) && gm::ds_map_is_map(options, kKeptEntryKey))
    keepUnrecognizedEntry(*o, gm::ds_map_find_value(options, kKeptEntryKey).asReal());
  return placed;
}

}  // namespace morvick
