// The frame's walks over the level's machines reach the machines a level
// load builds (the world's machine list and the rooms' lists), not only the
// level object lists: a challenge teleporter loaded from a chunk file takes
// a warp request and closes its prompt after a challenge announcement.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/frame/chunk_room_harness.h"
#include "game/hud/level_challenge.h"
#include "game/objects/machine.h"
#include "game/objects/object_services.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {
class LevelMachineWalks : public zarn::testing::ChunkRoom {
 protected:
  void SetUp() override {
    runState.warpPending = false;
    // One cell: the floor and a challenge teleporter standing on it.
    std::string chunk = zarn::testing::oneCellChunk();
    chunk += R"({"cat": "o", "id": "CHALLENGETELEPORTER", "x": 224, "y": 304, "width": 4, "height": 4}])";
    ASSERT_NO_FATAL_FAILURE(loadRoom("teleporter.zrlv", chunk));
    for (sObj* o : worldLists.machines)
      if (auto* m = dynamic_cast<Machine*>(o); m && m->machineKind == 36) teleporter = m;
    ASSERT_TRUE(teleporter) << "the level load puts the teleporter in the world's machine list";
    ASSERT_EQ(teleporter->typeId, 180);
    for (const auto& list : levelObjectLists) ASSERT_TRUE(list.empty());
  }
  Machine* teleporter = nullptr;
  // The warp and the challenge's notice as the test found them.
  platform_testing::Restore<bool, bool, double> kept_{runState.warpPending, levelChallenge.objectsNotified,
                                                      levelChallenge.startTime};
};

TEST_F(LevelMachineWalks, AWarpRequestLeavesThroughTheLevelsTeleporterInStateOne) {
  sPlayer* p = addPlayer(5, 3);
  p->local = true;
  frames(2);
  // The teleporter is not ready: the request lapses without a warp.
  teleporter->state = 0;
  p->warpRequest = true;
  p->warpRequestTime = gameClocks.gameClock - 2500;
  frames(1);
  EXPECT_FALSE(p->warpRequest);
  EXPECT_FALSE(runState.warpPending);

  teleporter->state = 1;
  p->warpRequest = true;
  p->warpRequestTime = gameClocks.gameClock - 2500;
  frames(1);
  EXPECT_FALSE(p->warpRequest);
  EXPECT_TRUE(runState.warpPending);
}

TEST_F(LevelMachineWalks, AnAnnouncedChallengeClosesTheLevelsTeleporterPromptOnce) {
  addPlayer(5, 3);
  frames(2);
  teleporter->openPrompt();
  ASSERT_TRUE(teleporter->promptOpen);
  levelChallenge.objectsNotified = false;
  levelChallenge.startTime = gameClocks.gameClock - 4000;
  frames(1);
  EXPECT_TRUE(teleporter->promptOpen) << "not yet 5000 ms after the announcement";
  levelChallenge.startTime = gameClocks.gameClock - 6000;
  frames(1);
  EXPECT_FALSE(teleporter->promptOpen);
  EXPECT_TRUE(levelChallenge.objectsNotified);
  // Once per announcement: a prompt opened again stays open.
  teleporter->openPrompt();
  frames(1);
  EXPECT_TRUE(teleporter->promptOpen);
}

TEST_F(LevelMachineWalks, EveryMachineOfTheLevelOnce) {
  const platform_testing::AtScopeEnd cleanUp([&] { levelObjectLists[2].clear(); });
  auto* loose = worldLists.looseObjects.push_back(std::make_unique<Machine>(180, 14));
  levelObjectLists[2].push_back(std::make_unique<Machine>(180, 54));
  const std::vector<Machine*> all = levelMachines();
  EXPECT_EQ(std::count(all.begin(), all.end(), teleporter), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), loose), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), levelObjectLists[2][0].get()), 1);
  for (Machine* m : all) EXPECT_NE(m, nullptr);
}
}  // namespace
