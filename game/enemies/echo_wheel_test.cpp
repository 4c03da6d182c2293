/*
 * These tests drive a wheel by hand through think and act and read the velocity straight from its
 * body. No physics step runs in the frame helper, so walls are simulated by calling bounceRandom.
 * State lines are passed from one wheel to another to check that events arrive and are sent once.
 */
#include "game/enemies/echo_wheel.h"

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;

class EchoWheelTest : public EnemyWorld {
 protected:
  // A width of 2 takes the constructor's 2.6 divisor for the sensors.
  EchoWheel& wheel(std::int16_t level = 0) {
    auto* w = keep(new EchoWheel(10, 10, 2, 2, 0.1f, level));
    w->setup();
    return *w;
  }
  // The clock advances first, so both calls see the new time. think comes before act because the
  // first think sets the request that act waits for.
  b2Vec2 frame(EchoWheel& w) {
    gameClocks.gameClock += gameClocks.frameStep;
    w.think(0, 0, gameClocks.gameClock);
    w.act(0, 0, gameClocks.gameClock);
    return w.body->GetLinearVelocity();
  }
};

TEST_F(EchoWheelTest, ItsHealthAndStunDamageGrowWithTheRun) {
  // The level, then its hit points and the factor on damage kind 158.
  const struct {
    int level;
    std::int64_t hp;
    float stunDamage;
  } cases[] = {{0, 100000000, 1.0f}, {1, 125000000, 1.25f}, {8, 780000000, 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Must be set before the wheel is built, since the constructor computes health and the damage
    // factor once. The factor 1.25 turns 100000000 into 125000000.
    currentLevel.levelNumber = c.level;
    EchoWheel& w = wheel(0);
    EXPECT_EQ(w.maxHp, c.hp);
    EXPECT_FLOAT_EQ(w.damageMultipliers.at(158), c.stunDamage);
  }
}

TEST_F(EchoWheelTest, BuiltIndestructibleWithEdgeSensorsInItsOwnGroup) {
  EchoWheel& w = wheel(2);
  EXPECT_EQ(w.kind, 170);
  EXPECT_EQ(w.kindWord, 2);
  EXPECT_EQ(w.maxHp, 125000000);  // level 1: the tall walker's factor of 1.25
  EXPECT_FLOAT_EQ(w.damageMultipliers.at(158), 1.25f);
  EXPECT_TRUE(w.invulnerable);
  EXPECT_DOUBLE_EQ(w.actionInterval, 3000);
  EXPECT_DOUBLE_EQ(w.spawnTime, gameClocks.gameClock);
  ASSERT_NE(w.drawable, nullptr);
  int sensors = 0, hurt = 0;
  for (const b2Fixture* f = w.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(fixtureGroup(f), -6);
    // Adding the conditions counts matches: the left, right, top and bottom sensors carry mask
    // 0x810, and the solid outline alone is kind 1 with 0xc12.
    sensors += f->IsSensor() && fixtureMask(f) == 0x810;
    hurt += fixtureKind(f) == 1 && fixtureMask(f) == 0xc12;
  }
  EXPECT_EQ(sensors, 4);
  EXPECT_EQ(hurt, 1);
  EXPECT_EQ(w.getDrops({}), std::vector<std::int32_t>{});
}

TEST_F(EchoWheelTest, TheFirstThinkActivatesItDiagonallyByLevel) {
  // Situation: the level; then the heading, the animation and the peer's activation event.
  const struct {
    std::int16_t level;
    b2Vec2 velocity;
    int animation, activated;
  } cases[] = {{0, {10, -10}, 12, 1}, {1, {-10, -10}, 12, 1}, {2, {10, 10}, 11, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EchoWheel& w = wheel(c.level);
    // The recorder has to be in place before the first frame, because activation plays its
    // animation there.
    auto* art = enemy_testing::recordArt(w);
    EXPECT_TRUE(w.activationPending);
    const b2Vec2 v = frame(w);
    EXPECT_FALSE(w.activationPending);
    EXPECT_EQ(v, c.velocity);
    EXPECT_EQ(art->tracks[0], c.animation);
    EXPECT_EQ(w.syncActivated, c.activated);
    EXPECT_EQ(w.syncState, 2);
    EXPECT_FLOAT_EQ(w.body->GetGravityScale(), 0);
    // The wheel is already moving, so the zero velocity afterwards comes from think's early exit
    // and not from a wheel that never started.
    w.dead = true;  // a dead wheel is held still
    frame(w);
    EXPECT_EQ(w.body->GetLinearVelocity(), b2Vec2(0, 0));
  }
}

TEST_F(EchoWheelTest, StateAndLifecycle) {
  // Situation (active, dead, already moving, stopped and for how long, a wall touched); then
  // whether it moves or stops after one frame, and the velocity that shows it.
  const struct {
    const char* situation;
    bool active, dead, started;
    double stunnedFor;  // < 0 not stunned
    int side;           // -1 no bounce
    bool stunnedAfter;
    b2Vec2 after;  // for the bounce: only the signs count
  } cases[] = {
      {"inactive: held still", false, false, false, -1, -1, false, {0, 0}},
      {"placed: sets off diagonally", true, false, false, -1, -1, false, {10, -10}},
      {"moving on", true, false, true, -1, -1, false, {10, -10}},
      {"stopped by event 158", true, false, true, 0, -1, true, {0, 0}},
      {"still stopped just under 4000 ms on", true, false, true, 3980, -1, true, {0, 0}},
      {"the stop ends (it moves from the next frame)", true, false, true, 4001, -1, false, {0, 0}},
      {"a right wall: turns back left", true, false, true, -1, 1, false, {-1, -1}},
      {"the floor: turns up", true, false, true, -1, 3, false, {1, 1}},
      {"dead: held still", true, true, true, -1, -1, false, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    EchoWheel& w = wheel();
    if (c.started) frame(w);
    w.active = c.active;
    w.dead = c.dead;
    if (c.stunnedFor >= 0) {
      w.onEvent(158);
      // frame adds one frameStep before act compares times, so adding the same step here makes the
      // elapsed time exactly stunnedFor. At 3980 the stop holds; at 4001 it ends, though that
      // frame still reports zero velocity.
      w.stunStart = gameClocks.gameClock + gameClocks.frameStep - c.stunnedFor;
    }
    // The random speed is overwritten by act in the following frame, while the toggled flip
    // survives, so a right wall ends as (-10, -10).
    if (c.side >= 0) w.bounceRandom(c.side);
    const b2Vec2 v = frame(w);
    EXPECT_EQ(w.stunned, c.stunnedAfter);
    if (c.side >= 0) {
      // A positive product means that both values have the same sign, whatever the speed.
      EXPECT_GT(v.x * c.after.x, 0) << v.x;
      EXPECT_GT(v.y * c.after.y, 0) << v.y;
    } else {
      EXPECT_EQ(v, c.after);
    }
  }
}

// The loop's condition includes exactly 4000 ms, because act ends the stop strictly after that
// time.
TEST_F(EchoWheelTest, Event158StopsItFor4000ms) {
  EchoWheel& w = wheel();
  frame(w);
  w.onEvent(157);  // other events are ignored
  EXPECT_FALSE(w.stunned);
  w.onEvent(158);
  ASSERT_TRUE(w.stunned);
  const double began = gameClocks.gameClock;
  while (gameClocks.gameClock + gameClocks.frameStep <= began + 4000) EXPECT_EQ(frame(w), b2Vec2(0, 0));
  frame(w);  // past the 4000 ms: the stun ends...
  EXPECT_FALSE(w.stunned);
  EXPECT_EQ(frame(w), b2Vec2(10, -10));  // ...and it moves on
}

// Kind 150 has a damage multiplier of its own but does not stop the wheel, which shows that the
// stop depends on the kind and not on having a multiplier. Health stays put because activation
// left the wheel invulnerable.
TEST_F(EchoWheelTest, AHitOfKind158StopsItThoughItTakesNoDamage) {
  // The damage kind of a hit; then whether it stops the wheel.
  const struct {
    int kind;
    bool stops;
  } cases[] = {{158, true}, {157, false}, {150, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EchoWheel& w = wheel();
    frame(w);
    const std::int64_t hp = w.hp;
    HitInfo hit;
    hit.amount = 5000;
    hit.damageKind = c.kind;
    w.damage(hit, true, true, false);
    EXPECT_EQ(w.stunned, c.stops);
    EXPECT_EQ(w.hp, hp);  // indestructible all the same
    if (c.stops) {
      EXPECT_EQ(frame(w), b2Vec2(0, 0));
    }
  }
}

// A level 0 wheel starts with both flips false, so a single bounce shows up as one flip turning
// true. The velocity is read without another frame, since act would replace the random speed with
// the fixed one. Its status is not 1, so the full range of 10 to 20 applies.
TEST_F(EchoWheelTest, ABounceTurnsItAwayFromTheSideTouched) {
  const struct {
    int side;
    bool flipX, flipY;
  } cases[] = {{0, true, false}, {1, true, false}, {2, false, true}, {3, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    EchoWheel& w = wheel();
    frame(w);
    w.bounceRandom(c.side);
    EXPECT_EQ(w.flipX, c.flipX);
    EXPECT_EQ(w.flipY, c.flipY);
    const b2Vec2 v = w.body->GetLinearVelocity();
    EXPECT_EQ(v.x < 0, c.flipX);
    EXPECT_EQ(v.y > 0, c.flipY);
    EXPECT_GE(std::abs(v.x), 10);
    EXPECT_LE(std::abs(v.x), 20);
    EXPECT_TRUE(soundQueued(418));
  }
}

TEST_F(EchoWheelTest, TheStateLineCarriesItsEventsOnce) {
  EchoWheel& a = wheel(2);
  frame(a);
  a.body->SetTransform(b2Vec2(3.5f, 4.25f), 0);
  const std::string line = a.writeSync();
  // The search starts at the last four characters, so it matches the closing pair alone: activated
  // upward, then state 2.
  EXPECT_NE(line.find(" 2 2", line.size() - 4), std::string::npos) << line;
  EXPECT_EQ(a.syncActivated, 0);
  EXPECT_EQ(a.syncState, 0);
  EchoWheel& b = wheel(2);
  // Activation sets this flag and state 2 clears it again, so the check below also covers the
  // order in which readSync applies them.
  b.invulnerable = false;
  // The search starts after the four characters of the prefix and finds the space behind the unit
  // number, so the rest begins at the x coordinate, where readSync expects it.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  b.readSync(&cursor);
  EXPECT_TRUE(b.remote);
  ASSERT_FALSE(b.trail.empty());
  EXPECT_NEAR(b.trail.front().x, 3.5f, 1e-3);
  EXPECT_NEAR(b.trail.front().y, 4.25f, 1e-3);
  EXPECT_FALSE(b.invulnerable);  // moving on the host: the peer's copy may be struck
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_FALSE(fixtureMask(f) & 0x400);
  // A line that says stopped puts the copy in status 3 for 2000 ms.
  std::string stopped = "1 2 0 12 0 0 0 0 1";
  // The nine fields are x, y, facing, animation, angle, two skipped zeros, activation 0 and state
  // 1.
  char* c2 = stopped.data();
  b.readSync(&c2);
  EXPECT_EQ(b.status, 3);
  EXPECT_EQ(b.actionRequest, 0);
}

}  // namespace
