// Test fixtures of the renderer: a temporary working folder holding the
// effect file, and a platform whose render context draws into memory.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/render_context.h"
#include "platform/d3d9/effect.h"
#include "platform/win32/test_folder.h"

namespace render_testing {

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

 protected:
  bool createRenderContext(DisplayMode size, int mode) override {
    useContext(size.width, size.height);
    (void)mode;
    return true;
  }
};

class RenderFolder {
 public:
  RenderFolder() : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder.path());
    d3d9::writeStandInEffectFile(RenderContext_DX9::kEffectPath);
    platform_ = std::make_unique<ContextPlatform>();
    platform = platform_.get();
  }
  ~RenderFolder() {
    platform = nullptr;
    platform_.reset();
    std::filesystem::current_path(old_);
  }
  RenderFolder(const RenderFolder&) = delete;
  RenderFolder& operator=(const RenderFolder&) = delete;
  ContextPlatform& testPlatform() { return *platform_; }

  win32::testing::TestFolder folder;

 private:
  std::filesystem::path old_;
  std::unique_ptr<ContextPlatform> platform_;
};

}  // namespace render_testing
