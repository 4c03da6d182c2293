/*
 * Pins down the rules bosses share: the stage-to-enemy table, maximum health scaling, the common
 * intro, fallback drops, how long a dead boss stays drawn, and how three units follow their art.
 * The health tests write process-wide globals that setMaxHp and bossHealthAmount read, so their
 * fixture puts the values back after each test. The rows of a table share those globals too, so a
 * new row has to set each value it depends on.
 */
#include "game/bosses/boss_conventions.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/bosses/arena_test_support.h"
#include "game/bosses/bosses.h"
#include "game/bosses/echo_boss.h"
#include "game/bosses/lotus_plants.h"
#include "game/bosses/zen_boss.h"
#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/placed_units.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/world_object.h"

namespace {

// Stages with no boss of their own give 138, and so do numbers outside the table, down to the
// limits of int. The smallest int is written as a subtraction because 2147483648 does not fit an
// int before the minus sign applies.
TEST(BossStageIds, EachStageNamesItsBossAndTheRestTheRoller) {
  const struct {
    int stage, id;
  } cases[] = {{2, 140},         {3, 145},
               {4, 143},         {5, 149},
               {6, 150},         {8, 139},
               {10, 155},        {11, 156},
               {12, 157},        {13, 158},
               {14, 159},        {15, 161},
               {16, 162},        {17, 164},
               {0, 138},         {1, 138},
               {7, 138},         {9, 138},
               {18, 138},        {19, 138},
               {-1, 138},        {-2147483647 - 1, 138},
               {2147483647, 138}};
  for (const auto& c : cases) EXPECT_EQ(bossEnemyIdForType(c.stage), c.id) << c.stage;
}

// The run values the health scaling reads, restored after each case.
class BossHealth : public ::testing::Test {
 protected:
  // A value left behind here would change the health of units built by later tests in the same
  // process.
  void TearDown() override {
    playMode.runPlayerCount = 1;
    runMarks.tougherEnemiesCurse = false;
    playMode.gameMode = 0;
    currentLevel.levelNumber = 1;
    runValues.runLoopCount = 0;
    clearSkulls();
    reducedBossHealth = false;
  }
};

TEST_F(BossHealth, TheBossFlagScalesAndStartsTheBarEmpty) {
  const struct {
    const char* what;
    int setting, mode, level, rank;
    bool curse, lateScaling;
    std::int64_t expected;
  } cases[] = {
      {"plain", 1, 0, 1, 3, false, false, 10000},
      {"difficulty setting 2", 2, 0, 1, 3, false, false, 15000},
      {"hard mode", 1, 0, 1, 3, true, false, 15000},
      {"both", 2, 0, 1, 3, true, false, 22500},
      {"game mode 5, boss", 1, 5, 1, 3, false, false, 20000},
      {"game mode 5, miniboss", 1, 5, 1, 2, false, false, 20000},
      {"game mode 5, ordinary", 1, 5, 1, 0, false, false, 10000},
      {"late scaling, D 8", 1, 0, 8, 3, false, true, 10000},
      {"late scaling, D 9", 1, 0, 9, 3, false, true, 20000},
      {"late scaling, D 17", 1, 0, 17, 3, false, true, 30000},
      {"late scaling off, D 17", 1, 0, 17, 3, false, false, 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The difficulty setting reaches the scaling through runPlayerCount.
    playMode.runPlayerCount = c.setting;
    playMode.gameMode = c.mode;
    currentLevel.levelNumber = c.level;
    runMarks.tougherEnemiesCurse = c.curse;
    clearSkulls();
    if (c.lateScaling) setSkullsFromMask(1u << 13);
    PlacedUnit boss(0, 0, 0, 1, 1, {});
    // The rank must be in place before setMaxHp, whose result depends on it in game mode 5.
    boss.unitRank = c.rank;
    boss.setMaxHp(10000, true);
    EXPECT_EQ(boss.maxHp, c.expected);
    EXPECT_EQ(boss.hp, 1);
    PlacedUnit ordinary(0, 0, 0, 1, 1, {});
    ordinary.setMaxHp(10000, false);
    EXPECT_EQ(ordinary.hp, ordinary.maxHp);  // an ordinary unit starts full
  }
}

// Modifier 11 multiplies by 1 + value / 2, so value 3 gives 10000 x 2.5 = 25000. It stacks with
// the difficulty factor: value 2 on setting 2 is 10000 x 2 x 1.5 = 30000.
TEST_F(BossHealth, ThePlayersModifierScalesBossesAndOrdinaryUnitsAlike) {
  const struct {
    const char* what;
    int value;  // the modifier's value; 0 = off
    bool boss;
    int setting;
    std::int64_t expected;
  } cases[] = {
      {"off, boss", 0, true, 1, 10000},          {"value 1, boss", 1, true, 1, 15000},
      {"value 2, boss", 2, true, 1, 20000},      {"value 3, boss: rounded down", 3, true, 1, 25000},
      {"value 3, ordinary", 3, false, 1, 25000}, {"value 2 on difficulty setting 2", 2, true, 2, 30000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    playMode.runPlayerCount = c.setting;
    // Without this, a row with value 0 would inherit the modifier from the row before it.
    clearSkulls();
    if (c.value > 0) {
      setSkullsFromMask(1u << 11);
      runMarks.skulls[11].level = c.value;
    }
    PlacedUnit unit(0, 0, 0, 1, 1, {});
    unit.setMaxHp(10000, c.boss);
    EXPECT_EQ(unit.maxHp, c.expected);
  }
  // An odd base with an odd factor truncates: 999 x 5 / 2.
  clearSkulls();
  setSkullsFromMask(1u << 11);
  runMarks.skulls[11].level = 3;
  PlacedUnit odd(0, 0, 0, 1, 1, {});
  odd.setMaxHp(999, false);
  EXPECT_EQ(odd.maxHp, 2497);
}

TEST_F(BossHealth, TheFormulaGrowsWithTheLevelAndShrinksWhenReduced) {
  const struct {
    int level, loops, first;
    bool reduced;
    std::int64_t expected;
  } cases[] = {
      {1, 0, 1, false, 12500},  // (1 x 0.25 + 1) x 10000
      {4, 0, 4, false, 20000},  // L = 1 up to D 4
      {5, 0, 5, false, 31500},  // 2.25 x 1.4
      {1, 2, 5, false, 31500},  // loops count twice
      {1, 0, 1, true, 11250},   // m = 0.25
      {3, 0, 7, false, 27500},  // the boss level in the first factor
  };
  for (const auto& c : cases) {
    currentLevel.levelNumber = c.level;
    runValues.runLoopCount = c.loops;
    reducedBossHealth = c.reduced;
    // Truncated from a double: a level factor like 1.4 may lose the last unit.
    EXPECT_NEAR(static_cast<double>(bossHealthAmount(10000, c.first)), static_cast<double>(c.expected), 1.0)
        << c.level << " " << c.first;
  }
  // The last row left the loops at 0 and the reduction off, so L is 1 and m = 1 gives (2 x 0.5 +
  // 1) x 10000.
  currentLevel.levelNumber = 2;
  EXPECT_EQ(bossLevel(), 2 + currentLevel.bossStepBonus);
  EXPECT_EQ(bossHealthAmount(10000, 2, 1.0), 20000);  // a class's own m
}

class BossHooks : public enemy_testing::EnemyWorld {};

TEST_F(BossHooks, TheCommonIntroEndsWhenTheIntroAnimationChainsOn) {
  PlacedUnit boss(0, 0, 0, 1, 1, {});
  boss.drawable = copyFx(365);
  ASSERT_TRUE(boss.drawable);
  // The bat's art has no state 111: the intro is over at once.
  EXPECT_TRUE(startBossIntro(boss));
  EXPECT_EQ(boss.introState, 1);
  // A true result marks the one call that moves the state from 0 to 1, so repeating the call does
  // not restart the intro.
  EXPECT_FALSE(startBossIntro(boss));  // only from state 0
  EXPECT_TRUE(bossIntroFinished(boss, true));
  EXPECT_EQ(boss.introState, 2);
  EXPECT_FLOAT_EQ(boss.drawable->getTimeScale(0), 0.001f);

  PlacedUnit bare(0, 0, 0, 1, 1, {});  // without art the intro cannot hold
  EXPECT_TRUE(startBossIntro(bare));
  EXPECT_TRUE(bossIntroFinished(bare, false));
}

// An empty drop list falls back to pickup 852, while a filled one comes back unchanged. A boss
// dead since 1000 is drawn up to and including 4000, a default of 3000 ms; passing 6000 moves the
// limit to 7000. A living boss that is not visible is not drawn either.
TEST_F(BossHooks, DropsAndTheDrawingCutOff) {
  EXPECT_EQ(ownOrCurrencyDrops({}), std::vector<std::int32_t>{852});
  EXPECT_EQ(ownOrCurrencyDrops({5, 7}), (std::vector<std::int32_t>{5, 7}));

  PlacedUnit boss(0, 0, 0, 1, 1, {});
  EXPECT_TRUE(bossDrawn(boss, 0));
  boss.dead = true;
  boss.deathTime = 1000;
  EXPECT_TRUE(bossDrawn(boss, 4000));
  EXPECT_FALSE(bossDrawn(boss, 4001));
  EXPECT_TRUE(bossDrawn(boss, 7000, 6000));
  boss.dead = false;
  boss.visible = false;
  EXPECT_FALSE(bossDrawn(boss, 0));
}

}  // namespace

namespace {

using BossArtReplay = arena_testing::ArenaWorld;

// Each unit believes it plays 10 while its art reports 11. The first draw has to adopt 11 and play
// it; after that the index and the track agree, so the second draw must add nothing to the list.
TEST_F(BossArtReplay, AnAnimationTheArtChainedIntoIsTakenAndPlayedAgainOnce) {
  const struct {
    const char* what;
    std::function<sUnit*()> make;
  } cases[] = {
      {"the echo boss", [] { return new BossEcho(158, 20, 10, 3, 3, {0.1}); }},
      {"the zen boss", [] { return new BossZen(157, 20, 10, 6, 6, {0.1}); }},
      {"the lotus bulb", [] { return new LotusSpawn(20, 20, 10, 4, 4, {0.1}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sUnit* u = keep(c.make());
    u->setup();
    // The recorder goes in after setup, so an animation started by setup is not counted.
    auto* art = enemy_testing::recordArt(*u);
    u->animationIndex = 10;
    art->tracks[0] = 11;  // the art's 10 has run on into 11
    u->draw(gameClocks.gameClock, 1);
    EXPECT_EQ(u->animationIndex, 11);
    EXPECT_EQ(art->played, std::vector<int>{11});
    u->draw(gameClocks.gameClock, 1);
    EXPECT_EQ(art->played, std::vector<int>{11});  // once, not every draw
  }
}

}  // namespace
