/*
 * Checks the enemy rules by loading the level random table with known values, which are drawn from
 * the back. An emptied table shows that exactly the expected number of draws was made.
 */
#include "game/level/enemy_rolls.h"

#include <gtest/gtest.h>

#include "game/level/level_services.h"
#include "game/run/run_values.h"
#include "platform/testing/restore.h"

TEST(EnemyRolls, CostsByIdAndLevelKind) {
  // Puts the level kind back when the test ends, as it is a global that other tests share.
  const platform_testing::AtScopeEnd cleanUp([&] { levelValues.levelKind = 1; });
  levelValues.levelKind = 5;
  for (const auto& [id, cost] : std::vector<std::pair<int, unsigned>>{
           {5, 2}, {22, 3}, {8, 4}, {27, 5}, {23, 7}, {25, 9}, {33, 8}, {67, 1}, {71, 1}, {1, 0}, {-3, 0}})
    EXPECT_EQ(enemyCost(id), cost) << id;
  levelValues.levelKind = 4;
  EXPECT_EQ(enemyCost(8), 5u);
  levelValues.levelKind = 6;
  EXPECT_EQ(enemyCost(67), 0u);
  // This cost is random, so only its range of 0 to 3 can be checked.
  for (int i = 0; i < 20; ++i) EXPECT_LT(enemyCost(88), 4u);
}

TEST(EnemyRolls, EliteRollDrawsOnceAtEveryStep) {
  // Step 3 makes an elite from 80 on (modulo 100); draws run from the end.
  levelRandomTables.levelRandomTable = {180, 79};
  EXPECT_EQ(rollEliteFlag(3, 5, true), 0);
  EXPECT_EQ(rollEliteFlag(3, 5, true), 1);
  levelRandomTables.levelRandomTable = {0, 99};
  // Even the highest roll, 99, fails at step 2, while step 7 succeeds with the lowest, 0.
  EXPECT_EQ(rollEliteFlag(2, 5, true), 0);
  EXPECT_EQ(rollEliteFlag(7, 5, true), 1);
  EXPECT_TRUE(levelRandomTables.levelRandomTable.empty());
}

TEST(EnemyRolls, LargeKindsAndTheShuffle) {
  buildLargeEnemyKinds();
  EXPECT_TRUE(isLargeEnemy(28));
  EXPECT_FALSE(isLargeEnemy(8));
  std::vector<EnemySpawn> none;
  // The single entry must survive, since an empty list makes no draw.
  levelRandomTables.levelRandomTable = {1};
  shuffleSpawns(none);
  EXPECT_EQ(levelRandomTables.levelRandomTable.size(), 1u);
  std::vector<EnemySpawn> spawns(3);
  for (int i = 0; i < 3; ++i) spawns[static_cast<std::size_t>(i)].enemyId = i;
  // Draws from the end: 4 % 3 = 1, then 1 % 2 = 1, then 0.
  levelRandomTables.levelRandomTable = {0, 1, 4};
  shuffleSpawns(spawns);
  EXPECT_EQ(spawns[0].enemyId, 1);
  EXPECT_EQ(spawns[1].enemyId, 2);
  EXPECT_EQ(spawns[2].enemyId, 0);
  EXPECT_TRUE(levelRandomTables.levelRandomTable.empty());
}
