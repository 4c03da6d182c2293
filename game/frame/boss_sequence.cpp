// The boss encounter's opening: music and intro roars (stage 6), the intro
// overlay and the health fill (stage 7), and the fight until the last boss
// falls (stage 8).
#include <cstdio>
#include <vector>

#include "game/bosses/boss_conventions.h"
#include "game/bosses/bosses.h"
#include "game/core/game_globals.h"
#include "game/core/run_globals.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/tall_bro.h"
#include "game/frame/world_update.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/levelgen/level_loading.h"
#include "game/net/net_session.h"
#include "game/objects/gate_rules.h"
#include "game/render/drawable.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/world_lists.h"

namespace {
// Gathers the rank 3 units of the room block anew on each call. The pointers are borrowed from the
// rooms. The order is room by room, and it matters: stageFight keeps the kind of the last boss
// listed.
std::vector<sUnit*> blockBosses() {
  std::vector<sUnit*> bosses;
  for (Room* r : levelRoomState.roomBlock)
    for (sUnit* u : r->units)
      if (u && u->unitRank == 3) bosses.push_back(u);
  return bosses;
}

// The room of the block whose unit list holds the unit: a boss may stand
// over the edge of its own room.
Room* roomHolding(const sUnit* unit) {
  for (Room* r : levelRoomState.roomBlock)
    for (sUnit* u : r->units)
      if (u == unit) return r;
  return nullptr;
}

// The time goes out with four decimals: stage 7 at 1234.5 gives "gs 7 1234.5000".
void sendStage(int stage, double time) {
  char line[64];
  std::snprintf(line, sizeof line, "gs %d %4.4f", stage, time);
  netSession.queueMessage(line);
}

// 0 means the kind has no intro sound, and stageIntro then queues nothing.
int introSound(int type) {
  switch (type) {
    case 138: return 259;
    case 139: return 283;
    case 141: return 292;
    case 142: return 273;
    case 145: return 264;
    case 149: return 280;
    case 150: return 281;
    default: return 0;
  }
}

int bossMusic() {
  int track = currentLevel.themeNumber == 5    ? 26
              : currentLevel.themeNumber == 10 ? 27
              : currentLevel.themeNumber == 11 ? 28
              : currentLevel.themeNumber == 6  ? 29
              : currentLevel.themeNumber == 7  ? 30
                                               : 25;
  // A run on its second pass through the stages has a boss music of its own,
  // any later pass another.
  if (runValues.runLoopCount == 1) track = 33;
  // The pass count overrides the theme's track: theme 5 gives 26 on the first pass, 33 on the
  // second and 34 from the third on.
  if (runValues.runLoopCount >= 2) track = 34;
  return track;
}

void stageIntro() {
  if (!(gameClocks.gameClock > gameClocks.stageClock + 500)) return;
  SoundSystem::playMusic(bossMusic());
  bool allReady = true;
  for (sUnit* boss : blockBosses()) {
    if (boss->startIntro())
      if (const int sound = introSound(boss->kind)) queueSound(sound);
    // An unfinished intro holds the stage for at most 8000 on the clock: begun at 10000, the stage
    // moves on once the clock is past 18000, whatever the boss is doing.
    if (!boss->introFinished() && !(gameClocks.gameClock > gameClocks.stageClock + 8000)) allReady = false;
    auto* zen = boss->kind == kUnitBossZen ? dynamic_cast<BossZen*>(boss) : nullptr;
    // Hidden idle doodads of the boss's room appear when animation 104 plays; arenaShown keeps
    // this to one time.
    if (zen && !zen->arenaShown && boss->drawable && boss->drawable->currentAnimation(0) == 104) {
      zen->arenaShown = true;
      if (Room* room = roomHolding(boss))
        for (sObj* o : room->objects[4])
          if (o && o->kind == kObjIdleDoodad) o->visible = true;
    }
  }
  if (allReady) {
    currentLevel.levelStage = kLevelStageBossHealthFill;
    // Restarted here because stageFill measures its 5000 limit from this clock.
    gameClocks.stageClock = gameClocks.gameClock;
    sendStage(kLevelStageBossHealthFill, gameClocks.stageClock);
  }
}

void stageFill() {
  const std::vector<sUnit*> bosses = blockBosses();
  // While switchOn returns true the fill waits. A block without bosses skips the overlay and goes
  // straight on to the fight.
  if (!bosses.empty() && bossIntroOverlay.switchOn(currentLevel.themeNumber)) return;
  bool allFull = true, anyBoss = false;
  std::vector<float> maxima;
  for (sUnit* boss : bosses) {
    maxima.push_back(static_cast<float>(boss->maxHp));
    boss->visible = true;
    const std::int64_t before = boss->hp;
    // A negative hit heals. The rate fills an empty bar in 2000 of clock time: 100000 max hp with
    // a frame step of 16 gives -800. The cast drops fractions, so a very small maximum can heal 0
    // per frame; the time limit below still ends the stage.
    const auto heal =
        static_cast<std::int64_t>(-(static_cast<float>(boss->maxHp) / 2000 * gameClocks.frameStep));
    netSession.queueMessage(boss->applyHit(heal, true, false, false));
    if (auto* tall = boss->kind == kUnitTallBro ? dynamic_cast<TallBro*>(boss) : nullptr) {
      const std::int64_t quarter = boss->maxHp / 4;
      // True only on the frame that crosses the quarter: with 1000 max hp, going from 248 to 256
      // passes 250.
      if (boss->hp >= quarter && before < quarter && !worldLists.hud.bossBar.exiting) tall->beginCollapse();
      if (tall->collapseFinished()) {
        worldLists.hud.dismissBossBar();
        queueSharedSound(SoundRequest(256), true);
        if (netSession.isHost()) netSession.queueMessage("trighp");
      }
    }
    // The tick time is shared by all bosses, so several bosses filling together still make one
    // tick per 50.
    if (gameClocks.gameClock > bossStageTimes.fillTickTime + 50) {
      queueSoundAt(257, boss->x(), boss->y());
      bossStageTimes.fillTickTime = gameClocks.gameClock;
    }
    if (boss->hp < boss->maxHp) allFull = false;
    anyBoss = true;
  }
  if (anyBoss) worldLists.hud.layoutBossBar(static_cast<int>(maxima.size()), maxima.data());
  if (allFull || !anyBoss || gameClocks.gameClock >= gameClocks.stageClock + 5000) {
    currentLevel.levelStage = kLevelStageBossFight;
    pauseAllSounds(false);
    sendStage(kLevelStageBossFight, gameClocks.stageClock);
    if (currentLevel.levelNumber == 8 && runCourse.runStageNumber == 2)
      bossStageTimes.bossFightStart = gameClocks.gameClock;
    runDamageA = 0;  // the fight's bonus counts the hits of this fight only
    // Tops up bosses that the time limit caught before they were full.
    for (sUnit* boss : bosses) boss->setHp(boss->maxHp);
  }
}

void stageFight() {
  bool allDown = true;
  sUnit* candidate = nullptr;
  int lastType = 0;
  for (sUnit* boss : blockBosses()) {
    lastType = boss->kind;
    // This kind is judged by its hp instead of the dead flag, and never becomes the candidate in
    // this loop.
    if (boss->kind == kUnitBossClock) {
      if (boss->hp > 0) allDown = false;
      continue;
    }
    // Of the bosses that died less than 500 ago, the latest wins: at clock 20000, deaths at 19600
    // and 19800 both qualify and 19800 is taken.
    if (static_cast<float>(boss->deathTime) + 500 > gameClocks.gameClock &&
        (!candidate || boss->deathTime > candidate->deathTime))
      candidate = boss;
    if (!boss->dead) allDown = false;
  }
  if (!allDown) return;
  openDefeatedBossGates();
  if (lastType == 161) candidate = BossClock::findMostRecent();
  if (netSession.isClient()) {
    // A client reports the defeat only for a recent candidate with one of these kind words;
    // otherwise it just opens the gates.
    if (candidate && (candidate->kindWord == 0 || candidate->kindWord == 11 || candidate->kindWord == 22)) {
      onEnemyKilled(candidate);
      showBossDefeat(candidate, gameClocks.gameClock);
    }
    return;
  }
  onEnemyKilled(candidate);
  showBossDefeat(candidate, gameClocks.gameClock);
}
}  // namespace

void runBossSequence() {
  // One stage runs per call, so a stage set by a handler first acts on the next call.
  switch (currentLevel.levelStage) {
    case kLevelStageBossIntro: stageIntro(); break;
    case kLevelStageBossHealthFill: stageFill(); break;
    case kLevelStageBossFight: stageFight(); break;
    default: break;
  }
}
