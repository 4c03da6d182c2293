#include "game/enemies/turret.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;

class TurretTest : public EnemyWorld {
 protected:
  Turret& turret(std::int16_t level, bool sun = false) {
    auto* t = keep(new Turret(10, 10, 4, 4, 0.1f, sun, level));
    t->setup();
    // Puts the last action at clock zero, so the turret need not wait before its first tell.
    t->setActionTime(0);
    return *t;
  }
  // Runs until the turret has fired `shots` bullets or the time is out.
  std::vector<sBullet*> fireUntil(Turret& t, b2Vec2 target, std::size_t shots, double ms = 6000) {
    // Shots already pending are left out of the count. Running frame by frame makes the clock on
    // return that of the volley; on a timeout the result may be short or empty. Asking for 1 shot
    // still returns the whole volley, since its bullets appear in the same frame.
    const std::size_t from = pendingEnemyShots.size();
    for (double spent = 0; spent < ms && pendingEnemyShots.size() - from < shots;
         spent += gameClocks.frameStep)
      run(t, target, gameClocks.frameStep);
    return shotsSince(from);
  }
};

float speedOf(const sBullet* b) { return b->velocity().Length(); }
// Gives -180 to 180, so a shot straight left may come out with either sign.
float degreesOf(const sBullet* b) {
  return static_cast<float>(std::atan2(b->velocity().y, b->velocity().x) * 180 / 3.14159265358979);
}

TEST_F(TurretTest, ConstructionByLevelAndVariant) {
  const struct {
    std::int16_t level;
    bool sun;
    int type;
    float size;
    std::int64_t hp;
    int burstSize;
    float burstGap;
  } cases[] = {
      {0, false, 13, 4.0f, 3000, 5, 100},  {1, false, 13, 4.6f, 6000, 2, 500},
      {2, false, 13, 5.29f, 9000, 5, 100}, {3, false, 13, 5.29f, 12000, 5, 100},
      {0, true, 109, 4.0f, 2000, 5, 100},  {1, true, 109, 4.6f, 4000, 2, 500},
  };
  for (const auto& c : cases) {
    // Names the case by level and variant: 11 is the level 1 sun turret.
    SCOPED_TRACE(c.level * 10 + c.sun);
    Turret& t = turret(c.level, c.sun);
    EXPECT_EQ(t.kind, c.type);
    EXPECT_NEAR(t.width, c.size, 1e-4);
    EXPECT_EQ(t.maxHp, c.hp);
    EXPECT_EQ(t.burstSize, c.burstSize);
    EXPECT_EQ(t.burstGap, c.burstGap);
    // The limits are 800 * 2.5 and 1199 * 2.5, the ends of the range the drop seed can give.
    EXPECT_GE(t.actionInterval, 2000);
    EXPECT_LE(t.actionInterval, 2997.5);
    EXPECT_EQ(t.team, 6);
    EXPECT_EQ(t.attackPower, 1000);
    EXPECT_EQ(t.animationName(), "idle");
    ASSERT_NE(t.body, nullptr);
    EXPECT_EQ(t.body->GetType(), b2_kinematicBody);
    int fixtures = 0;
    for (b2Fixture* f = t.body->GetFixtureList(); f; f = f->GetNext(), ++fixtures) {
      EXPECT_EQ(fixtureKind(f), 1);
      EXPECT_EQ(fixtureCategory(f), 1u);
      EXPECT_EQ(fixtureMask(f), 0x81au);
    }
    EXPECT_EQ(fixtures, 1);
    const b2Vec2 p = t.getPosition();
    // The sun variant shifts its body by (-0.5, 1) when built.
    EXPECT_EQ(p, c.sun ? b2Vec2(9.5f, 11) : b2Vec2(10, 10));
    EXPECT_TRUE(t.aiming);
    EXPECT_FALSE(t.flipped);
  }
}

TEST_F(TurretTest, SightDistanceAndSideDecideTheTell) {
  // think() is called without act(), so nothing consumes actionRequest and the test clears it by
  // hand between checks.
  Turret& t = turret(0);
  // Level with the turret counts as its right.
  t.think(10, 5, gameClocks.gameClock);
  EXPECT_TRUE(t.flipped);
  EXPECT_EQ(t.actionRequest, 1);
  t.actionRequest = 0;
  t.think(-2, 10, gameClocks.gameClock);  // 12 units left: faced and told
  EXPECT_FALSE(t.flipped);
  EXPECT_EQ(t.actionRequest, 1);
  t.actionRequest = 0;
  t.think(24, 10, gameClocks.gameClock);  // 14 units away: faced, never fired at
  EXPECT_TRUE(t.flipped);
  EXPECT_EQ(t.actionRequest, 0);
  // Behind terrain: the last facing stays and nothing is told.
  terrain(15, 10, 0.5f, 5);
  // The wall at x = 15 leaves the left side open. Turning left first gives the blocked check below
  // a facing that would visibly change if sight were ignored.
  t.think(4, 10, gameClocks.gameClock);
  EXPECT_FALSE(t.flipped);
  EXPECT_EQ(t.actionRequest, 1);
  t.actionRequest = 0;
  t.think(20, 10, gameClocks.gameClock);
  EXPECT_FALSE(t.flipped);
  EXPECT_EQ(t.actionRequest, 0);
}

