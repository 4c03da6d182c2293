/*
 * Runs the enemy budget, the placement pass and the chest rolls against one small room and checks
 * what they leave behind. The fixture puts a 2 by 1 room into the global roomGrid and sets the
 * global level values the pass reads; players are added per test. Tests then read the results from
 * the room's units, from the entry vector the pass edits, or from global counters. Two tests call
 * TearDown and SetUp themselves, so that a second run starts from an empty room.
 */
#include "game/levelgen/room_enemy_pass.h"

#include <gtest/gtest.h>

#include "game/enemies/chest.h"
#include "game/enemies/enemy_services.h"
#include "game/enemies/placed_units.h"
#include "game/level/enemy_rolls.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/levelgen/enemy_placement.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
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
    // The grid entry is also how the room gets freed: TearDown deletes rooms through roomGrid, not
    // through room_.
    roomGrid.push_back({0, 0, 2, 1, room_});
    levelNumber = 1;
    levelKind = 1;
    giantPlaced = false;
  }
  void TearDown() override {
    for (RoomCell& c : roomGrid) delete c.room;
    roomGrid.clear();
    variantCandidates.clear();
    // Players are deleted before the list is cleared, and the globals below are reset because they
    // outlive the fixture and would reach the next test.
    for (sPlayer* p : go.players) delete p;
    go.players.clear();
    countedUnits = 0;
    gameMode = 0;
    Campaign::setCurrentSlot(-1);
  }
  void addPlayer(int character, int extraEnemies = 0) {
    auto* p = new sPlayer(nullptr, static_cast<int>(go.players.size()) + 1, 1, 0.1f, 1, -1, 0);
    p->character = character;
    p->extraEnemies = extraEnemies;
    go.players.push_back(p);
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

// The expected budgets are 8, 72, 24 and 28; the last is 144 / 5 in whole numbers, so the
// remainder is dropped.
TEST_F(RoomEnemyPass, Budgets) {
  // (w + h) x (density / 3 + difficulty) x 4, then a third for most pieces.
  const struct {
    int piece, loops;
    bool skull6;
    unsigned budget;
  } cases[] = {{3, 0, false, 3 * 2 * 4 / 3},
               {413, 0, false, 3 * 2 * 4 * 3},
               {50, 0, false, 3 * 2 * 4},
               {50, 1, false, 3 * (1 + 3) * 4 * 3 / 5}};  // a loop raises the difficulty by 2
  levelNumber = 1;
  for (const auto& c : cases) {
    room_->chunkId = c.piece;
    runLoopCount = c.loops;
    EXPECT_EQ(roomEnemyBudget(*room_, 0), c.budget) << c.piece << " " << c.loops;
  }
  runLoopCount = 0;
  levelNumber = 5;  // 3 + 2 x 0.25 = 3.5, truncated with the players' items
  room_->chunkId = 50;
  // 1 + 3.5 is cut to 4, which gives 3 x 4 x 4 = 48. An extra of -4 also gives 48, so a negative
  // sum does not lower the budget, while an extra of 1 gives 5.5, cut to 5, and so 60.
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
  // The entries are counted after the call because the pass removes refused placements from the
  // vector itself.
  for (const EnemySpawn& e : entries) (e.flag ? fixedKinds : free) += 1;
  EXPECT_EQ(fixedKinds, 2);
  EXPECT_EQ(free, 1);
}

TEST_F(RoomEnemyPass, LargeEnemiesKeepTheirDistance) {
  // Both entries are of kind 6, so the rule of one large kind cannot remove either; the distance
  // of 6 alone decides.
  for (const float gap : {5.9f, 6.1f}) {
    TearDown();
    SetUp();
    room_->chunkId = 413;
    std::vector<EnemySpawn> entries = {at(6, 10), at(6, 10 + gap)};
    placeRoomEnemies(go, *room_, entries, true, false, false);
    EXPECT_EQ(room_->units.size(), gap < 6 ? 1u : 2u) << gap;
  }
}

TEST_F(RoomEnemyPass, ThePlayersExtraEnemiesRaiseTheBudget) {
  // Level 1, a room of 2 x 1 cells: (2 + 1) x (1 + 1 + P) x 4 / 3, spent two
  // at a time on enemies of cost 2 until it is used up.
  ASSERT_EQ(enemyCost(12), 2u);
  const auto placed = [&](int extra) {
    TearDown();
    SetUp();
    addPlayer(1, extra);
    addPlayer(2, -extra);  // a negative value lowers the sum
    addPlayer(3, extra);
    std::vector<EnemySpawn> entries;
    // Twenty entries are more than the budget can pay for in either run, so the number of units
    // shows the budget and not the supply.
    for (int i = 0; i < 20; ++i) entries.push_back(at(12, static_cast<float>(i)));
    placeRoomEnemies(go, *room_, entries, true, false, false);
    return room_->units.size();
  };
  // The extras add up to extra - extra + extra, so P equals the argument. For 2 this gives 3 x 4 x
  // 4 / 3 = 16, which pays for 8 enemies.
  EXPECT_EQ(placed(0), 4u);  // budget 8
  EXPECT_EQ(placed(2), 8u);  // budget 16
}

TEST_F(RoomEnemyPass, ChestsRollOneItemPerPlayerForEachPlaceholder) {
  Chest chest(0, 0, 2, 2, 0.1f, 0x8000, 1, 49);
  chest.presetDrops = {3, 11, 5};
  rollChestItems(go, chest);
  EXPECT_EQ(chest.presetDrops, (std::vector<std::int32_t>{3, 5})) << "no player, no roll";
  addPlayer(1);
  addPlayer(1);
  chest.presetDrops = {3, 11, 5};
  rollChestItems(go, chest);
  ASSERT_EQ(chest.presetDrops.size(), 4u);
  EXPECT_EQ(chest.presetDrops[0], 3);
  // Placeholders are taken out and the rolls are appended, so the preset items move to the front
  // in their old order.
  EXPECT_EQ(chest.presetDrops[1], 5);
  EXPECT_EQ(chest.presetDrops[2], chest.presetDrops[3]) << "the same character takes the first roll";
  chest.presetDrops = {11, 7, 11};
  rollChestItems(go, chest);
  // The 7 stays, and two placeholders for two players add four rolls.
  EXPECT_EQ(chest.presetDrops.size(), 5u);
  EXPECT_EQ(chest.presetDrops[0], 7);
}

TEST_F(RoomEnemyPass, CountedUnitsAndCampaignItems) {
  room_->chunkId = 413;
  std::vector<EnemySpawn> entries = {at(7, 5), at(48, 10), at(7, 15)};
  placeRoomEnemies(go, *room_, entries, true, false, false);
  ASSERT_EQ(room_->units.size(), 3u);
  EXPECT_EQ(countedUnits, 2) << "a chest does not count";

  // A campaign level's first visit records the units' items; a later visit
  // limits the drops of units whose item was taken.
  gameMode = 5;
  Campaign::setCurrentSlot(0);
  CampaignSlot& slot = Campaign::slots[0];
  // The slots are static and TearDown resets just the current slot number, so the slot's contents
  // are cleared here, even when an assertion ends the test early.
  const platform_testing::AtScopeEnd cleanUp([&] { slot = CampaignSlot{}; });
  slot.levels.assign(3, CampaignLevel{});
  slot.levelCount = 3;
  levelNumber = 1;
  std::vector<EnemySpawn> first = {at(7, 5)};
  placeRoomEnemies(go, *room_, first, true, false, true);
  sUnit* fresh = room_->units.back();
  EXPECT_EQ(slot.levels[0].itemCount, 1);
  EXPECT_FALSE(fresh->limitDrops);
  // Levels are numbered from 1 here, while slot.levels counts from 0; both name the same level.
  Campaign::markLevelItemTaken(1, fresh->campaignItem);
  std::vector<EnemySpawn> again = {at(7, 5)};
  placeRoomEnemies(go, *room_, again, true, false, false);
  // The room still holds the units of the earlier passes, so the new one is at the back.
  EXPECT_TRUE(room_->units.back()->limitDrops);
}

}  // namespace
