/*
 * Computes option values for placed builder objects and adapts the generic wall and solid searches
 * to the live chunk. The two public searches hand tileAt and solidAt to the templates as probes,
 * so the geometry itself does not depend on a room. The four-platform pair converts between an
 * array of flags and a bit mask, with the asset's record as the fallback. When the builder or the
 * placed object is not found, nothing is changed and the mask reads as 0.
 */
#include "editor/builder/object_options.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "editor/builder/collision_probes.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"

namespace morvick {

void resetObjectOptionsVariables() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b) return;
  b->objectOptionsWindowWidth = 32;
  b->objectOptionsWindowHeight = 32;
  b->draggingHorStretchDir = 0;
  // A vertical drag cut short (its object gone mid-drag) must not stretch the
  // next selected object without an undo entry.
  b->draggingVerStretchDir = 0;
  b->draggingDiagonalStretchDirHor = 0;
  b->draggingDiagonalStretchDirVer = 0;
  b->initSwitchImage = 1;
  b->draggingObjectOptionsSliderIndex = -4;
}

void applyFourPlatformsBinary(double instance, const gm::Value& packed) {
  auto* o = gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return;
  // 2^63: the first value past the 64-bit range, exactly representable.
  constexpr double kLimit = 9223372036854775808.0;
  // A non-number becomes NaN, so the finite check below sends it to the preset along with real NaN
  // and infinity.
  const double v = packed.isNumber() ? packed.asReal() : std::nan("");
  std::vector<gm::Value> flags;
  // The range must be checked before the cast, because converting a double outside the 64-bit
  // range is undefined. The lower bound is included since -2^63 itself fits.
  if (std::isfinite(v) && v >= -kLimit && v < kLimit) {
    const auto bits = static_cast<std::int64_t>(std::trunc(v));
    for (int i = 0; i < 4; ++i) flags.emplace_back((bits & (std::int64_t{1} << i)) > 0 ? 1.0 : 0.0);
  } else {
    // A file or map without a usable value: the asset's own platforms.
    const gm::Value preset =
        recordValue(getAssetPropertiesMap(o->category, o->categorySelection), "fourPlatforms");
    // A missing or short preset is filled up with 0 to four flags. Preset entries are copied as
    // they stand, not reduced to 0 or 1.
    for (std::size_t i = 0; i < 4; ++i)
      flags.emplace_back(preset.isArray() && i < preset.arrayLength() ? preset.at(i) : gm::Value(0));
  }
  o->fourPlatforms = gm::Value::array(std::move(flags));
}

double getFourPlatformsBinary(double instance) {
  const auto* o = gm::instance<objBuilderPlacedObject>(instance);
  if (!o || !o->fourPlatforms.isArray()) return 0;
  double mask = 0;
  // An array shorter than four leaves its missing bits clear. For example, [1, 0, 1, 0] adds 1 and
  // 4 and gives 5.
  for (std::size_t i = 0; i < 4 && i < o->fourPlatforms.arrayLength(); ++i)
    if (o->fourPlatforms.at(i).truthy()) mask += static_cast<double>(1 << i);
  return mask;
}

namespace {

bool tileAt(double x, double y) { return checkTile(x, y) != gm::Value(gm::noone); }
bool solidAt(double x, double y) { return checkCollision(x, y, gm::noone) != 0; }

// A directionToWall entry as a number; anything else reads as 0.
double entryNumber(const gm::Value& v) { return v.isNumber() ? v.asReal() : 0; }

}  // namespace

double findAngleToSolid(double, double left, double right, double top, double bottom, bool reportNone) {
  return searchAngleToSolid(tileAt, solidAt, left, right, top, bottom, reportNone);
}

gm::Value findDirectionAwayFromWall(const gm::Value& facing, const gm::Value& away,
                                    const gm::Value& offsetLeft, const gm::Value& offsetRight, double left,
                                    double right, double top, double bottom) {
  // The record's away entry is a number, so it is cut at 0.5: 1 faces away, while 0.4 faces
  // towards the wall.
  return searchDirectionAwayFromWall(tileAt, entryNumber(facing), entryNumber(away) > 0.5,
                                     entryNumber(offsetLeft), entryNumber(offsetRight), left, right, top,
                                     bottom);
}

gm::Value getAngleToSolidOffset(double category, double categorySelection, double angle) {
  const double record = getAssetPropertiesMap(category, categorySelection);
  if (!recordHas(record, "angleToSolid") || recordValue(record, "angleToSolid") != gm::Value(270))
    return gm::Value::array({0, 0});
  // With 16-pixel tiles, 0 gives [0, -16], 180 gives [16, 0] and 270 gives [16, -16]. An angle of
  // 90 matches none of these and ends at [0, 0].
  if (angle == 0) return gm::Value::array({0, -assetCatalogue.tileHeight});
  if (angle == 180) return gm::Value::array({assetCatalogue.tileWidth, 0});
  if (angle == 270) return gm::Value::array({assetCatalogue.tileWidth, -assetCatalogue.tileHeight});
  return gm::Value::array({0, 0});
}

void setHorDirectionProperties(gm::Instance& o, double category, double categorySelection,
                               const gm::Value& horDirection) {
  const bool left = horDirection == gm::Value(-1);
  if (category == 3 && categorySelection == 8) {
    o.sprite_index = left ? 617 : 615;
    // The scale is set as well, so that a belt mirrored earlier does not stay mirrored.
    o.image_xscale = 1;
    return;
  }
  o.image_xscale = left ? -1 : 1;
}

gm::Value getFourDirectionsOffset(double category, double categorySelection, double direction) {
  if (!recordHas(getAssetPropertiesMap(category, categorySelection), "fourDirections"))
    return gm::Value::array({0, 0});
  const gm::Value d = direction;
  // Directions are matched as given and not wrapped, so 360 or -4 falls through to [0, 0].
  if (d == gm::Value(90) || d == gm::Value(180)) return gm::Value::array({assetCatalogue.tileWidth, 0});
  if (d == gm::Value(270)) return gm::Value::array({assetCatalogue.tileWidth, -assetCatalogue.tileHeight});
  return gm::Value::array({0, 0});
}

}  // namespace morvick
