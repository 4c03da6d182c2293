/*
 * Draws the chunk's tiles and placed objects from back to front, either for the live editor or
 * into a chunk picture. builderDrawPlacedObjects walks the depth list, slots in the two tile
 * passes and raises event 0 on each object, which leads through drawPlacedObjectHandler to
 * drawBuilderPlacedObject and the drawing routine that fits the asset. Outlines follow in a second
 * pass through event 1. Positions stay in room pixels until getXInBuilderSurface and
 * getYInBuilderSurface convert them; distances added after that must be multiplied by the zoom.
 * Several routines change the instance's scale, angle or alpha for a draw and put it back.
 */
#include "editor/builder/placed_object_draw.h"

#include <cmath>
#include <cstdint>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/handles.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/object_options.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/array_helpers.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/number_helpers.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

constexpr double kWhite = 16777215;

// Option variables that the record does not call for stay unset, so they read as the fallback
// here.
double number(const gm::Value& v, double fallback = 0) { return v.isNumber() ? v.asReal() : fallback; }

// An unbound record is -4, the value of noone, so an object drawn before its first step has no
// keys and takes the default drawing path.
bool has(double record, const char* key) { return record != gm::noone && recordHas(record, key); }

bool is(const objBuilderPlacedObject& o, double category, double selection) {
  return o.category == category && o.categorySelection == selection;
}

struct Box {
  double left, top, right, bottom;
};

// In room pixels. The right and bottom edges lie one past the last covered pixel, which is why the
// rectangles drawn from this box subtract 1.
Box maskBox(const objBuilderPlacedObject& o) {
  const double left = o.x + o.maskOriginXOffset, top = o.y + o.maskOriginYOffset;
  return {left, top, left + o.maskWidth * assetCatalogue.tileWidth,
          top + o.maskHeight * assetCatalogue.tileHeight};
}

// Within two tiles of the view on every side.
bool nearView(const Box& b) {
  const double mx = assetCatalogue.tileWidth * 2, my = assetCatalogue.tileHeight * 2;
  return tolLessEq(b.left, builderView.viewX + builderView.viewWidth + mx) &&
         tolLessEq(builderView.viewX - mx, b.right) &&
         tolLessEq(b.top, builderView.viewY + builderView.viewHeight + my) &&
         tolLessEq(builderView.viewY - my, b.bottom);
}

// One piece of the instance's sprite at a surface position, with its own
// mirror, angle, blend and alpha.
void piece(const objBuilderPlacedObject& o, double frame, double sx, double sy) {
  // The frame is a parameter because multi-piece assets show several frames at once, whatever
  // image_index says. A negative scale mirrors the piece about its sprite origin.
  gm::draw_sprite_ext(o.sprite_index, frame, sx, sy, o.image_xscale * builderView.builderViewZoom,
                      o.image_yscale * builderView.builderViewZoom, o.image_angle, o.image_blend,
                      o.image_alpha);
}

// An extra sprite at a surface position, unmirrored, with the instance's blend and alpha.
void extra(const objBuilderPlacedObject& o, double sprite, double frame, double sx, double sy, double angle) {
  gm::draw_sprite_ext(sprite, frame, sx, sy, builderView.builderViewZoom, builderView.builderViewZoom, angle,
                      o.image_blend, o.image_alpha);
}

// Switches to additive blending until the end of the enclosing scope, then puts back the mode
// found at the start. An inactive one touches nothing, so callers can declare it unconditionally
// and pass the condition.
class BlendScope {
 public:
  explicit BlendScope(bool additive) : active_(additive) {
    if (!active_) return;
    previous_ = gm::gpu_get_blendmode();
    gm::gpu_set_blendmode(gm::bm_add);
  }
  ~BlendScope() {
    if (active_) gm::gpu_set_blendmode(previous_);
  }
  // A copy would restore the blend mode a second time, at the end of its own life.
  BlendScope(const BlendScope&) = delete;
  BlendScope& operator=(const BlendScope&) = delete;

 private:
  bool active_;
  double previous_ = gm::bm_normal;
};

