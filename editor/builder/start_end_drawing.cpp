/*
 * Chooses by chunk kind which start and end shapes to draw, works out their corners in zoomed
 * surface pixels and issues them through one shared table of drawing functions.
 * builderDrawStartEnd is the dispatcher: towers and vertical chunks go to their own drawers and
 * return, a foyer borrows the tower's end side, and the remaining kinds are drawn in its own body.
 * That body can also delete solid tiles under the zones, which the tower and vertical drawers
 * never do. Colour and alpha are state that outlasts a call, so the order of the setter calls
 * matters, to later drawing as well.
 */
#include "editor/builder/start_end_drawing.h"

#include <cmath>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/start_end_points.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

constexpr double kWhite = 16777215;
constexpr double kStartEdgeSprite = 741, kStartBottomSprite = 742, kStartTopSprite = 745;

// Adapts the runtime call to the four-argument pointer in the table; the fixed false asks for a
// filled rectangle, not an outline.
void runtimeRectangle(double x1, double y1, double x2, double y2) {
  gm::draw_rectangle(x1, y1, x2, y2, false);
}

const StartEndDrawCalls kRuntime{gm::draw_set_colour, gm::draw_set_alpha, runtimeRectangle,
                                 gm::draw_sprite_ext};
// Every drawer here reads this pointer, so a swap affects them all until it is set back.
const StartEndDrawCalls* calls = &kRuntime;

// Falls back to a fixed colour when there is no builder object, so drawing still works without
// one. The builder's own value loses any fraction here, unlike the green below.
double errorColour() {
  const objBuilderGlobal* b = builder();
  return b ? std::trunc(b->errorCol) : 3947747;
}
double greenColour() {
  const objBuilderGlobal* b = builder();
  return b ? b->greenCol : 1616152;
}

void white() {
  calls->setColour(kWhite);
  calls->setAlpha(1);
}

// An empty Value stands in when the selected theme and phase have no entry, so the pointer is
// never dereferenced as null.
gm::Value chunkPhaseWord() {
  const gm::Value* w = phaseWordAt(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase);
  return w ? *w : gm::Value();
}

// Faces right in the left half of the chunk, the middle column of an odd width included.
double startFacing() {
  return builderSession.startChunkHor <= std::ceil(chunkHeader.chunkWidth / 2) - 1 ? 1 : -1;
}

// Deletes the solid tiles drawn inside the surface rectangle [x1, x2) x [y1, y2].
void deleteTilesUnder(double sx1, double sx2, double sy1, double sy2) {
  // Tiles are addressed by the row below the cell they fill, hence the start one tile height down
  // and the inclusive lower end. A zone from y 464 to 576 with 16-pixel tiles visits 480 to 576,
  // which is rows 30 to 36.
  const double x1 = getXInResizedSurface(sx1), x2 = getXInResizedSurface(sx2);
  const double y1 = getYInResizedSurface(sy1), y2 = getYInResizedSurface(sy2);
  // The runtime's tolerant comparisons: an un-zoomed edge can miss its row by a rounding.
  for (double x = x1; tolLess(x, x2); x += assetCatalogue.tileWidth)
    for (double y = y1 + assetCatalogue.tileHeight; tolLessEq(y, y2); y += assetCatalogue.tileHeight)
      deleteTile(gm::div_(x, assetCatalogue.tileWidth), gm::div_(y, assetCatalogue.tileHeight), false);
}

// The tower drawers' wall marks: every tile row of the column without a solid tile.
void markEmptyWallRows(double column, std::vector<std::pair<double, double>>& marks) {
  // Here column and yy are unzoomed chunk pixels, as checkTile takes them, while the stored marks
  // are zoomed surface pixels. The lookup is one tile height below the drawn cell because a tile's
  // row lies under the cell it fills; -4 is the answer for no tile.
  const double px = getXInBuilderSurface(column);
  for (double yy = getChunkTop();
       yy < chunkHeader.chunkHeight * builderSession.sectionHeight * assetCatalogue.tileHeight;
       yy += assetCatalogue.tileHeight)
    if (checkTile(column, yy + assetCatalogue.tileHeight) == gm::Value(-4))
      marks.emplace_back(px, getYInBuilderSurface(yy));
}

// The rectangle includes its far corner, so one pixel comes off each side to keep neighbouring
// marks from overlapping, which would show at half alpha.
void drawMarks(const std::vector<std::pair<double, double>>& marks, double tw, double th) {
  for (const auto& [x, y] : marks) calls->rectangle(x, y, x + tw - 1, y + th - 1);
}

