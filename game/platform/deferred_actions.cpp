#include "game/platform/deferred_actions.h"

#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/platform/game_globals.h"
#include "game/platform/main_loop.h"
#include "game/platform/platform.h"
#include "game/platform/sound_system.h"
#include "game/saves/saves.h"

namespace {
void runAction(int index) {
  switch (index) {
    case 0: writeUnlockSave(); break;
    case 1: saveBinds(); break;
    case 2: saveopt(); break;
    case 3: writeStats(); break;
    case 4:
      writeRunSave();
      SoundSystem::stopMusic();
      runStartRequested = true;
      menuContainer.clearElements();
      menuContainer.openPage(24, 0, 0);
      NetSession::reset(1);
      break;
    case 5: writeRunSave(); break;
    case 6: writeCampaignSave(); break;
    default: break;
  }
}
}  // namespace

void runDeferredActions() {
  for (int i = 0; i < static_cast<int>(deferredActions.size()); ++i) {
    auto& state = deferredActions[static_cast<std::size_t>(i)];
    if (state == 1) {
      saveIndicator = 1;
      state = 2;
    } else if (state == 2) {
      runAction(i);
      state = 0;
    }
  }
  if (platform) platform->syncUserStorage();
}

void addLocalSecondPlayer() {
  NetSession::reset(1);
  runPlayerCount = 2;
  statisticsBlock = 2;
  if (processPlayerCount != 2) {
    challengeCheckState = 4;
    dailyEntryState = weeklyEntryState = 0;
  }
  processPlayerCount = 2;
}
