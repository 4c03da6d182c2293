/*
 * Checks the gear's construction, its cycle of pauses and trips, the time limit on a blocked trip,
 * the floor bit and the sync line. The fixture drives think by hand with the game clock and moves
 * the body itself, so a test can hold the gear in place and leave only the clock to end its trip.
 */
#include "game/enemies/pill_gear.h"

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/enemy_test_support.h"

namespace {

using enemy_testing::EnemyWorld;

class PillGearTest : public EnemyWorld {
 protected:
  // By default the gear starts at (10, 10) and heads right to (14, 10) at level 0.
  PillGear& gear(std::int16_t level = 0, float distance = 4, int code = 1) {
    auto* g = keep(new PillGear(10, 10, 2, 2, 0.1f, level, distance, code));
    g->setup();
    return *g;
  }
  // Advances the clock, lets think choose the velocity, then moves the body by that velocity for
  // one frame. A blocked frame skips the move, as if a wall held the gear.
  void frame(PillGear& g, bool blocked = false) {
    gameClocks.gameClock += gameClocks.frameStep;
    g.think(0, 0, gameClocks.gameClock);
    if (blocked) return;
    const b2Vec2 v = g.body->GetLinearVelocity();
    g.body->SetTransform(g.body->GetPosition() + static_cast<float>(gameClocks.frameStep / 1000) * v, 0);
  }
};

TEST_F(PillGearTest, ConstructionByLevelAndDirection) {
  const struct {
    std::int16_t level;
    int code;
    b2Vec2 end;
    std::int64_t hp, damage;
    double pace;
  } cases[] = {{0, 0, {6, 10}, 2000, 1000, 1},
               {1, 1, {14, 10}, 5000, 1000, 1.25},
               {2, 2, {10, 14}, 8000, 2000, 1.5},
               {0, 3, {10, 6}, 2000, 1000, 1},
               {0, 7, {10, 10}, 2000, 1000, 1}};  // no such direction: the end on the start
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    PillGear& g = gear(c.level, 4, c.code);
    EXPECT_EQ(g.kind, 105);
    EXPECT_EQ(g.endPoint, c.end);
    EXPECT_EQ(g.maxHp, c.hp);
    EXPECT_EQ(g.attackPower, c.damage);
    EXPECT_DOUBLE_EQ(g.actionInterval, 2000 * c.pace);
    EXPECT_FLOAT_EQ(g.body->GetGravityScale(), 0);
    int touch = 0, shots = 0, feet = 0;
    for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext()) {
      touch += fixtureKind(f) == 1 && fixtureMask(f) == 0x2;
      shots += fixtureKind(f) == 1 && fixtureMask(f) == 0x8;
      feet += fixtureKind(f) == 3;
    }
    // Packs three counts into one number: 110 means one fixture with mask 0x2, one with mask 0x8
    // and no feet sensor.
    EXPECT_EQ(touch * 100 + shots * 10 + feet, 110);
  }
}

TEST_F(PillGearTest, StateAndLifecycle) {
  // It starts by arriving at its start point, then shuttles with a second's pause at each end.
  PillGear& g = gear(0, 4, 1);
  // The gear stands on its start point, so this first frame already arrives, begins the pause and
  // turns it outbound.
  frame(g);
  EXPECT_TRUE(g.paused);
  EXPECT_TRUE(g.outbound);
  EXPECT_TRUE(soundQueued(428));
  // Situation: frames run; then paused, outbound, where it is.
  const struct {
    const char* situation;
    int frames;
    bool paused, outbound;
  } steps[] = {
      {"within the pause", 59, true, true},
      {"the pause over: rolling out", 2, false, true},
      {"at the end: paused, heading home next", 50, true, false},
      {"home again after the pause and the trip", 110, true, true},
  };
  // The steps share one gear, so each row's frames add to those before it.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.situation);
    for (int i = 0; i < s.frames; ++i) frame(g);
    EXPECT_EQ(g.paused, s.paused);
    EXPECT_EQ(g.outbound, s.outbound);
  }
  EXPECT_EQ(g.getPosition(), g.home);  // placed exactly on the end it reached
}

TEST_F(PillGearTest, BlockedItStillArrivesAfterItsTravelTimePlusASecond) {
  PillGear& g = gear(0, 4, 1);  // 4 units at 5 a second: 800 ms
  frame(g);
  // Taken at the start of the pause, so the 1800 below is 1000 ms of pause plus 800 ms of travel.
  const double start = g.pausedAt;
  while (g.paused) frame(g, true);
  EXPECT_NE(g.attachedSound, 0);  // rolling
  EXPECT_TRUE(soundQueued(429));
  while (!g.paused) frame(g, true);
  EXPECT_GT(gameClocks.gameClock, start + 1800);
  // The limit is only noticed on a frame, so arrival may come a little late, but by less than two
  // frames.
  EXPECT_LT(gameClocks.gameClock, start + 1800 + 2 * gameClocks.frameStep);
  // The body never moved on this trip; think itself placed it on the end point.
  EXPECT_EQ(g.getPosition(), g.endPoint);
  EXPECT_EQ(g.attachedSound, 0);
  EXPECT_EQ(g.body->GetLinearVelocity(), b2Vec2(0, 0));
}

TEST_F(PillGearTest, TheUpdateArgumentTogglesTheFloorBit) {
  PillGear& g = gear();
  // Neither mask, 0x2 or 0x8, holds 0x400 at first, so the bit found here comes from this call.
  g.update(-1);
  for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_TRUE(fixtureMask(f) & 0x400);
  g.update(0);
  for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_FALSE(fixtureMask(f) & 0x400);
}

TEST_F(PillGearTest, TheStateLineRoundTrips) {
  PillGear& a = gear();
  // Away from the (10, 10) where both gears start, so a match below can only come from the line.
  a.body->SetTransform(b2Vec2(4.5f, 3.25f), 0);
  const std::string line = a.writeSync();
  PillGear& b = gear();
  // The search starts at index 4, and reading begins just after the next space found from there.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  b.readSync(&cursor);
  ASSERT_FALSE(b.trail.empty());
  EXPECT_NEAR(b.trail.front().x, 4.5f, 1e-3);
  EXPECT_NEAR(b.trail.front().y, 3.25f, 1e-3);
}

}  // namespace
