// Test helpers of the level code: a temporary game folder as the working
// folder with the log captured, the tile art registered, and the level and
// run state reset.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/core/test_support.h"
#include "game/level/tile_art.h"
#include "game/level/tile_layout.h"
#include "game/render/fx_registry.h"
#include "game/run/run_values.h"
#include "game/run/test_support.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"
#include "platform/win32/test_folder.h"

namespace zarn::testing {

inline void resetLevelState() {
  TileArt::clearAll();
  levelMarks.levelHasShop = levelMarks.fixedShopPlaced = levelMarks.chanceShopPlaced = false;
  levelMarks.chanceShopMisses = 0;
  levelMarks.ecMinibossAreaSet = false;
  levelMarks.dallyPoints.clear();
  levelMarks.dallyVariant = 0;
  for (auto& c : levelMarks.hazardLinkCounters) c = 0;
  playMode.gameMode = 0;
  currentLevel.levelNumber = 2;
  currentLevel.themeNumber = 1;
  runValues.runLoopCount = 0;
  // The direct start is the tutorial-complete flag itself: the fixtures that
  // call this put it back (with LevelStateRestore).
  runValues.resumedRun = directStartFlag = runValues.guaranteedShops = runValues.hazardSlowdown =
      runValues.altCharacterPresent = false;
  runValues.debugChestsEnabled = runValues.slowedMechanisms = false;
  levelValues.levelKind = 1;
  levelValues.levelChallengeKind = 0;
  zarn::testing::clearUpgradeLevels();
}

// What resetLevelState sets, put back as a test found it when the guard
// ends (the tile art is the test's own, cleared).
class LevelStateRestore {
  platform_testing::Restore<decltype(unlockState.standardUpgrades), decltype(unlockState.campaignUpgrades)>
      upgrades_{unlockState.standardUpgrades, unlockState.campaignUpgrades};
  platform_testing::Restore<bool, bool, bool, std::int32_t, bool, std::vector<TilePoint>, std::int32_t>
      level_{levelMarks.levelHasShop,     levelMarks.fixedShopPlaced,   levelMarks.chanceShopPlaced,
             levelMarks.chanceShopMisses, levelMarks.ecMinibossAreaSet, levelMarks.dallyPoints,
             levelMarks.dallyVariant};
  platform_testing::Restore<int, int, int, int, int, int> numbers_{
      playMode.gameMode,      currentLevel.levelNumber, currentLevel.themeNumber,
      runValues.runLoopCount, levelValues.levelKind,    levelValues.levelChallengeKind};
  // The effects a level's enemy waves asked for.
  platform_testing::Restore<decltype(fxRegistry.requested)> fxRequested_{fxRegistry.requested};
  platform_testing::Restore<bool, bool, bool, bool, bool, bool, bool> flags_{
      runValues.resumedRun,          directStartFlag,
      runValues.guaranteedShops,     runValues.hazardSlowdown,
      runValues.altCharacterPresent, runValues.debugChestsEnabled,
      runValues.slowedMechanisms};
  // The hazard groups' link counters, a plain array, copied element by element.
  struct KeptLinks {
    KeptLinks() {
      std::copy(std::begin(levelMarks.hazardLinkCounters), std::end(levelMarks.hazardLinkCounters),
                saved.begin());
    }
    ~KeptLinks() { std::copy(saved.begin(), saved.end(), std::begin(levelMarks.hazardLinkCounters)); }
    KeptLinks(const KeptLinks&) = delete;
    KeptLinks& operator=(const KeptLinks&) = delete;
    std::array<std::int32_t, std::size(levelMarks.hazardLinkCounters)> saved{};
  } links_;
};

// The generation faults levelAssert logged since the capture began.
inline int assertionFaults(LogCapture& log) {
  int n = 0;
  for (const std::string& l : log.lines()) n += l.rfind("ASSERTION FAILED: ", 0) == 0;
  return n;
}

class LevelFolder {
 public:
  LevelFolder() : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder.path());
    FrameClock::restart();
    if (tileArtIndex.decorKinds.empty()) TileArt::registerTileArt();
    resetLevelState();
  }
  ~LevelFolder() {
    TileArt::clearAll();
    std::filesystem::current_path(old_);
  }
  LevelFolder(const LevelFolder&) = delete;
  LevelFolder& operator=(const LevelFolder&) = delete;

  win32::testing::TestFolder folder;
  LogCapture log;

 private:
  std::filesystem::path old_;
  LevelStateRestore levelState_;
};

// A layout ready for the quad builders: a room of the size in sections at
// the origin in level tiles, with its quad lists and autotile grid.
inline void prepareLayout(TileLayout& l, int width, int height, int originX = 0, int originY = 0) {
  l.isChunkFile = 1;
  l.properties.mapWidth = width;
  l.properties.mapHeight = height;
  l.originX = originX;
  l.originY = originY;
  l.currentQuads = l.newQuadList();
  l.foregroundQuads = l.newQuadList();
  l.backgroundQuads = l.newQuadList();
  l.spareQuads = l.newQuadList();
  l.autotileGrid.assign(static_cast<std::size_t>(width) * 30 + 4,
                        std::vector<std::int32_t>(static_cast<std::size_t>(height) * 24 + 4, 0));
}

}  // namespace zarn::testing
