#pragma once
// Blend states: out = op(src * src_factor, dst * dst_factor), per channel, with separate factors and
// operation for alpha, on straight colours in [0, 1]; the result is clamped to [0, 1].

#include <cstdint>

#include "platform/raster/color.h"

namespace raster {

enum class Factor : std::uint8_t {
  zero,
  one,
  src_color,  // for the alpha channel: the source alpha
  inv_src_color,
  src_alpha,
  inv_src_alpha,
  dest_alpha,
  inv_dest_alpha,
  dest_color,  // for the alpha channel: the destination alpha
  inv_dest_color,
};

// subtract: src - dst; reverse_subtract: dst - src; min and max ignore the factors.
enum class BlendOp : std::uint8_t { add, subtract, reverse_subtract, min, max };

struct Blend {
  Factor src = Factor::src_alpha, dst = Factor::inv_src_alpha;
  Factor src_alpha = Factor::one, dst_alpha = Factor::inv_src_alpha;
  BlendOp op = BlendOp::add, op_alpha = BlendOp::add;

  // Alpha blending. Alpha accumulates as coverage (a + da (1 - a)), so drawing into a transparent
  // surface leaves the alpha that the surface later shows with and saves.
  static constexpr Blend normal() { return {}; }
  // The source replaces the destination.
  static constexpr Blend opaque() { return same(Factor::one, Factor::zero); }
  // dst + src * a on every channel.
  static constexpr Blend additive() { return same(Factor::src_alpha, Factor::one); }
  // dst - src * a on the colours; the destination keeps its alpha.
  static constexpr Blend subtract() {
    return {Factor::src_alpha,         Factor::one, Factor::zero, Factor::one,
            BlendOp::reverse_subtract, BlendOp::add};
  }
  // Per-channel maximum.
  static constexpr Blend maximum() {
    return {Factor::one, Factor::one, Factor::one, Factor::one, BlendOp::max, BlendOp::max};
  }
  // For sources whose colours are already multiplied by their alpha (a surface drawn into with normal()).
  static constexpr Blend premultiplied() { return same(Factor::one, Factor::inv_src_alpha); }
  // One pair of factors for colour and alpha alike.
  static constexpr Blend same(Factor s, Factor d, BlendOp o = BlendOp::add) { return {s, d, s, d, o, o}; }

  friend constexpr bool operator==(const Blend&, const Blend&) = default;
};

// Blends one colour over one pixel; the reference the span loops agree with (tests, odd pixels).
Pixel blend_pixel(const Blend& blend, Color src, Pixel dst);

}  // namespace raster
