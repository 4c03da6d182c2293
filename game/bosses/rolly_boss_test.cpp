/*
 * Checks a rolling boss by putting it into a chosen state, calling one of its steps and reading
 * the public fields. boss() makes one as the spawner would, with health still at 1, and wildBoss()
 * adds a hittable fixture and runs the think that starts the wild flight. Time moves only when a
 * test adds to the game clock or passes a later time, so the flight's 2000 ms of stillness has to
 * be skipped by hand. Only the wall sensor test steps the physics, since contacts exist only after
 * a step.
 */
#include "game/bosses/rolly_boss.h"

#include <gtest/gtest.h>

#include <string>

#include "game/bosses/boss_conventions.h"
#include "game/bosses/bosses.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"
#include "game/run/run_values.h"
#include "platform/testing/restore.h"

namespace {

class RollyBossTest : public enemy_testing::EnemyWorld {
 protected:
  // The tests change these globals for their own cases, so they are put back here whether or not a
  // test got to its end.
  void TearDown() override {
    currentLevel.themeNumber = 17;
    reducedBossHealth = false;
    runValues.runLoopCount = 0;
    processedIds.clear();
    EnemyWorld::TearDown();
  }
  RollyBoss& boss(bool remote = false, int value = 0) {
    // The arguments follow the order the constructor reads: the number for the base class, the
    // placement value and the remote flag.
    auto* b = keep(new RollyBoss(138, 10, 10, 9, 9, {0.1, double(value), remote ? 1.0 : 0.0}));
    b->setup();
    return *b;
  }
  // Below half health: the next think turns it wild.
  RollyBoss& wildBoss(bool remote = false) {
    RollyBoss& b = boss(remote);
    // The rolling body's fixture (the roller enemy's own body brings it).
    b2PolygonShape box;
    // Kind 1 and a mask containing 0x400 make this a fixture that the flight changes; without it
    // hurtMask would have nothing to watch.
    box.SetAsBox(1, 1);
    b2FixtureDef def;
    def.shape = &box;
    addFixture(b.body, def, 1, 0x1, 0xc1a);
    // One below half, because the flight starts strictly below it.
    b.hp = b.maxHp / 2 - 1;
    b.think(20, 10, gameClocks.gameClock);
    return b;
  }
  // The first fixture of kind 1 or 3 stands for all of them; 0 means that there is none.
  static std::uint32_t hurtMask(const RollyBoss& b) {
    for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 1 || fixtureKind(f) == 3) return fixtureMask(f);
    return 0;
  }
};

