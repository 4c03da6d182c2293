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
#include "game/core/text_tables.h"
#include "game/saves/campaign.h"
#include "game/saves/run_save.h"
#include "game/saves/unlock_save.h"

struct UserDataQuery;

// The options file "Zarn_opt001.opt".
bool loadOptions_Check();
void saveopt();

// The chunk service's settings file (its address and credential); the
// defaults when it is missing.
void loadChunkServiceSettings();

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
// The current mode's memoria bank.
std::int32_t memoriaCount();

// Raised when a debug menu entry changed a value; the menu step takes it.
class DebugMenu {
 public:
  bool changed = false;
};
inline DebugMenu debugMenu;

// The two unlocks a run can announce. The record of the last run is the
// unlock save's level-entry record (unlockState.levelEntry).
struct LastRunResult {
  bool unlocksOwned[2] = {};
};
inline LastRunResult lastRunResult;