// A row of maskWidth pieces from startX: both ends first, then the middles
// from left to right.
void drawPieceRow(const objBuilderPlacedObject& o, double startX, double rowY, double firstFrame,
                  double middleFrame, double lastFrame) {
  // With maskWidth 4 the ends land on cells 0 and 3 and the middles on 1 and 2. With 2 there are
  // no middles, and with 1 both ends share the cell, the last piece on top.
  piece(o, firstFrame, getXInBuilderSurface(startX), rowY);
  piece(o, lastFrame, getXInBuilderSurface(startX + (o.maskWidth - 1) * assetCatalogue.tileWidth), rowY);
  for (double i = 0; tolLess(i, o.maskWidth - 2); ++i)
    piece(o, middleFrame, getXInBuilderSurface(startX + (i + 1) * assetCatalogue.tileWidth), rowY);
}

void drawLinearPlatform(objBuilderPlacedObject& o, double drawX, double drawY) {
  // Faces left only towards a chosen anchor on its left: the unset value -1000 fails the first
  // test and leaves it facing right. The scale is not put back after the draw.
  o.image_xscale = tolLessEq(0, o.anchorX) && tolLess(o.anchorX, o.x) ? -1 : 1;
  const bool mirrored = o.image_xscale == -1;
  // A mirrored sprite extends left of where it is drawn: one tile further keeps it on its cells.
  const double platformX = drawX + o.maskOriginXOffset + (mirrored ? assetCatalogue.tileWidth : 0);
  // Mirroring flips each piece in place but not their order, so the end frames swap places to keep
  // the outer edges outside.
  drawPieceRow(o, platformX, getYInBuilderSurface(drawY), mirrored ? 3 : 1, 2, mirrored ? 1 : 3);
}

void drawLavaPool(const objBuilderPlacedObject& o, double drawX, double drawY) {
  const double s = o.sprite_index;
  // draw_sprite_ext places the sprite's origin, so the origin offsets are added to line up the
  // sprite's corner. Taking off the sprite height starts row 0 above the mask box.
  const double lavaX = getXInBuilderSurface(drawX + o.maskOriginXOffset + gm::sprite_get_xoffset(s));
  const double lavaY = getYInBuilderSurface(drawY + o.maskOriginYOffset + gm::sprite_get_yoffset(s) -
                                            gm::sprite_get_height(s));
  const double z = builderView.builderViewZoom;
  for (double i = 0; tolLess(i, o.maskWidth); ++i) {
    const double columnX = lavaX + i * assetCatalogue.tileWidth * z;
    gm::draw_sprite_ext(s, 0, columnX, lavaY, z, z, o.image_angle, o.image_blend, o.image_alpha);
    for (double j = 1; tolLessEq(j, o.maskHeight); ++j) {
      // Rows 1 and 2 have fixed frames, the last row closes with 4 and the rest repeat 3. A pool 5
      // tiles high shows 1, 2, 3, 3, 4; one of 2 tiles ends on frame 2, because that test comes
      // before the last-row test.
      const double frame = j == 1 ? 1 : j == 2 ? 2 : tolEq(j, o.maskHeight) ? 4 : 3;
      gm::draw_sprite_ext(s, frame, columnX, lavaY + j * assetCatalogue.tileHeight * z, z, z, o.image_angle,
                          o.image_blend, o.image_alpha);
    }
  }
}

void drawStretchedHor(const objBuilderPlacedObject& o, double drawX, double drawY) {
  // Only this asset glows; other horizontally stretched assets are drawn in the current blend
  // mode.
  const BlendScope blend(is(o, 3, 35));
  const bool mirrored = o.image_xscale == -1;
  const double startX = drawX + o.maskOriginXOffset + (mirrored ? assetCatalogue.tileWidth : 0);
  drawPieceRow(o, startX, getYInBuilderSurface(drawY), mirrored ? 2 : 0, 1, mirrored ? 0 : 2);
}

void drawStretchedVer(const objBuilderPlacedObject& o, double drawX, double drawY) {
  const BlendScope blend(is(o, 3, 36));
  const bool mirrored = o.image_yscale == -1;
  // The first piece is placed one tile below the mask's top, or two when mirrored, and the others
  // count on from there.
  const double startY =
      drawY + o.maskOriginYOffset + assetCatalogue.tileHeight + (mirrored ? assetCatalogue.tileHeight : 0);
  const double columnX = getXInBuilderSurface(drawX);
  // As in a row, the end frames swap when mirrored. With maskHeight 4 the ends are 3 tiles apart
  // and two middles fill the gap.
  piece(o, mirrored ? 2 : 0, columnX, getYInBuilderSurface(startY));
  piece(o, mirrored ? 0 : 2, columnX,
        getYInBuilderSurface(startY + (o.maskHeight - 1) * assetCatalogue.tileHeight));
  for (double i = 0; tolLess(i, o.maskHeight - 2); ++i)
    piece(o, 1, columnX, getYInBuilderSurface(startY + (i + 1) * assetCatalogue.tileHeight));
}

