// The item records by item id: what screens and menus show of an item.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "game/run/run_rules.h"

// The item records are the item texts that the item text file gives: one
// table, so that whatever fills the texts names the items on every screen.
inline std::map<int, ItemText>& itemRecordMap = itemTables.itemTextTable;

// The item's display name; empty for an id without a record.
inline std::u16string itemDisplayName(std::int32_t id) {
  const auto it = itemRecordMap.find(id);
  return it == itemRecordMap.end() ? std::u16string() : it->second.name;
}