TEST_F(RollyBossTest, HealthBaseByDifficultyAndARemoteCopysValue) {
  // A remote 11 is halved like a 1 because only the last digit counts. The local 1 and the remote
  // 3 both keep the full 10000.
  const struct {
    int d;
    bool remote;
    int value;
    double base;
  } cases[] = {{1, false, 0, 15000}, {2, false, 0, 10000}, {4, false, 0, 10000},  {5, false, 0, 13500},
               {7, false, 0, 13500}, {8, false, 0, 12000}, {12, false, 0, 12000}, {2, true, 11, 5000},
               {2, true, 2, 2500},   {2, false, 1, 10000}, {2, true, 3, 10000}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(RollyBoss::healthBase(c.d, c.remote, c.value), c.base) << c.d << " " << c.value;
}

TEST_F(RollyBossTest, BossHealthWithItsOwnFactorAndItsWildNumbers) {
  // The levels fall into the different tiers of the bounce limit and the flight speed. The reduced
  // flag changes the factor given to the health formula from 0.5 to 0.75.
  const struct {
    int level;
    bool reduced;
    double m, base;
    int limit;
    float speed;
  } cases[] = {{1, false, 0.5, 15000, 10, 20},
               {2, false, 0.5, 10000, 15, 25},
               {3, true, 0.75, 10000, 15, 25},
               {6, false, 0.5, 13500, 20, 30},
               {9, false, 0.5, 12000, 25, 35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    currentLevel.levelNumber = c.level;
    reducedBossHealth = c.reduced;
    RollyBoss& b = boss();
    EXPECT_EQ(b.kind, 138);
    EXPECT_EQ(b.unitRank, 3);
    EXPECT_EQ(b.maxHp, bossHealthAmount(c.base, c.level + currentLevel.bossStepBonus, c.m));
    // Construction and setup set the maximum only; health itself stays at 1.
    EXPECT_EQ(b.hp, 1);
    EXPECT_EQ(b.bounceLimit, c.limit);
    EXPECT_FLOAT_EQ(b.wildSpeed, c.speed);
    EXPECT_FLOAT_EQ(b.damageMultipliers.at(158), std::min(1.0f, 0.5f + 0.125f * c.level) * 2);
  }
  currentLevel.levelNumber = 2;
  // This theme replaces the formula with a flat 10000, whatever the level.
  currentLevel.themeNumber = 14;
  EXPECT_EQ(boss().maxHp, 10000);
  EXPECT_EQ(boss().lingerTime, 2000);
  EXPECT_TRUE(boss().getDrops({}).empty());
}

TEST_F(RollyBossTest, ThreeSensorBoxesBesideTheBody) {
  RollyBoss& b = boss();
  int left = 0, right = 0, top = 0;
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
    // The mask tells the boss's three sensor boxes from the other fixtures on the body.
    if (!f->IsSensor() || fixtureMask(f) != 0x810) continue;
    const b2AABB box = f->GetAABB(0);
    // The box is in world coordinates, so the body's x is taken off to see which side it lies on.
    const float cx = (box.lowerBound.x + box.upperBound.x) / 2 - b.x();
    if (fixtureKind(f) == 10 && cx < 0) ++left;
    if (fixtureKind(f) == 11 && cx > 0) ++right;
    if (fixtureKind(f) == 9 && box.lowerBound.y > b.y()) ++top;
  }
  // A box counts only when it lies on the side its kind stands for, so a swapped left and right
  // would fail here.
  EXPECT_EQ(left + right + top, 3);
  EXPECT_TRUE(b.body->IsFixedRotation());
}

TEST_F(RollyBossTest, BelowHalfItTurnsWildFliesBouncesAndDropsStunned) {
  RollyBoss& b = wildBoss();
  EXPECT_TRUE(b.wild && b.transformed && b.invulnerable);
  EXPECT_EQ(b.pendingAction, 13);
  // The flight takes 0x400 out of the mask: 0xc1a becomes 0x81a.
  EXPECT_EQ(hurtMask(b), 0xc1au & ~0x400u);
  EXPECT_EQ(b.body->GetGravityScale(), 0);
  EXPECT_EQ(b.wildStartCode, b.yFlag ? 2 : 1);
  EXPECT_EQ(b.animationIndex, b.yFlag ? RollyBoss::kChargeUp : RollyBoss::kChargeDown);

  b.onEvent(158);  // the first 2000 ms ignore the hit
  EXPECT_EQ(b.bounceCount, 0);
  // Passes a later time without moving the game clock, so the boss is still within its 2000 ms of
  // stillness.
  b.act(20, 10, gameClocks.gameClock + 1000);
  EXPECT_EQ(b.velocity(), b2Vec2(0, 0));  // still at first
  // Just past the 2000 ms, so this act releases the boss and gives it its flight speed.
  gameClocks.gameClock += 2100;
  b.act(20, 10, gameClocks.gameClock);
  EXPECT_FALSE(b.invulnerable);
  EXPECT_EQ(b.wildEvent, 2);
  EXPECT_FLOAT_EQ(std::fabs(b.velocityX()), b.wildSpeed);
  const bool x = b.xFlag;
  b.wallBounce(0);
  EXPECT_EQ(b.bounceCount, 1);
  EXPECT_NE(b.xFlag, x);
  // A bounce draws a new speed from 10 to 20 for each axis, so only the range can be checked.
  EXPECT_GE(std::fabs(b.velocityX()), 10);
  EXPECT_LE(std::fabs(b.velocityX()), 20);

  // The hit only fills the bounce counter; the act below finds the limit reached and ends the
  // flight.
  b.onEvent(158);  // after the stillness a hit ends the flight
  EXPECT_EQ(b.bounceCount, b.bounceLimit);
  EXPECT_TRUE(processedIds.empty());  // the host's own hit
  b.act(20, 10, gameClocks.gameClock);
  EXPECT_FALSE(b.wild);
  EXPECT_EQ(b.pendingAction, 0);
  EXPECT_EQ(b.status, 3);
  EXPECT_DOUBLE_EQ(b.statusDuration, 2000);
  EXPECT_EQ(b.wildEvent, 1);
  EXPECT_EQ(b.velocity(), b2Vec2(0, 0));
  EXPECT_EQ(hurtMask(b), 0xc1au);
  // Health is still below half here, so only the transformed flag keeps a second flight from
  // starting.
  b.think(20, 10, gameClocks.gameClock + 100);
  EXPECT_FALSE(b.wild);  // one wild flight a fight
}

// The end of the flight stuns it by the status it is in: a stun already
// running restarts, a status 4 becomes the stun and plays the roll again,
// statuses 11 to 14 are left alone, any other turns into the stun and
// leaves it floating.
TEST_F(RollyBossTest, TheFlightsEndStunsItByItsStatus) {
  const struct {
    int status, after;
    bool restarted, floating;
    int animation;
  } cases[] = {{0, 3, true, true, RollyBoss::kStun},     {3, 3, true, false, RollyBoss::kStun},
               {4, 3, true, false, RollyBoss::kRoll},    {11, 11, false, false, RollyBoss::kStun},
               {14, 14, false, false, RollyBoss::kStun}, {15, 3, true, true, RollyBoss::kStun}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    RollyBoss& b = wildBoss();
    gameClocks.gameClock += 2100;
    // Takes the boss out of its stillness before the status is forced on it, so that the next act
    // is the one that ends the flight.
    b.act(20, 10, gameClocks.gameClock);  // in flight
    b.status = c.status;
    // A start 500 ms back and an odd duration show whether the stun was restarted. After the 100
    // ms added below, an untouched start lies 600 ms back and the duration is still 700.
    b.statusStart = gameClocks.gameClock - 500;
    b.statusDuration = 700;
    b.bounceCount = b.bounceLimit;
    gameClocks.gameClock += 100;
    b.act(20, 10, gameClocks.gameClock);
    EXPECT_FALSE(b.wild);
    EXPECT_EQ(b.wildEvent, 1);
    EXPECT_EQ(b.status, c.after);
    EXPECT_DOUBLE_EQ(b.statusStart, c.restarted ? gameClocks.gameClock : gameClocks.gameClock - 600);
    EXPECT_DOUBLE_EQ(b.statusDuration, c.restarted ? 2000 : 700);
    // Status 0 and 15 end with no gravity, while the others get the boss's usual gravity back.
    EXPECT_EQ(b.body->GetGravityScale(), c.floating ? 0 : b.gravityScale());
    EXPECT_EQ(b.animationIndex, c.animation);
    EXPECT_EQ(b.velocity(), b2Vec2(0, 0));
  }
}

TEST_F(RollyBossTest, AClientsHitIsQueuedForTheHost) {
  RollyBoss& b = wildBoss(true);
  gameClocks.gameClock += 2100;
  // Past the stillness, so the hit counts, and the remote boss puts its unit number on the queue.
  b.onEvent(158);
  EXPECT_EQ(processedIds, std::vector<int>{b.unitNumber});
  b.onEvent(150);  // other kinds change nothing
  EXPECT_EQ(processedIds.size(), 1u);
}

TEST_F(RollyBossTest, ActCarriesOutEachPlan) {
  // Every case starts from a velocity of (3, 2), so an unchanged part shows what the action leaves
  // alone. Action 10 sets only x to 5, and action 2 keeps the x of 3 because the boss is already
  // moving.
  const struct {
    std::int32_t pending;
    int animation;
    b2Vec2 velocity;
    bool bounce, restartsClock;
  } cases[] = {
      {10, RollyBoss::kRoll, {5, 2}, false, false},   {11, RollyBoss::kJumpTell, {3, 2}, false, true},
      {21, RollyBoss::kRoll, {-10, 10}, false, true}, {22, RollyBoss::kRoll, {10, 10}, false, true},
      {1, RollyBoss::kSpinTell, {0, 0}, true, true},  {2, RollyBoss::kJumpTell, {3, 15}, false, true},
      {3, RollyBoss::kJumpTell, {0, 0}, true, true},  {4, RollyBoss::kRoll, {3, 2}, false, true},
      {5, RollyBoss::kRoll, {3, 2}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pending);
    RollyBoss& b = boss();
    b.body->SetGravityScale(0);
    b.setBodyVelocity(3, 2);
    // Time 0 differs from the game clock, so the last check can tell a restarted interval from one
    // left alone, as with actions 5 and 10.
    b.setActionTime(0);
    b.pendingAction = c.pending;
    b.act(20, 10, gameClocks.gameClock);
    EXPECT_EQ(b.pendingAction, 0);
    EXPECT_EQ(b.animationIndex, c.animation);
    EXPECT_NEAR(b.velocityX(), c.velocity.x, 1e-4);
    EXPECT_NEAR(b.velocityY(), c.velocity.y, 1e-4);
    EXPECT_EQ(b.bouncePending, c.bounce);
    EXPECT_EQ(b.getActionTime() == gameClocks.gameClock, c.restartsClock);
  }
}

TEST_F(RollyBossTest, AWallSendsItBackUpTheOtherWay) {
  RollyBoss& b = boss();
  // Side 1 is the right box, so the boss goes left and up at 5 each way.
  b.wallBounce(1);
  EXPECT_EQ(b.rollDirection, -1);
  EXPECT_NEAR(b.velocityX(), -5, 1e-4);
  EXPECT_NEAR(b.velocityY(), 5, 1e-4);
  EXPECT_LT(b.body->GetGravityScale(), 2);
  // The gravity is the largest float below 2, which these two bounds enclose.
  EXPECT_GT(b.body->GetGravityScale(), 1.999f);
  EXPECT_EQ(b.animationIndex, RollyBoss::kJump);
  // With a bounce still pending the wall shows the wall hit animation instead of the jump.
  b.bouncePending = true;
  b.wallBounce(0);
  EXPECT_EQ(b.rollDirection, 1);
  EXPECT_EQ(b.animationIndex, RollyBoss::kWallHit);
}

TEST_F(RollyBossTest, ASensorThatMeetsAWallBouncesItOnceATouch) {
  // Puts the shared shake back however the test ends, as TearDown does not reset it.
  const platform_testing::AtScopeEnd cleanUp([&] { cameraState.shakeAmount = 0; });
  cameraState.shakeAmount = 0;
  RollyBoss& b = boss();
  // No gravity, so the step below does not pull the boss away from the place measured for the
  // wall.
  b.body->SetGravityScale(0);
  // A wall just right of the boss, inside its right sensor's reach.
  float right = b.x();
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == 11) right = f->GetAABB(0).upperBound.x;
  terrain(right + 0.4f, b.y() + 2, 0.5f, 6);
  // Box2D finds contacts during a step, and touchWalls only reads those already found.
  physicsWorld->Step(1.0f / 60, 8, 3);
  b.touchWalls();
  EXPECT_EQ(b.rollDirection, -1);  // sent back the other way
  EXPECT_EQ(b.animationIndex, RollyBoss::kJump);
  EXPECT_TRUE(soundQueued(261));
  EXPECT_GT(cameraState.shakeAmount, 0);
  // The same touch on the next step is no new bounce.
  b.setBodyVelocity(0, 0);
  // The contact is the same as before, so its side is not fresh and the velocity of zero stays.
  b.touchWalls();
  EXPECT_EQ(b.velocity(), b2Vec2(0, 0));
}

