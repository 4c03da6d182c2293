// The campaigns of game mode 5: three saved slots (and a fourth for a co-op
// client), their level records, map records and players, the per-level item
// and flag queries, their files "zarn%d_ver%03d.cmp", and the campaign map.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/owned_list.h"
#include "game/saves/player_details.h"

struct UserDataQuery;
class sPlayer;

struct RoomPiece {
  std::int32_t index = 0;
  std::int32_t roomKind = 3;
  std::string name;
  std::int32_t chunkValue = 0;
  std::array<std::int32_t, 4> roomValues{};
  bool operator==(const RoomPiece&) const = default;
};

struct CampaignLevelItem {
  std::int32_t id = 0;
  bool taken = false;
  bool operator==(const CampaignLevelItem&) const = default;
};

struct CampaignLevel {
  std::int32_t theme = 1;
  std::int32_t levelNumber = 1;
  std::int32_t badge = 0;
  std::vector<RoomPiece> pieces;
  std::int32_t pieceCount = 0;
  std::vector<CampaignLevelItem> items;
  std::int32_t itemCount = 0;
  bool generationFlag1 = true;
  bool generationFlag2 = false;
  std::int32_t generationValue = 0;
  // 1 choice ball used, 2 fight shrine done, 4 cleared, 8 one-time item placed.
  std::uint8_t flags = 0;
  bool operator==(const CampaignLevel&) const = default;
};

struct CampaignMapRecord {
  std::int32_t index = 0;
  std::int32_t value = 0;
  std::int32_t kind = 0;
  bool cleared = false;
  bool operator==(const CampaignMapRecord&) const = default;
};

struct CampaignSlot {
  std::vector<CampaignLevel> levels;
  std::int32_t levelCount = 0;
  std::vector<CampaignMapRecord> mapRecords;
  std::int32_t mapRecordCount = 0;
  std::int32_t currency = 0;
  std::int32_t secondCounter = 0;
  std::int32_t rerolls = 0;
  std::uint64_t seed = 0;
  std::uint64_t playTime = 0;
  std::int32_t gameMode = kGameModeCampaign;
  std::array<std::int32_t, 930> itemCounters{};
  std::array<bool, 930> itemFlags{};
  std::int32_t playerCount = 1;
  std::int32_t playersToCreate = 1;
  bool itemTaken = false;
  bool fileSeen = false;
  std::vector<PlayerDetails> players;
  bool operator==(const CampaignSlot&) const = default;
};

inline constexpr std::uint8_t kCampaignFileVersion = 85;

class Campaign {
 public:
  std::array<CampaignSlot, 4> slots{};
  int currentSlot = -1;
  bool slotsHeld = false;
  std::int32_t slotFileMask = 0;

  // 0-3 are kept, any other index becomes -1.
  void setCurrentSlot(int index);
  // The current slot: null (with "CAMPAIGN ERROR: %d") outside 0-2.
  CampaignSlot* current();

  // The steps between the slot and the running game (made by the player's
  // layer, which sees the run and the players).
  // A new campaign in the current slot: its counters, seed, tables and players afresh.
  void startNewInSlot();
  // Copies the running campaign and every player into the current slot.
  void captureRun(ListView<sPlayer> players);
  // Restores the campaign run of the current slot into the game and players.
  void resume(OwnedList<sPlayer>& players);
  // The two counters and the rerolls of a newly generated campaign.
  void restoreCounters();
  // Co-op: records 1 and up into players 1 and up.
  void applyToPlayers(ListView<sPlayer> players);

  // Level numbers count from 1; the item operations skip the last level.
  void markLevelItemTaken(int level, int itemId);
  bool isLevelItemTaken(int level, int itemId);
  void addLevelItem(int level, int itemId);
  void markCurrentLevelBit2();
  void markLevelBit0(int level) { markLevelBit(level, 0); }
  void markLevelBit1(int level) { markLevelBit(level, 1); }
  void markLevelBit3(int level) { markLevelBit(level, 3); }
  bool levelBit0(int level) { return levelBit(level, 0); }
  bool levelBit1(int level) { return levelBit(level, 1); }
  bool levelBit3(int level) { return levelBit(level, 3); }
  void markLevelBit(int level, unsigned bit);
  bool levelBit(int level, unsigned bit);
  int countLevelsWithBit2();
  bool anyItemTaken();
  std::string buildLevelSyncMessage();
  std::string buildPlayerSyncMessage();

  // The files.
  std::string slotFileName();
  bool loadAll();
  std::int32_t probeSlotFiles();
  // The current slot's file image.
  std::vector<std::uint8_t> image();
  // Reads a file image into the current slot; false (the slot left as it
  // was built, with "CAMPAIGN ERROR: damaged file %s") when its counts run
  // past its bytes.
  bool read(std::span<const std::uint8_t> bytes);
};
// The game's campaign slots and their files.
inline Campaign campaign;

bool writeCampaignSave();
void readCampaignSave(const UserDataQuery& loaded);

struct CampaignMapCell {
  bool present = false;
  bool cleared = false;
  std::int32_t kind = 0;
  std::int32_t value = 0;
  std::int32_t row = 0;
  std::int32_t column = 0;
  std::int32_t number = 0;
  bool operator==(const CampaignMapCell&) const = default;
};

class CampaignMap {
 public:
  std::vector<CampaignMapCell> cells;
  std::int32_t cellCounter = 0;
  // The map's columns, as the host's map sets them.
  std::int32_t campaignMapColumns = 3;

  // Appends a cell numbered and placed by the counter; none without columns.
  void addCell(std::int32_t kind, std::int32_t value, bool cleared);
  void pushCell(const CampaignMapCell& cell) { cells.push_back(cell); }
  bool cellCleared(int row, int column);
  std::int32_t cellNumber(int row, int column);
  std::int32_t cellKind(int row, int column);
  CampaignMapCell cellByNumber(int number);
  void markCellCleared(int row, int column);
  std::string buildSyncMessage();
  std::vector<CampaignMapCell>& instance() { return cells; }
  // Rebuilds the list from a slot's map records (a resume).
  void rebuildFrom(const CampaignSlot& slot);
};
// The running campaign's map.
inline CampaignMap campaignMap;

// The reroll count a campaign file older than version 82 gets: the level of
// upgrade 15 of the current mode (the run rules set it; 0 without).
inline int (*campaignRerollDefault)() = nullptr;
