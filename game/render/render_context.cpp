/*
 * Stands between the game's drawing code and the Direct3D 9 device with its single effect.
 * Parameters go to the effect at once, while textures and the chosen pass wait until drawIndexed,
 * which begins or changes the pass and commits what is new. Drawing therefore runs from beginScene
 * through selectPass and the setters to drawIndexed, and endScene closes the open pass. Textures
 * and render targets are tracked by raw pointer so that device loss and the end of the context can
 * reach them. A lost device stays marked as lost until resetDevice succeeds.
 */
#include "game/render/render_context.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/texture.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/effect.h"
#include "platform/raster/image.h"
#include "platform/win32/message_box.h"
#include "platform/win32/window.h"

namespace {
// Shared by all contexts; each initDevice call uses up one while it is above zero. After a count
// of 2, two calls fail and the third tries to create Direct3D for real.
int failingInits = 0;

void box(std::string_view text) {
  if (platform) platform->messageBox(text, "D3D Error");
}

// Both results mean the device cannot be used now, but only deviceNotReset means that a reset may
// be tried, which is why readyForReset tells them apart.
bool lostResult(d3d9::Result r) { return r == d3d9::Result::deviceLost || r == d3d9::Result::deviceNotReset; }

// A colour component as a byte: 255 from 1.0 up, 0 from 0.0 down.
std::uint32_t colourByte(float c) {
  if (c >= 1.0f) return 255;
  if (c <= 0.0f) return 0;
  // Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
  return static_cast<std::uint32_t>(c * 255.0f + 0.5f);
}

d3d9::WindowMode windowModeOf(int mode) {
  // The range is checked before the cast, so an unknown mode number falls back to a window.
  return mode >= 0 && mode <= 3 ? static_cast<d3d9::WindowMode>(mode) : d3d9::WindowMode::windowed;
}
}  // namespace

RenderContext_DX9::RenderContext_DX9() = default;

RenderContext_DX9::~RenderContext_DX9() {
  // Loops over a copy, so the walk stays valid even if a detach changes the set. Objects that
  // outlive the context must lose their pointer to it first.
  for (Texture_DX9* t : std::set<Texture_DX9*>(textures_)) t->detach();
  textures_.clear();
  for (Mesh_DX9* m : meshes_) m->detach();
  meshes_.clear();
  for (RenderTarget_DX9* t : renderTargets_) t->detach();
  renderTargets_.clear();
  pendingTextures_.clear();
  // The effect was loaded on the device and the device came from d3d_, so they are released in the
  // reverse order of their making.
  effect_.reset();
  device_.reset();
  d3d_.reset();
}

void RenderContext_DX9::failNextInits(int count) { failingInits = count; }

bool RenderContext_DX9::initDevice(win32::Window* window, int width, int height, int mode) {
  d3d_ = failingInits > 0 ? nullptr : d3d9::Direct3D::create();
  if (!d3d_) {
    if (failingInits > 0) --failingInits;
    box("d3d creation failed");
    return false;
  }
  present_.width = width;
  present_.height = height;
  present_.mode = mode;
  // The parameters are kept because resetDevice uses the same window again; a headless run has
  // none.
  present_.window = window && !win32::headless() ? window->handle() : nullptr;
  d3d9::Result result = d3d9::Result::ok;
  device_ = d3d_->createDevice({width, height, windowModeOf(mode), static_cast<SDL_Window*>(present_.window)},
                               &result);
  if (!device_) {
    logf("ERROR: cDevice failed -- error code %d -- fullscreen mode is %d -- trying method 2",
         static_cast<int>(result), options.displayMode);
    return false;
  }
  std::string reason;
  effect_ = d3d9::Effect::load(*device_, kEffectPath, &reason);
  // The compiler's messages are logged, and shown when they explain a failure.
  if (!reason.empty()) {
    logLine(reason);
    if (!effect_) {
      box(reason);
      // The device is dropped along with the failed effect, so a failed start leaves no device and
      // the methods that check for one do nothing.
      device_.reset();
      return false;
    }
  }
  // Reached without an effect only when the loader gave no reason, hence the general text.
  if (!effect_) {
    box("ERROR'D -- shader file not found or shader compilation failed. Maybe try running as admin?");
    device_.reset();
    return false;
  }
  effect_->setLog([](std::string_view s) { logLine(s); });
  return true;
}

