/*
 * Checks the device from outside, without a window: creation, clears, texture locks, target
 * switching, draws and the loss cycle, judged by result codes and by pixels read back from memory.
 * The plain tests build their own headless device and declare it ahead of its resources, so the
 * resources are destroyed before it. The loss tests take device, effect and target from a shared
 * fixture instead. Back-buffer contents are read through the presented frame, so a present has to
 * come first; textures are read straight from their images.
 */
#include "platform/d3d9/device.h"

#include <gtest/gtest.h>

#include "platform/d3d9/test_util.h"
#include "platform/raster/pool.h"
#include "platform/testing/restore.h"

namespace d3d9 {
namespace {

using raster::rgba;

TEST(DeviceTest, CreationInEveryModeAndTheFailureSwitch) {
  for (WindowMode mode : {WindowMode::windowed, WindowMode::borderless, WindowMode::fullscreenVsync,
                          WindowMode::fullscreenImmediate}) {
    // Seeded with the opposite of the expected answer, so the check below proves that create wrote
    // the result.
    Result r = Result::invalidCall;
    auto d = Device::create({32, 16, mode, nullptr}, &r);
    ASSERT_TRUE(d);
    EXPECT_EQ(r, Result::ok);
    EXPECT_EQ(d->backBuffer()->width(), 32);
    EXPECT_EQ(d->parameters().mode, mode);
  }
  // The switch counts down: one armed failure is used up by the next create, and the same call
  // then succeeds.
  Device::failNextCreations(1);
  Result r = Result::ok;
  EXPECT_FALSE(Device::create({32, 16}, &r));
  EXPECT_EQ(r, Result::invalidCall);
  EXPECT_TRUE(Device::create({32, 16}));  // the retry succeeds
  EXPECT_FALSE(Device::create({0, 16}));

  Direct3D::failNextCreations(1);
  EXPECT_FALSE(Direct3D::create());
  auto d3d = Direct3D::create();
  ASSERT_TRUE(d3d);
  EXPECT_TRUE(d3d->createDevice({8, 8}));
}

TEST(DeviceTest, ClearFillsTheViewportAndPresentShowsAnOpaqueFrame) {
  auto d = Device::create({8, 4});
  // No viewport has been set yet, so this clear also shows that a new device starts with one
  // covering the whole back buffer.
  d->clear(kClearTarget, 0x80102030u, 1, 0);
  // Covers columns 2 to 4 and rows 1 to 2. The probes below sit on its edges: (2,1) and (4,2) are
  // the first and last pixels inside, (5,2) is one column past it and (2,3) one row below.
  d->setViewport({2, 1, 3, 2, 0, 1});
  d->clear(kClearTarget | kClearZBuffer, 0x00FF0000u, 1, 0);  // no depth surface: colour only
  ASSERT_EQ(d->present(), Result::ok);
  const raster::Image& f = d->presentedFrame();
  // The clear colours carried alpha 0x80 and 0x00, yet both read back as 255, because presenting
  // makes the frame opaque.
  EXPECT_EQ(f.at(0, 0), rgba(0x10, 0x20, 0x30, 255));
  EXPECT_EQ(f.at(2, 1), rgba(255, 0, 0, 255));
  EXPECT_EQ(f.at(4, 2), rgba(255, 0, 0, 255));
  EXPECT_EQ(f.at(5, 2), rgba(0x10, 0x20, 0x30, 255));
  EXPECT_EQ(f.at(2, 3), rgba(0x10, 0x20, 0x30, 255));
  EXPECT_EQ(d->presentCount(), 1);

  // Scenes do not nest: a second begin, or an end without a begin, is refused.
  EXPECT_EQ(d->beginScene(), Result::ok);
  EXPECT_EQ(d->beginScene(), Result::invalidCall);
  EXPECT_EQ(d->endScene(), Result::ok);
  EXPECT_EQ(d->endScene(), Result::invalidCall);
}

// Clears of a screen-sized back buffer on several threads fill exactly the viewport, whatever its edges
// (rows that start and end between groups of four pixels, one column, one row), over what was there.
TEST(DeviceTest, ClearsOfALargeTargetFillExactlyTheirViewport) {
  // Declared before the thread count is raised, and run on every way out, including the early
  // return of a failed ASSERT, so the four threads do not leak into later tests.
  const platform_testing::AtScopeEnd threads([] { raster::set_worker_threads(0); });
  raster::set_worker_threads(4);
  // 1283 is 4 * 320 + 3, so even a full row ends partway through a group of four pixels, and 721
  // rows do not divide evenly among four threads.
  constexpr int kW = 1283, kH = 721;
  struct Case {
    Viewport vp;
  };
  // In order: the whole target; columns 1 to 1277, unaligned at both ends; a single column; a
  // single row; and a 3x3 square whose columns 2 to 4 straddle a group boundary.
  const Case cases[] = {{{0, 0, kW, kH, 0, 1}},
                        {{1, 3, kW - 6, kH - 5, 0, 1}},
                        {{7, 0, 1, kH, 0, 1}},
                        {{3, 400, 1000, 1, 0, 1}},
                        {{2, 2, 3, 3, 0, 1}}};
  auto d = Device::create({kW, kH});
  ASSERT_TRUE(d);
  for (const Case& c : cases) {
    // Repaints the whole target first, so pixels left by the previous case cannot be mistaken for
    // this one's fill.
    d->setViewport({0, 0, kW, kH, 0, 1});
    d->clear(kClearTarget, 0xFF102030u, 1, 0);
    d->setViewport(c.vp);
    d->clear(kClearTarget, 0xFFC08040u, 1, 0);
    ASSERT_EQ(d->present(), Result::ok);
    const raster::Image& f = d->presentedFrame();
    // Mismatches are counted and reported once per viewport; a check per pixel could print over
    // 900,000 failures.
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool in = x >= c.vp.x && x < c.vp.x + c.vp.width && y >= c.vp.y && y < c.vp.y + c.vp.height;
        wrong += f.at(x, y) != (in ? rgba(0xC0, 0x80, 0x40, 255) : rgba(0x10, 0x20, 0x30, 255));
      }
    EXPECT_EQ(wrong, 0) << "viewport " << c.vp.x << "," << c.vp.y << " " << c.vp.width << "x" << c.vp.height;
  }
}

TEST(DeviceTest, LocksGiveBgraRowsAndFormatsSampleAsTheirPixels) {
  auto d = Device::create({8, 8});
  // Two pixels of four bytes make a row pitch of 8. The first is locked as bytes 3, 2, 1, 4, and
  // p[7] is the alpha of the second.
  auto t = testing::makeTexture(*d, 2, 1, {rgba(1, 2, 3, 4), rgba(5, 6, 7, 8)});
  EXPECT_EQ(t->image().at(0, 0), rgba(1, 2, 3, 4));
  const std::uint8_t* p = t->lock(0);
  ASSERT_TRUE(p);
  EXPECT_EQ(p[0], 3);  // blue first
  EXPECT_EQ(p[2], 1);
  EXPECT_EQ(p[7], 8);
  EXPECT_FALSE(t->lock(0));  // already locked
  EXPECT_EQ(t->unlock(0), Result::ok);
  EXPECT_EQ(t->rowPitch(0), 8);

  auto x8 = testing::makeTexture(*d, 1, 1, {rgba(9, 8, 7, 0)}, Format::x8r8g8b8);
  // Alpha went in as 0 and samples as 255, since this format has no alpha of its own.
  EXPECT_EQ(x8->image().at(0, 0), rgba(9, 8, 7, 255));
  auto a8 = testing::makeTexture(*d, 2, 1, {rgba(0, 0, 0, 200), rgba(0, 0, 0, 10)}, Format::a8);
  EXPECT_EQ(a8->rowPitch(0), 2);
  EXPECT_EQ(a8->image().at(0, 0), rgba(0, 0, 0, 200));

  // No pool is passed, so the argument defaults to managed; the render-target usage overrides it.
  auto rt = d->createTexture(4, 4, 1, Format::a8r8g8b8, kUsageRenderTarget);
  EXPECT_EQ(rt->pool(), Pool::defaultPool);
  EXPECT_FALSE(rt->lock(0));
  EXPECT_TRUE(rt->surface());
  EXPECT_FALSE(t->surface());

  // Level count 0 asks for the full chain: 4x2, 2x1 and 1x1.
  auto mips = d->createTexture(4, 2, 0, Format::a8r8g8b8, kUsageAutoGenMips);
  ASSERT_EQ(mips->levelCount(), 3);
  std::uint8_t* m = mips->lock(0);
  for (int i = 0; i < 8; ++i) {  // left half white, right half black
    const std::uint8_t v = (i % 4) < 2 ? 255 : 0;
    // Rows are tightly packed, so pixel i starts at byte 4 * i across both rows and the pitch is
    // not needed.
    m[4 * i] = m[4 * i + 1] = m[4 * i + 2] = v, m[4 * i + 3] = 255;
  }
  // Unlocking level 0 is what refills the smaller levels here; generateMips is not called.
  mips->unlock(0);
  EXPECT_EQ(mips->image(1).at(0, 0), rgba(255, 255, 255));
  EXPECT_EQ(mips->image(1).at(1, 0), rgba(0, 0, 0));
  // The mean of 255 and 0 is 127.5, so the filter must round up rather than truncate.
  EXPECT_EQ(mips->image(2).at(0, 0), rgba(128, 128, 128));

  EXPECT_FALSE(d->createTexture(0, 4, 1, Format::a8r8g8b8));
  EXPECT_FALSE(d->createTexture(4, 4, 1, Format::dxt1, kUsageRenderTarget));
}

TEST(DeviceTest, RenderTargetsAndDepthStencilSwitch) {
  auto d = Device::create({8, 8});
  auto rt = d->createTexture(4, 4, 1, Format::a8r8g8b8, kUsageRenderTarget);
  auto ds = d->createDepthStencil(4, 4);
  Surface* back = d->renderTarget();
  EXPECT_EQ(back, d->backBuffer());
  EXPECT_EQ(d->setRenderTarget(nullptr), Result::invalidCall);
  ASSERT_EQ(d->setRenderTarget(rt->surface()), Result::ok);
  ASSERT_EQ(d->setDepthStencil(ds->surface()), Result::ok);
  // Binding a target also resets the viewport to its size, here from 8 to 4, so the clear below
  // covers all of it.
  EXPECT_EQ(d->viewport().width, 4);
  d->clear(kClearTarget | kClearZBuffer | kClearStencil, 0xFF00FF00u, 0.25f, 7);
  EXPECT_EQ(rt->image().at(3, 3), rgba(0, 255, 0, 255));
  // Index 15 is the last of the 4x4 plane.
  EXPECT_EQ(ds->surface()->depth()[15], 0.25f);
  EXPECT_EQ(ds->surface()->stencil()[0], 7);
  rt.reset();  // a target destroyed while bound leaves the back buffer bound
  EXPECT_EQ(d->renderTarget(), back);
}

// Loss and reset on the headless scene of the pass tests.
class LossTest : public testing::Scene {};

// Walks the whole cycle in the order an owner must follow: loss, permission to reset, release of
// default-pool resources, reset, storage given back, target bound again. Each reset tried too
// early is refused with a different code.
TEST_F(LossTest, DrawingDuringLossIsSkippedAndResetWaitsForEveryRelease) {
  clear(rgba(0, 0, 0, 255));
  auto managed = testing::makeTexture(*device_, 1, 1, {rgba(10, 20, 30)});
  auto depth = device_->createDepthStencil(kSize, kSize);
  effect_->setTexture("samplerTex1", managed.get());

  device_->loseDevice();
  EXPECT_EQ(device_->testCooperativeLevel(), Result::deviceLost);
  fullScreen(0);
  EXPECT_EQ(device_->skippedDrawCount(), 1);
  EXPECT_EQ(device_->drawCount(), 0);
  EXPECT_EQ(at(0, 0), rgba(0, 0, 0, 255));
  EXPECT_EQ(device_->present(), Result::deviceLost);
  EXPECT_EQ(device_->reset({kSize, kSize}), Result::deviceLost);  // not resettable yet

  device_->allowReset();
  EXPECT_EQ(device_->testCooperativeLevel(), Result::deviceNotReset);
  EXPECT_EQ(device_->present(), Result::deviceNotReset);
  EXPECT_EQ(device_->reset({kSize, kSize}), Result::invalidCall);  // the target still holds pixels

  // The loss notices: default-pool textures and depth-stencil surfaces give up their pixels.
  target_->onDeviceLost();
  // The depth surface is default-pool storage too and must be empty before a reset is accepted.
  // The managed texture gets the same notice but keeps its pixels.
  depth->onDeviceLost();
  managed->onDeviceLost();
  effect_->onLostDevice();
  EXPECT_TRUE(target_->released());
  EXPECT_FALSE(target_->surface());
  EXPECT_TRUE(depth->released());
  EXPECT_FALSE(managed->released());
  // A doubled width shows that reset takes the new parameters instead of restoring the old back
  // buffer.
  EXPECT_EQ(device_->reset({2 * kSize, kSize}), Result::ok);
  EXPECT_EQ(device_->testCooperativeLevel(), Result::ok);
  EXPECT_EQ(device_->backBuffer()->width(), 2 * kSize);

  // The reset notices give the storage back; managed pixels were kept.
  effect_->onResetDevice();
  target_->onDeviceReset();
  depth->onDeviceReset();
  managed->onDeviceReset();
  EXPECT_FALSE(target_->released());
  // Restored storage has the texture's own size, not that of the widened back buffer.
  EXPECT_EQ(target_->image().width(), kSize);
  EXPECT_EQ(managed->image().at(0, 0), rgba(10, 20, 30));
  // Possible only after onDeviceReset, because surface() is null while the texture is released and
  // a null target is refused.
  ASSERT_EQ(device_->setRenderTarget(target_->surface()), Result::ok);
  device_->beginScene();
  fullScreen(0);
  // One, not two: the draw skipped during the loss went into the other counter.
  EXPECT_EQ(device_->drawCount(), 1);
  EXPECT_EQ(at(5, 5), rgba(10, 20, 30, 255));
  EXPECT_EQ(device_->present(), Result::ok);
}

TEST_F(LossTest, DrawsOutsideASceneOrWithoutBuffersAreRefused) {
  device_->endScene();
  VertexBuffer vb(4);
  IndexBuffer ib(6);
  device_->setStreamSource(&vb);
  device_->setIndices(&ib);
  effect_->begin();
  effect_->beginPass(0);
  // Buffers and pass are already in place, so the closed scene is the only reason for refusal.
  EXPECT_EQ(device_->drawIndexedTriangleList(0, 0, 4, 0, 2), Result::invalidCall);
  device_->beginScene();
  // Two triangles from index 3 would need 3 + 6 = 9 indices and the buffer has 6; starting at 0
  // the same draw fits exactly.
  EXPECT_EQ(device_->drawIndexedTriangleList(0, 0, 4, 3, 2), Result::invalidCall);  // past the indices
  EXPECT_EQ(device_->drawIndexedTriangleList(0, 0, 4, 0, 2), Result::ok);
  device_->setIndices(nullptr);
  EXPECT_EQ(device_->drawIndexedTriangleList(0, 0, 4, 0, 2), Result::invalidCall);
  effect_->endPass();
  effect_->end();
}

}  // namespace
}  // namespace d3d9
