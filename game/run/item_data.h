// Stand-in item data. The game's own item data (which items a new player
// has, prices, values, the end shop's rewards, the tapes) is not part of
// this build; these values stand in for it. The start-up reads them through
// loadItemData, and the stand-in data generator writes the pictures and
// texts they name.
#pragma once
#include <string>

// Per id range of the pickup kinds: how many of its first ids a new player
// has unlocked, the base price in the run's currency (0 unpriced: shops ask
// 15) and the value the prototype offers compare.
struct StandInItemRange {
  int first, last;
  int unlockedAtStart;
  int price, value;
};
inline constexpr StandInItemRange kStandInItemData[] = {
    {1, 4, 0, 5, 0},        // health and energy
    {15, 46, 0, 40, 0},     // weapon and armour parts
    {150, 205, 12, 30, 0},  // powers
    {400, 535, 30, 20, 0},  // general items
    {600, 609, 3, 25, 0},   // core parts, four kinds
    {610, 619, 3, 25, 0},   //
    {620, 629, 3, 25, 0},   //
    {630, 639, 3, 25, 0},   //
    {700, 709, 4, 0, 2},    // curses
    {710, 719, 4, 0, 3},    // blessings
    {865, 880, 0, 40, 0},   // weapon and armour parts
};

// The end shop's rewards when the level's boss names none: run modes below
// 6, and the others. All are unlocked at the start.
inline constexpr int kStandInEndShopRewards[2][4] = {{400, 401, 402, 403}, {404, 405, 406, 407}};

// The item ring's four icon containers.
inline constexpr const char* kItemRingContainers[4] = {
    "data/SpriteExports/itemring/iconcontainer.png",
    "data/SpriteExports/itemring/iconcontainer_power.png",
    "data/SpriteExports/itemring/iconcontainer_core.png",
    "data/SpriteExports/itemring/iconcontainer_locked.png",
};

// The video tapes in list order, each at the record of its number: the
// scene it plays, its title and description text keys with the English
// texts the generator writes for them, and whether a new player has it.
struct StandInTape {
  const char* scene;
  const char* titleKey;
  const char* descriptionKey;
  const char* title;
  const char* description;
  bool unlocked;
};
inline constexpr StandInTape kStandInTapes[] = {
    {"mcwork1", "tape_mcwork1", "tape_mcwork1desc", "At work", "A day in the workshop.", true},
    {"beautycreator", "tape_beautycreator", "tape_beautycreatordesc", "The maker",
     "Someone builds something beautiful.", false},
    {"dally1", "tape_dally1", "tape_dally1desc", "Dally", "The guide's first recording.", false},
};

// The permanent upgrades of the memory index, in kind order, one list for
// the standard modes and the same for game mode 5 (each mode keeps its own
// ranks). Prices are in memoria (7) or potentia (852); a rank past the first
// costs (rank + 1) x the step in the upgrade currency. All are on offer to a
// new player: the memory index is where they are bought.
struct StandInUpgrade {
  int kind;
  int currencyItem, price;
  int upgradeCurrencyItem, levelStep;
  int maxLevel;
};
inline constexpr StandInUpgrade kStandInUpgrades[] = {
    {0, 7, 10, 7, 10, 5},      // more health
    {1, 7, 10, 7, 10, 5},      // more energy
    {2, 7, 15, 7, 15, 3},      // bigger nut purse
    {3, 852, 5, 852, 0, 1},    // second life
    {5, 7, 20, 7, 20, 3},      // more choices
    {6, 7, 25, 852, 5, 2},     // early core
    {8, 7, 15, 7, 10, 3},      // salvager
    {14, 852, 8, 852, 4, 3},   // auto charge
    {15, 7, 30, 7, 15, 3},     // item reroll
    {16, 7, 20, 852, 3, 5},    // core points
    {18, 7, 50, 7, 0, 1},      // maker mode
    {19, 852, 10, 852, 0, 1},  // prototypes
};

// The foe pictures of the data bank, foes 1-24.
inline std::string foeIconPath(int foe) { return "img/Icons/enemies/foe" + std::to_string(foe) + ".png"; }

// Fills the item tables from the data above: the unlocked flags (added to
// those the unlock save set), prices, values and the end shop's rewards;
// then rebuilds the item pools and checks the collection.
void loadItemData();
// Fills both modes' upgrade lists from the table above, unbought. Runs
// before the unlock save loads, which sets the saved ranks on these entries.
void buildUpgradeLists();