std::unique_ptr<Mesh> RenderContext_DX9::createMesh() { return std::make_unique<Mesh_DX9>(this); }

std::shared_ptr<Texture> RenderContext_DX9::createTexture() {
  auto t = std::make_shared<Texture_DX9>(this);
  // The set does not own the texture; the returned shared pointer does.
  textures_.insert(t.get());
  return t;
}

std::unique_ptr<RenderTarget> RenderContext_DX9::createRenderTarget() {
  auto t = std::make_unique<RenderTarget_DX9>(this);
  renderTargets_.insert(t.get());
  return t;
}

void RenderContext_DX9::setViewport(int x, int y, int width, int height, int minZ, int maxZ) {
  if (device_)
    device_->setViewport({x, y, width, height, static_cast<float>(minZ), static_cast<float>(maxZ)});
}

void RenderContext_DX9::setDepthWrite(bool on) {
  if (device_) device_->setDepthWrite(on);
}

void RenderContext_DX9::beginScene() {
  if (sceneActive_) logLine("WARNING: Scene already started!");
  if (device_) device_->beginScene();
  if (effect_) effect_->begin();
  sceneActive_ = true;
  passActive_ = false;
  // No pass is selected in a new scene, so selectPass must come after this call or drawIndexed
  // refuses to draw. Textures already queued are kept for the first draw.
  currentPass_ = -1;
  passChanged_ = paramsDirty_ = false;
}

void RenderContext_DX9::endScene() {
  if (!sceneActive_) logLine("WARNING: Scene already ended!");
  if (effect_) {
    effect_->endPass();
    effect_->end();
  }
  if (device_) device_->endScene();
  sceneActive_ = false;
  passActive_ = false;
  currentPass_ = -1;
  passChanged_ = paramsDirty_ = false;
}

int RenderContext_DX9::clear(int flags, float r, float g, float b, float a, float z, int stencil) {
  if (!device_) return static_cast<int>(d3d9::Result::invalidCall);
  // Read before beginScene changes the flag. A clear inside a running scene leaves that scene and
  // its selected pass alone; outside one it opens and closes its own.
  const bool own = !sceneActive_;
  if (own) beginScene();
  // Packed as alpha, red, green, blue from the top byte down: opaque half red is 0xFF800000.
  const std::uint32_t colour = colourByte(a) << 24 | colourByte(r) << 16 | colourByte(g) << 8 | colourByte(b);
  const d3d9::Result result = device_->clear(static_cast<std::uint32_t>(flags) & 7u, colour, z, stencil);
  if (own) endScene();
  return static_cast<int>(result);
}

bool RenderContext_DX9::present() {
  if (!device_) return false;
  const d3d9::Result r = device_->present();
  if (lostResult(r)) deviceLost_ = true;
  return r == d3d9::Result::ok;
}

bool RenderContext_DX9::addNamedTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  // The name is copied and the texture shared, so both last until a draw binds them. A null
  // texture is queued too and clears the name.
  pendingTextures_.push_back({std::string(name), std::move(texture)});
  return true;
}

std::shared_ptr<Texture> RenderContext_DX9::namedTexture(std::string_view name) const {
  // Searched from the newest entry back, because binding runs in queue order and the last entry
  // for a name wins. Null means either nothing queued or a queued clear; after a draw the queue is
  // empty.
  for (auto it = pendingTextures_.rbegin(); it != pendingTextures_.rend(); ++it)
    if (it->name == name) return it->texture;
  return nullptr;
}

