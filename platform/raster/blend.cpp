/*
 * Mixes runs of source colours into 8-bit pixels. A Blender turns a blend description once into
 * coefficient tables and a kind, and apply() then sends each span to one of four loops: three
 * written out for particular blends and a general one driven by the tables. These loops clamp the
 * source, compute in floats and round back to bytes. A separate integer path mixes texels that are
 * already packed.
 */
#include "platform/raster/blend.h"

#include <cstring>

#include "platform/raster/simd.h"
#include "platform/raster/span.h"

namespace raster {

namespace detail {

namespace {

// Writes the factor as a sum over 1, source colour, source alpha, destination colour and
// destination alpha, in that order. inv_src_alpha becomes {1, 0, -1, 0, 0}, so at a source alpha
// of 0.25 it yields 0.75.
void factor_coeffs(Factor f, float k[5]) {
  for (int i = 0; i < 5; ++i) k[i] = 0;
  switch (f) {
    case Factor::zero: break;
    case Factor::one: k[0] = 1; break;
    case Factor::src_color: k[1] = 1; break;
    case Factor::inv_src_color: k[0] = 1, k[1] = -1; break;
    case Factor::src_alpha: k[2] = 1; break;
    case Factor::inv_src_alpha: k[0] = 1, k[2] = -1; break;
    case Factor::dest_color: k[3] = 1; break;
    case Factor::inv_dest_color: k[0] = 1, k[3] = -1; break;
    case Factor::dest_alpha: k[4] = 1; break;
    case Factor::inv_dest_alpha: k[0] = 1, k[4] = -1; break;
  }
}

// The weights apply, in order, to source times factor, destination times factor, the plain minimum
// and the plain maximum; min and max therefore ignore the factors.
void op_weights(BlendOp op, float w[4]) {
  for (int i = 0; i < 4; ++i) w[i] = 0;
  switch (op) {
    case BlendOp::add: w[0] = 1, w[1] = 1; break;
    case BlendOp::subtract: w[0] = 1, w[1] = -1; break;
    case BlendOp::reverse_subtract: w[0] = -1, w[1] = 1; break;
    case BlendOp::min: w[2] = 1; break;
    case BlendOp::max: w[3] = 1; break;
  }
}

// Channel of a pixel as a float in [0, 255].
inline float channel255(Pixel p, int shift) { return float(int((p >> shift) & 255u)); }
inline float unpack(Pixel p, int shift) { return channel255(p, shift) * kInv255; }

inline Pixel pack(float r, float g, float b, float a) {
  return to_byte(r) | to_byte(g) << 8 | to_byte(b) << 16 | to_byte(a) << 24;
}
// Channels already in [0, 255] (the kernels below keep them there by construction).
inline Pixel pack255(float r, float g, float b, float a) {
  // Adding 0.5 before the cut rounds to nearest, 177.5 to 178. There is no clamp: a result of 256
  // or more would spill into the next channel's bits.
  return Pixel(int(r + 0.5f)) | Pixel(int(g + 0.5f)) << 8 | Pixel(int(b + 0.5f)) << 16 |
         Pixel(int(a + 0.5f)) << 24;
}

template <bool Masked>
inline void store(Pixel* __restrict dst, int i, Pixel p, const Span& s) {
  if constexpr (Masked)
    dst[i] = s.keep[i] ? p : dst[i];
  else
    dst[i] = p;
}

// The kernels are cloned for AVX2, where the loops run eight pixels wide.
template <bool Masked>
ZARN_SIMD_CLONES void blend_copy(Pixel* __restrict dst, const Span& s, int n) {
  for (int i = 0; i < n; ++i) {
    const Pixel p = pack255(clamp01(s.r[i]) * 255.0f, clamp01(s.g[i]) * 255.0f, clamp01(s.b[i]) * 255.0f,
                            clamp01(s.a[i]) * 255.0f);
    store<Masked>(dst, i, p, s);
  }
}

// With the source clamped, s a 255 + d (1 - a) never leaves [0, 255]: no clamp on the way out.
template <bool Masked>
ZARN_SIMD_CLONES void blend_normal(Pixel* __restrict dst, const Span& s, int n) {
  for (int i = 0; i < n; ++i) {
    const Pixel d = dst[i];
    const float a = clamp01(s.a[i]), ia = 1.0f - a, a255 = a * 255.0f;
    // With alpha 0.5, source red 1 and a pixel red of 100 this is 127.5 + 50 = 177.5, stored as
    // 178.
    const float r = clamp01(s.r[i]) * a255 + channel255(d, 0) * ia;
    const float g = clamp01(s.g[i]) * a255 + channel255(d, 8) * ia;
    const float b = clamp01(s.b[i]) * a255 + channel255(d, 16) * ia;
    // Alpha's source factor is one, so a half-transparent source over an opaque pixel gives 127.5
    // + 127.5 = 255 and the pixel stays opaque.
    const float oa = a255 + channel255(d, 24) * ia;
    store<Masked>(dst, i, pack255(r, g, b, oa), s);
  }
}

template <bool Masked>
ZARN_SIMD_CLONES void blend_additive(Pixel* __restrict dst, const Span& s, int n) {
  for (int i = 0; i < n; ++i) {
    const Pixel d = dst[i];
    const float a = clamp01(s.a[i]), a255 = a * 255.0f;
    // The sum can pass 255, as 200 + 100 does, and pack255 does not clamp.
    const float r = std::min(clamp01(s.r[i]) * a255 + channel255(d, 0), 255.0f);
    const float g = std::min(clamp01(s.g[i]) * a255 + channel255(d, 8), 255.0f);
    const float b = std::min(clamp01(s.b[i]) * a255 + channel255(d, 16), 255.0f);
    const float oa = std::min(a * a255 + channel255(d, 24), 255.0f);
    store<Masked>(dst, i, pack255(r, g, b, oa), s);
  }
}

template <bool Masked>
ZARN_SIMD_CLONES void blend_generic(Pixel* __restrict dst, const Span& s, int n, const float* __restrict cf,
                                    const float* __restrict af) {
  // k holds the source factor in 0 to 4, the destination factor in 5 to 9 and the operator weights
  // in 10 to 13. All terms are computed for each channel and zero weights drop the unwanted ones,
  // so no branch on the blend is needed per pixel.
  auto channel = [](float sc, float sa, float dc, float da, const float* k) {
    const float fs = k[0] + k[1] * sc + k[2] * sa + k[3] * dc + k[4] * da;
    const float fd = k[5] + k[6] * sc + k[7] * sa + k[8] * dc + k[9] * da;
    return k[10] * (sc * fs) + k[11] * (dc * fd) + k[12] * std::min(sc, dc) + k[13] * std::max(sc, dc);
  };
  for (int i = 0; i < n; ++i) {
    const Pixel d = dst[i];
    const float sa = clamp01(s.a[i]), da = unpack(d, 24);
    const float r = channel(clamp01(s.r[i]), sa, unpack(d, 0), da, cf);
    const float g = channel(clamp01(s.g[i]), sa, unpack(d, 8), da, cf);
    const float b = channel(clamp01(s.b[i]), sa, unpack(d, 16), da, cf);
    // Alpha stands in for the colour too, so src_color means source alpha in this channel. Results
    // may leave [0, 1], below with subtract and above with add, hence pack() and not pack255().
    const float a = channel(sa, sa, da, da, af);
    store<Masked>(dst, i, pack(r, g, b, a), s);
  }
}

}  // namespace

namespace {

using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));

// One texel over one pixel, as the vector loop below does it for eight.
inline Pixel blend_texel_normal(Pixel s, Pixel d) {
  const std::uint32_t a = s >> 24, ia = 255 - a;
  // Red and blue share one multiplication. As a + ia is 255, each 16-bit half reaches at most 255
  // * 255 + 128 = 65153, so nothing carries from red into blue.
  std::uint32_t rb = (s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  const std::uint32_t sga = (s >> 8) & 0x00ff00ffu;
  std::uint32_t ga =
      (sga & 0xffu) * a + ((sga >> 16) * 255 << 16) + ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
  // The rounded quotients sit in the high byte of each half, which is where green and alpha belong
  // in a pixel, so they are masked and not shifted down.
  ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ga;
}

}  // namespace

ZARN_SIMD_CLONES void blend_texels_normal(Pixel* __restrict dst, const Pixel* __restrict src, int n) {
  // Exact rounding of x / 255 for x <= 65025: (x + 128 + ((x + 128) >> 8)) >> 8, on red|blue and
  // green|alpha pairs in 16-bit lanes (no product or sum leaves 16 bits); alpha's source factor is
  // one, so its lane is multiplied by 255.
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x8 s, d;
    std::memcpy(&s, src + i, sizeof s);
    std::memcpy(&d, dst + i, sizeof d);
    const U32x8 a = s >> 24, ia = 255u - a;
    // fa and fia repeat their value in both 16-bit halves; fga keeps alpha for green but puts 255
    // in the alpha half.
    const U16x16 fa = U16x16(a | a << 16), fia = U16x16(ia | ia << 16), fga = U16x16(a | 255u << 16);
    U16x16 rb = U16x16(s & 0x00ff00ffu) * fa + U16x16(d & 0x00ff00ffu) * fia + 128;
    rb = (rb + (rb >> 8)) >> 8;
    U16x16 ga = U16x16((s >> 8) & 0x00ff00ffu) * fga + U16x16((d >> 8) & 0x00ff00ffu) * fia + 128;
    ga = (ga + (ga >> 8)) >> 8;
    const U32x8 out = U32x8(rb) | U32x8(ga) << 8;
    std::memcpy(dst + i, &out, sizeof out);
  }
  // Up to seven pixels remain. The same rounding as above keeps a pixel's result independent of
  // its place in the run.
  for (; i < n; ++i) dst[i] = blend_texel_normal(src[i], dst[i]);
}

