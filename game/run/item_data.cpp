// The item tables and the tape list filled from the stand-in item data.
#include "game/run/item_data.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "game/core/text_tables.h"
#include "game/run/item_kinds.h"
#include "game/run/item_pool.h"
#include "game/run/run_rules.h"
#include "game/saves/unlock_save.h"

namespace {
void unlockStartItems() {
  for (const StandInItemRange& r : kStandInItemData)
    for (int id = r.first; id < r.first + r.unlockedAtStart && id <= r.last; ++id)
      unlockState.itemPoolFlags[static_cast<std::size_t>(id)] = true;
}
}  // namespace

void ItemDatabase::reset() {
  unlockState.itemPoolFlags.fill(false);
  unlockStartItems();
  // The unlock save's load of a file unlocks these two for every player, and
  // a wipe leaves a file to load.
  unlockState.itemPoolFlags[280] = unlockState.itemPoolFlags[427] = true;
  rebuildItemPool();
}

void ItemDatabase::unlockAll() {
  for (const ItemKindRange& r : kItemKindRanges)
    for (int id = r.first; id <= r.last; ++id) unlockState.itemPoolFlags[static_cast<std::size_t>(id)] = true;
  // The pools and the item lists hold the unlocked items: they take the new ones now, not at the next run.
  rebuildItemPool();
}

void loadItemData() {
  unlockStartItems();
  for (const StandInItemRange& r : kStandInItemData)
    for (int id = r.first; id <= r.last; ++id) {
      const auto i = static_cast<std::size_t>(id);
      itemTables.itemPrices[i] = r.price;
      itemTables.itemValues[i] = r.value;
    }
  for (std::size_t mode = 0; mode < itemTables.endShopPools.size(); ++mode)
    itemTables.endShopPools[mode].assign(std::begin(kStandInEndShopRewards[mode]),
                                         std::end(kStandInEndShopRewards[mode]));
  // The saves load before the pickup kinds exist, so the unlock save's pool
  // steps run here, on the flags it read and these.
  rebuildItemPool();
  checkCompleteCollection();
}

void buildTapeEntries() {
  for (std::size_t n = 0; n < std::size(kStandInTapes); ++n) {
    const StandInTape& t = kStandInTapes[n];
    TapeRecord& record = tapeRecords[n];
    record.listed = true;
    // The unlock save loaded before this: a tape it has collected stays so.
    record.unlocked = record.unlocked || t.unlocked;
    record.name = textByKey(t.titleKey);
    record.description = textByKey(t.descriptionKey);
    record.scene = t.scene;
    record.itemId = static_cast<int>(n);
  }
}

void buildUpgradeLists() {
  std::vector<UnlockEntry> list;
  for (const StandInUpgrade& u : kStandInUpgrades)
    list.push_back({.upgrade = u.kind,
                    .level = 0,
                    .available = true,
                    .currencyItem = u.currencyItem,
                    .price = u.price,
                    .levelStep = u.levelStep,
                    .maxLevel = u.maxLevel,
                    .upgradeCurrencyItem = u.upgradeCurrencyItem,
                    .bought = false});
  unlockState.standardUpgrades = list;
  unlockState.campaignUpgrades = std::move(list);
}
