/*
 * Turns the drawing calls into Draw records and submits them to the current target. Each call asks
 * graphics::destination for the target image and the view onto it, maps its coordinates to pixels,
 * and adds the blending, colour and shader held in one shared State. Sprites go through drawImage,
 * shapes through shape. Submitted draws may still be pending, so code that touches pixels or
 * replaces surfaces calls flushDraws first.
 */
#include "platform/gamemaker/draw.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "platform/gamemaker/font.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/window.h"

namespace gm {

namespace graphics {

State& state() {
  static State s;
  return s;
}

// For callers that use the surface's pixels: pending draws are carried out first. lookup gives the
// same surface without that step. Both return null for a handle that names none.
Surface* surface(double handle) {
  flushDraws();
  return lookup(handle);
}

Surface* lookup(double handle) {
  auto& list = state().surfaces;
  // Written as a negation so that NaN is refused too. The check against the size comes before the
  // cast, which keeps the index in range.
  if (!(handle >= 0) || handle >= static_cast<double>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(handle)].get();
}

// Finds where drawing goes and how coordinates map to its pixels. The image stays null when there
// is nothing to draw on, so callers must test it before use.
Destination destination() {
  State& s = state();
  Destination d;
  // The last target set wins, with no GUI or camera scaling. If its surface is gone, the draw is
  // dropped and does not fall back to the application surface.
  if (!s.targets.empty()) {
    Surface* target = lookup(s.targets.back());
    if (target) d.image = &target->image, d.top = target->top;
    return d;
  }
  Surface* app = lookup(application_surface);
  if (!app) return d;
  d.image = &app->image;
  if (s.gui) {
    const double gw = display_get_gui_width(), gh = display_get_gui_height();
    if (gw > 0 && gh > 0) {
      // A surface 1280 wide over a GUI 640 wide scales x by 2.
      const float sx = static_cast<float>(app->image.width() / gw),
                  sy = static_cast<float>(app->image.height() / gh);
      d.view = raster::Affine::scale(sx, sy);
      d.translationOnly = sx == 1 && sy == 1;
    }
    return d;
  }
  const double cam = view_get_camera(0);
  const double cw = camera_get_view_width(cam), ch = camera_get_view_height(cam);
  if (cw > 0 && ch > 0) {
    const float sx = static_cast<float>(app->image.width() / cw);
    const float sy = static_cast<float>(app->image.height() / ch);
    const float vx = static_cast<float>(camera_get_view_x(cam)),
                vy = static_cast<float>(camera_get_view_y(cam));
    // Maps x to (x - vx) * sx. With the camera at 100 and a scale of 2, x = 150 lands on pixel
    // 100.
    d.view = {sx, 0, 0, sy, -vx * sx, -vy * sy};
    d.translationOnly = sx == 1 && sy == 1;
  }
  return d;
}

// Red is the lowest byte, then green, then blue, so 255 is pure red. The limit of 9.0e18 stays
// below the int64 range, which keeps the cast defined.
raster::Color color(double colour, double alpha) {
  // Only the low 24 bits are colour; what is no number draws black.
  const auto c = std::isfinite(colour) && std::fabs(colour) < 9.0e18
                     ? static_cast<std::uint32_t>(static_cast<std::int64_t>(colour))
                     : 0u;
  return {static_cast<float>(c & 255u) * raster::kInv255,
          static_cast<float>((c >> 8) & 255u) * raster::kInv255,
          static_cast<float>((c >> 16) & 255u) * raster::kInv255, raster::clamp01(static_cast<float>(alpha))};
}

namespace {

// Normal and additive blending of a premultiplied source take the alpha into
// the tint instead of the blend factor.
bool premultiplyTint() {
  const double m = state().blendMode;
  return m == bm_normal || m == bm_add || m == bm_max;
}

// A draw of the part `src` of an image (whole, or the held rows of a band's picture) into the current
// target, under the draw state's blending and shader.
void submitImage(Draw d, const raster::Image& image, raster::RectF src, const raster::Affine& local,
                 raster::Color tint, bool premultiplied) {
  Destination to = destination();
  if (!to.image || image.empty()) return;
  const State& s = state();
  // With a scale of 1 the view only shifts, so a plain translation gives the same result as the
  // full product.
  d.m = to.translationOnly ? raster::Affine::translate(to.view.tx, to.view.ty) * local : to.view * local;
  // A red of 1 at alpha 0.5 becomes 0.5, matching source pixels that already carry their alpha.
  if (premultiplied && premultiplyTint()) tint.r *= tint.a, tint.g *= tint.a, tint.b *= tint.a;
  d.blend = premultiplied ? s.blendPremultiplied : s.blend;
  // The record holds the image's address and not its pixels, so the image has to outlive the use
  // that submit makes of it.
  d.source = &image;
  d.part = src;
  d.colour = tint;
  submit(*to.image, to.top, d);
}

}  // namespace

void drawImage(const raster::Image& image, raster::RectF src, const raster::Affine& local, raster::Color tint,
               bool premultiplied) {
  Draw d;
  d.kind = state().greyscale ? Draw::Kind::greyImage : Draw::Kind::image;
  submitImage(d, image, src, local, tint, premultiplied);
}

// Draws from a surface that may hold only some rows of a taller picture, so the record also
// carries the first row held and the height of the whole. The pixels are taken as premultiplied.
void drawBand(const Surface& band, raster::RectF src, const raster::Affine& local, raster::Color tint) {
  Draw d;
  d.kind = state().greyscale ? Draw::Kind::greyBandImage : Draw::Kind::bandImage;
  d.top = band.top;
  d.pictureHeight = band.height();
  submitImage(d, band.image, src, local, tint, true);
}

void reset(int width, int height) {
  // Pending draws may refer to surfaces that the new State destroys, so they are finished first.
  flushDraws();
  State& s = state();
  s = State{};
  auto app = std::make_unique<Surface>();
  // A width or height of zero or less becomes 1, so the image is never empty.
  app->image.resize(width > 0 ? width : 1, height > 0 ? height : 1, raster::rgba(0, 0, 0));
  // The first surface added after the state is cleared; application_surface has to name this one.
  s.surfaces.push_back(std::move(app));
  fonts::reset();
  sprites::reset();
}

void beginFrame() {
  flushDraws();
  State& s = state();
  // A target left set in the last frame would otherwise catch this frame's drawing.
  s.targets.clear();
  s.gui = false;
  if (Surface* app = surface(application_surface)) app->image.fill(color(s.background, 1).pixel());
}

void setGuiSpace(bool gui) { state().gui = gui; }

const raster::Image& frameImage() {
  flushDraws();
  // Static, so the returned reference stays valid when there is no application surface.
  static const raster::Image kNone;
  const Surface* app = surface(application_surface);
  return app ? app->image : kNone;
}

}  // namespace graphics

using graphics::state;

// --- Draw state ------------------------------------------------------------------------

void draw_set_colour(double colour) { state().colour = colour; }
void draw_set_color(double colour) { state().colour = colour; }
double draw_get_colour() { return state().colour; }
double draw_get_color() { return state().colour; }
void draw_set_alpha(double alpha) { state().alpha = alpha; }
double draw_get_alpha() { return state().alpha; }
void draw_set_font(double font) { state().font = font; }
double draw_get_font() { return state().font; }
void draw_set_halign(double align) { state().halign = align; }
void draw_set_valign(double align) { state().valign = align; }
double draw_get_halign() { return state().halign; }
double draw_get_valign() { return state().valign; }

// --- Blend modes ---------------------------------------------------------------------------

namespace {

// A whole number in [lo, hi], else `otherwise` (NaN and wild values included).
int small(double v, int lo, int hi, int otherwise) {
  // The fraction is cut off, so with hi = 3 a value of 3.9 still gives 3. NaN fails the
  // comparison, and the cast runs only on values in range.
  return v >= lo && v < hi + 1 ? static_cast<int>(v) : otherwise;
}

raster::Factor factorOf(double f, raster::Factor otherwise) {
  using raster::Factor;
  // Anything outside 1 to 11 becomes 0, which reaches the default case.
  switch (small(f, 1, 11, 0)) {
    case 1: return Factor::zero;
    case 2: return Factor::one;
    case 3: return Factor::src_color;
    case 4: return Factor::inv_src_color;
    case 5: return Factor::src_alpha;
    case 6: return Factor::inv_src_alpha;
    case 7: return Factor::dest_alpha;
    case 8: return Factor::inv_dest_alpha;
    case 9: return Factor::dest_color;
    case 10: return Factor::inv_dest_color;
    case 11: return Factor::src_alpha;  // saturated source alpha: the same for colours in range
    default: return otherwise;
  }
}

}  // namespace

// Keeps two blends in step: one for sources with plain colour, one for sources whose colour is
// already multiplied by alpha. submitImage picks between them for each image, while shapes use the
// plain one. An unknown mode counts as 0, normal.
void gpu_set_blendmode(double mode) {
  using raster::Blend;
  using raster::Factor;
  auto& s = state();
  const int m = small(mode, 0, 3, 0);
  s.blendMode = m;
  switch (m) {
    case 1:
      s.blend = Blend::additive();
      // The source factor is one where the plain blend uses the alpha, because premultiplied
      // colour would otherwise be multiplied by it twice.
      s.blendPremultiplied = Blend::same(Factor::one, Factor::one);
      break;
    case 2:
      s.blend = Blend::same(Factor::src_alpha, Factor::inv_src_color);
      s.blendPremultiplied = Blend::same(Factor::one, Factor::inv_src_color);
      break;
    // The target is multiplied by one minus the source colour: a source red of 1 removes all red,
    // and 0 leaves it unchanged.
    case 3: s.blend = s.blendPremultiplied = Blend::same(Factor::zero, Factor::inv_src_color); break;
    default:
      s.blend = Blend::normal();
      s.blendPremultiplied = Blend::premultiplied();
      break;
  }
}

double gpu_get_blendmode() { return state().blendMode; }

void gpu_set_blendmode_ext(double src, double dest) {
  auto& s = state();
  // Matches none of the numbered modes, so premultiplyTint leaves the tint as it is and the chosen
  // factors do all the work.
  s.blendMode = -1;
  s.blend = s.blendPremultiplied = raster::Blend::same(factorOf(src, raster::Factor::src_alpha),
                                                       factorOf(dest, raster::Factor::inv_src_alpha));
}

// --- Shaders ----------------------------------------------------------------------------------

bool shader_is_compiled(double shader) { return shader == shGreyscale; }
void shader_set(double shader) {
  // Only shGreyscale is kept. Any other shader has the effect of shader_reset, and shader_current
  // then gives -1.
  state().shader = shader == shGreyscale ? shader : -1;
  state().greyscale = shader == shGreyscale;
}
void shader_reset() {
  state().shader = -1;
  state().greyscale = false;
}
double shader_current() { return state().shader; }

// --- Sprites ------------------------------------------------------------------------------------

namespace {

// Exact quarter turns keep axis-aligned sprites on whole pixels.
raster::Affine rotation(double degrees) {
  const double turns = degrees / 90.0;
  if (turns == std::floor(turns) && std::fabs(turns) < 1e9) {
    // Brings negative and large turns into 0 to 3: -90 degrees is -1 turn and gives 3, 450 degrees
    // is 5 turns and gives 1. The limit on turns above keeps the cast in range.
    const long q = ((static_cast<long>(turns) % 4) + 4) % 4;
    static constexpr float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    // Counter-clockwise on screen: (1, 0) turns towards (0, -1).
    return {kCos[q], -kSin[q], kSin[q], kCos[q], 0, 0};
  }
  // The angle is negated because y grows downwards on the screen, where a positive angle would
  // turn clockwise.
  return raster::Affine::rotate(static_cast<float>(-degrees * std::numbers::pi / 180.0));
}

raster::RectF wholeImage(const raster::Image& image) {
  return {0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())};
}

void drawPart(double sprite, double frame, double left, double top, double width, double height, double x,
              double y, double xscale, double yscale, raster::Color tint) {
  const sprites::Frame f = sprites::frame(sprite, frame);
  if (!f.image) return;
  // The part is cut to the image: nothing is drawn for what lies outside it.
  const double l = std::max(left, 0.0), t = std::max(top, 0.0);
  const double r = std::min(left + width, static_cast<double>(f.image->width()));
  const double b = std::min(top + height, static_cast<double>(f.image->height()));
  // Negated comparisons, so that a part with a NaN edge is dropped as well as an empty one.
  if (!(r > l) || !(b > t)) return;
  const raster::RectF src{static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l),
                          static_cast<float>(b - t)};
  // What was cut from the left and top still takes up its space. With left = -4 and xscale = 2,
  // the visible part starts 4 * 2 = 8 to the right of x.
  const raster::Affine local =
      raster::Affine::translate(static_cast<float>(x), static_cast<float>(y)) *
      raster::Affine::scale(static_cast<float>(xscale), static_cast<float>(yscale)) *
      raster::Affine::translate(static_cast<float>(l - left), static_cast<float>(t - top));
  graphics::drawImage(*f.image, src, local, tint);
}

}  // namespace

