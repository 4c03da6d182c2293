/*
 * Drives throwers placed at (10, 10), whose beat runs from 8 to 10 and who face left at first.
 * Some tests call think or act alone with a chosen request and clock to pin down one boundary;
 * others run both over simulated time to follow a patrol or a whole charge. The last two cover the
 * replay of changed animations and the sync line between a host and a peer.
 */
#include "game/enemies/bolt_thrower.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;

class BoltThrowerTest : public EnemyWorld {
 protected:
  BoltThrower& thrower(std::int16_t level = 0) {
    auto* t = keep(new BoltThrower(10, 10, 3, 3, 0.1f, level));
    t->setup();
    // With the last action at time 0, a charge can start as soon as the clock passed to act has
    // reached 1000.
    t->setActionTime(0);
    return *t;
  }
  // Steps think and act (and the physics world) for `ms` against the target.
  void fly(BoltThrower& t, b2Vec2 target, double ms) {
    // think and act only set velocities, so the world must be stepped as well for the thrower to
    // travel.
    for (double s = 0; s < ms; s += gameClocks.frameStep) {
      run(t, target, gameClocks.frameStep);
      physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
    }
  }
};

TEST_F(BoltThrowerTest, ConstructionByLevel) {
  // Levels 0 and 1 use the base of 2000 and level 2 the base of 4000, so both sides of the formula
  // are covered.
  const struct {
    std::int16_t level;
    std::int64_t hp;
  } cases[] = {{0, 2000}, {1, 5000}, {2, 10000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    BoltThrower& t = thrower(c.level);
    EXPECT_EQ(t.kind, 98);
    EXPECT_EQ(t.maxHp, c.hp);
    EXPECT_EQ(t.actionInterval, 3000);
    EXPECT_EQ(t.leftBound, 8);
    EXPECT_EQ(t.body->GetType(), b2_dynamicBody);
    EXPECT_EQ(t.body->GetGravityScale(), 0);
    const b2Fixture* f = t.body->GetFixtureList();
    ASSERT_NE(f, nullptr);
    // The constructor clears the fixtures before adding its box, so exactly one may remain.
    EXPECT_EQ(f->GetNext(), nullptr);
    EXPECT_EQ(fixtureMask(f), 0x81au);
    EXPECT_EQ(t.animationName(), "fly");
    ASSERT_NE(t.domeDrawable, nullptr);
    EXPECT_EQ(t.domeDrawable->currentAnimationName(), "fly");
  }
}

TEST_F(BoltThrowerTest, PatrolsItsBeatHumming) {
  BoltThrower& t = thrower();
  // The target is 50 units above, far over the limit of 15. At 1 unit a second the left end is
  // reached after about two seconds, so at three the thrower is halfway back and still moving
  // right.
  fly(t, {10, 60}, 3000);  // nobody in sight for three seconds
  EXPECT_FALSE(t.engaged);
  EXPECT_NE(t.attachedSound, 0);
  // The tolerance covers the small overshoot before the next think notices the end.
  EXPECT_GE(t.getPosition().x, 8 - 0.1f);
  EXPECT_LE(t.getPosition().x, 10 + 0.1f);
  EXPECT_TRUE(t.movingRight);  // it reached the left end and turned
  EXPECT_GT(t.lastTurn, 0);
}

TEST_F(BoltThrowerTest, SightNeedsThePlayerAheadCloseAndNotHighAbove) {
  const struct {
    const char* what;
    b2Vec2 target;
    bool wall;
    bool seen;
  } cases[] = {
      {"ahead, close", {5, 10}, false, true},           {"behind, close", {11, 10}, false, false},
      {"12 units ahead", {-2, 10}, false, false},       {"15 units above", {6, 25}, false, true},
      {"more than 15 above", {6, 25.5f}, false, false}, {"behind terrain", {5, 10}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a new thrower because the first sighting leaves it engaged. Only think runs,
    // so request 1 is still there to be checked.
    BoltThrower& t = thrower();  // moving left at first
    // The wall stands between the thrower at 10 and the target at 5. It is destroyed after the row
    // because the rows share one world.
    b2Body* wall = c.wall ? terrain(7.5f, 10, 0.2f, 4) : nullptr;
    t.think(c.target.x, c.target.y, gameClocks.gameClock);
    EXPECT_EQ(t.engaged, c.seen);
    EXPECT_EQ(t.actionRequest, c.seen ? 1 : 0);
    if (wall) physicsWorld->DestroyBody(wall);
  }
}

TEST_F(BoltThrowerTest, TheEngageStepIsThreeUnitsASecondTimesTheTimeScale) {
  const struct {
    double scale;
    float tx, vx;
  } cases[] = {{1.0, 20, 3}, {1.5, 20, 4.5f}, {1.5, 0, -4.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale * 100 + c.tx);
    BoltThrower& t = thrower();
    t.speedFactor = c.scale;
    t.actionRequest = 1;
    // act is called alone, since a think afterwards would replace this velocity with the patrol
    // speed.
    t.act(c.tx, 10, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(t.velocity().x, c.vx);
  }
}

TEST_F(BoltThrowerTest, ChargesAimsAndFiresThreeOrFiveBolts) {
  for (const std::int16_t level : {0, 1}) {
    SCOPED_TRACE(level);
    BoltThrower& t = thrower(level);
    const b2Vec2 target(4, 4);  // ahead to the left and below
    // Shots of the previous level may still be in the list, so the count starts from its present
    // size.
    const std::size_t from = pendingEnemyShots.size();
    double firedAt = 0;
    // The loop ends with the first volley, which keeps a second one out of the count; 5000 ms is
    // just a cap for a thrower that never fires.
    for (double s = 0; s < 5000 && pendingEnemyShots.size() == from; s += gameClocks.frameStep) {
      run(t, target, gameClocks.frameStep);
      firedAt = gameClocks.gameClock;
    }
    const std::vector<sBullet*> shots = shotsSince(from);
    ASSERT_EQ(shots.size(), level == 1 ? 5u : 3u);
    EXPECT_GE(firedAt - t.engageStart, 500);
    for (const sBullet* b : shots) EXPECT_EQ(b->kind, 223);
    // Index 1 is the middle bolt and index 0 a side bolt, in the order act fires them; the fast
    // pair of level 1 begins at index 3.
    EXPECT_NEAR(shots[1]->velocity().Length(), 15, 1e-3);
    EXPECT_NEAR(shots[0]->velocity().Length(), 12, 1e-3);
    if (level == 1) {
      EXPECT_NEAR(shots[3]->velocity().Length(), 18, 1e-3);
    }
    // The middle bolt flies at the aim point: down and to the left.
    const b2Vec2 v = shots[1]->velocity();
    EXPECT_LT(v.x, 0);
    EXPECT_LT(v.y, 0);
    EXPECT_NEAR(v.y / v.x, 1.0f, 1e-3);
    EXPECT_NEAR(t.domeTarget, 45, 0.5);
    EXPECT_TRUE(soundQueued(453));
    EXPECT_TRUE(soundQueued(454));
    // Still in sight: it charges again right away.
    EXPECT_EQ(t.actionRequest, 2);
    // The dome was at its target of 45 when it fired, and the shot raises it by 10.
    EXPECT_NEAR(t.domeAngle, 35, 0.5);
  }
}

TEST_F(BoltThrowerTest, TheDomeStaysBetweenLevelAndStraightDown) {
  const struct {
    b2Vec2 target;
    float angle;
  } cases[] = {{{5, 14}, 0}, {{9.9f, 0}, 90}, {{5, 5}, 45}};
  // A target 4 above would need a negative angle and stays at 0. The one at (9.9, 0) gives about
  // 89.4 degrees, hence the tolerance of 0.7.
  for (const auto& c : cases) {
    BoltThrower& t = thrower();
    t.actionRequest = 2;
    t.act(c.target.x, c.target.y, gameClocks.gameClock);
    EXPECT_TRUE(t.charging);
    EXPECT_NEAR(t.domeTarget, c.angle, 0.7);
    EXPECT_LE(t.aimPoint.y, 10);  // never aimed above itself
  }
}

TEST_F(BoltThrowerTest, TheChargeWaitsASecondAfterTheLastShot) {
  BoltThrower& t = thrower();
  t.setActionTime(gameClocks.gameClock);
  t.actionRequest = 2;
  // One millisecond short of the wait nothing may start; at exactly 1000 it must.
  t.act(5, 10, gameClocks.gameClock + 999);
  EXPECT_FALSE(t.charging);
  EXPECT_EQ(t.actionRequest, 2);  // kept for later
  t.act(5, 10, gameClocks.gameClock + 1000);
  EXPECT_TRUE(t.charging);
}

TEST_F(BoltThrowerTest, LosingSightForASecondEndsTheEngagement) {
  BoltThrower& t = thrower();
  run(t, {5, 10}, gameClocks.frameStep);
  ASSERT_TRUE(t.engaged);
  // At 30 units above, the target is out of sight, and 1100 ms outlasts the one second of grace.
  run(t, {5, 40}, 1100);
  EXPECT_FALSE(t.engaged);
  EXPECT_EQ(t.domeAngle, 0);
}

TEST_F(BoltThrowerTest, AnAnimationTheArtMovedOnToIsReplayedOnceAndKept) {
  BoltThrower& t = thrower();
  auto* art = enemy_testing::recordArt(t);
  // The track differs from the stored animState of 0, so the first draw replays 7 and stores it;
  // the second finds them equal and plays nothing.
  art->tracks[0] = 7;  // the sheet moved on by itself
  t.draw(gameClocks.gameClock, 1);
  t.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(art->played, std::vector<int>{7});
  EXPECT_EQ(t.animState, 7);
}

TEST_F(BoltThrowerTest, TheStateLineCarriesBothNamesAndTheDomeOnce) {
  BoltThrower& host = thrower();
  BoltThrower& peer = thrower();
  // The 400 ms are enough to engage but stay under the 500 that think waits before it asks for a
  // charge, so the test can post the request itself.
  run(host, {4, 4}, 400);
  host.actionRequest = 2;
  // The later clock passes the one second wait and also puts stateTime ahead of the game clock, so
  // the following 100 ms cannot reach the shot and the thrower is still charging when the line is
  // written.
  host.act(4, 4, gameClocks.gameClock + 2000);
  run(host, {4, 4}, 100);
  ASSERT_TRUE(host.charging);
  // The peer starts out facing left, so a right-facing host proves that the facing was carried
  // over.
  host.movingRight = true;
  host.think(30, 60, gameClocks.gameClock);  // one more think records the dome and the facing
  const std::string line = host.writeSync();
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  ASSERT_EQ(line.rfind(head, 0), 0u) << line;
  EXPECT_NE(line.find(" chargedome chargegun "), std::string::npos) << line;
  // Writing the line cleared both fields, and no think ran in between to fill them again.
  const std::string again = host.writeSync();
  EXPECT_EQ(again.substr(again.size() - 4), " 0 0") << again;
  // readSync is given the text after the prefix and the unit number.
  std::string rest = line.substr(head.size());
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.animationName(), "chargedome");
  EXPECT_EQ(peer.domeDrawable->currentAnimationName(), "chargegun");
  EXPECT_TRUE(peer.movingRight);
  EXPECT_NE(peer.syncDome, 0);
}

}  // namespace
