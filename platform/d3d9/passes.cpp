// The pass programs of the effect, all in one place. Common rules of the world passes: texture on
// sampler slot 0 ("samplerTex1"), alpha x (1 - normal.x) x fadeAlpha, "EnemyDie" in (0, 1) scales
// alpha, "EnemyFlash" mixes towards white by its first value, "fadeColor" below 1 pales towards white,
// "ATSHADER" or "SJSHADER" discards pixels with alpha below 0.5; alpha blending unless "Add".
// Full-screen passes sample at texel centres (half a texel on from D3D's pixel-centre uv) and write
// without blending.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/d3d9/effect.h"
#include "platform/raster/raster.h"
#include "platform/raster/simd.h"

namespace d3d9 {

namespace {

using raster::Blend;
using raster::Color;
using raster::Fragment;
using raster::Image;
using Opt = std::optional<Color>;
using RF = raster::Filter;
using RA = raster::Address;

const Image& tex(const PassInput& in, TextureSlot s) { return *in.tex[std::size_t(s)]; }

template <class Program>
void shade(const PassInput& in, const Blend& blend, const Program& p) {
  raster::shade_indexed(*in.target, in.vertices, in.indices, blend, p);
}

// Calls f.template operator()<Filter, Address>() for a sampler state, so sampling inlines per mode.
template <class F>
void withSampler(SamplerState s, F&& f) {
  const bool lin = s.filter == Filter::linear, wrap = s.address == Address::wrap;
  if (lin && wrap) return f.template operator()<RF::linear, RA::wrap>();
  if (lin) return f.template operator()<RF::linear, RA::clamp>();
  if (wrap) return f.template operator()<RF::nearest, RA::wrap>();
  return f.template operator()<RF::nearest, RA::clamp>();
}

Color lerpRgb(Color c, float r, float g, float b, float t) {
  return {c.r + (r - c.r) * t, c.g + (g - c.g) * t, c.b + (b - c.b) * t, c.a};
}

// Row vector (r, g, b, 1) times the "ColorShift" matrix.
Color colourShift(Color c, const Matrix& m) {
  return {c.r * m[0] + c.g * m[4] + c.b * m[8] + m[12], c.r * m[1] + c.g * m[5] + c.b * m[9] + m[13],
          c.r * m[2] + c.g * m[6] + c.b * m[10] + m[14], c.a};
}

// Saturation by "FCVSat", then towards "FCV".rgb by "FCV".a; a negative "FCV".a brightens by
// "FCV".rgb x -a instead.
Color tint(Color c, const Uniforms& u) {
  const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b, s = u.fcvSat;
  c = {luma + (c.r - luma) * s, luma + (c.g - luma) * s, luma + (c.b - luma) * s, c.a};
  const float a = u.fcv[3];
  if (a >= 0) return lerpRgb(c, u.fcv[0], u.fcv[1], u.fcv[2], raster::clamp01(a));
  return {c.r - u.fcv[0] * a, c.g - u.fcv[1] * a, c.b - u.fcv[2] * a, c.a};
}

// The rules every world pass ends with (see the top of the file), but the alpha test.
[[gnu::always_inline]] inline Color finishColour(Color c, const Fragment& f, const Uniforms& u) {
  c.a *= (1 - f.nx) * u.fadeAlpha;
  if (u.enemyDie > 0 && u.enemyDie < 1) c.a *= u.enemyDie;
  if (u.enemyFlash[0] != 0 || u.enemyFlash[1] != 0) c = lerpRgb(c, 1, 1, 1, raster::clamp01(u.enemyFlash[0]));
  if (u.fadeColor < 1) c = lerpRgb(c, 1, 1, 1, 1 - raster::clamp01(u.fadeColor));
  return c;
}

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
bool onGrid(float v) {  // a multiple of 1/256 well inside float's exact range
  const float s = v * 256.0f;
  return std::fabs(s) < 16777216.0f && s == std::floor(s);
}

// A position as the rasteriser snaps it (to 1/256 pixel, rounding to nearest): its triangles see only
// that. NaN beyond the range where the snapped value is exact, which no blit takes.
float snapped(float p) {
  if (!(std::fabs(p) < 65536.0f)) return std::numeric_limits<float>::quiet_NaN();
  return float(std::lrint(p * 256.0f)) / 256.0f;
}

// Six indices as the two halves of an axis-aligned rectangle, one colour, uv following x and y one
// texel a pixel inside the texture: the rasteriser's image blit then draws the triangles' very pixels.
// Power-of-two sizes and positions and texel offsets on the 1/256 grid keep the triangles' uv exact,
// clamped nearest sampling keeps uv 0 on texel 0 either side of it. Positions are taken as snapped, so
// that a corner a rounding step off a pixel position (as projection leaves them) still qualifies.
std::optional<std::pair<raster::RectF, raster::Vec2>> asImage(std::span<const raster::Vertex> v,
                                                              const std::uint16_t* idx, const Image& t) {
  int corner[6];
  float px[6], py[6];
  const raster::Vertex* q[4] = {};
  float x0 = std::numeric_limits<float>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
  for (int i = 0; i < 6; ++i) {
    if (idx[i] >= v.size()) return std::nullopt;
    px[i] = snapped(v[idx[i]].x), py[i] = snapped(v[idx[i]].y);
    if (std::isnan(px[i]) || std::isnan(py[i])) return std::nullopt;
    x0 = std::min(x0, px[i]), x1 = std::max(x1, px[i]), y0 = std::min(y0, py[i]), y1 = std::max(y1, py[i]);
  }
  if (!(x0 < x1 && y0 < y1)) return std::nullopt;
  for (int i = 0; i < 6; ++i) {
    const raster::Vertex& p = v[idx[i]];
    if ((px[i] != x0 && px[i] != x1) || (py[i] != y0 && py[i] != y1)) return std::nullopt;
    corner[i] = int(px[i] == x1) + 2 * int(py[i] == y1);
    if (q[corner[i]] && q[corner[i]] != &p) return std::nullopt;  // one vertex a corner
    q[corner[i]] = &p;
  }
  for (const raster::Vertex* p : q)
    if (!p) return std::nullopt;
  // Each triangle three corners, the two missing ones opposite: halves on one diagonal.
  for (int k = 0; k < 2; ++k) {
    const int* c = corner + 3 * k;
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return std::nullopt;
  }
  if (((6 - corner[0] - corner[1] - corner[2]) ^ (6 - corner[3] - corner[4] - corner[5])) != 3)
    return std::nullopt;
  const raster::Vertex &tl = *q[0], &br = *q[3];
  for (const raster::Vertex* p : q) {
    const bool right = p == q[1] || p == q[3], bottom = p == q[2] || p == q[3];
    if (p->u != (right ? br.u : tl.u) || p->v != (bottom ? br.v : tl.v) || !(p->color == tl.color) ||
        !std::isfinite(p->nx) || !std::isfinite(p->ny))
      return std::nullopt;
  }
  if (!tl.color.finite()) return std::nullopt;
  const int tw = t.width(), th = t.height();
  if (!powerOfTwo(tw) || !powerOfTwo(th) || tw > 65536 || th > 65536) return std::nullopt;
  const float sx = tl.u * float(tw), sy = tl.v * float(th);
  if (!(tl.u >= 0 && tl.v >= 0 && br.u <= 1 && br.v <= 1)) return std::nullopt;
  if ((br.u - tl.u) * float(tw) != x1 - x0 || (br.v - tl.v) * float(th) != y1 - y0) return std::nullopt;
  if (!onGrid(x0) || !onGrid(x1) || !onGrid(y0) || !onGrid(y1) || !onGrid(sx) || !onGrid(sy))
    return std::nullopt;
  return std::pair{raster::RectF{sx, sy, x1 - x0, y1 - y0}, raster::Vec2{x0, y0}};
}

bool texelRows(raster::Target& target, std::span<const raster::Vertex> v, std::span<const std::uint16_t> idx,
               const Image& t, raster::Sampler smp, const Blend& blend);

// Indexed quads, each one that qualifies as an image blit, the rest in runs of triangles, in order.
// Triangles go by rows of texels where that gives their pixels (texelRows), else through the
// rasteriser. `fast` false draws every triangle through the rasteriser: the reference for both.
void drawQuads(raster::Target& target, std::span<const raster::Vertex> v, std::span<const std::uint16_t> idx,
               const Image& t, raster::Sampler smp, const Blend& blend, bool fast) {
  const raster::DrawState st{&t, smp, blend};
  auto triangles = [&](std::span<const std::uint16_t> part) {
    if (!fast || !texelRows(target, v, part, t, smp, blend)) raster::draw_indexed(target, v, part, st);
  };
  if (!fast || smp != raster::Sampler{RF::nearest, RA::clamp} || idx.size() % 6 != 0 ||
      !powerOfTwo(t.width()) || !powerOfTwo(t.height()))
    return triangles(idx);
  std::size_t run = 0;  // first index not yet drawn
  for (std::size_t i = 0; i < idx.size(); i += 6) {
    const auto image = asImage(v, idx.data() + i, t);
    if (!image) continue;
    if (run < i) triangles(idx.subspan(run, i - run));
    const auto& [src, at] = *image;
    raster::draw_image(target, t, src, raster::Affine::translate(at.x, at.y), v[idx[i]].color, smp, blend);
    run = i + 6;
  }
  if (run < idx.size()) triangles(idx.subspan(run));
}

enum class Op { plain, tint, shift, toWhite, healthBar, lava, lavaPool };

// A plain world pass blended normally, its colour untouched by the flash, the fade or an alpha test,
// over a texture whose every texel has alpha 0: texels of alpha 0 blended normally leave every pixel as
// it was, whatever the geometry.
bool plainLeavesEveryPixel(const PassInput& in, const Blend& blend) {
  const Uniforms& u = *in.u;
  const bool plainColour = u.enemyFlash[0] == 0 && u.enemyFlash[1] == 0 && !(u.fadeColor < 1);
  const std::optional<raster::Pixel> one = in.uniformOf(TextureSlot::samplerTex1);
  return plainColour && !u.atShader && !u.sjShader && blend == Blend::normal() && one &&
         raster::alpha(*one) == 0;
}

// The quad a lava pool is drawn on reaches 6 units past the pool on each
// side and above its top, scaled by 15/16, its texture coordinates running from
// 1/16 to 15/16 across it: the pool's own rectangle (maxWidth wide, centred,
// maxHeight high from its foot) is coloured, its top rolling with the waves,
// and the margin stays clear.
bool inLavaPool(const raster::Fragment& f, const Uniforms& u) {
  constexpr float kMargin = 6, kScale = 0.9375f, kLow = 0.0625f, kSpan = 0.875f;
  const float halfX = (u.maxWidth * 0.5f + kMargin) * kScale;
  const float bottom = -kMargin * kScale, top = (u.maxHeight + kMargin) * kScale;
  const float x = -halfX + (f.u - kLow) / kSpan * 2 * halfX;
  const float y = bottom + (1 - kLow - f.v) / kSpan * (top - bottom);
  if (std::abs(x) > u.maxWidth * 0.5f || y < 0) return false;
  const float wave = u.waveAmp * std::sin(x / (u.wavePer != 0 ? u.wavePer : 1) + u.gTime * u.waveSpd);
  return y <= u.maxHeight - u.waveAmp + wave;
}

// A world pass: the texture on slot 0 through a colour operation, then the common rules. Without a
// discarding rule in force the program cannot discard, which keeps the blend loop unmasked.
template <Op O>
void world(const PassInput& in, const Blend& blend, bool fast = true) {
  const Uniforms& u = *in.u;
  const Image& t = tex(in, TextureSlot::samplerTex1);
  const bool alphaTest = u.atShader || u.sjShader;
  withSampler(in.sampler[0], [&]<RF F, RA A>() {
    auto colour = [&](const Fragment& f) {
      Color c = raster::sample<F, A>(t, f.u, f.v);
      if constexpr (O == Op::tint) c = tint(c, u);
      if constexpr (O == Op::shift) c = colourShift(c, u.colorShift);
      if constexpr (O == Op::toWhite) c = lerpRgb(c, 1, 1, 1, raster::clamp01(u.fadeToPerc));
      return finishColour(c, f, u);
    };
    if constexpr (O == Op::plain) {
      // Plain texturing with only alpha factors in force: the rasteriser's fixed-function loop gives the
      // same pixels faster, the factors riding on the vertex alpha (linear like normal.x itself).
      const bool plainColour = u.enemyFlash[0] == 0 && u.enemyFlash[1] == 0 && !(u.fadeColor < 1);
      if (plainColour && !alphaTest) {
        if (fast && plainLeavesEveryPixel(in, blend)) return;
        const float die = u.enemyDie > 0 && u.enemyDie < 1 ? u.enemyDie : 1.0f;
        // Only the vertices the indices name: a band of a large batch draws a few of them.
        thread_local std::vector<raster::Vertex> faded;
        if (faded.size() < in.vertices.size()) faded.resize(in.vertices.size());
        for (const std::uint16_t i : in.indices) {
          if (i >= in.vertices.size()) continue;
          raster::Vertex& v = faded[i];
          v = in.vertices[i];
          v.color = {1, 1, 1, (1 - v.nx) * u.fadeAlpha * die};
        }
        const raster::Sampler smp{F, A};
        drawQuads(*in.target, std::span<const raster::Vertex>(faded.data(), in.vertices.size()), in.indices,
                  t, smp, blend, fast);
        return;
      }
    }
    if (O == Op::healthBar || O == Op::lava || O == Op::lavaPool || alphaTest) {
      shade(in, blend, [&](const Fragment& f) -> Opt {
        if constexpr (O == Op::healthBar)
          if (f.v < 0.3f || f.v > u.healthBarPerc) return std::nullopt;
        if constexpr (O == Op::lava)
          if (f.v <
              u.waveAmp * std::sin(f.u * u.maxWidth / (u.wavePer != 0 ? u.wavePer : 1) + u.gTime * u.waveSpd))
            return std::nullopt;
        if constexpr (O == Op::lavaPool)
          if (!inLavaPool(f, u)) return std::nullopt;
        const Color c = colour(f);
        if (alphaTest && c.a < 0.5f) return std::nullopt;
        return c;
      });
    } else {
      shade(in, blend, colour);
    }
  });
}

// An interface pass: slot 1 ("samplerTex2") or the no-clamp texture, alpha x (1 - normal.x) x fadeAlpha.
template <bool Shift>
void uiPerPixel(const PassInput& in, const Blend& blend, const Image& t, SamplerState s) {
  const Uniforms& u = *in.u;
  withSampler(s, [&]<RF F, RA A>() {
    shade(in, blend, [&](const Fragment& f) {
      Color c = raster::sample<F, A>(t, f.u, f.v);
      if constexpr (Shift) c = colourShift(c, u.colorShift);
      c.a *= (1 - f.nx) * u.fadeAlpha;
      return c;
    });
  });
}

// The same program over a chunk of the rasteriser at once, linear sampling as raster::sample does it: the
// uv and normal.x of each pixel as the rasteriser interpolates them, then the texel indices and weights,
// then the fetches and blends, each a loop the vector clone runs eight pixels wide.
struct UiChunk {
  const raster::Pixel* texels;
  int w, h;
  bool wrap;
  const Uniforms* u;
};

// Texels of a pair of rows over the columns lo..hi: the same in both rows, or one colour in each row.
struct RowPair {
  bool same = false, flat = false;
};
// Without early exits, so that the loop runs eight texels wide.
ZARN_SIMD_CLONES RowPair rowPair(const raster::Pixel* a, const raster::Pixel* b, int lo, int hi) {
  raster::Pixel acrossA = 0, acrossB = 0, down = 0;
  const raster::Pixel qa = a[lo], qb = b[lo];
  for (int x = lo; x <= hi; ++x) acrossA |= a[x] ^ qa, acrossB |= b[x] ^ qb, down |= a[x] ^ b[x];
  RowPair r;
  r.flat = (acrossA | acrossB) == 0;
  r.same = !r.flat && down == 0;
  return r;
}

template <RA A, bool Shift>
ZARN_SIMD_CLONES void uiChunk(const raster::detail::Chunk& c, raster::detail::Span& s, const UiChunk& p) {
  namespace rdd = raster::detail;
  constexpr int kN = rdd::kChunk;
  const int n = c.n, w = p.w, h = p.h;
  float u[kN], v[kN], fx[kN], fy[kN];
  int x0[kN], x1[kN], y0[kN], y1[kN];
  for (int i = 0; i < n; ++i) {
    const float fi = float(i);
    u[i] = c.at[rdd::kU] + c.dx[rdd::kU] * fi, v[i] = c.at[rdd::kV] + c.dx[rdd::kV] * fi;
  }
  for (int i = 0; i < n; ++i) rdd::linear_indices<A>(u[i], w, x0[i], x1[i], fx[i]);
  const raster::Pixel* t = p.texels;
  float r[kN], g[kN], b[kN], a[kN];
  // The lerps of raster::sample, in the same order: a + (b - a) x f. linear_indices gives finite weights,
  // so a texel lerped with itself is that texel, which lets repeated texels skip their lerps exactly.
  const auto mix = [](raster::Pixel p0, raster::Pixel p1, int sh, float f) {
    const float c0 = rdd::channel01(p0, sh);
    return c0 + (rdd::channel01(p1, sh) - c0) * f;
  };
  RowPair rows;
  if (c.dx[rdd::kV] == 0) {  // one row pair for the chunk
    int r0, r1;
    float f;
    rdd::linear_indices<A>(v[0], h, r0, r1, f);
    int lo = x0[0], hi = x0[0];
    for (int i = 0; i < n; ++i) {  // selects on values, which vectorise
      const int l = x0[i] < x1[i] ? x0[i] : x1[i], r = x0[i] < x1[i] ? x1[i] : x0[i];
      lo = l < lo ? l : lo, hi = r > hi ? r : hi;
    }
    const raster::Pixel *top = t + r0 * w, *bottom = t + r1 * w;
    // Scaled-up images and flat areas repeat their texels along a row; a wide span (shrinking, or a
    // wrap across the edge) is not worth the look.
    if (hi - lo <= 2 * kN) rows = rowPair(top, bottom, lo, hi);
    if (rows.flat) {
      const raster::Pixel p0 = top[lo], p1 = bottom[lo];
      const float cr = mix(p0, p1, 0, f), cg = mix(p0, p1, 8, f), cb = mix(p0, p1, 16, f),
                  ca = mix(p0, p1, 24, f);
      for (int i = 0; i < n; ++i) r[i] = cr, g[i] = cg, b[i] = cb, a[i] = ca;
    } else if (rows.same) {
      for (int i = 0; i < n; ++i) {
        const raster::Pixel p0 = top[x0[i]], p1 = top[x1[i]];
        r[i] = mix(p0, p1, 0, fx[i]), g[i] = mix(p0, p1, 8, fx[i]), b[i] = mix(p0, p1, 16, fx[i]),
        a[i] = mix(p0, p1, 24, fx[i]);
      }
    } else {
      for (int i = 0; i < n; ++i) y0[i] = r0 * w, y1[i] = r1 * w, fy[i] = f;
    }
  } else {
    for (int i = 0; i < n; ++i) {
      rdd::linear_indices<A>(v[i], h, y0[i], y1[i], fy[i]);
      y0[i] *= w, y1[i] *= w;
    }
  }
  if (!rows.flat && !rows.same) {
    for (int i = 0; i < n; ++i) {
      const raster::Pixel p00 = t[y0[i] + x0[i]], p10 = t[y0[i] + x1[i]], p01 = t[y1[i] + x0[i]],
                          p11 = t[y1[i] + x1[i]];
      auto lerp = [&](int sh) {
        return rdd::lerp2(rdd::channel01(p00, sh), rdd::channel01(p10, sh), rdd::channel01(p01, sh),
                          rdd::channel01(p11, sh), fx[i], fy[i]);
      };
      r[i] = lerp(0), g[i] = lerp(8), b[i] = lerp(16), a[i] = lerp(24);
    }
  }
  const Uniforms& un = *p.u;
  for (int i = 0; i < n; ++i) {
    Color col{r[i], g[i], b[i], a[i]};
    if constexpr (Shift) col = colourShift(col, un.colorShift);
    col.a *= (1 - (c.at[rdd::kNx] + c.dx[rdd::kNx] * float(i))) * un.fadeAlpha;
    rdd::put(s, i, col.clamped());
  }
}

template <bool Shift>
struct UiShader {
  static constexpr bool masked = false;
  UiChunk p;
  void operator()(const raster::detail::Chunk& c, raster::detail::Span& s) const {
    if (p.wrap)
      uiChunk<RA::wrap, Shift>(c, s, p);
    else
      uiChunk<RA::clamp, Shift>(c, s, p);
  }
};

template <bool Shift>
void ui(const PassInput& in, const Blend& blend, const Image& t, SamplerState s, bool fast) {
  if (!fast || s.filter != Filter::linear) return uiPerPixel<Shift>(in, blend, t, s);
  static constexpr raster::Pixel kNone = 0;  // an empty image samples transparent black
  const bool empty = t.empty();
  const UiChunk p{empty ? &kNone : t.data(), empty ? 1 : t.width(), empty ? 1 : t.height(),
                  s.address == Address::wrap, in.u};
  raster::detail::draw_indexed_list(*in.target, blend, UiShader<Shift>{p}, in.vertices, in.indices);
}

// Half a texel of an image, to sample its texel centres from D3D's pixel-centre uv.
struct Half {
  float u, v;
  explicit Half(const Image& i)
      : u(0.5f / float(std::max(1, i.width()))), v(0.5f / float(std::max(1, i.height()))) {}
};
Color lin(const Image& i, float u, float v) { return raster::sample<RF::linear, RA::clamp>(i, u, v); }
// Texel-centre copies of same-sized images need no filtering.
Color near(const Image& i, float u, float v) { return raster::sample<RF::nearest, RA::clamp>(i, u, v); }

int texelIndex(float u, int size) {
  const float x = std::clamp(u * float(size), 0.0f, float(size - 1));
  return int(x);
}
// A blur tap's texel: x clamped to [0, size - 1], then truncated; NaN (a radius too large to be a
// number of texels) takes texel 0 rather than an undefined conversion.
int tapIndex(float x, int size) {
  x = x > 0.0f ? x : 0.0f;
  const float hi = float(size - 1);
  return int(x < hi ? x : hi);
}

// The byte an opaque draw stores for a program's channel (the rasteriser clamps, then rounds).
inline std::uint32_t opaqueByte(float c) { return std::uint32_t(int(raster::clamp01(c) * 255.0f + 0.5f)); }

// Byte channels of a texel, for the blur loops' integer sums.
struct Sum {
  int r = 0, g = 0, b = 0;
};

// First bloom stage: bright pass max(0, c - max(threshold, 0)) x soften, blurred horizontally over 9
// taps "bloomRadius" apart (nearest texels: a blur of a blur needs no finer taps; sums in whole bytes).
// A negative threshold (the glow's) passes everything but lifts nothing: black stays black.
struct Bloom1 {
  const Image* src;
  int w, h, th;
  float step, k;
  explicit Bloom1(const PassInput& in) : src(&tex(in, TextureSlot::blurTexture)) {
    const Uniforms& u = *in.u;
    w = src->width(), h = src->height();
    step = std::isfinite(u.bloomRadius) ? u.bloomRadius * float(w) : 0.0f;
    th = int(
        std::lround(std::clamp(std::isfinite(u.bloomThreshold) ? u.bloomThreshold : 0.0f, 0.0f, 1.0f) * 255));
    k = u.bloomSoften / (9.0f * 255.0f);
  }
  Color operator()(const Fragment& f) const {
    const raster::Pixel* row = src->row(texelIndex(f.v + 0.5f / float(h), h));
    const float x = f.u * float(w) + 0.5f;  // texel centre of this pixel
    Sum s;
    for (int t = -4; t <= 4; ++t) {
      const raster::Pixel p = row[tapIndex(x + float(t) * step, w)];
      s.r += std::max(0, int(p & 255u) - th), s.g += std::max(0, int((p >> 8) & 255u) - th);
      s.b += std::max(0, int((p >> 16) & 255u) - th);
    }
    return Color{float(s.r) * k, float(s.g) * k, float(s.b) * k, 1};
  }
};

// Second bloom stage: the first stage's result blurred vertically over 9 taps.
struct Bloom2 {
  const Image* src;
  int w, h;
  float step;
  static constexpr float k = 1.0f / (9.0f * 255.0f);
  explicit Bloom2(const PassInput& in) : src(&tex(in, TextureSlot::blurTexture)) {
    w = src->width(), h = src->height();
    step = std::isfinite(in.u->bloomRadius) ? in.u->bloomRadius * float(h) : 0.0f;
  }
  // Offsets of the nine tap rows for a v.
  void rows(float v, std::size_t out[9]) const {
    const float y = v * float(h) + 0.5f;
    for (int t = -4; t <= 4; ++t) out[t + 4] = std::size_t(tapIndex(y + float(t) * step, h)) * std::size_t(w);
  }
  Color operator()(const Fragment& f, const std::size_t rows[9]) const {
    const raster::Pixel* column = src->data() + texelIndex(f.u + 0.5f / float(w), w);
    Sum s;
    for (int t = 0; t < 9; ++t) {
      const raster::Pixel p = column[rows[t]];
      s.r += int(p & 255u), s.g += int((p >> 8) & 255u), s.b += int((p >> 16) & 255u);
    }
    return Color{float(s.r) * k, float(s.g) * k, float(s.b) * k, 1};
  }
};

// The second stage as a program of the fragment alone, its tap rows found for each.
struct Bloom2Fill {
  Bloom2 p;
  Color operator()(const Fragment& f) const {
    std::size_t rows[9];
    p.rows(f.v, rows);
    return p(f, rows);
  }
};

// Composite: scene + bloom x bloomAlpha + glow x bloomAlpha2, opaque.
struct Finalize {
  const Image *scene, *bloom, *glow;
  Half hs, hb, hg;
  float a1, a2;
  explicit Finalize(const PassInput& in)
      : scene(&tex(in, TextureSlot::sceneTexture)),
        bloom(&tex(in, TextureSlot::blurTexture)),
        glow(&tex(in, TextureSlot::blurTexture2)),
        hs(*scene),
        hb(*bloom),
        hg(*glow),
        a1(in.u->bloomAlpha),
        a2(in.u->bloomAlpha2) {}
  Color operator()(const Fragment& f) const {
    const Color s = near(*scene, f.u + hs.u, f.v + hs.v), b = near(*bloom, f.u + hb.u, f.v + hb.v),
                g = near(*glow, f.u + hg.u, f.v + hg.v);
    return Color{s.r + b.r * a1 + g.r * a2, s.g + b.g * a1 + g.g * a2, s.b + b.b * a1 + g.b * a2, 1};
  }
};

// The generic forms: each pixel through its program, as the rasteriser calls it.
void bloom1PerPixel(const PassInput& in) {
  if (tex(in, TextureSlot::blurTexture).empty()) return;
  const Bloom1 p(in);
  shade(in, Blend::opaque(), p);
}
void bloom2PerPixel(const PassInput& in) {
  if (tex(in, TextureSlot::blurTexture).empty()) return;
  const Bloom2 p(in);
  // The tap rows depend on v alone, which stays the same along a row of a full-screen draw.
  std::size_t rows[9] = {};
  float rowsFor = std::numeric_limits<float>::quiet_NaN();
  shade(in, Blend::opaque(), [&](const Fragment& f) {
    if (!(f.v == rowsFor)) rowsFor = f.v, p.rows(f.v, rows);
    return p(f, rows);
  });
}
void finalizePerPixel(const PassInput& in) { shade(in, Blend::opaque(), Finalize(in)); }

// ---- Row forms of the full-screen passes ---------------------------------------------------------------
//
// The same pixels as the programs above, in loops over whole chunks of a row. The draw's triangles are
// scanned exactly as shade() scans them and cut into the rasteriser's chunks, so each pixel's u and v are
// the very floats its program would be given; what follows works on arrays the compiler vectorises.
// Where a chunk's texels are not the plain run the loops assume (v changing along the row, taps not
// one texel a pixel), that chunk falls back to its program.

using raster::detail::kChunk;
// The most pixels of a row the row forms take at once.
constexpr int kSpan = 256;
namespace rd = raster::detail;

struct Chunk {
  raster::Pixel* dst;  // the chunk's first pixel in the target
  int x, y, n;
  bool flatV;          // v the same across the chunk
  const float *u, *v;  // per pixel, readable up to a whole number of eight-lane steps
  // The fragment a pixel program gets for pixel i (uv only: these programs read nothing else).
  Fragment fragment(int i) const { return Fragment{x + i, y, u[i], v[i], {}, 0, 0}; }
};

// The runs of the draw's triangles, in row order: a stable sort by row keeps the triangles' order
// wherever they overlap in a row (the last one drawn wins there as before), and the source rows are
// then read top to bottom once rather than once per column of cells.
struct RowRun {
  int x, y, n;
  float u, v, du, dv;  // at pixel x, and per pixel
};

// The runs of the triangles idx[0..2], idx[3..5], ... inside the clip, sorted by row as above. False (and
// no runs) when `accept` refuses one of the triangles' vertex triples.
template <class Accept>
bool sortedRuns(const raster::RectI& clip, std::span<const raster::Vertex> v,
                std::span<const std::uint16_t> idx, Accept&& accept, std::vector<RowRun>& sorted) {
  thread_local std::vector<RowRun> runs;
  thread_local std::vector<std::size_t> first;
  runs.clear(), sorted.clear();
  if (clip.empty()) return true;
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
    const raster::Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
    if (!accept(a, b, c)) return runs.clear(), false;
    rd::scan_triangle(clip, a, b, c, [&](const rd::Run& r) {
      runs.push_back({r.x, r.y, r.n, r.at[rd::kU], r.at[rd::kV], r.dx[rd::kU], r.dx[rd::kV]});
    });
  }
  first.assign(std::size_t(clip.h) + 1, 0);
  for (const RowRun& r : runs) ++first[std::size_t(r.y - clip.y) + 1];
  for (std::size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
  sorted.resize(runs.size());
  for (const RowRun& r : runs) sorted[first[std::size_t(r.y - clip.y)]++] = r;
  return true;
}

// The uv of pixels x0 .. x0 + n - 1 of a run (x0 a multiple of kChunk), as the rasteriser cuts the run
// into chunks and interpolates them, into u and v; written eight at a time, so up to seven more.
[[gnu::always_inline]] inline void runUv(const RowRun& r, int x0, int n, float* u, float* v) {
  using V = float __attribute__((vector_size(32)));
  const float u0 = r.u + r.du * float(x0), v0 = r.v + r.dv * float(x0);
  const V lane = {0, 1, 2, 3, 4, 5, 6, 7};
  for (int k = 0; k < n; k += 8) {
    const V at = lane + float(k), pu = u0 + r.du * at, pv = v0 + r.dv * at;
    std::memcpy(u + k, &pu, sizeof pu);
    std::memcpy(v + k, &pv, sizeof pv);
  }
}

// A whole run's uv, from u and v on.
ZARN_SIMD_CLONES void runUvAll(const RowRun& r, float* u, float* v) {
  for (int x0 = 0; x0 < r.n; x0 += kChunk) runUv(r, x0, std::min(kChunk, r.n - x0), u + x0, v + x0);
}

// A whole run's u alone, as runUvAll gives it, for runs whose v does not change along the row.
ZARN_SIMD_CLONES void runUAll(const RowRun& r, float* u) {
  using V = float __attribute__((vector_size(32)));
  const V lane = {0, 1, 2, 3, 4, 5, 6, 7};
  for (int x0 = 0; x0 < r.n; x0 += kChunk) {
    const int n = std::min(kChunk, r.n - x0);
    const float u0 = r.u + r.du * float(x0);
    for (int k = 0; k < n; k += 8) {
      const V pu = u0 + r.du * (lane + float(k));
      std::memcpy(u + x0 + k, &pu, sizeof pu);
    }
  }
}

// The v every pixel of a run gets from runUv when dv is a zero: v0 + dv x at with at >= 0 adds a zero
// of dv's sign twice, which is v but for the sign of a zero v.
inline float flatV(const RowRun& r) { return (r.v + r.dv) + r.dv; }

// A row of up to kSpan pixels and eight more holding one v, for the chunks of `n` pixels of runs whose
// v does not change: written once for neighbouring chunks and rows of the same v, in place of a v
// worked out for each pixel.
const float* flatRow(float v, int n) {
  thread_local std::array<float, kSpan + 8> row;
  thread_local std::uint32_t held = 0;
  thread_local int filled = 0;
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int need = std::min(n, kSpan) + 8;
  if (bits != held) filled = 0, held = bits;
  if (filled < need) std::fill(row.begin() + filled, row.begin() + need, v), filled = need;
  return row.data();
}

// One run alone, its uv worked out whole (in the vector clone) into u and v, which hold the run's
// pixels and eight more.
template <class F>
void runChunks(raster::Pixel* line, const RowRun& r, F& f, float* u, float* v) {
  if (r.dv == 0) {
    runUAll(r, u);
    const float* flat = flatRow(flatV(r), r.n);
    for (int x0 = 0; x0 < r.n; x0 += kSpan)
      f(Chunk{line + r.x + x0, r.x + x0, r.y, std::min(kSpan, r.n - x0), true, u + x0, flat});
    return;
  }
  runUvAll(r, u, v);
  for (int x0 = 0; x0 < r.n; x0 += kSpan) {
    const int n = std::min(kSpan, r.n - x0);
    f(Chunk{line + r.x + x0, r.x + x0, r.y, n, false, u + x0, v + x0});
  }
}

inline bool allEqual(const float* v, int n) {
  int same = 1;
  for (int i = 0; i < n; ++i) same &= int(v[i] == v[0]);
  return same != 0;
}

// Calls f(chunk) for the pixels of the sorted runs, their uv as the rasteriser cuts and interpolates
// them. Runs of a row that meet end to end are gathered into one row of uv first, so that a chunk is up
// to kSpan neighbouring pixels whichever triangles they come from (a full-screen grid cuts its rows
// into short runs); a row whose runs overlap goes run by run, in their order. Lanes from n on are not
// pixels of the chunk.
template <class F>
void eachRunChunk(raster::Target& target, const std::vector<RowRun>& sorted, F&& f) {
  if (sorted.empty()) return;
  const raster::RectI clip = target.clip();
  thread_local std::vector<float> rowU, rowV;
  thread_local std::vector<const RowRun*> order;
  const std::size_t width = std::size_t(clip.w) + kSpan;
  if (rowU.size() < width) rowU.assign(width, 0), rowV.assign(width, 0);
  for (std::size_t i = 0; i < sorted.size();) {
    const int y = sorted[i].y;
    std::size_t end = i + 1;
    while (end < sorted.size() && sorted[end].y == y) ++end;
    raster::Pixel* line = target.image().row(y);
    order.clear();
    for (std::size_t k = i; k < end; ++k) {  // by x; a grid's runs come nearly so
      const RowRun* r = &sorted[k];
      std::size_t at = order.size();
      order.push_back(r);
      for (; at > 0 && order[at - 1]->x > r->x; --at) order[at] = order[at - 1];
      order[at] = r;
    }
    bool overlap = false;
    for (std::size_t k = 1; k < order.size(); ++k) overlap |= order[k]->x < order[k - 1]->x + order[k - 1]->n;
    if (overlap || order.size() == 1) {
      for (std::size_t k = i; k < end; ++k) runChunks(line, sorted[k], f, rowU.data(), rowV.data());
      i = end;
      continue;
    }
    for (std::size_t k = 0; k < order.size();) {
      const int from = order[k]->x;
      const float v0 = order[k]->v;
      std::size_t end = k;
      bool flat = true;  // v the same along the group: the runs' v flat and equal
      // One v for every pixel of the group, to the bit, where its runs' v do not change.
      bool oneV = true;
      const float v1 = flatV(*order[k]);
      for (int to = from; end < order.size() && order[end]->x == to; ++end) {
        const RowRun& r = *order[end];
        flat = flat && r.dv == 0 && r.v == v0;
        const float rv = flatV(r);
        oneV = oneV && r.dv == 0 && std::memcmp(&rv, &v1, sizeof rv) == 0;
        to = r.x + r.n;
      }
      const int to = order[end - 1]->x + order[end - 1]->n;
      for (; k < end; ++k) {
        const RowRun& r = *order[k];
        const std::size_t at = std::size_t(r.x - clip.x);
        if (oneV)
          runUAll(r, rowU.data() + at);
        else
          runUvAll(r, rowU.data() + at, rowV.data() + at);
      }
      const float* flatVs = oneV ? flatRow(v1, to - from) : nullptr;
      for (int x = from; x < to; x += kSpan) {
        const int n = std::min(kSpan, to - x);
        const float* u = rowU.data() + (x - clip.x);
        const float* v = oneV ? flatVs : rowV.data() + (x - clip.x);
        f(Chunk{line + x, x, y, n, flat || allEqual(v, n), u, v});
      }
    }
    i = end;
  }
}

// The sorted runs of every triangle of a draw, kept for the draws after it with the same triangles and
// clip: the full-screen passes of a frame, and of the frames after it, draw one grid band by band (each
// band with the triangles that reach it), and each thread keeps the bands it drew. The runs are those
// of the triangles' very numbers, compared as bits.
const std::vector<RowRun>& allRuns(const raster::RectI& clip, std::span<const raster::Vertex> v,
                                   std::span<const std::uint16_t> idx) {
  struct Kept {
    raster::RectI clip;
    std::vector<std::uint16_t> idx;
    std::vector<RowRun> runs;
  };
  // Bands a thread may come to draw of one draw over the frames: its own share and those it takes over
  // from late threads, every band of a full screen at eight threads.
  constexpr std::size_t kMaxKept = 32;
  thread_local std::vector<raster::Vertex> keptV;
  thread_local std::vector<Kept> kept;
  thread_local bool keeping = false;
  auto sameBytes = [](const void* a, const void* b, std::size_t n) {
    return n == 0 || std::memcmp(a, b, n) == 0;
  };
  if (!keeping || keptV.size() != v.size() || !sameBytes(keptV.data(), v.data(), v.size_bytes())) {
    keptV.assign(v.begin(), v.end());
    kept.clear();
    keeping = true;
  }
  for (const Kept& k : kept)
    if (k.clip == clip && k.idx.size() == idx.size() && sameBytes(k.idx.data(), idx.data(), idx.size_bytes()))
      return k.runs;
  if (kept.size() >= kMaxKept) kept.erase(kept.begin());
  kept.push_back({clip, {idx.begin(), idx.end()}, {}});
  sortedRuns(
      clip, v, idx, [](const raster::Vertex&, const raster::Vertex&, const raster::Vertex&) { return true; },
      kept.back().runs);
  return kept.back().runs;
}

template <class F>
void eachChunk(const PassInput& in, F&& f) {
  eachRunChunk(*in.target, allRuns(in.target->clip(), in.vertices, in.indices), f);
}

inline raster::Pixel opaquePixel(const Color& c) {
  return opaqueByte(c.r) | opaqueByte(c.g) << 8 | opaqueByte(c.b) << 16 | opaqueByte(c.a) << 24;
}

// Whether idx[i] = idx[0] + i across the chunk (an empty chunk has no run to point at).
inline bool consecutive(const int* idx, int n) {
  if (n <= 0) return false;
  int ok = 1;
  for (int i = 0; i < n; ++i) ok &= int(idx[i] == idx[0] + i);
  return ok != 0;
}

// A program reads its source while the target changes under it when the two are one image: such draws
// keep the per-pixel form, whose order of reads and writes the row forms do not keep.
bool aliases(const PassInput& in, const Image& src) { return &in.target->image() == &src; }

// A blur whose every tap reads one colour gives one colour, its program's at any pixel: the pixels the
// draw covers are filled with it (no texel read, no uv).
template <class Program>
raster::Pixel oneColour(const Program& p) {
  return opaquePixel(p(Fragment{0, 0, 0, 0, {}, 0, 0}).clamped());
}
template <class Program>
void fillCovered(const PassInput& in, const Program& p) {
  const raster::Pixel c = oneColour(p);
  for (const RowRun& r : allRuns(in.target->clip(), in.vertices, in.indices))
    std::fill_n(in.target->image().row(r.y) + r.x, r.n, c);
}

// ---- Texel rows of the Normal passes
//
// Triangles of untinted texels (white at every vertex) blended normally with nearest sampling: the
// fixed-function loop multiplies each texel by exactly 1 and blends it as the integer row kernel does
// (the two agree for every texel and pixel), so the runs can go as rows of texels, a plain run of the
// texture wherever one texel falls on each pixel and gathered where the draw scales. This is the
// full-screen copy from a texture the image blit does not take (not a power of two).
ZARN_SIMD_CLONES void texelChunk(const Chunk& c, const Image& t, bool wrap) {
  const int n = c.n, w = t.width(), h = t.height();
  if (n <= 0) return;
  int idx[kSpan];
  if (c.flatV) {  // one texel row for the chunk
    const int row =
        (wrap ? rd::nearest_index<RA::wrap>(c.v[0], h) : rd::nearest_index<RA::clamp>(c.v[0], h)) * w;
    if (wrap) {
      for (int i = 0; i < n; ++i) idx[i] = row + rd::nearest_index<RA::wrap>(c.u[i], w);
    } else {
      for (int i = 0; i < n; ++i) idx[i] = row + rd::nearest_index<RA::clamp>(c.u[i], w);
    }
  } else if (wrap) {
    for (int i = 0; i < n; ++i)
      idx[i] = rd::nearest_index<RA::wrap>(c.v[i], h) * w + rd::nearest_index<RA::wrap>(c.u[i], w);
  } else {
    for (int i = 0; i < n; ++i)
      idx[i] = rd::nearest_index<RA::clamp>(c.v[i], h) * w + rd::nearest_index<RA::clamp>(c.u[i], w);
  }
  const raster::Pixel* src = t.data() + idx[0];
  raster::Pixel scratch[kSpan];
  if (!consecutive(idx, n)) {
    for (int i = 0; i < n; ++i) scratch[i] = t.data()[idx[i]];
    src = scratch;
  }
  rd::blend_texels_normal(c.dst, src, n);
}

// The triangles of idx as texel rows; false (nothing drawn) when the draw does not qualify.
bool texelRows(raster::Target& target, std::span<const raster::Vertex> v, std::span<const std::uint16_t> idx,
               const Image& t, raster::Sampler smp, const Blend& blend) {
  if (smp.filter != RF::nearest || !(blend == Blend::normal()) || t.empty() || &target.image() == &t)
    return false;
  thread_local std::vector<RowRun> sorted;
  const Color white{};
  const bool untinted = sortedRuns(
      target.clip(), v, idx,
      [&](const raster::Vertex& a, const raster::Vertex& b, const raster::Vertex& c) {
        return a.color == white && b.color == white && c.color == white;
      },
      sorted);
  if (!untinted) return false;
  const bool wrap = smp.address == RA::wrap;
  eachRunChunk(target, sorted, [&](const Chunk& c) { texelChunk(c, t, wrap); });
  return true;
}

// The opaque pixel of a blur's channel sums times k, as the program's Color{sum x k, ..., 1} is stored.
inline raster::Pixel sumPixel(std::uint32_t r, std::uint32_t g, std::uint32_t b, float k) {
  return opaqueByte(float(int(r)) * k) | opaqueByte(float(int(g)) * k) << 8 |
         opaqueByte(float(int(b)) * k) << 16 | 0xff000000u;
}

// Channel sums travel in pairs: red and blue in the halves of one 32-bit lane, green (and alpha or
// nothing) in another. Nine bright-pass values (a byte less a threshold of 0 or more) never carry out
// of 16 bits.
constexpr std::uint32_t kPairs = 0x00ff00ffu;

// Eight lanes (one AVX2 register in the AVX2 clones, two SSE2 ones otherwise): loops the compiler
// would leave scalar, written out. The float steps are the scalar ones, lane by lane.
constexpr int kLanes = 8;
using U8 = std::uint32_t __attribute__((vector_size(4 * kLanes)));
using I8 = std::int32_t __attribute__((vector_size(4 * kLanes)));
using F8 = float __attribute__((vector_size(4 * kLanes)));
[[gnu::always_inline]] inline U8 load8(const std::uint32_t* p) {
  U8 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
// Whether the first m lanes of v are all 0.
[[gnu::always_inline]] inline bool none8(U8 v, int m = kLanes) {
  const I8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
  v &= U8(lane < m);
  // Folded by halves in registers rather than lane by lane.
  v |= __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
  v |= __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5);
  v |= __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6);
  return v[0] == 0;
}
[[gnu::always_inline]] inline void store8(std::uint32_t* p, U8 v) { std::memcpy(p, &v, sizeof v); }
[[gnu::always_inline]] inline U8 opaqueByte8(F8 c) {
  const F8 zero = {}, one = zero + 1.0f;
  c = c > zero ? c : zero;  // NaN to 0, as clamp01
  c = c < one ? c : one;
  return U8(__builtin_convertvector(c * 255.0f + 0.5f, I8));
}
[[gnu::always_inline]] inline U8 sumPixel8(U8 r, U8 g, U8 b, float k) {
  auto f = [k](U8 s) { return __builtin_convertvector(I8(s), F8) * k; };
  return opaqueByte8(f(r)) | opaqueByte8(f(g)) << 8 | opaqueByte8(f(b)) << 16 | 0xff000000u;
}

// The first stage's bright pass of one source row, once for all the chunks that read it (the runs come
// row by row): red and blue paired in rb, green in g. Texel j is at kApron + j, and the aprons either
// side repeat the end texels, as the taps' clamp picks them; kLanes more after the right one let
// eight-lane reads run past a chunk's last pixel.
constexpr int kApron = 64;
struct BrightRow {
  std::vector<std::uint32_t> rb, g;
  int row = -1;
};

ZARN_SIMD_CLONES void brightPass(const raster::Pixel* __restrict src, int w, int th,
                                 std::uint32_t* __restrict rb, std::uint32_t* __restrict g) {
  for (int j = 0; j < w; ++j) {
    const raster::Pixel q = src[j];
    const int r = int(q & 255u) - th, gg = int((q >> 8) & 255u) - th, b = int((q >> 16) & 255u) - th;
    rb[j] = std::uint32_t(r > 0 ? r : 0) | std::uint32_t(b > 0 ? b : 0) << 16;
    g[j] = std::uint32_t(gg > 0 ? gg : 0);
  }
}

const BrightRow& brightRow(const Bloom1& p, int row, BrightRow& b) {
  if (b.row == row) return b;
  const std::size_t size = std::size_t(p.w + 2 * kApron + kLanes);
  b.rb.resize(size), b.g.resize(size);
  std::uint32_t *rb = b.rb.data() + kApron, *g = b.g.data() + kApron;
  brightPass(p.src->row(row), p.w, p.th, rb, g);
  std::fill(rb - kApron, rb, rb[0]), std::fill(g - kApron, g, g[0]);
  std::fill(rb + p.w, rb + p.w + kApron + kLanes, rb[p.w - 1]);
  std::fill(g + p.w, g + p.w + kApron + kLanes, g[p.w - 1]);
  b.row = row;
  return b;
}

// Whether the taps fl(x_i + d) of a chunk whose texel centres are x_i = c_i + phi_i (c_i whole, phi_i
// in [lo, hi] within [0, 1)) all lie on the texels c_i + k, and that k. The sum x_i + d, rounded to
// float, stays at or above the whole number c_i + k when phi_i + d does (rounding is monotonic, and
// whole numbers this small are floats), and below c_i + k + 1 when phi_i + d keeps a margin of more
// than half a float step there; the double sums here are exact but for a part in 2^33, far inside
// the margins.
inline bool tapOffset(float lo, float hi, float d, int w, int& k) {
  if (!(std::fabs(d) < 1048576.0f)) return false;
  const double bottom = double(lo) + double(d), top = double(hi) + double(d), whole = std::floor(bottom);
  const double margin = (double(w) + std::fabs(double(d)) + 2.0) * 0x1p-23 + 0x1p-30;
  k = int(whole);
  return bottom >= whole + 0x1p-30 && top <= whole + 1.0 - margin;
}

// A chunk of the first stage. Its texel centres x_i = u_i w + 0.5 are checked once: whole parts
// running on one a pixel and the spread of their fractions; that decides, for every tap at once,
// whether the tap's texels run too (tapOffset) and stay within the bright row's aprons. Such chunks sum
// eight-lane reads of the bright row; chunks whose taps do not run, or reach too far past the row's
// ends, gather each tap's texels as the program picks them.
ZARN_SIMD_CLONES void bloom1Chunk(const Chunk& c, const Bloom1& p, const float tstep[9],
                                  const BrightRow& bright) {
  const int n = c.n, w = p.w;
  raster::Pixel* __restrict dst = c.dst;
  const std::uint32_t *rb = bright.rb.data() + kApron, *g = bright.g.data() + kApron;
  float x[kSpan];
  const int padded = std::min(kSpan, (n + kLanes - 1) & ~(kLanes - 1));
  for (int i = 0; i < padded; ++i) x[i] = c.u[i] * float(w) + 0.5f;
  const F8 zero = {}, one = zero + 1.0f, lowest = zero - 1.0f, highest = zero + float(w);
  const I8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
  float x0 = x[0] > -1.0f ? x[0] : -1.0f;  // as the lanes below
  x0 = x0 < float(w) ? x0 : float(w);
  const int c0 = int(x0);
  I8 differ = {};
  F8 lo = one, hi = zero;
  for (int i = 0; i < padded; i += kLanes) {
    F8 v;
    std::memcpy(&v, x + i, sizeof v);
    v = v > lowest ? v : lowest;  // NaN to -1, which fails below
    v = v < highest ? v : highest;
    const I8 whole = __builtin_convertvector(v, I8), at = lane + i;
    const F8 frac = v - __builtin_convertvector(whole, F8);  // exact
    const auto in = at < n;
    differ |= in ? whole ^ (at + c0) : I8{};
    lo = in && frac < lo ? frac : lo;
    hi = in && frac > hi ? frac : hi;
  }
  float fracLo = 1, fracHi = 0;
  int odd = 0;
  for (int k = 0; k < kLanes; ++k)
    odd |= differ[k], fracLo = std::min(fracLo, lo[k]), fracHi = std::max(fracHi, hi[k]);
  int first[9];
  // Every centre inside the row (none clamped), so a tap's texel is its run's, clamped to the row as
  // the aprons of the bright row hold it.
  bool plain = odd == 0 && c0 >= 0 && c0 + n - 1 <= w - 1 && fracLo >= 0;
  for (int t = 0; t < 9 && plain; ++t) {
    int k = 0;
    plain = tapOffset(fracLo, fracHi, tstep[t], w, k);
    first[t] = c0 + k;
    plain = plain && first[t] >= -kApron && first[t] + n - 1 <= w - 1 + kApron;
  }
  if (!plain) {
    std::uint32_t a[kSpan] = {}, b[kSpan] = {};
    for (int t = 0; t < 9; ++t) {
      int idx[kSpan];
      const float d = tstep[t];
      for (int i = 0; i < n; ++i) idx[i] = tapIndex(x[i] + d, w);
      for (int i = 0; i < n; ++i) a[i] += rb[idx[i]], b[i] += g[idx[i]];
    }
    for (int i = 0; i < n; ++i) dst[i] = sumPixel(a[i] & 0xffffu, b[i], a[i] >> 16, p.k);
    return;
  }
  const U8 black = sumPixel8(U8{}, U8{}, U8{}, p.k);  // what taps of nothing above the threshold give
  for (int i = 0; i < padded; i += kLanes) {
    U8 a = {}, b = {};
    for (int t = 0; t < 9; ++t) a += load8(rb + first[t] + i), b += load8(g + first[t] + i);
    const U8 out = none8(a | b) ? black : sumPixel8(a & 0xffffu, b, a >> 16, p.k);
    if (i + kLanes <= n)
      store8(dst + i, out);
    else
      std::memcpy(dst + i, &out, sizeof(raster::Pixel) * std::size_t(n - i));
  }
}

void bloom1(const PassInput& in) {
  const Image& src = tex(in, TextureSlot::blurTexture);
  if (src.empty()) return;
  if (aliases(in, src)) return bloom1PerPixel(in);
  const Bloom1 p(in);
  if (in.uniformOf(TextureSlot::blurTexture)) return fillCovered(in, p);
  float tstep[9];
  for (int t = -4; t <= 4; ++t) tstep[t + 4] = float(t) * p.step;
  const float hv = 0.5f / float(p.h);
  thread_local BrightRow bright;
  bright.row = -1;  // a new source or threshold
  eachChunk(in, [&](const Chunk& c) {
    const int row = texelIndex(c.v[0] + hv, p.h);
    if (!c.flatV) {  // v changing along the row: each pixel through the program unless one row serves
      int same = 1;
      for (int i = 0; i < c.n; ++i) same &= int(texelIndex(c.v[i] + hv, p.h) == row);
      if (!same) {
        for (int i = 0; i < c.n; ++i) c.dst[i] = opaquePixel(p(c.fragment(i)).clamped());
        return;
      }
    }
    bloom1Chunk(c, p, tstep, brightRow(p, row, bright));
  });
}

// Nine tap rows of the second stage summed for a chunk.
ZARN_SIMD_CLONES void bloom2Chunk(const Chunk& c, const Bloom2& p, const std::size_t rows[9]) {
  const int n = c.n, w = p.w;
  if (n <= 0) return;  // the tap rows below start at the first pixel's column
  raster::Pixel* __restrict dst = c.dst;
  int col[kSpan];
  const float hu = 0.5f / float(w);
  for (int i = 0; i < n; ++i) col[i] = texelIndex(c.u[i] + hu, w);
  const raster::Pixel* src = p.src->data();
  if (!consecutive(col, n)) {
    for (int i = 0; i < n; ++i) {
      std::uint32_t a = 0, b = 0;
      for (int t = 0; t < 9; ++t) {
        const raster::Pixel q = src[rows[t] + std::size_t(col[i])];
        a += q & kPairs, b += (q >> 8) & kPairs;
      }
      dst[i] = sumPixel(a & 0xffffu, b & 0xffffu, a >> 16, Bloom2::k);
    }
    return;
  }
  const raster::Pixel* tap[9];
  for (int t = 0; t < 9; ++t) tap[t] = src + rows[t] + std::size_t(col[0]);
  const U8 black = sumPixel8(U8{}, U8{}, U8{}, Bloom2::k);  // taps of black: the dark of most screens
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    // Red and blue sums paired in a, and the whole texels summed: what the red and blue bytes leave of
    // that is green and alpha, (green << 8) + (alpha << 24) modulo 2^32, green's sum below 2^12.
    U8 a = {}, all = {};
    for (int t = 0; t < 9; ++t) {
      const U8 q = load8(tap[t] + i);
      a += q & kPairs, all += q;
    }
    const U8 g = ((all - a) >> 8) & 0xffffu;
    store8(dst + i, none8(a | g) ? black : sumPixel8(a & 0xffffu, g, a >> 16, Bloom2::k));
  }
  for (; i < n; ++i) {
    std::uint32_t a = 0, b = 0;
    for (int t = 0; t < 9; ++t) {
      const raster::Pixel q = tap[t][i];
      a += q & kPairs, b += (q >> 8) & kPairs;
    }
    dst[i] = sumPixel(a & 0xffffu, b & 0xffffu, a >> 16, Bloom2::k);
  }
}

