// Run rules as start-up and the frame read them: the item and run-modifier
// texts, the active run modifiers and the run's seeds.
#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/run_globals.h"
#include "game/render/text_font.h"
#include "game/saves/unlock_save.h"

// Read "data/c.bin" (the item texts; the secondary read takes the foe
// texts) and "data/sku.bin"; each ends the game when it cannot.
class Texture;

void loadItemTextsPrimary(int language);
void loadItemTextsSecondary(int language);
void loadRunModifierNames(int language);

// Activates exactly the modifiers whose bits (0-16) are set (level at least
// 1) and sets the others' levels to 0.
void setSkullsFromMask(std::uint64_t mask);
// Bit i for each active modifier i.
std::uint64_t skullMask();
// The active modifiers' bits times 10^10: the part of a run seed above its
// ten-digit roll.
std::uint64_t activeSkullMask();

void makeAllSkullsAvailable();
// Every modifier available but 0, 6 and 7, which also lose their level.
void applyBossRushSkulls();
// The i-th modifier of the daily (or weekly) set in index order; an empty
// record past the end of the set.
const Skull& skullOfSet(int i, bool weekly);

// The texts of an item (or of a foe) from the item text file.
struct ItemText {
  std::u16string key, name, description, lore;
};
// Whether foe n (1-72) or one of its later variants was met.
bool isAnyVariantUnlocked(int id);

// Who takes part in the run, rebuilt from the players when a run starts.
struct RunParty {
  bool character0 = false, character4 = false, character5 = false;
  bool character2or3 = false;
  bool otherCharacter = false;
  bool severalPlayers = false;
};

// The level number plus twice run modifier 14's value; at least 2 in the
// challenge modes.
int difficultyLevel();
// The effective level for scaling: the level number (8 with `eight`) plus
// twice the loop count, at least 2 in game modes 6 to 9 and 11.
int difficultyLevel(bool eight);

// The two run tables and the run flag that the hub clears.
struct RunTables {
  std::int32_t first[4] = {};
  std::int32_t second[4] = {};
};

// The item database's unlock flags: the unlock state's per-item flags that
// the pools offer from and the data bank shows.
class ItemDatabase {
 public:
  // Back to what a new player has unlocked (the save wipe).
  void reset();
  // Every item of a pickup kind unlocked (a developer command).
  void unlockAll();
};
inline ItemDatabase itemDatabase;

// A request to the level rules, read each frame (the menu's run requests
// go through the machine request).
struct LevelRuleRequest {
  // The one-shot request for the level's deadline: the level rules clear it,
  // start the hidden 183000 ms clock and enter the deadline state.
  bool deadlineRequested = false;
};
inline LevelRuleRequest levelRuleRequest;

// The picked-up item notice: the item's name over its description (or the
// text of the key it was shown with), centred low on the screen.
class PickupDisplay {
 public:
  // Rebuilds the notice's texts after a language change.
  void refreshTexts();
  // Lays the notice out for the screen size.
  void layout(int width, int height);
  // Draws the picked-up item notice, fading over its last 500 ms.
  void draw();
  // Shows the notice of an item for 4000 ms (2000 ms for id 850).
  void show(int item, bool inBossPiece, int mode, const char* textKey);
  int shownItem = 0;
  // The notice shows while the game clock is before start + duration.
  double start = 0, duration = 0;
  // What it shows and where; the key is the one it was shown with.
  std::string shownKey;
  std::u16string title, description;
  TextBox titleBox, descriptionBox;
  int wrapWidth = 0;
  // The alpha the notice draws with at the game clock (255, then fading out).
  int alpha() const;
};
inline PickupDisplay pickupDisplay;

// Clears both flags of every tape record (before the saves load).
void initNumericTables();
// The pickup kinds (categories and icon names) and the unlock save's pool
// hooks; the 17 modifiers' table (maximum level 2).
void buildPickupKinds();
void buildSkullTable();
void loadMemoryIndexIcons();