// Drawn where the instance stands, whatever position the caller asks for.
void drawStretchedDiagonal(const objBuilderPlacedObject& o) {
  const double s = o.sprite_index;
  // One sprite is scaled by the mask size in tiles, and its origin offset grows with it. With an
  // origin of 8 and a width of 3, the origin goes 24 pixels right of the box, so the scaled left
  // edge falls on the box edge.
  const double px = o.x + o.maskOriginXOffset + o.maskWidth * gm::sprite_get_xoffset(s);
  const double py = o.y + o.maskOriginYOffset + o.maskHeight * gm::sprite_get_yoffset(s);
  gm::draw_sprite_ext(s, o.image_index, getXInBuilderSurface(px), getYInBuilderSurface(py),
                      o.maskWidth * builderView.builderViewZoom, o.maskHeight * builderView.builderViewZoom,
                      o.image_angle, o.image_blend, o.image_alpha);
}

void drawFourDirections(objBuilderPlacedObject& o, double drawX, double drawY) {
  const double record = o.propertiesMap;
  const bool usesDirectionSprites = recordHas(record, "fourDirectionsUseSprites");
  // Scale and angle are only borrowed for this draw. A frame chosen from the direction below stays
  // on the instance.
  const double savedDirXScale = o.image_xscale, savedDirAngle = o.image_angle;
  const double direction = number(o.fourDirections);
  double dx = 0, dy = 0;
  if (usesDirectionSprites) {
    // Frames count quarter turns from the direction the record gives as its default. Default 90
    // and option 0 give -90, so -1, which wraps to frame 3; default 0 and option 270 give 3
    // directly.
    const auto turns = static_cast<std::int64_t>(direction - number(recordValue(record, "fourDirections")));
    std::int64_t frame = turns / 90;
    if (frame < 0) {
      while (frame < 0) frame += 4;
    } else {
      frame %= 4;
    }
    o.image_index = static_cast<double>(frame);
  } else {
    // Left is a mirror image instead of a half turn, so the sprite does not end up upside down.
    // Down is that mirror image turned by 90. A direction outside these four keeps the current
    // scale and angle.
    if (tolEq(direction, 0)) {
      o.image_xscale = 1, o.image_angle = 0;
    } else if (tolEq(direction, 90)) {
      o.image_xscale = 1, o.image_angle = 90;
    } else if (tolEq(direction, 180)) {
      o.image_xscale = -1, o.image_angle = 0;
    } else if (tolEq(direction, 270)) {
      o.image_xscale = -1, o.image_angle = 90;
    }
    const gm::Value offset = getFourDirectionsOffset(o.category, o.categorySelection, direction);
    dx = number(offset.at(std::size_t{0}));
    dy = number(offset.at(std::size_t{1}));
  }
  drawSelfInBuilderSurface(o, drawX + dx, drawY + dy);
  if (is(o, 2, 31)) {
    // The segmented enemy's body trails away from its head, one tile per part, inside the chunk.
    const double headX = getXInBuilderSurface(drawX + dx), headY = getYInBuilderSurface(drawY + dy);
    const double chunkLeftX = getXInBuilderSurface(getChunkLeft());
    const double chunkRightX = getXInBuilderSurface(getChunkRight());
    const double chunkTopY = getYInBuilderSurface(getChunkTop());
    const double chunkBottomY = getYInBuilderSurface(getChunkBottom());
    // The starting value serves direction 180, where the head looks left and the body runs right.
    // Surface y grows downwards, so a head looking up has its body at positive steps.
    double stepX = 1, stepY = 0;
    if (tolEq(direction, 0)) {
      stepX = -1;
    } else if (tolEq(direction, 90)) {
      stepX = 0, stepY = 1;
    } else if (tolEq(direction, 270)) {
      stepX = 0, stepY = -1;
    }
    const double parts = number(o.number);
    // The head counts as part one. With number 4, parts 1 and 2 use frame 1 and part 3 the tail
    // frame 2; an unset number draws no body.
    for (double i = 1; tolLess(i, parts); ++i) {
      const double segmentX = headX + stepX * i * assetCatalogue.tileWidth * builderView.builderViewZoom;
      const double segmentY = headY + stepY * i * assetCatalogue.tileHeight * builderView.builderViewZoom;
      // The first part outside the chunk ends the trail, so a cut-off body shows no tail piece.
      if (tolLess(segmentX, chunkLeftX) || tolLess(chunkRightX, segmentX) || tolLess(segmentY, chunkTopY) ||
          tolLess(chunkBottomY, segmentY))
        break;
      piece(o, tolEq(i, parts - 1) ? 2 : 1, segmentX, segmentY);
    }
  }
  // Restored only now because piece() reads the turned scale and angle for the body parts.
  o.image_xscale = savedDirXScale;
  o.image_angle = savedDirAngle;
}

