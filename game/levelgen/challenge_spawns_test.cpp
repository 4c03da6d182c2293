/*
 * Checks which entries of a wave or an arena group become units and what those units are given.
 * The fixture builds one room in the grid, and the helper wave() replaces its spawn list, runs the
 * spawner and returns the number of units made. Waves are shuffled, so the tests compare counts
 * and properties that hold in any order.
 */
#include "game/levelgen/challenge_spawns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/enemies/placed_units.h"
#include "game/level/enemy_rolls.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

class ChallengeSpawns : public ::testing::Test {
 protected:
  void SetUp() override {
    buildLargeEnemyKinds();
    currentLevel.levelNumber = 3;
    playMode.gameMode = 0;
    gameClocks.gameClock = 5000;
    // Starts each test with no table; the test of the drop seeds fills in its own.
    levelRandomTables.levelRandomTable.clear();
    room = new Room();
    room->width = 3;
    // The layout is a fixture member and the room only points to it; TearDown clears the grid
    // while the layout still exists.
    room->layout = &layout;
    roomGrid.own({0, 0, 3, 1, room});
  }
  void TearDown() override {
    roomGrid.clear();
    go.machines.clear();
    go.players.clear();
  }
  static EnemySpawn at(int id, float x, float y, bool flag = false) {
    EnemySpawn e;
    e.enemyId = id;
    e.x = x;
    e.y = y;
    e.flag = flag ? 1 : 0;
    return e;
  }
  // n entries of the id on a grid 7 units apart.
  static std::vector<EnemySpawn> spread(int id, int n) {
    std::vector<EnemySpawn> out;
    // Twelve to a row: entry 12 starts the second row at 2, 9. Steps of 7 exceed the spacing of 6,
    // so spacing drops none of them.
    for (int i = 0; i < n; ++i)
      out.push_back(at(id, 2 + 7.0f * static_cast<float>(i % 12), 2 + 7.0f * (i / 12)));
    return out;
  }
  std::size_t wave(std::vector<EnemySpawn> spawns) {
    // Units and lines of the wave before are removed, so both counts belong to this wave alone.
    room->units.clear();
    lines.clear();
    room->waveSpawns = std::move(spawns);
    spawnchallengeenemies(go, room, lines);
    EXPECT_EQ(lines.size(), room->units.size());
    return room->units.size();
  }
  platform_testing::Restore<int, int, double> kept_{currentLevel.levelNumber, playMode.gameMode,
                                                    gameClocks.gameClock};
  zarn::testing::LevelFolder level;
  TileLayout layout;
  WorldLists go;
  Room* room = nullptr;
  std::vector<std::string> lines;
};

// Four units at cost 5 reach the budget of 20 and the other four are refused. Six flagged ones
// spend 30 and are still all placed.
TEST_F(ChallengeSpawns, TheBudgetTheCapAndTheSpacing) {
  // Level 3: a budget of 20, four creepers of cost 5.
  EXPECT_EQ(wave(spread(27, 8)), 4u);
  // Flagged entries pass the spent budget.
  auto flagged = spread(27, 6);
  for (EnemySpawn& e : flagged) e.flag = 1;
  EXPECT_EQ(wave(flagged), 6u);
  // Cost-0 entries pass the cap of twelve.
  EXPECT_EQ(wave(spread(7, 13)), 13u);
  // Spacing: 5.9 apart only one, 6.1 apart both.
  EXPECT_EQ(wave({at(27, 10, 10), at(27, 15.9f, 10)}), 1u);
  // The two waves of this pair differ only in distance, on either side of the limit of 6.
  EXPECT_EQ(wave({at(27, 10, 10), at(27, 16.1f, 10)}), 2u);
  // The wave's units appear two seconds on, of variant 10, from the room's own list.
  EXPECT_EQ(room->waveSpawns.size(), 2u);
  for (const sUnit* u : room->units) {
    EXPECT_EQ(u->variant, 10);
    EXPECT_TRUE(u->waiting);
    // The clock stands at 5000, and the wait adds 2000.
    EXPECT_DOUBLE_EQ(u->spawnTime, 7000);
  }
}

