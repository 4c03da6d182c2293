// Rasteriser throughput at 1920 x 1080: sprites per second and blended pixels per second.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/raster/raster.h"

namespace {

using namespace raster;

constexpr int kW = 1920, kH = 1080;

// A disc with a soft rim in transparent corners: opaque, translucent and empty texels, like most sprites.
Image sprite(int size) {
  Image img(size, size);
  const float c = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance from the centre, measured at the texel's middle and scaled so that 1 is the edge
      // of the image and the corners lie beyond it.
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
      // Alpha is full up to d = 0.75 and falls to 0 at d = 1. At size 64 that is opaque within 24
      // texels of the centre, then a rim 8 texels wide; at d = 0.875 alpha is 0.5.
      const float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
      // x * 4 reaches 252 at size 64; a larger size would wrap the byte and repeat the gradient.
      img.at(x, y) = rgba(std::uint8_t(x * 4), std::uint8_t(y * 4), 160, std::uint8_t(a * 255));
    }
  return img;
}

struct Place {
  float x, y, angle;
};

// The fixed seed gives each benchmark of a run the same positions for the same n. The range keeps
// the centre of a 64 x 64 sprite on the screen while letting its edges hang over, so clipping is
// part of the work. Whole-number positions keep unrotated sprites on the pixel grid.
std::vector<Place> places(int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> px(-32, kW - 32), py(-32, kH - 32), pa(0, 6.2831853f);
  std::vector<Place> out(n);
  for (Place& p : out) p = {std::floor(px(rng)), std::floor(py(rng)), pa(rng)};
  return out;
}

enum class Pose { plain, rotated, mirrored_scaled };

// The screen is not cleared between passes: each one blends over the last, so clearing costs
// nothing in the figures. The texture and the places are made before the loop and are not timed.
void sprites(benchmark::State& state, Pose pose, Sampler sampler, Color tint) {
  Image screen(kW, kH, rgba(30, 40, 50));
  Target target(screen);
  const Image tex = sprite(64);
  const std::vector<Place> at = places(1000);
  for (auto _ : state) {
    for (const Place& p : at) {
      Affine m = Affine::translate(p.x, p.y);
      // The products apply from right to left: the sprite's centre (32, 32) moves to the origin,
      // turns there, then goes to its place. In the mirrored case the scale takes x from 0..64 to
      // 0..-80, so after the shift the sprite covers p.x - 16 to p.x + 64.
      if (pose == Pose::rotated)
        m = Affine::translate(p.x + 32, p.y + 32) * Affine::rotate(p.angle) * Affine::translate(-32, -32);
      else if (pose == Pose::mirrored_scaled)
        m = Affine::translate(p.x + 64, p.y) * Affine::scale(-1.25f, 1.25f);
      draw_image(target, tex, m, tint, sampler);
    }
    benchmark::DoNotOptimize(screen.data());
  }
  state.counters["sprites/s"] =
      benchmark::Counter(double(state.iterations()) * at.size(), benchmark::Counter::kIsRate);
}

void BM_Sprites64(benchmark::State& s) { sprites(s, Pose::plain, {}, {}); }
void BM_Sprites64Tinted(benchmark::State& s) { sprites(s, Pose::plain, {}, {1, 0.5f, 0.5f, 0.8f}); }
void BM_Sprites64MirroredScaled(benchmark::State& s) { sprites(s, Pose::mirrored_scaled, {}, {}); }
void BM_Sprites64Rotated(benchmark::State& s) { sprites(s, Pose::rotated, {}, {}); }
void BM_Sprites64RotatedLinear(benchmark::State& s) {
  sprites(s, Pose::rotated, {Filter::linear, Address::clamp}, {});
}
BENCHMARK(BM_Sprites64);
BENCHMARK(BM_Sprites64Tinted);
BENCHMARK(BM_Sprites64MirroredScaled);
BENCHMARK(BM_Sprites64Rotated);
BENCHMARK(BM_Sprites64RotatedLinear);

