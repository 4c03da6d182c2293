/*
 * Checks how gains and run results land in the global banks and statistics. Game mode 5 makes the
 * campaign banks the current ones, so a gain goes there in full while the standard banks take a
 * share up to a limit of their own. The banks are globals, so each bank test names the ones it
 * saves before it overwrites them.
 */
#include "game/run/run_counters.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/core/game_globals.h"
#include "game/saves/unlock_save.h"
#include "platform/testing/restore.h"

namespace {

TEST(RunCounters, MemoriaSharesUpToTheOtherBanksLimit) {
  const platform_testing::Restore kept(playMode.gameMode, progressBanks.memoriaStandard,
                                       progressBanks.memoriaCampaign, progressBanks.potentiaStandard);
  playMode.gameMode = 5;
  progressBanks.memoriaStandard = {300, 0};
  progressBanks.memoriaCampaign = {};
  // The standard bank has room for 200 of the 300 before its limit of 500, and its tally grows by
  // that 200, not by the whole gain.
  addMemoria(300);
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 500);
  EXPECT_EQ(progressBanks.memoriaStandard.tally, 200);
  EXPECT_EQ(progressBanks.memoriaCampaign.amount, 300);
  // A full standard bank takes nothing more, so its tally stays at 200, while the campaign tally
  // reaches 600.
  addMemoria(300);
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 500);
  EXPECT_EQ(progressBanks.memoriaStandard.tally, 200);
  EXPECT_EQ(progressBanks.memoriaCampaign.tally, 600);

  progressBanks.potentiaStandard = {90, 5};
  // The potentia limit is 100: from 90 only 10 of the 30 fit, and the tally goes from 5 to 15.
  addPotentia(30);
  EXPECT_EQ(progressBanks.potentiaStandard.amount, 100);
  EXPECT_EQ(progressBanks.potentiaStandard.tally, 15);  // the share is added, not set
}

TEST(RunCounters, HugeGainsFromAPartnerStopAtTheBanksRange) {
  const platform_testing::Restore kept(playMode.gameMode, progressBanks.memoriaStandard,
                                       progressBanks.memoriaCampaign, progressBanks.potentiaStandard,
                                       progressBanks.potentiaCampaign);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  playMode.gameMode = 5;  // the campaign's banks are its own, the standard ones the other
  progressBanks.memoriaCampaign = {600, 600};
  progressBanks.memoriaStandard = {};
  progressBanks.potentiaCampaign = {kMax - 800, 0};
  progressBanks.potentiaStandard = {kMin + 5, 0};
  addMemoria(kMax);
  addPotentia(kMax);
  // Two losses are needed to reach the lower end: the first takes the campaign bank from kMax to
  // -1, and only the second would pass kMin.
  addPotentia(kMin);
  addPotentia(kMin);
  EXPECT_EQ(progressBanks.memoriaCampaign.amount, kMax);
  EXPECT_EQ(progressBanks.memoriaCampaign.tally, kMax);
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 500);
  EXPECT_EQ(progressBanks.potentiaCampaign.amount, kMin);
  EXPECT_EQ(progressBanks.potentiaStandard.amount, kMin);
}

TEST(RunCounters, RunResultsCountIntoTheCurrentBlock) {
  const platform_testing::Restore block(saveRecords.statisticsBlock);
  saveRecords.statisticsBlock = 1;
  // Counts are read first and compared as differences, so whatever block 1 already holds does not
  // matter.
  const int runs = getStat(0, 1), lost = getStat(2, 1);
  recordRunResult(false);
  EXPECT_EQ(getStat(0, 1), runs + 1);
  EXPECT_EQ(getStat(2, 1), lost + 1);
  EXPECT_EQ(getStat(60, 1), 0);
  EXPECT_FALSE(unlockAchievement("ACH_REINCARNATE", 0));  // no store here
}

}  // namespace
