#include "game/world/player_hud.h"

#include "game/core/game_globals.h"
#include "game/hud/hud_services.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

void resetPlayerHud() {
  worldLists.hud.clear();
  worldLists.hud.setup(screenWidth, screenHeight, players);
}

void PlayerHud::clear() {
  panels.clear();
  panelOfPlayer.fill(-1);
  rebuild = false;
}

void PlayerHud::setup(int screenWidth, int, const std::vector<sPlayer*>& players) {
  clear();
  // The first player's panel sits on the left, the second's on the right.
  for (const sPlayer* p : players) {
    if (!p || p->index < 0 || p->index >= static_cast<int>(panelOfPlayer.size())) continue;
    Panel panel;
    panel.playerIndex = p->index;
    panel.x = p->index % 2 == 0 ? 0 : screenWidth / 2;
    panelOfPlayer[static_cast<std::size_t>(p->index)] = static_cast<int>(panels.size());
    panels.push_back(panel);
  }
}

void PlayerHud::drawPlayer(int, int, std::vector<sPlayer*> players, int, int, double) {
  if (!visible) return;
  for (const sPlayer* p : players)
    if (p && p->index >= 0 && p->index < static_cast<int>(panelOfPlayer.size()) &&
        panelOfPlayer[static_cast<std::size_t>(p->index)] >= 0)
      ++draws;
}
