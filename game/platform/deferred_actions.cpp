#include "game/platform/deferred_actions.h"

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/frame/world_update.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/platform/main_loop.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
void runAction(int index) {
  switch (index) {
    case 0: saveUnlocks(); break;
    case 1: saveKeyBinds(); break;
    case 2: saveopt(); break;
    case 3: saveStats(); break;
    case 4:
      runSave.write();
      SoundSystem::stopMusic();
      loopRequests.runStartRequested = true;
      menuContainer.clearElements();
      menuContainer.openPage(24, 0, 0);
      // The list owns the players waiting to join.
      deleteSecondPlayers();
      netSession.reset(1);
      resetRunSequence();
      break;
    case 5: runSave.write(); break;
    case 6: writeCampaignSave(); break;
    default: break;
  }
}
}  // namespace

void runDeferredActions() {
  for (int i = 0; i < static_cast<int>(saveRecords.deferredActions.size()); ++i) {
    auto& state = saveRecords.deferredActions[static_cast<std::size_t>(i)];
    if (state == 1) {
      saveRecords.saveActivitySignal = 1;
      state = 2;
    } else if (state == 2) {
      runAction(i);
      state = 0;
    }
  }
  if (platform) platform->fileServiceTick();
}

void addLocalSecondPlayer() {
  netSession.reset(1);
  resetRunSequence();
  coopWaitNotice.showTime = 0;
  coopWaitNotice.active = false;
  auto& players = worldLists.players;
  // The second player joins a first one; without one there is nobody to join.
  if (!players.empty()) {
    const bool made = players.size() < 2;
    if (made) {
      auto* second = players.push_back(std::make_unique<sPlayer>(physicsWorld, 8, 12, 0.1f, 1, -1, 0));
      second->setup();
      second->building = false;
    }
    sPlayer* second = players[1];
    second->character =
        characterChoice.secondCharacterSelection == 6 ? 0 : characterChoice.secondCharacterSelection;
    // The rebuild takes the selection itself, 6 included; a new second
    // player joins where the first stands.
    second->setCharacter(characterChoice.secondCharacterSelection, 1, 0);
    if (made) second->setPosition(players.front()->getPosition());
    second->teleportIn(1);
  }
  if (playMode.gameMode == kGameModeCampaign) campaign.applyToPlayers(players);
  playMode.runPlayerCount = 2;
  saveRecords.statisticsBlock = 2;
  for (std::size_t i = 0; i < players.size(); ++i) players[i]->setNumber(static_cast<std::int32_t>(i));
  worldLists.hud.clear();
  worldLists.hud.setup(screenState.screenWidth, screenState.screenHeight, players);
  if (playMode.processPlayerCount != 2) {
    loopRequests.challengeCheckState = 4;
    loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 0;
    refreshChallengeMachines(54);
    refreshChallengeMachines(55);
  }
  playMode.processPlayerCount = 2;
}
