// The boss-defeated sequence, the nut spewer of a kill and the run's end.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/loop_state.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/core/text_tables.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/render/render_state.h"
#include "game/run/run_counters.h"
#include "game/run/run_end_hooks.h"
#include "game/run/run_rules.h"
#include "game/run/run_score.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

int victoryMusicTrack() {
  if (runValues.runLoopCount >= 2) return 0;
  switch (currentLevel.themeNumber) {
    case 1: return 35;
    case 5: return 36;
    case 10: return 37;
    case 11: return 38;
    case 6: return 39;
    case 7: return 40;
    default: return 18;
  }
}

std::int32_t bossFightBonus() { return std::max<std::int32_t>(0, kBossFightBonus - std::max(0, runDamageA)); }

namespace {

// Where the fight's texts show: the boss, else the first player.
b2Vec2 rewardPoint(const sUnit* unit) {
  if (unit) return unit->getPosition();
  for (const sPlayer* p : worldLists.players)
    if (p) return p->getPosition();
  return {0, 0};
}

void giveScoreBonus(const sUnit* unit) {
  const std::int32_t bonus = bossFightBonus();
  addScore(bonus);
  const b2Vec2 at = rewardPoint(unit);
  const std::u16string text =
      (bonus > 0 ? textById(593) + crt::wformat(u": +%d!!", bonus) : textById(594) + u". :(").substr(0, 128);
  // The fight's verdict in words, as the partner's copy shows it: not one
  // of the numbers that hiding damage numbers hides.
  worldLists.worldTexts.add(at.x, at.y, text, 7, false, 0, 0, 0, 0, 10000);
  if (!netSession.isHost()) return;
  char line[96];
  std::snprintf(line, sizeof line, "effb %d %d %4.2f %4.2f", bonus, runDamageB, at.x, at.y);
  netSession.queueMessage(line);
}

// Campaign levels give the fight's gains once their record is marked.
bool levelGainsDue() {
  return playMode.gameMode != kGameModeCampaign ||
         (currentLevel.levelNumber >= 1 && campaign.levelBit(currentLevel.levelNumber, 2));
}

}  // namespace

void onEnemyKilled(sUnit* unit) {
  // A boss that keeps its body at zero never goes through the full kill.
  if (unit && !unit->noReward) meetFoe(unit->kind, unit->variant);
  queueSound(256);
  currentLevel.levelStage = kLevelStageBossDefeated;
  gameClocks.stageClock = gameClocks.gameClock;
  levelValues.bossTransitionTime = gameClocks.gameClock;
  frameRender.frontLayerDrift[0] = 2;
  frameRender.frontLayerDrift[1] = 22;
  runValues.defeatedBosses.push_back(currentStageId());
  SoundSystem::stopMusic();
  SoundSystem::playMusic(victoryMusicTrack());
  if (netSession.isHost()) {
    char line[64];
    std::snprintf(line, sizeof line, "gs %d %4.4f", kLevelStageBossDefeated, gameClocks.stageClock);
    netSession.queueMessage(line);
  }
  // A client follows its host's rewards ("effb", "dol").
  if (netSession.isClient()) return;
  if (isGameMode6to9or11()) giveScoreBonus(unit);
  if (levelGainsDue()) applyLevelGains(false, 0, {}, 0, 0);
}

void spawnKillDropEnemy(float x, float y) {
  sUnit* unit = runHooks.placeEnemyAt ? runHooks.placeEnemyAt(66, x, y, netSession.isClient()) : nullptr;
  if (!unit) return;
  unit->spawnTime = gameClocks.gameClock;
  unit->noReward = true;
  const std::string line = unit->spawnCommand();
  // Only a co-op session has a peer to tell.
  if (!line.empty() && (netSession.isHost() || netSession.isClient())) netSession.queueMessage(line);
}

void endRun(int /*mode*/) {
  // A client that the host's "dact" has already taken to the run's end ends
  // nothing more when its own players reach the zone.
  if (netSession.isClient() && loopRunRecord.runFinished) return;
  reportPlaythrough();
  for (sPlayer* p : worldLists.players)
    if (p && runRuleHooks.teleportOut) runRuleHooks.teleportOut(*p);
  if (!netSession.isClient()) {
    // The run's last level record; a host tells its clients, and then that
    // the run is over, so that they end it as it ends here.
    const sPlayer* first = worldLists.players.empty() ? nullptr : worldLists.players.front();
    sendLevelUpdate(99, runScore.value(), static_cast<int>(gameClocks.runClock / 1000), 1,
                    first ? first->character : 0, runState.coop ? 1 : 0, 0);
    if (netSession.isHost()) netSession.queueMessage("dact");
    if (playMode.gameMode == kGameModeDailyHard) clearSkulls();
  }
  storeRunFigures();
  recordRunResult(true);
  loopRunRecord.runFinished = true;
  if (runRuleHooks.wonRun) runRuleHooks.wonRun();
}

sUnit* levelEndObject() { return worldLists.chaseWall.get(); }
