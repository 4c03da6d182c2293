/*
 * Checks the thrower by feeding think and act chosen positions and clock values, then reading the
 * recorded animation, the queued sounds and the growth of the pending shot list. Several tests set
 * actionRequest to 2 by hand, which skips the warning and exercises act alone. Shots are counted
 * against the list's size beforehand, so earlier entries do not matter.
 */
#include "game/enemies/gear_elemental.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;

class GearElementalTest : public EnemyWorld {
 protected:
  GearElemental& elemental(std::int16_t level = 0, bool left = false) {
    auto* g = keep(new GearElemental(10, 10, 3, 3, 0.1f, level, left));
    g->setup();
    return *g;
  }
  // Where a throw of velocity v from the muzzle comes back to its height.
  static float landingX(const GearElemental& g, b2Vec2 v) {
    // Undoes the sum in addThrow: 10 - 0.5 - 5.88 x 1.2755 gives 2, which is 8 in front of x 10.
    return g.getPosition().x + g.aimOffset.x + v.x * (30.0f / 23.52f);
  }
};

TEST_F(GearElementalTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    std::int64_t hp, damage;
    double delay;
  } cases[] = {{0, 6000, 1000, 500}, {1, 12000, 1000, 0}, {2, 33000, 2000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    GearElemental& g = elemental(c.level, true);
    EXPECT_EQ(g.kind, 104);
    EXPECT_EQ(g.maxHp, c.hp);
    EXPECT_EQ(g.attackPower, c.damage);
    EXPECT_DOUBLE_EQ(g.actionInterval, c.delay);
    EXPECT_TRUE(g.flipped);
    EXPECT_EQ(g.body->GetType(), b2_kinematicBody);
    int shots = 0, touch = 0;
    for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext()) {
      shots += fixtureMask(f) == 0xC18;
      touch += fixtureMask(f) == 0xC12;
    }
    // Tens count the 0xC18 boxes and units the 0xC12 ones, so 21 means two and one.
    EXPECT_EQ(shots * 10 + touch, 21);
  }
}

TEST_F(GearElementalTest, StateAndLifecycle) {
  // Situation, then the next state and its sign.
  GearElemental& g = elemental();
  auto* art = enemy_testing::recordArt(g);
  art->current = "idle";
  // Puts the last action a second back so that the idle wait is over when think is called.
  g.setActionTime(gameClocks.gameClock - 1000);
  g.think(10 + 21, 10, gameClocks.gameClock);  // beyond 20: nothing
  EXPECT_FALSE(g.telling);
  g.think(10 + 19, 10, gameClocks.gameClock);  // near: the tell
  EXPECT_TRUE(g.telling);
  EXPECT_EQ(art->current, "throwtellstart");
  EXPECT_TRUE(soundQueued(434));
  g.think(10 + 5, 10, gameClocks.gameClock + 500);
  EXPECT_EQ(g.actionRequest, 0);  // the tell lasts 500 ms
  g.think(10 + 5, 10, gameClocks.gameClock + 501);
  EXPECT_FALSE(g.telling);
  EXPECT_EQ(g.actionRequest, 2);
  const std::size_t before = pendingEnemyShots.size();
  g.act(10 + 5, 10, gameClocks.gameClock + 501);
  EXPECT_EQ(pendingEnemyShots.size(), before + 1);
  EXPECT_EQ(pendingEnemyShots.back()->kind, 274);
  EXPECT_EQ(art->current, "throw");
  EXPECT_TRUE(soundQueued(236));
}

TEST_F(GearElementalTest, APlayerWhoLeftDuringTheTellGetsNoThrow) {
  GearElemental& g = elemental();
  auto* art = enemy_testing::recordArt(g);
  g.actionRequest = 2;
  const std::size_t before = pendingEnemyShots.size();
  g.act(10 + 26, 10, gameClocks.gameClock);
  EXPECT_EQ(pendingEnemyShots.size(), before);
  EXPECT_EQ(art->current, "idle");
  // The first act cleared the request although it threw nothing, so it has to be set again; now
  // the height difference, 17 against a limit of 16, rules the throw out.
  g.actionRequest = 2;
  g.act(10, 10 + 17, gameClocks.gameClock);
  EXPECT_EQ(pendingEnemyShots.size(), before);
}

TEST_F(GearElementalTest, ThrowsCycleTheirDistancesAndLevel1NeverThrowsTwoAlike) {
  for (const std::int16_t level : {0, 1}) {
    SCOPED_TRACE(level);
    GearElemental& g = elemental(level);
    std::vector<std::set<int>> landings;
    // Four throws bring throwCount back to 0, one whole cycle.
    for (int i = 0; i < 4; ++i) {
      g.actionRequest = 2;
      g.act(12, 10, gameClocks.gameClock);
      std::set<int> at;
      for (const b2Vec2& v : g.throwVelocities) {
        EXPECT_FLOAT_EQ(v.y, 15);
        // With left false the gears fly towards smaller x, so position minus landing is positive;
        // rounding takes up the float error.
        at.insert(static_cast<int>(std::lround(g.getPosition().x - landingX(g, v))));
      }
      EXPECT_EQ(at.size(), g.throwVelocities.size());  // never two at one distance
      landings.push_back(at);
    }
    // Counts 1, 2, 3 (as 1), 0: distances 8, 12, 8, 4 in front.
    if (level == 0) {
      EXPECT_EQ(landings, (std::vector<std::set<int>>{{8}, {12}, {8}, {4}}));
    } else {
      // The pairs come from rows 1, 2, 1 and 0 of the table in act: row 1 holds indexes 0 and 2,
      // which are distances 4 and 12.
      EXPECT_EQ(landings, (std::vector<std::set<int>>{{4, 12}, {4, 8}, {4, 12}, {8, 12}}));
    }
  }
}

TEST_F(GearElementalTest, Level10NeverThrows) {
  GearElemental& g = elemental(10);
  g.actionRequest = 2;
  const std::size_t before = pendingEnemyShots.size();
  g.act(12, 10, gameClocks.gameClock);
  EXPECT_EQ(pendingEnemyShots.size(), before);
}

}  // namespace
