#include "game/frame/player_draw.h"

#include "game/core/game_globals.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

void drawPlayers(bool localPass) {
  for (sPlayer* p : worldLists.players) {
    if (!p || p->local != localPass) continue;
    // A peer's player shows once its member is ready; without a co-op
    // member list no peer is.
    if (p->local) p->draw(gameClock, 1);
  }
}
