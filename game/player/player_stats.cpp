// The player's stat line.
#include "game/run/run_counters.h"
#include "game/world/player.h"

// Copies the values, so the line stays as taken until the next call; the unnamed flag changes
// nothing here.
void sPlayer::collectStats(bool) {
  StatLine& s = statLine;
  s.counters = {runCounters[4].value(), runCounters[5].value(), runCounters[2].value()};
  s.hp = hp, s.maxHp = maxHp, s.energy = energy, s.maxEnergy = maxEnergy;
  s.stats = stats;
  s.bonusStats = bonusStats;
  s.weapons = weaponSlots;
  s.statArray = statArray;
}
