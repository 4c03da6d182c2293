// The pickup kinds, the run-modifier table and the item pools.
#include "game/run/item_pool.h"

#include <cstddef>
#include <string>
#include <vector>

#include "game/run/item_kinds.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/saves/unlock_save.h"

namespace {

bool inRange(int id) { return id >= 0 && id < kItemIdCount; }

bool unlocked(int id) { return inRange(id) && unlockState.itemPoolFlags[static_cast<std::size_t>(id)]; }

bool excludedFlag(int id) { return inRange(id) && itemPool.excluded[static_cast<std::size_t>(id)]; }

// Whether the pools may offer an item this run: unlocked, not excluded, not
// banned by modifier 3, not 418 or 422 under modifier 1, and 449 only with
// the pool's flag.
bool offered(int id) {
  if (!unlocked(id) || excludedFlag(id)) return false;
  if (isSkullActive(3) && itemTables.bannedItems[static_cast<std::size_t>(id)]) return false;
  if (isSkullActive(1) && (id == 418 || id == 422)) return false;
  return id != 449 || itemPool.allow449;
}

// No item data gives the pools' contents: each pool holds the offered items
// of the categories its callers ask for.
bool inPool(int pool, int category) {
  switch (pool) {
    case 0:  // item chests
    case 1:  // vending and slot machines
      return category == 1;
    case 2: return category == 2;                   // powers
    case 3: return category >= 4 && category <= 7;  // core parts
    default: return false;
  }
}

}  // namespace

void buildPickupKinds() {
  itemTables.itemCategoryTable.fill(0);
  for (std::string& name : itemIconNames) name.clear();
  for (const ItemKindRange& r : kItemKindRanges)
    for (int id = r.first; id <= r.last; ++id) {
      itemTables.itemCategoryTable[static_cast<std::size_t>(id)] = static_cast<std::int8_t>(r.category);
      itemIconNames[static_cast<std::size_t>(id)] = itemIconPath(id);
    }
  // The unlock save's load rebuilds the pools from what it reads.
  unlockPoolSteps.rebuildItemPool = &rebuildItemPool;
  unlockPoolSteps.checkCompleteCollection = &checkCompleteCollection;
}

namespace {
// Stand-in bonuses (memoria, potentia, world modules, in percent) until the
// modifier data gives its own: a modifier earns 10 per point of its weight
// (0 and 13 nothing, 14 twice, 5 three times).
constexpr int kSkullBonusStep = 10;
int standInWeight(std::size_t i) { return i == 0 || i == 13 ? 0 : i == 14 ? 2 : i == 5 ? 3 : 1; }
}  // namespace

void buildSkullTable() {
  // No data gives the daily and weekly sets: no modifier is in either.
  for (std::size_t i = 0; i < runMarks.skulls.size(); ++i) {
    Skull& s = runMarks.skulls[i];
    s.level = 0;
    s.maxLevel = 2;
    s.available = true;
    s.dailySet = s.weeklySet = false;
    s.bonusA = s.bonusB = s.bonusC = kSkullBonusStep * standInWeight(i);
  }
}

void rebuildItemPool() {
  for (auto& pool : itemPool.pools) pool.clear();
  itemPool.levelItems.clear();
  for (auto& pool : itemPool.prototypePools) pool.clear();
  itemTables.itemListA.clear();
  itemTables.itemListB.clear();
  for (int id = 1; id < kItemIdCount; ++id) {
    const int category = itemCategory(id);
    if (offered(id)) {
      for (int pool = 0; pool < 4; ++pool)
        if (inPool(pool, category)) itemPool.pools[static_cast<std::size_t>(pool)].push_back(id);
      // Shops sell the general items; the prototype room pairs a curse with a blessing.
      if (category == 1) itemPool.levelItems.push_back(id);
      if (category == 9) itemPool.prototypePools[0].push_back(id);
      if (category == 10) itemPool.prototypePools[1].push_back(id);
    }
    const bool listedId = (id >= 400 && id <= 535) || id == 169;
    if (listedId && unlocked(id) && (!excludedFlag(id) || id == 479)) {
      itemTables.itemListB.push_back(id);
      if (id != 449 && id != 479) itemTables.itemListA.push_back(id);
    }
  }
  // The familiars' drops: the basic health, energy and bolt pickups.
  itemPool.pools[4] = {1, 2, 3, 4, 5, 6};
}

void refreshItemPools() { rebuildItemPool(); }

int ItemPool::pickRandom(int poolType, int random, bool) const {
  // No data says what the bonus flag changes: the draw is the same with it.
  if (poolType < 0 || poolType >= static_cast<int>(pools.size())) return 0;
  const std::vector<int>& pool = pools[static_cast<std::size_t>(poolType)];
  if (pool.empty()) return 0;
  const auto n = static_cast<unsigned>(random < 0 ? -static_cast<long long>(random) : random);
  return pool[n % pool.size()];
}

void checkCompleteCollection() {
  // The save keeps discovered flags for ids below 512 only.
  bool complete = false;
  for (const int id : itemTables.itemListB) {
    if (id >= static_cast<int>(unlockState.discoveredItems.size())) continue;
    complete = unlockState.discoveredItems[static_cast<std::size_t>(id)];
    if (!complete) break;
  }
  runRules.arsenalComplete = complete;
  if (complete) unlockAchievement("ACH_ARSENAL", 0);
}

void markItemDiscovered(int id) {
  if (id > 0 && id < static_cast<int>(unlockState.discoveredItems.size()))
    unlockState.discoveredItems[static_cast<std::size_t>(id)] = true;
}

void resetItemPool() {
  unlockState.discoveredItems.fill(false);
  foeEncounterFlags.fill(false);  // the data bank's foes, met in play like the items found
  itemPool.collected.fill(0);
  itemPool.counters.fill(0);
  runRules.arsenalComplete = false;
}
