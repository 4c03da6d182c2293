/*
 * Feeds text command lines through run() and checks what the handlers left behind in the fake
 * world, the sound queue, the log and the session's outgoing lines. Each test first adds the
 * players, units or machines its lines refer to, because a line naming an absent one is expected
 * to have no effect. World calls are compared as an ordered list, so both a missing call and an
 * extra one fail the test. The game clock starts at 1000, and the expected times are counted from
 * there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/net/net_world_fixture.h"

namespace {

// The sound queue is static state outside the world object, so it is reset both before and after
// each test; otherwise sounds() would also report requests queued by a neighbouring test.
class EffectCmd : public LoggedNetWorldTest {
 protected:
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    SoundSystem::resetState();
    gameClocks.gameClock = 1000;
    currentLevel.levelNumber = 3;
  }
  void TearDown() override {
    SoundSystem::resetState();
    LoggedNetWorldTest::TearDown();
  }
  static std::vector<int> sounds() {
    std::vector<int> out;
    for (const SoundRequest& r : SoundSystem::queued()) out.push_back(r.index);
    return out;
  }
};

TEST_F(EffectCmd, EnemyCreationSkipsKnownIdsButNotSpawnPoints) {
  world.addUnit(0, 40);
  // Six lines give four enemies. Id 40 is taken by the unit above, so type 5 with that id is
  // skipped, yet type 146 with the same id is created. Type 1024 is out of range and leaves only a
  // log line. Positions travel in hundredths: 150 -250 becomes 1.5, -2.5.
  run({"e 150 -250 1 1 5 40 0 0 0 0 0 0 0 0 ", "e 150 -250 1 1 146 40 0 3 ",
       "e 150 -250 1 1 27 41 10 0 300 400 0 7 8 9 ", "e 0 0 1 1 18 42 9 2 ", "e 0 0 1 1 8 43 0 0 ",
       "e 0 0 1 1 1024 44 0 0 "});
  ASSERT_EQ(world.enemies.size(), 4u);
  const NetEnemySpawn& point = world.enemies[0];
  EXPECT_EQ(point.type, 146);
  EXPECT_EQ(point.subKind, 3);
  EXPECT_FLOAT_EQ(point.x, 1.5f);
  EXPECT_FLOAT_EQ(point.y, -2.5f);
  EXPECT_TRUE(point.client);
  const NetEnemySpawn& big = world.enemies[1];
  EXPECT_TRUE(big.hpToMaxLess500);
  EXPECT_TRUE(big.flash);
  // The field after the id sets the flash time from the clock of 1000: 10 gives 1000 + 2000 =
  // 3000, 9 gives 1000 and 0 gives 2000.
  EXPECT_EQ(big.flashUntil, 3000);
  EXPECT_FLOAT_EQ(big.x2, 3.0f);
  EXPECT_EQ(big.values[0], 7);
  EXPECT_EQ(big.values[2], 9);
  EXPECT_EQ(world.enemies[2].flashUntil, 1000);  // variant 9
  EXPECT_TRUE(world.enemies[2].shareTarget);
  EXPECT_TRUE(world.enemies[2].freeze);
  EXPECT_FALSE(world.enemies[3].freeze);  // type 8
  EXPECT_EQ(world.enemies[3].flashUntil, 2000);
  EXPECT_NE(logText().find("NETWARN: dropped e: enemy type out of range"), std::string::npos);
}

TEST_F(EffectCmd, OneShotEffects) {
  // The effect count of six is 4 from the single fxg line, 1 from fxping and 1 from the first fxc.
  // The second fxc names effect 463, which is out of range, and adds none.
  run({"fxg 12 1 2 3 4", "fxping 5.0 6.0 14 250", "fxc 0012 0034 0001 0015 0002 ", "fxc 0 0 0 463 0"});
  ASSERT_EQ(world.madeEffects.size(), 6u);
  const int flags[] = {1, 0x4000, 0x8000000, 0x40000000};
  const int lists[] = {0, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(world.madeEffects[i].flags, flags[i]);
    EXPECT_EQ(world.madeEffects[i].list, lists[i]);
    EXPECT_EQ(world.madeEffects[i].fxId, 12);
  }
  EXPECT_FLOAT_EQ(world.madeEffects[2].x, 3);
  EXPECT_TRUE(world.madeEffects[4].setTrackTime);
  // The last fxping field is in milliseconds and becomes a negative track time in seconds: 250
  // gives -0.25.
  EXPECT_DOUBLE_EQ(world.madeEffects[4].trackTime, -0.25);
  const NetEffectSpawn& c = world.madeEffects[5];
  EXPECT_FLOAT_EQ(c.x, 0.12f);
  EXPECT_FLOAT_EQ(c.y, 0.34f);
  EXPECT_EQ(c.flags, 1);
  EXPECT_EQ(c.fxId, 15);
  EXPECT_EQ(c.extra, 2);
  EXPECT_EQ(c.list, 2);
  EXPECT_NE(logText().find("NETWARN: dropped fxc: effect out of range"), std::string::npos);
  // Only 71 leaves a burst call here. Once effectsOn is false, 72 leaves none either, while dfs
  // still acts.
  run({"fxr 71 1 1", "fxr 73 1 1"});
  world.effectsOn = false;
  run({"fxr 72 1 1", "dfs"});
  EXPECT_EQ(world.calls, (std::vector<std::string>{"burst 71", "tornado children"}));
}

TEST_F(EffectCmd, RoomEventsRaiseNegativeChannels) {
  // The channel -3 reaches the world as 0; the other fields pass unchanged.
  run({"tbsp 2 3 -3 5", "tbdsp 2 3 1", "actph 4"});
  EXPECT_EQ(world.calls, (std::vector<std::string>{"switch 2 3 0 5", "shockwave 2 3 1", "phase 4"}));
}

TEST_F(EffectCmd, ChallengeLines) {
  // The arguments are machine id and kind. Of the two machines only kind 36 has its label
  // refreshed, and just once over the three lines.
  world.machineList.push_back(std::make_unique<FakeMachine>(1, 36));
  world.machineList.push_back(std::make_unique<FakeMachine>(2, 35));
  run({"chrs 6 2 9", "chrss 1 2", "cju"});
  EXPECT_EQ(world.calls, (std::vector<std::string>{"challenge 6 2 9", "announce", "pending 1000"}));
  EXPECT_EQ(world.machineList[0]->labelRefreshes, 1);
  EXPECT_EQ(world.machineList[1]->labelRefreshes, 0);
  world.calls.clear();
  world.challengeMet = false;
  run({"cfail"});
  EXPECT_EQ(world.calls, (std::vector<std::string>{"challenge event", "result", "punish", "end"}));
  EXPECT_EQ(sounds(), std::vector<int>{161});
}

TEST_F(EffectCmd, CompletedChallengeRewardsInTheScoredModes) {
  world.addPlayer(10, 2, true);
  run({"ccomplete"});
  EXPECT_EQ(world.calls, (std::vector<std::string>{"result", "reveal"}));
  EXPECT_EQ(world.scoreValue, 0);
  // The first completion ran outside the scored modes and left the score at 0. Mode 7 is one that
  // pays, so the 30 points and the single text both come from the second completion.
  playMode.gameMode = 7;
  run({"ccomplete", "dtrig"});
  EXPECT_EQ(world.scoreValue, 30);
  ASSERT_EQ(world.playerTexts.size(), 1u);
  EXPECT_EQ(world.playerTexts[0].text, u"t563 +30");
  EXPECT_EQ(world.playerTexts[0].kind, 7);
  EXPECT_EQ(world.calls.back(), "reveal");
  EXPECT_EQ(sounds(), (std::vector<int>{221, 221}));
}

TEST_F(EffectCmd, ChallengeLoadouts) {
  FakePlayer& a = world.addPlayer(0, 1, true);
  FakePlayer& b = world.addPlayer(10, 2, false);
  struct Case {
    int kind, difficulty, weapon;
    std::int64_t energy;
  };
  // Each case pairs a challenge kind with a difficulty, and both players must end up with the same
  // weapon and energy, although only one line was sent.
  for (const Case& c : {Case{1, 2, 159, 10000}, {2, 3, 160, 10000}, {3, 5, 154, 10000}, {4, 4, 152, 10000}}) {
    world.difficulty = c.difficulty;
    run({"sgp " + std::to_string(c.kind)});
    EXPECT_EQ(a.loadout, (std::pair<int, std::int64_t>{c.weapon, c.energy})) << c.kind;
    EXPECT_EQ(b.loadout, a.loadout);
  }
  // The four lines together leave a single flag call.
  EXPECT_EQ(world.calls, std::vector<std::string>{"loadout flag"});
  // Cleared so that a loadout left over from kind 4 can't be mistaken for one given by kind 5,
  // which should give no weapon and one text per player.
  a.loadout = {};
  world.playerTexts.clear();
  run({"sgp 5"});
  EXPECT_EQ(a.loadout.first, 0);
  EXPECT_EQ(world.playerTexts.size(), 2u);
  EXPECT_EQ(world.playerTexts[0].text, u"t564");
}

TEST_F(EffectCmd, WarpsSoundsAndAchievements) {
  world.addPlayer(10, 2, false);
  world.machineList.push_back(std::make_unique<FakeMachine>(5, 20));
  // Role 1 is the host, whose own sounds are also queued for the peers.
  netSession.role = 1;
  // The second warpr names machine 6 and the last warpso names player 11. Neither exists, so
  // neither line shows up in the calls.
  run({"warpr 10 5", "warpr 10 6", "warp 1.00 2.00", "warpso 1.0 2.0 10", "warpso 1 2 11", "spst", "hpst",
       "trighp", "trigla 1", "trigla 5", "trigla 6"});
  EXPECT_EQ(world.calls,
            (std::vector<std::string>{"warpout 10 5", "warp -1 0", "warp 10 1", "track start", "track stop",
                                      "pulse", "ach ACH_PAYDAY", "ach ACH_ETERNAL"}));
  // The pulse's sound plays here and goes to the peers; a warp sends nothing back.
  EXPECT_EQ(sounds(), std::vector<int>{256});
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"so 256 0 0.0000 0.0000"});
}

TEST_F(EffectCmd, WeaponHandOverIsAcknowledgedOnlyByAPlayer) {
  // Static, so that the lambda below can reach it without a capture. It outlives the test body,
  // hence the clear().
  static std::vector<std::pair<int, int>> acks;
  acks.clear();
  netPeerHooks.ackItemSync = [](int n, int k) { acks.push_back({n, k}); };
  FakePlayer& p = world.addPlayer(10, 2, true);
  // A repeated hand-over is acknowledged again, giving two piack lines for one weapon. Player 11
  // doesn't exist and item 930 is not accepted, so those two lines get no answer. The incoming
  // piack reaches the hook once.
  run({"pisyn 10 160", "pisyn 10 160", "pisyn 11 160", "pisyn 10 930", "piack 10 160"});
  EXPECT_EQ(p.weapons[10], 160);
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"piack 10 160", "piack 10 160"}));
  EXPECT_EQ(acks, (std::vector<std::pair<int, int>>{{10, 160}}));
}

TEST_F(EffectCmd, BossBonusTexts) {
  world.scoreValue = 10;
  // A bonus of 25 raises the score from 10 to 35. A bonus of 0 leaves it alone and shows the other
  // text.
  run({"effb 25 300 1.50 2.50", "effb 0 400 0 0"});
  ASSERT_EQ(world.playerTexts.size(), 2u);
  EXPECT_EQ(world.playerTexts[0].text, u"t593: +25!!");
  EXPECT_EQ(world.playerTexts[1].text, u"t594. :(");
  EXPECT_EQ(world.playerTexts[1].ms, 10000);
  EXPECT_EQ(world.scoreValue, 35);
  // The damage figures 300 and 400 are not summed to 700.
  EXPECT_EQ(world.runDamage, 400);
}

}  // namespace
