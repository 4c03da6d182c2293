// HUD and cutscene pieces as start-up sets them up.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/hud/boss_banner.h"
#include "game/hud/boss_intro.h"
#include "game/hud/currency_hud.h"
#include "game/hud/cutscene_player.h"
#include "game/hud/dialogue.h"
#include "game/hud/level_challenge.h"
#include "game/hud/level_timer.h"
#include "game/hud/saving_notice.h"
#include "game/hud/scene_script.h"
#include "game/hud/screen_overlays.h"
#include "game/hud/world_prompt.h"

class Texture;

// The players' HUD, reset and laid out again for the screen and the players.
void resetPlayerHud();

class sUnit;
// The unit flashes until the game-clock time.
void setFlashUntil(sUnit& unit, double time);