void bloom2(const PassInput& in) {
  const Image& src = tex(in, TextureSlot::blurTexture);
  if (src.empty()) return;
  if (aliases(in, src)) return bloom2PerPixel(in);
  const Bloom2 p(in);
  if (in.uniformOf(TextureSlot::blurTexture)) return fillCovered(in, Bloom2Fill{p});
  std::size_t rows[9] = {};
  float rowsFor = std::numeric_limits<float>::quiet_NaN();
  eachChunk(in, [&](const Chunk& c) {
    if (!c.flatV) {
      std::size_t own[9];
      for (int i = 0; i < c.n; ++i) {
        p.rows(c.v[i], own);
        c.dst[i] = opaquePixel(p(c.fragment(i), own).clamped());
      }
      return;
    }
    if (!(c.v[0] == rowsFor)) rowsFor = c.v[0], p.rows(c.v[0], rows);
    bloom2Chunk(c, p, rows);
  });
}

// The blur passes over a source of one colour: the colour every pixel they cover gets, else nothing.
std::optional<raster::Pixel> blurFill(int pass, const PassInput& in) {
  if (pass < 20 || pass > 22) return std::nullopt;
  const Image& src = tex(in, TextureSlot::blurTexture);
  if (src.empty() || aliases(in, src) || !in.uniformOf(TextureSlot::blurTexture)) return std::nullopt;
  if (pass == 20) return oneColour(Bloom1(in));
  return oneColour(Bloom2Fill{Bloom2(in)});
}

