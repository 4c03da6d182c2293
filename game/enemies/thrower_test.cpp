/*
 * Puts throwers into a small physics world and checks where their stream ends, when it goes out
 * and returns, and what the sync line tells a peer. The trigger is set by hand through the
 * triggered flag, so no player body is needed. Time passes only as the shared game clock is
 * stepped, with draw, think and act following in that order in the frames stepped here. The last
 * test walks one thrower through its whole life as a table of states.
 */
#include "game/enemies/thrower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::expectStates;

class ThrowerTest : public EnemyWorld {
 protected:
  // Zero for period and range stands for the fallbacks, which the first test pins at 2000 ms and
  // 15 units.
  Thrower& thrower(std::int32_t bits = 8, double period = 0, double range = 0) {
    auto* t = keep(new Thrower(10, 10, 1, 1, 0.1f, 0, bits, 0, period, range));
    t->setup();
    return *t;
  }
  // Looks for the kind that removeFlame destroys, so a null result means that the stream is out.
  static const b2Fixture* stream(const Thrower& t) {
    for (const b2Fixture* f = t.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 15) return f;
    return nullptr;
  }
};

// The end is 15 units from (10, 10): up gives y 25, left gives x -5. The offset is half a unit
// against the direction. Bits 12 set left and right together: kind and offset are those of right,
// but the two directions cancel and the end stays on the thrower.
TEST_F(ThrowerTest, ConstructionByDirectionBits) {
  const struct {
    std::int32_t bits;
    int type;
    b2Vec2 offset, end;
  } cases[] = {{1, 87, {0, -0.5f}, {10, 25}},
               {2, 88, {0, 0.5f}, {10, -5}},
               {4, 89, {0.5f, 0}, {-5, 10}},
               {8, 90, {-0.5f, 0}, {25, 10}},
               {12, 90, {-0.5f, 0}, {10, 10}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    Thrower& t = thrower(c.bits);
    EXPECT_EQ(t.kind, c.type);
    EXPECT_EQ(t.drawOffset, c.offset);
    EXPECT_EQ(t.findEnd(true), c.end);
    EXPECT_EQ(t.attackPower, 0);
    EXPECT_EQ(t.actionDelay(), 2000);
    EXPECT_EQ(t.range, 15);
    EXPECT_EQ(t.height, 0);
  }
}

TEST_F(ThrowerTest, TheStreamEndsAtRangeOrTheNearestSolidTerrain) {
  Thrower& open = thrower(8, 0, 12);
  EXPECT_EQ(open.findEnd(true), b2Vec2(22, 10));
  terrain(16, 10, 0.5f, 3);  // a wall face at x 15.5
  // The sensor's near face is at x 12.5, in front of the wall, so a ray that counted sensors would
  // stop there and not at 15.5.
  b2Body* sensor = terrain(13, 10, 0.5f, 3);
  sensor->GetFixtureList()->SetSensor(true);  // a sensor is no wall
  EXPECT_NEAR(open.findEnd(true).x, 15.5f, 1e-4);
  // A switch-group thrower takes its end without the ray: through the wall.
  EXPECT_EQ(open.findEnd(false), b2Vec2(22, 10));
}

TEST_F(ThrowerTest, ATouchSwitchesTheStreamOffAndItReturnsOneDelayLater) {
  Thrower& t = thrower(8, 1500);
  // The target starts as (0, 0), so the end has to be worked out before the stream is built
  // towards it.
  t.computeTarget(true);
  run(t, {0, 0}, 1600);
  ASSERT_TRUE(t.secondVisible);
  const b2Fixture* s = stream(t);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsSensor());
  EXPECT_EQ(fixtureCategory(s), 0x10u);
  EXPECT_EQ(fixtureMask(s), 0x2u);
  // Box2D adds a thin skin to polygons, hence the margin around x 25.
  EXPECT_NEAR(s->GetAABB(0).upperBound.x, 25, 0.02);
  t.triggered = true;
  run(t, {0, 0}, gameClocks.frameStep);
  const double touched = gameClocks.gameClock;
  EXPECT_FALSE(t.secondVisible);
  EXPECT_EQ(stream(t), nullptr);
  EXPECT_EQ(t.drawable->currentAnimation(0), 10);
  EXPECT_EQ(t.syncEvent, 1);
  // Code 56 comes in a single act on the way, so it is latched here while the frames are stepped
  // by hand.
  bool fired = false;
  while (!t.secondVisible) {
    gameClocks.gameClock += gameClocks.frameStep;
    t.draw(gameClocks.gameClock, 1);
    t.think(0, 0, gameClocks.gameClock);
    const int code = t.act(0, 0, gameClocks.gameClock);
    fired |= code == 56;
  }
  EXPECT_TRUE(fired);  // it played animation 11 on the way
  // The delay counts from the touch and not from the end of the firing; the clock moves in whole
  // frames, which accounts for the tolerance.
  EXPECT_NEAR(gameClocks.gameClock - touched, 1500, 2 * gameClocks.frameStep);
  EXPECT_NE(stream(t), nullptr);
}