struct FlipOffset {
  double x = 0, y = 0;
};

// Turns the sprite towards its anchor if the record asks for it, draws it, then lets the path and
// peak handlers run. The shift used for a mirrored sprite is returned so that drawExtras can lay
// its overlay on the same spot.
FlipOffset drawDefault(objBuilderPlacedObject& o, double drawX, double drawY, bool correctFlipX,
                       bool correctFlipY, bool handlePath) {
  const double savedXScale = o.image_xscale;
  const double record = o.propertiesMap;
  if (has(record, "anchorPointChangeDirection")) {
    const double facingMultiplier = number(recordValue(record, "anchorPointChangeDirection"), 1);
    // The fallback -1 matches neither type, so a record without the key never turns the object.
    const double type = number(recordValue(record, "anchorPointType"), -1);
    if (tolEq(type, 1) || tolEq(type, 3)) {
      double facingAnchorX = o.anchorX;
      const objBuilderGlobal* b = builder();
      // The preview column is the mouse position less half the mask, snapped to tiles. With
      // 16-pixel tiles, a mask one tile wide and no offset, 45 gives 37 / 16, which rounds to 2,
      // so column 32.
      if (b && b->selectingAnchorPoint && b->anchorPointID == o.id()) {
        // Live preview: the column the anchor selection shows under the mouse;
        // over the object's own column it keeps facing its stored anchor.
        if (!tolEq(o.x, b->anchorX))
          facingAnchorX = gm::round((getXInResizedSurface(gm::mouse_x()) - o.maskOriginXOffset -
                                     o.maskWidth * assetCatalogue.tileWidth / 2) /
                                    assetCatalogue.tileWidth) *
                          assetCatalogue.tileWidth;
      }
      // An anchor strictly to the right gives the multiplier itself; one in the same column or to
      // the left gives its negative. A multiplier of -1 thus reverses the facing.
      o.image_xscale = tolLess(o.x, facingAnchorX) ? facingMultiplier : -facingMultiplier;
    }
  }
  // Mirroring about an off-centre origin moves the picture. A sprite 32 wide with origin 8 covers
  // -8 to 24, but -24 to 8 when mirrored; the shift of 32 - 16 = 16 brings it back. A centred
  // origin needs no shift.
  FlipOffset flip;
  if (correctFlipX && o.image_xscale == -1)
    flip.x = gm::sprite_get_width(o.sprite_index) - 2 * gm::sprite_get_xoffset(o.sprite_index);
  if (correctFlipY && o.image_yscale == -1)
    flip.y = gm::sprite_get_height(o.sprite_index) - 2 * gm::sprite_get_yoffset(o.sprite_index);
  drawSelfInBuilderSurface(o, drawX + flip.x, drawY + flip.y);
  // The anchor facing is for this draw only, so the stored scale is back before the handlers see
  // the object.
  o.image_xscale = savedXScale;
  if (handlePath) builderHandlePath(o);
  builderHandlePeak(o);
  return flip;
}

