#include "game/run/item_pool.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/network_base.h"
#include "game/core/test_support.h"
#include "game/run/run_rules.h"
#include "game/run/test_support.h"
#include "game/saves/unlock_save.h"
#include "platform/testing/restore.h"

namespace {

// Pickup kinds built, a few items of each category unlocked, no modifiers.
class ItemPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    restoreKinds = std::make_unique<zarn::testing::PickupKindsGuard>();
    buildPickupKinds();
    for (const int id : {169, 182, 400, 401, 418, 422, 449, 479, 535, 536, 601, 615, 700, 710, 20})
      unlockState.itemPoolFlags[static_cast<std::size_t>(id)] = true;
  }
  void TearDown() override {
    unlockState.itemPoolFlags.fill(false);
    unlockState.discoveredItems.fill(false);
    itemPool.excluded.fill(false);
    itemTables.bannedItems.fill(false);
    itemPool.allow449 = false;
    clearSkulls();
    restoreKinds.reset();
    rebuildItemPool();
    runRules.arsenalComplete = false;
  }
  std::unique_ptr<zarn::testing::PickupKindsGuard> restoreKinds;
  static std::set<int> drawsOf(int pool) {
    std::set<int> ids;
    for (int r = 0; r < 64; ++r) ids.insert(itemPool.pickRandom(pool, r));
    return ids;
  }
};

TEST_F(ItemPoolTest, CategoriesCoverEveryRangeOfTheKinds) {
  const struct {
    int id, category;
  } cases[] = {{1, 0},   {7, 0},   {13, 0},  {14, 3},  {15, 8},   {46, 8},  {47, 3},  {54, 3},
               {97, 0},  {150, 2}, {205, 2}, {206, 0}, {400, 1},  {535, 1}, {536, 0}, {601, 4},
               {615, 5}, {625, 6}, {639, 7}, {700, 9}, {710, 10}, {852, 0}, {855, 1}, {865, 8},
               {880, 8}, {881, 0}, {929, 0}, {-1, 0},  {930, 0}};
  for (const auto& c : cases) EXPECT_EQ(itemCategory(c.id), c.category) << c.id;
  EXPECT_EQ(unlockPoolSteps.rebuildItemPool, &rebuildItemPool);
  EXPECT_EQ(unlockPoolSteps.checkCompleteCollection, &checkCompleteCollection);
}