// Texel indices of nearest clamped sampling, as raster::sample takes them.
struct NearIndex {
  const raster::Pixel* texels;
  int w, h;
  Half half;
  bool none;  // an empty image, which samples transparent black
  explicit NearIndex(const Image& i) : half(i), none(i.empty()) {
    static constexpr raster::Pixel kNone = 0;
    texels = none ? &kNone : i.data(), w = none ? 1 : i.width(), h = none ? 1 : i.height();
  }
  // The chunk's texels: a run of the image where they are one, else gathered into `scratch`. With v
  // the same along the chunk the row is found once; the columns go eight lanes a step over the
  // padded uv, lanes from n on left out of the check.
  const raster::Pixel* gather(const Chunk& c, raster::Pixel* scratch) const {
    const int n = c.n;
    if (n <= 0) return scratch;  // no pixels: no first texel to read
    int idx[kSpan];
    if (!c.flatV) {
      for (int i = 0; i < n; ++i)
        idx[i] = rd::nearest_index<RA::clamp>(c.v[i] + half.v, h) * w +
                 rd::nearest_index<RA::clamp>(c.u[i] + half.u, w);
      if (consecutive(idx, n)) return texels + idx[0];
      for (int i = 0; i < n; ++i) scratch[i] = texels[idx[i]];
      return scratch;
    }
    const raster::Pixel* row = texels + std::size_t(rd::nearest_index<RA::clamp>(c.v[0] + half.v, h)) * w;
    const int padded = std::min(kSpan, (n + kLanes - 1) & ~(kLanes - 1));
    for (int i = 0; i < padded; ++i) idx[i] = rd::nearest_index<RA::clamp>(c.u[i] + half.u, w);
    const I8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
    I8 differ = {};
    for (int i = 0; i < padded; i += kLanes) {
      I8 col;
      std::memcpy(&col, idx + i, sizeof col);
      const I8 at = lane + i;
      differ |= at < n ? col ^ (at + idx[0]) : I8{};
    }
    int odd = 0;
    for (int k = 0; k < kLanes; ++k) odd |= differ[k];
    if (odd == 0) return row + idx[0];
    for (int i = 0; i < n; ++i) scratch[i] = row[idx[i]];
    return scratch;
  }
};

