// Flat shapes: rectangles and circles straight from their row spans, lines and triangles through the
// triangle path.

#include <cmath>

#include "platform/raster/raster.h"

namespace raster {

namespace {

using detail::kChunk;
using detail::Span;

// One colour copied across a whole Span, so a row of any length is blended by reusing the same
// chunk. It holds the target by reference and must not outlive it.
struct Filler {
  // ok judges the colour as given, while the span receives the clamped one.
  Filler(Target& t, Color c, const Blend& blend) : target(t), blender(blend), ok(c.finite()) {
    for (int i = 0; i < kChunk; ++i) detail::put(span, i, c.clamped());
  }
  // Pixels x0 .. x1 (inclusive) of row y, already inside the clip rectangle. A colour that is not a
  // number draws nothing, as a triangle with one does.
  void row(int y, int x0, int x1) {
    if (!ok) return;
    Pixel* p = target.row(y);
    // A row wider than kChunk goes out in pieces: 100 pixels become 64 and then 36. Passing false
    // blends the whole piece without regard to the span's keep flags.
    for (int x = x0; x <= x1; x += kChunk) blender.apply(p + x, span, std::min(kChunk, x1 - x + 1), false);
  }
  Target& target;
  detail::Blender blender;
  bool ok;
  Span span;
};

// Pixels whose centres lie in [x0, x1) x [y0, y1), clipped.
void fill_area(Filler& f, double x0, double y0, double x1, double y1) {
  // Far-out edges can be pulled in without changing what is covered.
  const double lim = detail::kMaxCoord - 1;
  // snap refuses magnitudes of kMaxCoord and above, so the limit stays one below it. A huge or
  // infinite edge then still bounds the fill instead of making the shape vanish.
  auto pull = [lim](double v) { return std::max(-lim, std::min(v, lim)); };
  std::int64_t X0, Y0, X1, Y1;
  if (!detail::snap(float(pull(x0)), X0) || !detail::snap(float(pull(y0)), Y0) ||
      !detail::snap(float(pull(x1)), X1) || !detail::snap(float(pull(y1)), Y1))
    return;  // NaN
  const RectI clip = f.target.clip();
  // The far edge is exclusive. Edges 1 and 4 snap to 256 and 1024, giving first column ceil(128 /
  // 256) = 1 and last column ceil(896 / 256) - 1 = 3.
  const std::int64_t c0 = std::max<std::int64_t>(clip.x, detail::first_centre_at_or_after(X0));
  const std::int64_t c1 = std::min<std::int64_t>(clip.right() - 1, detail::last_centre_before(X1));
  const std::int64_t r0 = std::max<std::int64_t>(clip.y, detail::first_centre_at_or_after(Y0));
  const std::int64_t r1 = std::min<std::int64_t>(clip.bottom() - 1, detail::last_centre_before(Y1));
  for (std::int64_t y = r0; y <= r1 && c0 <= c1; ++y) f.row(int(y), int(c0), int(c1));
}

// Corners name pixels and both are included, so the far edge moves out by one; min and max let the
// corners come in either order.
void fill_pixels(Filler& f, double x1, double y1, double x2, double y2) {
  fill_area(f, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1);
}

// Columns whose centres lie strictly within half of cx on one row, as [lo, hi]; false when none.
bool chord(double cx, double half, const RectI& clip, int& lo, int& hi) {
  // Column i has its centre at i + 0.5, and floor + 1 with ceil - 1 drop a centre exactly on the
  // circle. With cx 8.5 and half 5 this gives 4 .. 12; columns 3 and 13 lie at distance 5 and stay
  // out.
  const double a = std::floor(cx - half - 0.5) + 1, b = std::ceil(cx + half - 0.5) - 1;
  // Clipping happens in double, before the casts, so a very large circle cannot overflow int.
  const double l = std::max(a, double(clip.x)), h = std::min(b, double(clip.right() - 1));
  if (!(l <= h)) return false;
  lo = int(l), hi = int(h);
  return true;
}

// Fills centres nearer than r_out but not nearer than r_in; a centre exactly at r_in is drawn. An
// r_in of zero or less gives a full disc.
void circle_rows(Target& target, Vec2 c, double r_in, double r_out, Color color, const Blend& blend) {
  if (!(r_out > 0) || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r_out)) return;
  const RectI clip = target.clip();
  // The extra row at either end costs nothing: rows the circle misses have oo <= 0 and are skipped
  // below.
  const double y_lo = std::max(double(clip.y), std::floor(c.y - r_out) - 1);
  const double y_hi = std::min(double(clip.bottom() - 1), std::ceil(c.y + r_out) + 1);
  if (!(y_lo <= y_hi)) return;
  Filler f(target, color, blend);
  for (int y = int(y_lo); y <= int(y_hi); ++y) {
    const double dy = y + 0.5 - c.y;
    const double oo = r_out * r_out - dy * dy;
    int a, b;
    if (oo <= 0 || !chord(c.x, std::sqrt(oo), clip, a, b)) continue;
    const double ii = r_in > 0 ? r_in * r_in - dy * dy : 0;
    int ia, ib;
    // The row splits around the hole. For radii 4 and 6 about x = 8.5, the row through the centre
    // has outer chord 3 .. 13 and inner chord 5 .. 11, so 3 .. 4 and 12 .. 13 are drawn. If the
    // hole has no column inside the clip, the outer chord is drawn whole.
    if (ii > 0 && chord(c.x, std::sqrt(ii), clip, ia, ib)) {
      if (a <= ia - 1) f.row(y, a, std::min(b, ia - 1));
      if (ib + 1 <= b) f.row(y, std::max(a, ib + 1), b);
    } else {
      f.row(y, a, b);
    }
  }
}

void flat_triangles(Target& target, std::span<const Vertex> v, const Blend& blend) {
  draw_triangles(target, v, DrawState{nullptr, {}, blend});
}

}  // namespace

