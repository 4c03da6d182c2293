// The queue behind graphics::submit: draws into one target wait here, each with the rows it may
// touch, and go out band by band, each band making every draw that touches it in submission order
// (so blending order is kept) clipped to its rows.

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/gamemaker/graphics_internal.h"
#include "platform/raster/pool.h"

namespace gm::graphics {

namespace {

constexpr std::size_t kMinSplit = 16;     // fewer draws than this are made on the calling thread
constexpr std::size_t kMaxQueued = 8192;  // a queue this long goes out at once

struct Rows {
  int top, bottom;  // [top, bottom)
};

constexpr Rows kAllRows{INT_MIN / 2, INT_MAX / 2};

Rows rowsBetween(double lo, double hi) {
  if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) return kAllRows;
  auto row = [](double y) {
    return static_cast<int>(std::clamp(y, double(INT_MIN / 4), double(INT_MAX / 4)));
  };
  // A pixel is drawn only when its centre is inside: a row of margin each side is plenty.
  return {row(std::floor(lo)) - 1, row(std::ceil(hi)) + 2};
}

Rows rowsOf(const Draw& d) {
  using K = Draw::Kind;
  switch (d.kind) {
    case K::image:
    case K::greyImage:
    case K::bandImage:
    case K::greyBandImage: {
      const raster::Vec2 p[4] = {d.m.apply({0, 0}), d.m.apply({d.part.w, 0}), d.m.apply({d.part.w, d.part.h}),
                                 d.m.apply({0, d.part.h})};
      double lo = p[0].y, hi = p[0].y;
      for (const raster::Vec2& q : p) lo = std::min<double>(lo, q.y), hi = std::max<double>(hi, q.y);
      return rowsBetween(lo, hi);
    }
    case K::fillRect:
    case K::outlineRect:
      return rowsBetween(std::min(d.at[1], d.at[3]), double(std::max(d.at[1], d.at[3])) + 1);
    case K::line: {
      const double w = std::fabs(double(d.at[4]));
      return rowsBetween(std::min(d.at[1], d.at[3]) - w, std::max(d.at[1], d.at[3]) + w);
    }
    case K::fillCircle:
    case K::outlineCircle: {
      const double r = std::fabs(double(d.at[2])) + std::fabs(double(d.at[3]));
      return rowsBetween(d.at[1] - r - 1, d.at[1] + r + 1);
    }
    case K::clear: return kAllRows;
  }
  return kAllRows;
}

struct Greyscale {
  void operator()(raster::Color& c) const {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c.r = c.g = c.b = l;
  }
};

void make(const Draw& d, raster::Target& t) {
  using K = Draw::Kind;
  switch (d.kind) {
    case K::image:
      raster::draw_image(t, *d.source, d.part, d.m, d.colour, raster::Sampler{}, d.blend);
      return;
    case K::greyImage:
      raster::draw_image(t, *d.source, d.part, d.m, d.colour, raster::Sampler{}, d.blend, Greyscale{});
      return;
    case K::bandImage:
      // Anything but a placement along the axes draws nothing from a band (surface.h).
      raster::draw_image_rows(t, *d.source, d.top, d.pictureHeight, d.part, d.m, d.colour, raster::Sampler{},
                              d.blend);
      return;
    case K::greyBandImage:
      raster::draw_image_rows(t, *d.source, d.top, d.pictureHeight, d.part, d.m, d.colour, raster::Sampler{},
                              d.blend, Greyscale{});
      return;
    case K::fillRect:
      raster::fill_rectangle(t, d.at[0], d.at[1], d.at[2], d.at[3], d.colour, d.blend);
      return;
    case K::outlineRect:
      raster::outline_rectangle(t, d.at[0], d.at[1], d.at[2], d.at[3], d.colour, d.blend);
      return;
    case K::line:
      raster::draw_line(t, {d.at[0], d.at[1]}, {d.at[2], d.at[3]}, d.at[4], d.colour, d.blend);
      return;
    case K::fillCircle: raster::fill_circle(t, {d.at[0], d.at[1]}, d.at[2], d.colour, d.blend); return;
    case K::outlineCircle:
      raster::outline_circle(t, {d.at[0], d.at[1]}, d.at[2], d.at[3], d.colour, d.blend);
      return;
    case K::clear: raster::clear(t, d.pixel); return;
  }
}

struct Queue {
  raster::Image* target = nullptr;
  int origin = 0;  // the picture row of the target's first row
  std::vector<Draw> draws;
  std::vector<Rows> rows;
  int top = INT_MAX, bottom = INT_MIN;
};

Queue& queue() {
  static Queue q;
  return q;
}

}  // namespace

void submit(raster::Image& target, int top, const Draw& d) {
  const bool readsTarget = (d.kind == Draw::Kind::image || d.kind == Draw::Kind::greyImage ||
                            d.kind == Draw::Kind::bandImage || d.kind == Draw::Kind::greyBandImage) &&
                           d.source == &target;
  if (raster::worker_threads() <= 1 || readsTarget) {
    flushDraws();
    raster::Target t(target, top);
    make(d, t);
    return;
  }
  Queue& q = queue();
  if (q.target != &target || q.origin != top) flushDraws();
  q.target = &target;
  q.origin = top;
  q.draws.push_back(d);
  const Rows r = rowsOf(d);
  q.rows.push_back(r);
  q.top = std::min(q.top, r.top), q.bottom = std::max(q.bottom, r.bottom);
  if (q.draws.size() >= kMaxQueued) flushDraws();
}

void flushDraws() {
  Queue& q = queue();
  if (q.draws.empty()) {
    q.target = nullptr;
    return;
  }
  // Taken out first, so that the queue is empty whatever happens while drawing; its storage goes back
  // to it afterwards for the next frame.
  Queue work;
  std::swap(work, q);
  struct Reuse {
    Queue& q;
    Queue& work;
    ~Reuse() {
      if (!q.draws.empty()) return;
      work.draws.clear(), work.rows.clear();
      q.draws.swap(work.draws), q.rows.swap(work.rows);
    }
  } reuse{q, work};
  raster::Target whole(*work.target, work.origin);
  if (work.draws.size() < kMinSplit) {
    for (const Draw& d : work.draws) make(d, whole);
    return;
  }
  const raster::RectI all = whole.clip();
  const int top = std::max(all.y, work.top), bottom = std::min(all.bottom(), work.bottom);
  if (top >= bottom) return;  // nothing can land on the target
  whole.set_clip({all.x, top, all.w, bottom - top});
  raster::for_each_band(whole, [&](raster::Target& band) {
    const raster::RectI b = band.clip();
    for (std::size_t i = 0; i < work.draws.size(); ++i)
      if (work.rows[i].top < b.bottom() && work.rows[i].bottom > b.y) make(work.draws[i], band);
  });
}

}  // namespace gm::graphics