// Draws up to four straight arms from the rim of the hub, at 0, 90, 180 and 270 degrees, each a
// chain of links with an end sprite on top.
void drawGearArms(const objBuilderPlacedObject& o, double drawX, double drawY, double endSprite,
                  double linkSprite) {
  const double linkWidth = gm::sprite_get_width(linkSprite);
  const double hubRadius = gm::sprite_get_width(o.sprite_index) / 2;
  constexpr double kArmLength = 96;
  for (int i = 0; i < 4; ++i) {
    // An arm exists only where its element is present and true; an unset or shorter fourPlatforms
    // means no arm there.
    if (!(o.fourPlatforms.isArray() && static_cast<std::size_t>(i) < o.fourPlatforms.arrayLength() &&
          o.fourPlatforms.at(static_cast<std::size_t>(i)).truthy()))
      continue;
    const double armAngle = i * 90;
    const double baseX = getXInBuilderSurface(drawX + polarX(hubRadius, armAngle));
    const double baseY = getYInBuilderSurface(drawY + polarY(hubRadius, armAngle));
    // The width test prevents an endless loop, as a link of width 0 would never advance p. With a
    // hub 32 wide and links of 8, p runs from 0 to 72 and ten links fill the 80 pixels between rim
    // and end.
    for (double p = 0; linkWidth > 0 && tolLess(p, kArmLength - hubRadius); p += linkWidth)
      extra(o, linkSprite, 0, baseX + polarX(p * builderView.builderViewZoom, armAngle),
            baseY + polarY(p * builderView.builderViewZoom, armAngle), armAngle);
    extra(o, endSprite, 0, getXInBuilderSurface(drawX + polarX(kArmLength, armAngle)),
          getYInBuilderSurface(drawY + polarY(kArmLength, armAngle)), o.image_angle);
  }
}

void drawPendulum(const objBuilderPlacedObject& o, double drawX, double drawY, double endSprite,
                  double linkSprite) {
  const double length = gm::sprite_get_xoffset(664) + gm::sprite_get_xoffset(endSprite) + 32;
  const double step = o.alt == gm::Value(1) ? 45 : 90;
  // The swing starts from straight down. With horDirection 1, alt 1 gives 270 + 45 = 315; any
  // other alt uses a quarter turn to the side. An unset horDirection hangs at 270.
  const double swingAngle = wrapAngle(270 + number(o.horDirection) * step);
  const double endX = gm::round(drawX + polarX(length, swingAngle));
  const double endY = gm::round(drawY + polarY(length, swingAngle));
  const double linkWidth = gm::sprite_get_width(linkSprite);
  const double hubRadius = gm::sprite_get_width(o.sprite_index) / 2;
  const double baseX = getXInBuilderSurface(drawX + polarX(hubRadius, swingAngle));
  const double baseY = getYInBuilderSurface(drawY + polarY(hubRadius, swingAngle));
  // The base point is already on the surface, so each link's distance is zoomed. As with the gear
  // arms, a link width of 0 draws no chain.
  for (double p = 0; linkWidth > 0 && tolLess(p, length - hubRadius); p += linkWidth)
    extra(o, linkSprite, 0, baseX + polarX(p * builderView.builderViewZoom, swingAngle),
          baseY + polarY(p * builderView.builderViewZoom, swingAngle), swingAngle);
  // Drawn last to cover the end of the chain, and kept upright whatever the swing.
  extra(o, endSprite, 0, getXInBuilderSurface(endX), getYInBuilderSurface(endY), 0);
}

// The parts that the asset's own sprite does not show, over it.
void drawExtras(const objBuilderPlacedObject& o, double drawX, double drawY, const FlipOffset& flip) {
  if (o.category == 2) {
    if (o.categorySelection != 29 && o.categorySelection != 30) return;
    // These two get a glow over the body. It follows the body's mirror shift, or it would slide
    // off a flipped sprite.
    const BlendScope blend(true);
    extra(o, o.categorySelection == 29 ? 304 : 897, 0, getXInBuilderSurface(drawX + flip.x),
          getYInBuilderSurface(drawY + flip.y), o.image_angle);
    return;
  }
  if (o.category != 3) return;
  const double s = o.categorySelection;
  if (s == 18) {
    drawGearArms(o, drawX, drawY, 665, 666);
  } else if (s == 19) {
    drawGearArms(o, drawX, drawY, 669, 668);
  } else if (s == 20) {
    drawPendulum(o, drawX, drawY, 665, 666);
  } else if (s == 21) {
    drawPendulum(o, drawX, drawY, 672, 668);
  } else if (s == 35) {
    const double capY = getYInBuilderSurface(drawY);
    const double leftCapX = getXInBuilderSurface(drawX + o.maskOriginXOffset);
    extra(o, 166, 0, leftCapX, capY, o.image_angle);
    // leftCapX is a surface position, so the step to the last cell is multiplied by the zoom. With
    // maskWidth 3 the right cap sits two tiles on.
    extra(o, 166, 1, leftCapX + (o.maskWidth - 1) * assetCatalogue.tileWidth * builderView.builderViewZoom,
          capY, o.image_angle);
  } else if (s == 36) {
    const double capX = getXInBuilderSurface(drawX);
    const double topCapY = getYInBuilderSurface(drawY + o.maskOriginYOffset);
    // The caps match the unmirrored end pieces of drawStretchedVer: the first one tile below the
    // mask's top, the second maskHeight tiles below it.
    extra(o, 526, 0, capX, topCapY + assetCatalogue.tileHeight * builderView.builderViewZoom, o.image_angle);
    extra(o, 526, 1, capX, topCapY + o.maskHeight * assetCatalogue.tileHeight * builderView.builderViewZoom,
          o.image_angle);
  }
}

