#include "game/render/render_context.h"

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/mesh.h"

namespace {
int failingInits = 0;
}

bool RenderTarget::create(int w, int h, int f) {
  width = w;
  height = h;
  format = f;
  return true;
}

std::unique_ptr<Mesh> RenderContext::createMesh() { return std::make_unique<Mesh_DX9>(this); }

int RenderContext::getInt(std::string_view name) const {
  const auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

std::vector<float> RenderContext::getFloatArray(std::string_view name) const {
  const auto it = arrays_.find(name);
  return it == arrays_.end() ? std::vector<float>{} : it->second;
}

float RenderContext::getFloat(std::string_view name) const {
  const auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool RenderContext_DX9::initDevice(win32::Window* window, int, int, int) {
  if (failingInits > 0) {
    --failingInits;
    return false;
  }
  return window != nullptr;
}

void RenderContext_DX9::failNextInits(int count) { failingInits = count; }

void renderFrame() {
  RenderContext* rc = platform ? platform->getRenderContext() : nullptr;
  if (!rc) return;
  rc->beginScene();
  rc->setRenderTarget(0);
  rc->clearTarget(true);
  rc->endScene();
  rc->present();
  ++rc->frameCounter;
}
