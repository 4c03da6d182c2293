/*
 * Checks the node in a physics world by calling its methods directly and moving the shared game
 * clock by hand, so time limits can be met to the millisecond. The tests cover the built body, the
 * steering and its speed limits, the stun cycle, the stop request and drawing. step stands for one
 * frame, and the stun test is one long sequence in which a row starts from the state the row
 * before left.
 */
#include "game/enemies/g_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::recordArt;
using enemy_testing::RecordingDrawable;

class GNodeTest : public EnemyWorld {
 protected:
  GNode& node(float x = 10, float y = 10) {
    auto* n = keep(new GNode(physicsWorld, x, y, 2, 2, 0, 1.0f));
    n->setup();
    return *n;
  }
  // Moves the clock first and gives both calls the same time, in the order think then act, so that
  // a stun's zero velocity overrides what think set.
  void step(GNode& n, b2Vec2 target, double ms) {
    gameClocks.gameClock += ms;
    n.think(target.x, target.y, gameClocks.gameClock);
    n.act(target.x, target.y, gameClocks.gameClock);
  }
  static std::string stateOf(const GNode& n) { return n.stunned ? "stunned" : "drifting"; }
};

TEST_F(GNodeTest, AnIndestructibleDriftingBodyOfThreeFixtures) {
  GNode& n = node();
  EXPECT_EQ(n.kind, 169);
  EXPECT_EQ(n.motionFlags, 0x8000);
  EXPECT_EQ(n.maxHp, 1000000000);
  EXPECT_TRUE(n.isInvulnerable());
  EXPECT_TRUE(n.centredOrigin);
  EXPECT_EQ(n.attackPower, 0);
  EXPECT_FALSE(n.stunned || n.stunFlag2 || n.released || n.secondVisible);
  EXPECT_EQ(n.body->GetGravityScale(), 0);
  EXPECT_TRUE(n.body->IsFixedRotation());
  ASSERT_NE(n.drawable, nullptr);
  EXPECT_FLOAT_EQ(n.drawable->scaleX, 4);
  EXPECT_FLOAT_EQ(n.drawable->scaleY, 4);
  int seen = 0;
  for (const b2Fixture* f = n.body->GetFixtureList(); f; f = f->GetNext()) {
    const int k = fixtureKind(f);
    SCOPED_TRACE(k);
    EXPECT_EQ(fixtureCategory(f), 0x1u);
    if (k == 1) {
      EXPECT_FALSE(f->IsSensor());
      EXPECT_EQ(fixtureMask(f), 0x802u);
      EXPECT_EQ(fixtureGroup(f), 1);
    } else {
      EXPECT_TRUE(f->IsSensor());
      EXPECT_EQ(fixtureMask(f), 0x10u);
    }
    // One fixture of each kind adds up to 100 + 10 + 1 = 111; a missing or repeated kind, or
    // another one worth 1000, changes the sum.
    seen += k == 1 ? 100 : k == 11 ? 10 : k == 10 ? 1 : 1000;
  }
  EXPECT_EQ(seen, 111);
}

TEST_F(GNodeTest, ItSteersEverySecondAndDriftsAt06Between) {
  GNode& n = node();
  const double t0 = gameClocks.gameClock;
  // Starts the steering interval now, so that 1001 ms is just past the strict limit of 1000.
  n.lastMoveTime = t0;
  // Target to the right and below: the steering puts f = 3 to the right,
  // the next think clamps it to 0.6 and the fall grows by 3/32 a frame.
  step(n, {20, 0}, 1001);
  EXPECT_FLOAT_EQ(n.velocity().x, 3);
  EXPECT_DOUBLE_EQ(n.lastMoveTime, t0 + 1001);
  EXPECT_FLOAT_EQ(n.facing, MathUtil::kPi);
  step(n, {20, 0}, 20);
  EXPECT_FLOAT_EQ(n.velocity().x, 0.6f);
  // The target's y of 0 is less than 10 - 1, so the vertical change is negative; the steering
  // frame before left v.y alone.
  EXPECT_FLOAT_EQ(n.velocity().y, -3.0f / 32);
  // Its time scale scales the steering.
  n.speedFactor = 2;
  step(n, {0, 20}, 1001);
  // f is now 3 x 2 = 6 and the target at x 0 lies on the other side, hence -6.
  EXPECT_FLOAT_EQ(n.velocity().x, -6);
  EXPECT_FLOAT_EQ(n.facing, 0);
}

