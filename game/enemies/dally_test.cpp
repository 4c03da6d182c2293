/*
 * Plays Dally's encounter step by step, once for ordinary players and once with a player whose
 * character triggers the long scene. A step moves the clock, then calls think and act in the order
 * the class relies on, and yields the action code. A recording drawable replaces her art, so the
 * tests can read the animation played and end it by writing to its track. The last case runs with
 * no art at all.
 */
#include "game/enemies/dally.h"

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/world/player.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::recordArt;
using enemy_testing::RecordingDrawable;

class DallyTest : public EnemyWorld {
 protected:
  void TearDown() override {
    // The players go first, before the base class cleans up the world they were made in.
    players.clear();
    EnemyWorld::TearDown();
  }
  Dally& dally() {
    auto* d = keep(new Dally(10, 10));
    d->setup();
    return *d;
  }
  // One unit step against a target `away` units to the right: the action code.
  int step(Dally& d, float away, double ms) {
    // The time passes before think runs, so a step of 1000 ms is judged at its end.
    gameClocks.gameClock += ms;
    d.think(10 + away, 10, gameClocks.gameClock);
    return d.act(10 + away, 10, gameClocks.gameClock);
  }
  void specialPlayer() {
    auto* p = new sPlayer(physicsWorld, 0, 0, 0.1f, 1, -1, 2);
    // Character 2 is one of the two that select the long scene; the list takes ownership of the
    // player.
    p->character = 2;
    players.push_back(std::unique_ptr<sPlayer>(p));
  }
  // gone is tested first because met stays true after the reveal.
  static std::string stateOf(const Dally& d) { return d.gone ? "gone" : d.met ? "met" : "waiting"; }
};

TEST_F(DallyTest, AStillUntouchableCharacter) {
  currentLevel.levelNumber = 2;
  Dally& d = dally();
  EXPECT_EQ(d.kind, 215);
  EXPECT_EQ(d.maxHp, 150000);
  EXPECT_EQ(d.attackPower, 0);
  EXPECT_EQ(d.body->GetType(), b2_staticBody);
  EXPECT_EQ(d.motionFlags, 0x8000);
  ASSERT_NE(d.body->GetFixtureList(), nullptr);
  for (const b2Fixture* f = d.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(fixtureCategory(f), 0u);
    EXPECT_EQ(fixtureMask(f), 0u);
  }
  ASSERT_NE(d.drawable, nullptr);
  EXPECT_FLOAT_EQ(d.drawable->scaleX, 1.5f);
  EXPECT_FLOAT_EQ(d.drawable->offsetY, -0.5f);
  EXPECT_EQ(d.animationIndex, Dally::kWait);
}

// Each situation, then the state it leaves and its sign.
TEST_F(DallyTest, WithoutTheFlagShRevealsOnceASecondAfterTheFirstApproach) {
  Dally& d = dally();
  RecordingDrawable* art = recordArt(d);
  int code = -1;
  double metAt = 0;
  // The rows share one Dally, one clock and one code variable, so each depends on those before it
  // and their order matters.
  enemy_testing::expectStates(
      [&] { return stateOf(d); },
      {
          {"a player 8.1 away", [&] { code = step(d, 8.1f, 20); }, "waiting", [&] { return code == 0; }},
          {"within 8: the reaction",
           [&] {
             // Exactly 8 units still counts as near, while 8.1 in the row above does not. The
             // reveal then needs more than 1000 ms: the row at 1000 gives nothing, and one more
             // millisecond fires it.
             code = step(d, 8, 20);
             metAt = gameClocks.gameClock;
           },
           "met", [&] { return code == 28 && art->tracks[0] == Dally::kReact; }},
          {"the player walks away; 1000 ms on", [&] { code = step(d, 30, 1000); }, "met",
           [&] { return code == 0; }},
          {"past 1000 ms, far away: the reveal", [&] { code = step(d, 30, 1); }, "gone",
           [&] { return code == 29 && d.eventTime == gameClocks.gameClock; }},
          {"near again: it never fires twice", [&] { code = step(d, 1, 2000); }, "gone",
           [&] { return code == 0; }},
          {"once animation 1 is back, animation 10",
           [&] {
             // Puts the waiting animation back by hand, as if the reaction had ended; think
             // answers by starting the closing one.
             art->tracks[0] = Dally::kWait;
             code = step(d, 30, 20);
           },
           "gone", [&] { return code == 0 && art->tracks[0] == Dally::kAfter && metAt > 0; }},
      });
  d.draw(gameClocks.gameClock, 1);
  // Without the special player, draw skips the walk and the fade although she is gone.
  EXPECT_FLOAT_EQ(d.driftX, 0);
  EXPECT_FLOAT_EQ(art->drawnAlpha, 1);
}

