/*
 * Sends co-op command lines to their handlers against a fake world and compares what the world,
 * its players and its machines recorded. The fixture starts each test as a client; tests that need
 * the host set the session's role to 1, and 0 stands for a local game. Handlers leave traces in
 * three places: the world's list of calls, the session's outgoing lines and the queued sounds.
 * These add up within a test, so a test clears a list before the step it wants to check alone.
 * Level, clock, sound and line counter are globals, so a test that changes one beyond what SetUp
 * sets has to put it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/net/net_player_senders.h"
#include "game/net/net_world_fixture.h"
#include "platform/testing/restore.h"

namespace {

// The sound queue is global, so it is emptied on both sides of each test. The clock is fixed at
// 1000 because handlers stamp it into what they change, as the hit time after "seta" shows.
class StateCmd : public LoggedNetWorldTest {
 protected:
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    SoundSystem::resetState();
    gameClocks.gameClock = 1000;
    currentLevel.levelNumber = 1;
  }
  void TearDown() override {
    SoundSystem::resetState();
    LoggedNetWorldTest::TearDown();
  }
  // Each machine is an object of its own on the heap, so the returned reference stays good while
  // later calls grow the list. It ends when a test clears machineList.
  FakeMachine& machine(int id, int kind) {
    world.machineList.push_back(std::make_unique<FakeMachine>(id, kind));
    return *world.machineList.back();
  }
  // Gives the sound numbers in queue order, so a comparison also catches a sound played twice.
  static std::vector<int> sounds() {
    std::vector<int> out;
    for (const SoundRequest& r : SoundSystem::queued()) out.push_back(r.index);
    return out;
  }
};

TEST_F(StateCmd, LevelStateOnTheClient) {
  run({"gs 9 500.0000"});
  EXPECT_EQ(world.calls, std::vector<std::string>{"bossDefeated"});
  EXPECT_EQ(world.state, 9);
  EXPECT_EQ(world.stateTime, 500);
  EXPECT_EQ(world.bossTransition, 250);  // the client's own defeat set it; the host's time does not
  // Already 9: no second sequence, only the time.
  run({"gs 9 700.0000"});
  EXPECT_EQ(world.calls.size(), 1u);
  EXPECT_EQ(world.bossTransition, 250);
  EXPECT_EQ(world.stateTime, 700);
  // The first line enters state 6 and copies its time, 800, into bossTransition. The second finds
  // the state already 6 and moves only stateTime, to 900.
  run({"gs 6 800.0000", "gs 6 900.0000"});
  EXPECT_EQ(world.bossTransition, 800);  // unchanged while already 6
  EXPECT_EQ(world.stateTime, 900);
  FakeMachine& prompt = machine(1, 36);
  run({"gs 1 0"});
  EXPECT_TRUE(prompt.prompt);
  // Both fields are absent and read as 0, so a bare "gs" is the same as "gs 0 0".
  run({"gs"});
  EXPECT_EQ(world.state, 0);
  EXPECT_EQ(world.stateTime, 0);
  // The host and a local game ignore it.
  for (int role : {0, 1}) {
    netSession.role = role;
    run({"gs 8 1"});
    EXPECT_EQ(world.state, 0);
  }
}

// Cycles 1 and 2 pick the track by themselves: theme 5 gives 33 and 34 there but 26 in cycle 0.
// Only in cycle 0 does the theme decide.
TEST_F(StateCmd, BossFightRefillsAndPicksTheMusic) {
  // Runs however the test ends, so a failure cannot leave another theme in the global level for
  // later tests.
  const platform_testing::AtScopeEnd cleanUp([&] { currentLevel.themeNumber = 17; });
  struct Case {
    int cycle, theme, track;
  };
  for (const Case& c : {Case{1, 5, 33},
                        {2, 5, 34},
                        {0, 5, 26},
                        {0, 10, 27},
                        {0, 11, 28},
                        {0, 6, 29},
                        {0, 7, 30},
                        {0, 1, 25}}) {
    world.calls.clear();
    world.cycle = c.cycle;
    currentLevel.themeNumber = c.theme;
    // The state is not put back between cases, yet each "gs 8" must call bossFight again. This
    // differs from 9, where a repeat only moves the time.
    run({"gs 8 1"});
    EXPECT_EQ(world.calls, std::vector<std::string>{"bossFight"});
    EXPECT_EQ(netBossMusicTrack(c.cycle), c.track) << c.cycle << " " << c.theme;
  }
}

TEST_F(StateCmd, OnlyRequestSixBelowSixIsHonouredOnTheHost) {
  run({"gsr 6"});
  EXPECT_EQ(world.state, 0);  // a client ignores it
  netSession.role = 1;
  world.state = 6;
  // Neither line may pass: the state is already 6, so a request for 6 is too late, and 5 is never
  // granted. The same 5 is tried again from state 4, where only the requested number can be the
  // reason to refuse.
  run({"gsr 6", "gsr 5"});
  world.state = 4;
  run({"gsr 5"});
  EXPECT_TRUE(netSession.outgoingLines.empty());
  run({"gsr 6"});
  EXPECT_EQ(world.state, 6);
  EXPECT_EQ(world.stateTime, 1500);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"gs 6 1500.0000"});
}

// The last field is a counter that must exceed the one the player holds. Of 50, 50 and 49 only the
// first applies, so a repeated or late line does no second damage; 51 then counts again.
TEST_F(StateCmd, AFallAppliesOncePerCounter) {
  FakePlayer& p = world.addPlayer(1, 2, false);
  currentLevel.levelNumber = 17;
  world.fallFactor = 6;
  run({"tf 1 50", "tf 1 50", "tf 1 49"});
  EXPECT_EQ(p.falls, std::vector<std::int64_t>{18000});
  EXPECT_EQ(p.pulls, 1);
  EXPECT_EQ(p.fall, 50u);
  EXPECT_EQ(world.damageSource, 221);
  currentLevel.levelNumber = 3;
  world.fallFactor = 1;
  run({"tf 1 51"});
  EXPECT_EQ(p.falls.back(), 1000);
}

// The fall's line as its writer builds it is what its handler reads, and a
// counter printed past the int range still counts on.
TEST_F(StateCmd, AFallLineFromItsWriterAppliesAndLargeCountersCountOn) {
  const platform_testing::AtScopeEnd restore([] { netPump.stateLineCounter = 0; });
  FakePlayer& p = world.addPlayer(1, 2, false);
  world.fallFactor = 1;
  netPump.stateLineCounter = 77;
  sendFall(1);
  ASSERT_EQ(netSession.outgoingLines.size(), 1u);
  const std::string line = netSession.outgoingLines[0];
  netSession.outgoingLines.clear();
  // The line was built in the fixture's client role. Switching to host lets the same process read
  // it as the receiver would.
  netSession.role = 1;  // the other side
  run({line});
  EXPECT_EQ(p.falls, std::vector<std::int64_t>{1000});
  EXPECT_EQ(p.fall, 77u);
  EXPECT_EQ(p.pulls, 1);
  // Both counters lie above 2147483647. Held to an int they would become equal, and 3000000001
  // would look like a repeat. Read wider, each applies once and the third line is dropped: 1 + 2 =
  // 3 falls.
  run({"tf 1 3000000000", "tf 1 3000000001", "tf 1 3000000001"});
  EXPECT_EQ(p.falls.size(), 3u);
  EXPECT_EQ(p.fall, 3000000001u);
}

TEST_F(StateCmd, WeaponLines) {
  FakePlayer& p = world.addPlayer(1, 2, false);
  // Slot i starts out holding i + 1, so exchanging slots 0 and 10 leaves 11 and 1. Exchanging slot
  // 3 with itself keeps its 4, and the slots 11 and -1 are refused without touching slot 0. The
  // last line names player 2, who is not in this world.
  run({"sw 1 0 10", "sw 1 3 3", "sw 1 11 0", "sw 1 -1 0", "cycl 1 0", "cycl 1 0", "cycl 1 1", "cycl 2 0"});
  EXPECT_EQ(p.weapons[0], 11);
  EXPECT_EQ(p.weapons[10], 1);
  EXPECT_EQ(p.weapons[3], 4);
  EXPECT_EQ(p.weaponSteps, 1);
}

TEST_F(StateCmd, SignalsAndTheBonusTimer) {
  world.scoreValue = 100;
  // The score is set to the line's 150, not raised by it, which would give 250. A time of 0 or -1
  // starts no bonus, and the -5 does not reach the score.
  run({"sigs 1.0 2.0 3", "sigs 1.0 2.0 9", "bts 5000 150", "bts 0 150", "bts -1 -5"});
  EXPECT_EQ(world.calls, (std::vector<std::string>{"signal 3", "bonus 5000"}));
  EXPECT_EQ(sounds(), (std::vector<int>{291, 291}));
  EXPECT_EQ(world.scoreValue, 150);
}

// Follows requests, uses and choice balls through one set of machines. Machine 10 needs a counterA
// of 3: with 2 the request leaves no call.
TEST_F(StateCmd, MachineUseCostsAndChoiceBalls) {
  FakePlayer& p = world.addPlayer(1, 2, false);
  machine(10, 1);
  FakeMachine& five = machine(11, 5);
  FakeMachine& ball = machine(12, 34);
  ball.options = {100, 0, 102};
  world.counterA = 2;
  run({"amr 1 10"});
  EXPECT_TRUE(world.calls.empty());
  world.counterA = 3;
  run({"amr 1 10"});
  EXPECT_EQ(world.calls, std::vector<std::string>{"use 10 1 0 0"});
  world.calls.clear();
  // A counter of 10 does not buy from machine 11. It sells only once the player's
  // payWithoutCounter is set, so this refusal must be seen first.
  world.counterA = 10;
  run({"amr 1 11"});
  EXPECT_TRUE(world.calls.empty());
  p.payWithoutCounter = p.randomOutcome = true;
  five.random = 3;
  // Only the first line can succeed: there is no player 2 and no machine 99.
  run({"amr 1 11", "amr 2 11", "amr 1 99"});
  EXPECT_EQ(world.calls, std::vector<std::string>{"use 11 1 0 1"});
  // A choice ball is not used at once. The request is answered with a "cballact" line carrying its
  // three options, and running that line is what opens the choice.
  run({"amr 1 12"});
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"cballact 1 12 100 0 102"});
  world.calls.clear();
  run({"cballact 1 12 100 0 102"});
  EXPECT_EQ(world.calls, std::vector<std::string>{"options 12 100 102"});
  EXPECT_EQ(world.pages, std::vector<int>{8});
  EXPECT_EQ(sounds(), std::vector<int>{576});
  run({"cballact 1 12 100 930 102", "cballact 1 10 1 2 3"});  // out of range; not a ball
  EXPECT_EQ(world.calls.size(), 1u);
  EXPECT_NE(logText().find("NETWARN: dropped cballact: item out of range"), std::string::npos);

  world.calls.clear();
  run({"ama 1 10 1 0", "amr 1 10"});  // used now: refused
  EXPECT_EQ(world.calls, std::vector<std::string>{"use 10 1 1 0"});
  run({"amt 11", "amaxo 11", "aml 12", "aml 77", "amle"});
  EXPECT_TRUE(five.broken && five.used());
  EXPECT_EQ(world.calls, (std::vector<std::string>{"use 10 1 1 0", "ach ACH_CANDY", "exit 12", "exit -1"}));
}

// The host sells nothing through a machine that is switched off or broken
// open, whatever its used flag says; the one beside them still sells.
TEST_F(StateCmd, MachineUseRequestsAtDisabledOrBrokenMachinesAreRefused) {
  netSession.role = 1;
  world.addPlayer(1, 2, false);
  machine(10, 1).disabled_ = true;
  machine(11, 1).broken = true;
  machine(12, 1);
  // Enough for a machine of this kind, so the two refusals below cannot come from the price.
  world.counterA = 3;
  run({"amr 1 10", "amr 1 11", "amr 1 12"});
  EXPECT_EQ(world.calls, std::vector<std::string>{"use 12 1 0 0"});
  EXPECT_TRUE(netSession.outgoingLines.empty());
}

// Only the host breaks machines: its "amt" is taken on a client, and a
// client's "amt" on the host breaks nothing and unlocks nothing.
TEST_F(StateCmd, OnlyTheHostsBreakLineIsTaken) {
  struct Case {
    int role;
    bool taken;
  };
  for (const Case c : {Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE(testing::Message() << "role " << c.role);
    world.calls.clear();
    // Drops the machine of the previous case, so that id 11 is unique and starts unbroken.
    world.machineList.clear();
    FakeMachine& vending = machine(11, 5);
    netSession.role = c.role;
    // The role was assigned directly, so what is derived from the roles is marked stale before the
    // line runs.
    netSession.markRolesDirty();
    run({"amt 11"});
    EXPECT_EQ(vending.broken, c.taken);
    EXPECT_EQ(world.calls, c.taken ? std::vector<std::string>{"ach ACH_CANDY"} : std::vector<std::string>{});
  }
  EXPECT_NE(logText().find("NETWARN: dropped amt: not from the host"), std::string::npos);
}

TEST_F(StateCmd, ChoiceBallItemsGatesAndShows) {
  FakePlayer& p = world.addPlayer(1, 2, false);
  FakeMachine& gate = machine(5, 40);
  FakeMachine& ball = machine(6, 34);
  // No machine here has the id 1 or 99, yet the chase starts at machine 5 with the line's last
  // number, 7.
  run({"cballget 1 15", "cgater 1 99 7", "minilock 1", "minilock 0"});
  EXPECT_EQ(p.effectsApplied, std::vector<int>{15});
  EXPECT_EQ(p.itemsTaken, std::vector<int>{15});
  EXPECT_EQ(world.calls, (std::vector<std::string>{"chase 5 7", "gates closed", "gates open"}));
  currentLevel.themeNumber = 6;
  world.calls.clear();
  // Under theme 6, opening the gates also changes the music section, which the same line did not
  // do before.
  run({"minilock 0"});
  EXPECT_EQ(world.calls, (std::vector<std::string>{"gates open", "music section 3"}));
  currentLevel.themeNumber = 17;
  (void)gate;
  netSession.role = 1;
  run({"cbshow"});  // only a client applies it
  EXPECT_FALSE(ball.shown);
  // With this bit set the host refuses the request: the ball stays hidden and no "cbshow" goes
  // out.
  world.levelBit0 = true;
  run({"cbshowr"});
  EXPECT_FALSE(ball.shown);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  world.levelBit0 = false;
  run({"cbshowr"});
  EXPECT_TRUE(ball.shown);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"cbshow"});
  EXPECT_EQ(sounds(), std::vector<int>{576});
  // The request has no guard of role: a client that receives it shows and answers too.
  ball.shown = false;
  netSession.outgoingLines.clear();
  netSession.role = 2;
  run({"cbshowr"});
  EXPECT_TRUE(ball.shown);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"cbshow"});
}

TEST_F(StateCmd, RevivalsAndSlotMachines) {
  FakePlayer& giver = world.addPlayer(1, 2, false);
  FakePlayer& down = world.addPlayer(0, 1, true);
  FakePlayer& up = world.addPlayer(2, 3, false);
  giver.hp_ = 3000;
  down.active = false;
  down.hp_ = 0;
  // The line names only player 1, who keeps the 3000 points. Player 0, who is down, returns at the
  // given place, and player 2 is left alone.
  run({"re 1 4.5000 6.0000"});
  EXPECT_EQ(down.hp(), 3000);
  EXPECT_EQ(giver.hp(), 3000);
  EXPECT_EQ(down.respawn, (std::pair<float, float>{4.5f, 6.0f}));
  EXPECT_EQ(down.status, 6);
  EXPECT_FLOAT_EQ(down.x, 4.5f);
  EXPECT_EQ(up.status, 0);
  down.hp_ = 0;
  // A maximum of 9000 keeps the 4000 expected below from being a cap.
  down.maxHpValue = 9000;
  run({"seta 0"});
  EXPECT_EQ(down.hp(), 4000);
  EXPECT_EQ(down.hitTime, 1000);
  FakeMachine& slot = machine(12, 4);
  FakeMachine& other = machine(13, 3);
  // The ids are padded with zeros but decimal: 0012 finds machine 12, where an octal reading would
  // give 10. Machine 13 is of another kind and keeps its animation of -1.
  run({"smst 0012 0003 ", "smst 0013 0003 "});
  EXPECT_EQ(slot.animation, 3);
  EXPECT_EQ(other.animation, -1);
}

TEST_F(StateCmd, CompleteChallengeOnTheHostAndTheClient) {
  netSession.role = 1;
  completeChallenge();
  EXPECT_EQ(world.state, 4);
  EXPECT_EQ(world.stateTime, 1500);
  // The state line goes out before "ccomplete", and the comparison fixes that order.
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"gs 4 1500.0000", "ccomplete"}));
  EXPECT_EQ(world.calls, (std::vector<std::string>{"result", "reward", "end"}));
  EXPECT_EQ(sounds(), std::vector<int>{221});
  // A client reaches it through "gs" 4 and sends nothing.
  netSession.role = 2;
  netSession.outgoingLines.clear();
  world.calls.clear();
  // Turns the outcome from "reward" to "punish"; the result and the end around it stay the same.
  world.challengeMet = false;
  run({"gs 4 2000"});
  EXPECT_TRUE(netSession.outgoingLines.empty());
  EXPECT_EQ(world.calls, (std::vector<std::string>{"result", "punish", "end"}));
}

}  // namespace
