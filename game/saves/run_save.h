// The run save: one unfinished run, kept as "kelt.run" with its check file
// "kelt.rnx" (the run file's checksum). A captured or loaded run stays
// pending until it is applied or removed, and while it is pending it counts
// as a saved run whatever the disk holds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/owned_list.h"
#include "game/saves/player_details.h"

struct UserDataQuery;
class sPlayer;

struct StageChoice {
  std::int32_t stage = 0;
  std::int32_t theme = 0;
  bool operator==(const StageChoice&) const = default;
};

struct RunSaveRecord {
  std::int32_t currency = 0;
  std::int32_t secondCounter = 0;
  std::uint64_t seed = 0;
  std::uint64_t playTime = 0;
  std::array<StageChoice, 4> stageChoices{};
  std::array<std::int32_t, 930> itemCounters{};
  std::vector<std::int32_t> stageHistory;
  std::int32_t playerCount = 0;
  std::vector<PlayerDetails> players;
  std::array<bool, 930> itemFlags{};
  std::int32_t modeValue = 0;
  std::int32_t gameMode = kGameModeStandard;
  bool pending = false;
  bool operator==(const RunSaveRecord&) const = default;
};

inline constexpr std::uint8_t kRunSaveVersion = 75;

class RunSave {
 public:
  RunSaveRecord record;

  // Copies the running game and its local players into the record and
  // makes it pending (made by the player's layer, with apply).
  void capture(ListView<sPlayer> players);
  // Puts the record back into the game and the players (adding players up
  // to its count, dropping those not local) and clears pending.
  void apply(OwnedList<sPlayer>& players);
  // Writes the pair: both new files are whole on disk before either
  // replaces its old one.
  bool write();
  // Reads "kelt.run" into the record unless one is pending; false when the
  // file is missing.
  bool load();
  // Start-up: finishes or drops a pair write that a kill cut short, then
  // asks for the pair.
  bool startLoad();
  // A pair write killed between its two renames left the new check file
  // beside the new run file: the rename is finished. Any other leftover of a
  // cut write is dropped, and the old pair stays.
  void finishCutWrite();
  // 0 no request, 1 loading, 2 no run to continue (missing or failing its
  // check), 3 found: the record is read and pending.
  int loadProbe();
  // Deletes the pair; with `clearPending` the record is no longer pending.
  void remove(bool clearPending);

  // The run file image of the record.
  std::vector<std::uint8_t> image();
  // Reads a run file image into the record and makes it pending.
  void read(std::span<const std::uint8_t> bytes);
  // The check file's bytes for a run file image.
  std::array<std::uint8_t, 4> checkBytes(std::span<const std::uint8_t> runFile);

  // How many times the run has been saved; a capture at a level start makes it at least 1.
  int saveCounter = 0;
};
// The run to continue and its files.
inline RunSave runSave;

// A run to continue: pending, or a pair on disk whose check matches.
bool isThereSaveData();
