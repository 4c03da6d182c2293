/*
 * Checks the bat by driving think and act by hand on a clock the tests move themselves, then
 * reading its flags, velocity, masks and recorded art. The fixture's step plays one game tick and
 * stateOf turns the flags into a word, which the lifecycle test compares after each situation. The
 * other tests run tables of cases, with values on both sides of the wake box, the swoop conditions
 * and the free-flight rules. No test here steps the physics world itself, so positions and speeds
 * come from the bat's code or from the test.
 */
#include "game/enemies/bat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/unit_contacts.h"
#include "game/render/fx_registry.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::recordArt;
using enemy_testing::RecordingDrawable;
using enemy_testing::StateRow;

// The swoop stop and the level theme are globals that these tests change, so TearDown puts them
// back before the base class takes its world down.
class BatTest : public EnemyWorld {
 protected:
  void TearDown() override {
    batSwoopsStopped = false;
    currentLevel.themeNumber = 17;
    EnemyWorld::TearDown();
  }
  // Runs setup too, so the bat starts in its idle animation but is still asleep.
  Bat& bat(std::int16_t level = 0, float x = 10, float y = 10) {
    auto* b = keep(new Bat(physicsWorld, x, y, 2.5f, 2.5f, 0.1f, level, 1.0f));
    b->setup();
    return *b;
  }
  // The clock moves before think, so ms is the time that has passed when the bat decides. act
  // follows in the same step, which means a request made by think already shows in the velocity
  // afterwards.
  void step(Bat& b, b2Vec2 target, double ms = 0) {
    gameClocks.gameClock += ms;
    b.think(target.x, target.y, gameClocks.gameClock);
    b.act(target.x, target.y, gameClocks.gameClock);
  }
  // The order matters: an unroused bat reads as asleep whatever its other flags say, and flying is
  // what remains when none of them is set.
  static std::string stateOf(const Bat& b) {
    if (!b.roused) return "asleep";
    if (b.windingUp) return "winding up";
    if (b.swooping) return "swooping";
    if (b.recovering) return "recovering";
    return "flying";
  }
};

TEST_F(BatTest, ItsBodyHealthAndArt) {
  // The masks differ in bit 0x1 alone, which the level-0 core has and the level-1 core lacks.
  const struct {
    std::int16_t level;
    std::uint32_t bodyMask;
  } cases[] = {{0, 0x81b}, {1, 0x81a}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Bat& b = bat(c.level);
    EXPECT_EQ(b.kind, 8);
    EXPECT_EQ(b.maxHp, 500);
    EXPECT_EQ(b.hp, 500);
    EXPECT_EQ(b.attackPower, 1000);
    EXPECT_EQ(b.team, 6);
    EXPECT_EQ(b.motionFlags, 0x8000);
    EXPECT_FLOAT_EQ(b.body->GetGravityScale(), 0);
    EXPECT_TRUE(b.body->IsFixedRotation());
    int bodies = 0, right = 0, left = 0;
    for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
      const int k = fixtureKind(f);
      if (k == Bat::kSideRight || k == Bat::kSideLeft) {
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(fixtureMask(f), 0x10u);
        (k == Bat::kSideRight ? right : left)++;
        // For a width of 2.5 the limit is 2.5 / 2.7 - 0.02, about 0.906 from the centre. The slack
        // leaves room for the thin skin Box2D adds around a polygon.
        const b2AABB box = f->GetAABB(0);
        // The right sensor sits at the bat's right edge, the left one mirrors it.
        EXPECT_GT(k == Bat::kSideRight ? box.lowerBound.x - 10 : 10 - box.upperBound.x, 2.5f / 2.7f - 0.02f);
      } else {
        ++bodies;
        EXPECT_FALSE(f->IsSensor());
        EXPECT_EQ(fixtureMask(f), c.bodyMask);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0);
      }
    }
    // Packs three counts into one number: 111 means one core, one right sensor and one left
    // sensor. A second right sensor would give 121.
    EXPECT_EQ(bodies * 100 + right * 10 + left, 111);
    ASSERT_NE(b.drawable, nullptr);
    EXPECT_EQ(b.animationIndex, Bat::kIdle);
  }
  // Every theme's bat art loads.
  for (const int theme : {5, 10, 11, 3}) {
    // The theme has to be set before the bat is made, because the constructor picks the art. 5, 10
    // and 11 have cases of their own and 3 falls to the default.
    currentLevel.themeNumber = theme;
    EXPECT_NE(bat().drawable, nullptr) << theme;
  }
}

