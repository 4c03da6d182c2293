// Run rules as start-up and the frame read them: the item and run-modifier
// texts, the active run modifiers and the run's seeds.
#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <string>

// Read "data/c.bin" and "data/sku.bin"; each ends the game when it cannot.
void loadItemTextsPrimary(int language);
void loadItemTextsSecondary(int language);
void loadRunModifierNames(int language);

bool isSkullActive(int index);
void setSkullsFromMask(std::uint64_t mask);
void clearSkulls();
std::uint64_t activeSkullMask();
inline std::uint64_t skullMask = 0;

inline std::int64_t runSeed = 0;
// The run's stage number (14: back at the hub), the level restart and
// bonus-level requests, the level's time limit (0 none) and the configured
// starting level.
inline int runStageNumber = 0;
inline bool levelRestartRequested = false;
inline bool bonusLevelRequested = false;
inline double levelTimeLimit = 0;
inline int startingLevel = 1;
inline std::tm serviceDate{};

struct Skull {
  // Sets the service date from the server time; the weekly set steps back in
  // 6-hour units to a Wednesday. Without a server time the date stays.
  static void syncServiceDate(bool weekly);
};

// Who takes part in the run, rebuilt from the players when a run starts.
struct RunParty {
  bool character0 = false, character4 = false, character5 = false;
  bool character2or3 = false;
  bool otherCharacter = false;
  bool severalPlayers = false;
};
inline RunParty runParty;

// The level number plus twice run modifier 14's value; at least 2 in the
// challenge modes.
int difficultyLevel();

// The two run tables and the run flag that the hub clears.
struct RunTables {
  std::int32_t first[4] = {};
  std::int32_t second[4] = {};
};
inline RunTables runTables;
inline bool hubRunFlag = false;

// The game mode of the run before the current one.
inline int previousGameMode = 0;

// The item database's unlock flags.
class ItemDatabase {
 public:
  static void reset() { unlocked = false; }
  static void unlockAll() { unlocked = true; }
  static inline bool unlocked = false;
};

// Requests of the menu to the level rules, read each frame: request bytes by
// index (4, 5 and 7 are used) and a target value.
struct LevelRuleRequest {
  std::array<std::uint8_t, 8> requests{};
  std::int32_t target = 0;
};
inline LevelRuleRequest levelRuleRequest;

class PickupDisplay {
 public:
  // Rebuilds the notice's texts after a language change.
  static void refreshTexts() { ++textRefreshes; }
  static void layout(int, int) {}
  // Draws the picked-up item notice.
  static void draw() { ++draws; }
  static inline int textRefreshes = 0, draws = 0;
  // The notice shows while the game clock is before start + duration.
  static inline double start = 0, duration = 0;
};

void initNumericTables();
void buildPickupKinds();
void buildSkullTable();
void loadMemoryIndexIcons();
void clearLevelWorld(int flag);

struct ItemTableEntry {
  std::int16_t first = 0;
  std::int32_t second = 0;
  std::uint8_t rest[76] = {};
};
inline ItemTableEntry itemTable[512];

// Cleared by events of the run; the achievement checks of the run's end and
// of kills read them. The start-up and every run reset raise both.
inline bool achievementConditionFlags[2] = {true, true};

// The run's tallies, reset per run.
struct RunTallyRecord {
  std::uint32_t value = 0;
  std::u16string label;
};
inline std::array<RunTallyRecord, 10> runTally;

// The mode-4 value of the run state: non-zero marks a flagged mode-4 run.
inline std::int32_t mode4Value = 0;
// Game mode 4 with the run's mode-4 value set.
bool isGameMode4Flagged();
