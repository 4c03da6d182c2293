// Test fixtures of the renderer: a temporary working folder holding the
// effect file, and a platform whose render context draws into memory.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/drawable.h"
#include "game/render/render_context.h"
#include "game/render/sprite_sheet.h"
#include "game/render/texture_loader.h"
#include "platform/d3d9/effect.h"
#include "platform/testing/restore.h"
#include "platform/win32/test_folder.h"

namespace render_testing {

// A DXT1 file of one colour, cut to 5:6:5, holding `levels` mip levels (each
// half the last, at least one block).
inline std::string solidDds(int size, int r, int g, int b, int levels = 1) {
  const auto colour = static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  std::string out = "DDS ";
  auto put = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const auto blocksOf = [](int side) { return std::max(side / 4, 1) * std::max(side / 4, 1); };
  put(124);
  put(0x1 | 0x2 | 0x4 | 0x1000 | 0x80000 | (levels > 1 ? 0x20000 : 0));
  put(static_cast<std::uint32_t>(size));
  put(static_cast<std::uint32_t>(size));
  put(static_cast<std::uint32_t>(blocksOf(size) * 8));
  put(0);
  put(static_cast<std::uint32_t>(levels));
  for (int i = 0; i < 11; ++i) put(0);
  put(32);
  put(0x4);
  out += "DXT1";
  for (int i = 0; i < 5; ++i) put(0);
  put(0x1000 | (levels > 1 ? 0x400008 : 0));
  for (int i = 0; i < 4; ++i) put(0);
  for (int level = 0, side = size; level < levels; ++level, side = std::max(side / 2, 1))
    for (int block = 0; block < blocksOf(side); ++block) {
      for (int k = 0; k < 2; ++k)
        out += static_cast<char>(colour & 0xFF), out += static_cast<char>(colour >> 8);
      put(0);
    }
  return out;
}

class ContextPlatform : public Platform_Windows {
 public:
  const char* getName() const override { return "Windows_DX9"; }
  // A context without a window, drawing into memory.
  RenderContext_DX9& useContext(int width = 64, int height = 48) {
    auto context = std::make_shared<RenderContext_DX9>();
    context->initDevice(nullptr, width, height, 0);
    renderContext_ = context;
    return *context;
  }
  void setNetwork(NetworkBase* network) { network_ = network; }

 protected:
  bool createRenderContext(DisplayMode size, int mode) override {
    useContext(size.width, size.height);
    (void)mode;
    return true;
  }
};

class RenderFolder {
 public:
  RenderFolder() : old_(std::filesystem::current_path()), oldPlatform_(platform) {
    std::filesystem::current_path(folder.path());
    d3d9::writeStandInEffectFile(RenderContext_DX9::kEffectPath);
    platform_ = std::make_unique<ContextPlatform>();
    platform = platform_.get();
  }
  // An outer fixture's platform (the art world of a suite) comes back, so
  // that a test making its own context leaves the next test's art loadable.
  ~RenderFolder() {
    platform = oldPlatform_;
    platform_.reset();
    std::filesystem::current_path(old_);
  }
  RenderFolder(const RenderFolder&) = delete;
  RenderFolder& operator=(const RenderFolder&) = delete;
  ContextPlatform& testPlatform() { return *platform_; }

  win32::testing::TestFolder folder;

 private:
  std::filesystem::path old_;
  PlatformBase* oldPlatform_;
  std::unique_ptr<ContextPlatform> platform_;
};

// A render context with a texture loader of its own, for tests that draw a
// figure's stand-in frames. When it ends, `release` frees the test's
// drawables while their context is still there, the loader stops and goes
// back, and the shared sheets and batches are emptied for the next test.
class StandInFrames {
 public:
  explicit StandInFrames(std::function<void()> release = {})
      : loader_(&folder_.testPlatform().useContext(64, 32)),
        kept_{textureLoader},
        release_(std::move(release)) {
    textureLoader = &loader_;
  }
  ~StandInFrames() {
    if (release_) release_();
    loader_.stop();
    spineDraw::drawBatches.clear();
    spineDraw::quadBatching.quadScratch = {};
    spriteSheets.spriteMap.clear();
    spriteSheets.stateInfoMap.clear();
    spriteSheets.sheetDocuments.clear();
  }
  StandInFrames(const StandInFrames&) = delete;
  StandInFrames& operator=(const StandInFrames&) = delete;

 private:
  RenderFolder folder_;
  TextureLoader loader_;
  platform_testing::Restore<TextureLoader*> kept_;
  std::function<void()> release_;
};

}  // namespace render_testing