bool layerSwitchedOff(const objBuilderPlacedObject& o) {
  // Layers can be off only in advanced mode. The -1 of an object without a layer must be caught
  // before the cast to an unsigned index; a layer with no entry in layerEnabled counts as on.
  if (!gm::Value(editorSettings.advancedMode).truthy() || o.assetLayer == -1) return false;
  const auto layer = static_cast<std::size_t>(o.assetLayer);
  return assetCatalogue.layerEnabled.isArray() && layer < assetCatalogue.layerEnabled.arrayLength() &&
         !assetCatalogue.layerEnabled.at(layer).truthy();
}

// Runs the event with the object as the current instance, as GameMaker does for its own events.
void raise(objBuilderPlacedObject& o, int event) {
  const gm::detail::SelfScope scope(o);
  o.userEvent(event);
}

}  // namespace

void drawSelfInBuilderSurface(const gm::Instance& o) { drawSelfInBuilderSurface(o, o.x, o.y); }

void drawSelfInBuilderSurface(const gm::Instance& o, double x) { drawSelfInBuilderSurface(o, x, o.y); }

void drawSelfInBuilderSurface(const gm::Instance& o, double x, double y) {
  // A fractional image_index is cut to its whole frame, so 2.7 shows frame 2.
  gm::draw_sprite_ext(o.sprite_index, std::trunc(o.image_index), getXInBuilderSurface(x),
                      getYInBuilderSurface(y), o.image_xscale * builderView.builderViewZoom,
                      o.image_yscale * builderView.builderViewZoom, o.image_angle, o.image_blend,
                      o.image_alpha);
}

// For drawing straight in room coordinates: neither the view position nor the zoom is applied.
void drawSelf(const gm::Instance& o) {
  gm::draw_sprite_ext(o.sprite_index, std::trunc(o.image_index), o.x, o.y, o.image_xscale, o.image_yscale,
                      o.image_angle, o.image_blend, o.image_alpha);
}

void drawBuilderPlacedObject(objBuilderPlacedObject& o, double drawX, double drawY, bool correctFlipX,
                             bool correctFlipY, bool handlePath) {
  FlipOffset flip;
  const double record = o.propertiesMap;
  // The first match wins, so the assets named by number must come before the record keys. Only the
  // last branch uses the flip and path arguments and returns a shift; the extras of the others are
  // drawn unshifted.
  if (is(o, 3, 9)) {
    drawLinearPlatform(o, drawX, drawY);
  } else if (is(o, 3, 11) || is(o, 3, 16)) {
    drawLavaPool(o, drawX, drawY);
  } else if (has(record, "stretchableHor")) {
    drawStretchedHor(o, drawX, drawY);
  } else if (has(record, "stretchableVer")) {
    drawStretchedVer(o, drawX, drawY);
  } else if (has(record, "stretchableDiagonal")) {
    drawStretchedDiagonal(o);
  } else if (has(record, "fourDirections")) {
    drawFourDirections(o, drawX, drawY);
  } else {
    flip = drawDefault(o, drawX, drawY, correctFlipX, correctFlipY, handlePath);
  }
  drawExtras(o, drawX, drawY, flip);
}

