#include "platform/raster/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "platform/raster/test_util.h"

namespace raster {
namespace {

using testing::picture;

constexpr Pixel kBack = rgba(1, 2, 3, 255);

Image checker(int w, int h) {  // distinct texels, some translucent
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.at(x, y) = rgba(std::uint8_t(40 * x + 10), std::uint8_t(30 * y + 5), std::uint8_t(7 * (x + y)),
                          std::uint8_t((x + y) % 3 == 0 ? 255 : 90 + 20 * x));
  return img;
}

Quad quad_of(const Affine& m, float w, float h, Color c = {}) {
  const Vec2 p[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({w, h}), m.apply({0, h})};
  return {Vertex{p[0].x, p[0].y, 0, 0, c}, Vertex{p[1].x, p[1].y, 1, 0, c}, Vertex{p[2].x, p[2].y, 1, 1, c},
          Vertex{p[3].x, p[3].y, 0, 1, c}};
}

TEST(RasterTest, TranslatedImageLandsOnExactPixels) {
  Image tex(2, 2);
  tex.at(0, 0) = rgba(255, 0, 0), tex.at(1, 0) = rgba(0, 255, 0);
  tex.at(0, 1) = rgba(0, 0, 255), tex.at(1, 1) = rgba(255, 255, 255);
  struct Case {
    float tx, ty;
    int x, y;  // where texel (0, 0) lands
  };
  // A pixel is drawn when its centre is inside: 3.4 covers centres 3.5 and 4.5; 1.6 covers 2.5 and 3.5.
  const Case cases[] = {{3, 1, 3, 1}, {3.4f, 1.6f, 3, 2}, {-1, 0, -1, 0}, {6.5f, 3.5f, 6, 3}};
  for (const Case& c : cases) {
    Image img(8, 5, kBack);
    Target t(img);
    draw_image(t, tex, Affine::translate(c.tx, c.ty), {}, {}, Blend::opaque());
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 8; ++x) {
        const int u = x - c.x, v = y - c.y;
        const Pixel want = (u >= 0 && u < 2 && v >= 0 && v < 2) ? tex.at(u, v) : kBack;
        ASSERT_EQ(img.at(x, y), want) << c.tx << "," << c.ty << " at " << x << "," << y;
      }
  }
}

TEST(RasterTest, FastPathMatchesTrianglePath) {
  // Translucent texels over a translucent background, so every blend term counts.
  Image tex = checker(5, 4);
  for (int x = 0; x < 5; ++x) tex.at(x, 1) = rgba(std::uint8_t(250 - 50 * x), 128, 7, std::uint8_t(51 * x));
  struct Case {
    Affine m;
    Sampler sampler;
    Color tint;
    Blend blend;
  };
  const Color tint{0.8f, 0.6f, 1, 0.7f};
  const Sampler linear{Filter::linear, Address::clamp};
  using A = Affine;
  const Case cases[] = {
      {A::translate(2, 3), {}, tint, {}},
      {A::translate(2.3f, 2.8f), {}, tint, {}},
      {A::translate(1, 1), linear, tint, {}},
      {A::translate(2, 3), {}, {}, {}},  // untinted: the integer row path
      {A::translate(1, 2), {}, {}, Blend::opaque()},
      {A::translate(1, 2), {}, {}, Blend::additive()},
      // Scaled and mirrored along the axes (no pixel centre on a texel boundary).
      {A::translate(1, 1) * A::scale(2, 3), {}, {}, {}},
      {A::translate(1, 1) * A::scale(2, 3), {}, tint, {}},
      {A::translate(8, 1) * A::scale(-1, 1), {}, {}, {}},
      {A::translate(1.25f, 8.25f) * A::scale(1.5f, -1.5f), {}, tint, Blend::additive()},
  };
  for (const Case& c : cases) {
    Image fast = checker(9, 9);
    for (Pixel& p : std::span(fast.data(), 81)) p = (p & 0x00ffffffu) | 0x90000000u;
    Image slow = fast;
    const Image before = fast;
    Target tf(fast), ts(slow);
    draw_image(tf, tex, c.m, c.tint, c.sampler, c.blend);
    draw_quad(ts, quad_of(c.m, 5, 4, c.tint), DrawState{&tex, c.sampler, c.blend});
    EXPECT_EQ(fast, slow) << c.m.a << " " << c.m.d << " " << c.m.tx << "," << c.m.ty;
    EXPECT_NE(fast, before);
  }
}

// A transformed quad, drawn as its two triangles with an adding blend, covers every pixel whose centre
// is inside exactly once and nothing outside.
TEST(RasterTest, TransformedQuadsCoverExactlyOnce) {
  const float pi = std::numbers::pi_v<float>;
  const Affine to_centre = Affine::translate(16, 16);
  const Affine cases[] = {
      Affine::translate(3, 4) * Affine::scale(10, 7),
      Affine::translate(2.5f, 2.5f) * Affine::scale(8, 6),  // centres on the shared edge and the outer ones
      Affine::translate(20.5f, 3.5f) * Affine::rotate(pi / 2) * Affine::scale(12, 9),
      to_centre * Affine::rotate(pi / 6) * Affine::scale(11, 6) * Affine::translate(-0.5f, -0.5f),
      to_centre * Affine::scale(-9.5f, 12.25f) * Affine::translate(-0.5f, -0.5f),  // mirrored
      to_centre * Affine::rotate(pi / 2) * Affine::scale(8, 13) * Affine::translate(-0.5f, -0.5f),
      to_centre * Affine::rotate(0.001f) * Affine::scale(20, 3.5f),
      to_centre * Affine::rotate(-2.0f) * Affine::scale(-14, -5) * Affine::translate(-0.3f, -0.6f),
  };
  const Blend adds = Blend::same(Factor::one, Factor::one);
  const Color step{10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 10 / 255.0f};
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const Affine& m = cases[n];
    Image img(32, 32);
    Target t(img);
    draw_quad(t, quad_of(m, 1, 1, step), DrawState{nullptr, {}, adds});
    const Vec2 p[4] = {m.apply({0, 0}), m.apply({1, 0}), m.apply({1, 1}), m.apply({0, 1})};
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const Pixel px = img.at(x, y);
        ASSERT_TRUE(px == 0 || px == rgba(10, 10, 10, 10))
            << "overlap in case " << n << " at " << x << "," << y;
        // Signed distances of the centre from the four edges; skip centres too close to call.
        double lo = 1e9, hi = -1e9;
        for (int e = 0; e < 4; ++e) {
          const Vec2 a = p[e], b = p[(e + 1) % 4];
          const double ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
          const double d = (ex * (y + 0.5 - a.y) - ey * (x + 0.5 - a.x)) / len;
          lo = std::min(lo, d), hi = std::max(hi, d);
        }
        const bool inside = lo > 1e-3 || hi < -1e-3;  // all on one side, either winding
        const bool outside = (lo < -1e-3 && hi > 1e-3);
        if (inside) {
          ASSERT_NE(px, 0u) << "gap in case " << n << " at " << x << "," << y;
        }
        if (outside) {
          ASSERT_EQ(px, 0u) << "spill in case " << n << " at " << x << "," << y;
        }
      }
  }
}