TEST_F(TurretTest, TheTellWaitsForTheDelayAfterTheLastShot) {
  Turret& t = turret(0);
  t.setActionTime(gameClocks.gameClock);
  // One millisecond on each side of the interval pins the strict comparison with the clock.
  t.think(5, 10, gameClocks.gameClock + t.actionInterval - 1);
  EXPECT_EQ(t.actionRequest, 0);
  t.think(5, 10, gameClocks.gameClock + t.actionInterval + 1);
  EXPECT_EQ(t.actionRequest, 1);
}

TEST_F(TurretTest, BurstsByLevel) {
  const struct {
    std::int16_t level;
    bool sun;
    // One entry per expected volley. For the sun turret the speed is not compared here, as its
    // rings are checked on their own below.
    std::vector<std::pair<std::size_t, float>> fans;  // bullets and speed of each volley
    int kind;
    double gap;
  } cases[] = {
      {0, false, {{3, 10}}, 218, 0},
      {1, false, {{3, 10}, {4, 20}}, 218, 500},
      {2, false, {{4, 20}, {4, 20}, {4, 20}, {4, 20}, {4, 20}}, 218, 100},
      {0, true, {{8, 15}}, 219, 0},
      {1, true, {{16, 15}, {16, 15}}, 219, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.sun);
    Turret& t = turret(c.level, c.sun);
    // Six units away, well within the firing distance of 14.
    const b2Vec2 target(4, 10);  // to the left
    std::vector<double> times;
    for (const auto& [count, speed] : c.fans) {
      const std::vector<sBullet*> shots = fireUntil(t, target, 1);
      ASSERT_FALSE(shots.empty());
      times.push_back(gameClocks.gameClock);
      ASSERT_EQ(shots.size(), count);
      for (const sBullet* b : shots) {
        EXPECT_EQ(b->kind, c.kind);
        if (!c.sun) {
          EXPECT_NEAR(speedOf(b), speed, 1e-3);
        }
      }
      if (!c.sun && count == 3) {
        // The fan is turned from straight left, 180 degrees, so its first bullet at -30 flies at
        // 150.
        EXPECT_NEAR(degreesOf(shots[0]), 180 - 30, 1e-2);
        EXPECT_NEAR(std::fabs(degreesOf(shots[1])), 180, 1e-2);
      }
      if (c.sun && c.level == 1) {
        // The level-1 sun turret adds a faster ring to each ring.
        EXPECT_NEAR(speedOf(shots[0]), 15, 1e-3);
        // Bullets 0 to 7 form the first ring; index 8 opens the second.
        EXPECT_NEAR(speedOf(shots[8]), 25, 1e-3);
      }
    }
    EXPECT_TRUE(soundQueued(c.sun ? 504 : 364));
    for (std::size_t i = 1; i < times.size(); ++i) {
      // The gap test is strict, so a volley comes in the first frame after the gap has passed; two
      // frames of slack cover the stepping.
      EXPECT_GT(times[i] - times[i - 1], c.gap);
      EXPECT_LT(times[i] - times[i - 1], c.gap + 2 * gameClocks.frameStep);
    }
    // The burst is over: no more bullets until the next tell.
    const std::size_t before = pendingEnemyShots.size();
    // Shorter than the smallest interval of 2000 ms, so a bullet here could only belong to a burst
    // that went on too long.
    run(t, target, 1500);
    EXPECT_EQ(pendingEnemyShots.size(), before);
  }
}

// Art whose gun slot sits 2 units right of the origin and mirrors with flipX.
class SlotArt : public enemy_testing::RecordingDrawable {
 public:
  // Answers differently for flipX, so mirroring both here and in act() would cancel out and fail
  // the test.
  spineDraw::Vec2 getSlotPoint(const char*, bool flipX, bool, float) override {
    return {flipX ? -2.0f : 2.0f, 1};
  }
};

TEST_F(TurretTest, TheMuzzleIsTheGunSlotMirroredOnceWhenFlipped) {
  for (const bool flipped : {false, true}) {
    SCOPED_TRACE(flipped);
    Turret& t = turret(0);
    t.drawable = std::make_unique<SlotArt>();
    t.flipped = flipped;
    // Requests the shot directly, skipping sight and tell, so the chosen facing is kept.
    t.actionRequest = 2;
    t.act(0, 10, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(t.aimOffset.x, flipped ? -2.0f : 2.0f);
    EXPECT_FLOAT_EQ(t.aimOffset.y, 1);
  }
}

TEST_F(TurretTest, TheTellLastsItsLengthBeforeTheShot) {
  Turret& t = turret(0);
  const b2Vec2 target(4, 10);
  // One frame is enough for think() to request the tell and act() to start it.
  run(t, target, gameClocks.frameStep);
  ASSERT_TRUE(t.shotPending);
  const double told = t.tellStart;
  fireUntil(t, target, 1);
  EXPECT_GT(gameClocks.gameClock, told + 1000);
  EXPECT_LT(gameClocks.gameClock, told + 1000 + 2 * gameClocks.frameStep);
}

}  // namespace