inline float channel(raster::Pixel p, int shift) { return float(int((p >> shift) & 255u)) * raster::kInv255; }

// one[k]: a row of source k's colour where it is known to be one colour.
ZARN_SIMD_CLONES void finalizeChunk(const Chunk& c, const NearIndex ni[3], const raster::Pixel* const one[3],
                                    float a1, float a2) {
  raster::Pixel scratch[3][kSpan];
  const raster::Pixel* s = ni[0].gather(c, scratch[0]);
  // Sources of the scene's size take the texels at the scene's: a run of it is a run of theirs.
  const bool run = s != scratch[0];
  auto take = [&](int k) {
    if (one[k]) return one[k];
    if (run && ni[k].w == ni[0].w && ni[k].h == ni[0].h) return ni[k].texels + (s - ni[0].texels);
    return ni[k].gather(c, scratch[k]);
  };
  const raster::Pixel *b = take(1), *g = take(2);
  raster::Pixel* __restrict dst = c.dst;
  const int n = c.n;
  auto lanes = [](U8 p, int shift) {
    return __builtin_convertvector(I8((p >> shift) & 255u), F8) * raster::kInv255;
  };
  // Black bloom and glow add nothing: the scene's channels come through to the bit (a sum with zeros
  // times numbers is the scene's value, which stores as the byte it was read from).
  const bool numbers = std::isfinite(a1) && std::isfinite(a2);
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {  // the sources may end at the chunk's end: no reads past it
    const U8 sp = load8(s + i), bp = load8(b + i), gp = load8(g + i);
    if (numbers && none8((bp | gp) & 0x00ffffffu)) {
      store8(dst + i, sp | 0xff000000u);
      continue;
    }
    const U8 r = opaqueByte8(lanes(sp, 0) + lanes(bp, 0) * a1 + lanes(gp, 0) * a2);
    const U8 gg = opaqueByte8(lanes(sp, 8) + lanes(bp, 8) * a1 + lanes(gp, 8) * a2);
    const U8 bb = opaqueByte8(lanes(sp, 16) + lanes(bp, 16) * a1 + lanes(gp, 16) * a2);
    store8(dst + i, r | gg << 8 | bb << 16 | 0xff000000u);
  }
  for (; i < n; ++i) {
    const std::uint32_t r = opaqueByte(channel(s[i], 0) + channel(b[i], 0) * a1 + channel(g[i], 0) * a2);
    const std::uint32_t gg = opaqueByte(channel(s[i], 8) + channel(b[i], 8) * a1 + channel(g[i], 8) * a2);
    const std::uint32_t bb = opaqueByte(channel(s[i], 16) + channel(b[i], 16) * a1 + channel(g[i], 16) * a2);
    dst[i] = r | gg << 8 | bb << 16 | 0xff000000u;
  }
}

