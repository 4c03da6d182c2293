// The save files and their steps (set path and start loading, load-complete
// check, load, save), the run save, the campaigns and the text tables.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/options.h"
#include "game/saves/run_save.h"
#include "game/saves/text_tables.h"
#include "game/saves/unlock_save.h"

struct UserDataQuery;

// The options file "Zarn_opt001.opt".
bool loadOptions_Check();
void saveopt();

// The key bindings file "keltv103.key".
void setKeyBindsPath();
bool loadBinds_Check();
bool loadBinds();
void saveKeyBinds();
// The defaults of one player (1, any other value player 0); requests the save.
void setDefaultKeyBinds(int player);
// Binds a key (device 0) or controller button (device 1) of a player's
// action; false when refused.
bool rebindKey(int action, int device, int code, int player);
KeyBindings& keyBindingTable();

// The statistics file "keltv90.stat" and the statistics' names and peaks.
void setStatsPath();
bool loadStats_Check();
bool loadStats();
void saveStats();
void nameStats();
// Health and energy in thousandths.
void recordPeakStats(std::int64_t health, std::int64_t energy, std::uint32_t jump, std::uint32_t speed,
                     std::uint32_t attack, std::uint32_t power, std::uint32_t nuts);
std::int32_t getPotentia();

void writeCampaignSave();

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

// Raised when a debug menu entry changed a value; the menu step takes it.
class DebugMenu {
 public:
  static inline bool changed = false;
};

// The two unlocks a run can announce, and the record of the last run:
// difficulty, character, item, chunk id.
inline bool unlocksOwned[2] = {};
struct LastRunRecord {
  int difficulty = 0, character = 0, item = 0, chunkId = 0;
};
inline LastRunRecord lastRunRecord;
