/*
 * Turns the run record into a file image and back, and guards the image on disk with a separate
 * four-byte checksum file. Saving runs image(), then checkBytes(), then hands both to the platform
 * as one pair. At start-up startLoad() first settles a cut write and then requests both files;
 * loadProbe() is polled until they are complete, verifies them and passes the run file to read().
 * load() is the direct way and reads the run file without its check. A pending record
 * short-circuits both loads and isThereSaveData().
 */
#include "game/saves/run_save.h"

#include <algorithm>

#include "game/core/data_checksum.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/saves/save_files.h"
#include "platform/win32/user_files.h"

namespace {

constexpr const char* kRunFile = "kelt.run";
constexpr const char* kCheckFile = "kelt.rnx";

// Carries the two requests from startLoad() to loadProbe(). They are set together, so the probe
// tests just `run` to see whether there is a request.
struct StartRequests {
  std::shared_ptr<UserDataQuery> run, check;
};
StartRequests startRequests;

// The check file holds the run file's checksum in its first four bytes,
// little-endian.
bool checkMatches(const UserDataQuery& run, const UserDataQuery& check) {
  // An empty run file sums to 0, which a zeroed check file would match.
  if (run.data.empty() || check.data.size() < 4) return false;
  // Each byte is widened before its shift, since a byte of 128 or more shifted by 24 would not fit
  // a signed int. The bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
  const std::uint32_t stored =
      static_cast<std::uint32_t>(check.data[0]) | static_cast<std::uint32_t>(check.data[1]) << 8 |
      static_cast<std::uint32_t>(check.data[2]) << 16 | static_cast<std::uint32_t>(check.data[3]) << 24;
  std::uint32_t sum = 0;
  computeDataChecksum(run.data.data(), run.data.size(), sum);
  return sum == stored;
}

// The pair's verification with its log lines; false when the run file, the
// check file or their match is missing.
bool verifyPair(const std::shared_ptr<UserDataQuery>& run, const std::shared_ptr<UserDataQuery>& check) {
  // The run file has to be tested first: isThereSaveData() passes a null `check` when the run file
  // was not found.
  if (!loadFound(run)) {
    logLine("isThereSaveData: kelt.run not found." + refusalNote(run));
    return false;
  }
  logLine("isThereSaveData: kelt.run found!");
  if (!loadFound(check)) {
    logLine("isThereSaveData: kelt.rnx not found." + refusalNote(check));
    return false;
  }
  logLine("isThereSaveData: kelt.rnx found!");
  if (!checkMatches(*run, *check)) {
    logLine("isThereSaveData: kelt.rnx failed verification!");
    return false;
  }
  logLine("isThereSaveData: kelt.rnx verified!");
  return true;
}

}  // namespace

void RunSave::finishCutWrite() {
  if (!platform) return;
  const std::string pendingCheck = win32::pendingUserFileName(kCheckFile);
  const auto check = loadUserFileNow(pendingCheck.c_str());
  if (loadFound(check)) {
    const auto run = loadUserFileNow(kRunFile);
    // The new check is compared with the run file under its final name. It matches once the new
    // run file has been renamed; before that the old run file is still there and the sums differ,
    // so the leftovers are just deleted below.
    if (loadFound(run) && checkMatches(*run, *check)) platform->renameUserFile(pendingCheck, kCheckFile);
  }
  platform->deleteUserFile(win32::pendingUserFileName(kRunFile));
  platform->deleteUserFile(pendingCheck);
}

namespace {
// A negative value turns into a huge unsigned one and ends at the cap too: with a cap of 255, 300
// and -1 both give 255, while 7 stays 7.
std::uint32_t capped(std::int32_t v, std::uint32_t cap) {
  return std::min(static_cast<std::uint32_t>(v), cap);
}

}  // namespace

// The order and widths here must mirror read(). The part before the stage history has a fixed
// size: 28 bytes of header and numbers, 8 of stage choices and 1024 of counters, so the history
// starts at byte 1060.
std::vector<std::uint8_t> RunSave::image() {
  const RunSaveRecord& r = record;
  SaveWriter out;
  out.header(kRunSaveVersion);
  out.be32(static_cast<std::uint32_t>(r.currency));
  out.be32(static_cast<std::uint32_t>(r.secondCounter));
  out.be64(r.seed);
  out.be64(r.playTime);
  for (const StageChoice& c : r.stageChoices) {
    out.u8(static_cast<std::uint32_t>(c.stage));
    out.u8(static_cast<std::uint32_t>(c.theme));
  }
  for (const std::int32_t c : r.itemCounters) out.u8(capped(c, 255));
  // The counters fill a field of 1024 bytes; with 930 of them, 94 zeros follow.
  out.zeros(1024 - r.itemCounters.size());
  // The history has no stored length and ends at the "#". That byte is 35, outside the stages 1 to
  // 21 that read() keeps, so such a stage cannot be taken for the end.
  for (const std::int32_t s : r.stageHistory) out.u8(static_cast<std::uint32_t>(s));
  out.text("#");
  out.u8(static_cast<std::uint32_t>(r.playerCount));
  for (const PlayerDetails& p : r.players) p.writeBlock(out, PlayerDetails::Form::Run);
  // The record has 930 flags, but the file takes the first 512, packed into 64 bytes.
  out.flags(r.itemFlags, 512);
  out.u8(std::min(static_cast<std::uint32_t>(r.modeValue), 127u));
  out.u8(static_cast<std::uint32_t>(r.gameMode));
  // A member of a local is not moved by a plain return, so the move avoids a copy of the whole
  // image.
  return std::move(out.bytes);
}

