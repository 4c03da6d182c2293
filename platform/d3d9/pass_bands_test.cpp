// The passes split over worker threads give the single thread's pixels to the byte: a frame through
// every pass family, with a mixed batch of overlapping blended quads, at 1 and at 8 threads.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "platform/d3d9/effect.h"
#include "platform/d3d9/test_util.h"
#include "platform/raster/pool.h"
#include "platform/testing/restore.h"

namespace d3d9 {
namespace {

constexpr int kW = 331, kH = 207;

// The world matrix that maps pixel coordinates onto the back buffer.
constexpr float kPixelWorld[16] = {2.0f / kW, 0, 0, 0, 0, -2.0f / kH, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};

// A device drawn by `threads` workers, with the stand-in effect loaded on it
// (the effect's file gone once it is read).
struct EffectDevice {
  std::unique_ptr<Device> device;
  std::unique_ptr<Effect> effect;
};
EffectDevice makeEffectDevice(int threads, const char* folderName) {
  raster::set_worker_threads(threads);
  const auto dir = testing::tempDir(folderName);
  writeStandInEffectFile(dir / "effect_dx9.fx");
  EffectDevice made;
  made.device = Device::create({kW, kH});
  made.effect = Effect::load(*made.device, dir / "effect_dx9.fx");
  std::filesystem::remove_all(dir);
  return made;
}

std::vector<raster::Pixel> noise(std::mt19937& rng, int w, int h) {
  std::vector<raster::Pixel> px(std::size_t(w * h));
  std::uniform_int_distribution<std::uint32_t> any;
  for (raster::Pixel& p : px) p = any(rng);
  return px;
}

struct Mesh {
  VertexBuffer vb{4000};
  IndexBuffer ib{6000};
  int quads = 0;
  // A quad with corners a, b, c, d (any shape), uv over the unit square, normal (nx, ny).
  void add(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy, float nx = 0,
           float ny = 0) {
    Vertex* v = vb.lock();
    std::uint16_t* i = ib.lock();
    const int b = 4 * quads;
    v[b] = {ax, ay, 0, nx, ny, -1, 0, 0}, v[b + 1] = {bx, by, 0, nx, ny, -1, 0, 1};
    v[b + 2] = {cx, cy, 0, nx, ny, -1, 1, 1}, v[b + 3] = {dx, dy, 0, nx, ny, -1, 1, 0};
    const int q[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
    for (int k = 0; k < 6; ++k) i[6 * quads + k] = std::uint16_t(q[k]);
    vb.unlock();
    ib.unlock();
    ++quads;
  }
  void rect(float x0, float y0, float x1, float y1, float nx = 0, float ny = 0) {
    add(x0, y0, x0, y1, x1, y1, x1, y0, nx, ny);
  }
};

// Every render target of the frame and the presented picture.
std::vector<raster::Image> drawFrame(int threads) {
  EffectDevice made = makeEffectDevice(threads, "bands");
  auto& device = made.device;
  auto& effect = made.effect;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> px(-40, kW + 10), py(-40, kH + 10), size(3, 90), unit(0, 1);
  std::vector<std::unique_ptr<Texture>> rt;
  for (int i = 0; i < 6; ++i)
    rt.push_back(device->createTexture(kW, kH, 1, Format::a8r8g8b8, kUsageRenderTarget));
  auto sprite = testing::makeTexture(*device, 32, 16, noise(rng, 32, 16));
  auto odd = testing::makeTexture(*device, 29, 19, noise(rng, 29, 19));
  auto glyphs = testing::makeTexture(*device, 16, 16, noise(rng, 16, 16), Format::a8);
  auto pattern = testing::makeTexture(*device, 64, 64, noise(rng, 64, 64));
  effect->setMatrix("World", kPixelWorld);
  auto draw = [&](int pass, Surface* into, Mesh& m) {
    device->setRenderTarget(into);
    device->setStreamSource(&m.vb);
    device->setIndices(&m.ib);
    effect->beginPass(pass);
    device->drawIndexedTriangleList(0, 0, 4 * m.quads, 0, 2 * m.quads);
    effect->endPass();
  };
  // The mixed batch: overlapping translucent quads, whole-pixel ones (blits), sub-pixel, scaled,
  // rotated and faded ones, in one draw.
  Mesh batch;
  for (int k = 0; k < 600; ++k) {
    const float x = std::floor(px(rng)), y = std::floor(py(rng));
    switch (k % 4) {
      case 0: batch.rect(x, y, x + 32, y + 16); break;
      case 1: batch.rect(x + 0.3f, y + 0.7f, x + size(rng), y + size(rng), unit(rng) * 0.5f); break;
      case 2: {
        const float a = unit(rng) * 6.28f, r = size(rng) * 0.5f, c = std::cos(a) * r, s = std::sin(a) * r;
        batch.add(x - c, y - s, x + s, y - c, x + c, y + s, x - s, y + c, unit(rng) * 0.3f);
        break;
      }
      default: batch.rect(x, y, x + 64, y + 32); break;
    }
  }
  Mesh grid;  // the full-screen grid of cells
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      grid.rect(float(i * kW / 8), float(j * kH / 8), float((i + 1) * kW / 8), float((j + 1) * kH / 8));
  {
    Vertex* v = grid.vb.lock();
    for (int k = 0; k < 4 * grid.quads; ++k) v[k].u = v[k].x / kW, v[k].v = v[k].y / kH;
    grid.vb.unlock();
  }
  Mesh effects;  // discs and rings of the distortion and colour effects
  for (int k = 0; k < 40; ++k) {
    const float x = px(rng), y = py(rng), s = size(rng);
    effects.rect(x, y, x + s, y + s, unit(rng), unit(rng) * 1200);
  }

  device->beginScene();
  effect->begin();
  device->setRenderTarget(rt[0]->surface());
  device->clear(kClearTarget, 0xFF203040u, 1, 0);
  effect->setTexture("samplerTex1", sprite.get());
  effect->setTexture("samplerTex2", odd.get());
  effect->setTexture("samplerTex3", pattern.get());
  effect->setTexture("uiNoClampTexture", pattern.get());
  effect->setTexture("noiseTexture", pattern.get());
  effect->setTexture("lumpTexture1", pattern.get());
  effect->setTexture("lumpTexture2", odd.get());
  effect->setTexture("sceneTexture", rt[0].get());  // bound, but not read by the world passes
  effect->setFloat("fadeAlpha", 0.8f);
  const float fcv[4] = {0.2f, 0.5f, 0.9f, 0.4f};
  effect->setFloatArray("FCV", fcv, 4);
  effect->setFloat("gTime", 1234), effect->setFloat("waveSpd", 0.01f), effect->setFloat("fadeToPerc", 0.3f);
  effect->setFloat("EnemyDie", 0.7f);
  effect->setFloat("waveAmp", 0.2f), effect->setFloat("maxWidth", 300), effect->setFloat("wavePer", 17);
  effect->setFloat("HealthBarPerc", 0.7f), effect->setFloat("vfxElapsedTime", 700);
  for (const int pass : {0, 1, 2, 6, 8, 12, 13, 56, 61, 62, 63, 64, 17}) draw(pass, rt[0]->surface(), batch);
  effect->setBool("ATSHADER", true);
  draw(0, rt[0]->surface(), batch);
  effect->setBool("ATSHADER", false);
  effect->setTexture("samplerTex1", glyphs.get());
  draw(55, rt[0]->surface(), batch);
  for (const int pass : {24, 25, 27, 28, 29, 30, 31, 32, 33, 35, 59}) draw(pass, rt[0]->surface(), effects);
  // A pass reading its own target stays in one piece.
  effect->setTexture("samplerTex1", rt[0].get());
  draw(0, rt[0]->surface(), effects);
  // Bloom, distortion, the wipe, the glow copy and finalize over the grid.
  effect->setFloat("bloomThreshold", 0.27f), effect->setFloat("bloomRadius", 0.0026249997f);
  effect->setFloat("bloomSoften", 2.6f), effect->setFloat("bloomAlpha", 0.375f),
      effect->setFloat("bloomAlpha2", 1);
  effect->setTexture("blurTexture", rt[0].get());
  draw(20, rt[1]->surface(), grid);
  effect->setTexture("blurTexture", rt[1].get());
  draw(21, rt[2]->surface(), grid);
  draw(20, rt[1]->surface(), grid);  // its own source: the per-pixel form
  effect->setTexture("distortTexture", rt[2].get());
  draw(23, rt[3]->surface(), grid);
  effect->setTexture("samplerTex1p", rt[3].get());
  effect->setFloat("SideWipePerc", 0.3f), effect->setInt("SideWipeIn", 1);
  draw(14, rt[4]->surface(), grid);
  effect->setTexture("samplerTex1", odd.get());
  draw(0, rt[5]->surface(), grid);
  effect->setTexture("blurTexture", rt[2].get());
  effect->setTexture("blurTexture2", rt[4].get());
  draw(19, device->backBuffer(), grid);
  effect->setTexture("samplerTex1", rt[5].get());
  draw(6, device->backBuffer(), grid);
  effect->end();
  device->endScene();
  device->present();
  std::vector<raster::Image> out{device->presentedFrame()};
  for (const auto& t : rt) out.push_back(t->image());
  return out;
}

TEST(PassBandsTest, EightThreadsDrawTheSingleThreadsFrame) {
  const std::vector<raster::Image> one = drawFrame(1), eight = drawFrame(8);
  raster::set_worker_threads(0);
  ASSERT_EQ(one.size(), eight.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    ASSERT_EQ(one[i].width(), eight[i].width());
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(one[i].at(x, y), eight[i].at(x, y)) << "image " << i << " pixel " << x << "," << y;
  }
  // The frame is no flat picture: the comparison means something.
  EXPECT_NE(one[0].at(10, 10), one[0].at(200, 150));
}

// A Normal pass over a texture of alpha 0 throughout (a layer nothing was drawn into this frame) changes
// no pixel: it wakes no worker and the target keeps its pixels, at 8 threads as at 1. The same draw over
// texels that show still shares its rows out and draws.
TEST(PassBandsTest, ANormalPassOfClearTexelsWakesNoWorker) {
  const platform_testing::AtScopeEnd cleanUp([&] { raster::set_worker_threads(0); });
  struct Case {
    const char* name;
    int pass;
    std::uint32_t texels;  // the layer's one colour (ARGB)
    bool draws;            // some pixel changes
    bool leftOut;          // known beforehand to change none: no worker is woken
  };
  const Case cases[] = {
      {"Normal over clear texels", 0, 0x00000000u, false, true},
      {"Normal_EF over clear texels", 3, 0x00FFFFFFu, false, true},
      {"Pickup1 over clear texels", 15, 0x00000000u, false, true},
      {"Pickup2 over clear texels", 16, 0x00000000u, false, true},
      {"Normal over texels that show", 0, 0x80FF0000u, true, false},
  };
  for (const int threads : {1, 8}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << threads << " threads");
      EffectDevice made = makeEffectDevice(threads, "clear_layer");
      auto& device = made.device;
      auto& effect = made.effect;
      auto layer = device->createTexture(kW, kH, 1, Format::a8r8g8b8, kUsageRenderTarget);
      device->setRenderTarget(layer->surface());
      device->clear(kClearTarget, c.texels, 1, 0);
      device->setRenderTarget(device->backBuffer());
      device->clear(kClearTarget, 0xFF203040u, 1, 0);
      Mesh grid;
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
          grid.rect(float(i * kW / 4), float(j * kH / 4), float((i + 1) * kW / 4), float((j + 1) * kH / 4));
      effect->setMatrix("World", kPixelWorld);
      effect->setTexture("samplerTex1", layer.get());
      device->setStreamSource(&grid.vb);
      device->setIndices(&grid.ib);
      device->beginScene();
      effect->begin();
      // Every worker asleep first, so that a wake-up counts only this draw's.
      for (long i = 0; i < 20'000'000 && raster::sleeping_workers() < raster::worker_threads() - 1; ++i)
        std::this_thread::yield();
      ASSERT_EQ(raster::sleeping_workers(), raster::worker_threads() - 1);
      const long wakes = raster::worker_wakes();
      effect->beginPass(c.pass);
      device->drawIndexedTriangleList(0, 0, 4 * grid.quads, 0, 2 * grid.quads);
      effect->endPass();
      const long woken = raster::worker_wakes() - wakes;
      effect->end();
      device->endScene();
      ASSERT_EQ(device->present(), Result::ok);
      const raster::Image& shown = device->presentedFrame();
      int changed = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) changed += shown.at(x, y) != raster::rgba(0x20, 0x30, 0x40, 255);
      EXPECT_EQ(changed > 0, c.draws);
      if (threads > 1) {
        EXPECT_EQ(woken == 0, c.leftOut);
      }
    }
  }
}

