#include "game/run/item_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/run/item_effects.h"
#include "game/run/item_pool.h"
#include "game/run/run_icons.h"
#include "game/run/run_rules.h"
#include "game/run/test_support.h"
#include "game/saves/unlock_save.h"
#include "platform/testing/restore.h"

namespace {

bool unlockedItem(int id) { return unlockState.itemPoolFlags[static_cast<std::size_t>(id)]; }

// A new player's save unlocks only 280 and 427; the item data adds a start
// set from which every pool, shop, prototype pair and list has items.
TEST(ItemData, ANewPlayerFindsItemsInEveryPoolAndShop) {
  unlockState.itemPoolFlags.fill(false);
  unlockState.itemPoolFlags[280] = unlockState.itemPoolFlags[427] = true;
  const zarn::testing::PickupKindsGuard kinds;
  buildPickupKinds();
  loadItemData();
  const struct {
    const char* name;
    const std::vector<int>& items;
  } lists[] = {
      {"item chests", itemPool.pools[0]},
      {"machines", itemPool.pools[1]},
      {"powers", itemPool.pools[2]},
      {"core parts", itemPool.pools[3]},
      {"shops", itemPool.levelItems},
      {"curses", itemPool.prototypePools[0]},
      {"blessings", itemPool.prototypePools[1]},
      {"list A", itemTables.itemListA},
      {"list B", itemTables.itemListB},
      {"end shop, run modes", itemTables.endShopPools[0]},
      {"end shop, challenges", itemTables.endShopPools[1]},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.name);
    EXPECT_FALSE(l.items.empty());
    for (const int id : l.items) EXPECT_TRUE(unlockedItem(id)) << id;
  }
  // The save's own two stay unlocked; the rest of each range waits. The
  // items whose effects change the run and the two curses can be found.
  EXPECT_TRUE(unlockedItem(280) && unlockedItem(427));
  for (const int id : {kItemMoreEnemies, kItemSlowMechanisms, kItemRoomItem, kItemSlotLuck, kItemMap,
                       kCurseFrailty, kCurseTougherBosses})
    EXPECT_TRUE(unlockedItem(id)) << id;
  EXPECT_FALSE(unlockedItem(535));
  EXPECT_EQ(std::count(itemPool.pools[0].begin(), itemPool.pools[0].end(), 427), 1);
  for (const int id : itemTables.endShopPools[0]) EXPECT_EQ(itemCategory(id), 1) << id;

  // Prices and values by kind; an unpriced kind stays 0 (shops ask 15 for it).
  const struct {
    int id, price, value;
  } priced[] = {{1, 5, 0},    {5, 0, 0},   {20, 40, 0}, {160, 30, 0}, {400, 20, 0},
                {601, 25, 0}, {700, 0, 2}, {715, 0, 3}, {852, 0, 0},  {870, 40, 0}};
  for (const auto& p : priced) {
    EXPECT_EQ(itemTables.itemPrices[static_cast<std::size_t>(p.id)], p.price) << p.id;
    EXPECT_EQ(itemTables.itemValues[static_cast<std::size_t>(p.id)], p.value) << p.id;
  }

  unlockState.itemPoolFlags.fill(false);
  itemTables.itemPrices.fill(0);
  itemTables.itemValues.fill(0);
  for (auto& pool : itemTables.endShopPools) pool.clear();
  itemTables.itemCategoryTable.fill(0);
  rebuildItemPool();
}

// The tape list is the listed records in order, each at its number, with
// its scene; the first is a new player's.
TEST(ItemData, TheTapeListHoldsTheStandInTapesInOrder) {
  const platform_testing::AtScopeEnd cleanUp([&] { tapeRecords = {}; });
  buildTapeEntries();
  std::vector<std::string> scenes;
  for (std::size_t n = 0; n < tapeRecords.size(); ++n) {
    const TapeRecord& t = tapeRecords[n];
    if (!t.listed) continue;
    scenes.push_back(t.scene);
    EXPECT_EQ(t.itemId, static_cast<int>(n));
    EXPECT_FALSE(t.name.empty());
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"mcwork1", "beautycreator", "dally1"}));
  EXPECT_TRUE(tapeRecords[0].unlocked);
  EXPECT_FALSE(tapeRecords[1].unlocked);
  EXPECT_EQ(tapeRecord(600).scene, "mcwork1");  // past the table: record 0
}

}  // namespace
