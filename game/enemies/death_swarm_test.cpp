/*
 * Makes swarms in a test world and drives them by hand, passing the game clock to draw, think and
 * convergeOn. The body's health and collision masks are checked around the first draw, the speed
 * through the shared level and loop values, and the creatures through their offsets before and
 * after a draw. Level and loop count are globals, so a test that changes them affects the swarms
 * made after it.
 */
#include "game/enemies/death_swarm.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/level/chunk_choice.h"
#include "game/run/run_values.h"

namespace {

using enemy_testing::EnemyWorld;

class DeathSwarmTest : public EnemyWorld {
 protected:
  // Each call makes a new swarm at (10, 10) that has already been through setup, so calling it
  // twice gives two separate units.
  DeathSwarm& swarm(std::int16_t level = 0) {
    auto* s = keep(new DeathSwarm(10, 10, 5.5f, 5.5f, 0.1f, level));
    s->setup();
    return *s;
  }
};

TEST_F(DeathSwarmTest, TwentyFiveCreaturesAroundAnUnkillableBodyThatLosesTheTerrainAtItsFirstDraw) {
  DeathSwarm& s = swarm();
  EXPECT_EQ(s.kind, 9);
  EXPECT_TRUE(s.isInvulnerable());
  EXPECT_EQ(s.maxHp, 500000);
  ASSERT_EQ(s.members.size(), 25u);
  for (const SwarmMember& m : s.members) EXPECT_LE(m.offset.Length(), 5 + 1e-4);
  // The masks of all fixtures are ORed together, so the check before the draw asks that at least
  // one fixture has 0x10. The loop after the draw is stricter: no fixture may keep 0x10, 0x400 or
  // 0x800.
  std::uint32_t masks = 0;
  for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) masks |= fixtureMask(f);
  EXPECT_EQ(masks & 0x10u, 0x10u);
  s.draw(gameClocks.gameClock, 1);
  for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_EQ(fixtureMask(f) & 0xC10u, 0u);
}

TEST_F(DeathSwarmTest, FasterTheFartherAndOnHarderLevels) {
  // Each factor is a distance part times a level part. The distance part is 6 at 30 units and 2 at
  // both 4 and 10; the level part rises from 0.6 on level 1 to 1.25 on level 7, and two loops lift
  // level 1 to 1.0. The last row, a level-1 swarm, expects a flat 1.25 instead.
  const struct {
    int levelNumber, loops;
    std::int16_t level;
    float distance, factor;
  } cases[] = {{1, 0, 0, 30, 6 * 0.6f}, {1, 0, 0, 4, 2 * 0.6f},   {3, 0, 0, 30, 6 * 0.75f},
               {1, 2, 0, 30, 6 * 1.0f}, {7, 0, 0, 30, 6 * 1.25f}, {2, 0, 0, 30, 6 * 0.6f},
               {5, 0, 0, 10, 2 * 1.0f}, {1, 0, 1, 30, 1.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levelNumber << " " << c.loops << " " << c.distance);
    currentLevel.levelNumber = c.levelNumber;
    runValues.runLoopCount = c.loops;
    EXPECT_FLOAT_EQ(swarm(c.level).speedFactorAt(c.distance), c.factor);
  }
  // The level-7 figure below counts on no loops: 6 * 1.25 = 7.5, times 3 is 22.5.
  runValues.runLoopCount = 0;
  // Never asleep: at 30 units on level 7 it sets off at 3 f = 22.5 across.
  currentLevel.levelNumber = 7;
  DeathSwarm& s = swarm();
  s.think(40, 10, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(s.velocity().x, 22.5f);
  EXPECT_EQ(s.facing, 3.14159265f);
}

TEST_F(DeathSwarmTest, TheWobbleStaysWithin2AndAfterContactTheCreaturesCloseIn) {
  DeathSwarm& s = swarm();
  // The bound is checked after every draw, so a creature that strays for a single frame fails the
  // test.
  for (int i = 0; i < 600; ++i) {
    gameClocks.gameClock += gameClocks.frameStep;
    s.draw(gameClocks.gameClock, 1);
    for (const SwarmMember& m : s.members) ASSERT_LE(m.wobble.Length(), 2 + 1e-4);
  }
  s.convergeOn(s.getPosition() + b2Vec2(3, 0));
  EXPECT_TRUE(s.converging);
  // The distances must be taken before the next draw moves the offsets. Offsets and convergePoint
  // are both relative to the body, so they can be compared directly.
  std::vector<float> before;
  for (const SwarmMember& m : s.members) before.push_back(b2Distance(m.offset, s.convergePoint));
  s.draw(gameClocks.gameClock + gameClocks.frameStep, 1);
  for (std::size_t i = 0; i < s.members.size(); ++i) {
    const float now = b2Distance(s.members[i].offset, s.convergePoint);
    // At least one unit a second, faster when farther.
    const float moved = before[i] - now,
                least = std::min(before[i], static_cast<float>(gameClocks.frameStep / 1000));
    EXPECT_GE(moved, least * 0.999f) << i;
    // The step is the distance times the frame time, with the distance counted as at least 1 and
    // the step capped at what is left. With a 16 ms frame, a creature 4 units away moves 0.064,
    // one at 0.5 moves 0.016, and one at 0.01 lands on the point.
    EXPECT_NEAR(
        moved,
        std::min(before[i], std::max(1.0f, before[i]) * static_cast<float>(gameClocks.frameStep / 1000)),
        1e-4);
  }
}

TEST_F(DeathSwarmTest, StatesAndLifecycle) {
  DeathSwarm& s = swarm();
  const auto state = [&]() -> std::string { return s.converging ? "converging" : "flying"; };
  // The rows share one swarm and build on each other: after the touch in the second row, the hit
  // and the later think must both leave it converging.
  enemy_testing::expectStates(
      state, {
                 {"made: never asleep", [&] { s.think(40, 10, gameClocks.gameClock); }, "flying",
                  [&] { return s.velocity().x > 0; }},
                 {"the first touch of a player", [&] { s.convergeOn(s.getPosition() + b2Vec2(3, 0)); },
                  "converging", [&] { return s.convergePoint == b2Vec2(3, 0); }},
                 {"a heavy hit", [&] { s.damage(HitInfo{1000000}, true, true, false); }, "converging",
                  [&] { return s.hp == 500000 && !s.dead; }},
                 {"flying on", [&] { s.think(40, 10, gameClocks.gameClock += 500); }, "converging",
                  [&] { return s.velocity().x > 0; }},
             });
}

}  // namespace
