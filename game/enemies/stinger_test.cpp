/*
 * Steps one ambusher through its attack by moving the game clock and calling think with chosen
 * targets. Positions are set by hand where a climb or descent would take many frames, so each
 * check sits just before or just past a limit. The mirrored path, down and to the left, has a test
 * of its own that ends by landing instead of by time.
 */
#include "game/enemies/stinger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::recordArt;
using enemy_testing::RecordingDrawable;

class StingerTest : public EnemyWorld {
 protected:
  Stinger& stinger(std::int16_t level = 0) {
    auto* s = keep(new Stinger(10, 10, 2, 2, 0.1f, level));
    s->setup();
    return *s;
  }
  // The clock moves first, so `ms` is the time the think sees since the previous step.
  void step(Stinger& s, b2Vec2 target, double ms) {
    gameClocks.gameClock += ms;
    s.think(target.x, target.y, gameClocks.gameClock);
  }
};

TEST_F(StingerTest, ItsBodyAndHealth) {
  for (const std::int16_t level : {0, 1}) {
    Stinger& s = stinger(level);
    EXPECT_EQ(s.kind, 99);
    EXPECT_EQ(s.maxHp, level ? 2000 : 1000);
    EXPECT_EQ(s.attackPower, 1000);
    EXPECT_EQ(s.animationName(), "idle");
    int body = 0, strip = 0;
    for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
      EXPECT_EQ(fixtureMask(f), 0x81Au);
      body += fixtureKind(f) == -1 && !f->IsSensor();
      strip += fixtureKind(f) == 3 && f->IsSensor();
    }
    // One solid box and one sensor strip give 10 + 1.
    EXPECT_EQ(body * 10 + strip, 11);
  }
}

TEST_F(StingerTest, OnlyATargetWithin1AcrossAnd20UpOrDownSetsItOff) {
  const struct {
    float dx, dy;
    // Both limits are inclusive: offsets of exactly 1 and 20 still set it off.
    bool triggers;
  } cases[] = {{1, 20, true},    {-1, -20, true},   {0, 0.5f, true},
               {1.5f, 0, false}, {0, 20.5f, false}, {-1.1f, -3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
    Stinger& s = stinger();
    step(s, {10 + c.dx, 10 + c.dy}, 20);
    EXPECT_EQ(s.triggered, c.triggers);
    EXPECT_EQ(s.animationName(), c.triggers ? "boostverticaltellintro" : "idle");
  }
}

TEST_F(StingerTest, StatesAndLifecycle) {
  Stinger& s = stinger();
  RecordingDrawable* art = recordArt(s);
  b2Vec2 target{10.5f, 15};
  const auto state = [&]() -> std::string {
    // The latest stage is tested first, since `triggered` and `boosting` stay true through the
    // dash.
    if (s.hp < 0) return "dead";
    if (s.dashing) return "dash";
    if (s.turning) return "turn";
    if (s.boosting) return "boost";
    if (s.triggered) return "tell";
    return "waiting";
  };
  // Gives the first row a drawn alpha to check: 0.9 while it waits.
  s.draw(gameClocks.gameClock, 1);
  double turnBegan = 0;
  enemy_testing::expectStates(
      state,
      {
          {"target 1.5 to the side",
           [&] {
             step(s, {11.5f, 15}, 20);
           },
           "waiting", [&] { return art->drawnAlpha == 0.9f && s.velocity() == b2Vec2(0, 0); }},
          {"target 0.5 to the side, 5 above", [&] { step(s, target, 20); }, "tell",
           [&] { return s.goingUp && art->current == "boostverticaltellintro"; }},
          {"249 ms later: still telling", [&] { step(s, target, 249); }, "tell",
           [&] { return s.velocity() == b2Vec2(0, 0); }},
          {"past 250 ms: boosts up at 15", [&] { step(s, target, 2); }, "boost",
           [&] { return art->current == "boostvertical" && s.velocity() == b2Vec2(0, 15); }},
          {"the target rises as it climbs",
           [&] {
             // At 16 it is already past the old height of 15, so climbing on shows that the
             // present target height counts.
             target.y = 18;
             s.setPosition({10, 16});
             step(s, target, 20);
           },
           "boost", [&] { return s.velocity() == b2Vec2(0, 15); }},
          {"it reaches the target's height: turns to the right",
           [&] {
             // Overshoots by 0.2; think must put it back on 18 exactly.
             s.setPosition({10, 18.2f});
             step(s, target, 20);
             turnBegan = gameClocks.gameClock;
           },
           "turn",
           [&] {
             return s.getPosition().y == 18 && s.velocity() == b2Vec2(0, 0) && s.targetTilt == -90 &&
                    s.dashRight && !s.flipped && art->current == "turn";
           }},
          // The turn already began in the frame that reached the height.
          {"125 ms on: 145 ms of the turn at 360 a second", [&] { step(s, target, 125); }, "turn",
           [&] { return std::abs(s.tilt - -52.2f) < 1e-3f; }},
          {"another 125 ms: dashes right at 30",
           [&] {
             // 270 ms would make 97.2 degrees, so the tilt is held at -90 and the dash begins in
             // this same think.
             step(s, target, 125);
             step(s, target, 20);
           },
           "dash",
           [&] {
             return s.tilt == -90 && art->current == "boosthorizontal" && s.velocity() == b2Vec2(30, 0);
           }},
          {"2000 ms after the turn began: still dashing",
           [&] {
             // Together with the 20 ms step this is exactly 2000 ms after the turn began, and the
             // limit must be passed, not just reached. The next row's 1 ms passes it.
             gameClocks.gameClock = turnBegan + 1980;
             step(s, target, 20);
           },
           "dash", [&] { return s.hp > 0; }},
          {"just past it: dead wherever it is", [&] { step(s, target, 1); }, "dead", [&] { return true; }},
      });
  s.draw(gameClocks.gameClock, 1);
  // draw negates the tilt, so -90 degrees becomes a quarter turn the positive way.
  EXPECT_NEAR(s.body->GetAngle(), 3.14159265f / 2, 1e-5);
}

TEST_F(StingerTest, ATargetBelowAndToTheLeftSendsItDownThenLeftAndALandingKillsIt) {
  Stinger& s = stinger();
  const b2Vec2 target{9.2f, 4};
  step(s, target, 20);
  step(s, target, 251);
  EXPECT_EQ(s.velocity(), b2Vec2(0, -15));
  s.setPosition({10, 3.9f});
  step(s, target, 20);
  EXPECT_TRUE(s.turning);
  EXPECT_EQ(s.targetTilt, 90);
  EXPECT_FALSE(s.dashRight);
  EXPECT_TRUE(s.flipped);
  // More than the 250 ms a quarter turn needs, so the tilt stops at 90.
  step(s, target, 300);
  step(s, target, 20);
  EXPECT_EQ(s.velocity(), b2Vec2(-30, 0));
  // Only 320 ms have passed since the turn's first frame, so the death comes from landing and not
  // from the time limit.
  s.grounded = true;
  step(s, target, 20);
  EXPECT_EQ(s.hp, -1);
}

}  // namespace
