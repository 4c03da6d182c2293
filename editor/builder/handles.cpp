/*
 * Draws the drag handles of placed objects in the builder and turns mouse presses and drags on
 * them into changes of size, anchor point, path and peak. A handler works one step per call: it
 * draws, tests for a press, then applies the drag, and the drag state lives in objBuilderGlobal so
 * that it lasts from call to call. Stretch, path and peak drags push their undo entry at the
 * press, before anything on the object changes. Positions for drawing and hit tests go through
 * getXInBuilderSurface and its y twin, while the mouse goes through getXInResizedSurface and its y
 * twin before it is compared with object positions. New values move in whole tiles and are checked
 * against the chunk's bounds.
 */
#include "editor/builder/handles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/move_object_data.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/palette_asset.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_draw.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/undo.h"
#include "editor/builder/undo_reverts.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/common/array_helpers.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {

namespace {

// The handles' pictures: across, up and down, and at the corners.
constexpr double kHorStretchSprite = 992, kVerStretchSprite = 993, kDiagonalStretchSprite = 994;
constexpr double kPathCircleSprite = 42;

// Handles are drawn at half size at zoom 1, where a whole one would hide a small object.
double handleScale() { return tolEq(builderView.builderViewZoom, 1) ? 0.5 : 1; }

// Whole tiles between an edge and the mouse, counted towards zero, with the
// sign of the distance (positive outwards).
struct TileSteps {
  // count is a whole number and never negative; the direction lies in sign alone, so sign * count
  // is the signed change in tiles.
  double sign = 0, count = 0;
};
// Takes off one tile at a time. With a tile of 16, a distance of 40 gives sign 1 and count 2, and
// -20 gives sign -1 and count 1. A distance of exactly one tile already counts as a step. The tile
// must be above zero, or the loop would never end.
TileSteps wholeTiles(double distance, double tile) {
  TileSteps t{gm::sign(distance), 0};
  while (!tolLess(std::fabs(distance) - tile, 0)) {
    distance -= gm::sign(distance) * tile;
    ++t.count;
  }
  return t;
}

// The list rule: only listed sizes, or every size but the listed ones.
bool sizeAllowed(const gm::Value& listMode, const gm::Value& list, double size) {
  // The comparison covers both modes at once. With 1, 2 and 4 listed, a true mode refuses 3 and a
  // false mode refuses 1, 2 and 4. An empty list therefore allows nothing in true mode and every
  // positive size in false mode. Zero and negative sizes fail in both.
  return listMode.truthy() == arrayContains(list, size) && size > 0;
}

// The size list of a one-axis record entry: [list mode, size, size, ...].
gm::Value sizesAfterMode(const gm::Value& values) {
  // A value that is not an array gives an empty list, and an array holding the mode alone does
  // too.
  std::vector<gm::Value> sizes;
  for (std::size_t i = 1; values.isArray() && i < values.arrayLength(); ++i) sizes.push_back(values.at(i));
  return gm::Value::array(std::move(sizes));
}

// Wraps a single action in a list of its own, so that one drag makes one undo step.
void pushStretchEntry(std::initializer_list<gm::Value> action) {
  addListToUndoStack(dsListCreateValues({gm::Value::array(action)}));
}

// The chosen axis of a one-axis stretch: the drag state, the record keys,
// and how the object's size and position along it are read and written.
struct StretchAxis {
  // A pointer to member, so that the two axes run the same code and yet keep separate drag states.
  double objBuilderGlobal::*dragging;
  const char* key;
  const char* valuesKey;
  UndoKind kind;
  bool horizontal;
};

// Needs no record of where the drag began: the edges are worked out again from the object on each
// call, so the mouse is measured against the edge as the last call left it. Once an edge has
// caught up, the distance falls below a tile and nothing more changes until the mouse moves on.
void handleOneAxisStretching(const StretchAxis& axis) {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b || !builderSession.canUseEditor) return;
  auto* o = gm::instance<objBuilderPlacedObject>(b->selectedObjectID);
  if (!o) return;
  const double record = getAssetPropertiesMap(o->category, o->categorySelection);
  if (!recordFlag(record, axis.key)) return;
  const double left = o->x + o->maskOriginXOffset, right = left + o->maskWidth * assetCatalogue.tileWidth;
  const double top = o->y + o->maskOriginYOffset, bottom = top + o->maskHeight * assetCatalogue.tileHeight;
  const double s = handleScale();
  const double sprite = axis.horizontal ? kHorStretchSprite : kVerStretchSprite;
  const double W = gm::sprite_get_width(sprite), H = gm::sprite_get_height(sprite);
  // A reference into the builder object, so writes here last beyond this call. 0 means no drag, 1
  // the far edge (right or bottom), -1 the near edge (left or top).
  double& dragging = b->*axis.dragging;
  // Handle places on the builder surface: the far one (right or bottom) first.
  double farX, farY, nearX, nearY;
  if (axis.horizontal) {
    const double midY = top + gm::round((bottom - top) / 2);
    // The handles sit inside the object, one handle length in from the edge. Dividing by the zoom
    // keeps that length the same on the surface at any zoom. The near handle is the same picture
    // mirrored by a negative scale.
    farX = getXInBuilderSurface(right - W / builderView.builderViewZoom * s);
    nearX = getXInBuilderSurface(left + W / builderView.builderViewZoom * s);
    farY = nearY = getYInBuilderSurface(midY);
    gm::draw_sprite_ext(sprite, 0, farX, farY, s, s, 0, gm::c_white, 1);
    gm::draw_sprite_ext(sprite, 0, nearX, nearY, -s, s, 0, gm::c_white, 1);
  } else {
    const double midX = left + gm::round((right - left) / 2);
    farX = nearX = getXInBuilderSurface(midX);
    farY = getYInBuilderSurface(bottom - H / builderView.builderViewZoom * s);
    nearY = getYInBuilderSurface(top + H / builderView.builderViewZoom * s);
    gm::draw_sprite_ext(sprite, 0, farX, farY, s, s, 0, gm::c_white, 1);
    gm::draw_sprite_ext(sprite, 0, nearX, nearY, s, -s, 0, gm::c_white, 1);
  }
  if (gm::mouse_check_button_pressed(gm::mb_left)) {
    // The hit boxes are in surface pixels, so they take the handle scale but not the zoom. The
    // mirrored near handle reaches back from its drawing point, hence its box runs from nearX - w
    // to nearX, or from nearY - h to nearY.
    const double w = W * s, h = H * s;
    const double previous = dragging;
    if (axis.horizontal) {
      const double y0 = gm::sprite_get_yoffset(sprite) * s;
      // The far handle is tested first, so it wins where the two overlap on a small object.
      if (mouseInsideSection(farX, farY - y0, farX + w, farY + h - y0))
        dragging = 1;
      else if (mouseInsideSection(nearX - w, nearY - y0, nearX, nearY + h - y0))
        dragging = -1;
    } else {
      const double x0 = gm::sprite_get_xoffset(sprite) * s;
      if (mouseInsideSection(farX - x0, farY, farX - x0 + w, farY + h))
        dragging = 1;
      else if (mouseInsideSection(nearX - x0, nearY - h, nearX - x0 + w, nearY))
        dragging = -1;
    }
    // The entry needs the position as well as the size, because dragging the near edge changes
    // both. The test on the old state keeps a press that hits no handle from adding an entry.
    if (dragging != previous && dragging != 0)
      pushStretchEntry({gm::Value::int64(undoKindNumber(axis.kind)), b->selectedObjectID,
                        axis.horizontal ? o->maskWidth : o->maskHeight, axis.horizontal ? o->x : o->y});
  }
  if (dragging == 0) return;
  b->canDrawSelectedAsset = false;
  b->movingObject = false;
  // Release ends the drag before any resizing, so the object keeps the size set by the previous
  // call.
  if (!gm::mouse_check_button(gm::mb_left)) {
    dragging = 0;
    return;
  }
  const double tile = axis.horizontal ? assetCatalogue.tileWidth : assetCatalogue.tileHeight;
  const double farEdge = axis.horizontal ? right : bottom, nearEdge = axis.horizontal ? left : top;
  const double mouse =
      axis.horizontal ? getXInResizedSurface(gm::mouse_x()) : getYInResizedSurface(gm::mouse_y());
  // Both distances are taken outwards, so a positive count means growth whichever edge is dragged.
  // With the left edge at 64 and the mouse at 30, the distance is 34, which is two tiles of 16.
  const TileSteps t = wholeTiles(dragging == 1 ? mouse - farEdge : nearEdge - mouse, tile);
  const gm::Value values = recordValue(record, axis.valuesKey);
  double& size = axis.horizontal ? o->maskWidth : o->maskHeight;
  const double newSize = size + t.sign * t.count;
  const double shift = t.sign * t.count * tile;
  const double chunkNear = axis.horizontal ? getChunkLeft() : getChunkTop();
  const double chunkFar = axis.horizontal ? getChunkRight() : getChunkBottom();
  // A refused size drops the whole step and does not fall back to a smaller one. With only 1, 2
  // and 4 allowed and a size of 2, the mouse one tile out asks for 3 and nothing happens; two
  // tiles out it asks for 4 and the object jumps there.
  if (!sizeAllowed(arrayElement(values, 0), sizesAfterMode(values), newSize)) return;
  // Only the dragged edge can leave the chunk, so only that one is checked. A step that would
  // overshoot is refused, not shortened to fit.
  if (dragging != 1 && tolLess(nearEdge - shift, chunkNear)) return;
  if (dragging != -1 && tolLess(chunkFar, farEdge + shift)) return;
  size = newSize;
  if (dragging != -1) return;
  // The near edge moves: the position follows so that the far edge stays.
  const double previousX = o->x, previousY = o->y;
  double& position = axis.horizontal ? o->x : o->y;
  // For example, with tiles of 16 and no mask offset, an object at 64 and 2 tiles wide ends at 96.
  // Growing by 2 tiles moves it to 32 with a width of 4, and 32 + 64 is still 96.
  position -= shift;
  // Called after the new position is written and given the old one, which is why both old
  // coordinates are saved before the change.
  moveObjectData(previousX, previousY, o->id());
  // The anchor moves by the same shift, so its offset from the object stays as it was.
  if (recordHas(record, "anchorPointType")) (axis.horizontal ? o->anchorX : o->anchorY) -= shift;
}

}  // namespace

