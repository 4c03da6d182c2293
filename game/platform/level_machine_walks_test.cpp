// The main loop's date check, the single-player set-up and the level start
// reach the machines a level load builds: the daily and weekly challenge
// machines and the challenge teleporter of a chunk file loaded as a level.
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_globals.h"
#include "game/core/text_tables.h"
#include "game/frame/chunk_room_harness.h"
#include "game/objects/machine.h"
#include "game/objects/object_services.h"
#include "game/platform/level_start.h"
#include "game/platform/main_loop.h"
#include "game/platform/menu_step.h"
#include "game/world/world_lists.h"

namespace {
class LevelMachineWalks : public zarn::testing::ChunkRoom {
 protected:
  void SetUp() override {
    loopRequests.challengeCheckState = 1;
    loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 0;
    // One cell: the floor, a daily and a weekly challenge machine and a
    // challenge teleporter standing on it.
    std::string chunk = zarn::testing::oneCellChunk();
    chunk += R"({"cat": "o", "id": "DAILYCHALLENGE", "x": 64, "y": 304, "width": 4, "height": 4}, )";
    chunk += R"({"cat": "o", "id": "DAILYCHALLENGEHARD", "x": 192, "y": 304, "width": 4, "height": 4}, )";
    chunk += R"({"cat": "o", "id": "CHALLENGETELEPORTER", "x": 320, "y": 304, "width": 4, "height": 4}])";
    ASSERT_NO_FATAL_FAILURE(loadRoom("challenges.zrlv", chunk));
    daily = machineOfKind(54), weekly = machineOfKind(55), teleporter = machineOfKind(36);
    ASSERT_TRUE(daily && weekly && teleporter);
    for (const auto& list : levelObjectLists) ASSERT_TRUE(list.empty());
  }
  // The level load keeps its machines in the world's machine list.
  static Machine* machineOfKind(int kind) {
    for (sObj* o : worldLists.machines)
      if (auto* m = dynamic_cast<Machine*>(o); m && m->machineKind == kind) return m;
    return nullptr;
  }
  Machine *daily = nullptr, *weekly = nullptr, *teleporter = nullptr;
  platform_testing::Restore<int, int, int> checks_{
      loopRequests.challengeCheckState, loopRequests.dailyEntryState, loopRequests.weeklyEntryState};
};

TEST_F(LevelMachineWalks, TheDateCheckRefreshesTheLevelsMachinesOfItsKindOnly) {
  daily->labelState = weekly->labelState = 2;
  const int dailyBefore = daily->labelRefreshes, weeklyBefore = weekly->labelRefreshes;
  refreshChallengeMachines(54);
  EXPECT_EQ(daily->labelRefreshes, dailyBefore + 1);
  EXPECT_EQ(daily->labelState, 0);
  EXPECT_EQ(weekly->labelRefreshes, weeklyBefore);
  refreshChallengeMachines(55);
  EXPECT_EQ(weekly->labelRefreshes, weeklyBefore + 1);
  EXPECT_EQ(weekly->labelState, 0);
  EXPECT_EQ(daily->labelRefreshes, dailyBefore + 1);
}

TEST_F(LevelMachineWalks, TheFirstSinglePlayerSetUpRefreshesTheLevelsChallengeMachinesInTheirState) {
  singlePlayerSetUp = false;
  daily->labelState = 2;
  weekly->labelState = 1;
  const int dailyBefore = daily->labelRefreshes, weeklyBefore = weekly->labelRefreshes,
            teleporterBefore = teleporter->labelRefreshes;
  loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 2;
  runMenuCommand(15);
  EXPECT_EQ(loopRequests.challengeCheckState, 4);
  EXPECT_EQ(loopRequests.dailyEntryState, 0);
  EXPECT_EQ(daily->labelRefreshes, dailyBefore + 1);
  EXPECT_EQ(weekly->labelRefreshes, weeklyBefore + 1);
  EXPECT_EQ(daily->labelState, 2);  // each keeps its state
  EXPECT_EQ(weekly->labelState, 1);
  EXPECT_EQ(teleporter->labelRefreshes, teleporterBefore);
  // Only the first time.
  runMenuCommand(15);
  EXPECT_EQ(daily->labelRefreshes, dailyBefore + 1);
}

TEST_F(LevelMachineWalks, TheLevelsChallengeTeleporterTakesThePromptText) {
  ASSERT_TRUE(teleporter->hasLabel);
  teleporter->label.text = u"old";
  daily->label.text = u"daily";
  showPromptOnChallengeTeleporters();
  EXPECT_EQ(teleporter->label.text, textById(260).substr(0, 127));
  EXPECT_EQ(daily->label.text, u"daily");
}
}  // namespace