TEST_F(ChallengeSpawns, EntriesNextToAPlayerStayOutOfOrdinaryRuns) {
  go.players.push_back(std::unique_ptr<sPlayer>(new sPlayer(nullptr, 10, 10, 0.1f, 1, -1, 0)));
  // Two entries are 3 units from the player, inside the radius of 5, and the third is 30 away.
  const std::vector<EnemySpawn> spawns = {at(7, 10, 13), at(7, 13, 10), at(7, 40, 10)};
  EXPECT_EQ(wave(spawns), 1u);
  // This mode skips the player filter, so just the spacing rule is left to drop one of the near
  // pair.
  playMode.gameMode = 6;
  EXPECT_EQ(wave(spawns), 2u);  // the two near ones are 4.2 apart: spaced out
}

TEST_F(ChallengeSpawns, WaveUnitsTakeTheLevelTablesValues) {
  const std::vector<int> table = {11, 22, 33, 44, 55, 66, 77, 88};
  levelRandomTables.levelRandomTable = table;
  wave({at(7, 10, 10), at(7, 40, 10)});
  ASSERT_EQ(room->units.size(), 2u);
  // Only membership in the table is checked, not which value each unit drew.
  for (const sUnit* u : room->units)
    EXPECT_NE(std::find(table.begin(), table.end(), u->dropSeed), table.end());
}

TEST_F(ChallengeSpawns, ABossInAWaveIsEliteByTheLevelAndItsLoops) {
  // The level plus twice the loop count, not skull 14's bonus.
  const platform_testing::AtScopeEnd cleanUp([&] {
    runValues.runLoopCount = 0;
    setSkullsFromMask(0);
  });
  // Id 143 lies in the range where elite means a difficulty above 4. Level 3 with one loop gives 3
  // + 2 = 5, so elite; level 4 with skull 14 stays at 4, which shows that the bonus is left out.
  const struct {
    int level, loops;
    bool skull14;
    double elite;
  } cases[] = {{3, 0, false, 0}, {5, 0, false, 1}, {3, 1, false, 1}, {3, 0, true, 0}, {4, 0, true, 0}};
  for (const auto& c : cases) {
    currentLevel.levelNumber = c.level;
    runValues.runLoopCount = c.loops;
    setSkullsFromMask(c.skull14 ? 1u << 14 : 0);
    wave({at(143, 10, 10)});
    ASSERT_EQ(room->units.size(), 1u);
    auto* boss = dynamic_cast<PlacedUnit*>(room->units[0]);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->args[1], c.elite) << c.level << " " << c.loops << " " << c.skull14;
  }
}

TEST_F(ChallengeSpawns, TheArenaGroups) {
  room->chunkId = 406;
  // Three groups of one entry each, at x 4, 5 and 6, so the position tells which group was chosen.
  for (int g = 0; g < 3; ++g) {
    layout.enemySpawns.addGroup(3);
    layout.enemySpawns.add(5, 0, 3, 4.0f + static_cast<float>(g), 5, 0, 0, 0, 0, 0);
  }
  // n = 3 becomes index 2, the group at x 6; n is also kept as the unit's switch channel.
  spawntb2enemies(go, room, lines, 3, 3, 3);
  ASSERT_EQ(room->units.size(), 1u);
  EXPECT_FLOAT_EQ(room->units[0]->x(), 6);  // the third group
  EXPECT_EQ(room->units[0]->switchChannel, 3);
  // Arena units start at the current clock, without the two-second wait of a wave.
  EXPECT_DOUBLE_EQ(room->units[0]->spawnTime, 5000);
  EXPECT_EQ(lines.size(), 1u);
  // Any piece but 406 is refused with a log line, and the unit count at the end is still 1.
  room->chunkId = 405;
  spawntb2enemies(go, room, lines, 3, 3, 3);
  EXPECT_TRUE(level.log.contains("invalid spawntb2enemies called"));
  spawnchallengeenemies(go, nullptr, lines);
  EXPECT_TRUE(level.log.contains("invalid spawnchallengeenemies called"));
  EXPECT_EQ(room->units.size(), 1u);
}

}  // namespace
