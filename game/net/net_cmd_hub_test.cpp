/*
 * Drives the hub and level-start lines through run() and checks the peer hooks, clocks, sync
 * phase, game mode and fake world they change. The hooks are replaced by recorders that write to
 * one shared list, which is cleared before each test. The fixture starts as a client at level 2 in
 * mode 1, and tests that need the host or another mode switch to it themselves. Some tests also
 * push skeleton pieces in directly, because a level-start line behaves differently once its pieces
 * are there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/network_base.h"
#include "game/net/net_world_fixture.h"

namespace {

struct ReadyCall {
  std::uint64_t user;
  bool ready;
  int choices;
  bool operator==(const ReadyCall&) const = default;
};
// Global, because the hook lambdas below capture nothing.
std::vector<ReadyCall> readyCalls;

class HubCmd : public LoggedNetWorldTest {
 protected:
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    readyCalls.clear();
    netPeerHooks.setReady = [](std::uint64_t u, bool r) { readyCalls.push_back({u, r, -1}); };
    // Amends the entry that setReady has just added, so it relies on setReady being called first.
    // Choices of -1 in an expected entry mean that no choices came with the ready mark.
    netPeerHooks.setChoices = [](std::uint64_t u, int c) { readyCalls.back().choices = c, (void)u; };
    currentLevel.levelNumber = 2;
    playMode.gameMode = 1;
    gameClocks.gameClock = 700;
  }
};

TEST_F(HubCmd, ReadyMarksThePeerAndTheHostRelays) {
  world.addPlayer(10, 2, false);
  // No player has number 11, so the third line leaves no ready call. The recorded 2 is the user id
  // of player 10, not the number.
  run({"r 10 1 3", "r 10 0 2", "r 11 1 1"});
  EXPECT_EQ(readyCalls, (std::vector<ReadyCall>{{2, true, 3}, {2, false, 2}}));
  EXPECT_TRUE(netSession.peerNamesChanged);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  netSession.role = 1;
  run({"r 10 1 1"});
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"r 10 1 1"});
}

TEST_F(HubCmd, NewLevelFromTheHost) {
  world.addPlayer(10, 2, true);
  world.addPlayer(0, 1, false);
  // Differs from serial 6 in the line below, which makes that line start a rebuild; the second
  // line carries serial 4 and so doesn't.
  netLevelSync.lastSkeletonSerial = 4;
  gameClocks.realClock = 5000;
  netPump.lastWaitLineTime = 3000;
  run({"rh 0 1 3 5 6 z1"});
  // The new level's wait starts now: the pieces' time-out and the loading
  // page's countdown count from here, and the first wait line is due at once.
  EXPECT_EQ(netSkeleton.lastPieceTime, 5000);
  EXPECT_EQ(stageLoadStatus.retryTime, 5000);
  EXPECT_EQ(netPump.lastWaitLineTime, 0);
  EXPECT_TRUE(netSession.peerNamesChanged);
  EXPECT_EQ(world.seedText, "z1");
  EXPECT_EQ(world.runSeedSet, 35 * 36 + 1);
  EXPECT_EQ(currentLevel.levelNumber, 5);
  EXPECT_EQ(gameClocks.gameClock, 0);
  EXPECT_EQ(netSession.syncPhase, 6);
  EXPECT_EQ(world.newLevels, std::vector<bool>{false});
  EXPECT_EQ(saveRecords.statisticsBlock, 2);
  EXPECT_EQ(playMode.gameMode, 3);
  // Player 0 has user id 1, and a level-start line brings no choices.
  EXPECT_EQ(readyCalls, (std::vector<ReadyCall>{{1, true, -1}}));
  EXPECT_NE(logText().find("NEWLEVELPACKET: level 5, 2 players, is client"), std::string::npos);

  // The skeleton of that serial has arrived: no clearing, but the clocks and the log line.
  netSession.syncPhase = 8;
  gameClocks.gameClock = 50;
  // Leaves out the seed word and carries mode 12, so both the earlier seed and mode 3 must
  // survive.
  run({"rh 0 1 12 6 4"});
  EXPECT_EQ(world.newLevels.size(), 1u);
  EXPECT_EQ(netSession.syncPhase, 8);
  EXPECT_EQ(gameClocks.gameClock, 0);
  EXPECT_EQ(playMode.gameMode, 3);           // 12 lies outside 1..11
  EXPECT_EQ(world.runSeedSet, 35 * 36 + 1);  // no word
  EXPECT_NE(logText().find("NEWLEVELPACKET: level 6, 2 players, is client"), std::string::npos);
}

// The serial "rh" compares with is the one of the pieces that came, even once
// the rebuild has emptied their collection.
TEST_F(HubCmd, NewLevelLinesTellAnArrivedSkeletonFromAnotherOne) {
  world.addPlayer(10, 2, true);
  netSession.syncPhase = 9;
  // Two pieces, 0 and 1 of 2, complete the skeleton with serial 41 for level 3; updateSkeleton
  // then takes the phase from 9 to 8.
  handleSkeletonPiece("lskel 3 41 0 2 r 0 0 1 1 1 0 0 0 5 0 0 0 a", 100);
  handleSkeletonPiece("lskel 3 41 1 2 lbscp 1", 100);
  updateSkeleton(200);
  ASSERT_EQ(netSession.syncPhase, 8);  // rebuilt, waiting for the start
  ASSERT_FALSE(netSkeleton.inProgress);

  gameClocks.gameClock = 50;
  // Serial 41 matches the pieces that came, so the phase stays 8 and only the clock restarts.
  run({"rh 0 1 1 3 41 a"});
  EXPECT_TRUE(world.newLevels.empty());
  EXPECT_EQ(netSession.syncPhase, 8);
  EXPECT_EQ(gameClocks.gameClock, 0);
  EXPECT_NE(logText().find("NEWLEVELPACKET: level 3, 1 players, is client"), std::string::npos);

  // The next level's line comes before its pieces: the client waits for them.
  run({"rh 0 1 1 4 42 a"});
  // Serial 42 is new. Phase 6 is the wait for its pieces, and false means the run's own pieces are
  // kept outside campaign mode.
  EXPECT_EQ(world.newLevels, std::vector<bool>{false});
  EXPECT_EQ(netSession.syncPhase, 6);
  EXPECT_EQ(currentLevel.levelNumber, 4);

  // Its first piece is in before a repeated line: that line clears nothing more.
  handleSkeletonPiece("lskel 4 42 0 2 lbscp 1", 300);
  run({"rh 0 1 1 4 42 a"});
  EXPECT_EQ(world.newLevels.size(), 1u);
}

TEST_F(HubCmd, CampaignNewLevelClearsTheRunPieces) {
  // Mode 5 is the campaign. Together with the nonzero level 2 from SetUp, it makes the handler
  // clear the run's pieces and reset the level to 0.
  playMode.gameMode = 5;
  run({"rh 0 1 5 3 9 a"});
  EXPECT_EQ(world.newLevels, std::vector<bool>{true});
  EXPECT_EQ(currentLevel.levelNumber, 0);
}

TEST_F(HubCmd, SeedWords) {
  EXPECT_EQ(netSeedFromBase36("10"), 36);
  // The dash counts as digit 0 but keeps its place: 10 * 1296 + 0 * 36 + 35 = 12995.
  EXPECT_EQ(netSeedFromBase36("a-z"), 10 * 36 * 36 + 35);
  EXPECT_EQ(netSeedFromBase36(std::string(21, '1')), 0);
  EXPECT_NE(netSeedFromBase36(std::string(20, 'z')), 0);  // wraps, no fault
  // Player 3 can't start a level, so this line shows the seed handling alone: 21 characters are
  // cut to 19 for the text, while the number falls to 0.
  run({"rh 3 0 1 1 1 " + std::string(21, 'b')});
  EXPECT_EQ(world.seedText, std::string(19, 'b'));
  EXPECT_EQ(world.runSeedSet, 0);
}

// Gives a fixed time, so the expected weekday doesn't depend on when the test runs.
class ServerTime : public NetworkBase {
 public:
  explicit ServerTime(std::int64_t t) : t_(t) {}
  bool getServerTime(std::int64_t& out) override {
    out = t_;
    return true;
  }
  std::int64_t t_;
};

TEST_F(HubCmd, WeeklyRunsDateFromTheirWednesday) {
  // 2026-12-17 12:00 UTC is a Thursday.
  ServerTime clock(1797508800);
  netSession.network = &clock;
  // Mode 8 is weekly and moves the date back a day, to the 16th. Mode 6 below is not, and keeps
  // the 17th.
  run({"rh 3 0 8 1 1"});
  EXPECT_TRUE(world.weeklyDate);
  EXPECT_EQ(world.runDate.tm_wday, 3);
  EXPECT_EQ(world.runDate.tm_mday, 16);
  world.runDate = {};
  run({"rh 3 0 6 1 1"});
  EXPECT_FALSE(world.weeklyDate);
  EXPECT_EQ(world.runDate.tm_mday, 17);
}

TEST_F(HubCmd, RunEndHubAndRoomEvents) {
  // Both machines have id 5 but different kinds, and only kind 46 may be destroyed.
  world.machineList.push_back(std::make_unique<FakeMachine>(5, 45));
  world.machineList.push_back(std::make_unique<FakeMachine>(5, 46));
  // "rs 1 1" fails on the player number and "rs 0 0" on the flag, so neither returns to the hub;
  // "rs 0 1" below does.
  run({"rs 1 1", "rs 0 0", "fights 5 1", "fights 6 1", "sact 1.5000 2.5000 2 1", "dact"});
  EXPECT_EQ(world.hubReturns, 0);
  EXPECT_FALSE(world.machineList[0]->destroyed);
  EXPECT_TRUE(world.machineList[1]->destroyed);
  ASSERT_EQ(world.strikes.size(), 1u);
  EXPECT_EQ(world.strikes[0], (std::array<float, 4>{1.5f, 2.5f, 2, 1}));
  EXPECT_EQ(world.runsCompleted, 1);
  run({"rs 0 1"});
  EXPECT_EQ(world.hubReturns, 1);
}

TEST_F(HubCmd, CampaignJoinOnTheHostInCampaignMode) {
  // Silent three ways: as a client, then as host in mode 1. Only the host in campaign mode
  // answers, with the level line before the players line.
  run({"ncjs"});
  netSession.role = 1;
  run({"ncjs"});
  EXPECT_TRUE(netSession.outgoingLines.empty());
  playMode.gameMode = 5;
  run({"ncjs"});
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"mmsynclv 0", "mmsyncps 0"}));
}

}  // namespace
