#include "editor/builder/object_options.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/catalogue.h"

namespace morvick {

// The window and its option rows come with the options window; until then
// no object shows one.
bool builderHandleObjectOptionsWindow() { return false; }

void resetObjectOptionsVariables() {
  objBuilderGlobal* b = gm::self<objBuilderGlobal>();
  if (!b) return;
  b->objectOptionsWindowWidth = 32;
  b->objectOptionsWindowHeight = 32;
  b->draggingHorStretchDir = 0;
  b->draggingDiagonalStretchDirHor = 0;
  b->draggingDiagonalStretchDirVer = 0;
  b->initSwitchImage = 1;
  b->draggingObjectOptionsSliderIndex = -4;
}

void applyFourPlatformsBinary(double instance, double packed) {
  auto* o = gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return;
  // A value a file could hold beyond any whole number is read as no platform.
  const auto bits = std::fabs(packed) < 9.0e15 ? static_cast<std::int64_t>(std::trunc(packed)) : 0;
  std::vector<gm::Value> flags;
  for (int i = 0; i < 4; ++i) flags.emplace_back(static_cast<double>((bits >> i) & 1));
  o->fourPlatforms = gm::Value::array(std::move(flags));
}

double getFourPlatformsBinary(double instance) {
  const auto* o = gm::instance<objBuilderPlacedObject>(instance);
  if (!o || !o->fourPlatforms.isArray()) return 0;
  double mask = 0;
  for (std::size_t i = 0; i < 4 && i < o->fourPlatforms.arrayLength(); ++i)
    if (o->fourPlatforms.at(i).truthy()) mask += static_cast<double>(1 << i);
  return mask;
}

// The search of the tiles and solid objects around the rectangle comes with
// the option helpers; until then no solid is found.
double findAngleToSolid(double, double, double, double, double, bool flag) { return flag ? -4 : 0; }

// The wall search comes with the option helpers; until then there is no wall.
gm::Value findDirectionAwayFromWall(const gm::Value&, const gm::Value&, const gm::Value&, const gm::Value&,
                                    double, double, double, double) {
  return gm::Value::array({1, 0});
}

// The offsets of the assets turned towards a solid come with the option
// helpers; until then every asset stays over its cells unmoved.
gm::Value getAngleToSolidOffset(double, double, double) { return gm::Value::array({0, 0}); }

void setHorDirectionProperties(gm::Instance& o, double category, double categorySelection,
                               const gm::Value& horDirection) {
  const bool left = horDirection == gm::Value(-1);
  if (category == 3 && categorySelection == 8) {
    o.sprite_index = left ? 617 : 615;
    o.image_xscale = 1;
    return;
  }
  o.image_xscale = left ? -1 : 1;
}

gm::Value getFourDirectionsOffset(double category, double categorySelection, double direction) {
  if (!recordHas(getAssetPropertiesMap(category, categorySelection), "fourDirections"))
    return gm::Value::array({0, 0});
  const gm::Value d = direction;
  if (d == gm::Value(90) || d == gm::Value(180)) return gm::Value::array({tileWidth, 0});
  if (d == gm::Value(270)) return gm::Value::array({tileWidth, -tileHeight});
  return gm::Value::array({0, 0});
}

}  // namespace morvick
