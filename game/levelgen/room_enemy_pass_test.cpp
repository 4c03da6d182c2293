#include "game/levelgen/room_enemy_pass.h"

#include <gtest/gtest.h>

#include "game/enemies/enemy_services.h"
#include "game/level/enemy_rolls.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/levelgen/enemy_placement.h"
#include "game/run/run_values.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {

class RoomEnemyPass : public ::testing::Test {
 protected:
  void SetUp() override {
    buildLargeEnemyKinds();
    room_ = new Room();
    room_->width = 2;
    room_->height = 1;
    room_->chunkId = 3;
    roomGrid.push_back({0, 0, 2, 1, room_});
    levelNumber = 1;
    levelKind = 1;
    giantPlaced = false;
  }
  void TearDown() override {
    for (RoomCell& c : roomGrid) delete c.room;
    roomGrid.clear();
    variantCandidates.clear();
  }
  static EnemySpawn at(int id, float x, std::uint8_t flag = 0) {
    EnemySpawn e;
    e.enemyId = id;
    e.x = x;
    e.y = 5;
    e.flag = flag;
    return e;
  }
  std::vector<int> placedIds() const {
    std::vector<int> out;
    for (const sUnit* u : room_->units) out.push_back(u->kind);
    return out;
  }
  zarn::testing::LevelFolder level;
  WorldLists go;
  Room* room_ = nullptr;
};

TEST_F(RoomEnemyPass, Budgets) {
  // (w + h) x (density / 3 + difficulty) x 4, then a third for most pieces.
  const struct {
    int piece, loops;
    bool skull6;
    unsigned budget;
  } cases[] = {{3, 0, false, 3 * 2 * 4 / 3},
               {413, 0, false, 3 * 2 * 4 * 3},
               {50, 0, false, 3 * 2 * 4},
               {50, 1, false, 3 * 2 * 4 * 3 / 5}};
  levelNumber = 1;
  for (const auto& c : cases) {
    room_->chunkId = c.piece;
    runLoopCount = c.loops;
    EXPECT_EQ(roomEnemyBudget(*room_, 0), c.budget) << c.piece;
  }
  runLoopCount = 0;
  levelNumber = 5;  // 3 + 2 x 0.25 = 3.5, truncated with the players' items
  room_->chunkId = 50;
  EXPECT_EQ(roomEnemyBudget(*room_, 0), 3u * (1 + 3) * 4);
  EXPECT_EQ(roomEnemyBudget(*room_, -4), 3u * (1 + 3) * 4);
  EXPECT_EQ(roomEnemyBudget(*room_, 1), 3u * (1 + 4) * 4);
}

TEST_F(RoomEnemyPass, OneLargeKindAtLowDifficulty) {
  ASSERT_TRUE(isLargeEnemy(5) && isLargeEnemy(6) && isLargeEnemy(13));
  std::vector<EnemySpawn> entries = {at(5, 5), at(6, 20), at(13, 40), at(5, 50, 1), at(6, 55, 1)};
  room_->chunkId = 413;  // a budget for everything
  crt::srand(3);
  placeRoomEnemies(go, *room_, entries, true, false, false);
  // The fixed placements stay whatever their kind; one of the three large kinds stays.
  int fixedKinds = 0, free = 0;
  for (const EnemySpawn& e : entries) (e.flag ? fixedKinds : free) += 1;
  EXPECT_EQ(fixedKinds, 2);
  EXPECT_EQ(free, 1);
}

TEST_F(RoomEnemyPass, LargeEnemiesKeepTheirDistance) {
  for (const float gap : {5.9f, 6.1f}) {
    TearDown();
    SetUp();
    room_->chunkId = 413;
    std::vector<EnemySpawn> entries = {at(6, 10), at(6, 10 + gap)};
    placeRoomEnemies(go, *room_, entries, true, false, false);
    EXPECT_EQ(room_->units.size(), gap < 6 ? 1u : 2u) << gap;
  }
}

}  // namespace