// Mixed units: zx and zy are the red zone's upper left corner in zoomed surface pixels, edgeColumn
// is the wall column's x in unzoomed chunk pixels.
struct TowerSide {
  double zx, zy, edgeColumn;
};

TowerSide towerSide(bool end, bool atTop) {
  const double tw = assetCatalogue.tileWidth * builderView.builderViewZoom,
               th = assetCatalogue.tileHeight * builderView.builderViewZoom;
  // The end side measures from the left edge of the last section, the start side from the chunk's
  // left edge, so both offsets below count from a section's own corner.
  const double x0 =
      end ? getXInBuilderSurface(getChunkRight() - builderSession.sectionWidth * assetCatalogue.tileWidth)
          : getXInBuilderSurface(getChunkLeft());
  const double y0 =
      atTop
          ? getYInBuilderSurface(getChunkTop())
          : getYInBuilderSurface(getChunkBottom() - builderSession.sectionHeight * assetCatalogue.tileHeight);
  // The zone is 6 columns by 3 rows and sits 9 columns in from its wall. In a section 30 tiles
  // wide that puts the start zone at columns 9 to 14 and the end zone at 30 - 9 - 6 = 15 to 20.
  return {x0 + (end ? builderSession.sectionWidth - 9 - 6 : 9) * tw,
          atTop ? y0 : y0 + (builderSession.sectionHeight - 3) * th,
          end ? getChunkRight() - assetCatalogue.tileWidth : getChunkLeft()};
}

// Centred on the six-column zone, three tiles from its left edge, and standing on the chunk's
// bottom. A negative x scale mirrors it for the end side.
void towerMarker(const TowerSide& s, bool end) {
  const double z = builderView.builderViewZoom;
  calls->sprite(kStartBottomSprite, 0, gm::round(s.zx + 3 * assetCatalogue.tileWidth * z),
                getYInBuilderSurface(getChunkBottom()), end ? -z : z, z, 0, kWhite, 1);
}

void drawTowerSide(bool end, bool hideAreas, bool atTop) {
  const double tw = assetCatalogue.tileWidth * builderView.builderViewZoom,
               th = assetCatalogue.tileHeight * builderView.builderViewZoom;
  const TowerSide s = towerSide(end, atTop);
  if (!hideAreas) {
    calls->setColour(errorColour());
    calls->setAlpha(0.5);
    calls->rectangle(s.zx, s.zy, s.zx + 6 * tw - 1, s.zy + 3 * th - 1);
    calls->setColour(greenColour());
    std::vector<std::pair<double, double>> marks;
    markEmptyWallRows(s.edgeColumn, marks);
    drawMarks(marks, tw, th);
  }
  // Runs even when the areas are hidden or no marker follows, so a tower side always leaves white
  // at full alpha behind.
  white();
  if (!atTop) towerMarker(s, end);
}

}  // namespace

// Keeps the pointer, not a copy: the table must outlive every drawing made while it is set.
void setStartEndDrawCalls(const StartEndDrawCalls* c) { calls = c ? c : &kRuntime; }

void builderDrawStartVertical(bool hideRedZone, bool startAtTop) {
  const double tw = assetCatalogue.tileWidth * builderView.builderViewZoom,
               th = assetCatalogue.tileHeight * builderView.builderViewZoom;
  const double sx = getXInBuilderSurface(
      getChunkLeft() + builderSession.startChunkHor * assetCatalogue.tileWidth * builderSession.sectionWidth);
  const double sy =
      getYInBuilderSurface(getChunkTop() + builderSession.startChunkVer * assetCatalogue.tileHeight *
                                               builderSession.sectionHeight);
  // Centres the six-column zone in the section: with 30 columns, round(15 - 3) = 12.
  const double bx = sx + gm::round(builderSession.sectionWidth / 2 - 6.0 / 2) * tw;
  const double by = startAtTop ? sy : sy + (builderSession.sectionHeight - 3) * th;
  if (!hideRedZone) {
    calls->setColour(errorColour());
    calls->setAlpha(0.5);
    calls->rectangle(bx, by, bx + 6 * tw - 1, by + 3 * th - 1);
  }
  white();
  const double z = builderView.builderViewZoom;
  calls->sprite(startAtTop ? kStartTopSprite : kStartBottomSprite, 0, gm::round(bx + 3 * tw),
                startAtTop ? by : by + 3 * th, startFacing() * z, z, 0, kWhite, 1);
}