void fill_rectangle(Target& target, float x1, float y1, float x2, float y2, Color color, const Blend& blend) {
  Filler f(target, color, blend);
  fill_pixels(f, x1, y1, x2, y2);
}

void outline_rectangle(Target& target, float x1, float y1, float x2, float y2, Color color,
                       const Blend& blend) {
  const double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  Filler f(target, color, blend);
  fill_pixels(f, l, t, r, t);  // each pixel once, so translucent outlines stay even
  if (b >= t + 1) fill_pixels(f, l, b, r, b);
  // Needs at least one row between top and bottom. With t = 0 and b = 1 the ends would be 1 and 0,
  // which fill_pixels would reorder, blending both border rows a second time.
  if (b - 1 >= t + 1) {
    fill_pixels(f, l, t + 1, l, b - 1);
    if (r >= l + 1) fill_pixels(f, r, t + 1, r, b - 1);
  }
}

void draw_line(Target& target, Vec2 from, Vec2 to, float width, Color color, const Blend& blend,
               LineCap cap) {
  if (!(width > 0)) return;
  float dx = to.x - from.x, dy = to.y - from.y;
  // A NaN or infinite endpoint, or a squared length too large for float, ends up non-finite here
  // and draws nothing.
  const float len = std::sqrt(dx * dx + dy * dy);
  if (!std::isfinite(len)) return;
  if (len > 0) {
    dx /= len, dy /= len;
  } else {
    // A line of no length has no direction. Butt caps leave it without area; otherwise any unit
    // vector serves, and a square cap makes a width by width square.
    if (cap == LineCap::butt) return;
    dx = 1, dy = 0;
  }
  const float h = width * 0.5f;
  // A square cap lengthens the line by half its width at both ends: x from 0.5 to 3.5 at width 1
  // covers 0 to 4.
  const float ex = cap == LineCap::square ? dx * h : 0, ey = cap == LineCap::square ? dy * h : 0;
  const float nx = -dy * h, ny = dx * h;
  const Vec2 a{from.x - ex + nx, from.y - ey + ny}, b{to.x + ex + nx, to.y + ey + ny};
  const Vec2 c{to.x + ex - nx, to.y + ey - ny}, d{from.x - ex - nx, from.y - ey - ny};
  // Two triangles share the diagonal a-c; the edge ownership rule keeps pixels on it from being
  // blended twice.
  const Vertex v[6] = {{a.x, a.y, 0, 0, color}, {b.x, b.y, 0, 0, color}, {c.x, c.y, 0, 0, color},
                       {a.x, a.y, 0, 0, color}, {c.x, c.y, 0, 0, color}, {d.x, d.y, 0, 0, color}};
  flat_triangles(target, v, blend);
}

void fill_circle(Target& target, Vec2 centre, float r, Color color, const Blend& blend) {
  circle_rows(target, centre, 0, r, color, blend);
}

void outline_circle(Target& target, Vec2 centre, float r, float width, Color color, const Blend& blend) {
  if (!(width > 0)) return;
  // The ring straddles r. When width exceeds 2 r the inner radius is negative and the result is a
  // disc: r 0.5 and width 3 give radii -1 and 2.
  circle_rows(target, centre, double(r) - width * 0.5, double(r) + width * 0.5, color, blend);
}

void fill_triangle(Target& target, Vec2 a, Vec2 b, Vec2 c, Color color, const Blend& blend) {
  const Vertex v[3] = {{a.x, a.y, 0, 0, color}, {b.x, b.y, 0, 0, color}, {c.x, c.y, 0, 0, color}};
  flat_triangles(target, v, blend);
}

}  // namespace raster