void drawPlacedObjectHandler(objBuilderPlacedObject& o) {
  const DrawColourGuard drawColour;
  const Box box = maskBox(o);
  const double record = o.propertiesMap;
  // An object that turns away from a wall gets its mirror and its x offset together from
  // faceAwayFromWall, so a second correction would move it twice.
  const bool flip = !has(record, "directionToWall");
  const objBuilderGlobal* b = builder();
  // A path can reach into the view while its object is far outside, so such objects are not
  // culled.
  if (nearView(box) || has(record, "path")) {
    if (o.drawBackgroundMask) {
      gm::draw_set_colour(o.drawBackgroundMaskColor);
      gm::draw_set_alpha(o.drawBackgroundMaskAlpha);
      gm::draw_rectangle(getXInBuilderSurface(box.left), getYInBuilderSurface(box.top),
                         getXInBuilderSurface(box.right) - 1, getYInBuilderSurface(box.bottom) - 1, false);
    }
    // A highlight lasts for one draw unless several assets are selected, so whoever wants it must
    // ask again each time. An object that is culled does not get here and keeps the flag.
    if (!(b && b->selectedMultiAssets)) o.drawBackgroundMask = false;
    gm::draw_set_colour(kWhite);
    gm::draw_set_alpha(1);
    drawBuilderPlacedObject(o, o.x + o.drawXOffset, o.y + o.drawYOffset, flip, flip, !o.drawingChunkToImage);
  }
  // Draws a faint second copy at the chosen anchor. This stands outside the view test above,
  // because the anchor may be visible when the object is not.
  if (o.hasAnchor && !o.drawingChunkToImage && !layerSwitchedOff(o) && o.anchorX != -1000 &&
      o.anchorY != -1000) {
    const double savedAlpha = o.image_alpha, savedIndex = o.image_index;
    o.image_alpha = 0.5;
    // The partner of a bolt pair faces the other way, so it shows the opposite frame of the two.
    if (is(o, 3, 38)) o.image_index = o.image_index == 0 ? 1 : 0;
    drawBuilderPlacedObject(o, o.anchorX + o.drawXOffset, o.anchorY + o.drawYOffset, flip, flip);
    o.image_alpha = savedAlpha;
    o.image_index = savedIndex;
    const bool choosingThis = b && b->selectingAnchorPoint && b->anchorPointID == o.id();
    // This asset shows its connecting line only while its own anchor is being chosen.
    if (choosingThis || !is(o, 3, 37)) {
      const double centreX =
          o.x + o.maskOriginXOffset + gm::round(o.maskWidth * assetCatalogue.tileWidth / 2);
      const double centreY =
          o.y + o.maskOriginYOffset + gm::round(o.maskHeight * assetCatalogue.tileHeight / 2);
      gm::draw_set_colour(kWhite);
      gm::draw_set_alpha(0.5);
      // The line ends at the mask centre moved by the object's distance to its anchor: x 100 and
      // anchorX 180 put the end 80 pixels right of the centre.
      gm::draw_line_width(getXInBuilderSurface(centreX), getYInBuilderSurface(centreY),
                          getXInBuilderSurface(centreX + (o.anchorX - o.x)),
                          getYInBuilderSurface(centreY + (o.anchorY - o.y)), 5);
    }
  }
}

void drawPlacedObjectOutline(objBuilderPlacedObject& o) {
  const Box box = maskBox(o);
  if (!nearView(box)) return;
  const double x1 = getXInBuilderSurface(box.left), x2 = getXInBuilderSurface(box.right) - 1;
  const double y1 = getYInBuilderSurface(box.top), y2 = getYInBuilderSurface(box.bottom) - 1;
  // The thickness is in surface pixels, so the outline stays equally thin at every zoom.
  constexpr double t = 2;
  gm::draw_set_colour(o.drawBackgroundMaskOutlineColor);
  gm::draw_set_alpha(1);
  // Four filled bars lie just outside the box. The side bars include the corners and the other two
  // span only x1 to x2, so no pixel is painted twice.
  gm::draw_rectangle(x1 - t, y1 - t, x1 - 1, y2 + t, false);
  gm::draw_rectangle(x2 + 1, y1 - t, x2 + t, y2 + t, false);
  gm::draw_rectangle(x1, y1 - t, x2, y1 - 1, false);
  gm::draw_rectangle(x1, y2 + 1, x2, y2 + t, false);
}

