// The options record, the save files' loads at start-up and their writers,
// and the text tables.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/options.h"

struct UserDataQuery;

// The loads of start-up; each query is kept until the loads are applied.
struct SaveLoads {
  std::shared_ptr<UserDataQuery> runSave, unlock, unlockParent, stats, binds, opt;
};
inline SaveLoads saveLoads;

bool startRunSaveLoad();
void startUnlockSaveLoad();
void startStatsLoad();
void startBindsLoad();
// 0 not started, 1 loading, 2 failed (no run save), 3 loaded.
int probeRunSave();
void applyUnlockSave();
void loadBinds_Check();
void loadStats_Check();

// The writers of the deferred save actions; each sets the save indicator.
void writeUnlockSave();
void saveBinds();
void saveopt();
void writeStats();
bool writeRunSave();
void writeCampaignSave();

// The run save "kelt.run" and its check file.
class RunSave {
 public:
  // Copies the running game into the run save.
  static void capture() { ++captures; }
  static void remove(bool keepPending);
  static inline int captures = 0;
  // Reads the loaded run save into the game; false when there is none.
  static bool load();
  // How many times the run has been saved; a capture at a level start makes it at least 1.
  static inline int saveCounter = 0;
};

// A campaign slot: its level records (flag bits 0 choice ball used, 1 shrine
// reward taken, 2 level done) and the count of levels it needs.
struct CampaignSlot {
  std::int32_t levelCount = 0;
  std::vector<std::uint32_t> levelFlags;
  bool inUse = false;
};
class Campaign {
 public:
  // Loads the three campaign files, once, and notes whether "kelt.run" exists.
  static void loadAll() { loaded = true; }
  static inline bool loaded = false;
  // The current slot's level records with flag bit 2 set.
  static int countLevelsWithBit2();
  // Copies the running game into the current slot.
  static void captureRun() { ++captures; }
  // Continues the current slot's campaign.
  static void resume() { ++resumes; }
  // Sets the run's counters from the current slot at a campaign start.
  static void restoreCounters() { ++counterRestores; }
  // Marks that the level's choice ball was used.
  static void markLevelBit0(int level);
  // The current slot's level record bit: 0 choice ball used, 1 shrine reward taken.
  static bool levelBit(int level, unsigned bit);
  static bool levelBit0(int level) { return levelBit(level, 0); }
  static void markLevelBit1(int level);
  // Puts the current slot's player details onto the player objects.
  static void applyToPlayers() {}
  static inline int captures = 0, resumes = 0, counterRestores = 0;
  static inline int currentSlot = 0;
  static inline std::array<CampaignSlot, 3> slots{};
};
bool isThereSaveData();

// The unlock save's counts and flags.
class LoadoutSave {
 public:
  static void reset() { ++resets; }
  static inline int resets = 0;
};

// The two bank counts of the current mode.
inline std::int32_t memoriaCount = 0, potentiaCount = 0;
inline void setMemoria(std::int32_t count) { memoriaCount = count; }
inline void setPotentia(std::int32_t count) { potentiaCount = count; }

// Text tables: key -> text of the loaded language.
void registerTextKeys();
// Reads a "|" table for a language; ends the game when the file cannot be read.
void loadTextTable(const std::string& path, int language);
// The same for the table's text, already read: each row's text for the
// language goes into `texts` by its key, and the key onto `keys`.
using TextTable = std::map<std::string, std::u16string, std::less<>>;
void readTextTable(std::string_view text, int language, TextTable& texts, std::vector<std::string>& keys);
// The keys the table loader has read, in the order read.
inline std::vector<std::string> textTableList;
class TextTables {
 public:
  // Makes the texts loaded for the new language the ones that are shown.
  static void rebuildLookups();
};
class StatStruct {
 public:
  static void refreshLabels() { ++labelRefreshes; }
  static inline int labelRefreshes = 0;
};
// The developer's debug menu, built from the options' debug-menu list.
class DebugMenu {
 public:
  static void buildTexts(Options& options, int, int);
  static inline int builds = 0;
  static inline std::vector<std::u16string> texts;
  // Raised when a debug menu entry changed a value; the menu step takes it.
  static inline bool changed = false;
};
std::u16string textByKey(std::string_view key);
// The text of a text id of the loaded language.
std::u16string textById(int id);

// The two unlocks a run can announce, and the record of the last run:
// difficulty, character, item, chunk id.
inline bool unlocksOwned[2] = {};
struct LastRunRecord {
  int difficulty = 0, character = 0, item = 0, chunkId = 0;
};
inline LastRunRecord lastRunRecord;
