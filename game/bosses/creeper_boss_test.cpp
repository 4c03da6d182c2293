/*
 * Tests the creeper boss from construction through its choice of actions to its sync line. Actions
 * are set directly on pendingAction where a test needs a certain one, because think picks at
 * random. Other tests run whole frames to see how long a walk or strike lasts, and the last two
 * feed sync text to a second boss, once complete and once cut short.
 */
#include "game/bosses/creeper_boss.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"
#include "platform/win32/crt.h"

namespace {

// Compared with facing by exact equality, so it must round to the same float that the boss stores.
constexpr float kPi = 3.14159265f;

class CreeperBossTest : public enemy_testing::EnemyWorld {
 protected:
  // The type 151 passed here is not what the unit ends up with: the constructor ignores it and
  // uses kind 27. With a size of 4 by 4, setup scales the drawable by 2.
  CreeperBoss& boss(float x = 10) {
    auto* b = keep(new CreeperBoss(151, x, 10, 4, 4, {0.1}));
    b->setup();
    return *b;
  }
};

TEST_F(CreeperBossTest, ABossCreeperWithBossHealthOnTwoPolygons) {
  currentLevel.levelNumber = 5;
  CreeperBoss& b = boss();
  EXPECT_EQ(b.kind, 27);  // the ordinary creeper's type
  EXPECT_EQ(b.unitRank, 3);
  const int s = 5 + currentLevel.bossStepBonus;
  EXPECT_EQ(b.maxHp, bossHealthAmount(25000, s));
  // The formula is written out as a second check on bossHealthAmount: s = 5 gives 2.25 * 25000 *
  // 1.4 = 78750.
  EXPECT_NEAR(static_cast<double>(b.maxHp), (s * 0.25 + 1) * 25000 * 1.4, 1.0);
  EXPECT_EQ(b.hp, 1);
  EXPECT_EQ(b.lingerTime, 4000);
  EXPECT_EQ(static_cast<sUnit&>(b).tallyValue, 1000);
  EXPECT_DOUBLE_EQ(b.actionDelay(), 3000 / (1 + 0.125 * s));
  ASSERT_FALSE(b.args.empty());
  EXPECT_FLOAT_EQ(static_cast<float>(b.args[0]), 0.1f);  // the value it was placed with
  int hulls = 0, feet = 0;
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(f->GetShape()->GetType(), b2Shape::e_polygon);
    EXPECT_EQ(static_cast<const b2PolygonShape*>(f->GetShape())->m_count, 6);
    // Hull and feet are told apart by kind, sensor flag and mask together, so a swapped mask or a
    // leftover fixture would show in the counts or in the shape checks above.
    if (fixtureKind(f) == 1 && !f->IsSensor() && fixtureMask(f) == 0x81a) ++hulls;
    if (fixtureKind(f) == 3 && f->IsSensor() && fixtureMask(f) == 0xc1b) ++feet;
  }
  EXPECT_EQ(hulls, 1);
  EXPECT_EQ(feet, 1);
  EXPECT_TRUE(b.body->IsFixedRotation());
  EXPECT_FLOAT_EQ(b.body->GetGravityScale(), 3);
  ASSERT_TRUE(b.drawable);
  EXPECT_EQ(b.animationIndex, CreeperBoss::kIdle);
  EXPECT_FLOAT_EQ(b.drawable->scaleX, 2);
  // No intro of its own: the level's intro passes straight through.
  EXPECT_FALSE(b.startIntro());
  EXPECT_EQ(b.introState, 2);
  EXPECT_EQ(b.getDrops({}), std::vector<std::int32_t>{852});
}