TEST_F(ThrowerTest, TheStateLineCarriesTheTriggerOnce) {
  Thrower& host = thrower(8);
  Thrower& peer = thrower(8);
  // The peer's stream is switched on by hand, so that the event from the line has something to
  // switch off.
  peer.secondVisible = true;
  host.triggered = true;
  run(host, {0, 0}, gameClocks.frameStep);
  const std::string line = host.writeSync();
  EXPECT_EQ(line.substr(line.size() - 2), " 1") << line;
  // Writing the line uses the event up, so a second line carries 0. The offset is taken from the
  // first line, which works because both lines have the same length.
  EXPECT_EQ(host.writeSync().substr(line.size() - 2), " 0");
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  // The peer reads from behind the unit number. The cursor points into this string, which
  // therefore has to outlive the read.
  std::string rest = line.substr(head.size());
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_FALSE(peer.secondVisible);
}

TEST_F(ThrowerTest, ItsStatesFollowOneAnotherAsTheTableSays) {
  Thrower& t = thrower(8, 1500);
  t.computeTarget(true);
  int code = 0;
  double touched = 0;
  // The order matters: the stream is out while the thrower fires, so testing secondVisible first
  // would report firing as off.
  const auto state = [&]() -> std::string {
    if (t.hp <= 0) return "dead";
    if (t.firing) return "firing";
    return t.secondVisible ? "on" : "off";
  };
  // A frame of draw, think and act; the act's code kept.
  const auto frame = [&] {
    gameClocks.gameClock += gameClocks.frameStep;
    t.draw(gameClocks.gameClock, 1);
    t.think(0, 0, gameClocks.gameClock);
    code = t.act(0, 0, gameClocks.gameClock);
  };
  // The cap of 200 frames lets a condition that never comes true fail in the row's check instead
  // of hanging the test.
  const auto until = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) frame();
  };
  // The rows share one thrower and each starts where the one before it ended. The switch event
  // with a channel comes last because it leaves hp at -1.
  expectStates(
      state, {
                 {"made", {}, "off", [&] { return stream(t) == nullptr; }},
                 {"one action delay", [&] { until([&] { return t.secondVisible; }); }, "on",
                  [&] { return stream(t) != nullptr; }},
                 {"a frame in the stream",
                  [&] { t.triggered = true, frame(), touched = gameClocks.gameClock; }, "firing",
                  [&] {
                    // All of this happens in the frame of the touch: the trigger is used up, the
                    // stream is gone and act reports 57.
                    return stream(t) == nullptr && t.drawable->currentAnimation(0) == 10 && code == 57 &&
                           t.syncEvent == 1 && !t.triggered;
                  }},
                 {"its animation 11", [&] { until([&] { return code == 56; }); }, "off",
                  [&] { return !t.firing && stream(t) == nullptr; }},
                 {"one delay after the touch", [&] { until([&] { return t.secondVisible; }); }, "on",
                  [&] {
                    return stream(t) != nullptr &&
                           std::abs(gameClocks.gameClock - touched - 1500) <= 2 * gameClocks.frameStep;
                  }},
                 {"a switch event without a channel", [&] { t.onSwitch(3); }, "on", [&] { return t.hp > 0; }},
                 {"a switch event with a channel", [&] { t.switchChannel = 4, t.onSwitch(3); }, "dead",
                  [&] { return t.hp == -1; }},
             });
}

}  // namespace
