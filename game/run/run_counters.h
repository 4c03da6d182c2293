// The run's counters: the masked run counters with the run's currency, the
// memoria and potentia banks, achievements and the run statistics.
#pragma once
#include <array>
#include <cstdint>

#include "game/core/run_globals.h"
#include "game/saves/unlock_save.h"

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

// The figures of a run's summary page, kept in the run tally.
namespace RunResult {
// Stores the level number reached, the currency held, the memoria gained,
// the run time in seconds and the score.
void storeFinal(std::int32_t currency, std::int32_t memoria, std::int32_t seconds, std::int32_t score);
}  // namespace RunResult

// Fills the run tally as the run ends: the final figures of the run as it
// stands, then the kills and the damage counted while it was played. Before
// recordRunResult, which counts the tally into the statistics.
void storeRunFigures();

// Counts a finished run into the current statistics block.
void recordRunResult(bool won);