TEST_F(CreeperBossTest, AfterEachPauseOneOfThreeActions) {
  CreeperBoss& b = boss();
  b.setActionTime(gameClocks.gameClock);
  // Exactly at the end of the pause nothing happens yet, because think compares with a strict
  // greater-than.
  b.think(20, 10, gameClocks.gameClock + b.actionDelay());
  EXPECT_EQ(b.pendingAction, 0);  // the pause is not over yet
  std::set<int> seen;
  // Sixty draws make it practically certain that each of the three actions turns up; clearing
  // pendingAction first lets think choose again.
  for (int i = 0; i < 60; ++i) {
    b.pendingAction = 0;
    b.think(20, 10, gameClocks.gameClock + b.actionDelay() + 1);
    seen.insert(b.pendingAction);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  b.pendingAction = 3;
  b.think(20, 10, gameClocks.gameClock + 100000);
  EXPECT_EQ(b.pendingAction, 3);  // a pending action is kept
}

// Each case starts with velocity (1, 1) and action time 0, so an untouched value can be told from
// one that act wrote. Gravity is off to keep the vertical speed out of the result. The end marker
// case has a strike pending, which must be dropped without restarting the pause.
TEST_F(CreeperBossTest, ActWalksStrikesOrOnlyRestartsThePause) {
  const struct {
    const char* what;
    std::int32_t pending;
    int storedIndex;
    float target;
    int code, animation;
    b2Vec2 velocity;
    float facing;
    bool restarted;
  } cases[] = {
      {"walk right", 1, 1, 20, 0, 2, {5, 0}, kPi, true},
      {"walk left", 1, 1, 0, 0, 2, {-5, 0}, 0, true},
      {"end: a new pause only", 2, 1, 20, 145, 1, {1, 1}, 0, true},
      {"strike: it stops", 3, 1, 20, 66, 10, {0, 0}, 0, true},
      {"the end marker: back to idle", 3, 86, 20, 67, 1, {1, 1}, 0, false},
      {"nothing pending", 0, 1, 20, 0, 1, {1, 1}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CreeperBoss& b = boss();
    b.body->SetGravityScale(0);
    b.setBodyVelocity(1, 1);
    b.setActionTime(0);
    b.pendingAction = c.pending;
    b.animationIndex = c.storedIndex;
    EXPECT_EQ(b.act(c.target, 10, gameClocks.gameClock), c.code);
    EXPECT_EQ(b.pendingAction, 0);
    EXPECT_EQ(b.animationIndex, c.animation);
    EXPECT_EQ(b.drawable->currentAnimation(0), c.animation);
    EXPECT_NEAR(b.velocity().x, c.velocity.x, 1e-4);
    EXPECT_NEAR(b.velocity().y, c.velocity.y, 1e-4);
    EXPECT_EQ(b.facing, c.facing);
    EXPECT_EQ(b.getActionTime() == gameClocks.gameClock, c.restarted);
  }
}

TEST_F(CreeperBossTest, TheStrikePlaysToItsEndMarkerAndTheWalkKeepsGoing) {
  CreeperBoss& b = boss();
  b.body->SetGravityScale(0);
  b.pendingAction = 1;
  b.act(20, 10, gameClocks.gameClock);
  // This has to come after act, which sets the action time to now; a time far ahead keeps think
  // from choosing a new action during the run.
  b.setActionTime(gameClocks.gameClock + 1e6);  // no new action in this test
  run(b, {20, 10}, 1000);
  EXPECT_NEAR(b.velocity().x, 5, 1e-4);  // the walk lasts until the next action
  b.pendingAction = 3;
  b.act(20, 10, gameClocks.gameClock);
  b.setActionTime(gameClocks.gameClock + 1e6);
  double waited = 0;
  // Nothing but the strike's own playback leads back to idle here: draw picks up the end marker
  // and act answers it. The 5000 ms limit keeps a strike that does not end from looping forever.
  while (b.animationIndex != CreeperBoss::kIdle && waited < 5000) {
    run(b, {20, 10}, gameClocks.frameStep);
    waited += gameClocks.frameStep;
  }
  EXPECT_LT(waited, 5000);
  EXPECT_EQ(b.drawable->currentAnimation(0), CreeperBoss::kIdle);
}

TEST_F(CreeperBossTest, TheCommonSyncLineRoundTrips) {
  CreeperBoss& host = boss(12);
  host.pendingAction = CreeperBoss::kStrike;
  host.act(20, 10, gameClocks.gameClock);
  host.facing = kPi;
  const std::string line = host.writeSync();
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // prefix.
  EXPECT_EQ(line.rfind("pse " + std::to_string(host.unitNumber) + " 12.0000 ", 0), 0u);
  CreeperBoss& peer = boss(0);
  // Drops "pse" and the unit number, which readSync does not expect.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.facing, kPi);
  EXPECT_EQ(peer.drawable->currentAnimation(0), CreeperBoss::kStrikeState);
}

TEST_F(CreeperBossTest, AShortSyncLineReadsAbsentFieldsAsZeroAndNothingPastItsEnd) {
  CreeperBoss& peer = boss(0);
  peer.playAnimation(CreeperBoss::kStrikeState);
  // Angle and flags start out nonzero, so the zeros expected below prove that absent fields were
  // written and not just skipped.
  peer.angle = 30;
  peer.syncFlagA = peer.syncFlagB = true;
  std::string line = "12 7 1";
  const std::size_t end = line.size();
  // Plausible fields are placed behind the terminator: a reader running past it would pick up an
  // angle of 45 and set flags, and the checks below would fail.
  line.push_back('\0');
  line += " 0 5 45.0 1 1";
  char* cursor = line.data();
  peer.readSync(&cursor);
  EXPECT_LE(cursor, line.data() + end);
  EXPECT_EQ(peer.facing, kPi);
  // The absent number reads as 0; the art has no state 0, so nothing plays.
  EXPECT_EQ(peer.drawable->currentAnimation(0), CreeperBoss::kStrikeState);
  EXPECT_EQ(peer.angle, 0);
  EXPECT_FALSE(peer.syncFlagA);
  EXPECT_FALSE(peer.syncFlagB);
  ASSERT_FALSE(peer.trail.empty());
  EXPECT_NEAR(peer.trail.front().y, 7, 1e-3);
}

}  // namespace
