// The item records by item id: what screens and menus show of an item.
#pragma once
#include <cstdint>
#include <map>
#include <string>

struct ItemRecord {
  std::u16string displayName;
};
inline std::map<std::int32_t, ItemRecord> itemRecordMap;

// The item's display name; empty for an id without a record.
inline std::u16string itemDisplayName(std::int32_t id) {
  const auto it = itemRecordMap.find(id);
  return it == itemRecordMap.end() ? std::u16string() : it->second.displayName;
}