void builderHandleHorizontalStretching() {
  handleOneAxisStretching({&objBuilderGlobal::draggingHorStretchDir, "stretchableHor", "stretchableHorValues",
                           UndoKind::stretchWidth, true});
}

void builderHandleVerticalStretching() {
  handleOneAxisStretching({&objBuilderGlobal::draggingVerStretchDir, "stretchableVer", "stretchableVerValues",
                           UndoKind::stretchHeight, false});
}

// Works like the one-axis stretch but with two drag directions, one for each axis, which a corner
// sets together and a release clears together.
void builderHandleDiagonalStretching() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  // The tutorial flag lets this handler run even while the editor is otherwise locked.
  if (!b || (!builderSession.canUseEditor && !b->tutorialCanPlaceLevelObjectOnlyLava)) return;
  auto* o = gm::instance<objBuilderPlacedObject>(b->selectedObjectID);
  if (!o) return;
  const double record = getAssetPropertiesMap(o->category, o->categorySelection);
  if (!recordFlag(record, "stretchableDiagonal")) return;
  const double left = o->x + o->maskOriginXOffset, right = left + o->maskWidth * assetCatalogue.tileWidth;
  const double top = o->y + o->maskOriginYOffset, bottom = top + o->maskHeight * assetCatalogue.tileHeight;
  const double s = handleScale();
  // The inset is added after the conversion to the surface, so it does not grow with the zoom: 11
  // at full scale, 6 at half scale.
  const double inset = gm::round(11 * s);
  const double x1 = getXInBuilderSurface(left) + inset, x2 = getXInBuilderSurface(right) - inset;
  const double y1 = getYInBuilderSurface(top) + inset, y2 = getYInBuilderSurface(bottom) - inset;
  // hor and ver tell which edges the corner drags: -1 for left or top, 1 for right or bottom. The
  // signs of the scales mirror one picture into the four corners.
  struct Corner {
    double cx, cy, xscale, yscale, hor, ver;
  };
  const Corner corners[] = {
      {x1, y1, -s, s, -1, -1}, {x2, y1, s, s, 1, -1}, {x1, y2, -s, -s, -1, 1}, {x2, y2, s, -s, 1, 1}};
  for (const Corner& c : corners)
    gm::draw_sprite_ext(kDiagonalStretchSprite, 0, c.cx, c.cy, c.xscale, c.yscale, 0, gm::c_white, 1);
  double& hor = b->draggingDiagonalStretchDirHor;
  double& ver = b->draggingDiagonalStretchDirVer;
  if (gm::mouse_check_button_pressed(gm::mb_left)) {
    const double hw = gm::round(gm::sprite_get_width(kDiagonalStretchSprite) * s / 2);
    const double hh = gm::round(gm::sprite_get_height(kDiagonalStretchSprite) * s / 2);
    const double oldHor = hor, oldVer = ver;
    // The first corner hit wins, in the order of the array. On an object so small that the boxes
    // overlap, that favours the top left.
    for (const Corner& c : corners)
      if (mouseInsideSection(c.cx - hw, c.cy - hh, c.cx + hw, c.cy + hh)) {
        hor = c.hor;
        ver = c.ver;
        break;
      }
    if ((hor != oldHor || ver != oldVer) && hor != 0 && ver != 0)
      pushStretchEntry({gm::Value::int64(undoKindNumber(UndoKind::stretchBoth)), b->selectedObjectID,
                        o->maskWidth, o->maskHeight, o->x, o->y});
  }
  if (hor == 0 && ver == 0) return;
  b->canDrawSelectedAsset = false;
  b->movingObject = false;
  if (!gm::mouse_check_button(gm::mb_left)) {
    hor = ver = 0;
    return;
  }
  const double mx = getXInResizedSurface(gm::mouse_x()), my = getYInResizedSurface(gm::mouse_y());
  // Measured outwards from the dragged edge, so a positive sign means growth on either side.
  const TileSteps tw = wholeTiles(hor == 1 ? mx - right : left - mx, assetCatalogue.tileWidth);
  const TileSteps th = wholeTiles(ver == 1 ? my - bottom : top - my, assetCatalogue.tileHeight);
  // The record holds the list mode, then the list of widths, then the list of heights; the one
  // mode governs both lists.
  const gm::Value values = recordValue(record, "stretchableDiagonalValues");
  const gm::Value listMode = arrayElement(values, 0);
  const double newW = o->maskWidth + tw.sign * tw.count, newH = o->maskHeight + th.sign * th.count;
  // Width and height are judged apart, so a width stopped by its list or by the chunk's edge still
  // lets the height follow the mouse. Multiplying by hor turns growth into a direction: two tiles
  // of growth on the left edge, with tiles of 16, test left - 32.
  const bool widthOk =
      sizeAllowed(listMode, arrayElement(values, 1), newW) &&
      (hor == 1 || !tolLess(left + tw.sign * hor * tw.count * assetCatalogue.tileWidth, getChunkLeft())) &&
      (hor == -1 || tolLessEq(right + tw.sign * hor * tw.count * assetCatalogue.tileWidth, getChunkRight()));
  const bool heightOk =
      sizeAllowed(listMode, arrayElement(values, 2), newH) &&
      (ver == 1 || !tolLess(top + th.sign * ver * th.count * assetCatalogue.tileHeight, getChunkTop())) &&
      (ver == -1 ||
       tolLessEq(bottom + th.sign * ver * th.count * assetCatalogue.tileHeight, getChunkBottom()));
  if (widthOk) {
    o->maskWidth = newW;
    if (hor == -1) {
      const double previousX = o->x;
      o->x -= assetCatalogue.tileWidth * tw.sign * tw.count;
      moveObjectData(previousX, o->y, o->id());
    }
  }
  if (heightOk) {
    o->maskHeight = newH;
    if (ver == -1) {
      const double previousY = o->y;
      // If the width step has already moved the object, o->x is the new x by now. The two calls to
      // moveObjectData thus form a chain, first along x and then along y, each starting where the
      // other ended.
      o->y -= assetCatalogue.tileHeight * th.sign * th.count;
      moveObjectData(o->x, previousY, o->id());
    }
  }
}

