/*
 * Adds up what a run earns and turns it into lasting statistics. Currency goes to two run
 * counters, while memoria and potentia go to the bank of the mode being played, with a limited
 * share for the other mode's bank. At the run's end the figures are gathered in the run tally, and
 * recordRunResult then reads that tally by index, so the index meanings must agree between the
 * functions.
 */
#include "game/run/run_counters.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/run/run_rules.h"
#include "game/run/run_score.h"

void addCurrency(std::int32_t amount) {
  runCounters[4].add(amount);
  runCounters[5].add(amount);
}
void addMemoria(std::int32_t a) {
  Bank& own =
      playMode.gameMode == kGameModeCampaign ? progressBanks.memoriaCampaign : progressBanks.memoriaStandard;
  Bank& other =
      playMode.gameMode == kGameModeCampaign ? progressBanks.memoriaStandard : progressBanks.memoriaCampaign;
  addHeld(own.amount, a);
  addHeld(own.tally, a);
  // The other bank is topped up to 500 at most: holding 480, a gain of 50 gives it 20. From 500 on
  // it gets nothing.
  if (other.amount < 500) {
    // Subtracting in 64 bits keeps a far negative amount from overflowing.
    const std::int32_t share = heldSum(std::min<std::int64_t>(a, 500 - std::int64_t{other.amount}), 0);
    addHeld(other.amount, share);
    other.tally = share;
  }
}

void addPotentia(std::int32_t a) {
  Bank& own = playMode.gameMode == kGameModeCampaign ? progressBanks.potentiaCampaign
                                                     : progressBanks.potentiaStandard;
  Bank& other = playMode.gameMode == kGameModeCampaign ? progressBanks.potentiaStandard
                                                       : progressBanks.potentiaCampaign;
  addHeld(own.amount, a);
  addHeld(own.tally, a);
  // As with memoria, but up to 100: a bank holding 90 gets 10 of a gain of 25.
  if (other.amount < 100) {
    const std::int32_t share = heldSum(std::min<std::int64_t>(a, 100 - std::int64_t{other.amount}), 0);
    addHeld(other.amount, share);
    addHeld(other.tally, share);
  }
}

// Fills tally places 0, 1 and 3 to 5; the other four are left to storeRunFigures.
void RunResult::storeFinal(std::int32_t currency, std::int32_t memoria, std::int32_t seconds,
                           std::int32_t score) {
  auto& tally = runRules.runTally;
  tally[0].value = static_cast<std::uint32_t>(currentLevel.levelNumber);
  tally[3].value = static_cast<std::uint32_t>(currency);
  tally[4].value = static_cast<std::uint32_t>(memoria);
  tally[5].value = static_cast<std::uint32_t>(seconds);
  tally[1].value = static_cast<std::uint32_t>(score);
}

void storeRunFigures() {
  const Bank& memoria =
      playMode.gameMode == kGameModeCampaign ? progressBanks.memoriaCampaign : progressBanks.memoriaStandard;
  // The tally is unsigned, so a negative currency would turn into a huge number; it is held at 0
  // first.
  RunResult::storeFinal(std::max(0, runCounters[4].value()), memoria.tally,
                        static_cast<std::int32_t>(gameClocks.runClock / 1000), runScore.value());
  auto& tally = runRules.runTally;
  tally[2].value = static_cast<std::uint32_t>(runState.killCounter);
  tally[6].value = static_cast<std::uint32_t>(runStatistics.damageDealt);
  tally[7].value = static_cast<std::uint32_t>(runStatistics.damageTaken[0]);
  tally[8].value = static_cast<std::uint32_t>(runStatistics.largestHit);
}

void recordRunResult(bool won) {
  addStat(0, 1);
  if (won) {
    addStat(1, 1);
    if (playMode.gameMode == kGameModeDaily || playMode.gameMode == kGameModeDailyHard) {
      addStat(20, 1);
      int total = 0;
      for (int b = 0; b < 5; ++b) total += getStat(20, b);
      // addStat has already counted this win, so the tenth daily win over the five blocks unlocks
      // it.
      if (total > 9) unlockAchievement("ACH_CONTENDER", 0);
    }
  } else {
    addStat(2, 1);
    // This loss is counted too: the fiftieth over blocks 0 to 2 unlocks it.
    if (getStat(2, 0) + getStat(2, 1) + getStat(2, 2) > 49) unlockAchievement("ACH_REINCARNATE", 0);
  }
  auto tally = [](int i) { return runRules.runTally[static_cast<std::size_t>(i)].value; };
  // Pairs of statistic and tally place. Seconds add to statistic 3, kills to 4, damage dealt to 5,
  // damage taken to 6 and memoria to 13.
  const int grow[][2] = {{3, 5}, {4, 2}, {5, 6}, {6, 7}, {13, 4}};
  for (const auto& [record, t] : grow) addStat(record, static_cast<std::int32_t>(tally(t)));
  // Bests: the greater tally, or any tally over a record that holds a round
  // thousand above 10,000.
  const int best[][2] = {{7, 8}, {15, 0}};
  for (const auto& [record, t] : best) {
    const std::int32_t held = getStat(record, saveRecords.statisticsBlock);
    const bool round = held > 10000 && held % 1000 == 0;
    // A held 12500 gives way only to a greater tally, but a held 12000 is replaced even by 300.
    if (tally(t) > static_cast<std::uint32_t>(held) || round)
      setStat(record, static_cast<std::int32_t>(tally(t)));
  }
}