namespace graphics {
namespace {
std::function<void(const DrawnPicture&)>& drawObserver() {
  static std::function<void(const DrawnPicture&)> observer;
  return observer;
}
}  // namespace
void setDrawObserver(std::function<void(const DrawnPicture&)> observer) {
  drawObserver() = std::move(observer);
}
// Does nothing while no observer is set. draw_sprite and draw_sprite_ext report here; the part and
// stretched draws do not.
void observeDraw(const DrawnPicture& picture) {
  if (drawObserver()) drawObserver()(picture);
}
}  // namespace graphics

void draw_sprite(double sprite, double frame, double x, double y) {
  // Reported before the frame is looked up, so a draw that finds no image is seen by the observer
  // too.
  graphics::observeDraw({false, sprite, frame, x, y, 1, 1, 0, c_white, 1});
  const sprites::Frame f = sprites::frame(sprite, frame);
  if (!f.image) return;
  graphics::drawImage(
      *f.image, wholeImage(*f.image),
      raster::Affine::translate(static_cast<float>(x - f.xorigin), static_cast<float>(y - f.yorigin)),
      raster::Color{});
}

void draw_sprite_ext(double sprite, double frame, double x, double y, double xscale, double yscale,
                     double rotationDegrees, double colour, double alpha) {
  graphics::observeDraw({false, sprite, frame, x, y, xscale, yscale, rotationDegrees, colour, alpha});
  const sprites::Frame f = sprites::frame(sprite, frame);
  if (!f.image) return;
  // Read from right to left: the sprite's origin moves to (0, 0), then it is scaled, turned, and
  // placed at (x, y). The origin is therefore the pivot, and scaling follows the sprite's own
  // axes, not the screen's.
  const raster::Affine local =
      raster::Affine::translate(static_cast<float>(x), static_cast<float>(y)) * rotation(rotationDegrees) *
      raster::Affine::scale(static_cast<float>(xscale), static_cast<float>(yscale)) *
      raster::Affine::translate(static_cast<float>(-f.xorigin), static_cast<float>(-f.yorigin));
  graphics::drawImage(*f.image, wholeImage(*f.image), local, graphics::color(colour, alpha));
}