// Lowest byte first, as checkMatches() reads it, unlike the big-endian numbers inside the run
// file.
std::array<std::uint8_t, 4> RunSave::checkBytes(std::span<const std::uint8_t> runFile) {
  std::uint32_t sum = 0;
  computeDataChecksum(runFile.data(), runFile.size(), sum);
  return {static_cast<std::uint8_t>(sum), static_cast<std::uint8_t>(sum >> 8),
          static_cast<std::uint8_t>(sum >> 16), static_cast<std::uint8_t>(sum >> 24)};
}

bool RunSave::write() {
  // Nothing is deleted first: the old pair stays until the new one replaces it.
  const std::vector<std::uint8_t> run = image();
  const auto check = checkBytes(run);
  const auto request =
      platform ? platform->saveUserFilePair(kRunFile, run, kCheckFile, {check.begin(), check.end()})
               : nullptr;
  // The saving marker goes off either way; only a finished pair is a save.
  saveRecords.saveActivitySignal = 2;
  return request && request->state == 2;
}

// Does not judge the data: bytes missing at the end read as 0, and the record still becomes
// pending. A caller that needs a verified run checks the pair first, as loadProbe() does.
void RunSave::read(std::span<const std::uint8_t> bytes) {
  RunSaveRecord& r = record;
  r.currency = r.secondCounter = 0;
  r.seed = 0;
  r.players.clear();
  r.stageHistory.clear();
  r.playerCount = 0;
  SaveReader in(bytes);
  const int version = in.version();
  r.currency = static_cast<std::int32_t>(in.be32());
  r.secondCounter = static_cast<std::int32_t>(in.be32());
  r.seed = in.be64();
  r.playTime = in.be64();
  for (StageChoice& c : r.stageChoices) {
    c.stage = in.u8();
    c.theme = in.u8();
  }
  // With fewer than 1024 bytes left the span is empty and the reader stands at the end, so all
  // counters become 0 rather than a part of them.
  const auto counters = in.bytes(1024);
  for (std::size_t i = 0; i < r.itemCounters.size(); ++i)
    r.itemCounters[i] = i < counters.size() ? counters[i] : 0;
  while (in.left() > 0 && !in.at("#")) {
    const std::uint8_t stage = in.u8();
    if (stage >= 1 && stage <= 21) r.stageHistory.push_back(stage);
  }
  // At the end of the data there is no "#" to step over, and a skip of 0 does not mark the reader
  // short.
  in.skip(std::min<std::size_t>(1, in.left()));
  const int stored = in.u8();
  if (stored < 1) logLine("RUNSAVEWARNING: playerCount < 1");
  if (stored > 2) logLine("RUNSAVEWARNING: playerCount > 2");
  // A count of 0 has no block to read: its one record keeps the defaults.
  r.playerCount = std::clamp(stored, 1, 2);
  r.players.resize(static_cast<std::size_t>(r.playerCount));
  // Counts by the stored number, not the clamped one: 0 reads no block, 3 reads two.
  for (int i = 0; i < std::min(stored, 2); ++i)
    r.players[static_cast<std::size_t>(i)].readBlock(in, PlayerDetails::Form::Run, version);
  if (version >= 73) {
    std::array<bool, 512> flags{};
    in.flags(flags, 512);
    std::copy(flags.begin(), flags.end(), r.itemFlags.begin());
  }
  if (version >= 74) {
    r.modeValue = in.u8();
    r.gameMode = in.u8();
  } else {
    r.modeValue = 0;
  }
  r.pending = true;
}

bool isThereSaveData() {
  if (runSave.record.pending) return true;
  const auto run = loadUserFileNow(kRunFile);
  // Without a run file the check file is not loaded at all; verifyPair() just logs the reason.
  if (!loadFound(run)) return verifyPair(run, nullptr);
  return verifyPair(run, loadUserFileNow(kCheckFile));
}

bool RunSave::load() {
  if (record.pending) return true;
  const auto run = loadUserFileNow(kRunFile);
  if (!loadFound(run)) {
    logLine("kelt.run not found." + refusalNote(run));
    return false;
  }
  logLine("kelt.run found!");
  read(loadedBytes(*run));
  return true;
}

bool RunSave::startLoad() {
  if (record.pending) return true;
  // Must come before the requests, because it may put a new check file in place of the old one.
  finishCutWrite();
  startRequests.run = startUserFileLoad(kRunFile);
  startRequests.check = startUserFileLoad(kCheckFile);
  return true;
}

int RunSave::loadProbe() {
  StartRequests& s = startRequests;
  if (!s.run) return 0;
  if (!loadComplete(s.run) || !loadComplete(s.check)) return 1;
  // Moving the requests out makes a finished load report its result once; the next call returns 0
  // until startLoad() runs again.
  const auto run = std::move(s.run);
  const auto check = std::move(s.check);
  if (!loadFound(run)) {
    logRefusedLoad(run, "no run to continue");
    return 2;
  }
  // A pair whose check fails is not offered and stays on disk.
  if (!verifyPair(run, check)) return 2;
  logLine("kelt.run found!");
  read(loadedBytes(*run));
  return 3;
}

void RunSave::remove(bool clearPending) {
  // Done before the platform test, so it works without a platform. If `clearPending` is false, the
  // record still counts as a run to continue after its files are deleted.
  if (clearPending) record.pending = false;
  if (!platform) return;
  platform->deleteUserFile(kRunFile);
  platform->deleteUserFile(kCheckFile);
  platform->fileServiceTick();
}
