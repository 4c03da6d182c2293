/*
 * Checks a statue that stays dormant and untouchable until activate hands it a target point, after
 * which it takes hits and streams flares. Statues made through statue() have run the constructor
 * and then setup(), so their cases start from a dormant one. Hit points depend on level and run
 * globals, which must be set before the statue is made. The pulse and flare timings count from the
 * game clock at the moment of waking.
 */
#include "game/enemies/shield_statue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/run/run_values.h"
#include "platform/testing/restore.h"

namespace {

using enemy_testing::EnemyWorld;

class ShieldStatueTest : public EnemyWorld {
 protected:
  void TearDown() override {
    // The hit point table raises the loop count, which would otherwise carry over into the next
    // test.
    runValues.runLoopCount = 0;
    EnemyWorld::TearDown();
  }
  // The cases change the boss step bonus; it is put back after each test.
  platform_testing::Restore<int> keptBonus_{currentLevel.bossStepBonus};
  ShieldStatue& statue(std::int16_t level = 0, float size = 2) {
    auto* s = keep(new ShieldStatue(10, 10, size, size, 0.1f, level));
    s->setup();
    return *s;
  }
};

TEST_F(ShieldStatueTest, IntangibleAndInvulnerableUntilTheBossWakesIt) {
  ShieldStatue& s = statue();
  EXPECT_EQ(s.kind, 92);
  EXPECT_TRUE(s.isInvulnerable());
  // Without a fixture the two loops below would run zero times and pass, so one must exist first.
  ASSERT_NE(s.body->GetFixtureList(), nullptr);
  for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
    // In Box2D's default filter a contact needs category and mask bits shared both ways, so zeros
    // here let the body pass through everything unless a group index overrides them.
    EXPECT_EQ(fixtureCategory(f), 0u);
    EXPECT_EQ(fixtureMask(f), 0u);
  }
  EXPECT_EQ(s.animationName(), "idle");
  s.activate(20, 12);
  EXPECT_FALSE(s.isInvulnerable());
  EXPECT_TRUE(s.lit);
  EXPECT_EQ(s.streamTarget, b2Vec2(20, 12));
  EXPECT_DOUBLE_EQ(s.activationTime, gameClocks.gameClock);
  for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(fixtureCategory(f), 0x1u);
    EXPECT_EQ(fixtureMask(f), 0xC1Au);
  }
  EXPECT_EQ(s.animationName(), "onintro");
  s.draw(gameClocks.gameClock + 800, 1);
  EXPECT_FALSE(s.dead);
}

TEST_F(ShieldStatueTest, HitPointsByDifficultyAndSize) {
  // From level 1 to 2 the hit points rise by 1250, and level 4 gives 10000 + 3 x 1250 = 13750.
  // Level 6 would give 16250 by the same steps, and size 2.5 makes that 1.8 times as much, 29250.
  // In the third row the level argument of 10 also widens a size 2 statue to 3.
  const struct {
    int levelNumber, loops, strength;
    std::int16_t level;
    float size;
    std::int64_t hp;
    float w;
  } cases[] = {{2, 0, 3, 0, 2, 11250, 2},
               {1, 0, 3, 0, 2, 10000, 2},
               {4, 0, 3, 10, 2, 13750, 3},
               {6, 0, 3, 0, 2.5f, 29250, 2.5f},
               {1, 2, 0, 0, 2, 15750, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levelNumber << " " << c.loops);
    currentLevel.levelNumber = c.levelNumber;
    runValues.runLoopCount = c.loops;
    currentLevel.bossStepBonus = c.strength;
    // The statue is made after the three globals are set, because maxHp is checked as construction
    // and setup() left it.
    ShieldStatue& s = statue(c.level, c.size);
    EXPECT_EQ(s.maxHp, c.hp);
    EXPECT_FLOAT_EQ(s.width, c.w);
  }
}

TEST_F(ShieldStatueTest, TheStreamPulsePeaksAt750msAfterTheWaking) {
  ShieldStatue& s = statue();
  s.activate(0, 0);
  const double t = s.activationTime;
  // The intensity rests at 1 until 500 ms, climbs to 6 at 750 and is back at 1 by 1000. The check
  // just before 1000 shows that it falls back without a jump.
  EXPECT_DOUBLE_EQ(s.streamIntensity(t + 499), 1);
  EXPECT_DOUBLE_EQ(s.streamIntensity(t + 500), 1);
  EXPECT_DOUBLE_EQ(s.streamIntensity(t + 750), 6);
  EXPECT_NEAR(s.streamIntensity(t + 999.999), 1, 0.02);
  EXPECT_DOUBLE_EQ(s.streamIntensity(t + 1000), 1);
}

TEST_F(ShieldStatueTest, AWokenStatueStreamsTwoFlaresEveryFiftyMilliseconds) {
  ShieldStatue& s = statue();
  s.activate(30, 10);
  // Drawn frame by frame for 110 ms of play: flares start at 0, 50 and 100 ms.
  const double start = gameClocks.gameClock;
  for (int frame = 0; frame <= 11; ++frame) {
    gameClocks.gameClock = start + frame * 10.0;
    s.draw(gameClocks.gameClock, 1);
  }
  // Three bursts of two flares make 6, so this also needs the first pair to be still listed after
  // 110 ms.
  EXPECT_EQ(s.particles.particles.size(), 6u);
}

TEST_F(ShieldStatueTest, EveryStatueIsListedUntilDeleted) {
  // This statue gets no setup() call, so finding it in the list shows that construction alone
  // enters it. The test deletes it itself, and afterwards the pointer is just compared, never
  // followed.
  ShieldStatue* a = new ShieldStatue(5, 5, 2, 2, 0.1f, 0);
  ShieldStatue& b = statue();
  EXPECT_NE(std::find(ShieldStatue::statues.begin(), ShieldStatue::statues.end(), a),
            ShieldStatue::statues.end());
  EXPECT_NE(std::find(ShieldStatue::statues.begin(), ShieldStatue::statues.end(), &b),
            ShieldStatue::statues.end());
  delete a;
  EXPECT_EQ(std::find(ShieldStatue::statues.begin(), ShieldStatue::statues.end(), a),
            ShieldStatue::statues.end());
}

TEST_F(ShieldStatueTest, StatesAndLifecycle) {
  ShieldStatue& s = statue();
  const std::int64_t full = s.maxHp;
  // Hit points are tested first, so a statue at zero or below reads as destroyed whatever its
  // invulnerability says.
  const auto state = [&]() -> std::string {
    if (s.hp <= 0) return "destroyed";
    return s.isInvulnerable() ? "dormant" : "active";
  };
  // The second blow of the full amount lands when full - 1000 points are left, so it overshoots by
  // 1000 and covers damage beyond zero.
  const auto hit = [&](std::int64_t amount) { s.damage(HitInfo{amount}, true, true, false); };
  enemy_testing::expectStates(
      state, {
                 {"made", nullptr, "dormant", [&] { return s.animationName() == "idle"; }},
                 {"a hit while dormant", [&] { hit(1000); }, "dormant", [&] { return s.hp == full; }},
                 {"its boss wakes it", [&] { s.activate(20, 12); }, "active",
                  [&] { return s.lit && s.animationName() == "onintro"; }},
                 {"a hit", [&] { hit(1000); }, "active", [&] { return s.hp == full - 1000; }},
                 {"hits past its last point", [&] { hit(full); }, "destroyed",
                  [&] { return s.getDrops({}).empty(); }},
             });
}

}  // namespace
