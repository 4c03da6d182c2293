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
  u = u > -4194304.0f ? u : -4194304.0f;  // NaN goes to a whole number, so to 0
  u = u < 4194304.0f ? u : 4194304.0f;
  return u - float(ifloor(u));
}

// Selects on values rather than std::min/max references keep the loops over these vectorisable.
template <Address A>
inline int nearest_index(float u, int size) {
  if constexpr (A == Address::clamp) {
    float x = u * float(size);
    x = x > 0.0f ? x : 0.0f;  // NaN goes to 0
    const float hi = float(size - 1);
    return int(x < hi ? x : hi);
  } else {
    const int i = int(wrap01(u) * float(size));
    return i < size - 1 ? i : size - 1;
  }
}

// Left texel, right texel and the weight of the right one for linear filtering along one axis.
template <Address A>
inline void linear_indices(float u, int size, int& i0, int& i1, float& f) {
  if constexpr (A == Address::clamp) {
    float x = u * float(size) - 0.5f;
    x = x > -1.0f ? x : -1.0f;  // NaN goes to -1
    x = x < float(size) ? x : float(size);
    const int x0 = ifloor(x);
    f = x - float(x0);
    const int last = size - 1;
    i0 = x0 < 0 ? 0 : (x0 > last ? last : x0);
    i1 = x0 + 1 < 0 ? 0 : (x0 + 1 > last ? last : x0 + 1);
  } else {
    const float x = wrap01(u) * float(size) - 0.5f;
    const int x0 = ifloor(x);
    f = x - float(x0);
    i0 = x0 < 0 ? size - 1 : x0;
    i1 = x0 + 1 >= size ? 0 : x0 + 1;
  }
}

inline float lerp2(float p00, float p10, float p01, float p11, float fx, float fy) {
  const float top = p00 + (p10 - p00) * fx, bottom = p01 + (p11 - p01) * fx;
  return top + (bottom - top) * fy;
}

inline float channel01(Pixel p, int shift) { return float(int((p >> shift) & 255u)) * kInv255; }

}  // namespace detail

// An empty image samples as transparent black. Branch-free, so loops over calls can vectorise.
template <Filter F, Address A>
inline Color sample(const Image& tex, float u, float v) {
  static constexpr Pixel kNone = 0;
  const bool empty = tex.width() == 0 || tex.height() == 0;
  const Pixel* texels = empty ? &kNone : tex.data();
  const int w = empty ? 1 : tex.width(), h = empty ? 1 : tex.height();
  if constexpr (F == Filter::nearest) {
    return Color::from(texels[detail::nearest_index<A>(v, h) * w + detail::nearest_index<A>(u, w)]);
  } else {
    int x0, x1, y0, y1;
    float fx, fy;
    detail::linear_indices<A>(u, w, x0, x1, fx);
    detail::linear_indices<A>(v, h, y0, y1, fy);
    const Pixel p00 = texels[y0 * w + x0], p10 = texels[y0 * w + x1];
    const Pixel p01 = texels[y1 * w + x0], p11 = texels[y1 * w + x1];
    auto mix = [&](int sh) {
      return detail::lerp2(detail::channel01(p00, sh), detail::channel01(p10, sh), detail::channel01(p01, sh),
                           detail::channel01(p11, sh), fx, fy);
    };
    return {mix(0), mix(8), mix(16), mix(24)};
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