void draw_sprite_part(double sprite, double frame, double left, double top, double width, double height,
                      double x, double y) {
  drawPart(sprite, frame, left, top, width, height, x, y, 1, 1, raster::Color{});
}

void draw_sprite_part_ext(double sprite, double frame, double left, double top, double width, double height,
                          double x, double y, double xscale, double yscale, double colour, double alpha) {
  drawPart(sprite, frame, left, top, width, height, x, y, xscale, yscale, graphics::color(colour, alpha));
}

void draw_sprite_stretched(double sprite, double frame, double x, double y, double width, double height) {
  draw_sprite_stretched_ext(sprite, frame, x, y, width, height, c_white, 1);
}

void draw_sprite_stretched_ext(double sprite, double frame, double x, double y, double width, double height,
                               double colour, double alpha) {
  const sprites::Frame f = sprites::frame(sprite, frame);
  if (!f.image) return;
  // The top left corner lands on (x, y), whatever the sprite's origin. An image 32 wide drawn at a
  // width of 64 is scaled by 2.
  const raster::Affine local = raster::Affine::translate(static_cast<float>(x), static_cast<float>(y)) *
                               raster::Affine::scale(static_cast<float>(width / f.image->width()),
                                                     static_cast<float>(height / f.image->height()));
  graphics::drawImage(*f.image, wholeImage(*f.image), local, graphics::color(colour, alpha));
}