// The run's tallies, reset per run.
struct RunTallyRecord {
  std::uint32_t value = 0;
  std::u16string label;
};

// The same value under the name the level generation and the pages use
// (0 for indices above 16).
inline int skullActiveValue(int index) { return skullValue(index); }

class sUnit;
class sPlayer;
class Machine;
// The boss-defeated sequence (the unit may be null, as on a co-op client
// that follows its host's "gs 9"): sound 256, level state 9 with its time and
// the boss transition time, the front layers' drift, the stage's boss in
// the defeated list, the theme's victory music, "gs 9" from the host, and on
// the host or in a local game the fight's rewards (the score bonus with
// "effb" in the challenge modes, the players' level gains).
void onEnemyKilled(sUnit* unit);
// Ends the run: the playthrough report, every player teleported out with the
// "out" animation, the run's result figures and its won result (with the
// achievements that counts), the run marked finished. Its one caller, the
// endgame zone, passes mode 0; no end of a run differs by it.
void endRun(int mode);
// With the online-chunk setting at 2 or more, the run's chunks and their
// marks go to the chunk service, quoting the token of the run's query; a run
// without a token (no query answered) has nothing to report.
void reportPlaythrough();

// The retries a run of mode 4 starts with.
inline constexpr int kCasualRunRetries = 2;

