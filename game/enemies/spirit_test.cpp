/*
 * Checks the spirit and its vines in a small physics world, partly by setting state directly and
 * calling think, act or draw once, partly by running whole frames. The fixture class lays the
 * floor and builds the spirit; the tests then cover its setup, its choice of action, the growth,
 * ground probe and removal of vine segments, and the rebuilding of hit boxes. Timing depends on
 * the global game clock, which the vine constructor reads by itself.
 */
#include "game/enemies/spirit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

namespace {

using enemy_testing::EnemyWorld;

class SpiritTest : public EnemyWorld {
 protected:
  // A spirit standing on a floor whose top is y 0, from x -40 to the edge.
  Spirit& spirit(std::int16_t level = 0, float floorEdge = 40) {
    // Given as a centre and half sizes: an edge of 5.5 gives centre -17.25 and half width 22.75,
    // so the floor runs from -40 to 5.5.
    terrain((floorEdge - 40) / 2, -1, (floorEdge + 40) / 2, 1);
    auto* s = keep(new Spirit(0, 0, 5, 5, 0.1f, level));
    // Called by hand because the spirit's constructor, unlike the vine's, does not run it; the
    // fixtures checked below are made there.
    s->setup();
    return *s;
  }
  static int countKind(const sUnit& u, int kind) {
    int n = 0;
    for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) n += fixtureKind(f) == kind;
    return n;
  }
  // Frames of draw, think and act until the clock passes `until` or the test says stop.
  template <class Stop>
  void live(Spirit& s, b2Vec2 target, double ms, Stop stop) {
    // The end is fixed once, and stop is asked before each frame, so the state that satisfied it
    // is left as it was for the checks that follow.
    const double end = gameClocks.gameClock + ms;
    while (gameClocks.gameClock < end && !stop()) run(s, target, gameClocks.frameStep);
  }
};

TEST_F(SpiritTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    std::int64_t hp;
    double delay;
    int fx;
  } cases[] = {{0, 6000, 3000, 302}, {1, 9000, 2000, 303}, {2, 12000, 2000, 304}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Forgets the earlier cases' requests; without this, 305 would count as requested from the
    // second case on, whatever the constructor did.
    fxRegistry.clearRequested();
    Spirit& s = spirit(c.level);
    EXPECT_EQ(s.kind, 23);
    EXPECT_EQ(s.maxHp, c.hp);
    EXPECT_EQ(s.attackPower, 1000);
    EXPECT_DOUBLE_EQ(s.actionInterval, c.delay);
    EXPECT_TRUE(fxRegistry.requested[static_cast<std::size_t>(c.fx)]);
    EXPECT_TRUE(fxRegistry.requested[305]);  // the vine, loaded ahead
    ASSERT_NE(s.drawable, nullptr);
    EXPECT_EQ(s.animationIndex, Spirit::kIdle);
    EXPECT_FLOAT_EQ(s.body->GetGravityScale(), 0);
    EXPECT_TRUE(s.body->IsFixedRotation());
    const struct {
      int kind;
      bool sensor;
      std::uint32_t category, mask;
    } fixtures[] = {{5, true, 0x2, 0x410},
                    {6, true, 0x2, 0x410},
                    {11, false, 0x1, 0x410},
                    {10, false, 0x1, 0x410},
                    {3, true, 0x1, 0xC1B}};
    for (const auto& f : fixtures) {
      SCOPED_TRACE(f.kind);
      // Exactly one fixture of each kind must exist, so the loop below cannot pass by finding
      // nothing. This table repeats the values in Spirit::setup and has to change with them.
      ASSERT_EQ(countKind(s, f.kind), 1);
      for (const b2Fixture* x = s.body->GetFixtureList(); x; x = x->GetNext())
        if (fixtureKind(x) == f.kind) {
          EXPECT_EQ(x->IsSensor(), f.sensor);
          EXPECT_EQ(fixtureCategory(x), f.category);
          EXPECT_EQ(fixtureMask(x), f.mask);
        }
    }
    EXPECT_EQ(s.vineLength(), c.level == 0 ? 8u : c.level == 1 ? 12u : 15u);
  }
}

