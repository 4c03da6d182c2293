// The player's ability slots and stat line.
#include <algorithm>

#include "game/player/player_tuning.h"
#include "game/run/run_counters.h"
#include "game/world/player.h"

namespace {

// No data gives the characters' own ability slots yet, so every character
// starts alike: its start weapon in the first slot, the other five empty.
std::array<std::int32_t, 6> defaultAbilitySlots(int /*character*/) {
  return {playerTuning.startWeapon, 0, 0, 0, 0, 0};
}

}  // namespace

void sPlayer::resetAbilitySlots() { abilitySlots = defaultAbilitySlots(character); }

void sPlayer::collectStats(bool) {
  StatLine& s = statLine;
  s.counters = {runCounters[4].value(), runCounters[5].value(), runCounters[2].value()};
  s.hp = hp, s.maxHp = maxHp, s.energy = energy, s.maxEnergy = maxEnergy;
  s.stats = stats;
  s.bonusStats = bonusStats;
  s.weapons = weaponSlots;
  s.statArray = statArray;
}