TEST_F(ItemPoolTest, EachPoolTypeDrawsTheUnlockedItemsOfItsCategories) {
  rebuildItemPool();
  const struct {
    const char* caller;
    int pool;
    std::set<int> ids;
  } cases[] = {
      // An item chest (kind 3) and a vending or slot payout of pool 1: the
      // general items; 449 waits for its flag, 536 is no item.
      {"aug chest", 0, {400, 401, 418, 422, 479, 535}},
      {"slot pool 1", 1, {400, 401, 418, 422, 479, 535}},
      {"slot pool 2", 2, {169, 182}},
      {"core chest (kind 12)", 3, {601, 615}},
      {"familiar drops", 4, {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) EXPECT_EQ(drawsOf(c.pool), c.ids) << c.caller;
  // The draw is the seed's: the same seed, the same item; no pool gives 0.
  EXPECT_EQ(itemPool.pickRandom(0, 12345), itemPool.pickRandom(0, 12345, true));
  EXPECT_EQ(itemPool.pickRandom(5, 1), 0);
  EXPECT_EQ(itemPool.pickRandom(-1, 1), 0);

  // Excluded, banned under modifier 3, 418 and 422 under modifier 1, 449 with its flag.
  itemPool.excluded[400] = true;
  itemTables.bannedItems[401] = true;
  itemPool.allow449 = true;
  setSkullsFromMask((1u << 1) | (1u << 3));
  refreshItemPools();
  EXPECT_EQ(drawsOf(0), (std::set<int>{449, 479, 535}));
  unlockState.itemPoolFlags.fill(false);
  rebuildItemPool();
  EXPECT_EQ(itemPool.pickRandom(0, 3), 0);
  EXPECT_EQ(itemPool.pickRandom(3, 3), 0);
}

TEST_F(ItemPoolTest, ShopsRollDistinctLevelItemsOutsideTheirExclusionList) {
  const platform_testing::AtScopeEnd cleanUp([&] { itemPool.collected[401] = 0; });
  rebuildItemPool();
  const struct {
    std::vector<int> excluded;
    int count;
    std::set<int> allowed;
    std::size_t size;
  } cases[] = {
      {{}, 3, {400, 401, 418, 422, 479, 535}, 3},
      {{400, 401, 418}, 5, {422, 479, 535}, 3},  // fewer left than asked
      {{400, 401, 418, 422, 479, 535}, 2, {}, 0},
  };
  for (const auto& c : cases) {
    std::vector<int> result;
    itemPool.rollLevelItems(result, c.excluded, {}, c.count, false);
    EXPECT_EQ(result.size(), c.size);
    EXPECT_EQ(std::set<int>(result.begin(), result.end()).size(), result.size());
    for (const int id : result) EXPECT_TRUE(c.allowed.contains(id)) << id;
  }
  // The prototype room pairs a curse with a blessing.
  EXPECT_EQ(itemPool.pickPrototype(0, {}, {}), 700);
  EXPECT_EQ(itemPool.pickPrototype(1, {}, {}), 710);
  EXPECT_EQ(itemPool.pickPrototype(1, {710}, {}), 0);
  itemPool.collected[401] = -1;
  EXPECT_EQ(itemPool.lowestCount(0), 401);
}

// Pool types, prototype pools (two), upgrade entries (two here) and
// discovered flags read and change only their own entries: a number
// outside, however far, draws, offers, buys and marks nothing.
TEST_F(ItemPoolTest, NumbersOutsideThePoolsAndListsDrawAndChangeNothing) {
  rebuildItemPool();
  const auto savedUpgrades = unlockState.standardUpgrades;
  const auto savedMode = playMode.gameMode;
  const platform_testing::AtScopeEnd restore([&] {
    unlockState.standardUpgrades = savedUpgrades;
    playMode.gameMode = savedMode;
  });
  playMode.gameMode = kGameModeStandard;
  // Entries anyone could buy: available, free and not yet at their last level.
  unlockState.standardUpgrades.assign(2, UnlockEntry{.available = true, .maxLevel = 3});
  const auto discovered = unlockState.discoveredItems;
  constexpr int kPoolTypes = static_cast<int>(std::tuple_size_v<decltype(itemPool.pools)>);
  constexpr int kItems = static_cast<int>(std::tuple_size_v<decltype(unlockState.discoveredItems)>);
  for (const int n : {-1, INT_MIN, INT_MAX, kPoolTypes, 2, kItems}) {
    SCOPED_TRACE(n);
    if (n < 0 || n >= kPoolTypes) {
      EXPECT_EQ(itemPool.pickRandom(n, 7), 0);
    }
    if (n < 0 || n > 1) {
      EXPECT_EQ(itemPool.pickPrototype(n, {}, {}), 0);
      EXPECT_FALSE(itemPool.isAvailable(n));
      EXPECT_FALSE(itemPool.buyUpgrade(n));
    }
    if (n < 0 || n >= kItems) {
      markItemDiscovered(n);
      EXPECT_EQ(unlockState.discoveredItems, discovered);
    }
  }
  // Inside, each reads its own entry.
  EXPECT_NE(itemPool.pickRandom(0, 7), 0);
  EXPECT_NE(itemPool.pickPrototype(1, {}, {}), 0);
  EXPECT_TRUE(itemPool.isAvailable(1));
  EXPECT_TRUE(itemPool.buyUpgrade(1));
  EXPECT_EQ(unlockState.standardUpgrades[1].level, 1);
  markItemDiscovered(kItems - 1);
  EXPECT_TRUE(unlockState.discoveredItems.back());
}

TEST_F(ItemPoolTest, ListsAAndBHoldTheUnlockedListedItemsAscending) {
  const struct {
    const char* name;
    std::vector<int> excluded;
    std::vector<int> a, b;
  } cases[] = {
      {"nothing excluded", {}, {169, 400, 401, 418, 422, 535}, {169, 400, 401, 418, 422, 449, 479, 535}},
      // 479 stays in B even when excluded; an excluded 449 leaves it.
      {"449 and 479 excluded", {449, 479, 401}, {169, 400, 418, 422, 535}, {169, 400, 418, 422, 479, 535}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    itemPool.excluded.fill(false);
    for (const int id : c.excluded) itemPool.excluded[static_cast<std::size_t>(id)] = true;
    rebuildItemPool();
    EXPECT_EQ(itemTables.itemListA, c.a);
    EXPECT_EQ(itemTables.itemListB, c.b);
  }
}

// The store's achievements, recorded.
class RecordingNetwork : public NetworkBase, public Achievements {
 public:
  Achievements* getAchievements() override { return this; }
  bool unlock(const std::string& id, int) override {
    unlocked.push_back(id);
    return true;
  }
  std::vector<std::string> unlocked;
};

TEST_F(ItemPoolTest, TheCollectionIsCompleteOnceEveryListedItemIsDiscovered) {
  zarn::testing::CoreFolder game;
  RecordingNetwork network;
  game.testPlatform().setNetwork(&network);
  rebuildItemPool();
  checkCompleteCollection();
  EXPECT_FALSE(runRules.arsenalComplete);
  // The save keeps no discovered flag for ids from 512 (item 535 here).
  for (const int id : itemTables.itemListB)
    if (id < 512) unlockState.discoveredItems[static_cast<std::size_t>(id)] = true;
  unlockState.discoveredItems[400] = false;
  checkCompleteCollection();
  EXPECT_FALSE(runRules.arsenalComplete);
  EXPECT_TRUE(network.unlocked.empty());
  unlockState.discoveredItems[400] = true;
  checkCompleteCollection();
  EXPECT_TRUE(runRules.arsenalComplete);
  EXPECT_EQ(network.unlocked, std::vector<std::string>{"ACH_ARSENAL"});
  // Nothing unlocked lists nothing: no collection to complete.
  unlockState.itemPoolFlags.fill(false);
  rebuildItemPool();
  checkCompleteCollection();
  EXPECT_FALSE(runRules.arsenalComplete);
  // The save wipe forgets what was discovered and collected.
  itemPool.collected[400] = 3;
  resetItemPool();
  EXPECT_FALSE(unlockState.discoveredItems[400]);
  EXPECT_EQ(itemPool.collected[400], 0);
  game.testPlatform().setNetwork(nullptr);
}

TEST(SkullTable, SeventeenModifiersOffWithMaximumLevelTwo) {
  runMarks.skulls[4].level = 2;
  runMarks.skulls[4].maxLevel = 5;
  runMarks.skulls[6].available = false;
  buildSkullTable();
  for (const Skull& s : runMarks.skulls) {
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(s.maxLevel, 2);
    EXPECT_TRUE(s.available);
  }
  EXPECT_EQ(runMarks.skulls.size(), 17u);
}

}  // namespace
