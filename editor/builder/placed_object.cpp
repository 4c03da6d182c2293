/*
 * Carries a placed asset through its life: defaults at creation, a record bound in the first step,
 * then orientation, frame and flags kept up to date step by step. Other code asks for a
 * re-orientation by setting a flag, which the next step clears and serves from the bound record.
 * Alarm 0 autotiles and alarm 1 sorts out the assets with special poses, while user events hand
 * drawing to the draw functions. A handle of -4 means that nothing is bound, and ownsPropertiesMap
 * tells a private record from the catalogue's shared one.
 */
#include "editor/builder/placed_object.h"

#include <cmath>

#include "editor/builder/autotiler.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/object_autotiler.h"
#include "editor/builder/object_options.h"
#include "editor/builder/palette_asset.h"
#include "editor/builder/placed_object_draw.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/category_letters.h"
#include "editor/common/deep_copy.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/number_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

double numberOr(const gm::Value& v, double fallback = 0) { return v.isNumber() ? v.asReal() : fallback; }

}  // namespace

// The placed objects' alarms of one step re-piece objects and set flags, and
// nothing else: their autotiling passes (one for each autotiling object a
// chunk's load placed) share one snapshot of the objects.
void objBuilderPlacedObject::alarmsOfOneStep(const std::function<void()>& alarms) {
  // Must be a named local: it has to outlive the alarms() call for the passes to share its
  // snapshot.
  const ObjectAutotilingRun run;
  alarms();
}

void objBuilderPlacedObject::create() {
  image_speed = 0;
  image_index = 0;
  category = 2;
  categorySelection = 0;
  assetLayer = -1;
  drawXOffset = drawYOffset = 0;
  maskWidth = maskHeight = 1;
  maskOriginXOffset = maskOriginYOffset = 0;
  drawBackgroundMask = false;
  drawBackgroundMaskColor = 16777215;
  drawBackgroundMaskOutlineColor = 8421504;
  drawBackgroundMaskAlpha = 1;
  drawingChunkToImage = false;
  propertiesMap = -4;
  unrecognizedDataMap = -4;
  hasAnchor = hasHorDirection = hasVerDirection = hasPath = false;
  calculateAngleToSolid = calculateDirToWall = false;
  // Delayed by a step because category and categorySelection still hold the defaults here; alarm 1
  // compares them once the creator has set the real ones.
  alarm_set(1, 1);
  isClockTurret = isPendulum = isBoltPair = false;
}

void objBuilderPlacedObject::step() {
  // Runs once. An object that keepUnrecognizedEntry gave a record skips this block, so the flags
  // and the layer are not derived here.
  if (propertiesMap == -4) {
    propertiesMap = getAssetPropertiesMap(category, categorySelection);
    hasAnchor = recordHas(propertiesMap, "anchorPointType");
    hasHorDirection = recordHas(propertiesMap, "horDirection");
    hasVerDirection = recordHas(propertiesMap, "verDirection");
    hasPath = recordHas(propertiesMap, "path");
    PlacedAsset asset;
    asset.category = category;
    asset.categorySelection = categorySelection;
    asset.propertiesMap = propertiesMap;
    assetLayer = getAssetLayer(asset, propertiesMap);
  }
  if (hasHorDirection) setHorDirectionProperties(*this, category, categorySelection, horDirection);
  if (hasVerDirection) image_yscale = verDirection == gm::Value(-1) ? -1 : 1;
  if (calculateAngleToSolid) {
    calculateAngleToSolid = false;
    faceSolid(propertiesMap);
  }
  if (calculateDirToWall) {
    calculateDirToWall = false;
    faceAwayFromWall(propertiesMap);
  }
  // These poses are rewritten in each step, so an option edit shows at once. One frame covers 45
  // degrees: eightDirections 135 gives frame 3.
  if (isClockTurret) {
    image_index = numberOr(eightDirections) / 45;
  } else if (isPendulum) {
    image_angle = alt == gm::Value(0) ? 0 : 45;
  } else if (isBoltPair) {
    const objBuilderGlobal* b = builder();
    // The look holds still while an anchor is being chosen. Otherwise an anchor in another column
    // selects sprite 888, and one in the same column sprite 120; frame 1 means the anchor is to
    // the left or above.
    if (!b || !b->selectingAnchorPoint) {
      if (!tolEq(anchorX, x)) {
        sprite_index = 888;
        image_index = tolLess(anchorX, x) ? 1 : 0;
      } else {
        sprite_index = 120;
        image_index = tolLess(anchorY, y) ? 1 : 0;
      }
    }
  }
}