void builderDrawPlacedObjects(bool chunkPicture) {
  objBuilderGlobal* b = builder();
  const double hovered = b ? b->hoverAssetID : gm::noone;
  const bool withMarks = !chunkPicture;
  bool bgPending = true, tilesPending = true;
  const gm::List* order = gm::listFromHandle(builderSession.depthList);
  // The list is read from its end, where the deepest entries are expected; the tile passes below
  // rely on depths that do not rise along the way.
  for (std::size_t i = order ? order->size() : 0; i-- > 0;) {
    const gm::Value& entry = (*order)[i];
    if (!entry.isArray() || entry.arrayLength() < 2) continue;
    const double depth = number(entry.at(std::size_t{1}));
    // Each tile pass goes in before the first object at or in front of its depth. With background
    // tiles at 100 and tiles at 50, objects at 120, 80 and 50 give: 120, background, 80, tiles,
    // 50. At equal depth the object covers the tiles.
    if (bgPending && tolLessEq(depth, assetCatalogue.bgTileDepth)) {
      builderDrawTiles(true, withMarks);
      bgPending = false;
    }
    if (tilesPending && tolLessEq(depth, assetCatalogue.tileDepth)) {
      builderDrawTiles(false, withMarks);
      tilesPending = false;
    }
    auto* o = gm::instance<objBuilderPlacedObject>(entry.at(std::size_t{0}));
    // The instance may be gone while its entry remains; its depth has still been used to place the
    // tiles.
    if (!o) continue;
    if (chunkPicture) {
      // The handler clears the highlight flag as it draws, so the editor's value is saved and put
      // back: taking a picture must not alter the live view.
      const bool saved = o->drawBackgroundMask;
      o->drawBackgroundMask = false;
      o->drawingChunkToImage = true;
      raise(*o, 0);
      o->drawBackgroundMask = saved;
      o->drawingChunkToImage = false;
      continue;
    }
    const bool saved = o->drawBackgroundMask;
    const bool isHovered = hovered == o->id();
    o->drawBackgroundMask = saved || isHovered;
    // An object that is already highlighted keeps the colours it was given; hovering sets them
    // only where there was no highlight.
    if (!saved && isHovered && b) {
      o->drawBackgroundMaskColor = b->assetIconSelectedCol;
      o->drawBackgroundMaskOutlineColor = b->assetIconSelectedColDark;
      o->drawBackgroundMaskAlpha = 0.5;
    }
    const bool disabled = layerSwitchedOff(*o);
    const double mode = editorSettings.disabledLayerMode;
    bool draw = true, shader = false;
    double savedAlpha = o->image_alpha;
    if (disabled) {
      // Mode 0 draws in grey, mode 1 with the set alpha, and mode 2 not at all. If the shader did
      // not compile, mode 0 draws the object normally.
      if (mode == 0) {
        shader = gm::shader_is_compiled(gm::shGreyscale);
        if (shader) gm::shader_set(gm::shGreyscale);
      } else if (mode == 1) {
        o->image_alpha = editorSettings.disabledLayerAlpha;
      } else if (mode == 2) {
        draw = false;
      }
    }
    if (draw) raise(*o, 0);
    // Undone right after the draw, or the shader would spill onto the next object and the alpha
    // would stay on this one.
    if (disabled) {
      if (mode == 0 && shader) gm::shader_reset();
      if (mode == 1) o->image_alpha = savedAlpha;
    }
  }
  // Catches an empty list, or one whose objects all lie deeper than the tiles; the tiles then go
  // over them.
  if (bgPending) builderDrawTiles(true, withMarks);
  if (tilesPending) builderDrawTiles(false, withMarks);
  if (chunkPicture || !b) return;

  // Outlines wait until everything is drawn, so no later object or tile can cover them.
  gm::Value outlined = gm::Value::array();
  if (b->selectedMultiAssets) {
    // Members that are arrays are not instance ids and get no outline here.
    if (const gm::List* members = gm::listFromHandle(b->multiSelectAssetList)) {
      for (std::size_t j = 0; j < members->size(); ++j)
        if (!(*members)[j].isArray()) outlined.push((*members)[j]);
    }
  } else if (gm::Value(b->selectedObject).truthy()) {
    outlined.push(b->selectedObjectID);
  }
  // The hovered id can outlive its instance, hence the existence test. One that is already
  // selected is not added again and keeps its own outline colour.
  if (b->hoverAssetID != gm::noone && gm::instance_exists(b->hoverAssetID) &&
      !arrayContains(outlined, b->hoverAssetID)) {
    outlined.push(b->hoverAssetID);
    if (auto* h = gm::instance<objBuilderPlacedObject>(b->hoverAssetID)) {
      h->drawBackgroundMaskColor = b->assetIconSelectedCol;
      h->drawBackgroundMaskOutlineColor = b->assetIconSelectedColDark;
      h->drawBackgroundMaskAlpha = 0.5;
    }
  }
  for (const gm::Value& id : outlined.elements())
    if (auto* o = gm::instance<objBuilderPlacedObject>(id)) raise(*o, 1);
}

}  // namespace morvick
