#pragma once
// Geometry handed to the rasteriser, and what a pixel program sees of it.
//
// Coordinates are target pixels: pixel (i, j) covers [i, i + 1) x [j, j + 1) and is sampled at its
// centre (i + 0.5, j + 0.5). Every attribute is interpolated linearly across the triangle in screen
// space (callers project their vertices first).

#include <cmath>

#include "platform/raster/color.h"

namespace raster {

struct Vertex {
  float x = 0, y = 0;
  float u = 0, v = 0;    // normalised texture coordinates
  Color color{};         // multiplied with the texel (straight alpha)
  float nx = 0, ny = 0;  // carried unchanged to pixel programs (free data, not lighting)
};

// One covered pixel as a pixel program sees it: the pixel and the interpolated attributes at its centre.
struct Fragment {
  int x, y;
  float u, v;
  Color color;
  float nx, ny;
};

// 2-D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Turns (1, 0) towards (0, 1): clockwise on a y-down screen for a positive angle.
  static Affine rotate(float radians) {
    const float co = std::cos(radians), si = std::sin(radians);
    return {co, si, -si, co, 0, 0};
  }

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr bool is_translation() const { return a == 1 && b == 0 && c == 0 && d == 1; }

  // m * n applies n first, then m.
  friend constexpr Affine operator*(const Affine& m, const Affine& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
};

}  // namespace raster