namespace {

// A record entry compared with a whole number; anything but a number never matches.
bool entryIs(const gm::Value& v, double n) { return v.isNumber() && tolEq(v.asReal(), n); }

// The bolt pair's two looks: the posts side by side, or one above the other.
constexpr double kBoltPairAcrossSprite = 888, kBoltPairUpDownSprite = 120;
constexpr double kAnchorCommitSound = 27;

}  // namespace

// Runs while an anchor point is being chosen: the candidate follows the mouse, and a left press on
// a valid place writes it to the object and ends the choice.
void builderHandleAnchorPoint() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b || !b->selectingAnchorPoint) return;
  auto* o = b->anchorPointID == gm::noone ? nullptr : gm::instance<objBuilderPlacedObject>(b->anchorPointID);
  if (!o) {
    // The object went away mid-choice: nothing can commit now, so end the
    // choice as a commit would, without an anchor, and give the input back.
    b->selectingAnchorPoint = false;
    b->anchorPointID = gm::noone;
    if (!b->tutorialCanSelectPlacedShieldFace) builderSession.canUseEditor = true;
    b->canClickAnchor = true;
    return;
  }
  const DrawColourGuard drawColour(gm::c_white, 1);
  b->canDrawSelectedAsset = false;
  b->canClickBarIcon = false;
  const double record = getAssetPropertiesMap(o->category, o->categorySelection);

  // The tile multiple nearest to where the mask's centre would sit on the mouse.
  const double mx = getXInResizedSurface(gm::mouse_x()), my = getYInResizedSurface(gm::mouse_y());
  // The candidate is a position for the object, not for its centre, so the mask offset and half
  // the mask size come off first. With tiles of 16, no offset, a width of 1 and the mouse at 50,
  // (50 - 8) / 16 is 2.625, which rounds to 3 and gives 48.
  double ax = gm::round((mx - o->maskOriginXOffset - o->maskWidth * assetCatalogue.tileWidth / 2) /
                        assetCatalogue.tileWidth) *
              assetCatalogue.tileWidth;
  double ay = gm::round((my - o->maskOriginYOffset - o->maskHeight * assetCatalogue.tileHeight / 2) /
                        assetCatalogue.tileHeight) *
              assetCatalogue.tileHeight;
  const gm::Value type = recordValue(record, "anchorPointType");
  // Type 1 keeps the anchor on the object's row, type 2 in its column, and type 3 picks whichever
  // of the two the candidate leans towards. With any other value both coordinates stay free.
  if (entryIs(type, 1)) {
    ay = o->y;
  } else if (entryIs(type, 2)) {
    ax = o->x;
  } else if (entryIs(type, 3)) {
    const double d = gm::point_direction(o->x, o->y, ax, ay);
    // Directions run anticlockwise from 0 at the right, so the right-hand sector wraps past 360
    // and needs two tests. A candidate three tiles right and one up lies at about 18 degrees and
    // snaps to the row. The diagonals at 45 and 225 count as horizontal, those at 135 and 315 as
    // vertical.
    const bool horizontal = tolLess(315, d) || tolLessEq(d, 45) || (tolLess(135, d) && tolLessEq(d, 225));
    if (horizontal)
      ay = o->y;
    else
      ax = o->x;
  }
  // Since y grows downwards, 0 keeps the anchor at least one tile above the object and 1 at least
  // one tile below. Type 1 is left out because its y is fixed to the object's row.
  if (recordHas(record, "anchorPointRestriction") && !entryIs(type, 1)) {
    const gm::Value restriction = recordValue(record, "anchorPointRestriction");
    if (entryIs(restriction, 0))
      ay = std::min(ay, o->y - assetCatalogue.tileHeight);
    else if (entryIs(restriction, 1))
      ay = std::max(ay, o->y + assetCatalogue.tileHeight);
  }
  // The candidate is kept on the builder object; the object's own anchor is written only at the
  // commit below.
  b->anchorX = ax;
  b->anchorY = ay;

  // The object again, half transparent, at the candidate.
  gm::with(*o, [&](gm::Instance&) {
    const double savedAlpha = o->image_alpha;
    o->image_alpha = 0.5;
    if (o->isBoltPair) {
      if (!tolEq(ax, o->x)) {
        // The sprite and frame are set on the object itself and, unlike the alpha, are not put
        // back, so its look follows the candidate even before the commit.
        o->sprite_index = kBoltPairAcrossSprite;
        o->image_index = tolLessEq(o->x, ax) ? 1 : 0;
      } else {
        o->sprite_index = kBoltPairUpDownSprite;
        o->image_index = tolLessEq(o->y, ay) ? 1 : 0;
      }
    }
    const bool correct = !(record != gm::noone && recordHas(record, "directionToWall"));
    drawBuilderPlacedObject(*o, b->anchorX + o->drawXOffset, b->anchorY + o->drawYOffset, correct, correct);
    o->image_alpha = savedAlpha;
    // The posts face each other: the object keeps the other frame.
    if (o->isBoltPair) o->image_index = o->image_index == 0 ? 1 : 0;
  });

  // The link between the two centres, red while the far one is off the chunk.
  const double ox = o->x + o->maskOriginXOffset + gm::round(o->maskWidth * assetCatalogue.tileWidth / 2);
  // The far centre is the near one moved by the anchor's offset from the object, so the link joins
  // like points of both.
  const double oy = o->y + o->maskOriginYOffset + gm::round(o->maskHeight * assetCatalogue.tileHeight / 2);
  const double dx = ox + (ax - o->x), dy = oy + (ay - o->y);
  // Only the centre is tested, and a centre exactly on the chunk's border still counts as inside.
  const bool valid = !tolLess(dx, getChunkLeft()) && tolLessEq(dx, getChunkRight()) &&
                     !tolLess(dy, getChunkTop()) && tolLessEq(dy, getChunkBottom());
  gm::draw_set_colour(valid ? gm::c_white : b->errorCol);
  gm::draw_set_alpha(0.5);
  gm::draw_line_width(gm::round(getXInBuilderSurface(ox)), gm::round(getYInBuilderSurface(oy)),
                      gm::round(getXInBuilderSurface(dx)), gm::round(getYInBuilderSurface(dy)), 5);

  if (gm::mouse_check_button_pressed(gm::mb_left) && valid && b->canClickAnchor) {
    o->anchorX = ax;
    o->anchorY = ay;
    b->selectingAnchorPoint = false;
    b->anchorPointID = gm::noone;
    // While the tutorial flag is set, the commit leaves the editor's input as it is.
    if (!b->tutorialCanSelectPlacedShieldFace) builderSession.canUseEditor = true;
    playSFX(kAnchorCommitSound);
  }
  // Set only at the end, so if the flag was false on entry, a press during this call commits
  // nothing and the next call accepts one.
  b->canClickAnchor = true;
}

