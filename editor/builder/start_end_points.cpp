/*
 * Decides in which sections a chunk starts and ends, turns those sections into pixel rectangles
 * where nothing may be built, and clears or checks the ground there. The setters write the start
 * and end sections in builderSession; the rectangle getters combine those with the chunk kind, and
 * both the clearing and the floor check work from the resulting rectangles. Phase rules read the
 * current selection in themeCatalogue on each call, so nothing is cached across a change of theme
 * or phase. Fixed points must be applied before the row correction, or they would overwrite its
 * result.
 */
#include "editor/builder/start_end_points.h"

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

// An index without a phase word gives an undefined value, which equals none of the phase names
// compared below, so such a chunk simply gets no raise and no forbidden rows.
gm::Value selectedPhaseWord() {
  const gm::Value* w = phaseWordAt(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase);
  return w ? *w : gm::Value();
}

// The phase data's entry of the chunk's theme and phase, or -1.
double chunkPhaseEntry() { return phaseDataEntry(themeCatalogue.selectedTheme, selectedPhaseWord()); }

bool rowForbidden(const gm::Value& rows, double row) {
  for (const gm::Value& r : rows.elements())
    if (r == gm::Value(row)) return true;
  return false;
}

}  // namespace

// The comparisons go through gm::Value, so the theme index matches with its numeric tolerance and
// the phase word must match in exact case.
gm::Value getDisallowedStartEndRows(double theme, const gm::Value& phase) {
  const bool first = (gm::Value(theme) == gm::Value(2) && phase == gm::Value("PUZZLE")) ||
                     (gm::Value(theme) == gm::Value(5) && phase == gm::Value("ZIGZAG"));
  return first ? gm::Value::array({0}) : gm::Value::array();
}

// Section rows count downwards from 0, so chunkHeight - 1 is the bottom row: a climb 4 sections
// high starts at (0, 3) and ends at (0, 0). Other chunks keep the points they have.
void chunkApplyAllowedStartEndPoints() {
  if (!isRevurazaClimbChunk()) return;
  builderSession.startChunkHor = 0;
  builderSession.startChunkVer = chunkHeader.chunkHeight - 1;
  builderSession.endChunkHor = 0;
  builderSession.endChunkVer = 0;
}

// The stored value is handed back unconverted, so callers should test its truth, not compare it
// with 1. An explicit false also counts as a word and frees even a freefall chunk.
gm::Value getChunkHasFixedStartEndPoints() {
  // The phase data's word, when it has one, beats the chunk kind.
  // An object edited in its place counts as no word at all.
  if (const double entry = chunkPhaseEntry();
      entry >= 0 && gm::ds_map_exists(entry, "fixedStartEnd") && !gm::ds_map_is_map(entry, "fixedStartEnd"))
    return gm::ds_map_find_value(entry, "fixedStartEnd");
  return isBonusChunk() || isVazazidorTowerChunk() || isZezeziduzFreefallChunk() ? 1 : 0;
}

// Must run again after a resize, because the freefall's end row and negative positions are worked
// out from the chunk size at the time of the call.
void chunkSetFixedStartEndPoints() {
  if (isZezeziduzFreefallChunk()) {
    builderSession.startChunkHor = 1;
    builderSession.startChunkVer = 0;
    builderSession.endChunkHor = 1;
    builderSession.endChunkVer = chunkHeader.chunkHeight - 1;
  }
  const double phaseMap = chunkPhaseEntry();
  // An object's handle is a number too: such a value edited into the file is no flag or position.
  const auto plain = [phaseMap](const char* key) {
    return gm::ds_map_is_map(phaseMap, key) ? gm::Value() : gm::ds_map_find_value(phaseMap, key);
  };
  // The handle is tested first so that plain never looks into map -1. Without a true flag the
  // positions in the phase data are ignored, but the freefall's points set above remain.
  if (phaseMap < 0 || !plain("fixedStartEnd").truthy()) return;
  struct Fixed {
    const char* key;
    double* section;
    double count;  // a negative value counts back from it
  };
  const Fixed fixed[] = {{"startX", &builderSession.startChunkHor, chunkHeader.chunkWidth},
                         {"startY", &builderSession.startChunkVer, chunkHeader.chunkHeight},
                         {"endX", &builderSession.endChunkHor, chunkHeader.chunkWidth},
                         {"endY", &builderSession.endChunkVer, chunkHeader.chunkHeight}};
  // Keys are independent: a missing or non-numeric one leaves its field as it was. With a width of
  // 5, endX -1 becomes column 4, while startX 7 stays 7, since nothing is clamped here.
  for (const Fixed& f : fixed) {
    if (!gm::ds_map_exists(phaseMap, f.key)) continue;
    const gm::Value v = plain(f.key);
    if (!v.isNumber()) continue;
    *f.section = v.asReal() < 0 ? f.count + v.asReal() : v.asReal();
  }
}

