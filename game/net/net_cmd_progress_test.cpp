/*
 * Feeds "updl" and "dol" lines through a fake world and checks both directions: what a received
 * line does to the recorded calls and a player's gains, and what the host writes to its outgoing
 * lines. Level, mode and session role are shared globals that steer the outcome, so tests set them
 * before they run a line or call a sender. The fake world also hands out the random draws, which
 * makes the host's rolls predictable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/net_world_fixture.h"

namespace {

class ProgressCmd : public NetWorldTest {
 protected:
  void SetUp() override {
    NetWorldTest::SetUp();
    currentLevel.levelNumber = 5;
    playMode.gameMode = 6;
  }
  static NetGainState blessed(std::int64_t maxHp) {
    NetGainState s;
    s.hp = s.maxHp = maxHp;
    s.energy = s.maxEnergy = 5000;
    s.blessing = true;
    return s;
  }
};

TEST_F(ProgressCmd, LevelUpdateOnHostAndClient) {
  FakePlayer& local = world.addPlayer(0, 1, true);
  local.character_ = 3;
  run({"updl 4 900 120 0 2 0 1"});
  // The received character 2 gives way to the local player's 3, and the sixth value is not passed
  // on. With no local player, as in the next case, the line's own 2 stays.
  EXPECT_EQ(world.calls, std::vector<std::string>{"updl 4 900 120 0 3 1"});
  world.playerList.clear();
  world.calls.clear();
  run({"updl 99 900 120 1 2 0 0"});
  EXPECT_EQ(world.calls, std::vector<std::string>{"updl 99 900 120 1 2 0"});
  netSession.role = 1;
  world.calls.clear();
  sendLevelUpdateRecord(5, 10, 20, false, 1, true, false);
  EXPECT_EQ(world.calls.size(), 1u);
  // The last two flags travel in the opposite order to the arguments: true, false becomes 0 1.
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"updl 5 10 20 0 1 0 1"});
  // A client shows only what it receives; outside modes 6-9 nothing happens.
  netSession.role = 2;
  sendLevelUpdateRecord(5, 10, 20, false, 1, true, false);
  playMode.gameMode = 5;
  run({"updl 4 900 120 0 2 0 1"});
  EXPECT_EQ(world.calls.size(), 1u);
}

TEST_F(ProgressCmd, GainsApplyWithTheirBounds) {
  FakePlayer& p = world.addPlayer(1, 2, false);
  NetGainState s;
  s.hp = 5000, s.maxHp = 10000, s.energy = 1000, s.maxEnergy = 4000, s.armour = 0;
  p.gains = s;
  // Amounts count in thousands: energy 1000 - 5000 stops at 0, and the maximum 10000 - 20000 stops
  // at 1000. Player 7 is not in the world, so the second line adds no notice.
  run({"dol 1 20 -5 2 1 2 -20 3 4 5 0 0", "dol 7 1 1 1 1 1 1 1 1 1 0 0"});
  const NetGainState& g = p.gains;
  EXPECT_EQ(g.hp, 1000);  // raised to 10000, then capped by the new maximum
  EXPECT_EQ(g.maxHp, 1000);
  EXPECT_EQ(g.runTotals[0], -9000);  // what really changed
  EXPECT_EQ(g.energy, 0);
  EXPECT_EQ(g.maxEnergy, 7000);
  EXPECT_EQ(g.runTotals[1], 3000);
  EXPECT_EQ(g.armour, 2000);
  EXPECT_EQ(g.stats[3], 1);
  EXPECT_EQ(g.stats[9], 2);
  EXPECT_EQ(g.stats[0], 4);
  EXPECT_EQ(g.stats[2], 5);
  EXPECT_EQ(p.statNotices, 1);
}

TEST_F(ProgressCmd, CurseAndBlessingAreUndoneAtTheNextReward) {
  FakePlayer& p = world.addPlayer(1, 2, false);
  p.gains = blessed(3000);
  // The curse stores the 2000 it really took, so the next reward can give back exactly that: 1000
  // + 2000 = 3000.
  run({"dol 1 0 0 0 0 0 0 0 0 0 1 4"});
  EXPECT_EQ(p.gains.maxHp, 1000);
  EXPECT_EQ(p.gains.curse[0], 2000);
  EXPECT_EQ(p.gains.stats[2], 5);
  EXPECT_EQ(p.gains.stats[3], 5);
  run({"dol 1 0 0 0 0 0 0 0 0 0 0 7"});  // rolls outside 1-6 change nothing but the undo
  EXPECT_EQ(p.gains.maxHp, 3000);
  EXPECT_EQ(p.gains.stats[2], 0);
  EXPECT_EQ(p.gains.stats[3], 0);
  EXPECT_EQ(p.gains.curse, (std::array<std::int64_t, 7>{}));
}

TEST_F(ProgressCmd, AtLevelZeroTheAmountsAreZeroAndNothingShows) {
  currentLevel.levelNumber = 0;
  FakePlayer& p = world.addPlayer(1, 2, false);
  p.gains = blessed(3000);
  p.gains.character = 2;
  run({"dol 1 0 0 0 0 0 0 0 0 0 2 1"});
  EXPECT_EQ(p.gains.maxHp, 3000);
  EXPECT_EQ(p.gains.maxEnergy, 5000);
  EXPECT_EQ(p.statNotices, 0);
}

TEST_F(ProgressCmd, TheHostRollsAndSendsItsOwnGains) {
  netSession.role = 1;
  FakePlayer& p = world.addPlayer(0, 1, true);
  p.gains = blessed(10000);
  p.gains.pendingGains = {2, 3, 4, 5};
  p.gains.stats[4] = 6;
  p.gains.character = 3;
  // Draws come from the back: curse 2 % 6 + 1 = 3; blessing 8 % 6 + 1 = 3 again, then 0 % 6 + 1 = 1.
  world.randoms = {0, 8, 2};
  p.gains.curseToo = true;
  applyLevelGains(false, 0, {}, 0, 0);
  // The pending gains 2, 3, 4, 5 are not sent in array order: the 3, for maximum hp, follows the
  // stat fields.
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"dol 0 2 4 5 6 0 3 0 0 0 3 1"});
  EXPECT_EQ(p.gains.maxHp, 10000 + 3000 + 7000);  // gain 3, blessing 3 * 5 / 2 = 7
  EXPECT_EQ(p.gains.stats[0], -1);                // cursed by 5, floor -1
  EXPECT_EQ(p.statRefreshes, std::vector<bool>{true});
  // Without the curse flag only the blessing is drawn.
  netSession.outgoingLines.clear();
  p.gains.curseToo = false;
  world.randoms = {4};
  applyLevelGains(false, 0, {}, 0, 0);
  ASSERT_EQ(netSession.outgoingLines.size(), 1u);
  // The draw 4 gives 4 % 6 + 1 = 5, and the curse field stays 0.
  EXPECT_EQ(netSession.outgoingLines[0].substr(netSession.outgoingLines[0].size() - 4), " 0 5");
}

}  // namespace