// A path is a list of [x, y] pairs that starts from the object's own position, which is not in the
// list. Dragging the circle at its end adds points, and going back over the path takes them off.
void builderHandlePath(objBuilderPlacedObject& o) {
  objBuilderGlobal* b = builder();
  if (o.propertiesMap == gm::noone || !b) return;
  if (!recordFlag(o.propertiesMap, "path")) return;
  const DrawColourGuard drawColour(gm::c_white, 1);
  gm::List* points = gm::listFromHandle(o.path);
  // An entry that is not a pair of numbers gives false and sets both outputs to 0, so a default
  // put there by the caller does not survive the call. The index must be below the list's size.
  const auto pointAt = [&](std::size_t i, double& px, double& py) {
    const gm::Value& p = (*points)[i];
    const bool ok = p.isArray() && p.arrayLength() >= 2 && p.at(std::size_t{0}).isNumber() &&
                    p.at(std::size_t{1}).isNumber();
    px = ok ? p.at(std::size_t{0}).asReal() : 0;
    py = ok ? p.at(std::size_t{1}).asReal() : 0;
    return ok;
  };
  double ex = o.x, ey = o.y;
  // With no points yet, the circle sits on the object itself.
  if (points && points->size() > 0) pointAt(points->size() - 1, ex, ey);
  const double left = ex + o.maskOriginXOffset, right = left + o.maskWidth * assetCatalogue.tileWidth;
  const double top = ey + o.maskOriginYOffset, bottom = top + o.maskHeight * assetCatalogue.tileHeight;
  const double sx = getXInBuilderSurface(left + gm::round((right - left) / 2));
  const double sy = getYInBuilderSurface(top + gm::round((bottom - top) / 2));
  if (builderSession.canUseEditor && points) {
    const double x1 = sx - gm::sprite_get_xoffset(kPathCircleSprite);
    const double y1 = sy - gm::sprite_get_yoffset(kPathCircleSprite);
    // Taking off 1 ends the box on the last pixel of the circle's picture.
    const bool onCircle = mouseInsideSection(x1, y1, x1 + gm::sprite_get_width(kPathCircleSprite) - 1,
                                             y1 + gm::sprite_get_height(kPathCircleSprite) - 1);
    b->mouseOnPathCircle = onCircle;
    if (onCircle) b->canDrawSelectedAsset = false;
    if (onCircle && gm::mouse_check_button_pressed(gm::mb_left)) {
      // A further press during a drag must neither push a second entry nor hand the drag to
      // another object.
      const bool wasDrawing = b->drawingPath;
      b->drawingPath = true;
      if (!wasDrawing) {
        b->drawingPathID = o.id();
        // The points are copied out one by one because the drag edits the list in place; an entry
        // with just the list's handle would show the changed path.
        std::vector<gm::Value> snapshot;
        for (std::size_t i = 0; i < points->size(); ++i) {
          double px, py;
          pointAt(i, px, py);
          snapshot.push_back(gm::Value::array({px, py}));
        }
        addListToUndoStack(
            dsListCreateValues({gm::Value::array({gm::Value::int64(undoKindNumber(UndoKind::path)), o.id(),
                                                  gm::Value::array(std::move(snapshot))})}));
      }
    }
    // A drag whose object went away ends, else no later press could start one.
    if (b->drawingPath && !gm::instance_exists(b->drawingPathID)) {
      b->drawingPath = false;
      b->drawingPathID = gm::noone;
    }
    // Only the pressed object's path follows the mouse: the undo entry names it alone.
    if (b->drawingPath && b->drawingPathID == o.id()) {
      b->canDrawSelectedAsset = false;
      b->movingObject = false;
      if (!gm::mouse_check_button(gm::mb_left)) {
        b->drawingPath = false;
        b->drawingPathID = gm::noone;
      } else {
        const double mx = getXInResizedSurface(gm::mouse_x()), my = getYInResizedSurface(gm::mouse_y());
        // x snaps to the left side of the tile under the mouse and y to its bottom: with tiles of
        // 16, a mouse at 50, 50 gives 48, 64. That is why the bounds below demand a y beyond the
        // chunk's top and allow one extra tile at its bottom.
        const double gx = std::floor(mx / assetCatalogue.tileWidth) * assetCatalogue.tileWidth,
                     gy = std::ceil(my / assetCatalogue.tileHeight) * assetCatalogue.tileHeight;
        const std::size_t n = points->size();
        std::optional<std::size_t> found;
        // k is the number of points to keep: 0 stands for the object's own position and k for
        // point k - 1. The search runs from the end, so the latest visit to a place wins, and the
        // decrement inside the condition lets the unsigned counter reach 0 without wrapping.
        for (std::size_t k = n + 1; k-- > 0;) {
          double px = o.x, py = o.y;
          if (k > 0) pointAt(k - 1, px, py);
          if (tolEq(px, gx) && tolEq(py, gy)) {
            found = k;
            break;
          }
        }
        if (found) {
          // Cuts the path back to the place under the mouse. With three points and the mouse on
          // the first, k is 1 and the last two go. On the last point k equals the size, so a
          // resting mouse removes nothing.
          while (gm::ds_list_size(o.path) > static_cast<double>(*found))
            gm::ds_list_delete(o.path, gm::ds_list_size(o.path) - 1);
        } else if (!tolLess(gx, getChunkLeft()) &&
                   tolLessEq(gx + o.maskWidth * assetCatalogue.tileWidth, getChunkRight()) &&
                   tolLess(getChunkTop(), gy) &&
                   tolLessEq(gy + o.maskHeight * assetCatalogue.tileHeight,
                             getChunkBottom() + assetCatalogue.tileHeight)) {
          double lx = o.x, ly = o.y;
          if (n > 0) pointAt(n - 1, lx, ly);
          const double dx = std::fabs(lx - gx), dy = std::fabs(ly - gy);
          // A new point must lie straight across or straight up or down from the last one, at most
          // one mask size away. With a mask 2 tiles wide and tiles of 16, that is up to 32.
          // Diagonal or longer jumps add nothing, so the path stays joined.
          const bool across =
              dx > gm::kEpsilon && tolLessEq(dx, assetCatalogue.tileWidth * o.maskWidth) && tolEq(dy, 0);
          const bool upDown =
              tolEq(dx, 0) && dy > gm::kEpsilon && tolLessEq(dy, assetCatalogue.tileHeight * o.maskHeight);
          if (across || upDown) gm::ds_list_add(o.path, gm::Value::array({gx, gy}));
        }
      }
    }
  }
  // Drawn even while the editor is locked; entries that are not pairs of numbers are skipped.
  if (points) {
    const double savedAlpha = o.image_alpha;
    o.image_alpha = 0.5;
    for (std::size_t i = 0; i < points->size(); ++i) {
      double px, py;
      if (pointAt(i, px, py)) drawSelfInBuilderSurface(o, px, py);
    }
    o.image_alpha = savedAlpha;
  }
  gm::draw_sprite(kPathCircleSprite, 0, sx, sy);
}

