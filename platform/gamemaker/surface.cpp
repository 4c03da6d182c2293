/*
 * Keeps off-screen images in the shared graphics state, where a handle is an index into the
 * surface list. A plain surface holds its whole picture; a band, marked by a pictureHeight above
 * 0, holds some rows of a taller one, and surface_set_band chooses which. Render targets form a
 * stack, and an empty stack means the application surface. Operations that alter existing pixels,
 * free surfaces or switch targets flush draws first, so that earlier drawing meets the state it
 * was issued for.
 */
#include "platform/gamemaker/surface.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/maths.h"

namespace gm {

using graphics::state;
using graphics::Surface;

namespace {

// Sizes as whole pixels; false for what no image can have.
bool pixelSize(double width, double height, int& w, int& h) {
  // Written as negated comparisons so that NaN is refused too, before the casts below.
  if (!(width >= 1) || !(height >= 1) || width > 16384 || height > 16384) return false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  // Two sides that are each within bounds can still multiply to more pixels than an image may
  // have.
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) <= raster::Image::kMaxPixels;
}

// Scale is the innermost factor, then rotation, then translation, so x and y are not scaled. The
// angle is negated and turned into radians: 90 degrees becomes about -1.571.
raster::Affine placed(double x, double y, double xscale, double yscale, double degrees) {
  raster::Affine m = raster::Affine::translate(static_cast<float>(x), static_cast<float>(y));
  if (degrees != 0)
    m = m * raster::Affine::rotate(static_cast<float>(-degrees * 3.14159265358979323846 / 180.0));
  return m * raster::Affine::scale(static_cast<float>(xscale), static_cast<float>(yscale));
}

raster::RectF whole(const raster::Image& image) {
  return {0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())};
}

}  // namespace

double surface_create(double width, double height) {
  int w = 0, h = 0;
  if (!pixelSize(width, height, w, h)) return -1;
  auto& list = state().surfaces;
  auto made = std::make_unique<Surface>();
  made->image = raster::Image(w, h, 0);
  // Freed handles are used again, as the editor makes and frees surfaces all the time.
  for (std::size_t i = 1; i < list.size(); ++i) {
    // An empty slot was left by surface_free or loseSurfaces. Since it is filled again, a handle
    // kept after freeing can come to name a different surface. The search starts at 1, so slot 0
    // is not handed out.
    if (!list[i]) {
      list[i] = std::move(made);
      return static_cast<double>(i);
    }
  }
  list.push_back(std::move(made));
  return static_cast<double>(list.size() - 1);
}

double surface_create_band(double width, double height, double rows) {
  int w = 0, h = 0, n = 0;
  // Both the full picture and the rows held must be possible sizes. An 800 by 600 picture with 64
  // rows allocates 800 by 64 and records 600; rows beyond the height are cut to it.
  if (!pixelSize(width, height, w, h) || !pixelSize(width, std::min(rows, height), w, n)) return -1;
  const double surface = surface_create(w, n);
  if (Surface* s = graphics::lookup(surface)) s->pictureHeight = h;
  return surface;
}

void surface_set_band(double surface, double top) {
  graphics::flushDraws();
  Surface* s = graphics::lookup(surface);
  // Plain surfaces are left alone. NaN and infinities are refused here because clamp would let NaN
  // through to the cast.
  if (!s || s->pictureHeight <= 0 || !std::isfinite(top)) return;
  // Clamped while still a double, so the cast is in range. The last allowed top is the picture's
  // bottom row.
  s->top = static_cast<int>(std::clamp(std::floor(top), 0.0, double(s->pictureHeight - 1)));
  // The rows now stand for another stretch of the picture, so their old pixels no longer belong.
  s->image.fill(0);
}

double surface_get_band_top(double surface) {
  const Surface* s = graphics::lookup(surface);
  return s ? s->top : -1;
}

bool surface_exists(double surface) { return graphics::lookup(surface) != nullptr; }

void surface_free(double surface) {
  graphics::flushDraws();
  if (surface == application_surface || !graphics::lookup(surface)) return;
  // Empties the slot without erasing it, which would shift the handles of later surfaces.
  state().surfaces[static_cast<std::size_t>(surface)].reset();
}

double surface_get_width(double surface) {
  const Surface* s = graphics::lookup(surface);
  return s ? s->image.width() : -1;
}

double surface_get_height(double surface) {
  const Surface* s = graphics::lookup(surface);
  // For a band this is the height of the picture, not of the rows in memory, so callers can treat
  // it like a full surface.
  return s ? s->height() : -1;
}

void surface_resize(double surface, double width, double height) {
  graphics::flushDraws();
  Surface* s = graphics::lookup(surface);
  int w = 0, h = 0;
  // A band keeps its size: its height is its picture's, and its rows are the band's own.
  if (!s || s->pictureHeight > 0 || !pixelSize(width, height, w, h)) return;
  if (w == s->image.width() && h == s->image.height()) return;
  s->image.resize(w, h, surface == application_surface ? raster::rgba(0, 0, 0) : 0);
}

bool surface_set_target(double surface) {
  graphics::flushDraws();
  // A failed call pushes nothing, so it must not be paired with surface_reset_target, which would
  // then remove an outer target.
  if (!graphics::lookup(surface)) return false;
  state().targets.push_back(surface);
  return true;
}

bool surface_reset_target() {
  graphics::flushDraws();
  auto& targets = state().targets;
  if (targets.empty()) return false;
  targets.pop_back();
  return true;
}

double surface_get_target() {
  const auto& targets = state().targets;
  return targets.empty() ? application_surface : targets.back();
}