void finalize(const PassInput& in) {
  const Finalize p(in);
  if (aliases(in, *p.scene) || aliases(in, *p.bloom) || aliases(in, *p.glow)) return finalizePerPixel(in);
  const NearIndex ni[3] = {NearIndex(*p.scene), NearIndex(*p.bloom), NearIndex(*p.glow)};
  // A bloom or glow of one colour (black, in a frame where nothing glows) is read from a row of it.
  static thread_local raster::Pixel rows[2][kSpan];
  const raster::Pixel* one[3] = {nullptr, nullptr, nullptr};
  const TextureSlot slots[2] = {TextureSlot::blurTexture, TextureSlot::blurTexture2};
  for (int k = 0; k < 2; ++k)
    if (const std::optional<raster::Pixel> colour = in.uniformOf(slots[k]); colour && !ni[k + 1].none) {
      std::fill_n(rows[k], kSpan, *colour);
      one[k + 1] = rows[k];
    }
  eachChunk(in, [&](const Chunk& c) { finalizeChunk(c, ni, one, p.a1, p.a2); });
}

// The scene displaced by the distortion map: uv + (d.rg - 0.5) x 0.05, (0.5, 0.5) meaning none.
struct Distort {
  const Image *scene, *map;
  Half hs, hm;
  explicit Distort(const PassInput& in)
      : scene(&tex(in, TextureSlot::sceneTexture)),
        map(&tex(in, TextureSlot::distortTexture)),
        hs(*scene),
        hm(*map) {}
  Color operator()(const Fragment& f) const {
    const Color d = lin(*map, f.u + hm.u, f.v + hm.v);
    return lin(*scene, f.u + hs.u + (d.r - 0.5f) * 0.05f, f.v + hs.v + (d.g - 0.5f) * 0.05f);
  }
};
void distortPerPixel(const PassInput& in) { shade(in, Blend::opaque(), Distort(in)); }