void chunkCorrectStartEndPoints() {
  const gm::Value rows = getDisallowedStartEndRows(themeCatalogue.selectedTheme, selectedPhaseWord());
  // Never past the chunk's last row: there a forbidden row is kept.
  const double last = chunkHeader.chunkHeight - 1;
  // The bound also ends the loop. For theme 2 "PUZZLE" row 0 moves to 1 in a chunk 3 high, but
  // stays 0 in a chunk 1 high.
  while (rowForbidden(rows, builderSession.startChunkVer) && builderSession.startChunkVer + 1 <= last)
    builderSession.startChunkVer += 1;
  while (rowForbidden(rows, builderSession.endChunkVer) && builderSession.endChunkVer + 1 <= last)
    builderSession.endChunkVer += 1;
}

// The type check comes first because asString needs a string; it also makes the default undefined
// arguments give 0, and a theme passed as the text "2" too.
double getRedZoneYExpand(const gm::Value& theme, const gm::Value& phase) {
  if (!theme.isNumber() || !phase.isString()) return 0;
  const std::string& p = phase.asString();
  if (theme == gm::Value(2)) return p == "PUZZLE" ? 8 : 0;
  if (theme == gm::Value(4)) return p == "LEFTRIGHTFLAT" || p == "ZIGZAGUPDOWN" ? 3 : 0;
  if (theme == gm::Value(5)) {
    if (p == "ZIGZAG") return 6;
    if (p == "DPADS") return 4;
    if (p == "MAINFRAME") return 1;
  }
  return 0;
}

namespace {

// The far corner is inclusive, hence the - 1: x1 672 with a width of 96 gives x2 767. Code that
// loops over pixels or tiles has to add the 1 back.
gm::Value rectangle(double x1, double y1, double w, double h) {
  return gm::Value::array({x1, y1, x1 + w - 1, y1 + h - 1});
}

// The 6 x 3 tile rectangle centred on a vertical chunk's section column.
gm::Value verticalRectangle(double column, double y1) {
  return rectangle(
      (column + 0.5) * builderSession.sectionWidth * assetCatalogue.tileWidth - 3 * assetCatalogue.tileWidth,
      y1, 6 * assetCatalogue.tileWidth, 3 * assetCatalogue.tileHeight);
}

// An ordinary chunk's: two tile columns, rows 5 to 10 of the section and the
// top pixel row of row 11, raised by the theme and phase's rows.
gm::Value ordinaryRectangle(double x1, double row) {
  // With sections of 24 rows and 16-pixel tiles, section row 2 gives y1 = 768 + 96 - 16 = 848 and
  // y2 = 848 + 96 = 944. y2 is fixed before the raise, so a raise of 8 moves only the top, to 720,
  // and the floor row derived from y2 stays put.
  double y1 = row * builderSession.sectionHeight * assetCatalogue.tileHeight +
              (builderSession.sectionHeight / 4) * assetCatalogue.tileHeight - assetCatalogue.tileHeight;
  const double y2 = y1 + (builderSession.sectionHeight / 4) * assetCatalogue.tileHeight;
  const double raise = getRedZoneYExpand(themeCatalogue.selectedTheme, selectedPhaseWord());
  if (raise != 0) y1 -= raise * assetCatalogue.tileHeight;
  return gm::Value::array({x1, y1, x1 + 2 * assetCatalogue.tileWidth - 1, y2});
}

}  // namespace

// Towers ignore the start section: the left one starts at the chunk's bottom, the right one at its
// top. Vertical chunks take the three tile rows at the edge of the section where travel begins,
// the top when going down and the bottom when going up.
gm::Value getStartPointNoBuildCoordinates() {
  const double c = builderSession.startChunkHor, r = builderSession.startChunkVer;
  if (isVazazidorTowerChunk()) {
    const double h = 3 * assetCatalogue.tileHeight;
    return rectangle(getChunkLeft() + 9 * assetCatalogue.tileWidth,
                     isVazazidorTowerLeftChunk() ? getChunkBottom() - h : getChunkTop(),
                     6 * assetCatalogue.tileWidth, h);
  }
  if (isVerticalDownChunk())
    return verticalRectangle(c, r * builderSession.sectionHeight * assetCatalogue.tileHeight);
  if (isVerticalUpChunk())
    return verticalRectangle(c, (r + 1) * builderSession.sectionHeight * assetCatalogue.tileHeight -
                                    3 * assetCatalogue.tileHeight);
  return ordinaryRectangle(c * builderSession.sectionWidth * assetCatalogue.tileWidth, r);
}

