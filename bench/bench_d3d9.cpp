// One frame of the stand-in device at 1280 x 720: 2,000 alpha-blended 64 x 64 textured quads into the
// scene target, then the bloom and glow stages and the finalize pass onto the back buffer, and present.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "drawn_pixels.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/effect.h"
#include "platform/raster/pool.h"
#include "thread_ratio.h"

namespace {

using namespace d3d9;

constexpr int kW = 1280, kH = 720, kQuads = 2000, kSprite = 64;

std::unique_ptr<Texture> sprite(Device& d) {
  auto t = d.createTexture(kSprite, kSprite, 1, Format::a8r8g8b8);
  std::uint8_t* p = t->lock(0);
  const float c = kSprite * 0.5f;
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) {
      const float r = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
      std::uint8_t* q = p + 4 * (y * kSprite + x);
      q[0] = 160, q[1] = std::uint8_t(y * 4), q[2] = std::uint8_t(x * 4);
      q[3] = std::uint8_t(std::clamp((1 - r) * 4, 0.0f, 1.0f) * 255);
    }
  t->unlock(0);
  return t;
}

// Quads in pixels; the quad index pattern 0 1 2 2 3 0.
void quads(VertexBuffer& vb, IndexBuffer& ib, const std::vector<std::array<float, 4>>& rects) {
  Vertex* v = vb.lock();
  std::uint16_t* i = ib.lock();
  for (std::size_t k = 0; k < rects.size(); ++k) {
    const auto [x0, y0, x1, y1] = rects[k];
    v[4 * k] = {x0, y0, 0, 0, 0, -1, 0, 0}, v[4 * k + 1] = {x0, y1, 0, 0, 0, -1, 0, 1};
    v[4 * k + 2] = {x1, y1, 0, 0, 0, -1, 1, 1}, v[4 * k + 3] = {x1, y0, 0, 0, 0, -1, 1, 0};
    const std::uint16_t b = std::uint16_t(4 * (k % 1000));  // 16-bit indices: 1000 quads a draw
    const std::uint16_t q[6] = {
        b, std::uint16_t(b + 1), std::uint16_t(b + 2), std::uint16_t(b + 2), std::uint16_t(b + 3), b};
    std::copy_n(q, 6, i + 6 * k);
  }
  vb.unlock();
  ib.unlock();
}

// The device, targets, meshes and effect of the frame, and its stages.
struct Frame {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_d3d9";
  std::unique_ptr<Device> device;
  std::unique_ptr<Effect> effect;
  std::vector<std::unique_ptr<Texture>> targets;
  std::unique_ptr<Texture> tex;
  VertexBuffer sprites{4 * kQuads}, grid{1024};
  IndexBuffer spriteIdx{6 * kQuads}, gridIdx{1536};

