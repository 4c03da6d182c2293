#include "game/render/player_draw.h"

#include "game/platform/game_globals.h"
#include "game/platform/world_lists.h"
#include "game/player/player.h"

void drawPlayers(bool localPass) {
  for (sPlayer* p : worldLists.players) {
    if (!p || p->local != localPass) continue;
    // A peer's player shows once its member is ready; without a co-op
    // member list no peer is.
    if (p->local) p->draw(gameClock, 1);
  }
}
