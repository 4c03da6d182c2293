// The pass programs of the effect, all in one place. Common rules of the world passes: texture on
// sampler slot 0 ("samplerTex1"), alpha x (1 - normal.x) x fadeAlpha, "EnemyDie" in (0, 1) scales
// alpha, "EnemyFlash" mixes towards white by its first value, "fadeColor" below 1 pales towards white,
// "ATSHADER" or "SJSHADER" discards pixels with alpha below 0.5; alpha blending unless "Add".
// Full-screen passes sample at texel centres (half a texel on from D3D's pixel-centre uv) and write
// without blending.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/d3d9/effect.h"
#include "platform/raster/raster.h"

namespace d3d9 {

namespace {

using raster::Blend;
using raster::Color;
using raster::Fragment;
using raster::Image;
using Opt = std::optional<Color>;
using RF = raster::Filter;
using RA = raster::Address;

constexpr float kPi = std::numbers::pi_v<float>;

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

// Six indices as the two halves of an axis-aligned rectangle, one colour, uv following x and y one
// texel a pixel inside the texture: the rasteriser's image blit then draws the triangles' very pixels.
// Power-of-two sizes and positions and texel offsets on the 1/256 grid keep the triangles' uv exact,
// clamped nearest sampling keeps uv 0 on texel 0 either side of it.
std::optional<std::pair<raster::RectF, raster::Vec2>> asImage(std::span<const raster::Vertex> v,
                                                              const std::uint16_t* idx, const Image& t) {
  int corner[6];
  const raster::Vertex* q[4] = {};
  float x0 = std::numeric_limits<float>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
  for (int i = 0; i < 6; ++i) {
    if (idx[i] >= v.size()) return std::nullopt;
    const raster::Vertex& p = v[idx[i]];
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (!(x0 < x1 && y0 < y1)) return std::nullopt;
  for (int i = 0; i < 6; ++i) {
    const raster::Vertex& p = v[idx[i]];
    if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return std::nullopt;
    corner[i] = int(p.x == x1) + 2 * int(p.y == y1);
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
        !std::isfinite(p->nx) || !std::isfinite(p->ny) || !std::isfinite(p->nz))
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

// Indexed quads, each one that qualifies as an image blit, the rest in runs of triangles, in order.
void drawQuads(raster::Target& target, std::span<const raster::Vertex> v, std::span<const std::uint16_t> idx,
               const Image& t, raster::Sampler smp, const Blend& blend) {
  const raster::DrawState st{&t, smp, blend};
  if (smp != raster::Sampler{RF::nearest, RA::clamp} || idx.size() % 6 != 0 || !powerOfTwo(t.width()) ||
      !powerOfTwo(t.height()))
    return raster::draw_indexed(target, v, idx, st);
  std::size_t run = 0;  // first index not yet drawn
  for (std::size_t i = 0; i < idx.size(); i += 6) {
    const auto image = asImage(v, idx.data() + i, t);
    if (!image) continue;
    if (run < i) raster::draw_indexed(target, v, idx.subspan(run, i - run), st);
    const auto& [src, at] = *image;
    raster::draw_image(target, t, src, raster::Affine::translate(at.x, at.y), v[idx[i]].color, smp, blend);
    run = i + 6;
  }
  if (run < idx.size()) raster::draw_indexed(target, v, idx.subspan(run), st);
}

enum class Op { plain, tint, shift, toWhite, healthBar, lava };

// A world pass: the texture on slot 0 through a colour operation, then the common rules. Without a
// discarding rule in force the program cannot discard, which keeps the blend loop unmasked.
template <Op O>
void world(const PassInput& in, const Blend& blend) {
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
        const float die = u.enemyDie > 0 && u.enemyDie < 1 ? u.enemyDie : 1.0f;
        thread_local std::vector<raster::Vertex> faded;
        faded.assign(in.vertices.begin(), in.vertices.end());
        for (raster::Vertex& v : faded) v.color = {1, 1, 1, (1 - v.nx) * u.fadeAlpha * die};
        const raster::Sampler smp{F, A};
        drawQuads(*in.target, faded, in.indices, t, smp, blend);
        return;
      }
    }
    if (O == Op::healthBar || O == Op::lava || alphaTest) {
      shade(in, blend, [&](const Fragment& f) -> Opt {
        if constexpr (O == Op::healthBar)
          if (f.v < 0.3f || f.v > u.healthBarPerc) return std::nullopt;
        if constexpr (O == Op::lava)
          if (f.v <
              u.waveAmp * std::sin(f.u * u.maxWidth / (u.wavePer != 0 ? u.wavePer : 1) + u.gTime * u.waveSpd))
            return std::nullopt;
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
void ui(const PassInput& in, const Blend& blend, const Image& t, SamplerState s) {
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

// Byte channels of a texel, for the blur loops' integer sums.
struct Sum {
  int r = 0, g = 0, b = 0;
};

// First bloom stage: bright pass max(0, c - threshold) x soften, blurred horizontally over 9 taps
// "bloomRadius" apart (nearest texels: a blur of a blur needs no finer taps; sums in whole bytes).
void bloom1(const PassInput& in) {
  const Uniforms& u = *in.u;
  const Image& src = tex(in, TextureSlot::blurTexture);
  if (src.empty()) return;
  const int w = src.width(), h = src.height();
  const float step = std::isfinite(u.bloomRadius) ? u.bloomRadius * float(w) : 0.0f;
  const int th = int(
      std::lround(std::clamp(std::isfinite(u.bloomThreshold) ? u.bloomThreshold : 0.0f, -1.0f, 1.0f) * 255));
  const float k = u.bloomSoften / (9.0f * 255.0f);
  shade(in, Blend::opaque(), [&](const Fragment& f) {
    const raster::Pixel* row = src.row(texelIndex(f.v + 0.5f / float(h), h));
    const float x = f.u * float(w) + 0.5f;  // texel centre of this pixel
    Sum s;
    for (int t = -4; t <= 4; ++t) {
      const raster::Pixel p = row[int(std::clamp(x + float(t) * step, 0.0f, float(w - 1)))];
      s.r += std::max(0, int(p & 255u) - th), s.g += std::max(0, int((p >> 8) & 255u) - th);
      s.b += std::max(0, int((p >> 16) & 255u) - th);
    }
    return Color{float(s.r) * k, float(s.g) * k, float(s.b) * k, 1};
  });
}

// Second bloom stage: the first stage's result blurred vertically over 9 taps.
void bloom2(const PassInput& in) {
  const Uniforms& u = *in.u;
  const Image& src = tex(in, TextureSlot::blurTexture);
  if (src.empty()) return;
  const int w = src.width(), h = src.height();
  const float step = std::isfinite(u.bloomRadius) ? u.bloomRadius * float(h) : 0.0f;
  constexpr float k = 1.0f / (9.0f * 255.0f);
  // The tap rows depend on v alone, which stays the same along a row of a full-screen draw.
  std::size_t rows[9] = {};
  float rowsFor = std::numeric_limits<float>::quiet_NaN();
  shade(in, Blend::opaque(), [&](const Fragment& f) {
    if (!(f.v == rowsFor)) {
      rowsFor = f.v;
      const float y = f.v * float(h) + 0.5f;
      for (int t = -4; t <= 4; ++t)
        rows[t + 4] = std::size_t(int(std::clamp(y + float(t) * step, 0.0f, float(h - 1)))) * std::size_t(w);
    }
    const raster::Pixel* column = src.data() + texelIndex(f.u + 0.5f / float(w), w);
    Sum s;
    for (const std::size_t r : rows) {
      const raster::Pixel p = column[r];
      s.r += int(p & 255u), s.g += int((p >> 8) & 255u), s.b += int((p >> 16) & 255u);
    }
    return Color{float(s.r) * k, float(s.g) * k, float(s.b) * k, 1};
  });
}

// Composite: scene + bloom x bloomAlpha + glow x bloomAlpha2, opaque.
void finalize(const PassInput& in) {
  const Uniforms& u = *in.u;
  const Image &scene = tex(in, TextureSlot::sceneTexture), &bloom = tex(in, TextureSlot::blurTexture),
              &glow = tex(in, TextureSlot::blurTexture2);
  const Half hs(scene), hb(bloom), hg(glow);
  shade(in, Blend::opaque(), [&](const Fragment& f) {
    const Color s = near(scene, f.u + hs.u, f.v + hs.v), b = near(bloom, f.u + hb.u, f.v + hb.v),
                g = near(glow, f.u + hg.u, f.v + hg.v);
    return Color{s.r + b.r * u.bloomAlpha + g.r * u.bloomAlpha2,
                 s.g + b.g * u.bloomAlpha + g.g * u.bloomAlpha2,
                 s.b + b.b * u.bloomAlpha + g.b * u.bloomAlpha2, 1};
  });
}

// The scene displaced by the distortion map: uv + (d.rg - 0.5) x 0.05, (0.5, 0.5) meaning none.
void distort(const PassInput& in) {
  const Image &scene = tex(in, TextureSlot::sceneTexture), &map = tex(in, TextureSlot::distortTexture);
  const Half hs(scene), hm(map);
  shade(in, Blend::opaque(), [&](const Fragment& f) {
    const Color d = lin(map, f.u + hm.u, f.v + hm.v);
    return lin(scene, f.u + hs.u + (d.r - 0.5f) * 0.05f, f.v + hs.v + (d.g - 0.5f) * 0.05f);
  });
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
    const float edge = raster::clamp01(std::sin(kPi * raster::clamp01(f.v)));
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
    const float step = 2 * kPi / 8, phase = random * 2 * kPi, ring = 0.9f * t;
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

}  // namespace

void passSamplers(int pass, SamplerState out[3]) {
  out[0] = out[1] = out[2] = {Filter::point, Address::clamp};  // world passes sample texels as they are
  if (pass == 18 || (pass >= 60 && pass <= 62) || pass == 64) out[1] = {Filter::linear, Address::clamp};
}

void runPass(int pass, const PassInput& in) {
  const Blend add = Blend::additive();
  const SamplerState uiLinear = in.sampler[1];
  switch (pass) {
    case 0: world<Op::plain>(in, Blend::normal()); return;       // Normal: texture, common rules
    case 1: world<Op::tint>(in, Blend::normal()); return;        // FCV: saturation and tint
    case 2: world<Op::shift>(in, Blend::normal()); return;       // CS: colour-shift matrix
    case 3: world<Op::plain>(in, Blend::normal()); return;       // Normal_EF: as Normal
    case 4: world<Op::tint>(in, Blend::normal()); return;        // FCV_EF: as FCV
    case 5: world<Op::shift>(in, Blend::normal()); return;       // CS_EF: as CS
    case 6: world<Op::plain>(in, add); return;                   // Normal_Add: Normal, additive
    case 7: world<Op::tint>(in, add); return;                    // FCV_Add: FCV, additive
    case 8: world<Op::shift>(in, add); return;                   // CS_Add: CS, additive
    case 9: world<Op::plain>(in, add); return;                   // Normal_EF_Add: Normal, additive
    case 10: world<Op::tint>(in, add); return;                   // FCV_EF_Add: FCV, additive
    case 11: world<Op::shift>(in, add); return;                  // CS_EF_Add: CS, additive
    case 12: world<Op::healthBar>(in, Blend::normal()); return;  // HB: only where 0.3 <= v <= HealthBarPerc
    case 13: world<Op::toWhite>(in, Blend::normal()); return;    // FTW: towards white by fadeToPerc
    case 14: postRender(in); return;                             // PostRender: wipe composite
    case 15: world<Op::plain>(in, Blend::normal()); return;      // Pickup1: as Normal
    case 16: world<Op::plain>(in, Blend::normal()); return;      // Pickup2: as Normal
    case 17: cutscene(in); return;                               // Cutscene: YUV planes to colour
    case 18: ui<false>(in, add, tex(in, TextureSlot::samplerTex2), uiLinear); return;  // UIGlow: as UI_Add
    case 19: finalize(in); return;                                                     // Finalize
    case 20: bloom1(in); return;                                                       // Bloom1
    case 21: bloom2(in); return;                                                       // Bloom2
    case 22: bloom2(in); return;                                                       // Bloom2b: as Bloom2
    case 23: distort(in); return;                           // Distort: scene by the map
    case 24: shockwave(in); return;                         // Distort_Shockwave: ring push
    case 25: noiseHaze(in); return;                         // Distort_Noise: heat haze band
    case 27: vfx<Vfx::explosion>(in, 1200, 1); return;      // Distort_Explosion: 1200 ms
    case 28: vfx<Vfx::zapFlash>(in, 2000, 1); return;       // Distort_ZapFlash: 2000 ms
    case 29: vfx<Vfx::zapLine>(in, 2000, 1); return;        // Distort_ZapLine: 2000 ms
    case 30: vfx<Vfx::smoke>(in, 2000, 1); return;          // Distort_Smoke: 2000 ms
    case 31: vfx<Vfx::sparks>(in, 2000, 1); return;         // Distort_Sparks: 2000 ms
    case 32: vfx<Vfx::fireRing>(in, 2000, 1); return;       // Distort_FireRing: 2000 ms
    case 33: vfx<Vfx::simpleRing>(in, 2000, 1); return;     // Distort_SimpleRing: 2000 ms
    case 35: vfx<Vfx::charge>(in, 2000, 2); return;         // Distort_Charge: doubled age
    case 55: font(in); return;                              // Font: A8 page in the tint colour
    case 56: world<Op::lava>(in, Blend::normal()); return;  // Lava1: sine-topped texture
    case 57: world<Op::lava>(in, Blend::normal()); return;  // Lava2: as Lava1
    case 58: cutscene(in); return;                          // CutsceneInterleave: as Cutscene
    case 59: explosionBatch(in); return;                    // Distort_Explosion_Batch
    case 60:
      ui<false>(in, Blend::normal(), tex(in, TextureSlot::samplerTex2), uiLinear);
      return;  // UI_Pixelize
    case 61:
      ui<false>(in, Blend::normal(), tex(in, TextureSlot::samplerTex2), uiLinear);
      return;                                                                          // UI_LinearSample
    case 62: ui<false>(in, add, tex(in, TextureSlot::samplerTex2), uiLinear); return;  // UI_Add
    case 63:  // UI_LinearSample_NoClamp: "uiNoClampTexture", wrapping
      ui<false>(in, Blend::normal(), tex(in, TextureSlot::uiNoClampTexture), {Filter::linear, Address::wrap});
      return;
    case 64:
      ui<true>(in, Blend::normal(), tex(in, TextureSlot::samplerTex2), uiLinear);
      return;                                                // UI_LinearSample_CS
    default: world<Op::plain>(in, Blend::normal()); return;  // 26, 34, 36, 37 (no name), Recolor_*: as Normal
  }
}

}  // namespace d3d9
