#pragma once
// Texture sampling with normalised coordinates: texel (i, j) of a w x h image has its centre at
// ((i + 0.5) / w, (j + 0.5) / h). Pixel programs call these directly; the template forms inline.

#include <cstdint>

#include "platform/raster/image.h"

namespace raster {

enum class Filter : std::uint8_t { nearest, linear };
enum class Address : std::uint8_t { clamp, wrap };

struct Sampler {
  Filter filter = Filter::nearest;
  Address address = Address::clamp;  // for both axes
  friend constexpr bool operator==(const Sampler&, const Sampler&) = default;
};

namespace detail {

// floor for |x| < 2^30; callers bound x first (no undefined conversions for wild coordinates).
inline int ifloor(float x) {
  const int i = int(x);
  return i - (x < float(i));
}
// Fraction in [0, 1) of a coordinate far beyond any texture's repeat.
inline float wrap01(float u) {
  u = std::max(-4194304.0f, std::min(u, 4194304.0f));
  return u - float(ifloor(u));
}

template <Address A>
inline int nearest_index(float u, int size) {
  if constexpr (A == Address::clamp) {
    return int(std::max(0.0f, std::min(u * float(size), float(size - 1))));
  } else {
    return std::min(int(wrap01(u) * float(size)), size - 1);
  }
}

// Left texel, right texel and the weight of the right one for linear filtering along one axis.
template <Address A>
inline void linear_indices(float u, int size, int& i0, int& i1, float& f) {
  if constexpr (A == Address::clamp) {
    const float x = std::max(-1.0f, std::min(u * float(size) - 0.5f, float(size)));
    const int x0 = ifloor(x);
    f = x - float(x0);
    i0 = std::max(0, std::min(x0, size - 1));
    i1 = std::max(0, std::min(x0 + 1, size - 1));
  } else {
    const float x = wrap01(u) * float(size) - 0.5f;
    const int x0 = ifloor(x);
    f = x - float(x0);
    i0 = x0 < 0 ? size - 1 : x0;
    i1 = x0 + 1 >= size ? 0 : x0 + 1;
  }
}

}  // namespace detail

// An empty image samples as transparent black.
template <Filter F, Address A>
inline Color sample(const Image& tex, float u, float v) {
  const int w = tex.width(), h = tex.height();
  if (w == 0 || h == 0) return {0, 0, 0, 0};
  if constexpr (F == Filter::nearest) {
    return Color::from(tex.at(detail::nearest_index<A>(u, w), detail::nearest_index<A>(v, h)));
  } else {
    int x0, x1, y0, y1;
    float fx, fy;
    detail::linear_indices<A>(u, w, x0, x1, fx);
    detail::linear_indices<A>(v, h, y0, y1, fy);
    const Pixel* r0 = tex.row(y0);
    const Pixel* r1 = tex.row(y1);
    const Color c00 = Color::from(r0[x0]), c10 = Color::from(r0[x1]);
    const Color c01 = Color::from(r1[x0]), c11 = Color::from(r1[x1]);
    auto mix = [&](float p00, float p10, float p01, float p11) {
      const float top = p00 + (p10 - p00) * fx, bottom = p01 + (p11 - p01) * fx;
      return top + (bottom - top) * fy;
    };
    return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
            mix(c00.a, c10.a, c01.a, c11.a)};
  }
}

inline Color sample(const Image& tex, float u, float v, Sampler s) {
  if (s.filter == Filter::nearest)
    return s.address == Address::clamp ? sample<Filter::nearest, Address::clamp>(tex, u, v)
                                       : sample<Filter::nearest, Address::wrap>(tex, u, v);
  return s.address == Address::clamp ? sample<Filter::linear, Address::clamp>(tex, u, v)
                                     : sample<Filter::linear, Address::wrap>(tex, u, v);
}

}  // namespace raster