TEST_F(SpiritTest, StatesAndLifecycle) {
  // Situation, then what think (and act at the strike) leave: its animation,
  // its velocity's sign and whether a vine began.
  const struct {
    const char* situation;
    bool awake;
    int animation;
    bool ready, walkReady, armed;
    float distance;
    // expected
    bool awakeAfter;
    int animationAfter;
    float vx;
    bool vine;
  } cases[] = {
      {"asleep, player at 14: stays", false, Spirit::kIdle, true, false, false, 14, false, Spirit::kIdle, 0,
       false},
      {"asleep, player at 13.9: wakes, idle this frame", false, Spirit::kIdle, true, false, false, 13.9f,
       true, Spirit::kIdle, 0, false},
      {"awake, player at 14: stands", true, Spirit::kWalk, true, false, false, 14, true, Spirit::kWalk, 0,
       false},
      {"idle, ready, in sight: attacks, standing", true, Spirit::kIdle, true, false, false, 10, true,
       Spirit::kAttack, 0, false},
      {"walking, ready, in sight: attacks", true, Spirit::kWalk, true, false, false, -10, true,
       Spirit::kAttack, 0, false},
      {"idle, not ready, after an attack: walks towards", true, Spirit::kIdle, false, true, false, 10, true,
       Spirit::kWalk, 2, false},
      {"idle, not ready, towards the left", true, Spirit::kIdle, false, true, false, -10, true, Spirit::kWalk,
       -2, false},
      {"idle, not ready, no attack since: stays", true, Spirit::kIdle, false, false, false, 10, true,
       Spirit::kIdle, 0, false},
      {"the strike, armed: a vine", true, Spirit::kStrike, false, false, true, 10, true, Spirit::kStrike, 0,
       true},
      {"the strike, not armed: none", true, Spirit::kStrike, false, false, false, 10, true, Spirit::kStrike,
       0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    // A new spirit for each case, so no velocity, flag or vine carries over from the one before.
    Spirit& s = spirit();
    s.secondVisible = c.awake;
    s.animationIndex = c.animation;
    s.walkReady = c.walkReady;
    s.attackArmed = c.armed;
    // Ready means 10000 ms since the last action, well past the 3000 ms interval of level 0; not
    // ready means an action at this very moment.
    s.setActionTime(c.ready ? gameClocks.gameClock - 10000 : gameClocks.gameClock);
    s.facing = MathUtil::kPi;  // facing right, as after an attack towards the right
    // The height of 0.5 counts towards the distance: 14 across is about 14.01 and stays out of
    // range, while 13.9 across is about 13.91 and falls inside it.
    const b2Vec2 target = s.getPosition() + b2Vec2(c.distance, 0.5f);
    s.think(target.x, target.y, gameClocks.gameClock);
    // act follows think on the same clock, as the strike cases need: think leaves the strike
    // animation alone, and act then raises a vine only if armed.
    s.act(target.x, target.y, gameClocks.gameClock);
    EXPECT_EQ(s.secondVisible, c.awakeAfter);
    EXPECT_EQ(s.animationIndex, c.animationAfter);
    EXPECT_FLOAT_EQ(s.body->GetLinearVelocity().x, c.vx);
    EXPECT_EQ(!s.vines.empty(), c.vine);
    if (c.animationAfter == Spirit::kAttack) {
      EXPECT_EQ(s.flipped, c.distance > 0);
    }
  }
}

TEST_F(SpiritTest, AsleepItNeitherWalksNorAttacksUntilAPlayerComesWithin14) {
  Spirit& s = spirit();
  // Five seconds is longer than the 3000 ms action interval, so distance alone is what holds it
  // back.
  run(s, {14, 0.5f}, 5000);
  EXPECT_FALSE(s.secondVisible);
  EXPECT_EQ(s.animationIndex, Spirit::kIdle);
  EXPECT_TRUE(s.vines.empty());
  run(s, {13.9f, 0.5f}, gameClocks.frameStep);
  EXPECT_TRUE(s.secondVisible);
  EXPECT_EQ(s.animationIndex, Spirit::kIdle);  // noticing takes its frame
}

TEST_F(SpiritTest, ItAttacksThePlayerItSeesAndItsVineCreepsAlongTheGround) {
  const struct {
    std::int16_t level;
    float target;
    // One more than vineLength, which leaves out the first segment: 8 + 1, 12 + 1 and 15 + 1.
    std::size_t segments;
  } cases[] = {{0, 10, 9}, {1, -10, 13}, {2, 10, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Spirit& s = spirit(c.level);
    s.secondVisible = true;
    s.setActionTime(0);
    run(s, {c.target, 0.5f}, gameClocks.frameStep);
    ASSERT_EQ(s.animationIndex, Spirit::kAttack);
    EXPECT_EQ(s.flipped, c.target > 0);
    EXPECT_FLOAT_EQ(s.facing, c.target > 0 ? MathUtil::kPi : 0);
    EXPECT_FLOAT_EQ(s.body->GetLinearVelocity().x, 0);
    // At the strike the first segment stands two units ahead, on the ground.
    live(s, {c.target, 0.5f}, 5000, [&] { return !s.vines.empty(); });
    // Still a single segment, because live stops before another frame could grow the next.
    ASSERT_EQ(s.vines.size(), 1u);
    const float dir = c.target > 0 ? 1.0f : -1.0f;
    EXPECT_NEAR(s.vines[0]->getPosition().x, 2 * dir, 1e-3);
    EXPECT_NEAR(s.vines[0]->getPosition().y, 0, 1e-3);
    EXPECT_TRUE(s.vines[0]->groundFound);
    // One more every 80 ms, each on the ground one unit further and larger,
    // the last of its length the largest.
    std::set<int> columns;
    float lastScale = 0;
    // The stop function never asks to stop; it only samples the vines before each frame. The
    // longest vine needs 15 growths of at least 80 ms, about 1200 ms, which fits in the 3000.
    live(s, {c.target, 0.5f}, 3000, [&] {
      for (const SpiritVine* v : s.vines) {
        EXPECT_NEAR(v->getPosition().y, 0, 1e-3);
        columns.insert(static_cast<int>(std::lround(v->getPosition().x)));
        if (v->remaining == 0) lastScale = v->drawable->scaleX;
      }
      return false;
    });
    EXPECT_EQ(columns.size(), c.segments);
    EXPECT_FLOAT_EQ(lastScale, c.level == 0 ? 2.0f : c.level == 1 ? 2.5f : 3.0f);
  }
}

TEST_F(SpiritTest, AVineStopsAtThePlatformsEdgeAndThatSegmentNeverHurts) {
  Spirit& s = spirit(0, 5.5f);  // the floor ends 5.5 right of the spirit
  s.spawnVine(3, 0.5f, true);
  std::set<int> grounded, bare;
  for (int i = 0; i < 60; ++i) {
    // The target is far outside the 14 units, so the spirit stays asleep and the only vine is the
    // one spawned above.
    run(s, {100, 100}, gameClocks.frameStep);
    for (const SpiritVine* v : s.vines) {
      const int column = static_cast<int>(std::lround(v->getPosition().x));
      if (v->groundFound) {
        grounded.insert(column);
        // Thorns are made in draw, so a segment just added has none yet. One that has grown has
        // been drawn at least once.
        if (v->grown) {
          EXPECT_GT(countKind(*v, SpiritVine::kThornKind), 0);  // drawn: its thorn stands
        }
      } else {
        bare.insert(column);
        EXPECT_EQ(countKind(*v, SpiritVine::kThornKind), 0);
        // The bare segment at column 6 still has 5 remaining, so it is the missing ground that
        // ends the vine, not its length.
        EXPECT_TRUE(v->grown || v->remaining > 0);
      }
    }
  }
  EXPECT_EQ(grounded, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(bare, std::set<int>{6});  // and nothing after it
}

TEST_F(SpiritTest, ASegmentThatStartsInsideTheGroundFoundNone) {
  // The block spans y -2 to 0. The probes then start at -1, inside it; at 0.05, where the hit is
  // only 0.05 below and under the 0.1 limit; and at 2.5, which finds the top.
  terrain(0, -1, 40, 1);
  // Its probe starts 2 above it: inside the floor block, or just above its top.
  SpiritVine buried(physicsWorld, 10, -3, 1, 0, 0, false, 0, 3);
  EXPECT_FALSE(buried.groundFound);
  SpiritVine flush(physicsWorld, 10, -1.95f, 1, 0, 0, false, 0, 3);
  EXPECT_FALSE(flush.groundFound);
  SpiritVine standing(physicsWorld, 10, 0.5f, 1, 0, 0, false, 0, 3);
  EXPECT_TRUE(standing.groundFound);
  EXPECT_NEAR(standing.getPosition().y, 0, 1e-3);
  // Level 1 with 6 remaining gives 1 + 6 * 1.4 / 12 = 1.7. The rows with 0 remaining check the
  // fixed last size, which the formula alone would not reach at levels 1 and 2.
  const struct {
    std::int16_t level;
    std::uint32_t remaining;
    float scale;
  } sizes[] = {{0, 8, 1.0f}, {0, 4, 1.5f}, {0, 0, 2.0f}, {1, 6, 1.7f}, {1, 0, 2.5f}, {2, 0, 3.0f}};
  for (const auto& c : sizes) {
    SpiritVine v(physicsWorld, 10, 0.5f, 1, 0, 0, false, c.level, c.remaining);
    ASSERT_NE(v.drawable, nullptr);
    EXPECT_NEAR(v.drawable->scaleX, c.scale, 1e-4) << c.level << " " << c.remaining;
  }
}

TEST_F(SpiritTest, BehindAWallItNeverAttacks) {
  Spirit& s = spirit();
  // The wall covers x 4.5 to 5.5 and y 0 to 6, across the line to the player. The spirit is awake,
  // in range and past its interval, so sight is the one condition left to stop the attack.
  terrain(5, 3, 0.5f, 3);  // a wall between the spirit and the player
  s.secondVisible = true;
  s.setActionTime(0);
  run(s, {10, 1}, 3000);
  EXPECT_NE(s.animationIndex, Spirit::kAttack);
  EXPECT_TRUE(s.vines.empty());
}

TEST_F(SpiritTest, WitheredSegmentsGoWithTheSyncOrTheDraw) {
  Spirit& s = spirit();
  s.spawnVine(3, 0.5f, true);
  s.spawnVine(-3, 0.5f, false);
  // Jumps straight to the empty animation instead of waiting for the segment to wither. The
  // right-hand vine is chosen, so the negative x below shows that the other one survived.
  s.vines[0]->drawable->playAnimationIndex(Spirit::kEmpty, false, 0);
  s.onSyncApplied(0, 0);
  ASSERT_EQ(s.vines.size(), 1u);
  EXPECT_LT(s.vines[0]->getPosition().x, 0);
  s.vines[0]->drawable->playAnimationIndex(Spirit::kEmpty, false, 0);
  // The same removal by the other path: the walk in draw, without a sync.
  s.draw(gameClocks.gameClock, 1);
  EXPECT_TRUE(s.vines.empty());
}

TEST_F(SpiritTest, ASegmentGrowsItsSuccessor80msAfterItWasMade) {
  Spirit& s = spirit();
  s.spawnVine(3, 0.5f, true);
  const double made = gameClocks.gameClock;
  const auto drawAt = [&](double t) {
    // The global clock is moved along with the argument, because a new segment takes its spawn
    // time from the global one.
    gameClocks.gameClock = t;
    s.draw(t, 1);
  };
  // The start lies 900 ms before made, so this is 979 against the limit of 980, and the next call
  // is 981.
  drawAt(made + 79);
  EXPECT_EQ(s.vines.size(), 1u);
  drawAt(made + 81);
  ASSERT_EQ(s.vines.size(), 2u);
  EXPECT_NEAR(s.vines[1]->getPosition().x, 4, 1e-3);
  // Counts down from the 8 that a level 0 vine starts with.
  EXPECT_EQ(s.vines[1]->remaining, 7u);
  drawAt(made + 82);  // the first has grown once and for all, the second is 1 ms old
  EXPECT_EQ(s.vines.size(), 2u);
}

TEST_F(SpiritTest, TheHitBoxesFollowTheSkeletonWithoutLeaking) {
  Spirit& s = spirit();
  s.secondVisible = true;
  for (int i = 0; i < 300; ++i) {
    // A player 8 units away is in range, so the frames are not limited to a sleeping spirit. If
    // the old boxes were not removed, the count would already be 4 after the second draw.
    run(s, {8, 0.5f}, gameClocks.frameStep);
    ASSERT_EQ(countKind(s, Spirit::kHitboxKind), 2) << i;  // the hide and the body, rebuilt each draw
  }
  for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == Spirit::kHitboxKind) {
      EXPECT_TRUE(f->IsSensor());
      EXPECT_EQ(fixtureMask(f), 0xC1Au);
    }
  // Set directly, without a killing hit: the next draw must remove the boxes and add none.
  s.dead = true;
  s.draw(gameClocks.gameClock + gameClocks.frameStep, 1);
  EXPECT_EQ(countKind(s, Spirit::kHitboxKind), 0);
}

}  // namespace
