// The lifetime statistics' names, peaks and their file "keltv90.stat".
#include <span>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/saves/save_files.h"
#include "game/saves/saves.h"

namespace {
// Empty until setStatsPath runs; saveStats passes it on with the message for a path not yet set.
std::string statsPath;
// Filled by setStatsPath and moved out by loadStats, so a started load is consumed once.
std::shared_ptr<UserDataQuery> statsRequest;

constexpr std::size_t kBlocks = 5, kPerBlock = 50;
}  // namespace

void nameStats() {
  static constexpr const char* kNames[20] = {
      "sssruns",        "ssswins",        "sssnotwins",    "ssstotalgametime", "rnskills",
      "rnsdamagedealt", "rnsdamagetaken", "rnsbiggesthit", "ssshighhp",        "ssshighnrg",
      "ssshighnuts",    "sssnutsspent",   "sssnutsfound",  "sssscfound",       nullptr,
      "rnslevel",       "sssbestattack",  "sssbestpwr",    "sssbestspeed",     "sssbestjump"};
  for (std::size_t b = 0; b < kBlocks; ++b)
    for (std::size_t r = 0; r < 20; ++r)
      saveRecords.statistics[b * kPerBlock + r].name = kNames[r] ? textByKey(kNames[r]) : u"???";
}

void setStatsPath() {
  nameStats();
  statsPath = "keltv90.stat";
  // Cleared before the load, because loadStats writes only the blocks it keeps and returns early
  // on a missing or old file.
  clearStatValues();
  statsRequest = startUserFileLoad(statsPath);
}

bool loadStats_Check() { return loadComplete(statsRequest); }

bool loadStats() {
  assertLoadComplete(loadStats_Check(), "loadStats_Check()");
  const std::shared_ptr<UserDataQuery> request = std::move(statsRequest);
  if (!loadFound(request)) {
    logLine("keltv90.stat not found. loading defaults!" + refusalNote(request));
    return false;
  }
  logLine("keltv90.stat found!");
  const std::span<const std::uint8_t> bytes = loadedBytes(*request);
  SaveReader in(bytes);
  const std::uint8_t version = in.version();
  if (version < 90 && !in.isShort()) {
    logLine("keltv90.stat contains an old version save file (older than v90).  loading defaults.");
    return false;
  }
  // A file of another length than its version's keeps every block it holds
  // whole; the blocks it lacks stay cleared. A header cut short names no
  // version: it is measured against the newest.
  const std::size_t blocks = version == 90 ? 3 : kBlocks;
  // Each end is the 4 header bytes plus 200 per block (50 values of 4 bytes). A version 90 file of
  // 450 bytes is measured against 604 and keeps the blocks ending at 204 and 404, so 100 values
  // are read.
  static constexpr FilePart kBlockParts[kBlocks] = {
      {"block 0", 204}, {"block 1", 404}, {"block 2", 604}, {"block 3", 804}, {"block 4", 1004}};
  const std::span<const FilePart> parts(kBlockParts, blocks);
  const std::size_t layoutSize = parts.back().end;
  if (bytes.size() != layoutSize) reportUnevenFile(statsPath, bytes, layoutSize, parts);
  const std::size_t kept = partsWithin(parts, bytes.size());
  for (std::size_t i = 0; i < kept * kPerBlock; ++i) saveRecords.statistics[i].value = in.be32();
  return kept > 0;
}

void saveStats() {
  SaveWriter out;
  out.header(91);
  for (const StatRecord& r : saveRecords.statistics) out.be32(r.value);
  writeUserFile(statsPath, out, "ERROR: save called (statstruct) but save path has not been set :(");
}

void recordPeakStats(std::int64_t health, std::int64_t energy, std::uint32_t jump, std::uint32_t speed,
                     std::uint32_t attack, std::uint32_t power, std::uint32_t nuts) {
  if (saveRecords.statisticsBlock < 0 || saveRecords.statisticsBlock >= static_cast<int>(kBlocks)) return;
  StatRecord* block =
      &saveRecords.statistics[static_cast<std::size_t>(saveRecords.statisticsBlock) * kPerBlock];
  // A stored 250000 gives way to 300, since it is above 10000 and divisible by 1000; a stored 900
  // does not.
  const auto raise = [&](std::size_t record, std::uint32_t value) {
    std::uint32_t& stored = block[record].value;
    // A value once kept in thousandths is replaced even by a smaller one.
    if (value > stored || (stored > 10000 && stored % 1000 == 0)) stored = value;
  };
  // Health and energy arrive in thousandths and are cut to whole units, 250999 to 250; the other
  // values are stored as given. The record numbers are positions in kNames.
  raise(8, static_cast<std::uint32_t>(health / 1000));
  raise(9, static_cast<std::uint32_t>(energy / 1000));
  raise(19, jump);
  raise(18, speed);
  raise(16, attack);
  raise(17, power);
  raise(10, nuts);
}
