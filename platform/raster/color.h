#pragma once
// Pixels and colours. Images hold straight (not premultiplied) alpha everywhere: what is stored is what a
// PNG holds, and blending follows the fixed-function formulas on straight colours.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace raster {

static_assert(std::endian::native == std::endian::little, "pixels are packed for little-endian machines");

// One RGBA8 pixel: red in the low byte, so the bytes in memory read r, g, b, a.
using Pixel = std::uint32_t;

constexpr Pixel rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  return Pixel(r) | Pixel(g) << 8 | Pixel(b) << 16 | Pixel(a) << 24;
}
constexpr std::uint8_t red(Pixel p) { return std::uint8_t(p); }
constexpr std::uint8_t green(Pixel p) { return std::uint8_t(p >> 8); }
constexpr std::uint8_t blue(Pixel p) { return std::uint8_t(p >> 16); }
constexpr std::uint8_t alpha(Pixel p) { return std::uint8_t(p >> 24); }

constexpr float kInv255 = 1.0f / 255.0f;

// Clamps to [0, 1]; NaN becomes 0. Value selects, not std::min/max references, so loops vectorise.
constexpr float clamp01(float x) {
  x = x > 0.0f ? x : 0.0f;
  return x < 1.0f ? x : 1.0f;
}
constexpr std::uint32_t to_byte(float x) { return std::uint32_t(int(clamp01(x) * 255.0f + 0.5f)); }

// A colour with straight alpha, each channel nominally in [0, 1]. Used for tints, vertex colours and
// the results of pixel programs (which may leave the range; blending clamps).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color from(Pixel p) {
    return {red(p) * kInv255, green(p) * kInv255, blue(p) * kInv255, alpha(p) * kInv255};
  }
  constexpr Pixel pixel() const { return to_byte(r) | to_byte(g) << 8 | to_byte(b) << 16 | to_byte(a) << 24; }
  bool finite() const { return std::isfinite(r) && std::isfinite(g) && std::isfinite(b) && std::isfinite(a); }
  // Each channel clamped to [0, 1], NaN to 0: what the span kernels may be handed from outside code.
  constexpr Color clamped() const { return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

struct Vec2 {
  float x = 0, y = 0;
  friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

// Integer rectangle: x, y of the top-left pixel, width and height.
struct RectI {
  int x = 0, y = 0, w = 0, h = 0;

  constexpr bool empty() const { return w <= 0 || h <= 0; }
  constexpr int right() const { return x + w; }
  constexpr int bottom() const { return y + h; }
  constexpr bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  friend constexpr bool operator==(const RectI&, const RectI&) = default;
};

constexpr RectI intersect(const RectI& a, const RectI& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangle in continuous coordinates (texels of a source image, for instance).
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
};

}  // namespace raster
