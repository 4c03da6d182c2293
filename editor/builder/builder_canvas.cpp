/*
 * Draws the zoomed chunk view, its grid and circle outlines. Positions are kept in chunk pixels
 * and turned into magnified surface positions by getXInBuilderSurface and getYInBuilderSurface
 * just before drawing. The magnified picture has to be drawn before the grid, because its fill and
 * grey bands would cover the lines. builderGridSections chooses where builderDrawGrid stamps an
 * image and builderGridImage chooses which one, while builderDrawGridOld works the lines out tile
 * by tile. Edge comparisons go through the tolerant helpers, so rounding in fractional zooms adds
 * no extra column, tile or band.
 */
#include "editor/builder/builder_canvas.h"

#include <algorithm>
#include <cmath>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/surface.h"

namespace morvick {
namespace {

constexpr double kWhite = 16777215;

// Saves the draw colour and alpha and puts them back when it goes.
struct DrawStateGuard {
  // Read when the guard is constructed, so it has to be declared before the first change of colour
  // or alpha.
  const double colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  ~DrawStateGuard() {
    gm::draw_set_colour(std::trunc(colour));
    gm::draw_set_alpha(alpha);
  }
};

}  // namespace

// The order matters: the room is copied before the white fill paints over it, the magnified copy
// goes on the fill, and the grey bands come last to cover what spills past the chunk.
void builderDrawResizedSurface() {
  const DrawStateGuard saved;
  gm::draw_set_colour(kWhite);
  gm::draw_set_alpha(1);
  const double zoom = builderView.builderViewZoom;
  const double right = getChunkRight(), bottom = getChunkBottom();
  // The grab starts at the chunk's own edge when the view begins outside it.
  // A fractional view size is rounded up, so that the magnified grab reaches
  // the window's last pixel.
  const double grabWidth = std::ceil(builderView.viewWidth), grabHeight = std::ceil(builderView.viewHeight);
  // A negative handle means no surface could be made; the frame then shows just the fill and the
  // bands.
  const double grab = gm::surface_create(grabWidth, grabHeight);
  if (grab >= 0)
    gm::surface_copy_part(grab, 0, 0, gm::application_surface, std::max(0.0, -builderView.viewX),
                          std::max(0.0, -builderView.viewY), grabWidth, grabHeight);
  // Where chunk pixel 0 lands once magnified, or the view's corner if that is further in. With
  // viewX -64 and zoom 2 it is -64 + 64 * 2 = 64, which is 128 pixels into the window.
  const double x0 = std::max(getXInBuilderSurface(0), builderView.viewX);
  const double y0 = std::max(getYInBuilderSurface(0), builderView.viewY);
  gm::draw_rectangle(x0, y0, builderView.viewX + builderView.builderViewWidth,
                     builderView.viewY + builderView.builderViewHeight, false);
  if (grab >= 0) {
    // The grab is a copy of the opaque application surface, so drawing it over
    // the fill is a plain copy; the copy blend keeps the frame cheap.
    const double blendMode = gm::gpu_get_blendmode();
    gm::gpu_set_blendmode_ext(gm::bm_one, gm::bm_zero);
    // The whole grab is drawn only if the view ends strictly inside the chunk on both axes;
    // otherwise it is cut at the chunk's end. A view at 1760 that is 640 wide in a 2400 wide chunk
    // takes the second branch and still draws all 640.
    if (tolLess(builderView.viewX + builderView.viewWidth, right) &&
        tolLess(builderView.viewY + builderView.viewHeight, bottom)) {
      gm::draw_surface_ext(grab, x0, y0, zoom, zoom, 0, kWhite, 1);
    } else {
      gm::draw_surface_part_ext(grab, 0, 0, std::min(builderView.viewWidth, right - builderView.viewX),
                                std::min(builderView.viewHeight, bottom - builderView.viewY), x0, y0, zoom,
                                zoom, kWhite, 1);
    }
    // The replacing blend must not leak into later drawing, where it would ignore alpha. A
    // negative saved mode cannot be put back, so normal is set.
    gm::gpu_set_blendmode(blendMode >= 0 ? blendMode : gm::bm_normal);
    gm::surface_free(grab);
  }
  gm::draw_set_colour(kCanvasBorderColour);
  const double chunkLeft = getXInBuilderSurface(getChunkLeft()), chunkRight = getXInBuilderSurface(right);
  const double chunkTop = getYInBuilderSurface(getChunkTop()), chunkBottom = getYInBuilderSurface(bottom);
  const double viewLeft = builderView.viewX, viewRight = builderView.viewX + builderView.builderViewWidth;
  const double viewTop = builderView.viewY, viewBottom = builderView.viewY + builderView.builderViewHeight;
  // The bands overlap in the corners, which doesn't show because they are drawn at alpha 1.
  if (tolLess(viewLeft, chunkLeft)) gm::draw_rectangle(viewLeft, viewTop, chunkLeft, viewBottom, false);
  if (tolLess(chunkRight, viewRight)) gm::draw_rectangle(chunkRight, viewTop, viewRight, viewBottom, false);
  if (tolLess(viewTop, chunkTop)) gm::draw_rectangle(viewLeft, viewTop, viewRight, chunkTop, false);
  if (tolLess(chunkBottom, viewBottom))
    gm::draw_rectangle(viewLeft, chunkBottom, viewRight, viewBottom, false);
}

void builderDrawEndCleanMemory() {}

double builderGridImage(double zoom) {
  constexpr double steps[][2] = {{1, 48}, {1.5, 50}, {2, 52}, {2.5, 53}, {3, 54}};
  // Matched with a tolerance: 2.000001 still gives 52, while 1.25 matches no step and falls
  // through.
  for (const auto& [step, image] : steps)
    if (tolEq(zoom, step)) return image;
  return 52;
}

// Starts at the section holding the view's corner, clamped to the chunk, and tests the following
// columns and rows. With 480 by 384 sections, zoom 2 and a view at (700, 300), x0 is 480 and y0 is
// 0; x2 = 1440 lies past the view's right end at 1340, so four sections result.
GridSections builderGridSections() {
  GridSections s;
  const double w = builderSession.sectionWidth * assetCatalogue.tileWidth,
               h = builderSession.sectionHeight * assetCatalogue.tileHeight;
  const double right = getChunkRight(), bottom = getChunkBottom();
  const double x0 = std::max(std::floor(builderView.viewX / w) * w, getChunkLeft()), x1 = x0 + w, x2 = x1 + w,
               x3 = x2 + w;
  const double y0 = std::max(std::floor(builderView.viewY / h) * h, getChunkTop()), y1 = y0 + h, y2 = y1 + h;
  const bool narrow =
      tolLess(builderView.builderViewZoom, 2);  // far enough out for a fourth column and third row
  // The strict comparison drops a section that would start on the chunk's far edge: in a chunk 960
  // wide, x2 = 960 is left out.
  const bool c1 = tolLess(x1, right);
  const bool c2 = tolLess(x2, builderView.viewX + builderView.viewWidth) && tolLess(x2, right);
  const bool c3 = narrow && tolLess(x3, right);
  const bool r1 = tolLess(y1, builderView.viewY + builderView.viewHeight) && tolLess(y1, bottom);
  const bool r2 = narrow && tolLess(y2, bottom);
  // Doesn't check the bounds: four columns by three rows is the most the tests below can add,
  // exactly the 12 entries of the arrays.
  const auto add = [&s](double x, double y) {
    s.x[s.count] = x;
    s.y[s.count] = y;
    ++s.count;
  };
  add(x0, y0);
  if (c1) add(x1, y0);
  if (r1) {
    add(x0, y1);
    if (r2) add(x0, y2);
    if (c1) {
      add(x1, y1);
      if (r2) add(x1, y2);
    }
  }
  // c3 counts only inside c2, and r2 only inside r1, so neither needs its own test against the
  // view.
  if (c2) {
    add(x2, y0);
    if (c3) add(x3, y0);
    if (r1) {
      add(x2, y1);
      if (c3) add(x3, y1);
      if (r2) add(x2, y2);
      if (c3 && r2) add(x3, y2);
    }
  }
  return s;
}

// draw_sprite doesn't scale, so the image has to match the zoom; only the corner positions are
// converted.
void builderDrawGrid() {
  if (!gm::Value(editorSettings.gridEnabled).truthy()) return;
  const GridSections s = builderGridSections();
  const double image = builderGridImage(builderView.builderViewZoom);
  for (int i = 0; i < s.count; ++i)
    gm::draw_sprite(image, 0, getXInBuilderSurface(s.x[i]), getYInBuilderSurface(s.y[i]));
}

void builderDrawGridOld() {
  if (!gm::Value(editorSettings.gridEnabled).truthy()) return;
  const DrawStateGuard saved;
  gm::draw_set_colour(kOldGridColour);
  const double sw = builderSession.sectionWidth * assetCatalogue.tileWidth,
               sh = builderSession.sectionHeight * assetCatalogue.tileHeight;
  // Snapped down to a whole tile, so a tile cut by the view's edge is still visited; the end
  // reaches one tile past the view for the same reason.
  const double startX = std::max(
      std::floor(builderView.viewX / assetCatalogue.tileWidth) * assetCatalogue.tileWidth, getChunkLeft());
  const double startY = std::max(
      std::floor(builderView.viewY / assetCatalogue.tileHeight) * assetCatalogue.tileHeight, getChunkTop());
  const double endX =
      std::min(builderView.viewX + builderView.viewWidth + assetCatalogue.tileWidth, getChunkRight());
  const double endY =
      std::min(builderView.viewY + builderView.viewHeight + assetCatalogue.tileHeight, getChunkBottom());
  const double tw = assetCatalogue.tileWidth * builderView.builderViewZoom,
               th = assetCatalogue.tileHeight * builderView.builderViewZoom;
  constexpr double w = 4, half = 2;  // the border bars' width, and half of it
  const double lastX = getChunkRight() - assetCatalogue.tileWidth,
               lastY = getChunkBottom() - assetCatalogue.tileHeight;
  for (double x = startX; tolLess(x, endX); x += assetCatalogue.tileWidth) {
    for (double y = startY; tolLess(y, endY); y += assetCatalogue.tileHeight) {
      const double sx = getXInBuilderSurface(x), sy = getYInBuilderSurface(y);
      gm::draw_set_alpha(0.5);
      // For a 480 wide section of 16 pixel tiles, x = 480 gives remainder 0 and is a left tile,
      // and x = 464 gives 464 = 480 - 16 and is a right one.
      const bool left = tolEq(gm::mod_(x, sw), 0), top = tolEq(gm::mod_(y, sh), 0);
      const bool rightEdge = tolEq(gm::mod_(x, sw), sw - assetCatalogue.tileWidth);
      const bool bottomEdge = tolEq(gm::mod_(y, sh), sh - assetCatalogue.tileHeight);
      if (tolLessEq(builderView.viewX - tw, sx) &&
          tolLessEq(sx, builderView.viewX + builderView.builderViewWidth) &&
          tolLessEq(builderView.viewY - th, sy) &&
          tolLessEq(sy, builderView.viewY + builderView.builderViewHeight)) {
        const double cr = sx + tw - 1, cb = sy + th - 1;
        // The insets keep thin lines off the bars and off each other, since overlapping at alpha
        // 0.5 would show brighter spots. Where no border is near, r = 1 leaves the shared corner
        // pixel to the vertical line.
        const double l = left ? half : 0, t = top ? half : 0;
        const double r = rightEdge ? half : 1, b = bottomEdge ? half : 0;
        if (!rightEdge) gm::draw_rectangle(cr, sy + t, cr, cb - b, false);
        if (!bottomEdge) gm::draw_rectangle(sx + l, cb, cr - r, cb, false);
      }
      const bool chunkRight = tolEq(x, lastX), chunkBottom = tolEq(y, lastY);
      if (!(left || top || chunkRight || chunkBottom)) continue;
      gm::draw_set_alpha(0.5);
      // Bars straddle the border: a border at 0 covers pixels -2 to 1. The top bar starts after
      // the left one, and the bottom bar runs 4 pixels further at the chunk's right edge to fill
      // the corner.
      const double bx = sx - half, by = sy - half;
      if (left) gm::draw_rectangle(bx, by, bx + w - 1, by + th - 1, false);
      if (top) gm::draw_rectangle(bx + (left ? w : 0), by, bx + tw - 1, by + w - 1, false);
      if (chunkRight) gm::draw_rectangle(bx + tw, by, bx + tw + w - 1, by + th - 1, false);
      if (chunkBottom)
        gm::draw_rectangle(bx, by + th, bx + (chunkRight ? w : 0) + tw - 1, by + th + w - 1, false);
    }
  }
}

void forEachCircleSegment(double x, double y, double radius, double segments,
                          const std::function<void(double, double, double, double)>& segment) {
  // Zero, negative or non-numeric counts would never finish the turn.
  if (!(segments > 0) || !std::isfinite(segments)) return;
  // The tolerance stops a sum that rounds to just under 360 from adding a segment. A fractional
  // count runs past the start: 7.5 gives steps of 48 degrees, so 8 segments, the last from 336 to
  // 384.
  for (double a = 0; tolLess(a, 360);) {
    const double step = 360 / segments;
    segment(x + gm::lengthdir_x(radius, a), y + gm::lengthdir_y(radius, a),
            x + gm::lengthdir_x(radius, a + step), y + gm::lengthdir_y(radius, a + step));
    a += step;
  }
}

void drawCircleWidth(double x, double y, double radius, double width, double segments) {
  forEachCircleSegment(x, y, radius, segments, [width](double x1, double y1, double x2, double y2) {
    gm::draw_line_width(x1, y1, x2, y2, width);
  });
}

}  // namespace morvick
