#include "game/render/start_splash.h"

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/render_context.h"
#include "game/render/render_state.h"
#include "game/render/texture_loader.h"

bool StartSplash::draw() { return true; }

void LoadingScreen::init(int w, int h) {
  width = w;
  height = h;
}

void pumpLoadingScreen() {
  RenderContext* rc = platform ? platform->getRenderContext() : nullptr;
  if (!rc || rc->isDeviceLost()) return;
  rc->beginScene();
  clearTarget(false);
  rc->endScene();
  rc->present();
  if (textureLoader) textureLoader->uploadFinished();
  ++renderFrameCounter;
}
