/*
 * Holds the run-modifier queries, the masked counters and the achievement unlock, working on the
 * shared runMarks, runCounters and platform objects.
 */
#include "game/core/run_globals.h"

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/network_base.h"
#include "game/core/platform.h"
#include "platform/win32/crt.h"

// A modifier is active while its level is above 0: the levels are the one
// state, which the run-modifier page and the co-op partner change.
bool isSkullActive(int index) {
  // The range test must come first: index -1 or 17 ends here as false before the array is read.
  return index >= 0 && index < static_cast<int>(runMarks.skulls.size()) &&
         runMarks.skulls[static_cast<std::size_t>(index)].level > 0;
}
void clearSkulls() {
  for (Skull& s : runMarks.skulls) s.level = 0;
}

int skullValue(int index) {
  return isSkullActive(index) ? runMarks.skulls[static_cast<std::size_t>(index)].level : 0;
}

void MaskedCounter::set(std::int32_t value) {
  base_ = static_cast<std::uint32_t>(crt::rand() % 10000);
  // Unsigned wrapping keeps negative values exact: base 0 with value -1 stores 4294967295, and
  // value() reads back -1.
  masked_ = base_ + static_cast<std::uint32_t>(value);
}

namespace {
std::array<MaskedCounter, 6> initialCounters() {
  std::array<MaskedCounter, 6> counters;
  for (auto& c : counters) c.set(0);
  return counters;
}
}  // namespace

// Filled during static initialization, which takes six draws from the C runtime generator.
std::array<MaskedCounter, 6> runCounters = initialCounters();

bool unlockAchievement(const char* id, int argument) {
  if (playMode.gameMode == kGameModeCasual || !id || !platform) return false;
  NetworkBase* network = platform->getNetwork();
  Achievements* achievements = network ? network->getAchievements() : nullptr;
  // A refused unlock returns false before the log line, so the log names only unlocks the store
  // object accepted.
  if (!achievements || !achievements->unlock(id, argument)) return false;
  logf("DEBUGACHIEVEMENT: %s", id);
  return true;
}