// Linear clamped sampling along a row, eight pixels a step, with raster::sample's float steps lane by
// lane. The lanes take the case a full-screen draw gives: v the same for all eight (its rows and weight
// worked out once, by the scalar code itself), and left texels one a pixel but for a step back where a
// coordinate rounds just below a texel centre, all inside the row with their right neighbours. Other
// lanes go through the program.
struct LinearRow {
  const raster::Pixel* texels;
  int w, h;
  explicit LinearRow(const Image& i) {
    static constexpr raster::Pixel kNone = 0;  // an empty image samples transparent black
    const bool empty = i.empty();
    texels = empty ? &kNone : i.data(), w = empty ? 1 : i.width(), h = empty ? 1 : i.height();
  }
  // The two rows and the weight of the lower one for v.
  struct Rows {
    const raster::Pixel *top, *bottom;
    float fy;
  };
  Rows rows(float v) const {
    int y0, y1;
    float fy;
    rd::linear_indices<RA::clamp>(v, h, y0, y1, fy);
    return {texels + std::size_t(y0) * std::size_t(w), texels + std::size_t(y1) * std::size_t(w), fy};
  }
  // Lane k's left texel is lo + k, or lo + k + 1 where `up` is set.
  struct Columns {
    int lo;
    I8 up;
    F8 fx;
  };
  // False unless the first m lanes' left texels fit that shape with every pair inside the row.
  bool columns(F8 u, int m, Columns& c) const {
    const F8 lowest = F8{} - 1.0f, highest = F8{} + float(w);
    F8 x = u * float(w) - 0.5f;
    x = x > lowest ? x : lowest;  // NaN to -1, as linear_indices
    x = x < highest ? x : highest;
    const I8 whole = __builtin_convertvector(x, I8);
    const I8 left = whole + I8(x < __builtin_convertvector(whole, F8));  // floor: a true compare is -1
    c.fx = x - __builtin_convertvector(left, F8);
    const I8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
    const I8 offset = left - lane;
    // Lanes from m on count as the first; the least and greatest by halves, in registers.
    const I8 used = lane < m ? offset : I8{} + offset[0];
    I8 least = used, most = used;
    const auto fold = [&](I8 other, I8 again) {
      least = least < other ? least : other, most = most > again ? most : again;
    };
    fold(__builtin_shufflevector(least, least, 4, 5, 6, 7, 0, 1, 2, 3),
         __builtin_shufflevector(most, most, 4, 5, 6, 7, 0, 1, 2, 3));
    fold(__builtin_shufflevector(least, least, 2, 3, 0, 1, 6, 7, 4, 5),
         __builtin_shufflevector(most, most, 2, 3, 0, 1, 6, 7, 4, 5));
    fold(__builtin_shufflevector(least, least, 1, 0, 3, 2, 5, 4, 7, 6),
         __builtin_shufflevector(most, most, 1, 0, 3, 2, 5, 4, 7, 6));
    const int lo = least[0], hi = most[0];
    c.lo = lo;
    c.up = offset != lo;
    return hi - lo <= 1 && lo >= 0 && lo + kLanes + 1 <= w - 1;
  }
  // The left and right texels of the lanes in a row.
  static void pairs(const raster::Pixel* row, const Columns& c, U8& left, U8& right) {
    const U8 a = load8(row + c.lo), b = load8(row + c.lo + 1), d = load8(row + c.lo + 2), up = U8(c.up);
    left = (b & up) | (a & ~up);
    right = (d & up) | (b & ~up);
  }
};