Blender::Blender(const Blend& blend) : blend_(blend) {
  factor_coeffs(blend.src, colour_.k);
  factor_coeffs(blend.dst, colour_.k + 5);
  op_weights(blend.op, colour_.k + 10);
  factor_coeffs(blend.src_alpha, alpha_.k);
  factor_coeffs(blend.dst_alpha, alpha_.k + 5);
  op_weights(blend.op_alpha, alpha_.k + 10);
  if (blend == Blend::opaque())
    kind_ = Kind::copy;
  else if (blend == Blend::normal())
    kind_ = Kind::normal;
  else if (blend == Blend::additive())
    kind_ = Kind::additive;
  else
    kind_ = Kind::generic;
}

void Blender::apply(Pixel* dst, const Span& s, int n, bool masked) const {
  const float* cf = colour_.k;
  const float* af = alpha_.k;
  switch (kind_) {
    // masked picks the template here, once a span, so the loops carry no test for it and read keep
    // only when it is true.
    case Kind::copy: masked ? blend_copy<true>(dst, s, n) : blend_copy<false>(dst, s, n); break;
    case Kind::normal: masked ? blend_normal<true>(dst, s, n) : blend_normal<false>(dst, s, n); break;
    case Kind::additive: masked ? blend_additive<true>(dst, s, n) : blend_additive<false>(dst, s, n); break;
    case Kind::generic:
      masked ? blend_generic<true>(dst, s, n, cf, af) : blend_generic<false>(dst, s, n, cf, af);
      break;
  }
}

}  // namespace detail

Pixel blend_pixel(const Blend& blend, Color src, Pixel dst) {
  detail::Span s;
  // Only slot 0 is filled, so the count passed on must be 1.
  s.r[0] = src.r, s.g[0] = src.g, s.b[0] = src.b, s.a[0] = src.a, s.keep[0] = 1;
  detail::Blender(blend).apply(&dst, s, 1, false);
  return dst;
}

}  // namespace raster