void drawEllipseWidthPart(double x, double y, double xRadius, double yRadius, double lineWidth,
                          double precision, double startAngle, double endAngle) {
  forEachEllipseSegment(
      x, y, xRadius, yRadius, precision, startAngle, endAngle,
      [&](double x1, double y1, double x2, double y2) { gm::draw_line_width(x1, y1, x2, y2, lineWidth); });
}

// The peak is the signed distance of an arc's apex from the middle of the line between the object
// and its anchor. It is measured across that line: up and down for a horizontal one, sideways
// otherwise.
void builderHandlePeak(objBuilderPlacedObject& o) {
  objBuilderGlobal* b = builder();
  if (o.propertiesMap == gm::noone || !b || !recordHas(o.propertiesMap, "peak")) return;
  if (b->selectingAnchorPoint && b->anchorPointID == o.id()) return;
  // With the anchor on the object there is no line to arch over, so neither the arc nor its handle
  // exists.
  if (tolEq(o.anchorX, o.x) && tolEq(o.anchorY, o.y)) return;
  const gm::Value handle = recordValue(o.propertiesMap, "peak");
  // The record's entry is [sprite, frame]; parts that are not numbers fall back to no sprite and
  // frame 0.
  const double sprite = arrayElement(handle, 0).isNumber() ? arrayElement(handle, 0).asReal() : gm::noone;
  const double frame = arrayElement(handle, 1).isNumber() ? arrayElement(handle, 1).asReal() : 0;
  const bool horizontal = tolEq(o.anchorY, o.y);
  const double peak = o.peak.isNumber() ? o.peak.asReal() : 0;
  const double zoom = builderView.builderViewZoom;
  const DrawColourGuard drawColour(gm::c_white, 0.5);
  const double cx = o.x + o.maskOriginXOffset + gm::round(o.maskWidth * assetCatalogue.tileWidth / 2);
  const double cy = o.y + o.maskOriginYOffset + gm::round(o.maskHeight * assetCatalogue.tileHeight / 2);
  double hx, hy;
  if (horizontal) {
    // The arc is centred halfway between the two centres, and half their distance is its radius
    // along the line. With the object at 0 and the anchor at 64, it is centred 32 past the
    // object's centre.
    const double ex = getXInBuilderSurface(cx + (o.anchorX - o.x) / 2), ey = getYInBuilderSurface(cy);
    drawEllipseWidthPart(ex, ey, std::fabs(o.anchorX - o.x) * zoom / 2, -peak * zoom, 5, 30, 0, 180);
    // A positive peak puts the handle below the line and a negative one above it; in the other
    // branch they mean right and left.
    hx = ex, hy = ey + peak * zoom;
  } else {
    const double ex = getXInBuilderSurface(cx), ey = getYInBuilderSurface(cy + (o.anchorY - o.y) / 2);
    drawEllipseWidthPart(ex, ey, -peak * zoom, std::fabs(o.anchorY - o.y) * zoom / 2, 5, 30, 90, 270);
    hx = ex + peak * zoom, hy = ey;
  }
  gm::draw_sprite_ext(sprite, frame, hx, hy, zoom, zoom, 0, gm::c_white, 1);
  if (builderSession.canUseEditor) {
    const double left = hx - gm::sprite_get_xoffset(sprite) * zoom;
    const double top = hy - gm::sprite_get_yoffset(sprite) * zoom;
    const bool over = mouseInsideSection(left, top, left + gm::sprite_get_width(sprite) * zoom - 1,
                                         top + gm::sprite_get_height(sprite) * zoom - 1);
    // While any peak is being dragged, hovering and pressing are ignored, so a second drag cannot
    // start or push another entry.
    if (over && !b->draggingPeak) {
      b->canDrawSelectedAsset = false;
      b->mouseOnPathCircle = true;
      if (gm::mouse_check_button_pressed(gm::mb_left)) {
        b->draggingPeak = true;
        b->draggingPeakID = o.id();
        addListToUndoStack(dsListCreateValues(
            {gm::Value::array({gm::Value::int64(undoKindNumber(UndoKind::peak)), o.id(), o.peak})}));
      }
    }
    // The id check matters because this runs for other objects as well, and only the pressed one
    // may follow the mouse.
    if (b->draggingPeak && b->draggingPeakID == o.id()) {
      b->canDrawSelectedAsset = false;
      b->movingObject = false;
      if (gm::mouse_check_button(gm::mb_left)) {
        // The apex on the tile step nearest the mouse, held inside the chunk.
        const double t = horizontal ? assetCatalogue.tileHeight : assetCatalogue.tileWidth;
        const double centre = horizontal ? cy : cx;
        const double mouse =
            horizontal ? getYInResizedSurface(gm::mouse_y()) : getXInResizedSurface(gm::mouse_x());
        // The limits are rounded towards the centre, so they are whole tile steps that stay within
        // the chunk. With the chunk from 0 to 160, a centre at 40 and tiles of 16, they are -32
        // and 112, and a mouse at 100 gives 64. std::clamp needs lowest to be no greater than
        // highest, which holds while the centre lies inside the chunk.
        const double lowest = std::ceil(((horizontal ? getChunkTop() : getChunkLeft()) - centre) / t) * t;
        const double highest =
            std::floor(((horizontal ? getChunkBottom() : getChunkRight()) - centre) / t) * t;
        o.peak = std::clamp(gm::round((mouse - centre) / t) * t, lowest, highest);
      } else {
        b->draggingPeak = false;
        b->draggingPeakID = gm::noone;
      }
    }
  }
}

}  // namespace morvick