[[gnu::always_inline]] inline F8 lanes01(U8 p, int shift) {
  return __builtin_convertvector(I8((p >> shift) & 255u), F8) * raster::kInv255;
}
// raster::detail::lerp2, lane by lane.
[[gnu::always_inline]] inline F8 lerp8(F8 p00, F8 p10, F8 p01, F8 p11, F8 fx, float fy) {
  const F8 top = p00 + (p10 - p00) * fx, bottom = p01 + (p11 - p01) * fx;
  return top + (bottom - top) * fy;
}

// The columns of eight lanes as LinearRow::columns last found them at this x: over a map of one colour
// the lanes of a column sample the scene at the u of the grid's runs, which are often the very floats
// of the row above, and then the columns are taken from here rather than worked out again. Kept with
// the coordinates (compared as bits), lane count and width they came from. Plain arrays rather than
// vector members, as the vector of them is allocated at the default alignment.
struct KeptColumns {
  std::uint32_t u[kLanes];
  int x = INT_MIN, m = 0, w = 0, lo = 0;
  bool ok = false;
  std::int32_t up[kLanes];
  float fx[kLanes];
};

[[gnu::always_inline]] inline bool keptColumns(const LinearRow& row, F8 u, int x, int m,
                                               LinearRow::Columns& c) {
  thread_local std::vector<KeptColumns> kept;
  if (x < 0) return row.columns(u, m, c);
  const std::size_t slot = std::size_t(x) / kLanes;
  if (slot >= kept.size()) kept.resize(slot + 1);
  KeptColumns& k = kept[slot];
  U8 a, b;
  std::memcpy(&a, &u, sizeof a);
  std::memcpy(&b, k.u, sizeof b);
  if (k.x == x && k.m == m && k.w == row.w && none8(a ^ b)) {
    c.lo = k.lo;
    std::memcpy(&c.up, k.up, sizeof c.up);
    std::memcpy(&c.fx, k.fx, sizeof c.fx);
    return k.ok;
  }
  k.ok = row.columns(u, m, c);
  std::memcpy(k.u, &a, sizeof k.u);
  std::memcpy(k.up, &c.up, sizeof k.up);
  std::memcpy(k.fx, &c.fx, sizeof k.fx);
  k.x = x, k.m = m, k.w = row.w, k.lo = c.lo;
  return k.ok;
}

// The first m lanes of v to dst, the whole register at once where all eight are pixels.
[[gnu::always_inline]] inline void storeLanes(raster::Pixel* dst, U8 v, int m) {
  if (m == kLanes)
    store8(dst, v);
  else
    std::memcpy(dst, &v, sizeof(raster::Pixel) * std::size_t(m));
}

// `shift`, when the map is one colour: the displacement it gives every pixel, (d.rg - 0.5) x 0.05 of that
// colour (the blend of four equal texels is that texel exactly).
ZARN_SIMD_CLONES void distortChunk(const Chunk& c, const Distort& p, const LinearRow& scene,
                                   const LinearRow& map, const float* shift) {
  const int n = c.n;
  raster::Pixel* __restrict dst = c.dst;
  auto program = [&](int from, int to) {
    if (shift) {  // the program's map sample gives `shift` to the bit: only its scene sample is left
      for (int k = from; k < to; ++k)
        dst[k] = opaquePixel(lin(*p.scene, c.u[k] + p.hs.u + shift[0], c.v[k] + p.hs.v + shift[1]).clamped());
      return;
    }
    for (int k = from; k < to; ++k) dst[k] = opaquePixel(p(c.fragment(k)).clamped());
  };
  if (!c.flatV) return program(0, n);
  const LinearRow::Rows mr = map.rows(c.v[0] + p.hm.v);
  const float sv0 = c.v[0] + p.hs.v;
  const LinearRow::Rows shiftedRows = shift ? scene.rows(sv0 + shift[1]) : LinearRow::Rows{};
  const I8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
  for (int i = 0; i < n; i += kLanes) {
    const int m = std::min(kLanes, n - i);
    F8 u;
    std::memcpy(&u, c.u + i, sizeof u);
    F8 su;
    LinearRow::Rows sr = shiftedRows;
    if (shift) {
      su = (u + p.hs.u) + shift[0];
    } else {
      LinearRow::Columns mc;
      if (!map.columns(u + p.hm.u, m, mc)) {
        program(i, i + m);
        continue;
      }
      U8 m00, m10, m01, m11;
      LinearRow::pairs(mr.top, mc, m00, m10);
      LinearRow::pairs(mr.bottom, mc, m01, m11);
      const F8 dr = lerp8(lanes01(m00, 0), lanes01(m10, 0), lanes01(m01, 0), lanes01(m11, 0), mc.fx, mr.fy);
      const F8 dg = lerp8(lanes01(m00, 8), lanes01(m10, 8), lanes01(m01, 8), lanes01(m11, 8), mc.fx, mr.fy);
      su = (u + p.hs.u) + (dr - 0.5f) * 0.05f;
      const F8 sv = sv0 + (dg - 0.5f) * 0.05f;
      // One scene row pair for the lanes: their v must agree.
      const I8 same = lane < m ? I8(sv == sv[0]) : I8{} - 1;
      int all = -1;
      for (int k = 0; k < kLanes; ++k) all &= same[k];
      if (all == 0) {
        program(i, i + m);
        continue;
      }
      sr = scene.rows(sv[0]);
    }
    LinearRow::Columns sc;
    if (!(shift ? keptColumns(scene, su, c.x + i, m, sc) : scene.columns(su, m, sc))) {
      program(i, i + m);
      continue;
    }
    U8 s00, s10, s01, s11;
    LinearRow::pairs(sr.top, sc, s00, s10);
    LinearRow::pairs(sr.bottom, sc, s01, s11);
    // The blend of four equal values is that value to the bit (a + (a - a) x f is a, the weights being
    // numbers), and a byte read as a fraction and stored again is that byte: where the four texels of
    // every lane are one colour the lanes take it as it is, and where all are opaque so is the result.
    if (none8((s00 ^ s10) | (s00 ^ s01) | (s00 ^ s11), m)) {
      storeLanes(dst + i, s00, m);
      continue;
    }
    const bool opaque = none8(~(s00 & s10 & s01 & s11) & 0xff000000u, m);
    U8 out = opaque ? U8{} + 0xff000000u : U8{};
    for (int sh = 0; sh < (opaque ? 24 : 32); sh += 8)
      out |= opaqueByte8(
                 lerp8(lanes01(s00, sh), lanes01(s10, sh), lanes01(s01, sh), lanes01(s11, sh), sc.fx, sr.fy))
             << sh;
    storeLanes(dst + i, out, m);
  }
}

void distort(const PassInput& in) {
  const Distort p(in);
  if (aliases(in, *p.scene) || aliases(in, *p.map)) return distortPerPixel(in);
  const LinearRow scene(*p.scene), map(*p.map);
  float shift[2];
  const std::optional<raster::Pixel> one = in.uniformOf(TextureSlot::distortTexture);
  if (one)
    shift[0] = (rd::channel01(*one, 0) - 0.5f) * 0.05f, shift[1] = (rd::channel01(*one, 8) - 0.5f) * 0.05f;
  eachChunk(in, [&](const Chunk& c) { distortChunk(c, p, scene, map, one ? shift : nullptr); });
}

// Wipe composite of "samplerTex1p": black left of SideWipePerc (in) or of SideWipePerc - 2 (out).
void postRender(const PassInput& in) {
  const Uniforms& u = *in.u;
  const Image& src = tex(in, TextureSlot::samplerTex1p);
  const Half h(src);
  const float invW = 1.0f / float(std::max(1, in.target->image().width()));
  shade(in, Blend::opaque(), [&](const Fragment& f) {
    const float x = (float(f.x) + 0.5f) * invW;
    if ((u.sideWipeIn != 0 && x < u.sideWipePerc) || (u.sideWipeOut != 0 && x < u.sideWipePerc - 2))
      return Color{0, 0, 0, 1};
    return near(src, f.u + h.u, f.v + h.v);
  });
}

// Video frame: luma on slot 0, chroma (Cb, Cr) on slots 1 and 2, one byte a pixel (alpha), BT.601.
void cutscene(const PassInput& in) {
  const Uniforms& u = *in.u;
  const Image &py = tex(in, TextureSlot::samplerTex1), &pu = tex(in, TextureSlot::samplerTex2),
              &pv = tex(in, TextureSlot::samplerTex3);
  shade(in, Blend::normal(), [&](const Fragment& f) {
    const float y = lin(py, f.u, f.v).a, cb = lin(pu, f.u, f.v).a - 0.5f, cr = lin(pv, f.u, f.v).a - 0.5f;
    return Color{y + 1.402f * cr, y - 0.344136f * cb - 0.714136f * cr, y + 1.772f * cb, u.fadeAlpha};
  });
}

// Glyph page (A8): colour = "FCV".rgb, alpha = texel alpha x fadeAlpha.
void font(const PassInput& in) {
  const Uniforms& u = *in.u;
  const Image& t = tex(in, TextureSlot::samplerTex1);
  withSampler(in.sampler[0], [&]<RF F, RA A>() {
    shade(in, Blend::normal(), [&](const Fragment& f) {
      return Color{u.fcv[0], u.fcv[1], u.fcv[2],
                   raster::sample<F, A>(t, f.u, f.v).a * u.fadeAlpha * (1 - f.nx)};
    });
  });
}

// Distortion-map shapes: displacement encoded around 0.5 in red and green.
float radius(const Fragment& f) { return 2 * std::hypot(f.u - 0.5f, f.v - 0.5f); }

// A radial push on a ring between half and full radius, alpha following the ring.
void shockwave(const PassInput& in) {
  const Uniforms& u = *in.u;
  shade(in, Blend::normal(), [&](const Fragment& f) -> Opt {
    const float r = radius(f);
    if (r >= 1 || r <= 0) return std::nullopt;
    const float p = std::max(0.0f, 1 - std::fabs(r - 0.75f) / 0.25f);
    const float dx = (f.u - 0.5f) * 2 / r, dy = (f.v - 0.5f) * 2 / r;
    return Color{0.5f + dx * 0.5f * p, 0.5f + dy * 0.5f * p, 1, p * (1 - f.nx) * u.fadeAlpha};
  });
}