TEST_F(BatTest, ItWakesOnlyWithin25AcrossAnd12Up) {
  // Both limits are inclusive, so 25 across and 12 up still wake it while 25.1 or 12.1 do not.
  const struct {
    float dx, dy;
    bool wakes;
  } cases[] = {{25, 0, true},       {-25, 12, true},    {25.1f, 0, false}, {0, 12.1f, false},
               {-25.1f, -3, false}, {3, -12.1f, false}, {10, -11, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
    SoundSystem::resetState();
    Bat& b = bat(1);
    // Starts the bat moving, so a zero velocity later proves that the sleeping branch stopped it.
    b.body->SetLinearVelocity(b2Vec2(2, 2));
    step(b, {10 + c.dx, 10 + c.dy}, 20);
    EXPECT_EQ(b.roused, c.wakes);
    EXPECT_EQ(b.wingSound != 0, c.wakes);
    if (!c.wakes) {
      EXPECT_EQ(b.velocity(), b2Vec2(0, 0));
      EXPECT_EQ(b.actionRequest, 0);
    }
  }
}

// Each situation, then the state it leaves and what shows it.
TEST_F(BatTest, StatesAndLifecycle) {
  Bat& b = bat(1);
  RecordingDrawable* art = recordArt(b);
  // The near target is 8 across and 0.5 up, inside both the one-unit height limit and the range of
  // 12. The far one is 30 across, outside the wake box.
  const b2Vec2 level{18, 10.5f}, far{40, 10};
  double windUp = 0, launch = 0;
  enemy_testing::expectStates(
      [&] { return stateOf(b); },
      {
          {"target 30 away", [&] { step(b, far, 100); }, "asleep",
           [&] { return b.velocity() == b2Vec2(0, 0); }},
          {"level, seen and 8 away: winds up",
           [&] {
             // One step both wakes the bat and starts the wind-up, as think goes on after rousing
             // it. swoopStart is still 0 here, so the clock has to be past 3000 already.
             step(b, level, 100);
             windUp = gameClocks.gameClock;
           },
           "winding up",
           [&] {
             return b.swoopDir == b2Vec2(1, 0) && b.facing == MathUtil::kPi && b.velocity() == b2Vec2(0, 0) &&
                    art->timeScale == 0.002f && b.swoopStart == windUp;
           }},
          {"500 ms in: still winding up", [&] { step(b, level, 500); }, "winding up",
           [&] { return b.velocity() == b2Vec2(0, 0); }},
          {"past 500 ms: launches",
           [&] {
             // Together with the 500 ms before, this makes 501, just over the limit. The launch
             // time is kept because the later pause is measured from it and not from the wind-up.
             step(b, level, 1);
             launch = gameClocks.gameClock;
           },
           "swooping",
           [&] {
             return art->tracks[0] == Bat::kSwoop && b.velocity() == b2Vec2(15, 0) && b.swoopStart == launch;
           }},
          {"a forced end 50 ms in runs on",
           [&] {
             // The clock is moved without a step, since endSwoop reads the global clock itself and
             // a think would add its own changes.
             gameClocks.gameClock += 50;
             b.endSwoop(true);
           },
           "swooping", [&] { return b.velocity() == b2Vec2(15, 0); }},
          {"an unforced end at 150 ms runs on (level below 2)",
           [&] {
             // This is 150 ms after the launch, past the 100 ms grace, so the refusal comes from
             // the level alone.
             gameClocks.gameClock += 100;
             b.endSwoop(false);
           },
           "swooping", [&] { return b.velocity() == b2Vec2(15, 0); }},
          {"a forced end at 150 ms stops it", [&] { b.endSwoop(true); }, "recovering",
           [&] { return b.velocity() == b2Vec2(0, 0) && art->timeScale == 0.001f; }},
          {"recovering while the sheet shows 4",
           [&] {
             // The track is set by hand to play the part of the sheet, since think takes the end
             // of recovery from the animation and not from a timer.
             art->tracks[0] = Bat::kRecovery;
             step(b, level, 500);
           },
           "recovering", [&] { return b.velocity() == b2Vec2(0, 0); }},
          {"the sheet leaves 4: flies again",
           [&] {
             art->tracks[0] = Bat::kIdle;
             step(b, level, 100);
           },
           "flying", [&] { return b.velocity().x > 0; }},
          {"level again 2999 ms after the launch: no wind-up",
           [&] {
             gameClocks.gameClock = launch + 2999;
             // Puts the bat back at its start so that the target is again 8 across and 0.5 up;
             // then the pause is the one condition that fails.
             b.setPosition({10, 10});
             step(b, level);
           },
           "flying", [&] { return b.actionRequest == 0; }},
          {"3001 ms after the launch: winds up", [&] { step(b, level, 2); }, "winding up",
           [&] { return b.swoopStart == gameClocks.gameClock; }},
          {"launched again", [&] { step(b, level, 501); }, "swooping",
           [&] { return b.velocity() == b2Vec2(15, 0); }},
          {"1000 ms of swoop end it by time", [&] { step(b, level, 1001); }, "recovering",
           [&] { return b.velocity() == b2Vec2(0, 0); }},
      });
}

TEST_F(BatTest, ItSwoopsOnlyAtLevel1WithoutTheItemAtATargetItSees) {
  // The first two rows meet every condition; each of the others breaks a single one. The row at -8
  // also covers a target on the left.
  const struct {
    const char* situation;
    std::int16_t level;
    bool itemHeld, wall;
    float dy, dx;
    bool windsUp;
  } cases[] = {
      {"level 1, seen", 1, false, false, 0, 8, true},
      {"level 1, 1 above", 1, false, false, 1, -8, true},
      {"level 1, 1.1 above", 1, false, false, 1.1f, 8, false},
      {"level 1, 12.5 away", 1, false, false, 0, 12.5f, false},
      {"level 0", 0, false, false, 0, 8, false},
      {"level 1 under the item", 1, true, false, 0, 8, false},
      {"level 1 behind a wall", 1, false, true, 0, 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    batSwoopsStopped = c.itemHeld;
    // The wall stands at x 14, between the bat at 10 and the target at 18, and blocks the line of
    // sight.
    b2Body* wall = c.wall ? terrain(14, 10, 0.2f, 3) : nullptr;
    Bat& b = bat(c.level);
    // Ten steps make about 167 ms, too short for the 500 ms wind-up to end, so a bat that
    // qualifies is still winding up.
    for (int i = 0; i < 10; ++i) step(b, {10 + c.dx, 10 + c.dy}, 1000.0 / 60);
    EXPECT_EQ(b.windingUp || b.swooping, c.windsUp);
    // Taken away before the next row, which would otherwise have its view blocked as well.
    if (wall) physicsWorld->DestroyBody(wall);
  }
}

TEST_F(BatTest, FreeFlightDriftsOnceASecondAndBobsBetween) {
  // With a speed factor of 1 the drift speed s is 3, so a nudge is 3/32 when a new speed is set
  // and 3/16 in between. In the row rising at 2.9, the sum 3.0875 is cut to 3.
  const struct {
    const char* situation;
    float vx, vy;
    double sinceMove;
    float ty;  // target at x 20
    b2Vec2 after;
  } cases[] = {
      {"nearly still after a second: a new speed, no nudge", 0.5f, 1, 1001, 20, {3, 1}},
      {"moving after a second: a new speed and a small nudge", -2, 1, 1001, 20, {3, 1 + 3.0f / 32}},
      {"target below: nudged down", 2, 1, 1001, 5, {3, 1 - 3.0f / 32}},
      {"within the second: nudged by s/16", 2, 1, 500, 20, {2, 1 + 3.0f / 16}},
      {"just under one unit above counts as above", 2, 1, 500, 9.01f, {2, 1 + 3.0f / 16}},
      {"too fast across: cut to 3", 5, 0, 500, 10, {3, 3.0f / 16}},
      {"rising at 3: held at 3", 2, 2.9f, 500, 20, {2, 3}},
      {"falling at 3: held at -3", 2, -2.95f, 500, 0, {2, -3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    // Level 0 keeps the row with a level target 10 across from starting a wind-up.
    Bat& b = bat(0);
    b.roused = true;
    b.lastMoveTime = gameClocks.gameClock - c.sinceMove;
    b.body->SetLinearVelocity(b2Vec2(c.vx, c.vy));
    // think is enough here, because free flight sets the velocity itself and leaves nothing for
    // act.
    b.think(20, c.ty, gameClocks.gameClock);
    EXPECT_NEAR(b.velocity().x, c.after.x, 1e-4);
    EXPECT_NEAR(b.velocity().y, c.after.y, 1e-4);
    // It faces by the speed it came in with: a turn shows at the next think.
    EXPECT_EQ(b.facing, c.vx > 0 ? MathUtil::kPi : 0);
    // The one-second timer restarts just when a new horizontal speed was set; a nudge leaves it
    // running.
    EXPECT_EQ(b.lastMoveTime == gameClocks.gameClock, c.sinceMove > 1000);
  }
}

TEST_F(BatTest, TheSpeedFactor) {
  Bat& plain = bat(0);
  EXPECT_FLOAT_EQ(plain.speedFactorFor(20, 10), 1);
  plain.variant = 6;
  EXPECT_FLOAT_EQ(plain.speedFactorFor(40, 10), 3);
  // The target is 5 away, which would give 0.5, so this checks the floor of 1.
  EXPECT_FLOAT_EQ(plain.speedFactorFor(15, 10), 1);
  Bat& one = bat(1);
  one.variant = 6;
  EXPECT_FLOAT_EQ(one.speedFactorFor(40, 10), 1.25f);
}

TEST_F(BatTest, StoppingItsSoundsForgetsTheWingSound) {
  Bat& b = bat(0);
  // The target 2 across wakes the bat, and waking is what starts the wing sound.
  step(b, {12, 10}, 20);
  ASSERT_NE(b.wingSound, 0);
  b.stopSound();
  EXPECT_EQ(b.wingSound, 0);
}

TEST_F(BatTest, TheShadowVariantIsDrawnBlackThroughTheTerrain) {
  Bat& b = bat(0);
  b.variant = 6;
  recordArt(b);
  // The masks are cut in draw and not when the variant is set, so one draw has to come before the
  // check.
  b.draw(gameClocks.gameClock, 1);
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_EQ(fixtureMask(f) & 0xC10u, 0u);
}

}  // namespace