void objBuilderPlacedObject::faceSolid(double record) {
  const double left = x + maskOriginXOffset, top = y + maskOriginYOffset;
  const double right = left + maskWidth * assetCatalogue.tileWidth,
               bottom = top + maskHeight * assetCatalogue.tileHeight;
  const double recordAngle = recordNumber(record, "angleToSolid");
  const double angle = findAngleToSolid(recordAngle, left, right, top, bottom, false);
  const bool useSprites =
      recordHas(record, "angleToSolidUseSprites") && recordValue(record, "angleToSolidUseSprites").truthy();
  // Direction frames replace rotation, so the angle is zeroed. The difference is cut into quarter
  // turns and brought into 0 to 3: -90 gives -1, which becomes frame 3.
  if (useSprites) {
    image_angle = 0;
    image_index = std::floor(gm::angle_difference(recordAngle, -angle) / 90);
    while (tolLess(image_index, 0)) image_index += 4;
    image_index = std::fmod(image_index, 4);
  } else {
    image_angle = wrapAngle(angle + recordAngle);
    // The offset is looked up by the found angle, before the record's own angle is added.
    const gm::Value offset = getAngleToSolidOffset(category, categorySelection, angle);
    drawXOffset = numberOr(arrayElement(offset, 0));
    drawYOffset = numberOr(arrayElement(offset, 1));
  }
}

void objBuilderPlacedObject::faceAwayFromWall(double record) {
  const double left = x + maskOriginXOffset, top = y + maskOriginYOffset;
  const double right = left + maskWidth * assetCatalogue.tileWidth,
               bottom = top + maskHeight * assetCatalogue.tileHeight;
  const gm::Value d = recordValue(record, "directionToWall");
  const gm::Value r = findDirectionAwayFromWall(arrayElement(d, 0), arrayElement(d, 1), arrayElement(d, 2),
                                                arrayElement(d, 3), left, right, top, bottom);
  // A missing mirror falls back to 1, since a scale of 0 would make the sprite vanish. drawYOffset
  // is left as it was.
  image_xscale = numberOr(arrayElement(r, 0), 1);
  drawXOffset = numberOr(arrayElement(r, 1));
}

void objBuilderPlacedObject::alarm(int index) {
  if (index == 0) {
    // The keys below are read from the bound record, so an alarm that comes before the first step
    // re-arms itself until there is one.
    if (propertiesMap == -4) {
      alarm_set(0, 1);
      return;
    }
    if (recordHas(propertiesMap, "autotilable")) {
      // A tile-like object keeps the piece its chunk file gave unless it is to autotile.
      if (shouldAutoTile) autotileTile();
    } else if (recordHas(propertiesMap, "autotilableHor")) {
      autotileHorTile();
    } else if (recordHas(propertiesMap, "autotilableVer")) {
      autotileVerTile();
    } else if (recordHas(propertiesMap, "autotilableHorVer")) {
      autotileHorVerTile();
    }
  } else if (index == 1) {
    isClockTurret = category == 2 && categorySelection == 13;
    isPendulum = category == 3 && (categorySelection == 20 || categorySelection == 21);
    isBoltPair = category == 3 && categorySelection == 38;
  }
}

void objBuilderPlacedObject::userEvent(int n) {
  if (n == 0) {
    drawPlacedObjectHandler(*this);
  } else if (n == 1) {
    drawPlacedObjectOutline(*this);
  }
}

void objBuilderPlacedObject::cleanUp() {
  // The path list is the object's whether or not a step has bound its record.
  dsListDestroySafe(path);
  // Handles are reset after freeing because GameMaker reuses freed numbers, and a stale one could
  // reach another structure.
  path = -4;
  dsMapDestroySafe(unrecognizedDataMap);
  unrecognizedDataMap = -4;
  // A record taken from the catalogue is shared by all objects of that asset and must survive this
  // one.
  if (ownsPropertiesMap) dsMapDestroySafe(propertiesMap);
  ownsPropertiesMap = false;
  propertiesMap = -4;
}

double placedObjectRecord(const objBuilderPlacedObject& o) {
  return o.propertiesMap != -4 ? o.propertiesMap : getAssetPropertiesMap(o.category, o.categorySelection);
}

void keepUnrecognizedEntry(objBuilderPlacedObject& o, double entry) {
  // Only a private copy is freed before being replaced; a shared record is merely let go. If entry
  // is no valid map, unrecognizedDataMap stays an empty map.
  if (o.ownsPropertiesMap) dsMapDestroySafe(o.propertiesMap);
  o.propertiesMap = gm::ds_map_create();
  dsMapCopyFull(o.propertiesMap, assetCatalogue.unrecognizedAssetPropertiesMap);
  o.ownsPropertiesMap = true;
  dsMapDestroySafe(o.unrecognizedDataMap);
  o.unrecognizedDataMap = gm::ds_map_create();
  if (gm::mapFromHandle(entry)) dsMapCopyFull(o.unrecognizedDataMap, entry);
}

}  // namespace morvick