// Returns before touching the draw state when hidden. Otherwise it ends without white(), so the
// error colour and alpha 0.5 remain set for whatever draws next.
void builderDrawEndVertical(bool hideAreas, bool atTop) {
  if (hideAreas) return;
  const double tw = assetCatalogue.tileWidth * builderView.builderViewZoom,
               th = assetCatalogue.tileHeight * builderView.builderViewZoom;
  const double x0 = getXInBuilderSurface(
      getChunkLeft() + builderSession.endChunkHor * assetCatalogue.tileWidth * builderSession.sectionWidth);
  const double y0 = getYInBuilderSurface(
      getChunkTop() + builderSession.endChunkVer * assetCatalogue.tileHeight * builderSession.sectionHeight);
  const double zx = x0 + gm::round(builderSession.sectionWidth / 2 - 6.0 / 2) * tw;
  const double zy = atTop ? y0 : y0 + (builderSession.sectionHeight - 3) * th;
  calls->setColour(errorColour());
  calls->setAlpha(0.5);
  calls->rectangle(zx, zy, zx + 6 * tw - 1, zy + 3 * th - 1);
}

void builderDrawStartVerticalVazazidorTower(bool hideAreas, bool atTop) {
  drawTowerSide(false, hideAreas, atTop);
}

void builderDrawEndVerticalVazazidorTower(bool hideAreas, bool atTop) {
  drawTowerSide(true, hideAreas, atTop);
}

void builderDrawStartEndVazazidorTower(bool hideAreas) {
  const bool left = isVazazidorTowerLeftChunk();
  const double tw = assetCatalogue.tileWidth * builderView.builderViewZoom,
               th = assetCatalogue.tileHeight * builderView.builderViewZoom;
  // The two zones lie at opposite heights: in a left chunk the start is at the bottom and the end
  // at the top, in any other chunk the reverse. The marker below goes to whichever side is at the
  // bottom.
  const TowerSide start = towerSide(false, !left), end = towerSide(true, left);
  if (!hideAreas) {
    calls->setColour(errorColour());
    calls->setAlpha(0.5);
    for (const TowerSide& s : {start, end})
      calls->rectangle(s.zx, s.zy, s.zx + 6 * tw - 1, s.zy + 3 * th - 1);
    // Both walls are scanned in one loop, so marks alternate left and right row by row, and they
    // are drawn after both red zones.
    std::vector<std::pair<double, double>> marks;
    const double lx = getXInBuilderSurface(start.edgeColumn), rx = getXInBuilderSurface(end.edgeColumn);
    for (double yy = getChunkTop();
         yy < chunkHeader.chunkHeight * builderSession.sectionHeight * assetCatalogue.tileHeight;
         yy += assetCatalogue.tileHeight) {
      if (checkTile(start.edgeColumn, yy + assetCatalogue.tileHeight) == gm::Value(-4))
        marks.emplace_back(lx, getYInBuilderSurface(yy));
      if (checkTile(end.edgeColumn, yy + assetCatalogue.tileHeight) == gm::Value(-4))
        marks.emplace_back(rx, getYInBuilderSurface(yy));
    }
    calls->setColour(greenColour());
    drawMarks(marks, tw, th);
  }
  white();
  towerMarker(left ? start : end, !left);
}

