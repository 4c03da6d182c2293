#include "game/run/run_counters.h"

#include <gtest/gtest.h>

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
  addMemoria(300);
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 500);
  EXPECT_EQ(progressBanks.memoriaStandard.tally, 200);
  EXPECT_EQ(progressBanks.memoriaCampaign.amount, 300);
  addMemoria(300);
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 500);
  EXPECT_EQ(progressBanks.memoriaStandard.tally, 200);
  EXPECT_EQ(progressBanks.memoriaCampaign.tally, 600);

  progressBanks.potentiaStandard = {90, 5};
  addPotentia(30);
  EXPECT_EQ(progressBanks.potentiaStandard.amount, 100);
  EXPECT_EQ(progressBanks.potentiaStandard.tally, 15);  // the share is added, not set
}

TEST(RunCounters, RunResultsCountIntoTheCurrentBlock) {
  const platform_testing::Restore block(saveRecords.statisticsBlock);
  saveRecords.statisticsBlock = 1;
  const int runs = getStat(0, 1), lost = getStat(2, 1);
  recordRunResult(false);
  EXPECT_EQ(getStat(0, 1), runs + 1);
  EXPECT_EQ(getStat(2, 1), lost + 1);
  EXPECT_EQ(getStat(60, 1), 0);
  EXPECT_FALSE(unlockAchievement("ACH_REINCARNATE", 0));  // no store here
}

}  // namespace
