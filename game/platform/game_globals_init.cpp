// The start-up and the run reset of the game globals: they set the state of
// subsystems (effects, run rules and counters, the menu's flags) and make the
// platform, so they sit at the top.
#include "game/bosses/bosses.h"
#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/loop_state.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/stage_records.h"
#include "game/enemies/familiar.h"
#include "game/enemies/unit_contacts.h"
#include "game/frame/world_update.h"
#include "game/fx/vfx.h"
#include "game/level/level_services.h"
#include "game/platform/menu_step.h"
#include "game/platform/platform_dx9.h"
#include "game/run/item_effects.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"

namespace {
void resetWarpState() {
  gameGlobals.lastWarpSource = GameGlobals::kNoWarpSource;
  runState.warpX = runState.warpY = kWarpPointStart;
  runState.warpPointX = runState.warpPointY = kWarpPointStart;
  gameGlobals.teleportInPending = true;
}
}  // namespace

void GameGlobals::init() {
  platform = new Platform_Windows_DX9();
  screenState.screenWidth = screenState.displayWidth = 1280;
  screenState.screenHeight = screenState.displayHeight = 800;
  gameClocks.frameStep = 17;
  currentLevel.levelNumber = -1;
  currentLevel.themeNumber = runTheme = 17;
  currentLevel.levelStage = kLevelStageInitial;
  playMode.runPlayerCount = playMode.processPlayerCount = 1;
  currentLevel.levelLive = true;
  currentLevel.levelTransition = currentLevel.gameOverFlag = false;
  runMarks.achievementConditionFlags[0] = runMarks.achievementConditionFlags[1] = true;
  currentLevel.bossStepBonus = 3;
  screenState.noticeTextUnit = 16;
  resetWarpState();
  clearRunItemEffects();
  gameClocks.gameClock = FrameClock::nowMs();
  for (double& stamp : levelStamps) stamp = gameClocks.gameClock;
  layoutScreen();
  vfx = VFX{};
  keyBindings = KeyBindings{};
  for (std::size_t k = 0; k < fixtureTags.size(); ++k) fixtureTags[k] = static_cast<std::int32_t>(k);
}

void GameGlobals::resetRun() {
  currentLevel.levelNumber = -1;
  currentLevel.levelLive = true;
  currentLevel.levelTransition = false;
  currentLevel.gameOverFlag = false;
  runState.retryFlag = false;         // a retry the run was waiting for goes with it
  loopRunRecord.runFinished = false;  // and a won run's mark: the next run can end again
  gameClocks.gameClock = static_cast<double>(FrameClock::nowMs());
  for (double& stamp : levelStamps) stamp = gameClocks.gameClock;
  for (double& v : resetPairs) v = -1;
  difficulty = 1;
  gameClocks.frameStep = 17;
  if (pendingHub) {
    pendingHub = false;
    menuFlags.hubMusic = true;
  }
  runText.clear();
  processedIds.clear();              // a lost run's unsent hits do not reach the next run's host
  runValues.defeatedBosses.clear();  // the bosses of this run only
  // The kills and the damage the next run's summary counts.
  runState.killCounter = 0;
  runStatistics.damageTaken[0] = runStatistics.damageTaken[1] = runStatistics.damageTaken[2] = 0;
  runStatistics.damageDealt = runStatistics.largestHit = 0;
  runMarks.achievementConditionFlags[0] = runMarks.achievementConditionFlags[1] = true;
  // A campaign keeps its first two counters across the return to the menu.
  for (std::size_t i = 0; i < runCounters.size(); ++i)
    if (i >= 2 || playMode.gameMode != kGameModeCampaign) runCounters[i].set(0);
  currentLevel.themeNumber = runTheme = 17;
  currentLevel.levelStage = kLevelStageInitial;
  playMode.processPlayerCount = 1;
  screenState.noticeTextUnit = 16;
  // Raised so that the sound system sends the zeros at its next update.
  musicProgress.levelProgress = musicProgress.bossProgress = 0;
  musicProgress.levelProgressChanged = musicProgress.bossProgressChanged = true;
  resetWarpState();
  screenState.noticeText.clear();
  // The run-wide item effects on familiars and bats, the bosses' curse and
  // the item room.
  familiarRateItems = 0;
  batSwoopsStopped = false;
  runMarks.tougherEnemiesCurse = false;
  runValues.itemRoomFlag = false;
  // What the run collected and won counts for that run only.
  runState.worldModules = 0;
  runValues.challengesCompleted = 0;
  // The final zone's visits and the passes through the stages count within
  // one run.
  levelFlow.stage15Count = 0;
  runValues.runLoopCount = 0;
  // The least-played draw of the next run counts its own stages only, and
  // the stage records (their flags too) belong to the run that set them.
  stageUses.clear();
  for (StageRecord& record : runStages.stageRecords) record = {};
  // The next run's clock may start below the last fill tick (a co-op hub
  // starts at 0), which would keep its bar fill silent.
  bossStageTimes.fillTickTime = 0;
}
