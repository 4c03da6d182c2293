// The main loop's date check, the single-player set-up and the level start
// reach the machines a level load builds: the daily and hard daily challenge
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
    // One cell: the floor, a daily and a hard daily challenge machine and a
    // challenge teleporter standing on it.
    std::string chunk = zarn::testing::oneCellChunk();
    chunk += R"({"cat": "o", "id": "DAILYCHALLENGE", "x": 64, "y": 304, "width": 4, "height": 4}, )";
    chunk += R"({"cat": "o", "id": "DAILYCHALLENGEHARD", "x": 192, "y": 304, "width": 4, "height": 4}, )";
    chunk += R"({"cat": "o", "id": "CHALLENGETELEPORTER", "x": 320, "y": 304, "width": 4, "height": 4}])";
    ASSERT_NO_FATAL_FAILURE(loadRoom("challenges.zrlv", chunk));
    daily = machineOfKind(54), hard = machineOfKind(55), teleporter = machineOfKind(36);
    ASSERT_TRUE(daily && hard && teleporter);
    for (const auto& list : levelObjectLists) ASSERT_TRUE(list.empty());
  }
  // The level load keeps its machines in the world's machine list.
  static Machine* machineOfKind(int kind) {
    for (sObj* o : worldLists.machines)
      if (auto* m = dynamic_cast<Machine*>(o); m && m->machineKind == kind) return m;
    return nullptr;
  }
  Machine *daily = nullptr, *hard = nullptr, *teleporter = nullptr;
  platform_testing::Restore<int, int, int> checks_{
      loopRequests.challengeCheckState, loopRequests.dailyEntryState, loopRequests.weeklyEntryState};
};

TEST_F(LevelMachineWalks, TheDateCheckRefreshesTheLevelsMachinesOfItsKindOnly) {
  daily->labelState = hard->labelState = 2;
  daily->label.text = hard->label.text = u"stale";
  refreshChallengeMachines(54);
  EXPECT_EQ(daily->label.text, textById(263));  // open: its title alone
  EXPECT_EQ(daily->labelState, 0);
  EXPECT_EQ(hard->label.text, u"stale");
  EXPECT_EQ(hard->labelState, 2);
  daily->label.text = u"stale";
  refreshChallengeMachines(55);
  EXPECT_TRUE(hard->label.text.starts_with(textById(268))) << "the hard daily's title";
  EXPECT_EQ(hard->labelState, 0);
  EXPECT_EQ(daily->label.text, u"stale");
}

TEST_F(LevelMachineWalks, TheFirstSinglePlayerSetUpRefreshesTheLevelsChallengeMachinesInTheirState) {
  singlePlayerSetUp = false;
  daily->labelState = 2;
  hard->labelState = 1;
  daily->label.text = hard->label.text = teleporter->label.text = u"stale";
  loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 2;
  runMenuCommand(15);
  EXPECT_EQ(loopRequests.challengeCheckState, 4);
  EXPECT_EQ(loopRequests.dailyEntryState, 0);
  // Each is redrawn in the state it had: no connection, played.
  EXPECT_EQ(daily->label.text, textById(263) + u"\n" + textById(275) + u"\n(" + textById(276) + u")");
  EXPECT_EQ(hard->label.text, textById(268) + u"\n" + textById(275) + u"\n(" + textById(277) + u")");
  EXPECT_EQ(daily->labelState, 2);
  EXPECT_EQ(hard->labelState, 1);
  EXPECT_EQ(teleporter->label.text, u"stale");
  // Only the first time.
  daily->label.text = u"stale";
  runMenuCommand(15);
  EXPECT_EQ(daily->label.text, u"stale");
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
