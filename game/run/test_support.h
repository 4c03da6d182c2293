// Test helpers for the run rules: bought upgrade levels in the current mode's
// list.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/core/game_globals.h"
#include "game/run/item_pool.h"
#include "game/run/run_rules.h"
#include "game/saves/unlock_save.h"

namespace zarn::testing {

// Gives the upgrade with that id the level in the current mode's list,
// adding its entry when the list has none.
inline void setUpgradeLevel(std::int32_t id, std::int32_t level) {
  auto& list = playMode.gameMode == 5 ? unlockState.campaignUpgrades : unlockState.standardUpgrades;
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

// Puts the pickup kinds' tables back as they were when it goes out of scope,
// so a test that builds them leaves none for the next one.
class PickupKindsGuard {
 public:
  PickupKindsGuard() : categories_(itemTables.itemCategoryTable), icons_(itemIconNames) {}
  PickupKindsGuard(const PickupKindsGuard&) = delete;
  PickupKindsGuard& operator=(const PickupKindsGuard&) = delete;
  ~PickupKindsGuard() {
    itemTables.itemCategoryTable = categories_;
    itemIconNames = icons_;
  }

 private:
  std::array<std::int8_t, 930> categories_;
  std::array<std::string, 930> icons_;
};

}  // namespace zarn::testing
