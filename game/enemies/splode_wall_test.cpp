/*
 * Checks the timed chase's pursuer in a small physics world: its body, how many points a burst
 * lays out, its timing and its order of states. The number of points is not read from the wall; it
 * is worked out from how far the random sequence has moved since a known seed. Tests that need a
 * burst at once set the request by hand, while the timing and state tests let think ask for it and
 * act carry it out. The players belong to the fixture, and the wall is given only a pointer to
 * their list.
 */
#include "game/enemies/splode_wall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::expectStates;

class SplodeWallTest : public EnemyWorld {
 protected:
  // The players were built in physicsWorld, so they are deleted before the base class tears its
  // own state down.
  void TearDown() override {
    for (sPlayer* p : list) delete p;
    list.clear();
    EnemyWorld::TearDown();
  }
  SplodeWall& wall(float x, float y, const std::vector<sPlayer*>* players) {
    auto* w = keep(new SplodeWall(x, y, 5.5f, 5.5f, 0.1f, 0, players));
    w->setup();
    return *w;
  }
  sPlayer* player(float x, bool alive = true) {
    auto* p = new sPlayer(physicsWorld, x, 10, 0.1f, 1, -1, 0);
    p->dead = !alive;
    list.push_back(p);
    return p;
  }
  // One burst now, with the wall held where it stands.
  static int burst(SplodeWall& w) {
    // Setting the request directly skips think, so the burst neither waits for the interval nor
    // moves the wall.
    w.actionRequest = 1;
    return w.act(0, 0, gameClocks.gameClock);
  }
  // Whether the last act took exactly two random draws a point for `points`
  // points from the seed: the draw after it is the one that far on.
  static void expectDrawsOf(std::size_t points, unsigned seed, int next) {
    // The caller's rand() for `next` runs before this body is entered, so reseeding here cannot
    // disturb the value being compared.
    crt::srand(seed);
    for (std::size_t i = 0; i < 2 * points; ++i) (void)crt::rand();
    EXPECT_EQ(crt::rand(), next) << points << " points";
  }
  std::vector<sPlayer*> list;
};

TEST_F(SplodeWallTest, ItIsAnInvisibleUnitWhoseBodyMeetsNothing) {
  SplodeWall& w = wall(50, 10, nullptr);
  EXPECT_EQ(w.kind, 10);
  EXPECT_EQ(w.maxHp, 500000);
  EXPECT_EQ(w.attackPower, 1000);
  EXPECT_EQ(w.drawable, nullptr);
  EXPECT_EQ(w.getActionTime(), gameClocks.gameClock);
  EXPECT_EQ(w.actionDelay(), 100);
  EXPECT_EQ(w.eyeOffset(), b2Vec2(0, 0));
  int sensors = 0;
  for (const b2Fixture* f = w.body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) {
      ++sensors;
      EXPECT_EQ(fixtureMask(f), 0x10u);
      // The wall stands at x 50, so a sensor whose lowest x lies beyond that is the right edge.
      const float x = f->GetAABB(0).lowerBound.x - 50;
      EXPECT_EQ(fixtureKind(f), x > 0 ? 11 : 10);  // right and left edges
    } else {
      EXPECT_EQ(fixtureMask(f), 0u);
    }
  }
  EXPECT_EQ(sensors, 2);
  w.draw(12345, 1);
  w.draw(20000, 1);
  // The second draw, at 20000, must leave the time of the first one in place.
  EXPECT_EQ(w.firstDrawTime, 12345);
}

// The expected counts fit a front 25 behind the chosen player and one point per 4 units, held to
// 20..80. A player at -15 puts the front at -40, 140 behind the wall, giving 35 points. A distance
// of 40 gives 10, raised to 20; 400 gives 100, cut to 80. Counting the fallen player at 20 would
// give 26 points instead of 20.
TEST_F(SplodeWallTest, TheBurstTakesItsPointsDrawsByItsDistanceToTheFront) {
  // Situation (players' x, alive) -> the burst's points, two random draws each.
  const struct {
    const char* name;
    std::vector<std::pair<float, bool>> players;
    bool list;
    std::size_t count;
  } cases[] = {
      {"no players list", {}, false, 20},
      {"front 40 behind the wall", {{85, true}}, true, 20},
      {"the rearmost living player sets the front", {{95, true}, {85, true}, {20, false}}, true, 20},
      {"with nobody alive the fallen count", {{85, false}}, true, 20},
      {"front 400 behind", {{-275, true}}, true, 80},
      {"front 140 behind", {{-15, true}}, true, 35},
      {"the wall within 20 of the front", {{105, true}}, true, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [x, alive] : c.players) player(x, alive);
    SplodeWall& w = wall(100, 10, c.list ? &list : nullptr);
    crt::srand(99);
    EXPECT_EQ(burst(w), 21);
    expectDrawsOf(c.count, 99, crt::rand());
    EXPECT_EQ(w.actionRequest, 0);
    // Each case starts with an empty list, or an earlier player could set the next case's front.
    for (sPlayer* p : list) delete p;
    list.clear();
  }
}