bool RenderContext_DX9::setRenderTarget(RenderTarget* target) {
  paramsDirty_ = true;
  if (!device_) return false;
  if (target) {
    auto* t = static_cast<RenderTarget_DX9*>(target);
    // Saved only on leaving the back buffer. Going from one target straight to another must not
    // overwrite these, or the way back would lead to the first target.
    if (!savedBackBuffer_) {
      savedBackBuffer_ = device_->renderTarget();
      savedDepthStencil_ = device_->depthStencil();
      depthSaved_ = true;
    }
    if (!t->colourSurface() || device_->setRenderTarget(t->colourSurface()) != d3d9::Result::ok) return false;
    // A target without a depth surface leaves the device's current one in place.
    if (d3d9::Surface* ds = t->depthStencilSurface())
      if (device_->setDepthStencil(ds) != d3d9::Result::ok) return false;
    currentTarget_ = target;
    return true;
  }
  if (savedBackBuffer_) device_->setRenderTarget(savedBackBuffer_);
  // A flag of its own is needed because the saved depth surface may itself be null and must still
  // be put back.
  if (depthSaved_) device_->setDepthStencil(savedDepthStencil_);
  savedBackBuffer_ = savedDepthStencil_ = nullptr;
  depthSaved_ = false;
  currentTarget_ = nullptr;
  return true;
}

// Expands to several statements ending in a return, so it has to be the whole body of a setter.
// True says only that there was an effect to pass the value to; the dirty flag makes the next draw
// commit it within an open pass.
#define FORWARD_SET(call)     \
  paramsDirty_ = true;        \
  if (!effect_) return false; \
  effect_->call;              \
  return true

bool RenderContext_DX9::setMatrix(std::string_view name, const float* m16) {
  FORWARD_SET(setMatrix(name, m16));
}
bool RenderContext_DX9::setBool(std::string_view name, bool v) { FORWARD_SET(setBool(name, v)); }
bool RenderContext_DX9::setFloat(std::string_view name, float v) { FORWARD_SET(setFloat(name, v)); }
bool RenderContext_DX9::setFloatArray(std::string_view name, const float* v, int count) {
  FORWARD_SET(setFloatArray(name, v, count));
}
bool RenderContext_DX9::setInt(std::string_view name, int v) { FORWARD_SET(setInt(name, v)); }
bool RenderContext_DX9::setIntArray(std::string_view name, const int* v, int count) {
  FORWARD_SET(setIntArray(name, v, count));
}
#undef FORWARD_SET

// With no effect, this getter and those below return false and leave the output untouched, so
// callers must check the result before using it.
bool RenderContext_DX9::getMatrix(std::string_view name, float* m16) {
  return effect_ && effect_->getMatrix(name, m16);
}
bool RenderContext_DX9::getBool(std::string_view name, bool& out) {
  return effect_ && effect_->getBool(name, out);
}
bool RenderContext_DX9::getFloat(std::string_view name, float& out) {
  return effect_ && effect_->getFloat(name, out);
}
bool RenderContext_DX9::getFloatArray(std::string_view name, float* out, int count) {
  return effect_ && effect_->getFloatArray(name, out, count);
}
bool RenderContext_DX9::getInt(std::string_view name, int& out) {
  return effect_ && effect_->getInt(name, out);
}
bool RenderContext_DX9::getIntArray(std::string_view name, int* out, int count) {
  return effect_ && effect_->getIntArray(name, out, count);
}

bool RenderContext_DX9::isDeviceLost() {
  // The flag is only ever raised here: a device that tests well again still counts as lost until
  // it has been reset. A requested reset is reported the same way.
  if (device_ && lostResult(device_->testCooperativeLevel())) deviceLost_ = true;
  return deviceLost_ || resetRequested_;
}

bool RenderContext_DX9::readyForReset() {
  if (!device_) return resetRequested_;
  const d3d9::Result r = device_->testCooperativeLevel();
  if (lostResult(r)) deviceLost_ = true;
  // A device that is still lost has to wait, unless a reset was requested.
  return r == d3d9::Result::deviceNotReset || resetRequested_;
}

void RenderContext_DX9::refreshParameters(int width, int height, int mode) {
  present_.width = width;
  present_.height = height;
  present_.mode = mode;
}

