#include "game/run/loading_start.h"

#include "game/core/game_globals.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

LoadingStart loadingStartFromPlayers() {
  LoadingStart start;
  start.levelLoaded = currentLevel.levelNumber >= 0;
  const sPlayer* first = worldLists.firstPlayer;
  // Before the first level the screen shows the character being chosen.
  start.character = !start.levelLoaded ? characterChoice.characterSelection : first ? first->character : 0;
  // The runners are the first two players that have a drawable, in order.
  for (const sPlayer* p : worldLists.players) {
    if (!p || !p->drawable) continue;
    if (!start.runnerA) {
      start.runnerA = p->drawable.get();
    } else {
      start.runnerB = p->drawable.get();
      break;
    }
  }
  // A run of retries shows how many it has left.
  start.showCounter = playMode.gameMode == kGameModeCasual && start.levelLoaded;
  start.count = runState.retryCount;
  return start;
}
