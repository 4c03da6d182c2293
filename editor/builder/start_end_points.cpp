#include "editor/builder/start_end_points.h"

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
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

// The red and green zones come with the start and end areas.
void builderDrawStartEnd(bool) {}

// The layouts of the towers, the foyer, the vertical chunks and the red-zone
// growth come with the start and end areas; until then every chunk has the
// ordinary ones: the section's first two tile columns (start) or last two
// (end), tile rows 5 to 10 and the top pixel row of row 11.
namespace {
gm::Value noBuildRectangle(double sectionHor, double sectionVer, bool end) {
  const double sx = sectionHor * sectionWidth * tileWidth, sy = sectionVer * sectionHeight * tileHeight;
  const double x1 = sx + (end ? (sectionWidth - 2) * tileWidth : 0);
  return gm::Value::array({x1, sy + 5 * tileHeight, x1 + 2 * tileWidth - 1, sy + 11 * tileHeight});
}
}  // namespace

gm::Value getStartPointNoBuildCoordinates() { return noBuildRectangle(startChunkHor, startChunkVer, false); }
gm::Value getEndPointNoBuildCoordinates() { return noBuildRectangle(endChunkHor, endChunkVer, true); }

bool checkStartEndPointPlacedTiles(const gm::Value& side) {
  const gm::Value s = side.isUndefined() ? gm::Value(0) : side;
  const bool onlyStart = s == gm::Value(-1), onlyEnd = s == gm::Value(1);
  if (isBonusChunk() || isVerticalDownChunk() || isVerticalUpChunk() || getChunkHasCustomPhase()) return true;
  bool checkStart = true, checkEnd = true;
  const gm::Value start = getStartPointNoBuildCoordinates(), end = getEndPointNoBuildCoordinates();
  const double height = chunkHeight * sectionHeight * tileHeight;
  const auto solid = [](double x, double y) { return checkTile(x, y, false, false) != gm::Value(-4); };
  const double right = getChunkRight() - tileWidth;
  if (isVazazidorTowerChunk()) {
    checkStart = checkEnd = false;
    for (double yy = getChunkTop(); yy < height; yy += tileHeight) {
      if (!solid(getChunkLeft(), yy + tileHeight) || !solid(right, yy + tileHeight)) return false;
    }
  } else if (isVazazidorFoyerChunk()) {
    checkEnd = false;
    for (double yy = getChunkTop(); yy < height; yy += tileHeight) {
      if (!solid(right, yy + tileHeight)) return false;
    }
  }
  const auto floor = [&](const gm::Value& r) {
    const double y = r.at(std::size_t{3}).asReal() + 2 * tileHeight;
    for (double x = r.at(std::size_t{0}).asReal(); x < r.at(std::size_t{2}).asReal(); x += tileWidth) {
      if (!solid(x, y)) return false;
    }
    return true;
  };
  if (!onlyEnd && checkStart) {
    if (!floor(start)) return false;
    if (onlyStart) return true;
  }
  if (checkEnd && !floor(end)) return false;
  return true;
}

bool checkStartEndBonusTeleporter() {
  gm::List* order = gm::listFromHandle(depthList);
  if (!order) return false;
  bool teleporter1 = false, teleporter2 = false, chest2 = false;
  for (std::size_t i = 0; i < order->size(); ++i) {
    const gm::Value entry = (*order)[i];
    auto* o = entry.isArray() && entry.arrayLength() > 0
                  ? gm::instance<objBuilderPlacedObject>(entry.at(std::size_t{0}))
                  : nullptr;
    if (!o || gm::Value(o->category) != gm::Value(3)) continue;
    if (gm::Value(o->categorySelection) == gm::Value(1)) {
      if (o->_type == gm::Value(0)) {
        teleporter1 = true;
      } else if (o->_type == gm::Value(1)) {
        teleporter2 = true;
      }
    } else if (gm::Value(o->categorySelection) == gm::Value(0) && o->_type == gm::Value(1)) {
      chest2 = true;
    }
    if (teleporter1 && teleporter2 && chest2) return true;
  }
  return false;
}

}  // namespace morvick
