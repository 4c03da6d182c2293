// Level loading as the run flow and the co-op set-up use it: the level's
// set-up lines for the peer, and the level values the load leaves behind.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/stage_records.h"
#include "game/enemies/chest.h"

// The level's values that the load computes.
struct LevelLoadState {
  double bonusTime = 0;          // milliseconds
  float startX = 0, startY = 0;  // the players' start position
  bool explicitStart = false;    // a level-start object set the start position
  double startTime = 0;          // the level's start time (ms)
};
inline LevelLoadState levelLoad;
// What a run's start sets up for its players (the run rules read them).
struct RunStartState {
  std::int32_t runNumber[2] = {};  // a random number below 10000, in both places
  std::int32_t counter = 0;        // cleared with each new run number
  bool levelOneFlags[2] = {};
  bool hubFlag = false;
};
inline RunStartState runStart;

// Hands the loader's finished textures to the device until none is pending,
// keeping the window (and, when asked, the loading screen) alive.
void waitForTextureLoader(bool pumpScreen);
// Every twenty-first call at the hub (or with the effect-swap modifier):
// the effect drawables are unloaded and loaded again for the players.
void refreshLevelFx();
// At level 0 or 1 of a fresh run: the players' characters, the run number,
// the pending currency, the HUD and, at the hub, the players' places.
void prepareRunPlayers();
// When no present player stands (alive, with hit points or armour), every
// player who does not stands again with full health: the run or test that
// knocked them out is over, and a level with no one standing in it would end
// as it starts. A partner knocked out beside a standing player stays down for
// the revive machine the level builds.
void standDownedPlayersUp();
// The level-start object's outline: the midpoint of its second and third
// points becomes the players' start.
struct SpawnEntry;
void setLevelStartPoint(const SpawnEntry& entry);
// The scene room at cell (-50, -10), built and populated from a chunk.
void loadSceneRoom(const std::string& chunkName);

class Room;
// A room just built registers itself in the room grid, which holds it from
// then on (the level clear frees it); one that found no place goes at once.
// Gives the room the grid holds, or null.
Room* keepIfRegistered(std::unique_ptr<Room> room);

// The level load's snapshots for a retry: the item pool's counters and the
// run counters' 44-byte block as the level began.
struct LevelSnapshots {
  std::array<std::int32_t, 930> itemCounters{};
  std::array<std::uint8_t, 44> runBlock{};
};
inline LevelSnapshots levelSnapshots;
// What each level load sets, saves for a retry or clears, for the level's
// play and the next load.
struct LevelLoadMarks {
  // The level loaded is the tutorial: set by each level load (the co-op
  // client's and the title's too), cleared when its run is left for the main
  // menu. The theme alone cannot tell: it stays 14 behind the main menu after
  // the tutorial was left.
  bool tutorialLoaded = false;
  // The chests opened in the level (unit id, opened flag) and a second list
  // of the same kind; each load saves them for the next retry and empties them.
  // The first pair is the chests' own register (game/enemies/chest.h).
  std::vector<OpenedChest> secondChests, savedSecondChests;
  // The retry's flags: the kind-36 machines open their prompts again; a boss
  // level is retried from its checkpoint (and the mark that it was); the boss
  // gates that reset are opened up; a second flag the load clears.
  bool retryPromptFlag = false, bossRetryFlag = false, bossRetryMark = false, gateResetFlag = false;
  bool levelDesignerFlag = false;
  // The two level counters a load raises to at least 1.
  int levelCounters[2] = {};
  // The level designer's marks around a load: a level is loading, its end
  // flag, and a side room kept pending for the next level when asked.
  bool loadingMark = false, levelEndFlag = false;
  bool pendingSideRoom = false, keepPendingSideRoom = false;
  // The level timer's value at the level's start.
  double levelTimerValue = 0;
  // Two display flags that every load clears.
  bool displayFlags[2] = {};
};
inline LevelLoadMarks levelLoadMarks;

// The load's steps (their order is the load's).
void beginLevelLoad();
void keepRunForRetry(bool retry);
void placeResumedAndDownPlayers(bool retry);
// The host's players go to the level's start: in an editor test run to the
// test room's start, else to the start a level-start object set, else (a test
// run) to the first room's start point, or to (1, 12) when no room gives one;
// outside a test run without a level start they stay where they are.
void placePlayers();
void applyLevelRetry(bool retry);
void takeMusicFromEditor();
void saveChestLists(bool retry);
void prepareLevelArt(bool client);

struct CampaignLevel;
// The current campaign slot's record of the level (levels count from 1);
// none at level 0 or below, past the records, or (with "CAMPAIGN ERROR: %d")
// outside slots 0 to 2.
CampaignLevel* campaignLevelRecord(int level);
// Whether the level gets a prototype room: the campaign's record says, in
// other modes upgrade 19 and one draw in five.
bool prototypeWanted();
// The story visitor of the level's chunks (host only): enemy 55, 56 or 51
// at a random candidate point, else at the chest marker.
void placeStoryVisitor();
// The empty cells next to the level's rooms that show a filler backdrop (in
// themes 1, 5 and 14, not in an editor test). In theme 1 the rooms from the
// foyer on give the second backdrop, and the block left of the start, where
// the side rooms lie, is filled too.
struct FillerCell;
std::vector<FillerCell> computeFillerCells(int theme);

// Empties the set-up lines a co-op client is receiving (the skeleton's
// pieces): a session starts or ends, or the run is reset.
void resetReceivedSetupLines();

class Pickup;

// An entry of the stage-select list of the options' stage choice: the stage
// it picks (nothing else of an entry is read).
struct StageSelectEntry {
  std::int32_t stageId = 0;
};
// What level loading keeps from level to level of a run (and across runs).
struct RunLoadState {
  // Currency earned for the next run, paid out when it starts.
  std::int32_t pendingCurrency = 0;
  // A campaign prepares its players only once after it starts.
  bool campaignPlayersPrepared = false;
  // Calls of the effect refresh since its last refresh.
  int fxRefreshCalls = 0;
  // A level of the campaign slot began; the dry run built the campaign.
  std::array<bool, 4> campaignLevelStarted{};
  bool campaignReady = false;
  std::vector<StageSelectEntry> stageSelectList;
};
inline RunLoadState runLoadState;
// The run mode.
inline std::int32_t runModeOf() { return playMode.gameMode; }

// The stage of a level kind's theme: 12 to 17 for 1, 5, 10, 11, 6, 7, 18
// for 9, 19 for 8; other themes keep `stage`.
std::int32_t stageOfTheme(std::int32_t theme, std::int32_t stage);

// The set-up line writers: the four "li" lines, the "sk" line, the "lsti" line.
void writeStageLines(std::vector<std::string>& lines);
void writeModifierLine(std::vector<std::string>& lines);
void writeShopFlagsLine(std::vector<std::string>& lines);
// The lines of the objects the host made: every living unit of the rooms
// (the lotus boss followed by its spawn index) and then the lotus boss's
// spawn points; the pickups of the list; the machines of the kinds a peer
// rebuilds.
void writeUnitLines(std::vector<std::string>& lines);
void writePickupLines(std::vector<std::string>& lines, const std::vector<Pickup*>& pickups);
void writeMachineLines(std::vector<std::string>& lines);
// The set-up lines of a resynchronisation (no "lsti" line).
void writeSetupLines(std::vector<std::string>* lines);
