// Test helpers for the run rules: bought upgrade levels in the current mode's
// list.
#pragma once
#include <cstdint>

#include "game/core/game_globals.h"
#include "game/saves/unlock_save.h"

namespace zarn::testing {

// Gives the upgrade with that id the level in the current mode's list,
// adding its entry when the list has none.
inline void setUpgradeLevel(std::int32_t id, std::int32_t level) {
  auto& list = gameMode == 5 ? unlockState.campaignUpgrades : unlockState.standardUpgrades;
  for (UnlockEntry& e : list)
    if (e.upgrade == id) {
      e.level = level;
      return;
    }
  UnlockEntry e;
  e.upgrade = id;
  e.level = level;
  list.push_back(e);
}

// Empties both modes' upgrade lists.
inline void clearUpgradeLevels() {
  unlockState.standardUpgrades.clear();
  unlockState.campaignUpgrades.clear();
}

}  // namespace zarn::testing
