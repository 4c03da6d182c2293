/*
 * Gives each test a fresh device, effect and 16 x 16 target, then lets it clear, draw quads in
 * pixel coordinates and read the result back. SetUp binds the target and the pixel-to-clip matrix
 * that the drawing helpers rely on. Colours read back can be compared with a small tolerance, one
 * channel at a time.
 */
#pragma once
// Helpers shared by the stand-in device's tests: a small headless device with the effect loaded, a
// render target to draw into, textures from RGBA pixels, and full-screen or placed quads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d9/device.h"
#include "platform/d3d9/effect.h"
#include "platform/raster/color.h"

namespace d3d9::testing {

// The process id keeps test processes running at the same time out of each other's folders. The
// caller removes the folder.
inline std::filesystem::path tempDir(const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("d3d9_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Writes RGBA pixels through a lock (B, G, R, A bytes; A8 takes the alpha).
inline std::unique_ptr<Texture> makeTexture(Device& device, int w, int h,
                                            const std::vector<raster::Pixel>& px,
                                            Format format = Format::a8r8g8b8) {
  // The pixels go into the single level as one run with no gap between rows, so px must hold no
  // more than w x h of them.
  auto t = device.createTexture(w, h, 1, format);
  std::uint8_t* p = t->lock(0);
  for (std::size_t i = 0; i < px.size(); ++i) {
    if (format == Format::a8) {
      p[i] = raster::alpha(px[i]);
      continue;
    }
    p[4 * i] = raster::blue(px[i]), p[4 * i + 1] = raster::green(px[i]);
    p[4 * i + 2] = raster::red(px[i]), p[4 * i + 3] = raster::alpha(px[i]);
  }
  t->unlock(0);
  return t;
}

class Scene : public ::testing::Test {
 protected:
  static constexpr int kSize = 16;

  void SetUp() override {
    // The folder carries the running test's name, so tests of different names do not share an
    // effect file.
    dir_ = tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(writeStandInEffectFile(dir_ / "effect_dx9.fx"));
    device_ = Device::create({kSize, kSize, WindowMode::windowed, nullptr});
    ASSERT_TRUE(device_);
    effect_ = Effect::load(*device_, dir_ / "effect_dx9.fx");
    ASSERT_TRUE(effect_);
    // The callback holds this fixture's address, so the effect must not log after the fixture is
    // gone.
    effect_->setLog([this](std::string_view s) { log_.emplace_back(s); });
    target_ = device_->createTexture(kSize, kSize, 1, Format::a8r8g8b8, kUsageRenderTarget);
    ASSERT_EQ(device_->setRenderTarget(target_->surface()), Result::ok);
    // Pixels to clip space, y down.
    const float world[16] = {2.0f / kSize, 0, 0, 0, 0, -2.0f / kSize, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    // With row vectors, x becomes 2x/16 - 1 and y becomes 1 - 2y/16: pixel corner (0, 0) lands at
    // (-1, 1), (4, 4) at (-0.5, 0.5) and (16, 16) at (1, -1).
    effect_->setMatrix("World", world);
    device_->beginScene();
  }
  void TearDown() override {
    // The effect and target were made from the device, so they go before it. This also runs when
    // SetUp stops at a failed assertion, where resetting a null pointer does nothing.
    effect_.reset();
    target_.reset();
    device_.reset();
    std::filesystem::remove_all(dir_);
  }

  void clear(raster::Pixel p) {
    // Packs the colour as A, R, G, B from the top byte down: red 255, green 128, blue 0, alpha 255
    // gives 0xFFFF8000.
    device_->clear(kClearTarget,
                   std::uint32_t(raster::alpha(p)) << 24 | std::uint32_t(raster::red(p)) << 16 |
                       std::uint32_t(raster::green(p)) << 8 | raster::blue(p),
                   1, 0);
  }

  // A quad over pixels [x0, x1) x [y0, y1) with uv 0 to 1 and the given normal x.
  void quad(int pass, float x0, float y0, float x1, float y1, float nx = 0) {
    VertexBuffer vb(4);
    IndexBuffer ib(6);
    Vertex* v = vb.lock();
    v[0] = {x0, y0, 0, nx, 0, -1, 0, 0}, v[1] = {x0, y1, 0, nx, 0, -1, 0, 1};
    v[2] = {x1, y1, 0, nx, 0, -1, 1, 1}, v[3] = {x1, y0, 0, nx, 0, -1, 1, 0};
    vb.unlock();
    std::uint16_t* i = ib.lock();
    // Two triangles share the diagonal from corner 0 (top left) to corner 2 (bottom right).
    const std::uint16_t idx[6] = {0, 1, 2, 2, 3, 0};
    std::copy_n(idx, 6, i);
    ib.unlock();
    device_->setStreamSource(&vb);
    device_->setIndices(&ib);
    effect_->begin();
    effect_->beginPass(pass);
    device_->drawIndexedTriangleList(0, 0, 4, 0, 2);
    effect_->endPass();
    effect_->end();
    // Both buffers are locals, so they are unbound before they go out of scope and leave the
    // device with dangling pointers.
    device_->setStreamSource(nullptr);
    device_->setIndices(nullptr);
  }
  void fullScreen(int pass) { quad(pass, 0, 0, kSize, kSize); }

  raster::Pixel at(int x, int y) const { return target_->image().at(x, y); }

  std::filesystem::path dir_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Effect> effect_;
  std::unique_ptr<Texture> target_;
  std::vector<std::string> log_;
};

// Channels within one step of the expected bytes.
inline ::testing::AssertionResult near(raster::Pixel got, raster::Pixel want, int tolerance = 1) {
  // Each byte is compared by itself, so a difference in one channel cannot carry into the next:
  // 127 against 128 passes at the default tolerance, 126 does not.
  for (int sh = 0; sh < 32; sh += 8)
    if (std::abs(int((got >> sh) & 255u) - int((want >> sh) & 255u)) > tolerance)
      return ::testing::AssertionFailure()
             << "got rgba(" << int(raster::red(got)) << ", " << int(raster::green(got)) << ", "
             << int(raster::blue(got)) << ", " << int(raster::alpha(got)) << ") want rgba("
             << int(raster::red(want)) << ", " << int(raster::green(want)) << ", " << int(raster::blue(want))
             << ", " << int(raster::alpha(want)) << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace d3d9::testing
