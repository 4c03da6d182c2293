#include "game/render/start_splash.h"

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/render_context.h"

bool StartSplash::draw() { return true; }

void LoadingScreen::init(int w, int h) {
  width = w;
  height = h;
}

void pumpLoadingScreen() { renderFrame(); }

void PostProcess::init(int w, int h) {
  width = w;
  height = h;
}

void PostProcess::createTargets(int w, int h) {
  RenderContext* rc = platform ? platform->getRenderContext() : nullptr;
  for (auto& t : targets) {
    t.reset();
    if (!rc) continue;
    t = rc->createRenderTarget();
    t->create(w, h, 1);
  }
}
