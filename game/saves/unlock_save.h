// The progress that outlives runs and its file "Zarnv001.sav": the banks of
// both modes, discovered items, unlocks, item counters, upgrade levels and a
// few progress flags. The item pool and the run rules own what they mean;
// they are declared here, below them, so that the save can store them.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/int4.h"
#include "game/core/menu_state.h"

struct UserDataQuery;

// A bank of memoria or potentia: its amount and the total credited to it.
struct Bank {
  std::int32_t amount = 0;
  std::int32_t tally = 0;
};
// The standard banks and the banks of game mode 5.
struct ProgressBanks {
  Bank memoriaStandard, memoriaCampaign, potentiaStandard, potentiaCampaign;
};
inline ProgressBanks progressBanks;

// An upgrade of a mode's list: its number, bought level and availability.
struct UnlockEntry {
  std::int32_t upgrade = 0;
  std::int32_t level = 0;
  bool available = false;
  // What a level costs: the first price in the currency item, then
  // (level + 1) x the step in the upgrade currency once bought, paid from the
  // bank of that item (7, 852 or 853).
  std::int32_t currencyItem = 7, price = 0, levelStep = 0, maxLevel = 1;
  std::int32_t upgradeCurrencyItem = 7;
  bool bought = false;
};

class Texture;

// A loadout item of the item pool (in memory only); its record number is its
// id, and its category the loadout slot it goes into.
struct LoadoutItem {
  bool enabled = false;
  std::int32_t category = 0;
  std::array<std::int32_t, 7> requirement{};
  std::u16string name, description;
  std::shared_ptr<Texture> largeIcon, smallIcon;
};

struct UnlockState {
  std::string path;
  std::shared_ptr<UserDataQuery> request, fallbackRequest;

  std::int32_t reservedBankValue = 0;
  // The level-entry record: the record of the last run that the world update
  // fills when a run ends (difficulty setting, character, an item seen, the
  // chunk id); its first value is written as the current level number. Until
  // a run fills it or a save is read, it names character 6, no character of
  // the record's.
  Int4 levelEntry{0, 6, 0, 0};
  std::array<bool, 512> discoveredItems{};
  std::array<bool, 32> progressFlags{};
  std::array<bool, 256> unlockFlags{};
  std::array<std::int32_t, 256> itemCounters{};
  std::array<bool, 3> progressBytes{};
  // Four value pairs {first, second}, stored as 16 bits each.
  std::array<std::array<std::int32_t, 2>, 4> valuePairs{};
  std::vector<UnlockEntry> standardUpgrades, campaignUpgrades;
  // The item-pool flags (availability) of every item id.
  std::array<bool, 1024> itemPoolFlags{};

  std::array<LoadoutItem, 400> loadoutItems{};
  std::array<std::int32_t, 400> loadoutPrices{};
  std::array<bool, 400> loadoutUnlocked{}, loadoutBought{};
};
inline UnlockState unlockState;

// A tape: collected and listed flags, its texts, its scene and item. The
// unlock save keeps the collected flags; the tape list fills the rest.
struct TapeRecord {
  bool unlocked = false, listed = false;
  std::u16string name, description;
  std::string scene;
  int itemId = 0;
};
// One record per tape number.
inline std::array<TapeRecord, 512> tapeRecords;

// The unlock save's hub flag (loaded with the unlocks, cleared by a save
// wipe): the tutorial-complete flag that also chooses the hub's music.
inline bool& unlockSaveHubFlag = menuFlags.hubMusic;

// The item pool's steps that the load runs; set by the item pool.
struct UnlockPoolSteps {
  void (*rebuildItemPool)() = nullptr;
  void (*checkCompleteCollection)() = nullptr;
};
inline UnlockPoolSteps unlockPoolSteps;

// Set path and start both loads (the user folder's file and the one in the
// documents folder itself).
void setUnlockSavePath();
bool loadUnlocks_Check();
// Parses the loaded file or takes the defaults; true when parsed.
bool loadUnlocks();
void saveUnlocks();
// The current mode's banks and the reserved value to 0, the loadout flags
// reset, first run not done, the pairs cleared.
void setUnlockDefaults();
// The current mode's bank (game mode 5 has its own).
std::int32_t getMemoria();
void setMemoria(std::int32_t value);
void setPotentia(std::int32_t value);
// Buys loadout item `position` (0-399) from the current mode's memoria.
bool buyUnlockItem(int position);
// The enabled, unlocked items of a category (4: all) whose requirement for
// the tier is at most the level (tier 6 compares with 0); item 0 is added
// for any other category when it does not qualify itself.
void listLoadoutItems(std::vector<int>& out, int tier, int category, int level);
double intPower(double base, int exponent);