TEST_F(SplodeWallTest, AFrontFarBeyondAnyIntegerStillGivesAFullBurstBehindTheWall) {
  // 1e10 behind would be 2.5e9 points wide: more than an int holds.
  player(-1.0e10f);
  SplodeWall& w = wall(100, 10, &list);
  crt::srand(5);
  EXPECT_EQ(burst(w), 21);
  expectDrawsOf(80, 5, crt::rand());  // the most points, and no overflow on the way
}

TEST_F(SplodeWallTest, ItFollowsItsTargetAndBurstsEvery75To150Ms) {
  SplodeWall& w = wall(0, 0, nullptr);
  EXPECT_EQ(w.act(0, 0, gameClocks.gameClock), 0);  // nothing asked yet
  std::vector<double> scheduled;
  double before = w.getActionTime();
  for (int frame = 0; frame < 600; ++frame) {
    gameClocks.gameClock += gameClocks.frameStep;
    w.think(30 + frame * 0.1f, 7, gameClocks.gameClock);
    EXPECT_NEAR(w.getPosition().x, 30 + frame * 0.1f, 1e-4);
    if (w.act(0, 0, gameClocks.gameClock) == 21) {
      // Differences between action times give the interval that was scheduled, free of rounding up
      // to the next frame.
      scheduled.push_back(w.getActionTime() - before);
      before = w.getActionTime();
    }
  }
  // An assertion that ends the test here keeps front() from being called on an empty vector.
  ASSERT_GT(scheduled.size(), 50u);
  EXPECT_EQ(scheduled.front(), 100);  // the first interval is the built-in one
  for (std::size_t i = 1; i < scheduled.size(); ++i) {
    EXPECT_GE(scheduled[i], 75);
    EXPECT_LE(scheduled[i], 150);
  }
}

TEST_F(SplodeWallTest, ItsStatesFollowOneAnotherAsTheTableSays) {
  player(100);
  SplodeWall& w = wall(50, 10, &list);
  // Holds the result of the last act for the checks; -1 differs from both codes they expect, 0 and
  // 21.
  int code = -1;
  const auto state = [&]() -> std::string {
    if (w.firstDrawTime == 0) return "made";
    return w.actionRequest == 1 ? "bursting" : "chasing";
  };
  // The default interval is 100 ms: the think at 50 ms asks for nothing, the one at 110 ms does.
  // The action time then moves on by the interval to 10100, not to the clock's 10110.
  expectStates(
      state,
      {
          {"made", [&] { code = w.act(0, 0, gameClocks.gameClock); }, "made", [&] { return code == 0; }},
          {"its first draw", [&] { w.draw(gameClocks.gameClock, 1); }, "chasing",
           [&] { return w.firstDrawTime == gameClocks.gameClock; }},
          {"a think within the interval",
           [&] { gameClocks.gameClock += 50, w.think(60, 7, gameClocks.gameClock); }, "chasing",
           [&] { return w.getPosition() == b2Vec2(60, 7); }},
          {"a think past the interval",
           [&] { gameClocks.gameClock += 60, w.think(61, 7, gameClocks.gameClock); }, "bursting",
           [&] { return w.actionDelay() >= 75 && w.actionDelay() <= 150 && w.getActionTime() == 10100; }},
          {"its act", [&] { code = w.act(0, 0, gameClocks.gameClock); }, "chasing",
           [&] { return code == 21; }},
          {"the next act", [&] { code = w.act(0, 0, gameClocks.gameClock); }, "chasing",
           [&] { return code == 0; }},
      });
}

}  // namespace