// Raises the run-wide unlock once three of the daily records hold a date;
// nothing lowers it.
void noteTrackedRecords();
// The weight of the active run modifiers (0 and 13 weigh nothing, 14 two, 5 three).
int skullWeight();
// Percent bonuses of the active run modifiers for memoria, potentia and world
// modules: the sums of the active modifiers' bonus values.
int skullBonusA();
int skullBonusB();
int skullBonusC();
// Moves every player (or only `only`) to the point with a teleport-in; each
// starts again from there and enters the room it lands in. Moving every
// player clears the warp pending flag, and the host sends "warp" once per
// player; moving one player on its own sends "warpso" unless `received`.
// A point that is not finite moves nobody.
void warpPlayers(sPlayer* only, float x, float y, bool received);
// The category of an item id: 0 basic pickups and bank items, 3 for 14 and
// 47-54, 8 for 15-46 and 865-880, 2 for 150-205; the item table's code
// (1 general items, 4-7 core parts, 9 curses, 10 blessings, ...) otherwise.
int itemCategory(int id);
// Repro items (429-431, 434-438, 495) and the powers the data bank lists.
bool isRepro(int id);
bool isDataBankPower(int id);
// The fusion item groups and the core aug groups, as the item table gives
// them; each appends its ids to a list.
struct FusionTable {
  std::vector<int> ids;
  void appendIds(std::vector<int>& out) const { out.insert(out.end(), ids.begin(), ids.end()); }
};
inline FusionTable fusionTable;
struct CoreAugGroups {
  std::vector<int> ids;
  void appendIds(std::vector<int>& out) const { out.insert(out.end(), ids.begin(), ids.end()); }
};
// What an item costs in a player's equip budget (negative: it gives capacity).
int itemEquipCost(int id);
bool isBankItem(int id);
// Items whose pickup effect is spent at once: 432, 433, 453 and 855.
inline bool isInstantItem(int id) { return id == 432 || id == 433 || id == 453 || id == 855; }
bool isListedPower(int id);
// The foe met for the first time within the last 7000 ms, else 0; cleared
// when asked.
int takeRecentUnlock(bool clear);
class sUnit;
// The nut spewer (enemy id 66) at the point, made by the level's enemy
// placement through the hook it sets (the placement sits above the rules),
// built as a client's when this machine is a co-op client. A spewer that was
// made starts now, gives no reward and is announced to the peer.
void spawnKillDropEnemy(float x, float y);
// "pdmg %d %d" to the peer.
void sendPlayerDamage(const sPlayer& player);
int countActiveSkulls();
// Rebuilds the item pools at a run start.
void refreshItemPools();
struct ItemPool {
  // A random item id of pool type 0-4 (0 item chests, 1 machines, 2 powers,
  // 3 core parts, 4 familiar drops) drawn with `random`; 0 when none.
  int pickRandom(int poolType, int random, bool bonus = false) const;
  // The items each pool type draws from (filled when the pools are built).
  std::array<std::vector<int>, 8> pools;
  // Whether entry i of the current mode's upgrade list is available.
  bool isAvailable(int i) const;
  // Buys a level of entry i of the current mode's upgrade list with its
  // bank currency: sound 221 and true, or sound 161 and false when maxed or
  // not affordable.
  bool buyUpgrade(int i);
  // The currency item an entry's next level is paid in and what it costs.
  int upgradeCurrency(const UnlockEntry& e) const {
    return e.bought ? e.upgradeCurrencyItem : e.currencyItem;
  }
  std::int64_t upgradeCost(const UnlockEntry& e) const {
    return e.bought ? static_cast<std::int64_t>(e.level + 1) * e.levelStep : e.price;
  }
  // The current mode's bank of a currency item (7 memoria, 852 potentia,
  // 853 the third count); null for any other item.
  Bank* bankOf(int currencyItem) const;
  // Appends up to `count` distinct items of the run's level pool, none of
  // them in `excluded` or `second` (one draw of the generator per item).
  void rollLevelItems(std::vector<int>& result, const std::vector<int>& excluded,
                      const std::vector<int>& second, int count, bool flag) const;
  // A random item of prototype pool 0 or 1 in neither list; 0 when none.
  int pickPrototype(int pool, const std::vector<int>& notIn, const std::vector<int>& alsoNotIn) const;
  // The item of the level pool collected least often (the first of equal
  // counts); `value` when the pool is empty.
  int lowestCount(int value) const;
  std::vector<int> levelItems;
  std::array<std::vector<int>, 2> prototypePools;
  // The pool's 930 item counters (the level load keeps a copy for a retry)
  // and the items' collection counts.
  std::array<std::int32_t, 930> counters{}, collected{};
  // Item 449 may be offered.
  bool allow449 = false;
  // The pool's exclusion flag per item id.
  std::array<bool, 930> excluded{};
  // At the first level of a fresh run: the draws of the run's table of 200
  // pre-rolled item values, then of 100 rounds of item choices from the item
  // pool, so the run's rand sequence moves on as far as the level load expects.
  void preRollRun();
};
inline ItemPool itemPool;
// An item, as opposed to the basic pickups (health, energy, currency) and
// the bank items.
bool isItemPickup(int id);
// Whether the item table excludes an item from the last-run record.
inline bool itemExcluded(int id) { return id <= 0 || id >= 512; }
// Game mode 4 with the run's mode-4 value set.
bool isGameMode4Flagged();

// --- Run end, kill rewards, third count and level end (kill_rewards.cpp) ---
// The theme's victory track (0 from the run's second loop on).
int victoryMusicTrack();
// The score bonus of a boss fight in the challenge modes: the full bonus for
// a fight without damage, less a point per point of the level's damage taken.
inline constexpr std::int32_t kBossFightBonus = 1000;
std::int32_t bossFightBonus();
// The object made when the level enters state 10 (the chase wall), which the
// render pass draws while it exists; the world lists own it.
sUnit* levelEndObject();