// Heat haze: the noise texture scrolled by the game clock, fading out at the band's top and bottom.
void noiseHaze(const PassInput& in) {
  const Uniforms& u = *in.u;
  const Image& n = tex(in, TextureSlot::noiseTexture);
  const float scroll = u.gTime / 1000.0f * 0.05f;
  shade(in, Blend::normal(), [&](const Fragment& f) {
    const Color c = raster::sample<RF::linear, RA::wrap>(n, f.u + scroll, f.v - scroll);
    const float edge = raster::clamp01(std::sin(std::numbers::pi_v<float> * raster::clamp01(f.v)));
    return Color{0.5f + (c.r - 0.5f) * edge, 0.5f + (c.g - 0.5f) * edge, 1, edge * (1 - f.nx) * u.fadeAlpha};
  });
}

// Colour effects drawn into the scene, from the age t in [0, 1] of their lifetime.
enum class Vfx { explosion, zapFlash, zapLine, smoke, sparks, fireRing, simpleRing, charge };

template <Vfx K>
Opt vfxShape(const Fragment& f, float t, float random, const PassInput& in) {
  const float r = radius(f), fade = 1 - t;
  if constexpr (K == Vfx::explosion) {  // growing disc of the two lump textures, orange
    if (r >= 0.3f + 0.7f * t) return std::nullopt;
    const Color a = lin(tex(in, TextureSlot::lumpTexture1), f.u, f.v),
                b = lin(tex(in, TextureSlot::lumpTexture2), f.u, f.v);
    return Color{(1 + a.r * b.r) * 0.5f, (0.6f + a.g * b.g) * 0.5f, (0.2f + a.b * b.b) * 0.5f, fade * a.a};
  } else if constexpr (K == Vfx::zapFlash) {  // fading blue-white disc
    if (r >= 1) return std::nullopt;
    return Color{0.8f, 0.9f, 1, fade * (1 - r)};
  } else if constexpr (K == Vfx::zapLine) {  // horizontal bolt through the middle
    const float d = std::fabs(f.v - 0.5f);
    if (d >= 0.15f) return std::nullopt;
    return Color{0.7f, 0.85f, 1, fade * (1 - d / 0.15f)};
  } else if constexpr (K == Vfx::smoke) {  // grey puff
    if (r >= 1) return std::nullopt;
    return Color{0.5f, 0.5f, 0.5f, 0.6f * fade * (1 - r)};
  } else if constexpr (K == Vfx::sparks) {  // eight dots flying outwards, turned by the random value
    const float step = 2 * std::numbers::pi_v<float> / 8, phase = random * 2 * std::numbers::pi_v<float>,
                ring = 0.9f * t;
    const float k = std::round((std::atan2(f.v - 0.5f, f.u - 0.5f) - phase) / step);
    const float ang = phase + k * step;
    const float cx = 0.5f + 0.5f * ring * std::cos(ang), cy = 0.5f + 0.5f * ring * std::sin(ang);
    if (std::hypot(f.u - cx, f.v - cy) >= 0.04f) return std::nullopt;
    return Color{1, 0.8f, 0.3f, fade};
  } else if constexpr (K == Vfx::fireRing) {  // wide orange ring growing with age
    const float d = std::fabs(r - t);
    if (d >= 0.12f) return std::nullopt;
    return Color{1, 0.5f, 0.1f, fade * (1 - d / 0.12f)};
  } else if constexpr (K == Vfx::simpleRing) {  // thin white ring growing with age
    if (std::fabs(r - t) >= 0.05f) return std::nullopt;
    return Color{1, 1, 1, fade};
  } else {  // charge: a ring closing in
    const float d = std::fabs(r - (1 - t));
    if (d >= 0.08f) return std::nullopt;
    return Color{0.6f, 0.8f, 1, 1 - d / 0.08f};
  }
}

template <Vfx K>
void vfx(const PassInput& in, float lifetimeMs, float ageScale) {
  const Uniforms& u = *in.u;
  const float t = raster::clamp01(u.vfxElapsedTime * ageScale / lifetimeMs);
  shade(in, Blend::normal(), [&](const Fragment& f) -> Opt {
    Opt c = vfxShape<K>(f, t, u.vfxRandom, in);
    if (c) c->a *= (1 - f.nx) * u.fadeAlpha;
    return c;
  });
}

// The batched explosions: normal.x is each quad's random value and normal.y its age in ms.
void explosionBatch(const PassInput& in) {
  const Uniforms& u = *in.u;
  shade(in, Blend::normal(), [&](const Fragment& f) -> Opt {
    Opt c = vfxShape<Vfx::explosion>(f, raster::clamp01(f.ny / 1200.0f), f.nx, in);
    if (c) c->a *= u.fadeAlpha;
    return c;
  });
}

// Every pass; `fast` false keeps the full-screen passes on their per-pixel programs and the Normal
// passes on the rasteriser's triangles.
void run(int pass, const PassInput& in, bool fast) {
  const Blend add = Blend::additive();
  const SamplerState uiLinear = in.sampler[1];
  switch (pass) {
    case 0: world<Op::plain>(in, Blend::normal(), fast); return;   // Normal: texture, common rules
    case 1: world<Op::tint>(in, Blend::normal()); return;          // FCV: saturation and tint
    case 2: world<Op::shift>(in, Blend::normal()); return;         // CS: colour-shift matrix
    case 3: world<Op::plain>(in, Blend::normal(), fast); return;   // Normal_EF: as Normal
    case 4: world<Op::tint>(in, Blend::normal()); return;          // FCV_EF: as FCV
    case 5: world<Op::shift>(in, Blend::normal()); return;         // CS_EF: as CS
    case 6: world<Op::plain>(in, add, fast); return;               // Normal_Add: Normal, additive
    case 7: world<Op::tint>(in, add); return;                      // FCV_Add: FCV, additive
    case 8: world<Op::shift>(in, add); return;                     // CS_Add: CS, additive
    case 9: world<Op::plain>(in, add, fast); return;               // Normal_EF_Add: Normal, additive
    case 10: world<Op::tint>(in, add); return;                     // FCV_EF_Add: FCV, additive
    case 11: world<Op::shift>(in, add); return;                    // CS_EF_Add: CS, additive
    case 12: world<Op::healthBar>(in, Blend::normal()); return;    // HB: only where 0.3 <= v <= HealthBarPerc
    case 13: world<Op::toWhite>(in, Blend::normal()); return;      // FTW: towards white by fadeToPerc
    case 14: postRender(in); return;                               // PostRender: wipe composite
    case 15: world<Op::plain>(in, Blend::normal(), fast); return;  // Pickup1: as Normal
    case 16: world<Op::plain>(in, Blend::normal(), fast); return;  // Pickup2: as Normal
    case 17: cutscene(in); return;                                 // Cutscene: YUV planes to colour
    case 18: ui<false>(in, add, tex(in, TextureSlot::samplerTex2), uiLinear, fast); return;  // UIGlow
    case 19: fast ? finalize(in) : finalizePerPixel(in); return;                             // Finalize
    case 20: fast ? bloom1(in) : bloom1PerPixel(in); return;                                 // Bloom1
    case 21: fast ? bloom2(in) : bloom2PerPixel(in); return;                                 // Bloom2
    case 22: fast ? bloom2(in) : bloom2PerPixel(in); return;    // Bloom2b: as Bloom2
    case 23: fast ? distort(in) : distortPerPixel(in); return;  // Distort: scene by the map
    case 24: shockwave(in); return;                             // Distort_Shockwave: ring push
    case 25: noiseHaze(in); return;                             // Distort_Noise: heat haze band
    case 27: vfx<Vfx::explosion>(in, 1200, 1); return;          // Distort_Explosion: 1200 ms
    case 28: vfx<Vfx::zapFlash>(in, 2000, 1); return;           // Distort_ZapFlash: 2000 ms
    case 29: vfx<Vfx::zapLine>(in, 2000, 1); return;            // Distort_ZapLine: 2000 ms
    case 30: vfx<Vfx::smoke>(in, 2000, 1); return;              // Distort_Smoke: 2000 ms
    case 31: vfx<Vfx::sparks>(in, 2000, 1); return;             // Distort_Sparks: 2000 ms
    case 32: vfx<Vfx::fireRing>(in, 2000, 1); return;           // Distort_FireRing: 2000 ms
    case 33: vfx<Vfx::simpleRing>(in, 2000, 1); return;         // Distort_SimpleRing: 2000 ms
    case 35: vfx<Vfx::charge>(in, 2000, 2); return;             // Distort_Charge: doubled age
    case 55: font(in); return;                                  // Font: A8 page in the tint colour
    case 56: world<Op::lavaPool>(in, Blend::normal()); return;  // Lava1: the pool, sine-topped
    case 57: world<Op::lava>(in, Blend::normal()); return;      // Lava2: the surface frames, wave-cut
    case 58: cutscene(in); return;                              // CutsceneInterleave: as Cutscene
    case 59: explosionBatch(in); return;                        // Distort_Explosion_Batch
    case 60:
      ui<false>(in, Blend::normal(), tex(in, TextureSlot::samplerTex2), uiLinear, fast);
      return;  // UI_Pixelize
    case 61:
      ui<false>(in, Blend::normal(), tex(in, TextureSlot::samplerTex2), uiLinear, fast);
      return;  // UI_LinearSample
    case 62: ui<false>(in, add, tex(in, TextureSlot::samplerTex2), uiLinear, fast); return;  // UI_Add
    case 63:  // UI_LinearSample_NoClamp: "uiNoClampTexture", wrapping
      ui<false>(in, Blend::normal(), tex(in, TextureSlot::uiNoClampTexture), {Filter::linear, Address::wrap},
                fast);
      return;
    case 64:
      ui<true>(in, Blend::normal(), tex(in, TextureSlot::samplerTex2), uiLinear, fast);
      return;  // UI_LinearSample_CS
    default:
      world<Op::plain>(in, Blend::normal(), fast);
      return;  // 26, 34, 36, 37 (no name), Recolor_*: as Normal
  }
}

}  // namespace

void passSamplers(int pass, SamplerState out[3]) {
  out[0] = out[1] = out[2] = {Filter::point, Address::clamp};  // world passes sample texels as they are
  if (pass == 18 || (pass >= 60 && pass <= 62) || pass == 64) out[1] = {Filter::linear, Address::clamp};
}

std::optional<raster::Pixel> passFill(int pass, const PassInput& in) { return blurFill(pass, in); }
bool passLeavesEveryPixel(int pass, const PassInput& in) {
  switch (pass) {
    case 0:   // Normal
    case 3:   // Normal_EF
    case 15:  // Pickup1
    case 16:  // Pickup2
      return plainLeavesEveryPixel(in, Blend::normal());
    default: return false;
  }
}
void runPass(int pass, const PassInput& in) { run(pass, in, true); }
void runPassPerPixel(int pass, const PassInput& in) { run(pass, in, false); }

}  // namespace d3d9