// A sprite or a line of text over a wide target covers few pixels, however many rows of the target it
// spans: it is drawn on the calling thread and the workers sleep on. A draw that covers as many pixels
// still shares its rows out; both give the single thread's pixels.
TEST(PassBandsTest, ADrawOfFewPixelsLeavesTheWorkersAsleep) {
  const platform_testing::AtScopeEnd cleanUp([&] { raster::set_worker_threads(0); });
  struct Case {
    const char* name;
    float x0, y0, x1, y1;
    bool wakes;
  };
  const Case cases[] = {
      {"a column down the whole target", 100, 0, 124, float(kH), false},
      {"a line of text across a third of it", 20, 60, 130, 180, false},
      {"a band across the whole width", 0, 40, float(kW), 200, true},
  };
  for (const Case& c : cases) {
    std::vector<raster::Image> shown;
    long woken = 0;
    for (const int threads : {1, 8}) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << threads << " threads");
      EffectDevice made = makeEffectDevice(threads, "few_pixels");
      auto& device = made.device;
      auto& effect = made.effect;
      std::mt19937 rng(7);
      auto sprite = testing::makeTexture(*device, 16, 16, noise(rng, 16, 16));
      device->setRenderTarget(device->backBuffer());
      device->clear(kClearTarget, 0xFF203040u, 1, 0);
      Mesh quad;
      quad.rect(c.x0, c.y0, c.x1, c.y1);
      effect->setMatrix("World", kPixelWorld);
      effect->setTexture("samplerTex1", sprite.get());
      effect->setFloat("fadeAlpha", 1);
      device->setStreamSource(&quad.vb);
      device->setIndices(&quad.ib);
      device->beginScene();
      effect->begin();
      for (long i = 0; i < 20'000'000 && raster::sleeping_workers() < raster::worker_threads() - 1; ++i)
        std::this_thread::yield();
      ASSERT_EQ(raster::sleeping_workers(), raster::worker_threads() - 1);
      const long wakes = raster::worker_wakes();
      effect->beginPass(0);
      device->drawIndexedTriangleList(0, 0, 4, 0, 2);
      effect->endPass();
      woken = raster::worker_wakes() - wakes;
      effect->end();
      device->endScene();
      ASSERT_EQ(device->present(), Result::ok);
      shown.push_back(device->presentedFrame());
    }
    SCOPED_TRACE(c.name);
    EXPECT_EQ(woken > 0, c.wakes);
    int changed = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        ASSERT_EQ(shown[0].at(x, y), shown[1].at(x, y)) << "pixel " << x << "," << y;
        changed += shown[1].at(x, y) != raster::rgba(0x20, 0x30, 0x40, 255);
      }
    EXPECT_GT(changed, 0);
  }
}

// A lost device joins the workers; after the reset the next frame starts them and draws as before.
TEST(PassBandsTest, LossAndResetJoinTheWorkers) {
  const platform_testing::AtScopeEnd cleanUp([&] { raster::set_worker_threads(0); });
  raster::set_worker_threads(4);
  auto device = Device::create({kW, kH});
  device->clear(kClearTarget, 0xFF102030u, 1, 0);
  EXPECT_TRUE(raster::workers_running());
  device->loseDevice();
  EXPECT_FALSE(raster::workers_running());
  device->allowReset();
  ASSERT_EQ(device->reset({kW, kH}), Result::ok);
  EXPECT_FALSE(raster::workers_running());
  device->clear(kClearTarget, 0xFF405060u, 1, 0);
  ASSERT_EQ(device->present(), Result::ok);
  EXPECT_EQ(device->presentedFrame().at(kW - 1, kH - 1), raster::rgba(0x40, 0x50, 0x60, 255));
  EXPECT_TRUE(raster::workers_running());
}

}  // namespace
}  // namespace d3d9
