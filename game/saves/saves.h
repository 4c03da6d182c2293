// The options record, the save files' loads at start-up and their writers,
// and the text tables.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/saves/options.h"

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
  static void capture() {}
  static void remove(bool keepPending);
};
bool isThereSaveData();

class sPlayer;
// The campaign slots; the current slot's player details go onto the player
// objects when a player joins a campaign run.
class Campaign {
 public:
  static void applyToPlayers() {}
};

// Text tables: key -> text of the loaded language.
void registerTextKeys();
// Reads a "|" table for a language; ends the game when the file cannot be read.
void loadTextTable(const std::string& path, int language);
void commitTextTables();
std::u16string textByKey(std::string_view key);
