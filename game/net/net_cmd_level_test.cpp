/*
 * Runs level lines as text against the fake world and checks the clocks, the sync phase, the hook
 * calls, the sound queue and the outgoing lines. A test that sets no role runs as a client; role 1
 * is the host. Phase 8 is waiting for the start and 9 is running, so tests pick a phase to steer
 * what a "g" or "wlv" line does. The state under test is largely global, so the fixture resets
 * what the tests share and each test sets the rest itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/net/net_world_fixture.h"
#include "platform/testing/restore.h"

namespace {

// User ids in the order the hook reported them. It sits outside the fixture because the hook's
// lambda captures nothing; SetUp empties it for each test.
std::vector<std::uint64_t> loaded;

// Begins each test at clock 100 in level 1, which allows "delm" and makes a start set the players
// up.
class LevelCmd : public LoggedNetWorldTest {
 protected:
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    loaded.clear();
    netPeerHooks.setLevelLoaded = [](std::uint64_t user) { loaded.push_back(user); };
    gameClocks.gameClock = 100;
    currentLevel.levelNumber = 1;
    // The sound queue is static, so it is emptied before and after each test; a sound left over
    // would shift the indices checked later.
    SoundSystem::resetState();
  }
  void TearDown() override {
    SoundSystem::resetState();
    LoggedNetWorldTest::TearDown();
  }
};

TEST_F(LevelCmd, LoadedAndWaitingMarkPeersAndTheHostRelaysOnlyLoaded) {
  static bool kept = false;
  kept = false;
  // Answers true once and then false, like a kept peer that is used up by being taken.
  netPeerHooks.takeKeptPeer = [](int) { return std::exchange(kept, false); };
  static std::vector<double> starts;
  starts.clear();
  netPeerHooks.sendStartTime = [](double t) { starts.push_back(t); };
  world.addPlayer(0, 1, true);
  world.addPlayer(10, 2, false);
  netSession.role = 1;
  // Number 0 is the local player, so neither line may mark or relay anything.
  run({"wl 0 1", "wlv 0"});  // our own number
  EXPECT_TRUE(loaded.empty());
  EXPECT_TRUE(netSession.outgoingLines.empty());
  run({"wl 10 1"});
  // The line names number 10, but the hook receives user id 2.
  EXPECT_EQ(loaded, std::vector<std::uint64_t>{2});
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"wl 10 1"});
  EXPECT_TRUE(world.noticeText.empty());  // never left
  kept = true;
  // The running phase, in which a waiting client is sent the current clock, 100.
  netSession.syncPhase = 9;
  run({"wlv 10"});
  EXPECT_EQ(starts, std::vector<double>{100});
  EXPECT_EQ(world.noticeText, u"joined");
  EXPECT_EQ(netSession.outgoingLines.size(), 1u);  // "wlv" is not relayed
}

// In phase 7 the lines raise the retry count from 0 to 6 and change nothing else; the seventh line
// is taken although the phase is still wrong.
TEST_F(LevelCmd, StartOutsidePhaseEightIsDroppedSixTimesThenTaken) {
  FakePlayer& p = world.addPlayer(10, 2, true);
  netSession.syncPhase = 7;
  // Not zero, so the test can tell that dropped starts leave this count alone and that the
  // accepted one clears it.
  stageLoadStatus.retries = 3;
  for (int i = 0; i < 6; ++i) run({"g 5000.0000"});
  EXPECT_EQ(netLevelSync.startRetries, 6);
  EXPECT_EQ(stageLoadStatus.retries, 3);
  EXPECT_TRUE(world.levelStarts.empty());
  EXPECT_EQ(gameClocks.gameClock, 100);
  // A start position set aside earlier must be used once the level starts, moving the player to x
  // 4.
  p.hasPendingStart = true;
  p.startX = 4, p.startY = 5;
  run({"g 5123.5000"});
  EXPECT_EQ(netSession.syncPhase, 9);
  EXPECT_EQ(netLevelSync.startRetries, 0);
  EXPECT_EQ(stageLoadStatus.retries, 0);  // the started level's count begins again
  EXPECT_EQ(gameClocks.gameClock, 5123.5);
  EXPECT_EQ(gameClocks.levelStartTime, 5123.5);
  ASSERT_EQ(world.levelStarts.size(), 1u);
  // The second value says whether this was a first level: true here at level 1, false at level 3
  // below.
  EXPECT_TRUE(world.levelStarts[0].second);
  EXPECT_EQ(world.pages, std::vector<int>{0});
  EXPECT_EQ(p.setups, 1);
  EXPECT_TRUE(p.hidden);
  EXPECT_FLOAT_EQ(p.x, 4);
  // In phase 8 it starts at once; after level 1 the players are not set up again.
  currentLevel.levelNumber = 3;
  netSession.syncPhase = 8;
  run({"g 9000"});
  EXPECT_EQ(world.levelStarts.size(), 2u);
  EXPECT_FALSE(world.levelStarts[1].second);
  EXPECT_EQ(p.setups, 1);
}

// A start time that is no number never reaches the clocks, and counts as
// no start line at all.
TEST_F(LevelCmd, AStartTimeThatIsNoNumberIsDropped) {
  // Not-a-number and both infinities, each tried in two phases.
  for (const char* line : {"g nan", "g inf", "g -inf", "g -nan"}) {
    SCOPED_TRACE(line);
    // In phase 8 a good time would start the level at once, so unchanged clocks show that the
    // value was refused.
    netSession.syncPhase = 8;
    run({line});
    EXPECT_EQ(gameClocks.gameClock, 100);
    EXPECT_EQ(netSession.syncPhase, 8);
    EXPECT_TRUE(world.levelStarts.empty());
    // In phase 7 a good line would count as a retry; 0 shows that the time is checked before the
    // count.
    netSession.syncPhase = 7;
    run({line});
    EXPECT_EQ(netLevelSync.startRetries, 0);
  }
  EXPECT_NE(logText().find("NETWARN: dropped g: field 1 (time) out of range"), std::string::npos);
}

// The host's clock and the level state's time never take a value that is no
// number: the line is dropped whole and logged, as a start line is.
TEST_F(LevelCmd, HostTimesThatAreNoNumberAreDroppedAndLogged) {
  // Puts these two globals back even when an assertion leaves the test early, so later tests don't
  // inherit them.
  const platform_testing::AtScopeEnd cleanUp([&] {
    gameClocks.levelStartTime = 0;
    netPump.stateLineCounter = 0;
  });
  struct Case {
    const char* line;
    const char* log;
  } cases[] = {
      {"ps 1 inf", "NETWARN: dropped ps: field 2 (time) out of range"},
      {"ps 1 nan", "NETWARN: dropped ps: field 2 (time) out of range"},
      {"ps 1 -inf", "NETWARN: dropped ps: field 2 (time) out of range"},
      {"gs 6 nan", "NETWARN: dropped gs: field 2 (time) out of range"},
      {"gs 9 inf", "NETWARN: dropped gs: field 2 (time) out of range"},
      {"gs 1 -nan", "NETWARN: dropped gs: field 2 (time) out of range"},
  };
  netSession.role = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Every case starts from the same marked values, none equal to what its line carries, so a
    // single field written before the check would show.
    gameClocks.gameClock = 100;
    gameClocks.levelStartTime = 50;
    world.trailStamp = {3, 40};
    netPump.stateLineCounter = 3;
    world.state = 0, world.stateTime = -1, world.bossTransition = -1;
    run({c.line});
    EXPECT_EQ(gameClocks.gameClock, 100);
    EXPECT_EQ(gameClocks.levelStartTime, 50);
    EXPECT_EQ(world.trailStamp, (std::pair<std::uint32_t, double>{3, 40}));
    EXPECT_EQ(netPump.stateLineCounter, 3);
    EXPECT_EQ(world.state, 0);
    EXPECT_EQ(world.stateTime, -1);
    EXPECT_EQ(world.bossTransition, -1);
    EXPECT_NE(logText().find(c.log), std::string::npos);
  }
  // A finite time still goes through both.
  run({"ps 1 5000", "gs 6 800"});
  EXPECT_EQ(gameClocks.gameClock, 5000);
  EXPECT_EQ(world.trailStamp, (std::pair<std::uint32_t, double>{1, 5000}));
  EXPECT_EQ(world.state, 6);
  EXPECT_EQ(world.bossTransition, 800);
}

// The first request arrives on a client and must neither send nor count; the same line on the host
// does both each time.
TEST_F(LevelCmd, RetryResendsTheSkeletonOnTheHostOnly) {
  static int sent = 0;
  sent = 0;
  netPeerHooks.sendLevelSkeleton = [] { ++sent; };
  stageLoadStatus.retries = 0;
  run({"retry"});
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(stageLoadStatus.retries, 0);
  netSession.role = 1;
  run({"retry", "retry"});
  EXPECT_EQ(sent, 2);
  EXPECT_EQ(stageLoadStatus.retries, 2);  // the level's one count, as the client keeps its own
  // What it sends goes out at the next flush, whatever the level's
  // confirmations did before.
  netSession.skeletonSendAllowed = false;
  // The flag was cleared just above, so only this request can have set it again.
  run({"retry"});
  EXPECT_TRUE(netSession.skeletonSendAllowed);
}

TEST_F(LevelCmd, MachineLines) {
  // Centre (45, 30): room cell (1, 1).
  run(
      {"om       40       50       28       32       14        9        1        5      150     -250      "
       "300      "
       "400      300      400 "});
  ASSERT_EQ(world.spawnedMachines.size(), 1u);
  const NetMachineSpawn& m = world.spawnedMachines[0];
  EXPECT_EQ(m.roomColumn, 1);
  EXPECT_EQ(m.roomRow, 1);
  EXPECT_EQ(m.kind, 14);
  EXPECT_EQ(m.machineId, 9);
  EXPECT_TRUE(m.promptOpen);
  EXPECT_EQ(m.state, 5);
  EXPECT_FLOAT_EQ(m.ax, 1.5f);
  EXPECT_FLOAT_EQ(m.ay, -2.5f);
  EXPECT_FLOAT_EQ(m.cy, 4.0f);
  // Machine 9 exists already, so the first line adds nothing. The second has its centre at -90,
  // which is column -3. The third is refused for its kind, 999, before its absent fields matter.
  run({"om 0 0 0 0 3 9 0 0 0 0 0 0 0 0", "om -100 -80 0 0 3 10 0 0 0 0 0 0 0 0", "om 0 0 0 0 999 11"});
  ASSERT_EQ(world.spawnedMachines.size(), 2u);  // a known id makes nothing
  EXPECT_EQ(world.spawnedMachines[1].roomColumn, -3);
  EXPECT_NE(logText().find("NETWARN: dropped om: machine kind out of range"), std::string::npos);

  // Hiding leaves the machine in the list, and machine 10 shows that only the matching id is
  // touched.
  run({"delm 9"});
  EXPECT_TRUE(world.machineList[0]->hidden);
  EXPECT_FALSE(world.machineList[1]->hidden);
  // Outside a level the hide line is ignored, though machine 10 exists.
  currentLevel.levelNumber = 0;
  run({"delm 10"});
  EXPECT_FALSE(world.machineList[1]->hidden);

  // The host answers a peer's machine with "delm" in a level.
  netSession.role = 1;
  currentLevel.levelNumber = 2;
  // Number 12 is unknown to the host, yet it is not spawned: the list stays at two and the peer is
  // told to hide it.
  run({"om 0 0 0 0 3 12 0 0 0 0 0 0 0 0"});
  EXPECT_EQ(world.spawnedMachines.size(), 2u);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"delm 12"});
}

// The same line first on a client, where nothing is placed, then on the host, which places the
// revive and sends the line describing it.
TEST_F(LevelCmd, ReviveWantedIsPlacedOnTheHost) {
  world.reviveRoom = true;
  run({"respls"});
  EXPECT_EQ(world.revives, 0);
  netSession.role = 1;
  run({"respls"});
  EXPECT_EQ(world.revives, 1);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"om revive"});
}

TEST_F(LevelCmd, SoundsBossGateAndIntro) {
  static std::vector<std::pair<std::uint64_t, bool>> gates;
  gates.clear();
  netPeerHooks.setAtBossGate = [](std::uint64_t u, bool at) { gates.push_back({u, at}); };
  world.addPlayer(10, 2, false);
  // Shares number 10 with the player before it. Only the first, user 2, may be reported at the
  // gate.
  world.addPlayer(10, 3, false);
  // Sound 578 is past the end of the table and "br 11" matches no player, so neither leaves a
  // trace in the queue or the gate list.
  run({"so 12 0 5.0000 6.0000", "so 13 1 5.0000 6.0000", "so 578 0 0 0", "br 10 1", "br 11 1", "bo 0 0",
       "bwc", "bwc"});
  const auto& q = SoundSystem::queued();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].index, 12);
  EXPECT_FALSE(q[0].positional);
  EXPECT_EQ(q[1].index, 13);
  EXPECT_TRUE(q[1].positional);
  EXPECT_FLOAT_EQ(q[1].x, 5);
  EXPECT_EQ(q[2].index, 169);  // once for two "bwc"
  EXPECT_EQ(gates, (std::vector<std::pair<std::uint64_t, bool>>{{2, true}}));
  EXPECT_EQ(world.gate, (std::pair<int, int>{0, 0}));
  EXPECT_NE(logText().find("NETWARN: dropped so: sound out of range"), std::string::npos);
}

}  // namespace
