#pragma once
// Triangle scan conversion. Vertices snap to 1/256 pixel; a pixel is covered when its centre lies
// inside, and a centre exactly on an edge belongs to the triangle only when that edge is a top or a
// left one, so triangles sharing an edge neither overlap nor leave a gap. Spans come straight from
// the edge equations in integer arithmetic, which keeps the per-pixel loops free of edge tests.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/raster/color.h"
#include "platform/raster/vertex.h"

namespace raster::detail {

enum : int { kU, kV, kR, kG, kB, kA, kNx, kNy, kAttrs };

// Covered pixels x .. x + n - 1 of row y, with every attribute at the centre of pixel x and its step
// per pixel.
struct Run {
  int x, y, n;
  float at[kAttrs];
  float dx[kAttrs];
};

inline constexpr std::int64_t kSub = 256, kHalfSub = 128;
// Vertices farther out than this are not drawn; it keeps every edge product inside 64 bits.
inline constexpr float kMaxCoord = 2097152.0f;

inline std::int64_t floor_div(std::int64_t n, std::int64_t d) {  // d > 0
  const std::int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}
inline std::int64_t ceil_div(std::int64_t n, std::int64_t d) { return -floor_div(-n, d); }

inline bool snap(float v, std::int64_t& out) {
  if (!(std::fabs(v) < kMaxCoord)) return false;  // also rejects NaN
  out = std::int64_t(std::lrint(v * float(kSub)));
  return true;
}

// First and last pixel (inclusive) whose centres lie in [lo, hi) in snapped units.
inline std::int64_t first_centre_at_or_after(std::int64_t lo) { return ceil_div(lo - kHalfSub, kSub); }
inline std::int64_t last_centre_before(std::int64_t hi) { return ceil_div(hi - kHalfSub, kSub) - 1; }

inline void vertex_attrs(const Vertex& v, double out[kAttrs]) {
  out[kU] = v.u, out[kV] = v.v;
  out[kR] = v.color.r, out[kG] = v.color.g, out[kB] = v.color.b, out[kA] = v.color.a;
  out[kNx] = v.nx, out[kNy] = v.ny;
}

// Calls emit(const Run&) for every covered row segment inside clip, top to bottom.
template <class Emit>
void scan_triangle(const RectI& clip, const Vertex& v0, const Vertex& v1, const Vertex& v2, Emit&& emit) {
  if (clip.empty()) return;
  std::int64_t X[3], Y[3];
  const Vertex* p[3] = {&v0, &v1, &v2};
  for (int i = 0; i < 3; ++i)
    if (!snap(p[i]->x, X[i]) || !snap(p[i]->y, Y[i])) return;
  std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  if (area < 0) {  // either winding draws; make the interior the positive side of every edge
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    std::swap(p[1], p[2]);
    area = -area;
  }

  const std::int64_t xmin = std::min({X[0], X[1], X[2]}), xmax = std::max({X[0], X[1], X[2]});
  const std::int64_t ymin = std::min({Y[0], Y[1], Y[2]}), ymax = std::max({Y[0], Y[1], Y[2]});
  const std::int64_t col0 = std::max<std::int64_t>(clip.x, first_centre_at_or_after(xmin));
  const std::int64_t col1 = std::min<std::int64_t>(clip.right() - 1, last_centre_before(xmax + 1));
  const std::int64_t row0 = std::max<std::int64_t>(clip.y, first_centre_at_or_after(ymin));
  const std::int64_t row1 = std::min<std::int64_t>(clip.bottom() - 1, last_centre_before(ymax + 1));
  if (col0 > col1 || row0 > row1) return;

  // Edge a->b: E = dx (Y - Ya) - dy (X - Xa) > 0 inside; at pixel centre (px, row) it is R + A px.
  std::int64_t A[3], R[3], Rstep[3], bias[3];
  for (int e = 0; e < 3; ++e) {
    const int a = e, b = (e + 1) % 3;
    const std::int64_t dx = X[b] - X[a], dy = Y[b] - Y[a];
    A[e] = -dy * kSub;
    R[e] = dx * (row0 * kSub + kHalfSub - Y[a]) - dy * (kHalfSub - X[a]);
    Rstep[e] = dx * kSub;
    bias[e] = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : 1;  // left or top edges own their centres
  }

  // Attribute planes f(x, y) = f0 + gx (x - x0) + gy (y - y0) over the snapped positions.
  double f[3][kAttrs];
  for (int i = 0; i < 3; ++i) {
    vertex_attrs(*p[i], f[i]);
    for (int k = 0; k < kAttrs; ++k)
      if (!std::isfinite(f[i][k])) return;  // the span kernels rely on finite numbers
  }
  const double x0 = double(X[0]) / kSub, y0 = double(Y[0]) / kSub;
  const double ex1 = double(X[1] - X[0]) / kSub, ey1 = double(Y[1] - Y[0]) / kSub;
  const double ex2 = double(X[2] - X[0]) / kSub, ey2 = double(Y[2] - Y[0]) / kSub;
  const double inv_area = 1.0 / (ex1 * ey2 - ey1 * ex2);
  double gx[kAttrs], gy[kAttrs];
  Run run;
  for (int k = 0; k < kAttrs; ++k) {
    const double d1 = f[1][k] - f[0][k], d2 = f[2][k] - f[0][k];
    gx[k] = (d1 * ey2 - d2 * ey1) * inv_area;
    gy[k] = (d2 * ex1 - d1 * ex2) * inv_area;
    run.dx[k] = float(gx[k]);
  }

  for (std::int64_t row = row0; row <= row1; ++row) {
    std::int64_t lo = col0, hi = col1;
    for (int e = 0; e < 3; ++e) {
      if (A[e] > 0)
        lo = std::max(lo, ceil_div(bias[e] - R[e], A[e]));
      else if (A[e] < 0)
        hi = std::min(hi, floor_div(R[e] - bias[e], -A[e]));
      else if (R[e] < bias[e])
        hi = lo - 1;
      R[e] += Rstep[e];
    }
    if (lo > hi) continue;
    run.x = int(lo);
    run.y = int(row);
    run.n = int(hi - lo + 1);
    const double cx = double(lo) + 0.5 - x0, cy = double(row) + 0.5 - y0;
    for (int k = 0; k < kAttrs; ++k) run.at[k] = float(f[0][k] + gx[k] * cx + gy[k] * cy);
    emit(static_cast<const Run&>(run));
  }
}

}  // namespace raster::detail
