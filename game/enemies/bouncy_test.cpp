/*
 * Puts a bouncer in a test world and checks its build for each level, its sleep and wake rules,
 * its bounce and its state line. The state and bounce tests write asleep, runDirection or the
 * body's velocity directly, make one call and read back what it left.
 */
#include "game/enemies/bouncy.h"

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/enemy_test_support.h"

namespace {

using enemy_testing::EnemyWorld;

class BouncyTest : public EnemyWorld {
 protected:
  // Level 0 runs at 5, the speed that the velocities in the state table count on.
  Bouncy& bouncy(std::int16_t level = 0) {
    auto* b = keep(new Bouncy(10, 10, 1.5f, 1.5f, level));
    b->setup();
    return *b;
  }
};

TEST_F(BouncyTest, ConstructionByLevel) {
  // Hit points come to 2000, 5000 and 8000, and of these levels only 1 runs at 8.
  for (const std::int16_t level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    Bouncy& b = bouncy(level);
    EXPECT_EQ(b.kind, 115);
    EXPECT_EQ(b.maxHp, level * 3000 + 2000);
    EXPECT_FLOAT_EQ(b.runSpeed, level == 1 ? 8 : 5);
    EXPECT_TRUE(b.asleep);
    EXPECT_FLOAT_EQ(b.body->GetGravityScale(), 0);
    int body = 0, shots = 0, feet = 0;
    for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
      body += fixtureKind(f) == 1 && fixtureMask(f) == 0x812;
      shots += fixtureKind(f) == 1 && fixtureMask(f) == 0x8;
      feet += fixtureKind(f) == 3 && fixtureMask(f) == 0xC10 && f->IsSensor();
    }
    // One digit for each sort of fixture: 111 stands for one of each, and 101 would mean that none
    // has the 0x8 mask.
    EXPECT_EQ(body * 100 + shots * 10 + feet, 111);
  }
}

TEST_F(BouncyTest, StateAndLifecycle) {
  // Situation: asleep or not, its vx, the player's offset; then asleep,
  // the direction and velocity it leaves, and the turn sound.
  const struct {
    const char* situation;
    bool asleep;
    int direction;
    b2Vec2 v, offset;
    bool asleepAfter;
    int directionAfter;
    b2Vec2 vAfter;
    bool turned;
  } cases[] = {
      {"asleep, player beyond 24", true, 0, {0, 0}, {25, 0}, true, 0, {0, 0}, false},
      {"asleep, player 15 above its middle", true, 0, {0, 0}, {0, 16}, true, 0, {0, 0}, false},
      // Waking sets the way away from the player, and it runs that way at once.
      {"asleep, player on its left", true, 0, {0, 0}, {-5, 0}, false, 1, {5, 0}, false},
      {"asleep, player on its right", true, 0, {0, 0}, {5, 0}, false, -1, {-5, 0}, false},
      {"running, stopped at a wall", false, 1, {0.2f, 3}, {5, 0}, false, -1, {-5, 3}, true},
      {"running freely", false, 1, {5, 3}, {5, 0}, false, 1, {5, 3}, false},
      {"falling fast", false, 1, {5, -50}, {5, 0}, false, 1, {5, -40}, false},
      {"awake, player gone", false, 1, {5, 3}, {30, 0}, true, 1, {0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    Bouncy& b = bouncy();
    b.asleep = c.asleep;
    b.runDirection = c.direction;
    b.body->SetLinearVelocity(c.v);
    // Without this, a turn sound queued by an earlier row could be found in this one.
    SoundSystem::resetState();
    const b2Vec2 p = b.getPosition();
    // think measures height from half of bodyHeight above the origin, hence the + 1. An offset of
    // 16 is then past its limit of 15, as 25 is past 24 sideways.
    b.think(p.x + c.offset.x, p.y + 1 + c.offset.y, gameClocks.gameClock);
    EXPECT_EQ(b.asleep, c.asleepAfter);
    EXPECT_EQ(b.runDirection, c.directionAfter);
    EXPECT_NEAR(b.body->GetLinearVelocity().x, c.vAfter.x, 1e-4);
    EXPECT_NEAR(b.body->GetLinearVelocity().y, c.vAfter.y, 1e-4);
    EXPECT_EQ(soundQueued(546), c.turned);
    // Writing asleep directly leaves the gravity scale at the constructor's 0, and think sets it
    // only when sleep changes, so other rows have nothing to compare.
    if (c.asleep != c.asleepAfter) {
      EXPECT_FLOAT_EQ(b.body->GetGravityScale(),
                      c.asleepAfter ? 0 : 10);  // gravity comes and goes with sleep
    }
  }
}

TEST_F(BouncyTest, OnlyAnAwakeOneBounces) {
  Bouncy& b = bouncy();
  b.body->SetLinearVelocity(b2Vec2(5, -3));
  b.bounce();
  EXPECT_EQ(b.body->GetLinearVelocity(), b2Vec2(5, -3));
  b.asleep = false;
  // The bounce replaces the fall of -3 with 38 instead of adding to it, and keeps the run of 5.
  b.bounce();
  EXPECT_EQ(b.body->GetLinearVelocity(), b2Vec2(5, 38));
  EXPECT_TRUE(soundQueued(547));
}

TEST_F(BouncyTest, TheStateLineRoundTrips) {
  Bouncy& a = bouncy();
  a.body->SetTransform(b2Vec2(4.5f, 3.25f), 0);
  const std::string line = a.writeSync();
  Bouncy& b = bouncy();
  // Cuts the line's head, up to the first space at or after index 4, before readSync parses it.
  // The cursor points into rest, so rest must outlive the call.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  b.readSync(&cursor);
  ASSERT_FALSE(b.trail.empty());
  EXPECT_NEAR(b.trail.front().x, 4.5f, 1e-3);
}

}  // namespace
