#include "game/hud/hud_services.h"

#include "game/platform/game_globals.h"

void ScreenFade::init(int, int) { loadTexture(black, "img/black.dds"); }