void builderDrawStartEnd(bool hideRedZoneArg, bool deleteAreaTiles) {
  const objBuilderGlobal* b = builder();
  if (b && b->hideStartEndAreas) return;
  // A custom phase hides the zones just as the argument does, and with them the tile deletion,
  // since that happens only while zones are drawn.
  const bool hideRedZone = hideRedZoneArg || getChunkHasCustomPhase();
  bool foyer = false;
  if (isBonusChunk()) return;
  if (isVazazidorTowerLeftChunk()) {
    builderDrawStartVerticalVazazidorTower(hideRedZone, false);
    builderDrawEndVerticalVazazidorTower(hideRedZone, true);
    return;
  }
  if (isVazazidorTowerRightChunk()) {
    builderDrawStartVerticalVazazidorTower(hideRedZone, true);
    builderDrawEndVerticalVazazidorTower(hideRedZone, false);
    return;
  }
  // No return here: the foyer takes its end from the tower drawer and then falls through to the
  // ordinary start below, with the flag keeping the ordinary end out.
  if (isVazazidorFoyerChunk()) {
    builderDrawEndVerticalVazazidorTower(hideRedZone, true);
    foyer = true;
  } else if (isVerticalDownChunk()) {
    builderDrawStartVertical(hideRedZone, true);
    builderDrawEndVertical(hideRedZone, false);
    return;
  } else if (isVerticalUpChunk()) {
    builderDrawStartVertical(hideRedZone, false);
    builderDrawEndVertical(hideRedZone, true);
    return;
  }

  // A quarter of the section height sets the zone's rows. With 24 rows q is 6, so the zone begins
  // 5 rows down and is 7 rows tall, ending at row 12.
  const double z = builderView.builderViewZoom, tw = assetCatalogue.tileWidth * z,
               th = assetCatalogue.tileHeight * z, q = builderSession.sectionHeight / 4;
  const double sx = getXInBuilderSurface(builderSession.startChunkHor * builderSession.sectionWidth *
                                         assetCatalogue.tileWidth);
  const double sy = getYInBuilderSurface(builderSession.startChunkVer * builderSession.sectionHeight *
                                         assetCatalogue.tileHeight);
  const double ex = getXInBuilderSurface((builderSession.endChunkHor + 1) * builderSession.sectionWidth *
                                         assetCatalogue.tileWidth);
  const double ey = getYInBuilderSurface(builderSession.endChunkVer * builderSession.sectionHeight *
                                         assetCatalogue.tileHeight);
  const double w = 2 * tw;
  double startTop = sy + (q - 1) * th, endTop = ey + (q - 1) * th, h = (q + 1) * th;
  const double startBottom = startTop + h, endBottom = endTop + h;
  // The bottoms were fixed above, so raising moves the tops alone. With r = 3 and 16-pixel tiles a
  // top of 464 becomes 416 and the height grows from 112 to 160, still ending at 576.
  if (const double r = getRedZoneYExpand(themeCatalogue.selectedTheme, chunkPhaseWord()); r != 0) {
    startTop -= r * th;
    endTop -= r * th;
    h += r * th;
  }
  if (!hideRedZone) {
    calls->setColour(errorColour());
    calls->setAlpha(0.5);
    calls->rectangle(sx, startTop, sx + w - 1, startTop + h - 1);
    if (deleteAreaTiles) deleteTilesUnder(sx, sx + w, startTop, startTop + h);
    if (!foyer) {
      // Its right corner is the section's edge itself.
      calls->rectangle(ex - w, endTop, ex, endTop + h - 1);
      if (deleteAreaTiles) deleteTilesUnder(ex - w, ex, endTop, endTop + h);
    }
    // The floor cells right under the zones that hold no solid tile.
    calls->setColour(greenColour());
    std::vector<std::pair<double, double>> missing;
    // Cells 0 and 1 are the start zone's two columns, 2 and 3 the end zone's; a foyer stops after
    // the first pair.
    for (int k = 0; k < 4; ++k) {
      if (k >= 2 && foyer) break;
      const double px = k < 2 ? sx + k * tw : ex - 2 * tw + (k - 2) * tw;
      const double py = k < 2 ? startBottom : endBottom;
      // Converts back to unzoomed pixels and rounds, so zoom fractions cannot select a
      // neighbouring tile.
      const double cx = gm::round(getXInResizedSurface(px)),
                   cy = gm::round(getYInResizedSurface(py) + assetCatalogue.tileHeight);
      // Deleting comes before the check, so a floor tile removed here is marked as missing in this
      // same call.
      if (deleteAreaTiles)
        deleteTile(gm::div_(cx, assetCatalogue.tileWidth), gm::div_(cy, assetCatalogue.tileHeight), false);
      if (checkTile(cx, cy, false, false) == gm::Value(-4)) missing.emplace_back(px, py);
    }
    drawMarks(missing, tw, th);
  }
  white();

  // The first column is tested before the last, so in a chunk one section wide the marker faces
  // right. Columns in between put it at the middle of the section, on the top edge in row 0 and on
  // the bottom edge in other rows.
  double sprite = kStartEdgeSprite, x, y, xs = 1;
  if (tolEq(builderSession.startChunkHor, 0)) {
    x = sx + tw, y = startBottom - th;
  } else if (tolEq(builderSession.startChunkHor, chunkHeader.chunkWidth - 1)) {
    x = sx + builderSession.sectionWidth * tw - tw, y = startBottom - th, xs = -1;
  } else {
    sprite = tolEq(builderSession.startChunkVer, 0) ? kStartTopSprite : kStartBottomSprite;
    x = gm::round(sx + builderSession.sectionWidth * tw / 2);
    y = tolEq(builderSession.startChunkVer, 0) ? sy : sy + builderSession.sectionHeight * th;
    xs = startFacing();
  }
  calls->sprite(sprite, 0, x, y, xs * z, z, 0, kWhite, 1);
}

}  // namespace morvick