void draw_surface(double surface, double x, double y) {
  draw_surface_ext(surface, x, y, 1, 1, 0, c_white, 1);
}

void draw_surface_ext(double surface, double x, double y, double xscale, double yscale, double rotation,
                      double colour, double alpha) {
  // Reported before the lookup, so a draw of a missing surface is observed too.
  graphics::observeDraw({true, surface, 0, x, y, xscale, yscale, rotation, colour, alpha});
  const Surface* s = graphics::lookup(surface);
  if (!s) return;
  if (s->pictureHeight > 0) {
    // Covers the whole picture rather than the rows held; the band itself is passed along with it.
    const raster::RectF picture{0, 0, static_cast<float>(s->image.width()), static_cast<float>(s->height())};
    graphics::drawBand(*s, picture, placed(x, y, xscale, yscale, rotation), graphics::color(colour, alpha));
    return;
  }
  graphics::drawImage(s->image, whole(s->image), placed(x, y, xscale, yscale, rotation),
                      graphics::color(colour, alpha), true);
}

void draw_surface_part_ext(double surface, double left, double top, double width, double height, double x,
                           double y, double xscale, double yscale, double colour, double alpha) {
  const Surface* s = graphics::lookup(surface);
  if (!s) return;
  const double l = std::max(left, 0.0), t = std::max(top, 0.0);
  // A band's part is a part of its picture, of which it draws the rows it holds.
  const double r = std::min(left + width, static_cast<double>(s->image.width()));
  const double b = std::min(top + height, static_cast<double>(s->height()));
  // Leaves when the part lies wholly outside the picture, and also when a size is NaN.
  if (!(r > l) || !(b > t)) return;
  const raster::RectF src{static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l),
                          static_cast<float>(b - t)};
  // Cutting the left or top edge must not move what remains. With left = -10 the part starts at 0
  // and is shifted by 10 picture units, which xscale 2 makes 20 on the target.
  const raster::Affine local =
      placed(x, y, xscale, yscale, 0) *
      raster::Affine::translate(static_cast<float>(l - left), static_cast<float>(t - top));
  if (s->pictureHeight > 0)
    graphics::drawBand(*s, src, local, graphics::color(colour, alpha));
  else
    graphics::drawImage(s->image, src, local, graphics::color(colour, alpha), true);
}

void draw_surface_stretched(double surface, double x, double y, double width, double height) {
  // Looked up here as well because the scale needs the size: a surface 200 wide drawn at width 100
  // gets xscale 0.5.
  const Surface* s = graphics::lookup(surface);
  if (!s) return;
  draw_surface_ext(surface, x, y, width / s->image.width(), height / s->height(), 0, c_white, 1);
}

void surface_copy_part(double dest, double x, double y, double src, double xs, double ys, double ws,
                       double hs) {
  graphics::flushDraws();
  Surface* d = graphics::surface(dest);
  const Surface* s = graphics::surface(src);
  if (!d || !s || !(ws >= 1) || !(hs >= 1)) return;
  // The clamp keeps the cast in range and the sums below within an int, as 1e9 + 1e9 still fits.
  auto whole = [](double v) { return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9)); };
  int sx = whole(xs), sy = whole(ys), dx = whole(x), dy = whole(y);
  int w = whole(ws), h = whole(hs);
  // A part that starts outside the source moves its destination along.
  if (sx < 0) dx -= sx, w += sx, sx = 0;
  // With ys = -3, y = 10 and hs = 8, this gives dy = 13, h = 5 and sy = 0. sy is cleared last
  // because the other two steps use it.
  if (sy < 0) dy -= sy, h += sy, sy = 0;
  if (w <= 0 || h <= 0) return;
  // Copying within one surface reads from a snapshot, so overlapping areas do not pick up pixels
  // already written.
  if (d == s) {
    const raster::Image copy = s->image;
    raster::copy_pixels(d->image, dx, dy, copy, {sx, sy, w, h});
  } else {
    raster::copy_pixels(d->image, dx, dy, s->image, {sx, sy, w, h});
  }
}

bool surface_save(double surface, std::string_view path) {
  graphics::flushDraws();
  const Surface* s = graphics::surface(surface);
  if (!s) return false;
  // Back to straight alpha for the file.
  raster::Image out = s->image;
  // Works on the copy, so the surface itself keeps its premultiplied pixels.
  for (raster::Pixel& p : std::span<raster::Pixel>(out.data(), out.pixels().size())) {
    const unsigned a = raster::alpha(p);
    if (a == 255) continue;
    // Handled apart because the division below needs a nonzero alpha.
    if (a == 0) {
      p = 0;
      continue;
    }
    // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives 16384 / 128 = 128. The cap catches
    // a colour larger than its alpha, which would overflow a byte.
    auto un = [a](unsigned c) { return static_cast<std::uint8_t>(std::min(255u, (c * 255u + a / 2) / a)); };
    p = raster::rgba(un(raster::red(p)), un(raster::green(p)), un(raster::blue(p)),
                     static_cast<std::uint8_t>(a));
  }
  const std::vector<std::uint8_t> bytes = raster::encode_png(out);
  if (bytes.empty() ||
      !writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    std::cout << "surface_save: could not write " << path << '\n';
    return false;
  }
  return true;
}

namespace graphics {
void loseSurfaces() {
  graphics::flushDraws();
  auto& list = state().surfaces;
  // Slot 0 stays, and the others are emptied in place, so the list keeps its length.
  for (std::size_t i = 1; i < list.size(); ++i) list[i].reset();
  // The stack may name surfaces just dropped; cleared, it makes the application surface the target
  // again.
  state().targets.clear();
}
}  // namespace graphics

}  // namespace gm
