// Test helpers of the level passes.
#pragma once
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/stage_records.h"
#include "game/level/chunk_catalogue.h"
#include "game/level/chunk_choice.h"
#include "game/level/level_services.h"
#include "game/level/spawn_entries.h"
#include "game/level/test_support.h"
#include "game/levelgen/level_passes.h"
#include "game/net/chunk_service.h"
#include "game/net/net_session.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "platform/testing/restore.h"
#include "platform/win32/clock.h"
#include "platform/win32/clock_restore.h"

namespace zarn::testing {
// An object entry of the kind: one tile at (x, y), world units, bottom edge at y.
inline SpawnEntry objectEntry(int kind, float x, float y, int intF = 0) {
  SpawnEntry e;
  e.kind = kind;
  e.isObject = 1;
  e.param = intF;
  e.outline = {{x, y + 1}, {x, y}, {x + 1, y}, {x + 1, y + 1}};
  return e;
}

// The one player of the level start's tests, at (7, 3) in a world of its
// own, listed as the game's players while this lives. It clears the level
// it was placed in and puts back the test-run flag and the forced piece,
// which those tests set.
class StartingPlayer {
 public:
  StartingPlayer() { players.push_back(std::unique_ptr<sPlayer>(player)); }
  ~StartingPlayer() {
    clearLevelWorld(0);
    players.clear();
  }
  StartingPlayer(const StartingPlayer&) = delete;
  StartingPlayer& operator=(const StartingPlayer&) = delete;

  b2World world{b2Vec2(0, -9.8f)};
  sPlayer* const player = new sPlayer(&world, 7, 3, 0.1f, 1, -1, 0);

 private:
  platform_testing::Restore<bool, int> kept_{menuFlags.editorTestRun, levelDesigner.forcedPiece};
};

// The run state that generating a level reads and leaves behind, set for an
// offline run on this machine (no co-op role, no online chunks, no editor
// test run, request or forced piece) and put back as it was when the guard
// goes, with the players' start place and the stage records. The clock is
// switched to stepped time, which every level test steps, and goes back to
// the mode it was in with the rest.
class OfflineLevelRun {
 public:
  OfflineLevelRun() {
    std::copy(std::begin(runStages.stageRecords), std::end(runStages.stageRecords), savedRecords_.begin());
    win32::processClock().useSteppedTime(60);
    chunkServiceSetup.onlineChunkMode = 0;
    menuFlags.editorTestRun = false;
    netSession.role = 0;
    levelDesigner.forcedPiece = 0;
    levelRequest.testChunkPath.clear();
  }
  ~OfflineLevelRun() {
    std::copy(savedRecords_.begin(), savedRecords_.end(), std::begin(runStages.stageRecords));
  }
  OfflineLevelRun(const OfflineLevelRun&) = delete;
  OfflineLevelRun& operator=(const OfflineLevelRun&) = delete;

 private:
  // Made first, so that the clock goes back to what the test found last.
  win32::testing::ProcessClockRestore clock_;
  platform_testing::Restore<double> gameClock_{gameClocks.gameClock};
  platform_testing::Restore<int, bool, int, int, std::string, bool, b2Vec2> restore_{
      chunkServiceSetup.onlineChunkMode, menuFlags.editorTestRun,    netSession.role,
      levelDesigner.forcedPiece,         levelRequest.testChunkPath, playerStart.playerStartSet,
      playerStart.playerStartPoint};
  std::array<StageRecord, std::size(runStages.stageRecords)> savedRecords_{};
};

// A run's levels (its first unless another number is asked for), each in
// the stage the options' stage choice names (0 to 7), generated as the run
// flow loads them over the installed level pieces in a game folder of this
// object's own. It clears the last level and
// puts back the run state the loads change.
class FirstLevels {
 public:
  FirstLevels() {
    std::filesystem::copy(std::filesystem::path(ZARN_GAME_DIR) / "tmx", level.folder.path() / "tmx",
                          std::filesystem::copy_options::recursive);
  }
  ~FirstLevels() {
    clearLevelWorld(0);
    levelPlan.runPieces.clear();
    usedChunks.clear();
  }
  FirstLevels(const FirstLevels&) = delete;
  FirstLevels& operator=(const FirstLevels&) = delete;

  void load(int stage, std::int64_t seed, int number = 1) {
    clearLevelWorld(0);
    levelPlan.runPieces.clear();
    usedChunks.clear();
    resetRunSequence();
    rebuildChunkCatalogue();
    for (auto& r : runStages.stageRecords) r = {};
    options.stageOverride = true;
    options.stageOverrideChoice = stage;
    runCourse.runSeed = seed;
    currentLevel.levelNumber = number;
    levelDesigner.forcedPiece = 0;
    levelDesigner.chooseStartStage();
    levelDesigner.reseed(true);
    fetchOnlineChunks();
    levelDesigner.loadLevel(false, {});
  }

  // The theme each stage choice starts its levels in.
  static constexpr int kThemes[8] = {1, 5, 10, 11, 6, 7, 8, 9};

  LevelFolder level;

 private:
  OfflineLevelRun run_;
  platform_testing::Restore<bool, int, std::int64_t, int, int, int> restore_{
      options.stageOverride,    options.stageOverrideChoice, runCourse.runSeed,
      currentLevel.levelNumber, currentLevel.themeNumber,    levelValues.levelKind};
};
}  // namespace zarn::testing