TEST_F(DallyTest, WithTheFlagTheSceneRunsToItsEndThenSheRevealsWalksOffAndFades) {
  specialPlayer();
  Dally& d = dally();
  RecordingDrawable* art = recordArt(d);
  int code = -1;
  enemy_testing::expectStates(
      [&] { return stateOf(d); },
      {
          {"within 8: the longer scene", [&] { code = step(d, 5, 20); }, "met",
           [&] { return code == 0 && art->tracks[0] == Dally::kScene; }},
          {"the player leaves while it plays", [&] { code = step(d, 40, 5000); }, "met",
           [&] { return code == 0; }},
          {"the scene ends: the reveal",
           [&] {
             // think looks only for the scene no longer being on the track, so another animation
             // there ends it.
             art->tracks[0] = Dally::kWait;
             code = step(d, 40, 20);
           },
           "gone", [&] { return code == 29; }},
          {"and only once", [&] { code = step(d, 2, 20); }, "gone", [&] { return code == 0; }},
      });
  const double t0 = d.eventTime;
  const struct {
    double t;
    // Drift is 30 units a second: 2.875 s gives 86.25, and 6 s would give 180 but stops at 150.
    // Alpha stays at 1 up to 2000 ms and reaches 0 at 3750.
    float drift, alpha;
  } draws[] = {{1000, 30, 1}, {2000, 60, 1}, {2875, 86.25f, 0.5f}, {3750, 112.5f, 0}, {6000, 150, 0}};
  for (const auto& c : draws) {
    SCOPED_TRACE(c.t);
    d.draw(t0 + c.t, 1);
    EXPECT_NEAR(d.driftX, c.drift, 1e-3);
    EXPECT_NEAR(art->drawnAlpha, c.alpha, 1e-4);
    EXPECT_NEAR(art->drawnAt.x, 10 + c.drift, 1e-3);
  }
  EXPECT_TRUE(d.visible) << "she stays; this class never removes her";
}

// Without its art (no effect files where the game runs) Dally is drawn as
// nothing, but stays and still calls when met.
TEST(DallyWithoutArt, StaysAndStillCalls) {
  // This case has no fixture, so it creates the world lists and sets the clock itself before
  // building her.
  createWorldLists();
  gameClocks.gameClock = 10000;
  Dally d(10, 10);
  d.setup();
  ASSERT_EQ(d.drawable, nullptr);
  EXPECT_FALSE(d.dead);
  d.draw(gameClocks.gameClock, 1);
  bool called = false;
  for (int i = 0; i < 200 && !called; ++i) {
    gameClocks.gameClock += 1000.0 / 60;
    d.think(12, 10, gameClocks.gameClock);
    // The target is 2 units away, so the first step already returns the reaction's code and ends
    // the loop, before the reveal is due.
    called = d.act(12, 10, gameClocks.gameClock) != 0;
  }
  EXPECT_TRUE(called);
  EXPECT_TRUE(d.met);
  EXPECT_FALSE(d.dead);
}

}  // namespace