// Alpha-blended 256 x 256 quads of a translucent texture.
void blended_quads(benchmark::State& state, bool rotate) {
  Image screen(kW, kH, rgba(30, 40, 50));
  Target target(screen);
  // An alpha of 128 is about half, so no texel is fully opaque or fully empty and each one needs a
  // real blend.
  const Image tex(256, 256, rgba(200, 100, 50, 128));
  const std::vector<Place> at = places(64);
  for (auto _ : state) {
    for (const Place& p : at) {
      // The pivot is half of 256, so a turned quad keeps the centre it has unturned.
      const Affine m = rotate ? Affine::translate(p.x + 128, p.y + 128) * Affine::rotate(p.angle) *
                                    Affine::translate(-128, -128)
                              : Affine::translate(p.x, p.y);
      draw_image(target, tex, m);
    }
    benchmark::DoNotOptimize(screen.data());
  }
  // Quads count whole, with the parts beyond the screen's edge: 64 * 65,536 = 4,194,304 pixels a
  // pass.
  state.counters["pixels/s"] =
      benchmark::Counter(double(state.iterations()) * at.size() * 256 * 256, benchmark::Counter::kIsRate);
}
void BM_BlendedQuads256(benchmark::State& s) { blended_quads(s, false); }
void BM_BlendedQuads256Rotated(benchmark::State& s) { blended_quads(s, true); }
BENCHMARK(BM_BlendedQuads256);
BENCHMARK(BM_BlendedQuads256Rotated);

// Half the screen drawn back at twice the size over the whole screen (an editor zoom).
void BM_ZoomedScreen(benchmark::State& state) {
  Image screen(kW, kH, rgba(30, 40, 50));
  Image copy(kW / 2, kH / 2, rgba(90, 120, 150));
  Target target(screen);
  for (auto _ : state) {
    draw_image(target, copy, Affine::scale(2, 2));
    benchmark::DoNotOptimize(screen.data());
  }
  state.counters["pixels/s"] =
      benchmark::Counter(double(state.iterations()) * kW * kH, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ZoomedScreen);

// A full-screen pass through a pixel program (texture read, tint, alpha from a free attribute).
void BM_FullScreenProgram(benchmark::State& state) {
  Image screen(kW, kH, rgba(30, 40, 50));
  Image scene(kW, kH, rgba(90, 120, 150));
  Target target(screen);
  // Corners run clockwise from the top left, with u and v from 0 to 1 across the scene. The last
  // value is the same at all four, so interpolation leaves it at 0.25 over the whole quad.
  const Quad q = {Vertex{0, 0, 0, 0, {}, 0.25f}, Vertex{kW, 0, 1, 0, {}, 0.25f},
                  Vertex{kW, kH, 1, 1, {}, 0.25f}, Vertex{0, kH, 0, 1, {}, 0.25f}};
  for (auto _ : state) {
    shade_quad(target, q, Blend::normal(), [&](const Fragment& f) {
      Color c = sample<Filter::nearest, Address::clamp>(scene, f.u, f.v) * f.color;
      // With nx at 0.25 this leaves three quarters of the alpha, so the pass has to blend with the
      // screen.
      c.a *= 1 - f.nx;
      return c;
    });
    benchmark::DoNotOptimize(screen.data());
  }
  state.counters["pixels/s"] =
      benchmark::Counter(double(state.iterations()) * kW * kH, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullScreenProgram);

void BM_FillRectangleAlpha(benchmark::State& state) {
  Image screen(kW, kH, rgba(30, 40, 50));
  Target target(screen);
  for (auto _ : state) {
    // The far corner is the last pixel, (1919, 1079), while the counter below takes the full 1920
    // x 1080.
    fill_rectangle(target, 0, 0, kW - 1, kH - 1, {1, 0.5f, 0, 0.5f});
    benchmark::DoNotOptimize(screen.data());
  }
  state.counters["pixels/s"] =
      benchmark::Counter(double(state.iterations()) * kW * kH, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillRectangleAlpha);

}  // namespace

BENCHMARK_MAIN();
