// The pickup kinds: which item ids exist and the category code of each. The
// start-up tables and the stand-in data generator both read this list, so
// every id that a table uses has its texts.
#pragma once
#include <string>

struct ItemKindRange {
  int first, last;  // inclusive
  int category;
  const char* kind;  // a word for the stand-in names
};

// Categories: 0 basic pickups and bank items, 1 general items, 2 powers, 3
// ids 14 and 47-54, 4-7 core parts, 8 weapon and armour parts, 9 curses, 10
// blessings.
inline constexpr ItemKindRange kItemKindRanges[] = {
    {1, 13, 0, "pickup"},
    {14, 14, 3, "module"},
    {15, 46, 8, "part"},
    {47, 54, 3, "module"},
    {97, 97, 0, "pickup"},
    {150, 205, 2, "power"},
    {400, 535, 1, "aug"},
    // Stand-in core parts, curses and blessings: the game's own ids for them
    // come with its item data.
    {600, 609, 4, "core"},
    {610, 619, 5, "core"},
    {620, 629, 6, "core"},
    {630, 639, 7, "core"},
    {700, 709, 9, "curse"},
    {710, 719, 10, "blessing"},
    {850, 851, 0, "pickup"},
    {852, 854, 0, "bank"},
    {855, 855, 1, "aug"},
    {865, 880, 8, "part"},
};

inline constexpr int kItemIdCount = 930;

// Ids the menus show that are no pickup kind: 0 stands in an empty slot or
// list entry, and a full armour set of group k shows the set bonus
// kFirstSetBonus + k. They have texts but no pickup of their own.
inline constexpr int kEmptyItem = 0;
inline constexpr int kFirstSetBonus = 903, kSetBonusCount = 4;
// The foes that have texts (variants 1-72).
inline constexpr int kFoeTextCount = 72;

// The icon file of an item id of the kinds (stand-in names).
inline std::string itemIconPath(int id) { return "img/Icons/items/item" + std::to_string(id) + ".png"; }
