/*
 * These tests build elementals through a fixture, run them against a fixed target, and check
 * construction values, collision shapes, throws and turning. A throw is detected as growth of
 * pendingEnemyShots, so the helper records the list's size before running any frames.
 */
#include "game/enemies/earth_elemental.h"

#include <gtest/gtest.h>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;

class EarthElementalTest : public EnemyWorld {
 protected:
  EarthElemental& elemental(std::int16_t level) {
    auto* e = keep(new EarthElemental(10, 10, 3, 3, 0.1f, level));
    e->setup();
    return *e;
  }
  // Runs until the elemental throws (or the time is out).
  std::vector<sBullet*> untilThrow(EarthElemental& e, b2Vec2 target, double ms = 3000) {
    // Shots already pending from an earlier phase of the same test stay out of the result, because
    // the loop and the returned list both count from this size.
    const std::size_t from = pendingEnemyShots.size();
    for (double t = 0; t < ms && pendingEnemyShots.size() == from; t += gameClocks.frameStep)
      run(e, target, gameClocks.frameStep);
    return shotsSince(from);
  }
};

// Hit points are 6000 per step up to level 1. From level 2 the values fit 21000 + 6000 * level, so
// level 10 gives 81000, written here as 66000 + 15000. The 500 ms delay belongs to level 1 alone.
TEST_F(EarthElementalTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    std::int64_t hp, damage;
    double delay;
  } cases[] = {{0, 6000, 1000, 1000},
               {1, 12000, 1000, 500},
               {2, 33000, 2000, 1000},
               {3, 39000, 2000, 1000},
               {10, 66000 + 15000, 0, 1000}};
  for (const auto& c : cases) {
    EarthElemental& e = elemental(c.level);
    EXPECT_EQ(e.maxHp, c.hp) << c.level;
    EXPECT_EQ(e.attackPower, c.damage) << c.level;
    EXPECT_EQ(e.actionInterval, c.delay) << c.level;
    EXPECT_EQ(e.width, 3);
  }
}

TEST_F(EarthElementalTest, PlayersMeetTheSmallFixtureAndTheirShotsTheTallOne) {
  EarthElemental& e = elemental(0);
  std::vector<std::pair<float, std::uint32_t>> fixtures;  // top and mask
  for (const b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext()) {
    const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
    // The highest vertex tells the two shapes apart. Starting far below any real vertex lets the
    // first one replace it.
    float top = -1e9f;
    for (int i = 0; i < shape->m_count; ++i) top = std::max(top, shape->m_vertices[i].y);
    fixtures.emplace_back(top, fixtureMask(f));
    EXPECT_EQ(fixtureKind(f), 1);
  }
  ASSERT_EQ(fixtures.size(), 2u);
  // Sorting by top makes the checks independent of the order in which Box2D lists the fixtures.
  // The masks share 0xc10 and differ in 0x2 against 0x8.
  std::sort(fixtures.begin(), fixtures.end());
  EXPECT_EQ(fixtures[0], (std::pair<float, std::uint32_t>{3, 0xc12}));     // small: players, not their shots
  EXPECT_EQ(fixtures[1], (std::pair<float, std::uint32_t>{4.5f, 0xc18}));  // tall: shots, not players
}

TEST_F(EarthElementalTest, ARockForATargetFortyUnitsRightFliesAtTwentyFifteen) {
  const std::vector<b2Vec2> rocks = EarthElemental::throwFor({10, 10}, 0.5f, 50, 10, 0);
  ASSERT_EQ(rocks.size(), 1u);
  EXPECT_EQ(rocks[0], b2Vec2(20, 15));
  const std::vector<b2Vec2> three = EarthElemental::throwFor({10, 10}, -0.5f, 8, 10, 1);
  // The centre rock comes first, then the ones 5 slower and 5 faster in x.
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NEAR(three[1].x, three[0].x - 5, 1e-5);
  EXPECT_NEAR(three[2].x, three[0].x + 5, 1e-5);

  EarthElemental& e = elemental(0);
  e.hp -= 1;  // hurt: it attacks whatever the distance
  const std::vector<sBullet*> thrown = untilThrow(e, {50, 10});
  ASSERT_EQ(thrown.size(), 1u);
  EXPECT_EQ(thrown[0]->kind, 273);
  EXPECT_EQ(e.facing, MathUtil::kPi);
  EXPECT_TRUE(soundQueued(390));
}

// The target is 30 units off, twice the waking distance, and 1500 ms spans three of level 1's 500
// ms delays.
TEST_F(EarthElementalTest, FarAwayItWaitsUntilHurt) {
  EarthElemental& e = elemental(1);
  EXPECT_TRUE(untilThrow(e, {40, 10}, 1500).empty());
  e.hp -= 1;
  const std::vector<sBullet*> thrown = untilThrow(e, {40, 10});
  EXPECT_EQ(thrown.size(), 3u);
}

// The target stands 2 units away, well inside the waking distance, so distance cannot explain the
// silence.
TEST_F(EarthElementalTest, LevelTenNeverThrows) {
  EarthElemental& e = elemental(10);
  EXPECT_TRUE(untilThrow(e, {12, 10}, 3000).empty());
}

TEST_F(EarthElementalTest, FromLevelTwoATargetBehindIsFacedByATurn) {
  EarthElemental& e = elemental(2);
  run(e, {30, 30},
      gameClocks.frameStep);  // the first act faces by turning: the target is right, it faces left
  EXPECT_TRUE(e.turning);
  EXPECT_EQ(e.animState, 3);
  EXPECT_EQ(e.facing, 0);
  run(e, {30, 30}, 400);  // the turn plays out, then the facing flips
  EXPECT_FALSE(e.turning);
  EXPECT_EQ(e.facing, MathUtil::kPi);
  run(e, {30, 30}, 400);
  EXPECT_FALSE(e.turning);  // facing the target: no further turn
  EXPECT_EQ(e.facing, MathUtil::kPi);
}

}  // namespace
