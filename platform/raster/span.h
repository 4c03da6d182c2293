#pragma once
// The unit of work between shading and blending: up to kChunk shaded pixels of one row, in planes so
// that the loops over them vectorise.

#include <cstdint>

#include "platform/raster/blend.h"
#include "platform/raster/color.h"

namespace raster::detail {

inline constexpr int kChunk = 64;

struct alignas(64) Span {
  float r[kChunk], g[kChunk], b[kChunk], a[kChunk];
  std::int32_t keep[kChunk];  // 0: the pixel program discarded this pixel
};

// A blend state prepared for the span loops (one per draw call).
class Blender {
 public:
  explicit Blender(const Blend& blend);
  // Blends the first n (<= kChunk) pixels of s over dst; with `masked`, discarded pixels stay as they are.
  void apply(Pixel* dst, const Span& s, int n, bool masked) const;
  const Blend& blend() const { return blend_; }

 private:
  enum class Kind : std::uint8_t { copy, normal, additive, generic };
  // Generic source factor = k[0] + k[1] src + k[2] src_alpha + k[3] dst + k[4] dst_alpha, the
  // destination factor likewise from k[5], and result = k[10] src*fs + k[11] dst*fd + k[12] min +
  // k[13] max: branch-free, so it vectorises too.
  struct Coeffs {
    float k[14];
  };
  Blend blend_;
  Kind kind_;
  Coeffs colour_, alpha_;
};

// Straight texels over dst with Blend::normal(), no tint: the same pixels as the span path (both round
// (s a + d (255 - a)) / 255 to nearest), two channels per 32-bit lane.
void blend_texels_normal(Pixel* dst, const Pixel* src, int n);

}  // namespace raster::detail
