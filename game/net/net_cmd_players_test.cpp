/*
 * Feeds text lines of the player commands to the command handlers through run() and checks what
 * reaches the fake players and units, the session's outgoing lines and the log. State lines depend
 * on globals: a ps line sets the state counter and the host clock, and a following psp or pc line
 * uses both as the key and time of a trail point. Tests therefore set the clocks and counter
 * before they run a line. Player lines address their target in two ways, pc and psp by player
 * number, pe, cc, ccn and ccw by user id, so addPlayer(10, 2, true) gives number 10, user 2,
 * local.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/net_world_fixture.h"
#include "platform/testing/restore.h"

namespace {

class PlayerCmd : public LoggedNetWorldTest {
 protected:
  // The base runs first and the zeroes follow, so a test that sets no clock starts from 0. The
  // counter was saved when the fixture was constructed, before this runs, so the value put back is
  // not this zero.
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    gameClocks.gameClock = 0;
    gameClocks.levelStartTime = 0;
    netPump.stateLineCounter = 0;
  }

 private:
  // The counter as the test found it (the base puts back the clocks).
  platform_testing::Restore<std::int32_t> counter_{netPump.stateLineCounter};
};

TEST_F(PlayerCmd, HostClockAgainstTheClientClock) {
  struct Case {
    double clock;
    double expectedClock;
    int resets;
  };
  // Against a host clock of 5000, a client 50 behind keeps its own time, one 200 behind takes the
  // host's, and one 1100 behind takes it and also has the motion of both players reset, the local
  // one included.
  for (const Case& c : {Case{4950, 4950, 0}, Case{4800, 5000, 0}, Case{3900, 5000, 1}}) {
    SCOPED_TRACE(c.clock);
    // Each case needs new players, because motionResets counts up and would carry over from the
    // case before.
    world.playerList.clear();
    FakePlayer& local = world.addPlayer(10, 2, true);
    FakePlayer& remote = world.addPlayer(0, 1, false);
    gameClocks.gameClock = c.clock;
    run({"ps 120 5000.0000"});
    EXPECT_EQ(netPump.stateLineCounter, 120);
    EXPECT_EQ(world.trailStamp, (std::pair<std::uint32_t, double>{120, 5000}));  // the units' trails take it
    EXPECT_EQ(gameClocks.gameClock, c.expectedClock);
    EXPECT_EQ(local.motionResets, c.resets);
    EXPECT_EQ(remote.motionResets, c.resets);
  }
}

TEST_F(PlayerCmd, HostClockSetsAnUnsetOrLaterLevelStart) {
  // A start of 0 counts as unset and takes the host's 5000. A start of 6000 lies after the host's
  // clock and is pulled back to it, while 4000 is already in the past and stays.
  for (auto [start, expected] : {std::pair{0.0, 5000.0}, {6000.0, 5000.0}, {4000.0, 4000.0}}) {
    gameClocks.levelStartTime = start;
    gameClocks.gameClock = 5000;
    run({"ps 1 5000.0000"});
    EXPECT_EQ(gameClocks.levelStartTime, expected) << start;
  }
}

TEST_F(PlayerCmd, UnitStateGoesWholeToTheFirstUnitWithTheId) {
  FakeUnit& first = world.addUnit(0, 7);
  FakeUnit& second = world.addUnit(1, 7);
  // Four lines give three syncs: unit 99 does not exist, and the two lines without state still
  // reach unit 7, as empty text. The rest of the line is handed over unsplit, without the word and
  // the id.
  run({"pse 7 1.0000 2.0000 1 1 run 0.0000 0 1", "pse 99 1 2", "pse 7", "pse 7 "});
  ASSERT_EQ(first.synced.size(), 3u);
  EXPECT_EQ(first.synced[0], "1.0000 2.0000 1 1 run 0.0000 0 1");
  EXPECT_EQ(first.synced[1], "");
  EXPECT_EQ(first.synced[2], "");
  // Both units carry id 7, and the search ends at the first in the list.
  EXPECT_TRUE(second.synced.empty());
}

// Builds a player state line with a fixed position and five fixed part names, which are present
// whether or not the parts flag is set. For example pc(0, 1, 1, 5, 9, 0, 0, 0, 0) gives "pc 0
// 3.5000 -2.2500 1 1 5 9 a0 a1 a2 a3 a4 0 0 0 0".
std::string pc(int number, int facing, int parts, int track0, int action, int attack, int shield, int value,
               int special, const char* word = "pc") {
  return std::string(word) + " " + std::to_string(number) + " 3.5000 -2.2500 " + std::to_string(facing) +
         " " + std::to_string(parts) + " " + std::to_string(track0) + " " + std::to_string(action) +
         " a0 a1 a2 a3 a4 " + std::to_string(attack) + " " + std::to_string(shield) + " " +
         std::to_string(value) + " " + std::to_string(special);
}

TEST_F(PlayerCmd, PlayerStateMovesOnlyRemoteCopiesThroughTheTrail) {
  FakePlayer& local = world.addPlayer(10, 2, true);
  FakePlayer& remote = world.addPlayer(0, 1, false);
  // These two values must come back as the key and the time of the trail point below.
  netPump.stateLineCounter = 40;
  gameClocks.gameClock = 1234;
  run({pc(10, 1, 0, 5, 9, 1, 1, 7, 1, "psp"), pc(0, 0, 0, 5, 9, 0, 0, 0, 0, "psp")});
  // The line for number 10 sets attack, shield and special, yet the local player keeps its
  // defaults: its own machine decides its state.
  EXPECT_TRUE(local.trail.empty());
  EXPECT_EQ(local.track0, 0);
  EXPECT_FALSE(local.attack);
  ASSERT_EQ(remote.trail.size(), 1u);
  EXPECT_EQ(remote.trail[0].key, 40u);
  EXPECT_EQ(remote.trail[0].time, 1234);
  EXPECT_FLOAT_EQ(remote.trail[0].x, 3.5f);
  EXPECT_FLOAT_EQ(remote.trail[0].y, -2.25f);
  // Facing 0 is left; the 1 in the second line turns the player back.
  EXPECT_TRUE(remote.facingLeft);
  EXPECT_EQ(remote.track0, 5);
  EXPECT_EQ(remote.action, 9);
  EXPECT_EQ(remote.played, std::vector<int>{9});

  // The same counter again: no new point, but the fields apply again.
  run({pc(0, 1, 0, 5, 9, 1, 0, 0, 0)});
  EXPECT_EQ(remote.trail.size(), 1u);
  EXPECT_FALSE(remote.facingLeft);
  EXPECT_TRUE(remote.attack && remote.attackEvent);
  EXPECT_EQ(remote.played, (std::vector<int>{9, 9}));  // the attack replays the action
  EXPECT_EQ(remote.animationStates, 1);
}

TEST_F(PlayerCmd, PartsFlagPlaysTheNamesInsteadOfTheIndexes) {
  FakePlayer& remote = world.addPlayer(0, 1, false);
  run({pc(0, 1, 1, 5, 9, 0, 0, 0, 0)});
  EXPECT_EQ(remote.parts, (std::array<std::string, 5>{"a0", "a1", "a2", "a3", "a4"}));
  // The same line carried 5 and 9 as indexes. With the parts flag set neither is taken, so track0
  // is 0 and action is 18 instead of 9.
  EXPECT_EQ(remote.track0, 0);
  EXPECT_EQ(remote.action, 18);
  // Action 18 is stored but never played.
  run({pc(0, 1, 0, 0, 18, 1, 0, 0, 0)});
  // This line has the attack flag set, which replays the action for an index such as 9, so an
  // empty list shows that 18 is left out even then.
  EXPECT_TRUE(remote.played.empty());
}

TEST_F(PlayerCmd, DashShieldStartsOnEventOneAndEndsOnAnyOther) {
  FakePlayer& remote = world.addPlayer(0, 1, false);
  // Action 18 is not played, which keeps animations out of a test about the shield.
  run({pc(0, 1, 0, 0, 18, 0, 1, 7, 0)});
  EXPECT_TRUE(remote.dashShield);
  EXPECT_EQ(remote.actionValue, 7);
  // Event 0 ends the shield and is recorded as dash event 2. Its value 3 is not taken, so
  // actionValue keeps the 7 from the start.
  run({pc(0, 1, 0, 0, 18, 0, 0, 3, 0)});
  EXPECT_FALSE(remote.dashShield);
  EXPECT_EQ(remote.dashEvent, 2);
  EXPECT_EQ(remote.actionValue, 7);
}

TEST_F(PlayerCmd, SpecialStateStartsItsTimeOnlyWhenItBegins) {
  FakePlayer& remote = world.addPlayer(0, 1, false);
  gameClocks.gameClock = 100;
  run({pc(0, 1, 0, 0, 18, 0, 0, 0, 1)});
  gameClocks.gameClock = 200;
  // The repeated flag at clock 200 finds the state already on, so specialStart stays at 100.
  run({pc(0, 1, 0, 0, 18, 0, 0, 0, 1)});
  EXPECT_TRUE(remote.special);
  EXPECT_EQ(remote.specialStart, 100);
  run({pc(0, 1, 0, 0, 18, 0, 0, 0, 0)});
  EXPECT_FALSE(remote.special);
}

TEST_F(PlayerCmd, PlayerStateWithAnAnimationOutOfRangeIsDroppedAndLogged) {
  FakePlayer& remote = world.addPlayer(0, 1, false);
  // The first line has a bad track0, the second a bad action, and the third sets the parts flag so
  // that its names count, the first of them 80 characters long.
  run({pc(0, 1, 0, -1, 18, 0, 0, 0, 0), pc(0, 1, 0, 0, 99999, 0, 0, 0, 0),
       "pc 0 1 1 0 1 0 18 " + std::string(80, 'x') + " b c d e 0 0 0 0"});
  // An empty trail shows that the checks come before the position is applied, so a bad line does
  // not move the player either.
  EXPECT_TRUE(remote.trail.empty());
  const std::string log = logText();
  EXPECT_NE(log.find("NETWARN: dropped pc: animation out of range"), std::string::npos) << log;
  EXPECT_NE(log.find("NETWARN: dropped pc: animation name too long"), std::string::npos) << log;
}

TEST_F(PlayerCmd, StatsTakeTheirMaximaFirst) {
  // After the user id a pe line carries hp, energy, maximum hp, maximum energy, armour and three
  // run counters. The values come before their maxima in the text, so the maxima have to be
  // applied first for the cut to use the new ones.
  struct Case {
    const char* line;
    std::int64_t hp, energy, maxEnergy;
    bool hit;
  };
  // Player starts with hp 5000 of 10000 and energy 4000 of 6000.
  const Case cases[] = {
      {"pe 1 8000 4000 10000 6000 0 0 0 0", 8000, 4000, 6000, false},
      {"pe 1 12000 4000 10000 6000 0 0 0 0", 10000, 4000, 6000, false},  // capped at the maximum
      {"pe 1 3000 4000 10000 6000 0 0 0 0", 3000, 4000, 6000, true},
      {"pe 1 5000 5000 10000 3000 0 0 0 0", 5000, 3000, 3000, false},  // above the new maximum, below the old
      {"pe 1 5000 9000 10000 8000 0 0 0 0", 5000, 8000, 8000, false},  // above the old maximum, not the new
      // Both maxima raised with their values: nothing is cut to the old ones.
      {"pe 1 15000 7000 15000 7000 0 0 0 0", 15000, 7000, 7000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    world.playerList.clear();
    FakePlayer& remote = world.addPlayer(10, 1, false);
    gameClocks.gameClock = 77;
    run({c.line});
    EXPECT_EQ(remote.hp(), c.hp);
    EXPECT_EQ(remote.energy(), c.energy);
    EXPECT_EQ(remote.maxEnergy(), c.maxEnergy);
    // Only a loss of hp counts as a hit: 5000 to 3000 stamps the clock, 77, while energy falling
    // from 4000 to 3000 leaves the time at -1.
    EXPECT_EQ(remote.hitTime, c.hit ? 77 : -1);
  }
}

TEST_F(PlayerCmd, StatsChangeRemotePlayersAndOnlyPlayerZeroCarriesTheRunCounters) {
  FakePlayer& local = world.addPlayer(10, 1, true);
  FakePlayer& other = world.addPlayer(11, 1, false);
  run({"pe 1 1000 1000 9000 9000 500 40 50 3"});
  // Both players belong to user 1, but the local one keeps its 5000 hp.
  EXPECT_EQ(local.hp(), 5000);
  EXPECT_EQ(other.hp(), 1000);
  EXPECT_EQ(other.armour, 500);
  EXPECT_EQ(other.maxHpValue, 9000);
  // The matching remote player has number 11, so the counters 40, 50 and 3 are passed over until
  // the same fields arrive for number 0 below.
  EXPECT_EQ(world.counters, (std::array<int, 3>{-1, -1, -1}));
  world.addPlayer(0, 7, false);
  run({"pe 7 1000 1000 9000 9000 500 40 50 3"});
  EXPECT_EQ(world.counters, (std::array<int, 3>{40, 50, 3}));
}

// A stat beyond any run's reach, of either sign, makes the line a hostile
// one: the stats and loadout lines are dropped whole and logged, and the
// player keeps what it had. The bound itself is still a stat.
TEST_F(PlayerCmd, StatsAndLoadoutBeyondTheStatBoundAreDropped) {
  // These are the first values outside the bound on each side. The huge one is the largest signed
  // 64-bit number, so it still parses and has to be refused by the range check.
  const std::string over = std::to_string(kNetStatLimit + 1), under = std::to_string(-kNetStatLimit - 1);
  const std::string huge = "9223372036854775807";
  const struct Case {
    std::string line;
    bool taken;
  } cases[] = {
      {"pe 1 1000 1000 " + over + " 9000 500 40 50 3", false},
      {"pe 1 1000 1000 9000 " + huge + " 500 40 50 3", false},
      {"pe 1 1000 1000 " + under + " 9000 500 40 50 3", false},
      {"pe 1 1000 1000 9000 9000 " + over + " 40 50 3", false},
      {"pe 1 " + under + " 1000 9000 9000 500 40 50 3", false},
      {"pe 1 1000 " + huge + " 9000 9000 500 40 50 3", false},
      {"pe 1 1000 1000 " + std::to_string(kNetStatLimit) + " 9000 500 40 50 3", true},
      {"pe 1 1000 1000 " + std::to_string(-kNetStatLimit) + " 9000 500 40 50 3", true},
      {"ccw 1 13 110 111 112 " + over + " 9000", false},
      {"ccw 1 13 110 111 112 9000 " + under, false},
      {"ccw 1 13 110 111 112 " + std::to_string(-kNetStatLimit) + " 9000", true},
  };
  // Counts the warnings for one command word so far. The log grows from case to case, so the loop
  // compares the count before and after its line.
  const auto drops = [this](const std::string& word) {
    const std::string text = logText(), warning = "NETWARN: dropped " + word + ": stat out of range";
    int n = 0;
    for (std::size_t at = text.find(warning); at != std::string::npos; at = text.find(warning, at + 1)) ++n;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    world.playerList.clear();
    world.counters = {-1, -1, -1};
    // Player number 0 is used because a pe line for it would also set the run counters, which lets
    // the test see a line that was applied in part.
    FakePlayer& p = world.addPlayer(0, 1, false);
    const std::int64_t hp = p.hp(), maxHp = p.maxHpValue, energy = p.energy(), maxEnergy = p.maxEnergy();
    const std::int64_t armour = p.armour;
    const int weapon = p.weapon;
    const std::string word = c.line.substr(0, c.line.find(' '));
    const int before = drops(word);
    run({c.line});
    // One changed field is enough for an accepted line, and a dropped line must leave all six
    // alone.
    const bool changed = p.hp() != hp || p.maxHpValue != maxHp || p.energy() != energy ||
                         p.maxEnergy() != maxEnergy || p.armour != armour || p.weapon != weapon;
    EXPECT_EQ(changed, c.taken);
    EXPECT_EQ(drops(word) - before, c.taken ? 0 : 1);
    if (!c.taken) {
      EXPECT_EQ(world.counters, (std::array<int, 3>{-1, -1, -1}));
    }
  }
}

TEST_F(PlayerCmd, PlayerNumbersCountFromTheBaseInListOrder) {
  // Static so that the lambda can use it without a capture; cleared because it outlives a single
  // run of the test.
  static std::vector<std::pair<std::uint64_t, int>> bases;
  bases.clear();
  netSetPlayerBase = [](std::uint64_t user, int base) { bases.push_back({user, base}); };
  FakePlayer& a = world.addPlayer(-1, 5, true);
  FakePlayer& other = world.addPlayer(-1, 6, false);
  FakePlayer& b = world.addPlayer(-1, 5, true);
  // User 5 owns the first and third players, which become 10 and 11. User 6's player between them
  // keeps -1 and uses up no number, and the base is reported once, not once per player.
  run({"u 5 10"});
  EXPECT_EQ(a.number(), 10);
  EXPECT_EQ(b.number(), 11);
  EXPECT_EQ(other.number(), -1);
  EXPECT_EQ(bases, (std::vector<std::pair<std::uint64_t, int>>{{5, 10}}));
  EXPECT_EQ(world.hudRebuilds, 1);
}

TEST_F(PlayerCmd, CharacterLines) {
  static std::vector<std::uint64_t> acked;
  acked.clear();
  netAcknowledgePeer = [](std::uint64_t user) { acked.push_back(user); };
  FakePlayer& p = world.addPlayer(0, 5, false);
  p.x = 2, p.y = 4;
  p.character_ = 2;
  // The player still reports character 2 after this line, yet it is rebuilt, lifted by 3 from y 4
  // to 7, and its user is acknowledged.
  run({"cc 5 6"});
  EXPECT_EQ(p.character(), 2);
  EXPECT_EQ(p.rebuilds, 1);
  EXPECT_FLOAT_EQ(p.y, 7);
  EXPECT_EQ(acked, std::vector<std::uint64_t>{5});
  EXPECT_EQ(world.hudRebuilds, 1);
  run({"cc 5 3"});
  EXPECT_EQ(p.character(), 3);
  // Lacking a field: nothing at all; an unknown user: only the HUD.
  run({"cc 5", "cc"});
  EXPECT_EQ(world.hudRebuilds, 2);
  run({"cc 9 1"});
  EXPECT_EQ(world.hudRebuilds, 3);
  EXPECT_EQ(p.rebuilds, 2);
  // A character the game has not: dropped, logged.
  run({"cc 5 7", "cc 5 -1"});
  EXPECT_EQ(p.character(), 3);
  EXPECT_EQ(world.hudRebuilds, 3);
  EXPECT_NE(logText().find("NETWARN: dropped cc: character out of range"), std::string::npos);
}

TEST_F(PlayerCmd, CharacterChangeTeleportsOutOnceAndRestartsItsTime) {
  FakePlayer& p = world.addPlayer(0, 5, false);
  // Neither a flag of 0 nor a missing flag begins a change.
  run({"ccn 5 0", "ccn 5"});
  EXPECT_FALSE(p.changing);
  gameClocks.gameClock = 100;
  run({"ccn 5 1"});
  gameClocks.gameClock = 900;
  // The change is already under way, so this line moves its start from 100 to 900 without a second
  // teleport.
  run({"ccn 5 1"});
  EXPECT_EQ(p.teleportsOut, 1);
  EXPECT_EQ(p.changeStart, 900);
  ASSERT_EQ(world.effects.size(), 2u);
  EXPECT_EQ(world.effects[0].fx, 459);
}

TEST_F(PlayerCmd, LoadoutStartsThePlayerFull) {
  // The player is local: unlike pe, a loadout line applies to the machine's own player too.
  FakePlayer& p = world.addPlayer(0, 5, true);
  run({"ccw 5 12 100 101 102 20000 9000"});
  EXPECT_EQ(p.weapon, 12);
  EXPECT_EQ(p.powers, (std::array<int, 3>{100, 101, 102}));
  EXPECT_EQ(p.maxHpValue, 20000);
  EXPECT_EQ(p.hp(), 20000);
  EXPECT_EQ(p.maxEnergy(), 9000);
  EXPECT_EQ(p.energy(), 9000);
  EXPECT_EQ(world.hudRebuilds, 1);
  run({"ccw 5 13 100 101 102 20000"});  // lacking its last field
  EXPECT_EQ(p.weapon, 12);
  EXPECT_EQ(world.hudRebuilds, 1);
  // The first line has a bad third power and the second a bad weapon. Either one drops the whole
  // line, so weapon 12 stays.
  run({"ccw 5 13 100 101 930 20000 9000", "ccw 5 -1 100 101 102 20000 9000"});
  EXPECT_EQ(p.weapon, 12);
  EXPECT_NE(logText().find("NETWARN: dropped ccw: item out of range"), std::string::npos);
  // A maximum the sender's curses took below zero arrives as it was sent,
  // with the rest of its line.
  run({"ccw 5 13 110 111 112 -20000 9000"});
  EXPECT_EQ(p.weapon, 13);
  EXPECT_EQ(p.powers, (std::array<int, 3>{110, 111, 112}));
  EXPECT_EQ(p.maxHpValue, -20000);
  EXPECT_EQ(p.maxEnergy(), 9000);
  EXPECT_EQ(world.hudRebuilds, 2);
  run({"ccw 5 13 110 111 112 0 0"});  // zero is a maximum
  EXPECT_EQ(p.maxHpValue, 0);
  EXPECT_EQ(p.weapon, 13);
}

TEST_F(PlayerCmd, RequestAnswerAndNotice) {
  static std::vector<std::uint64_t> acked;
  acked.clear();
  netAcknowledgePeer = [](std::uint64_t user) { acked.push_back(user); };
  run({"preq"});
  EXPECT_TRUE(netSession.outgoingUnreliable.empty());  // no local player
  FakePlayer& p = world.addPlayer(0, 77, true);
  p.character_ = 3;
  // Five lines in, one out: preq is answered with the local player's user and character. The
  // answer for user 77 is acknowledged, while 78 matches no player and is ignored.
  run({"preq", "pack 77 3", "pack 78 3", "memen 25", "f"});
  EXPECT_EQ(netSession.outgoingUnreliable, std::vector<std::string>{"pack 77 3"});
  EXPECT_EQ(acked, std::vector<std::uint64_t>{77});
  EXPECT_EQ(world.spent, 25);
  EXPECT_EQ(world.notice, 171);
}

TEST_F(PlayerCmd, WithoutAWorldTheLinesChangeOnlyTheClock) {
  netWorld = nullptr;
  gameClocks.gameClock = 0;
  // Every handler has to get by with netWorld null. The ps line still moves the clock from 0 to
  // 5000, since the clock is a global outside the world, and preq has no player to answer for.
  run({"ps 5 5000", pc(0, 1, 0, 0, 18, 0, 1, 7, 0), "pe 1 2 3 4 5 6 7 8 9", "u 1 10", "cc 1 1", "ccn 1 1",
       "ccw 1 2 3 4 5 6 7", "memen 1", "preq", "pack 1", "f", "pse 1 2"});
  EXPECT_EQ(gameClocks.gameClock, 5000);
  EXPECT_TRUE(netSession.outgoingUnreliable.empty());
}

}  // namespace