// The item and foe texts and the item tables the data files and the pools
// fill, with the tapes and the items' prices, values and bans.
struct ItemTables {
  // By item id and by foe id; an id without a record is absent.
  std::map<int, ItemText> itemTextTable, foeTexts;
  std::array<std::int8_t, 930> itemCategoryTable{};
  CoreAugGroups coreAugGroups;
  std::array<std::int32_t, 930> itemEquipCosts = [] {
    std::array<std::int32_t, 930> costs{};
    costs[25] = -3;
    costs[26] = -5;
    return costs;
  }();
  // The item pool's id lists A and B, ascending; rebuilt with the pools.
  std::vector<int> itemListA, itemListB;
  // The items' base prices (0: unpriced) and values.
  std::array<std::int32_t, 930> itemPrices{}, itemValues{};
  // The items run modifier 3 bans.
  std::array<bool, 930> bannedItems{};
  // The end shop's reward pools: run modes below 6, and the others.
  std::array<std::vector<int>, 2> endShopPools;
};
inline ItemTables itemTables;

// Encounter flags of the foe variants 1-72 (foe n's variants are n, n + 24
// and n + 48): the unlock save's unlock flags, so that what a player has met
// outlives the session.
inline std::array<bool, 256>& foeEncounterFlags = unlockState.unlockFlags;
// The data bank's foe (1-14 foes, 15-24 bosses) that a unit of the kind
// counts as; 0 for what is no foe: hazards, chests, keepers and walls.
int foeOfKind(int kind);
// A player has met a unit of the kind and variant: flags the foe variant
// (variant 5 is the foe's second, variant 6 its third) and, when it was not
// met before, makes the foe the recent unlock at the game clock.
void meetFoe(int kind, int variant);

// Ids 512 and above give record 0.
inline const TapeRecord& tapeRecord(int id) {
  return tapeRecords[id >= 0 && id < 512 ? static_cast<std::size_t>(id) : 0];
}
// The tapes the library lists, in its order: a choice in the list indexes them.
inline std::vector<const TapeRecord*> listedTapes() {
  std::vector<const TapeRecord*> tapes;
  for (const TapeRecord& t : tapeRecords)
    if (t.listed) tapes.push_back(&t);
  return tapes;
}

// The rules in force for the run: who takes part, its tables and tallies,
// what a retry restores, the run's results and the counts of the rules'
// events.
struct RunRules {
  RunParty runParty;
  RunTables runTables;
  bool hubRunFlag = false;
  // The game mode of the run before the current one.
  int previousGameMode = kGameModeStandard;
  std::array<RunTallyRecord, 10> runTally;
  // The foe met last for the first time and when (see takeRecentUnlock).
  int recentUnlock = 0;
  double recentUnlockTime = -1e9;
  // The run counters' 44-byte block that a retried level restores.
  std::array<std::uint8_t, 44> runCounterBlock{};
  // The run counters' hub value (4 while the run stands at the hub).
  int hubValue = 0;
  // Every listed item has reached its full count (the hub shopkeeper says so).
  bool arsenalComplete = false;
  // The banks of item 853, the third count (standard and game mode 5). The
  // unlock save keeps no value for it, so it lasts the process.
  Bank thirdCountStandard, thirdCountCampaign;
};
inline RunRules runRules;

// The death page names what hit the player when the hit took some of its
// health (from hpBefore to hpAfter) while it still stood: a hit that took
// nothing (a kind it is immune to, a dodge, a shield that held, a slowing
// touch), or one on a player already down, leaves the name of what last
// hurt it.
inline void nameKillerIfHurt(std::int64_t hpBefore, std::int64_t hpAfter, std::int32_t kind) {
  if (hpBefore > 0 && hpAfter < hpBefore) runRules.runTally[9].value = static_cast<std::uint32_t>(kind);
}

// The calls the run's rules make upward, into the level code that sets them
// at start-up.
struct RunHooks {
  // Writes the playthrough report's body from the token (the level code owns
  // the run's pieces).
  std::string (*playthroughReportWriter)(const std::string& token) = nullptr;
  // The unit made for the id at the point (null when none); the placement
  // only makes one where a room covers the point.
  sUnit* (*placeEnemyAt)(std::int32_t enemyId, float x, float y, bool clientBuild) = nullptr;
};
inline constinit RunHooks runHooks;
