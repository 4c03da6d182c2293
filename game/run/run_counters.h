// The run's counters: the masked run counters with the run's currency, the
// memoria and potentia banks, achievements and the run statistics.
#pragma once
#include <array>
#include <cstdint>

#include "game/saves/unlock_save.h"

// A run counter kept as a random base and base + value, so that its plain
// value never stands in memory. Both words wrap modulo 2^32, so the value
// reads back exactly whatever the base.
class MaskedCounter {
 public:
  // Restarts the counter at `value` on a new base below 10000 from the C
  // runtime generator.
  void set(std::int32_t value);
  void add(std::int32_t amount) { masked_ += static_cast<std::uint32_t>(amount); }
  std::int32_t value() const { return static_cast<std::int32_t>(masked_ - base_); }
  std::uint32_t base() const { return base_; }

 private:
  std::uint32_t base_ = 0;
  std::uint32_t masked_ = 0;
};

// The six run counters (the fifth and sixth hold the run's currency).
extern std::array<MaskedCounter, 6> runCounters;

// Adds to the run's currency, held by the fifth and sixth run counters.
void addCurrency(std::int32_t amount);

// The two counters the saves keep: the first is the currency purchases are
// paid from (the fifth run counter); the second is the one addCurrency adds
// to (the sixth), with a separately kept extra part.
inline std::int32_t secondCounterExtra = 0;
inline std::int32_t firstCounterValue() { return runCounters[4].value(); }
inline std::int32_t secondCounterValue() { return runCounters[5].value() + secondCounterExtra; }
// Restoring draws a new base; the second counter's extra part becomes 0.
inline void restoreFirstCounter(std::int32_t value) { runCounters[4].set(value); }
inline void restoreSecondCounter(std::int32_t value) {
  secondCounterExtra = 0;
  runCounters[5].set(value);
}

// The two banks of memoria and potentia (one of game mode 5, one of the
// others) are kept by the unlock save.
void addMemoria(std::int32_t amount);
void addPotentia(std::int32_t amount);

// Unlocks an achievement ("ACH_..."): false in game mode 4, for a null id,
// or without the store's achievements object.
bool unlockAchievement(const char* id, int argument);
// Counts a finished run into the current statistics block.
void recordRunResult(bool won);
