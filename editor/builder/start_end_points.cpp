#include "editor/builder/start_end_points.h"

#include "editor/builder/builder_start.h"
#include "editor/builder/chunk_kind.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

gm::Value selectedPhaseWord() {
  const gm::Value* w = phaseWordAt(selectedTheme, selectedPhase);
  return w ? *w : gm::Value();
}

// The map stored under key in map, or -1.
double childMap(double map, const gm::Value& key) {
  if (!gm::mapFromHandle(map) || !key.isString() || !gm::ds_map_exists(map, key)) return -1;
  const gm::Value child = gm::ds_map_find_value(map, key);
  return child.isNumber() && gm::mapFromHandle(child.asReal()) ? child.asReal() : -1;
}

bool rowForbidden(const gm::Value& rows, double row) {
  for (const gm::Value& r : rows.elements())
    if (r == gm::Value(row)) return true;
  return false;
}

}  // namespace

gm::Value getDisallowedStartEndRows(double theme, const gm::Value& phase) {
  const bool first = (gm::Value(theme) == gm::Value(2) && phase == gm::Value("PUZZLE")) ||
                     (gm::Value(theme) == gm::Value(5) && phase == gm::Value("ZIGZAG"));
  return first ? gm::Value::array({0}) : gm::Value::array();
}

void chunkApplyAllowedStartEndPoints() {
  if (!isRevurazaClimbChunk()) return;
  startChunkHor = 0;
  startChunkVer = chunkHeight - 1;
  endChunkHor = 0;
  endChunkVer = 0;
}

void chunkSetFixedStartEndPoints() {
  if (isZezeziduzFreefallChunk()) {
    startChunkHor = 1;
    startChunkVer = 0;
    endChunkHor = 1;
    endChunkVer = chunkHeight - 1;
  }
  if (!themeID.isArray() || !(selectedTheme >= 0) ||
      selectedTheme >= static_cast<double>(themeID.arrayLength()))
    return;
  const double phaseMap =
      childMap(childMap(debugPhaseDataMap, themeID.at(selectedTheme)), selectedPhaseWord());
  if (phaseMap < 0 || !gm::ds_map_find_value(phaseMap, "fixedStartEnd").truthy()) return;
  struct Fixed {
    const char* key;
    double* section;
    double count;  // a negative value counts back from it
  };
  const Fixed fixed[] = {{"startX", &startChunkHor, chunkWidth},
                         {"startY", &startChunkVer, chunkHeight},
                         {"endX", &endChunkHor, chunkWidth},
                         {"endY", &endChunkVer, chunkHeight}};
  for (const Fixed& f : fixed) {
    if (!gm::ds_map_exists(phaseMap, f.key)) continue;
    const gm::Value v = gm::ds_map_find_value(phaseMap, f.key);
    if (!v.isNumber()) continue;
    *f.section = v.asReal() < 0 ? f.count + v.asReal() : v.asReal();
  }
}

void chunkCorrectStartEndPoints() {
  const gm::Value rows = getDisallowedStartEndRows(selectedTheme, selectedPhaseWord());
  while (rowForbidden(rows, startChunkVer)) startChunkVer += 1;
  while (rowForbidden(rows, endChunkVer)) endChunkVer += 1;
}

}  // namespace morvick