  Frame() {
    writeStandInEffectFile(dir / "effect_dx9.fx");
    device = Device::create({kW, kH});
    effect = Effect::load(*device, dir / "effect_dx9.fx");
    if (!effect) return;  // the benchmarks say so
    for (int i = 0; i < 9; ++i)
      targets.push_back(device->createTexture(kW, kH, 1, Format::a8r8g8b8, kUsageRenderTarget));
    tex = sprite(*device);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(-32, kW - 32), py(-32, kH - 32);
    std::vector<std::array<float, 4>> rects(kQuads);
    for (auto& r : rects) {
      const float x = std::floor(px(rng)), y = std::floor(py(rng));
      r = {x, y, x + kSprite, y + kSprite};
    }
    quads(sprites, spriteIdx, rects);
    std::vector<std::array<float, 4>> cells;  // the 16 x 16 full-screen grid
    for (int i = 0; i < 16; ++i)
      for (int j = 0; j < 16; ++j)
        cells.push_back(
            {float(i * kW / 16), float(j * kH / 16), float((i + 1) * kW / 16), float((j + 1) * kH / 16)});
    quads(grid, gridIdx, cells);
    {  // the grid's uv spans the screen
      Vertex* v = grid.lock();
      for (int k = 0; k < 1024; ++k) v[k].u = v[k].x / kW, v[k].v = v[k].y / kH;
      grid.unlock();
    }
    const float world[16] = {2.0f / kW, 0, 0, 0, 0, -2.0f / kH, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    effect->setMatrix("World", world);
  }
  ~Frame() { std::filesystem::remove_all(dir); }

  void pass(int index, Surface* into, const VertexBuffer& vb, const IndexBuffer& ib, int base, int vertices,
            int first, int triangles) {
    device->setRenderTarget(into);
    device->setStreamSource(&vb);
    device->setIndices(&ib);
    effect->beginPass(index);
    device->drawIndexedTriangleList(base, 0, vertices, first, triangles);
    effect->endPass();
  }
  void full(int index, Surface* into) { pass(index, into, grid, gridIdx, 0, 1024, 0, 512); }
  void bind(const char* name, int target) { effect->setTexture(name, targets[std::size_t(target)].get()); }
  Surface* surface(int target) { return targets[std::size_t(target)]->surface(); }

  void spriteStage() {
    device->setRenderTarget(surface(0));
    device->clear(kClearTarget, 0xFF203040u, 1, 0);
    effect->setTexture("samplerTex1", tex.get());
    pass(0, surface(0), sprites, spriteIdx, 0, 4000, 0, 2000);
    pass(0, surface(0), sprites, spriteIdx, 4000, 4000, 6000, 2000);
  }
  void bloomParameters(float threshold) {
    effect->setFloat("bloomThreshold", threshold);
    effect->setFloat("bloomRadius", 0.0026249997f);
    effect->setFloat("bloomSoften", 2.6f);
    effect->setFloat("bloomAlpha", 0.375f);
    effect->setFloat("bloomAlpha2", 1);
  }
  void bloom1(int from, int into) {
    bind("blurTexture", from);
    full(20, surface(into));
  }
  void bloom2(int from, int into) {
    bind("blurTexture", from);
    full(21, surface(into));
  }
  void glowCopy() {
    bind("samplerTex1", 8);
    full(0, device->backBuffer());
  }
  void finalize() {
    bind("sceneTexture", 0);
    bind("blurTexture", 2);
    bind("blurTexture2", 4);
    full(19, device->backBuffer());
  }

  void run() {
    device->beginScene();
    effect->begin();
    spriteStage();
    bloomParameters(0.27f);
    bloom1(0, 1);
    bloom2(1, 2);
    effect->setFloat("bloomThreshold", -0.2f);
    bloom1(7, 3);
    bloom2(3, 4);
    glowCopy();
    finalize();
    effect->end();
    device->endScene();
    device->present();
  }
};

// False, with the reason given, for a frame whose effect did not load or whose picture shows nothing.
bool drawsItsFrame(benchmark::State& state, Frame& frame) {
  if (!frame.effect) {
    state.SkipWithError("the stand-in effect did not load");
    return false;
  }
  frame.run();
  if (bench::drawnPixels(frame.device->presentedFrame()) == 0) {
    state.SkipWithError("the frame shows nothing");
    return false;
  }
  return true;
}

void BM_FrameWithBloom(benchmark::State& state) {
  raster::set_worker_threads(int(state.range(0)));
  Frame frame;
  if (!drawsItsFrame(state, frame)) return;
  const bench::ProcessCpu cpu;
  for (auto _ : state) frame.run();
  cpu.report(state);
  const double pixels = double(kQuads) * kSprite * kSprite + 6.0 * kW * kH;
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["Mpx/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// One stage of the frame alone, over the first frame's pictures: 0 the sprites, 20 a first bloom stage,
// 21 a second one, 1 the full-screen Normal pass of the glow copy, 19 finalize, 2 present; at one thread
// and at eight.
void BM_FrameStage(benchmark::State& state) {
  raster::set_worker_threads(int(state.range(1)));
  Frame frame;
  if (!drawsItsFrame(state, frame)) return;
  const int stage = int(state.range(0));
  frame.device->beginScene();
  frame.effect->begin();
  frame.bloomParameters(0.27f);
  const bench::ProcessCpu cpu;
  for (auto _ : state) {
    switch (stage) {
      case 0: frame.spriteStage(); break;
      case 20: frame.bloom1(0, 1); break;
      case 21: frame.bloom2(1, 2); break;
      case 1: frame.glowCopy(); break;
      case 19: frame.finalize(); break;
      case 2:
        frame.effect->end();
        frame.device->endScene();
        frame.device->present();
        frame.device->beginScene();
        frame.effect->begin();
        break;
    }
  }
  cpu.report(state);
  frame.effect->end();
  frame.device->endScene();
}
BENCHMARK(BM_FrameStage)
    ->ArgNames({"stage", "threads"})
    ->ArgsProduct({{0, 20, 21, 1, 19, 2}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// At 1, 2, 4 and 8 worker threads; the summary after the table gives the ratios to one thread, of the
// wall time and of the process's processor time.
BENCHMARK(BM_FrameWithBloom)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::runWithThreadRatios(argc, argv); }
