// The small steps around the generator: the effect refresh, the players at
// a run's start, the start point a chunk's level-start object sets, and the
// wait for the texture loader.
#include <algorithm>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/enemies/familiar.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/level/spawn_entries.h"
#include "game/levelgen/level_loading.h"
#include "game/render/fx_registry.h"
#include "game/render/start_splash.h"
#include "game/render/texture_loader.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/clock.h"
#include "platform/win32/crt.h"

// Carries out the work around a level load on shared globals: the texture loader, the effect
// registry, the player lists and the run state. The effect refresh counts its calls and, when one
// is due, unloads the effects, loads them again and rebuilds the drawables made from them,
// blocking on the loader between stages. The run-start steps act on the players list, at the hub
// and level 1 only, and the start point goes into levelLoad. Null players are skipped throughout.
void waitForTextureLoader(bool pumpScreen) {
  TextureLoader* loader = textureLoader;
  // A stopped worker hands nothing back: waiting for it would never end.
  if (!loader || !loader->running()) return;
  // The pause found here is lifted for the wait and put back at the end, so a loader that came in
  // paused leaves paused.
  const bool paused = loader->uploadsPaused;
  loader->uploadsPaused = false;
  // The worker is checked on each turn as well, so one that stops midway ends the wait even with
  // loads still counted.
  while (loader->loadingCount > 0 && loader->running()) {
    if (platform) platform->pumpMessages();
    if (pumpScreen) pumpLoadingScreen();
    loader->uploadFinished();
    win32::processClock().sleep(1);
  }
  loader->uploadsPaused = paused;
}

void refreshLevelFx() {
  // Outside the hub the effects of a level stay; the hub (and the modifier
  // that swaps effects) refreshes every twenty-first load.
  if (runLoadState.fxRefreshCalls < 20 || (currentLevel.levelNumber > 0 && !isSkullActive(13))) {
    // Starting from 0, twenty calls only count and the next one refreshes. Levels outside the hub
    // keep counting past 20, so after 60 of them the first call at the hub refreshes at once.
    ++runLoadState.fxRefreshCalls;
    return;
  }
  runLoadState.fxRefreshCalls = 0;
  fxRegistry.unloadAll();
  std::vector<int> characters;
  for (const auto* list : {&worldLists.players, &worldLists.secondPlayers})
    for (const sPlayer* p : *list)
      if (p) characters.push_back(p->character);
  fxRegistry.preloadCharacters(&characters);
  // The rebuild has to follow the unload and the preload, so that players draw from the newly
  // loaded effects.
  for (const auto* list : {&worldLists.players, &worldLists.secondPlayers})
    for (sPlayer* p : *list)
      if (p) p->rebuildDrawables();

  const auto runner = [](std::size_t i) -> const spineDraw::GameDrawable* {
    return i < worldLists.players.size() && worldLists.players[i] ? worldLists.players[i]->drawable.get()
                                                                  : nullptr;
  };
  // Taken after the rebuild, so the screen gets the players' current drawables; an empty slot
  // passes null.
  loadingScreen.setRunners(runner(0), runner(1));

  if (textureLoader) textureLoader->setDecodePaused(false);
  waitForTextureLoader(false);
  fxRegistry.preloadBase();
  for (const auto* list : {&worldLists.players, &worldLists.secondPlayers})
    for (sPlayer* p : *list)
      if (p)
        for (Familiar* f : p->familiars)
          if (f) f->makeDrawable();
  waitForTextureLoader(true);
  if (textureLoader) textureLoader->setDecodePaused(false);
}

// One standing player is enough to leave everybody as they are; health or shield above zero counts
// as standing only while visible and alive.
void standDownedPlayersUp() {
  const auto standing = [](const sPlayer* p) {
    return p && p->secondVisible && p->isAlive() && (p->hp > 0 || p->shield > 0);
  };
  if (std::any_of(players.begin(), players.end(), standing)) return;
  for (sPlayer* p : players)
    if (p && !standing(p)) {
      p->revive(p->maxHp);
      p->hp = p->maxHp;
    }
}

void prepareRunPlayers() {
  if (currentLevel.levelNumber != 0 && currentLevel.levelNumber != 1) return;
  if (runValues.resumedRun || runState.retryFlag) return;
  // A campaign prepares its players once, when it starts.
  if (playMode.gameMode == kGameModeCampaign) {
    if (runLoadState.campaignPlayersPrepared) return;
    runLoadState.campaignPlayersPrepared = true;
  }
  // Indexes need not start at 0: the first player's own index decides which two count as the
  // leading pair.
  const std::int32_t first = worldLists.firstPlayer           ? worldLists.firstPlayer->index
                             : players.empty() || !players[0] ? 0
                                                              : players[0]->index;
  for (sPlayer* p : players) {
    if (!p) continue;
    // With first at 10, players 10 and 11 read start slots 0 and 1, while player 12 is rebuilt
    // with its present character.
    if (p->index != first && p->index != first + 1) {
      p->setCharacter(p->character, 0, 0);
    } else if (p->index % 10 == 0 || p->index % 10 == 1) {
      // A negative slot holds no choice, so the player keeps its own character.
      const int held = levelDesigner.startCharacters[p->index % 10];
      const int character = held >= 0 ? held : p->character;
      // setCharacter leaves this field to its caller, so it is set here.
      p->character = character;
      p->setCharacter(character, 1, 0);
    }
  }
  runStart.runNumber[0] = runStart.runNumber[1] = crt::rand() % 10000;
  runStart.counter = 0;
  if (playMode.gameMode < kGameModeDaily) {
    addCurrency(runLoadState.pendingCurrency);
    if (currentLevel.levelNumber > 0) runLoadState.pendingCurrency = 0;
  }
  resetPlayerHud();
  if (currentLevel.levelNumber == 1) {
    runStart.levelOneFlags[0] = runStart.levelOneFlags[1] = false;
    if (players.size() >= 2) fxRegistry.load(375);
  }
  if (currentLevel.levelNumber == 0) {
    runStart.hubFlag = false;
    Skull::syncServiceDate(true);
    Skull::syncServiceDate(false);
    // The run counters' block and its retry snapshot start from nothing at the hub.
    runRules.runCounterBlock = {};
    levelSnapshots.runBlock = {};
    for (sPlayer* p : players) {
      if (!p) continue;
      if (directStartFlag)
        p->setPositionXY(63.0f, 49.5f);
      else
        p->setPositionXY(p->index == 0 ? 10.5f : 12.5f, 23.5f);
    }
  }
}

// Points (4,2) and (8,6) give a start at (6,4); an outline of under four points leaves levelLoad
// unchanged.
void setLevelStartPoint(const SpawnEntry& entry) {
  if (entry.outline.size() < 4) return;
  const TilePoint& a = entry.outline[1];
  const TilePoint& b = entry.outline[2];
  levelLoad.startX = (a.x + b.x) / 2;
  levelLoad.startY = (a.y + b.y) / 2;
  levelLoad.explicitStart = true;
}