// --- Shapes ----------------------------------------------------------------------------------------

namespace {

// An image changes its Draw kind with the shader; a shape keeps its kind and has its colour passed
// through graphics::shade.
raster::Color shapeColour() { return graphics::shade(graphics::color(state().colour, state().alpha)); }

raster::Vec2 toPixels(const graphics::Destination& d, double x, double y) {
  return d.view.apply({static_cast<float>(x), static_cast<float>(y)});
}

// One factor for widths and radii: the geometric mean of both axes, so scales of 2 and 8 give 4.
// The views made by destination have no rotation, so the two diagonal entries are enough.
float scaleOf(const graphics::Destination& d) { return std::sqrt(std::abs(d.view.a * d.view.d)); }

// A shape with the draw colour and blend into the current target.
void shape(const graphics::Destination& d, graphics::Draw::Kind kind, std::initializer_list<float> at) {
  graphics::Draw draw;
  draw.kind = kind;
  draw.blend = state().blend;
  draw.colour = shapeColour();
  // The meaning of the numbers depends on the kind: two corners for a rectangle, two ends and a
  // width for a line, or centre, radius and scale for a circle. draw.at needs room for the five of
  // a line.
  std::copy(at.begin(), at.end(), draw.at);
  graphics::submit(*d.image, d.top, draw);
}

}  // namespace

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
  graphics::Destination d = graphics::destination();
  if (!d.image) return;
  // The corners name pixels: the far edge is one pixel past the larger corner.
  const raster::Vec2 a = toPixels(d, std::min(x1, x2), std::min(y1, y2));
  // Corners 2 and 4 under a scale of 2 give edges 4 and 10. The last pixel passed on is 10 - 1 =
  // 9, so three units cover six pixels.
  const raster::Vec2 b = toPixels(d, std::max(x1, x2) + 1, std::max(y1, y2) + 1);
  shape(d, outline ? graphics::Draw::Kind::outlineRect : graphics::Draw::Kind::fillRect,
        {a.x, a.y, b.x - 1, b.y - 1});
}