TEST(RasterTest, FanOfTrianglesCoversOnce) {
  // Twelve triangles around a shared centre, with vertices on pixel corners, centres and between.
  std::vector<Vertex> v;
  const Color step{10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 10 / 255.0f};
  const int k = 12;
  for (int i = 0; i < k; ++i) {
    const float a0 = 2 * std::numbers::pi_v<float> * i / k, a1 = 2 * std::numbers::pi_v<float> * (i + 1) / k;
    v.push_back({10.5f, 10, 0, 0, step});
    v.push_back({10.5f + 9 * std::cos(a0), 10 + 9 * std::sin(a0), 0, 0, step});
    v.push_back({10.5f + 9 * std::cos(a1), 10 + 9 * std::sin(a1), 0, 0, step});
  }
  Image img(21, 21);
  Target t(img);
  draw_triangles(t, v, DrawState{nullptr, {}, Blend::same(Factor::one, Factor::one)});
  int covered = 0;
  for (Pixel px : img.pixels()) {
    ASSERT_TRUE(px == 0 || px == rgba(10, 10, 10, 10));
    covered += px != 0;
  }
  EXPECT_NEAR(covered, 0.5 * k * 81 * std::sin(2 * std::numbers::pi / k), 12);
}

Image ramp() {  // black then white
  Image tex(2, 1);
  tex.at(0, 0) = rgba(0, 0, 0);
  tex.at(1, 0) = rgba(255, 255, 255);
  return tex;
}