TEST_F(RollyBossTest, ThePresetMoveIsItsFirstActionOnceItHasAppeared) {
  RollyBoss& b = boss();
  // A new boss has a health of 1, which would start the wild flight in think and replace the
  // preset action.
  b.hp = b.maxHp;
  b.presetMove = 2;
  b.spawnTime = gameClocks.gameClock + 500;  // not there yet
  b.think(20, 10, gameClocks.gameClock);
  EXPECT_EQ(b.presetMove, 2);
  // The time given is past spawnTime, so move 2 becomes action 10 + 2 = 12 and is used up.
  b.think(20, 10, gameClocks.gameClock + 600);
  EXPECT_EQ(b.presetMove, 0);
  EXPECT_EQ(b.pendingAction, 12);
}

TEST_F(RollyBossTest, ThePeerReplaysTheWildFlight) {
  RollyBoss& host = wildBoss();
  const std::string line = host.writeSync();
  EXPECT_EQ(host.wildStartCode, 0);
  RollyBoss& peer = boss();
  // Cuts off "pse " and the unit number; readSync starts at the position.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_TRUE(peer.remote);
  EXPECT_TRUE(peer.wild);
  // Only the vertical flag is compared, since the line does not carry the horizontal one.
  EXPECT_EQ(peer.yFlag, host.yFlag);
  EXPECT_EQ(peer.animationIndex, host.animationIndex);

  // Fields in order: x, y, a 0, animation 12, angle, mirror, a skipped 0, start code and event.
  // Event 2 ends the invulnerability, and event 1 in the next line ends the flight.
  std::string vulnerable = "1 2 0 12 0 0 0 0 2";
  cursor = vulnerable.data();
  peer.readSync(&cursor);
  EXPECT_FALSE(peer.invulnerable);
  std::string ended = "1 2 0 12 0 0 0 0 1";
  cursor = ended.data();
  peer.readSync(&cursor);
  EXPECT_FALSE(peer.wild);
  EXPECT_EQ(peer.status, 3);
  std::string shortLine = "1";
  cursor = shortLine.data();
  peer.readSync(&cursor);  // absent fields read as 0
  EXPECT_EQ(peer.animationIndex, 0);
}

}  // namespace
