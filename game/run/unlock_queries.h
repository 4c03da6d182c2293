// What the level's objects ask of the player's unlocks and the run's
// switches when a room is built.
#pragma once
#include <cstdint>

#include "game/saves/unlock_save.h"

// The unlocked item ids 400 to 451.
inline unsigned countUnlockedRange() {
  unsigned n = 0;
  for (int i = 400; i <= 451; ++i) n += unlockState.itemPoolFlags[static_cast<std::size_t>(i)] ? 1 : 0;
  return n;
}
// Some record of the two upgrade lists holds a bought level (its count is
// positive), whichever mode it belongs to.
inline bool anyUpgradeAvailable() {
  for (const auto* list : {&unlockState.standardUpgrades, &unlockState.campaignUpgrades})
    for (const UnlockEntry& e : *list)
      if (e.level > 0) return true;
  return false;
}

// The level's undeveloped-machine and pod auto-activate switches.
inline constexpr bool undevelopedMachineSwitch = false;
inline constexpr bool podAutoActivateSwitch = false;
// The chance-slot rolls since the last slot machine, kept across the run's levels.
inline std::int32_t slotStreak = 0;
