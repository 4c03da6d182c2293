#include "game/render/start_splash.h"

#include "game/platform/game_globals.h"
#include "game/platform/platform.h"
#include "game/render/render_context.h"
#include "game/render/render_frame.h"

bool StartSplash::draw() { return true; }

void LoadingScreen::init(int w, int h) {
  width = w;
  height = h;
}

void pumpLoadingScreen() { renderFrame(); }
