/*
 * Checks the flyer's two forms by moving the clock and calling think and act by hand, then reading
 * the returned code, the velocity and the animation on track 0. The two lifecycle tests each run a
 * table of rows on a single drone, so a row starts from the state and time the previous one left,
 * and rows cannot be reordered.
 */
#include "game/enemies/tall_drone.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::recordArt;
using enemy_testing::RecordingDrawable;

class TallDroneTest : public EnemyWorld {
 protected:
  TallDrone& drone(std::int16_t level = 0, float x = 10) {
    auto* d = keep(new TallDrone(x, 10, 1, 1, 0.1f, level));
    d->setup();
    return *d;
  }
  // One frame: the clock moves, think sets a request and act answers it. The physics is not
  // stepped, so the drone stays at the x it was built at, whatever its velocity.
  int step(TallDrone& d, float tx, double ms) {
    gameClocks.gameClock += ms;
    d.think(tx, 10, gameClocks.gameClock);
    return d.act(tx, 10, gameClocks.gameClock);
  }
};

TEST_F(TallDroneTest, ItsBodyMeetsNothingAndEveryLevelHasALook) {
  for (const std::int16_t level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    TallDrone& d = drone(level);
    EXPECT_EQ(d.kind, 172);
    EXPECT_EQ(d.maxHp, 1000);
    EXPECT_DOUBLE_EQ(d.expireAt, gameClocks.gameClock + 10000);
    EXPECT_FLOAT_EQ(d.body->GetGravityScale(), 0);
    int body = 0, feet = 0;
    for (const b2Fixture* f = d.body->GetFixtureList(); f; f = f->GetNext()) {
      body += fixtureKind(f) == 1 && fixtureMask(f) == 0;
      feet += fixtureKind(f) == 3 && f->IsSensor() && fixtureMask(f) == 0xC1Bu;
    }
    // One body fixture gives 10 and one foot sensor 1, so 11 means exactly one of each.
    EXPECT_EQ(body * 10 + feet, 11);
    ASSERT_NE(d.drawable, nullptr);
    d.draw(gameClocks.gameClock, 1);
    EXPECT_FALSE(d.dead);
  }
}

TEST_F(TallDroneTest, ItKeepsTheDirectionItChoseAndOnlyASlowedDroneIsPushedBackTo10) {
  TallDrone& d = drone(0, 10);
  step(d, 20, 20);  // the player to the right
  EXPECT_EQ(d.flyDirection, 1);
  EXPECT_EQ(d.velocity().x, 10);
  step(d, 0, 20);  // now to the left: it flies on
  EXPECT_EQ(d.flyDirection, 1);
  EXPECT_EQ(d.facing, MathUtil::kPi);
  // The limit of 3.5 itself still counts as slow and 3.6 does not. The -8 shows that a fast drone
  // is left alone even when it moves against its chosen direction.
  const struct { float vx, after; } cases[] = {{3.5f, 10}, {-3.5f, 10}, {3.6f, 3.6f}, {-8, -8}};
  for (const auto& c : cases) {
    d.body->SetLinearVelocity(b2Vec2(c.vx, 0));
    step(d, 0, 20);
    EXPECT_FLOAT_EQ(d.velocity().x, c.after) << c.vx;
  }
}

TEST_F(TallDroneTest, Level0StatesAndLifecycle) {
  TallDrone& d = drone(0);
  RecordingDrawable* art = recordArt(d);
  const double born = gameClocks.gameClock;
  int code = 0;
  // The steps add up to 20, 510, 560 and 1010 ms after spawn. The shot at 510 sets the action
  // time, so at 560 only 50 of the 90 ms hold have passed.
  enemy_testing::expectStates(
      [&] {
        return std::string(d.hp < 0 ? "gone" : d.stopped ? "coasting" : d.wingsUp ? "wings up" : "flying");
      },
      {
          {"first frame", [&] { code = step(d, 40, 20); }, "flying", [&] { return d.velocity().x == 10; }},
          {"past 500 ms: wings up", [&] { code = step(d, 40, 490); }, "wings up",
           [&] { return art->tracks[0] == 2 && code == 172 && d.aimOffset == b2Vec2(0, -0.5f); }},
          {"within the beat hold: no shot", [&] { code = step(d, 40, 50); }, "wings up",
           [&] { return code == 0; }},
          {"past 1000 ms: wings down", [&] { code = step(d, 40, 450); }, "flying",
           [&] { return art->tracks[0] == 1; }},
          {"past 10 s: stops",
           [&] {
             // Sets the clock to the limit itself; the step adds the 1 ms that passes it. The
             // wings go up in the same think and ask for a beat, but the stop is requested later
             // and wins, hence 59.
             gameClocks.gameClock = born + 10000;
             code = step(d, 40, 1);
           },
           "coasting", [&] { return code == 59; }},
          {"11 s: still there",
           [&] {
             gameClocks.gameClock = born + 11000;
             code = step(d, 40, 0);
           },
           "coasting", [&] { return d.hp > 0; }},
          {"past 11 s, never near a player: gone", [&] { code = step(d, 40, 1); }, "gone",
           [&] { return code == 60 && d.hp == -1; }},
      });
}

TEST_F(TallDroneTest, Level1StopsAbovePlayerDivesAndEndsItself) {
  TallDrone& d = drone(1);
  RecordingDrawable* art = recordArt(d);
  const double born = gameClocks.gameClock;
  int code = 0;
  enemy_testing::expectStates(
      [&] {
        // The order of the tests matters: stopped stays true from the dive onwards, so it comes
        // after diveDone and diving, and hp comes before them all.
        return std::string(d.hp < 0     ? "gone"
                           : d.diveDone ? "dived"
                           : d.diving   ? "diving"
                           : d.stopped  ? "stopped"
                                        : "flying");
      },
      {
          {"above the player in its first second: flies on", [&] { code = step(d, 10.2f, 500); }, "flying",
           [&] { return d.velocity().x == 10; }},
          {"after the first second, 0.4 across: stops and dives",
           [&] {
             // 1001 ms is just past the first second, and the 0.4 between the player and x 10 is
             // within the 0.5 allowed.
             gameClocks.gameClock = born + 1001;
             code = step(d, 10.4f, 0);
           },
           "diving", [&] { return d.velocity() == b2Vec2(0, 0) && art->tracks[0] == 2 && code == 0; }},
          {"while the dive shows", [&] { code = step(d, 10.4f, 300); }, "diving", [&] { return code == 0; }},
          {"the dive animation ends",
           [&] {
             // Stands for the dive animation running out: think ends the dive once track 0 no
             // longer shows 2.
             art->tracks[0] = 1;
             code = step(d, 10.4f, 20);
           },
           "dived", [&] { return code == 173; }},
          {"500 ms later", [&] { code = step(d, 10.4f, 500); }, "dived", [&] { return code == 0; }},
          {"just past: it ends itself", [&] { code = step(d, 10.4f, 1); }, "gone",
           [&] { return code == 174 && d.hp == -1; }},
      });
}

}  // namespace