TEST(RasterTest, NearestAndLinearSampling) {
  const Image tex = ramp();
  struct Case {
    Sampler sampler;
    float u_end;  // u at the right edge of the 4-pixel quad
    std::uint8_t want[4];
  };
  const Case cases[] = {
      {{Filter::nearest, Address::clamp}, 1, {0, 0, 255, 255}},
      {{Filter::linear, Address::clamp}, 1, {0, 64, 191, 255}},
      {{Filter::linear, Address::wrap}, 1, {64, 64, 191, 191}},
      {{Filter::nearest, Address::wrap}, 2, {0, 255, 0, 255}},
      {{Filter::nearest, Address::clamp}, 2, {0, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    Image img(4, 1);
    Target t(img);
    Quad q = quad_of(Affine::scale(4, 1), 1, 1);
    q[1].u = q[2].u = c.u_end;
    draw_quad(t, q, DrawState{&tex, c.sampler, Blend::opaque()});
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(red(img.at(x, 0)), c.want[x]) << int(c.sampler.filter) << " x " << x;
  }
}

TEST(RasterTest, VertexColourMultipliesTexel) {
  Image tex(1, 1, rgba(200, 100, 50, 255));
  Image img(3, 3);
  Target t(img);
  draw_image(t, tex, Affine::translate(1, 1), {0.5f, 1, 0, 0.5f}, {}, Blend::opaque());
  EXPECT_EQ(img.at(1, 1), rgba(100, 100, 0, 128));
  // Per-vertex colours interpolate: left red, right blue, sampled at the pixel centres.
  Quad q = quad_of(Affine::scale(2, 1), 1, 1);
  q[0].color = q[3].color = {1, 0, 0, 1};
  q[1].color = q[2].color = {0, 0, 1, 1};
  draw_quad(t, q, DrawState{nullptr, {}, Blend::opaque()});
  EXPECT_EQ(img.at(0, 0), rgba(191, 0, 64, 255));
  EXPECT_EQ(img.at(1, 0), rgba(64, 0, 191, 255));
}

// Turned, scaled and tinted textures sampled nearest (the sprites the row paths leave to the triangles)
// give the pixels of the pixel program that multiplies the same texel by the same interpolated colour,
// to the byte, in both address modes. Over a million pixels a product rounded another way shows in
// some of their bytes.
TEST(RasterTest, TurnedTintedNearestTexturesMatchTheirPixelProgram) {
  std::mt19937 rng(20261231);
  std::uniform_int_distribution<std::uint32_t> px;
  std::uniform_real_distribution<float> tintOf(0.05f, 0.95f);
  Image tex(16, 8);
  for (int y = 0; y < tex.height(); ++y)
    for (int x = 0; x < tex.width(); ++x) tex.at(x, y) = px(rng);
  int compared = 0;
  for (const Address address : {Address::clamp, Address::wrap})
    for (const float turn : {0.37f, -1.1f, 2.5f}) {
      const Affine m = Affine::translate(256, 256) * Affine::rotate(turn) * Affine::scale(29.3f, 41.7f) *
                       Affine::translate(-8, -4);
      Quad q = quad_of(m, 16, 8);
      for (Vertex& v : q) {
        v.color = {tintOf(rng), tintOf(rng), tintOf(rng), tintOf(rng)};
        if (address == Address::wrap) v.u = v.u * 2.5f - 0.7f, v.v = v.v * 1.5f - 0.3f;
      }
      const Sampler smp{Filter::nearest, address};
      Image fixed(512, 512, kBack), program(512, 512, kBack);
      Target tf(fixed), tp(program);
      draw_quad(tf, q, DrawState{&tex, smp, Blend::opaque()});
      shade_quad(tp, q, Blend::opaque(), [&](const Fragment& f) {
        const Color t = sample(tex, f.u, f.v, smp);
        return Color{t.r * f.color.r, t.g * f.color.g, t.b * f.color.b, t.a * f.color.a};
      });
      ASSERT_NE(fixed, Image(512, 512, kBack));
      ASSERT_EQ(fixed, program) << "address " << int(address) << " turn " << turn;
      ++compared;
    }
  EXPECT_EQ(compared, 6);
}

// The nearest loop has a plain copy and a wider one, and a machine runs one of them: both are held to
// the loop as the test compiles it, chunk by chunk, to the bit, so that the copy this machine does not
// take is checked here too. Chunks of every length, tints and uv from inside the texture to far outside
// it, textures of odd sizes and of one texel.
TEST(RasterTest, BothCopiesOfTheNearestLoopShadeEachChunkAsTheLoopItself) {
  using namespace raster::detail;
  std::mt19937 rng(20270101);
  std::uniform_int_distribution<std::uint32_t> px;
  std::uniform_real_distribution<float> tint(-0.2f, 1.3f), slope(-0.02f, 0.02f), uvAt(-3.0f, 4.0f),
      uvStep(-0.3f, 0.3f);
  struct Case {
    int w, h;
  };
  const Case cases[] = {{16, 8}, {13, 7}, {1, 1}, {64, 3}};
  const bool wide = wide_nearest_runs();
  int compared = 0;
  for (const Case& k : cases) {
    Image tex(k.w, k.h);
    for (int y = 0; y < k.h; ++y)
      for (int x = 0; x < k.w; ++x) tex.at(x, y) = px(rng);
    for (const Address address : {Address::clamp, Address::wrap})
      for (int n = 1; n <= kChunk; n += (n < 12 ? 1 : 13)) {
        float at[kAttrs] = {}, dx[kAttrs] = {};
        for (int a : {kR, kG, kB, kA}) at[a] = tint(rng), dx[a] = slope(rng);
        for (int a : {kU, kV}) at[a] = uvAt(rng), dx[a] = uvStep(rng);
        const Chunk c{3, 5, n, at, dx};
        Span inline_, plain, wider;
        std::memset(&inline_, 0, sizeof inline_), std::memset(&plain, 0, sizeof plain);
        std::memset(&wider, 0, sizeof wider);
        if (address == Address::clamp)
          shade_nearest_texels<Address::clamp>(c, inline_, tex);
        else
          shade_nearest_texels<Address::wrap>(c, inline_, tex);
        shade_nearest_plain(address, c, plain, tex);
        if (wide) shade_nearest_wide(address, c, wider, tex);
        auto same = [&](const Span& x) {
          for (auto plane : {&Span::r, &Span::g, &Span::b, &Span::a})
            if (std::memcmp(x.*plane, inline_.*plane, sizeof(float) * std::size_t(n)) != 0) return false;
          return true;
        };
        ASSERT_TRUE(same(plain)) << "plain copy, texture " << k.w << "x" << k.h << " address " << int(address)
                                 << " n " << n;
        if (wide) {
          ASSERT_TRUE(same(wider)) << "wider copy, texture " << k.w << "x" << k.h << " address "
                                   << int(address) << " n " << n;
        }
        ++compared;
      }
  }
  EXPECT_EQ(compared, 4 * 2 * 16);
}

TEST(RasterTest, ClipRectangleLimitsEveryPath) {
  const Image tex(8, 8, rgba(255, 0, 0));
  auto fast = [&](Target& t) { draw_image(t, tex, Affine{}); };
  auto rotated = [&](Target& t) {
    draw_image(
        t, tex,
        Affine::translate(4, 4) * Affine::rotate(0.3f) * Affine::scale(2, 2) * Affine::translate(-4, -4));
  };
  auto rect = [](Target& t) { fill_rectangle(t, -5, -5, 20, 20, {1, 0, 0, 1}); };
  auto circle = [](Target& t) { fill_circle(t, {4, 4}, 30, {1, 0, 0, 1}); };
  const std::vector<std::string> want = {"......", "......", ".###..", ".###..", "......", "......"};
  for (auto draw : std::vector<std::function<void(Target&)>>{fast, rotated, rect, circle}) {
    Image img(6, 6, kBack);
    Target t(img);
    t.set_clip({1, 2, 3, 2});
    draw(t);
    EXPECT_EQ(picture(img, kBack), want);
    t.set_clip({-10, -10, 5, 5});  // entirely outside
    Image before = img;
    draw(t);
    EXPECT_EQ(img, before);
  }
}

TEST(RasterTest, ColourTransformRunsOnEveryPath) {
  const Image tex(2, 2, rgba(200, 100, 0, 255));
  const auto grey = [](Color& c) { c.r = c.g = c.b = 0.25f * c.r + 0.5f * c.g + 0.25f * c.b; };
  Image a(4, 4), b(4, 4);
  Target ta(a), tb(b);
  draw_image(ta, tex, {0, 0, 2, 2}, Affine::translate(1, 1), {}, {}, Blend::opaque(), grey);
  draw_image(tb, tex, {0, 0, 2, 2}, Affine::translate(1, 1) * Affine::rotate(1e-4f), {}, {}, Blend::opaque(),
             grey);
  EXPECT_EQ(a.at(1, 1), rgba(100, 100, 100, 255));
  EXPECT_EQ(a, b);
}

TEST(RasterTest, PixelProgramSeesInterpolatedAttributesAndCanDiscard) {
  Image img(4, 2, kBack);
  Target t(img);
  Quad q = quad_of(Affine::scale(4, 2), 1, 1);
  for (Vertex& v : q) v.nx = 0.25f, v.ny = 0.5f;
  shade_quad(t, q, Blend::opaque(), [](const Fragment& f) -> std::optional<Color> {
    if (f.x == 2 && f.y == 1) return std::nullopt;
    return Color{f.nx, f.ny, f.u, 1};
  });
  EXPECT_EQ(img.at(0, 0), rgba(64, 128, 32, 255));  // u = 0.125 at the first centre
  EXPECT_EQ(img.at(3, 1), rgba(64, 128, 223, 255));
  EXPECT_EQ(img.at(2, 1), kBack);
  // A program that never discards returns a plain Color.
  shade_quad(t, q, Blend::opaque(), [](const Fragment& f) { return Color{0, 0, f.v, 1}; });
  EXPECT_EQ(img.at(2, 1), rgba(0, 0, 191, 255));
  // Results outside [0, 1] are clamped, and not-a-number counts as 0.
  shade_quad(t, q, Blend::opaque(), [](const Fragment&) { return Color{2, -1, std::nanf(""), 1}; });
  EXPECT_EQ(img.at(1, 1), rgba(255, 0, 0, 255));
}

TEST(RasterTest, BadGeometryDrawsNothing) {
  Image img(8, 8, kBack);
  Target t(img);
  const float nan = std::nanf("");
  const Vertex v[] = {{1, 1}, {7, 1}, {1, 7}};
  const Vertex bad[] = {{nan, 1}, {7, 1}, {1, 7}, {-1e30f, 1}, {7, 1}, {1, 7}, {1, 1}, {2, 2}, {3, 3}};
  draw_triangles(t, bad, DrawState{});
  const std::uint16_t idx[] = {0, 1, 9, 0, 1, 2};  // first triangle refers past the vertices
  Image img2(8, 8, kBack);
  Target t2(img2);
  draw_indexed(t2, v, idx, DrawState{});
  const Vertex nan_colour[] = {{1, 1, 0, 0, {nan, 1, 1, 1}}, {7, 1}, {1, 7}};
  draw_triangles(t, nan_colour, DrawState{});
  draw_image(t, Image(2, 2, rgba(255, 0, 0)), Affine{}, {1, nan, 1, 1});
  fill_rectangle(t, 0, 0, 7, 7, {1, 1, 1, nan});
  draw_image(t, Image(), Affine{});
  draw_image(t, Image(2, 2, rgba(255, 0, 0)), {0, 0, 0, 2}, Affine{});
  EXPECT_EQ(img, Image(8, 8, kBack));
  EXPECT_NE(img2, Image(8, 8, kBack));
}

// Every kind of draw, at awkward positions, scales and angles, into a picture `height` rows high of
// which the target holds the rows from `top`.
void drawScene(Image& img, int top) {
  Target t(img, top);
  const Image tex = checker(7, 5);
  const float pi = std::numbers::pi_v<float>;
  draw_image(t, tex, Affine::translate(2.3f, -1.6f) * Affine::scale(3.1f, 2.7f), {0.9f, 1, 0.8f, 0.9f});
  draw_image(t, tex, Affine::translate(5, 7));
  draw_image(t, tex, Affine::translate(20.5f, 9.25f) * Affine::rotate(pi / 7) * Affine::scale(1.7f, -2.2f));
  draw_image(t, tex, Affine::translate(1, 3) * Affine::scale(2.5f, 3.3f), {},
             {Filter::linear, Address::wrap});
  fill_rectangle(t, 3.5f, 4.2f, 17.7f, 11.1f, {0.2f, 0.5f, 1, 0.4f});
  outline_rectangle(t, 1, 2, 28, 19, {1, 1, 0, 1});
  draw_line(t, {0.3f, 21.7f}, {29.2f, 0.4f}, 2.6f, {1, 0, 1, 0.6f});
  fill_circle(t, {14.2f, 12.9f}, 6.3f, {0, 1, 0, 0.5f});
  outline_circle(t, {9.7f, 15.1f}, 4.4f, 1.5f, {1, 0.3f, 0, 0.8f});
  fill_triangle(t, {2, 22}, {26.6f, 13.3f}, {11.1f, 3.2f}, {0.5f, 0.5f, 0.5f, 0.3f});
}

TEST(RasterTest, APictureDrawnBandByBandHasThePixelsOfItsWholeDrawing) {
  constexpr int kWidth = 30, kHeight = 23;
  Image whole(kWidth, kHeight, kBack);
  drawScene(whole, 0);
  for (const int rows : {1, 2, 5, 8, 23}) {
    for (int top = 0; top < kHeight; top += rows) {
      const int n = std::min(rows, kHeight - top);
      Image band(kWidth, n, kBack);
      drawScene(band, top);
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < kWidth; ++x)
          ASSERT_EQ(band.at(x, y), whole.at(x, top + y))
              << "bands of " << rows << ", pixel " << x << "," << top + y;
    }
  }
}

// The rows from `top` of `picture`, `n` of them.
Image rowsOf(const Image& picture, int top, int n) {
  Image band(picture.width(), n);
  copy_pixels(band, 0, 0, picture, {0, top, picture.width(), n});
  return band;
}

TEST(RasterTest, AnImageDrawnFromItsBandsHasThePixelsOfItsWholeDrawing) {
  Image tex = checker(11, 13);
  for (int y = 0; y < 13; ++y) tex.at(3, y) = rgba(9, std::uint8_t(19 * y), 200, std::uint8_t(20 * y));
  using A = Affine;
  struct Case {
    A m;
    RectF src;
    Address address;
  };
  const RectF all{0, 0, 11, 13};
  const Case cases[] = {
      {A::translate(1, 2), all, Address::clamp},                                  // one texel a pixel
      {A::translate(1.5f, 2.5f), all, Address::clamp},                            // a centre on a texel edge
      {A::translate(-0.3f, 1.7f) * A::scale(0.37f, 0.41f), all, Address::clamp},  // shrunk, as a thumbnail
      {A::translate(0.2f, -3.4f) * A::scale(2.3f, 1.9f), all, Address::clamp},    // grown
      {A::translate(24, 25) * A::scale(-1.6f, -1.3f), all, Address::clamp},       // mirrored
      {A::translate(1, 1) * A::scale(1.2f, 1.1f), {2, 3, 7, 8}, Address::clamp},  // a part
      {A::translate(0, 0) * A::scale(2.5f, 2.5f), {-2, -3, 12, 14}, Address::wrap},
  };
  for (const Case& c : cases) {
    Image want(26, 27, kBack), got(26, 27, kBack);
    Target tw(want), tg(got);
    draw_image(tw, tex, c.src, c.m, {0.9f, 0.7f, 1, 0.8f}, {Filter::nearest, c.address});
    for (const int rows : {1, 3, 4, 13}) {
      got.fill(kBack);
      for (int top = 0; top < 13; top += rows) {
        const Image band = rowsOf(tex, top, std::min(rows, 13 - top));
        ASSERT_TRUE(draw_image_rows(tg, band, top, 13, c.src, c.m, {0.9f, 0.7f, 1, 0.8f},
                                    {Filter::nearest, c.address}));
      }
      EXPECT_EQ(got, want) << "bands of " << rows << ", " << c.m.a << " " << c.m.d << " " << c.m.tx << ","
                           << c.m.ty;
    }
    EXPECT_NE(want, Image(26, 27, kBack));
  }
  // Rotated, sheared or filtered pictures are not drawn from bands.
  Image img(8, 8, kBack);
  Target t(img);
  EXPECT_FALSE(draw_image_rows(t, rowsOf(tex, 0, 4), 0, 13, all, A::rotate(0.2f)));
  EXPECT_FALSE(draw_image_rows(t, rowsOf(tex, 0, 4), 0, 13, all, A::scale(0.5f, 0.5f), {},
                               {Filter::linear, Address::clamp}));
  EXPECT_EQ(img, Image(8, 8, kBack));
}

}  // namespace
}  // namespace raster