void draw_line_width(double x1, double y1, double x2, double y2, double width) {
  graphics::Destination d = graphics::destination();
  if (!d.image) return;
  // Positions name pixels, whose centres the line joins.
  const raster::Vec2 a = toPixels(d, x1 + 0.5, y1 + 0.5), b = toPixels(d, x2 + 0.5, y2 + 0.5);
  shape(d, graphics::Draw::Kind::line, {a.x, a.y, b.x, b.y, static_cast<float>(width) * scaleOf(d)});
}

void draw_line(double x1, double y1, double x2, double y2) { draw_line_width(x1, y1, x2, y2, 1); }

void draw_circle(double x, double y, double radius, bool outline) {
  graphics::Destination d = graphics::destination();
  if (!d.image) return;
  const raster::Vec2 centre = toPixels(d, x + 0.5, y + 0.5);
  const float r = static_cast<float>(radius) * scaleOf(d);
  shape(d, outline ? graphics::Draw::Kind::outlineCircle : graphics::Draw::Kind::fillCircle,
        {centre.x, centre.y, r, scaleOf(d)});
}

// One unit and not always one pixel: under a view scaled by 2 it fills a square of 2 by 2.
void draw_point(double x, double y) { draw_rectangle(x, y, x, y, false); }

void draw_clear_alpha(double colour, double alpha) {
  graphics::Destination d = graphics::destination();
  if (!d.image) return;
  // Targets hold colour multiplied by alpha (surface.h).
  raster::Color c = graphics::color(colour, alpha);
  // White at alpha 0.5 is stored as 0.5 in each colour channel.
  c.r *= c.a, c.g *= c.a, c.b *= c.a;
  graphics::Draw draw;
  draw.kind = graphics::Draw::Kind::clear;
  // The finished pixel value is carried as it is, without the draw state's colour, blend or
  // shader.
  draw.pixel = c.pixel();
  graphics::submit(*d.image, d.top, draw);
}

void draw_clear(double colour) { draw_clear_alpha(colour, 1); }

// --- The background layer ------------------------------------------------------------------------

namespace {
constexpr double kBackgroundLayer = 1, kBackgroundElement = 1;
}

// Only "Background" exists. Other names give -1, which the element lookup turns into -1 again and
// the blend functions then ignore.
double layer_get_id(std::string_view name) { return name == "Background" ? kBackgroundLayer : -1; }
double layer_background_get_id(double layer) { return layer == kBackgroundLayer ? kBackgroundElement : -1; }
void layer_background_blend(double element, double colour) {
  // Takes effect at the next beginFrame, which fills the application surface with this colour.
  if (element == kBackgroundElement) state().background = colour;
}
double layer_background_get_blend(double element) {
  return element == kBackgroundElement ? state().background : 0;
}

}  // namespace gm