TEST_F(GNodeTest, TheVerticalSpeedIsResetTo3OnceItReaches5) {
  // 4.8 + 0.094 stays under 5 and is kept, while 4.95 + 0.094 passes it and becomes 3. The last
  // case starts at -5.5 and is nudged to about -5.41, still past the limit, so it keeps its sign
  // and becomes -3.
  const struct {
    float vy, ty;
    float next;
  } cases[] = {{4.8f, 30, 4.8f + 3.0f / 32}, {4.95f, 30, 3}, {-4.95f, -30, -3}, {-5.5f, 30, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vy);
    GNode& n = node();
    // Keeps the steering branch out of this frame, since the other branch is the one that changes
    // v.y.
    n.lastMoveTime = gameClocks.gameClock;
    n.body->SetLinearVelocity(b2Vec2(0, c.vy));
    step(n, {10, c.ty}, 20);
    EXPECT_NEAR(n.velocity().y, c.next, 1e-5);
  }
}

// Each situation, then the state it leaves and its sign.
TEST_F(GNodeTest, StunsByEventOrOwnerAndReleasesAfter4000msOnce) {
  GNode& n = node();
  RecordingDrawable* art = recordArt(n);
  const b2Vec2 target{20, 20};
  // Time since this moment reaches 1500, 2000, 4000 and 4001 ms in the rows below; release needs
  // more than 4000, so the node comes free at the last of these.
  double stunAt = 0;
  enemy_testing::expectStates(
      [&] { return stateOf(n); },
      {
          {"a second goes by: it steers", [&] { step(n, target, 1001); }, "drifting",
           [&] { return n.velocity().x > 0; }},
          {"event 158 means nothing to it", [&] { n.onEvent(158); }, "drifting",
           [&] { return !n.stunFlag2; }},
          {"event 159 stuns it",
           [&] {
             n.onEvent(159);
             stunAt = gameClocks.gameClock;
           },
           "stunned",
           [&] {
             return n.stunFlag2 && !n.secondVisible && n.stunTime == stunAt && n.getActionTime() == stunAt &&
                    art->tracks[0] == GNode::kStun;
           }},
          {"held: it stands still and does not steer", [&] { step(n, target, 1500); }, "stunned",
           [&] { return n.velocity() == b2Vec2(0, 0); }},
          {"event 159 again 2000 ms in keeps the first stun's start",
           [&] {
             gameClocks.gameClock += 500;
             n.onEvent(159);
             n.onEvent(196);
           },
           "stunned", [&] { return n.stunTime == stunAt; }},
          {"4000 ms after the first stun: still held", [&] { step(n, target, 2000); }, "stunned",
           [&] { return !n.released; }},
          {"past 4000 ms it releases itself", [&] { step(n, target, 1); }, "drifting",
           [&] {
             return n.released && n.secondVisible && art->tracks[0] == GNode::kRelease &&
                    n.getActionTime() == gameClocks.gameClock;
           }},
          {"event 196 stuns it too", [&] { n.onEvent(196); }, "stunned",
           [&] { return n.stunTime == gameClocks.gameClock && !n.secondVisible; }},
          {"the owner lets it go early", [&] { n.release(); }, "drifting", [&] { return n.secondVisible; }},
          {"the owner stuns it", [&] { n.stun(); }, "stunned",
           [&] { return art->tracks[0] == GNode::kStun; }},
      });
}

TEST_F(GNodeTest, AnActionRequestStopsItAndAlmostFreezesItsArt) {
  GNode& n = node();
  RecordingDrawable* art = recordArt(n);
  n.body->SetLinearVelocity(b2Vec2(0.6f, 1));
  n.actionRequest = 1;
  // act is called alone because think, on a frame without steering, would clear the request first.
  n.act(0, 0, gameClocks.gameClock);
  EXPECT_EQ(n.velocity(), b2Vec2(0, 0));
  EXPECT_FLOAT_EQ(art->timeScale, 0.001f);
  EXPECT_EQ(n.actionRequest, 0);
}

TEST_F(GNodeTest, ItDrawsAtItsBodyAndStampsItsDrawTime) {
  GNode& n = node();
  RecordingDrawable* art = recordArt(n);
  n.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(art->draws, 1);
  EXPECT_FLOAT_EQ(art->drawnAt.x, 10);
  EXPECT_FALSE(art->drawnMirrored);
  EXPECT_DOUBLE_EQ(n.lastDrawTime, gameClocks.gameClock);
  EXPECT_FALSE(n.dead);
}

}  // namespace
