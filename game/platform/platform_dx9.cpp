/*
 * Gives the platform its network object at construction when the store runs, and later swaps in a
 * render context once its device has initialised.
 */
#include "game/platform/platform_dx9.h"

#include "game/net/network_steam.h"
#include "game/render/render_context.h"

Platform_Windows_DX9::Platform_Windows_DX9() {
  if (storeRunning_) {
    ownNetwork_ = std::make_unique<Network_Steam>();
    network_ = ownNetwork_.get();
  }
}

bool Platform_Windows_DX9::createRenderContext(DisplayMode size, int mode) {
  auto context = std::make_unique<RenderContext_DX9>();
  if (!context->initDevice(window_.get(), size.width, size.height, mode)) {
    // The earlier context goes too, so a failure leaves none.
    renderContext_.reset();
    return false;
  }
  renderContext_ = std::move(context);
  return true;
}