// Mirrors the start: towers and vertical chunks use the opposite edge, and ordinary chunks the
// last two tile columns of the end section. The foyer has a special rectangle only here; its start
// is an ordinary one.
gm::Value getEndPointNoBuildCoordinates() {
  const double c = builderSession.endChunkHor, r = builderSession.endChunkVer;
  if (isVazazidorTowerChunk() || isVazazidorFoyerChunk()) {
    const double w = 6 * assetCatalogue.tileWidth, h = 3 * assetCatalogue.tileHeight;
    return rectangle(getChunkRight() - w - 9 * assetCatalogue.tileWidth,
                     isVazazidorTowerRightChunk() ? getChunkBottom() - h : getChunkTop(), w, h);
  }
  if (isVerticalDownChunk())
    return verticalRectangle(c, (r + 1) * builderSession.sectionHeight * assetCatalogue.tileHeight -
                                    3 * assetCatalogue.tileHeight);
  if (isVerticalUpChunk())
    return verticalRectangle(c, r * builderSession.sectionHeight * assetCatalogue.tileHeight);
  return ordinaryRectangle(
      (c + 1) * builderSession.sectionWidth * assetCatalogue.tileWidth - 2 * assetCatalogue.tileWidth, r);
}

void builderClearRedZones() {
  // Both rectangles are taken before anything is deleted.
  const gm::Value zones[] = {getStartPointNoBuildCoordinates(), getEndPointNoBuildCoordinates()};
  for (const gm::Value& zone : zones) {
    // Adding 1 turns the inclusive corner into an exclusive bound, so objects and tiles that touch
    // only the last pixel row are still caught.
    const double left = zone.at(std::size_t{0}).asReal(), top = zone.at(std::size_t{1}).asReal();
    const double right = zone.at(std::size_t{2}).asReal() + 1, bottom = zone.at(std::size_t{3}).asReal() + 1;
    const double found = gm::ds_list_create();
    findBuilderPlacedObjectRectangleList(left, top, right, bottom, found, gm::noone);
    // The matches are collected first and deleted afterwards, so the search is not disturbed. Each
    // deletion returns an undo action, which is freed here because nobody else will own it.
    for (double i = 0, n = gm::ds_list_size(found); i < n; ++i)
      freeUndoAction(builderDeleteAsset(gm::ds_list_find_value(found, i).asReal()));
    gm::ds_list_destroy(found);
    // Solid cells lie one grid row below the pixel row they stand for, hence the added tile
    // height. A zone from 464 to 560 empties cell rows 30 to 36.
    for (double x = left; x < right; x += assetCatalogue.tileWidth)
      for (double y = top + assetCatalogue.tileHeight; y < bottom + assetCatalogue.tileHeight;
           y += assetCatalogue.tileHeight)
        deleteTile(gm::div_(x, assetCatalogue.tileWidth), gm::div_(y, assetCatalogue.tileHeight), false);
  }
}

// Walls are tested whatever the side, since they belong to neither point; side only chooses
// between the floors. A tower has no floor test at all and a foyer none for its end.
bool checkStartEndPointPlacedTiles(const gm::Value& side) {
  const gm::Value s = side.isUndefined() ? gm::Value(0) : side;
  const bool onlyStart = s == gm::Value(-1), onlyEnd = s == gm::Value(1);
  if (isBonusChunk() || isVerticalDownChunk() || isVerticalUpChunk() || getChunkHasCustomPhase()) return true;
  bool checkStart = true, checkEnd = true;
  const gm::Value start = getStartPointNoBuildCoordinates(), end = getEndPointNoBuildCoordinates();
  const double height = chunkHeader.chunkHeight * builderSession.sectionHeight * assetCatalogue.tileHeight;
  const auto solid = [](double x, double y) { return checkTile(x, y, false, false) != gm::Value(-4); };
  const double right = getChunkRight() - assetCatalogue.tileWidth;
  if (isVazazidorTowerChunk()) {
    checkStart = checkEnd = false;
    // Starting one tile down and stopping at the chunk height covers every cell row once: 1 to 72
    // for three sections of 24.
    for (double yy = getChunkTop(); yy < height; yy += assetCatalogue.tileHeight) {
      if (!solid(getChunkLeft(), yy + assetCatalogue.tileHeight) ||
          !solid(right, yy + assetCatalogue.tileHeight))
        return false;
    }
  } else if (isVazazidorFoyerChunk()) {
    checkEnd = false;
    for (double yy = getChunkTop(); yy < height; yy += assetCatalogue.tileHeight) {
      if (!solid(right, yy + assetCatalogue.tileHeight)) return false;
    }
  }
  // One tile height leads from the rectangle's last row to the row beneath, the second allows for
  // the cell offset. A y2 of 944 therefore tests y 976, cell row 61, at each tile column of the
  // rectangle.
  const auto floor = [&](const gm::Value& r) {
    const double y = r.at(std::size_t{3}).asReal() + 2 * assetCatalogue.tileHeight;
    for (double x = r.at(std::size_t{0}).asReal(); x < r.at(std::size_t{2}).asReal();
         x += assetCatalogue.tileWidth) {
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

// Walks the depth list, so an object counts only once it is entered there. Entries that are no
// arrays or whose instance is gone are skipped, and the walk stops as soon as all three pieces are
// seen.
bool checkStartEndBonusTeleporter() {
  gm::List* order = gm::listFromHandle(builderSession.depthList);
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
