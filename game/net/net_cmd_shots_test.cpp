/*
 * Sends projectile and damage lines through run() and compares the spawned shots and the changed
 * fakes with what each line should cause. Spawn lines are built by one helper, which fixes the
 * fields that rarely matter and takes the rest as arguments. The fakes record what is done to
 * them, so most checks read a list or flag after a batch, and refused lines show up as a missing
 * entry. The fixture pins the game clock, the level and the warning limiter, on which timers, fall
 * damage and log checks depend.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/net/net_warn_limit.h"
#include "game/net/net_world_fixture.h"
#include "platform/testing/restore.h"
#include "platform/win32/clock.h"
#include "platform/win32/clock_restore.h"

namespace {

class ShotCmd : public LoggedNetWorldTest {
 protected:
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    // The tests expect this 500 back in the attack timer and in the hit time.
    gameClocks.gameClock = 500;
    currentLevel.levelNumber = 1;
    // The warnings' clock stands still, and no earlier warning holds one back.
    win32::processClock().useSteppedTime(60);
    FrameClock::restart();
    netWarnLimiter.clear();
  }
  win32::testing::ProcessClockRestore clock_;
  platform_testing::Restore<NetWarnLimiter> warnings_{netWarnLimiter};
};

// A spawn line as the shot writes it: fourteen reals, then eight net values.
std::string spawn(const char* word, int owner, int kind, int target, int unitId, int holdBits = 0,
                  int holdMs = 0, int power = 0, std::array<int, 4> a = {}, std::array<int, 4> b = {}) {
  // These values are the same in every spawn line: position 1.5, 2.5, velocity 3, -1, angle 0.75,
  // serial 33 and creation 4.
  char text[512];
  // The whole numbers are cast to double because %f needs a double argument; kind 100 is thus sent
  // as "100.0000". The last eight are padded integers, so 1 becomes "0001".
  std::snprintf(text, sizeof text,
                "%s %4.4f %4.4f %4.4f %4.4f %4.4f %4.4f %4.4f %4.4f %4.4f %4.4f %4.4f %4.4f %4.4f %4.4f "
                "%04d %04d %04d %04d %04d %04d %04d %04d ",
                word, double(owner), 1.5, 2.5, 3.0, -1.0, double(kind), double(target), 0.75, double(power),
                33.0, 4.0, double(unitId), double(holdBits), double(holdMs), a[0], a[1], a[2], a[3], b[0],
                b[1], b[2], b[3]);
  return text;
}

TEST_F(ShotCmd, PlayerShotCopiesCarryNoDamageAndTheirFields) {
  world.addPlayer(0, 1, true);
  FakePlayer& remote = world.addPlayer(10, 2, false);
  world.addUnit(0, 44);
  // In order: owner 10, kind 100, target unit 44, shot id 900, both hold bits, 500 ms held,
  // powered up.
  run({spawn("ap", 10, 100, 44, 900, 3, 500, 1)});
  ASSERT_EQ(world.shots.size(), 1u);
  const NetShotSpawn& s = world.shots[0];
  EXPECT_TRUE(s.playerShot);
  EXPECT_EQ(s.ownerPlayer, &remote);
  EXPECT_EQ(s.ownerIndex, 10);
  EXPECT_FALSE(s.damage);
  EXPECT_EQ(s.kind, 100);
  EXPECT_EQ(s.unitId, 900);
  ASSERT_NE(s.targetUnit, nullptr);
  EXPECT_EQ(s.targetUnit->unitId(), 44);
  EXPECT_TRUE(s.held && s.secondHold);
  EXPECT_EQ(s.holdMs, 500);
  EXPECT_TRUE(s.powerLevel);
  EXPECT_EQ(s.attackSerial, 33);
  EXPECT_EQ(s.creationValue, 4);
  EXPECT_FLOAT_EQ(s.vx, 3.0f);
  // Kind 100 is not among the kinds that take their angle from the line.
  EXPECT_FALSE(s.sentAngle);
  EXPECT_TRUE(remote.attack);
  EXPECT_EQ(remote.timers[67], 500);
  // A client does not relay.
  EXPECT_TRUE(netSession.outgoingLines.empty());
}

TEST_F(ShotCmd, PlayerShotGuardsAndKindRules) {
  FakePlayer& local = world.addPlayer(0, 1, true);
  // This unit has id 62 so that the missing target of the kind 62 shot below comes from the kind's
  // rule and not from a failed lookup.
  world.addUnit(0, 62);
  run({spawn("ap", 0, 175, 99999, 1), spawn("ap", 5, 100, 99999, 2)});
  EXPECT_TRUE(world.shots.empty());  // our own echo, and an owner no player has
  // The same owner as the refused echo above, but kind 202 is let through. Target 99999 matches no
  // unit and leaves the target null.
  run({spawn("ap", 0, 202, 99999, 3), spawn("ap", 0, 202, 99999, 4, 2, 500)});
  ASSERT_EQ(world.shots.size(), 2u);
  EXPECT_TRUE(world.shots[0].sentAngle);
  EXPECT_EQ(world.shots[0].targetUnit, nullptr);
  EXPECT_FALSE(world.shots[1].held);  // hold bits 2 alone
  EXPECT_FALSE(local.attack);         // kind 202 sets no attack
  world.shots.clear();
  world.playerList.clear();
  world.addPlayer(10, 2, false);
  // Six lines give four shots: player 0 has just been removed from the list, and kind 2000 is out
  // of range. The indices 0 to 3 are therefore kinds 62, 152, 170 and 162.
  run({spawn("ap", 0, 62, 62, 5), spawn("ap", 10, 62, 62, 5), spawn("ap", 10, 152, 0, 6),
       spawn("ap", 10, 170, 0, 7), spawn("ap", 10, 162, 0, 8), spawn("ap", 10, 2000, 0, 9)});
  ASSERT_EQ(world.shots.size(), 4u);
  EXPECT_EQ(world.shots[0].targetUnit, nullptr);  // kind 62 looks up no target
  EXPECT_TRUE(world.shots[1].directionModifiers);
  EXPECT_FALSE(world.shots[1].aimAtHive);
  EXPECT_TRUE(world.shots[2].aimAtHive);
  EXPECT_TRUE(world.shots[3].zapBurst);
  EXPECT_NE(logText().find("NETWARN: dropped ap: shot kind out of range"), std::string::npos);
}

TEST_F(ShotCmd, UnitShotKindRules) {
  world.addPlayer(10, 1, true);
  FakePlayer& host = world.addPlayer(0, 2, false);
  // Type 30 with variant 0 is what the render flag check on kind 241 needs.
  FakeUnit& owner = world.addUnit(0, 70, 30);
  // Kind 277 is a wave. b[0] = 1500 gives lifetime 1500 and parameter 3.0, b[1] = 250 gives 2.5
  // and b[2] = -100 gives -1.0. Target 0 is the number of the player added as host.
  run({spawn("ae", 70, 277, 0, 1, 0, 0, 0, {}, {1500, 250, -100, 0})});
  ASSERT_EQ(world.shots.size(), 1u);
  const NetShotSpawn& t = world.shots[0];
  EXPECT_FALSE(t.playerShot);
  EXPECT_TRUE(t.damage);
  EXPECT_EQ(t.ownerUnit, &owner);
  EXPECT_EQ(t.ownerIndex, 70);
  EXPECT_EQ(t.targetPlayer, &host);
  EXPECT_TRUE(t.timed);
  EXPECT_EQ(t.lifetimeMs, 1500);
  EXPECT_FLOAT_EQ(t.parameter, 3.0f);
  EXPECT_FLOAT_EQ(t.parameterX, 2.5f);
  EXPECT_FLOAT_EQ(t.parameterY, -1.0f);

  world.shots.clear();
  // The two tornado lines differ in id and a[0]: 1 keeps the angle, 0 aims forward and sets the
  // special flag. The cloud, kind 262, leaves a[0] at its default 0 and so gets the special flag
  // too.
  run({spawn("ae", 70, 175, 99999, 2, 0, 0, 0, {1}), spawn("ae", 70, 175, 99999, 3, 0, 0, 0, {0}),
       spawn("ae", 70, 241, 99999, 4), spawn("ae", 70, 242, 99999, 5), spawn("ae", 70, 161, 99999, 6),
       spawn("ae", 70, 262, 99999, 7)});
  ASSERT_EQ(world.shots.size(), 6u);
  EXPECT_TRUE(world.shots[0].keepAngle);
  EXPECT_FALSE(world.shots[0].aimForward);
  EXPECT_FALSE(world.shots[0].specialFlag);
  EXPECT_TRUE(world.shots[1].aimForward);
  EXPECT_TRUE(world.shots[1].specialFlag);
  EXPECT_EQ(world.shots[1].targetPlayer, nullptr);
  EXPECT_TRUE(world.shots[2].renderFlag);  // type 30, variant 0
  EXPECT_TRUE(world.shots[3].sentAngle);   // 242 takes the sent angle only from "ae"
  EXPECT_FALSE(world.shots[3].renderFlag);
  EXPECT_FALSE(world.shots[4].sentAngle);  // 161 only from "ap"
  EXPECT_TRUE(world.shots[5].syncAttachedBody && world.shots[5].specialFlag);
}

TEST_F(ShotCmd, UnitShotGuardsAndTheHostRelays) {
  // Number -1 stands for a local player who has not been numbered yet, which blocks unit shots
  // even though the owner is active.
  FakePlayer& local = world.addPlayer(-1, 1, true);
  FakeUnit& owner = world.addUnit(0, 70);
  const std::string line = spawn("ae", 70, 100, 0, 1);
  run({line});
  EXPECT_TRUE(world.shots.empty());  // not yet numbered
  local.setNumber(0);
  owner.active = false;
  // Two refusals at once: unit 70 is inactive, and unit 71 does not exist.
  run({line, spawn("ae", 71, 100, 0, 1)});
  EXPECT_TRUE(world.shots.empty());
  owner.active = true;
  // Role 1 makes this machine the host, so the accepted line must go out again unchanged.
  netSession.role = 1;
  run({line});
  EXPECT_EQ(world.shots.size(), 1u);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{line});
}

TEST_F(ShotCmd, MovesSetTheirFlagsAndAlertPoints) {
  world.addPlayer(0, 1, true);
  FakePlayer& remote = world.addPlayer(10, 2, false);
  remote.x = 4, remote.y = 6;
  // The second line is about our own player and is ignored, which is why a single alert point is
  // expected.
  run({"apz 10 3", "apz 0 3"});
  EXPECT_TRUE(remote.moveFlag);
  EXPECT_EQ(remote.attackLevel, 3);
  EXPECT_FALSE(remote.attack);
  ASSERT_EQ(world.alerts.size(), 1u);
  // The point lies one unit further in y than the player at 4, 6.
  EXPECT_EQ(world.alerts[0], (std::pair<float, float>{4, 7}));
  run({"apz 10 0"});
  EXPECT_TRUE(remote.attack && remote.attackEvent);
  netSession.role = 1;
  run({"apz 10 0"});
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"apz 10 0"});
}

TEST_F(ShotCmd, PlayerShotEnds) {
  world.addPlayer(0, 1, true);
  // Two shots share id 5 to show that ending by id stops at the first, while clearing by owner
  // reaches all three shots of player 10.
  for (auto [id, owner] : {std::pair{5, 10}, {5, 10}, {6, 10}, {7, 0}})
    world.playerShotList.push_back(std::make_unique<FakeShot>(id, owner));
  auto& shots = world.playerShotList;
  // No shot has id 99, so the last line must change nothing.
  run({"aprojk 5", "aprojt 6", "aprojk 99"});
  EXPECT_EQ(shots[0]->deathKind, 4);
  EXPECT_TRUE(shots[0]->stopped);
  EXPECT_EQ(shots[1]->deathKind, 0);  // only the first with the id
  EXPECT_TRUE(shots[2]->impacted && shots[2]->stopped);
  run({"cfsp 0"});  // about our own player: ignored
  EXPECT_EQ(shots[3]->deathKind, 0);
  run({"cfsp 10"});
  EXPECT_EQ(shots[1]->deathKind, 4);
  EXPECT_EQ(shots[2]->deathKind, 4);
}

TEST_F(ShotCmd, PullIntoTheBossRoomFollowsThePieceTable) {
  struct Case {
    int pieceA, pieceB;
    bool moved;
  };
  // Piece 388 pulls from 12 but not from 395, and 395 pulls from 388, so the pull is one way.
  // Piece 407 is never pulled, a target of 12 pulls nobody, and -1 stands for no room.
  const Case cases[] = {{12, 388, true},   {395, 388, false}, {388, 395, true}, {407, 388, false},
                        {407, 395, false}, {12, 12, false},   {-1, 388, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pieceA) + " " + std::to_string(c.pieceB));
    world.playerList.clear();
    world.addPlayer(20, 9, true);  // the first player of the list is not the one addressed
    FakePlayer& a = world.addPlayer(21, 9, true);
    FakePlayer& b = world.addPlayer(0, 1, false);
    a.piece = c.pieceA, b.piece = c.pieceB;
    b.x = 30, b.y = 40;
    run({"tptm 21 0"});
    EXPECT_EQ(a.x == 30 && a.y == 40, c.moved);
  }
  // Only a local player is pulled.
  FakePlayer& remote = world.addPlayer(30, 3, false);
  remote.piece = 12;
  // Player 0 is still in piece 388 from the last case, and 12 to 388 would move a local player.
  // The remote player staying at 0 is thus due to the local check alone.
  run({"tptm 30 0"});
  EXPECT_EQ(remote.x, 0);
}

TEST_F(ShotCmd, FallHitByLevelAndStatus) {
  // Level 20 gives 20 / 8 = 2, hence 2000; level 3 gives 0, which is raised to 1, hence 1000.
  // Status 12 lies within 11 to 14 and takes no damage.
  for (auto [level, status, damage] : {std::tuple{20, 0, 2000}, {3, 0, 1000}, {3, 12, 0}}) {
    // The trace number packs both values, so 312 means level 3 with status 12.
    SCOPED_TRACE(level * 100 + status);
    world.playerList.clear();
    world.effects.clear();
    world.floating.clear();
    world.damageReports = 0;
    FakePlayer& p = world.addPlayer(10, 2, false);
    p.status = status;
    currentLevel.levelNumber = level;
    run({"ffa 10"});
    if (damage) {
      ASSERT_EQ(p.hits.size(), 1u);
      EXPECT_EQ(p.hits[0].amount, damage);
      EXPECT_FALSE(p.hits[0].takeHp);  // a remote copy only shows the hit
      EXPECT_TRUE(p.hits[0].react);
      EXPECT_EQ(world.damageSource, 43);
      // The floating number counts in thousands: a hit of 2000 shows as "2".
      EXPECT_EQ(world.floating, std::vector<std::string>{std::to_string(damage / 1000)});
      EXPECT_EQ(p.hitTime, 500);
      EXPECT_EQ(world.damageReports, 1);
    } else {
      EXPECT_TRUE(p.hits.empty());
      EXPECT_TRUE(world.floating.empty());
      EXPECT_EQ(world.damageReports, 0);
    }
    // The effect is expected in all three cases, including the one without damage.
    ASSERT_EQ(world.effects.size(), 1u);
    EXPECT_EQ(world.effects[0].fx, 43);
  }
}

TEST_F(ShotCmd, DeathsHitsAndTallies) {
  FakePlayer& local = world.addPlayer(0, 1, true);
  FakePlayer& remote = world.addPlayer(10, 2, false);
  FakeUnit& unit = world.addUnit(0, 50);
  FakeUnit& idle = world.addUnit(1, 51);
  // Unit 51 exists but is inactive, so its hit must be dropped without a warning, unlike the hits
  // on the unknown ids 88 and 89.
  idle.active = false;
  // A flood of bad ids writes one line a word.
  run({"kp 10", "ankh 0", "ke 50", "ke 77", "ke 78", "ke 79", "hp 10 2500", "he 50 -300", "he 51 100",
       "he 88 5", "he 89 5", "pdmg 0 9", "pdmg 10 4"});
  EXPECT_TRUE(remote.killed && local.killed);
  EXPECT_TRUE(unit.killed);
  ASSERT_EQ(remote.hits.size(), 1u);
  EXPECT_EQ(remote.hits[0].amount, 2500);
  EXPECT_TRUE(remote.hits[0].takeHp);
  // A negative amount reaches the unit unchanged.
  EXPECT_EQ(unit.hits, std::vector<std::int64_t>{-300});
  EXPECT_FALSE(unit.reported);
  EXPECT_TRUE(idle.hits.empty());
  // Player 0 is local, so the 9 is left out and just the remote player's 4 is counted.
  EXPECT_EQ(world.damageTaken, 4);
  const std::string log = logText();
  // The first bad id of each word is logged. The later ones, 78, 79 and 89, are held back because
  // the warning clock stands still.
  EXPECT_NE(log.find("NETWARN: command ke: bad enemy eid 77"), std::string::npos) << log;
  EXPECT_NE(log.find("NETWARN: command he: bad enemy eid 88"), std::string::npos) << log;
  EXPECT_EQ(log.find("eid 51"), std::string::npos);
  EXPECT_EQ(log.find("eid 78"), std::string::npos);
  EXPECT_EQ(log.find("eid 79"), std::string::npos);
  EXPECT_EQ(log.find("eid 89"), std::string::npos);
}

TEST_F(ShotCmd, SpiritVineOnlyFromASpirit) {
  FakeUnit& spirit = world.addUnit(0, 5, 23);
  FakeUnit& other = world.addUnit(0, 6, 24);
  // Unit 5 has the one type that can grow a vine, unit 6 has another type, and unit 9 does not
  // exist. The last field, 1, is the direction flag, recorded as 1.f.
  run({"sv 5 1.5 2.5 1", "sv 6 1 1 0", "sv 9 1 1 0"});
  ASSERT_EQ(spirit.vines.size(), 1u);
  EXPECT_EQ(spirit.vines[0], (std::array<float, 3>{1.5f, 2.5f, 1.f}));
  EXPECT_TRUE(other.vines.empty());
}

}  // namespace