bool RenderContext_DX9::resetDevice() {
  if (!device_) return false;
  // Size and mode are read afresh, so a changed display setting takes effect with the reset.
  refreshParameters(screenState.screenWidth, screenState.screenHeight, options.displayMode);
  if (device_->reset({present_.width, present_.height, windowModeOf(present_.mode),
                      static_cast<SDL_Window*>(present_.window)}) != d3d9::Result::ok)
    return false;
  // A failed reset returns before this, so the flags stay up and the caller can try again.
  // Direct3D 9 needs default-pool resources released before a reset, so onDeviceLost belongs
  // before this method and onDeviceReset after it.
  deviceLost_ = resetRequested_ = false;
  return true;
}

void RenderContext_DX9::onDeviceLost() {
  for (Texture_DX9* t : std::set<Texture_DX9*>(textures_)) t->onDeviceLost();
  for (RenderTarget_DX9* t : std::set<RenderTarget_DX9*>(renderTargets_)) t->onDeviceLost();
  if (effect_) effect_->onLostDevice();
  // Goes back to the back buffer and forgets the saved surfaces.
  if (currentTarget_) setRenderTarget(nullptr);
  // Still needed when there is no device, as setRenderTarget then returns before clearing the
  // pointer.
  currentTarget_ = nullptr;
}

void RenderContext_DX9::onDeviceReset() {
  if (effect_) effect_->onResetDevice();
  for (Texture_DX9* t : std::set<Texture_DX9*>(textures_)) t->onDeviceReset();
  for (RenderTarget_DX9* t : std::set<RenderTarget_DX9*>(renderTargets_)) t->onDeviceReset();
}

int RenderContext_DX9::findPass(std::string_view name) {
  // The lookup depends on the current draw technique as well as the name, so an index should not
  // be kept across a change of technique.
  const d3d9::PassLookup found = d3d9::findPass(name, drawTechniqueName());
  if (found.warn) logf("WARNING: Pass not found: %s\n", name);
  return found.index;
}

void RenderContext_DX9::selectPass(int pass) {
  paramsDirty_ = true;
  // Only notes the choice; drawIndexed makes the switch. Choosing the same pass again does not
  // restart it.
  if (pass != currentPass_) {
    currentPass_ = pass;
    passChanged_ = true;
  }
}

void RenderContext_DX9::bindPendingTextures() {
  bool bound = false;
  for (const NamedTexture& n : pendingTextures_) {
    const auto* t = static_cast<const Texture_DX9*>(n.texture.get());
    // A texture that is not loaded or has no device texture clears its name, so the draw does not
    // go on with an earlier texture.
    if (t && t->isLoaded() && t->deviceTexture()) {
      effect_->setTexture(n.name, nullptr);
      effect_->setTexture(n.name, t->deviceTexture());
    } else {
      effect_->setTexture(n.name, nullptr);
    }
    bound = true;
  }
  // The pass has already begun when this runs, and Direct3D 9 effects pass on later changes only
  // on a commit.
  if (bound) effect_->commitChanges();
  pendingTextures_.clear();
}

bool RenderContext_DX9::drawIndexed(int vertexCount, int firstIndex, int triangleCount) {
  if (!device_ || !effect_ || currentPass_ < 0) return false;
  // The pass stays open between draws. The first draw begins it, which takes up the parameters set
  // so far; a changed pass is ended and begun anew; otherwise only queued textures or changed
  // parameters are sent.
  if (!passActive_) {
    effect_->beginPass(currentPass_);
    bindPendingTextures();
    passActive_ = true;
  } else if (passChanged_) {
    effect_->endPass();
    effect_->beginPass(currentPass_);
    bindPendingTextures();
  } else if (!pendingTextures_.empty()) {
    bindPendingTextures();
    effect_->commitChanges();
  } else if (paramsDirty_) {
    effect_->commitChanges();
  }
  passChanged_ = paramsDirty_ = false;
  return device_->drawIndexedTriangleList(0, 0, vertexCount, firstIndex, triangleCount) == d3d9::Result::ok;
}

bool RenderContext_DX9::writeLastFrame(const std::filesystem::path& path, std::string* error) const {
  // Saves the last presented frame, not the one being drawn, so it fails until present has worked
  // once.
  if (!device_ || device_->presentCount() == 0) {
    if (error) *error = "no frame was presented";
    return false;
  }
  return raster::save_png(device_->presentedFrame(), path, error);
}
