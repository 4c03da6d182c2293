/*
 * Checks the owl in a test world: its body at two levels, the pace and aim of its bolts, its
 * drops, and the request cycle between think and act. Some tests let the world run, while others
 * pass clock values straight to think and act to hit the 500 ms limit exactly. Bolts are counted
 * from the size of pendingEnemyShots noted beforehand, so only new ones matter.
 */
#include "game/enemies/lil_hoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/objects/bullet.h"
#include "platform/win32/crt.h"

namespace {

using enemy_testing::EnemyWorld;

class LilHootTest : public EnemyWorld {
 protected:
  LilHoot& hoot(std::int16_t level = 0) {
    auto* h = keep(new LilHoot(10, 10, 4, 4, 0.1f, level));
    h->setup();
    return *h;
  }
};

TEST_F(LilHootTest, ItsBodyAndLook) {
  for (const std::int16_t level : {0, 1}) {
    LilHoot& h = hoot(level);
    EXPECT_EQ(h.kind, 100);
    EXPECT_EQ(h.unitRank, 2);
    EXPECT_EQ(h.maxHp, 100);
    EXPECT_FLOAT_EQ(h.width, level ? 4.6f : 4);
    EXPECT_FLOAT_EQ(h.angle, -90);
    EXPECT_EQ(h.body->GetType(), b2_kinematicBody);
    EXPECT_FALSE(h.body->IsSleepingAllowed());
    // One box of half its size, in place of the unit's default one.
    const b2Fixture* box = h.body->GetFixtureList();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetNext(), nullptr);
    EXPECT_EQ(fixtureKind(box), 1);
    EXPECT_EQ(fixtureMask(box), 0x81Au);
    b2AABB extent;
    b2Transform at;
    at.SetIdentity();
    box->GetShape()->ComputeAABB(&extent, at, 0);
    // The bound is half the box's width, so a box half as wide as the owl reaches a quarter of its
    // width: 1 at level 0, 1.15 at level 1.
    EXPECT_NEAR(extent.upperBound.x, h.width / 4, 0.02f);
    EXPECT_EQ(h.animationName(), "flyidle");
  }
}

TEST_F(LilHootTest, ABoltEvery500msFrom20AboveTheTargetInABandToItsRight) {
  LilHoot& h = hoot();
  // A fixed seed makes the bolts' random x offsets the same on every run.
  crt::srand(3);
  const std::size_t before = pendingEnemyShots.size();
  // Far away and out of sight: the calls go on regardless.
  const b2Vec2 target{200, -40};
  run(h, target, 5000);
  const auto bolts = shotsSince(before);
  ASSERT_EQ(bolts.size(), 10u);
  float lowest = 100, highest = -100;
  for (sBullet* b : bolts) {
    EXPECT_EQ(b->kind, LilHoot::kBolt);
    EXPECT_FALSE(b->blockedByTerrain);
    // The target's height plus 20: -40 + 20.
    EXPECT_FLOAT_EQ(b->getPosition().y, -20);
    lowest = std::min(lowest, b->getPosition().x);
    highest = std::max(highest, b->getPosition().x);
    // The direction (-0.5, -1) has length sqrt(5) / 2, so at speed 5 the parts are -5 / sqrt(5)
    // and -10 / sqrt(5), about -2.24 and -4.47.
    EXPECT_NEAR(b->velocity().x, -5 / std::sqrt(5.0f), 1e-4);
    EXPECT_NEAR(b->velocity().y, -10 / std::sqrt(5.0f), 1e-4);
  }
  // The band hangs on the owl's x of 10, not the target's 200: 10 - 5 is 5 and 10 + 24 is 34.
  EXPECT_GE(lowest, 5);
  EXPECT_LE(highest, 34);
  // Right after a call it waits half a second for the next.
  h.actionRequest = 0;
  h.lastStrike = gameClocks.gameClock;
  h.think(0, 0, gameClocks.gameClock + 500);
  // The wait must be exceeded, not just reached, so exactly 500 ms raises no request and 501 does.
  EXPECT_EQ(h.actionRequest, 0);
  h.think(0, 0, gameClocks.gameClock + 501);
  EXPECT_EQ(h.actionRequest, LilHoot::kStrike);
  h.act(0, 0, gameClocks.gameClock + 501);
  EXPECT_EQ(h.animationName(), "calllightning");
}

TEST_F(LilHootTest, ItDropsFiveToTenPickups5ThenPickup7OrOnlyPickup7) {
  const struct {
    int seed;
    bool basicOnly;
    std::size_t fives;
  } cases[] = {{0, false, 5}, {5, false, 10}, {13, false, 6}, {5, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    LilHoot& h = hoot();
    h.dropSeed = c.seed;
    h.limitDrops = c.basicOnly;
    const auto drops = h.getDrops({});
    // The fives plus the single 7 that ends the list, which is all that remains when limitDrops is
    // set.
    ASSERT_EQ(drops.size(), c.fives + 1);
    EXPECT_EQ(std::count(drops.begin(), drops.end(), 5), static_cast<long>(c.fives));
    EXPECT_EQ(drops.back(), 7);
  }
}

// The steps share one owl and run in order, each starting from the state the last one left. The
// final think comes 399 ms after the strike at 501, so it still waits.
TEST_F(LilHootTest, StatesAndLifecycle) {
  LilHoot& h = hoot();
  h.lastStrike = gameClocks.gameClock;
  const std::size_t before = pendingEnemyShots.size();
  const auto state = [&]() -> std::string {
    return h.actionRequest == LilHoot::kStrike ? "calling" : "waiting";
  };
  enemy_testing::expectStates(
      state, {
                 {"500 ms after its last call", [&] { h.think(0, 0, gameClocks.gameClock + 500); }, "waiting",
                  [&] { return pendingEnemyShots.size() == before; }},
                 {"past 500 ms", [&] { h.think(0, 0, gameClocks.gameClock + 501); }, "calling",
                  [&] { return pendingEnemyShots.size() == before; }},
                 {"its act calls the bolt", [&] { h.act(0, 0, gameClocks.gameClock + 501); }, "waiting",
                  [&] {
                    // The bolt appears only in this step: think merely raises the request, and act
                    // queues the shot and moves lastStrike to the clock it was given.
                    return pendingEnemyShots.size() == before + 1 &&
                           h.lastStrike == gameClocks.gameClock + 501 && h.animationName() == "calllightning";
                  }},
                 {"right after the call", [&] { h.think(0, 0, gameClocks.gameClock + 900); }, "waiting",
                  [&] { return pendingEnemyShots.size() == before + 1; }},
             });
}

}  // namespace
