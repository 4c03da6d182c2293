// User files the platform refuses (a FIFO, a device, a folder, a link loop,
// a link out of the user folder, an oversized file): each load names the
// file, the reason and what the game does instead, and takes its defaults.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/net/chunk_service.h"
#include "game/saves/saves.h"

namespace {

using K = win32::testing::FileKind;

// Every module a load of these tests touches, back to program start.
void resetModules() {
  options = Options{};
  keyBindings = KeyBindings{};
  saveRecords.deferredActions = {};
  unlockState = UnlockState{};
  progressBanks.memoriaStandard = progressBanks.memoriaCampaign = progressBanks.potentiaStandard =
      progressBanks.potentiaCampaign = Bank{};
  clearStatValues();
  campaign.slots = {};
  campaign.currentSlot = -1;
  campaign.slotsHeld = false;
  campaign.slotFileMask = 0;
  // A record left pending would make startLoad() and isThereSaveData() return before they touch
  // the disk, so no refusal line for kelt.run could appear.
  runSave.record = {};
  applyChunkServiceSettings({});
}

// The modules under test are globals shared by the whole test program, so they are reset before
// each test and again after it.
class RefusedUserFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    resetModules();
    game.testPlatform().setDisplayModes({{800, 600}, {1920, 1080}});
    // mkfifo() does not create parent folders, so the user folder has to exist before a test puts
    // anything in it.
    std::filesystem::create_directories(zarn());
  }
  void TearDown() override { resetModules(); }
  std::filesystem::path zarn() const { return game.folder.path() / "docs/Zarn"; }

  zarn::testing::CoreFolder game;
  zarn::testing::LogCapture log;
};

// One user file of the table: the name to occupy, the calls that load it, and the whole log lines
// that must come out.
struct Kind {
  const char* file;
  std::function<void()> load;
  std::vector<std::string> lines;  // with REASON for the refusal's text
};

// Takes the line by value, so the table's text stays intact for the next kind. "kelt.run not read:
// REASON; no run to continue" with "is a folder, not a file" becomes "kelt.run not read: is a
// folder, not a file; no run to continue". Only the first REASON is replaced, and a line without
// one comes back unchanged.
std::string withReason(std::string line, const std::string& reason) {
  const auto at = line.find("REASON");
  return at == std::string::npos ? line : line.replace(at, 6, reason);
}

TEST_F(RefusedUserFiles, EachRefusalNamesTheFileTheReasonAndWhatIsDoneInstead) {
  const Kind kinds[] = {
      {"Zarn_opt001.opt",
       [] {
         options.init(1920, 1080);
         options.load();
       },
       {"Zarn_opt001.opt not found.  loading default options! (Zarn_opt001.opt REASON)"}},
      {"keltv103.key",
       [] {
         setKeyBindsPath();
         loadBinds();
       },
       {"keltv103.key not found.  loading default keys! (keltv103.key REASON)"}},
      {"keltv90.stat",
       [] {
         setStatsPath();
         loadStats();
       },
       {"keltv90.stat not found. loading defaults! (keltv90.stat REASON)"}},
      {"Zarnv001.sav",
       [] {
         setUnlockSavePath();
         loadUnlocks();
       },
       {"Zarnv001.sav not read: REASON; loading defaults"}},
      {"zarn1_ver001.cmp",
       [] { campaign.loadAll(); },
       {"zarn1_ver001.cmp not read: REASON; its campaign slot stays empty"}},
      {"kelt.run",
       [] {
         // Two lines are expected because the file is asked for twice. loadProbe() logs the first
         // and leaves nothing pending, so isThereSaveData() goes to the disk itself and logs the
         // second. The probe runs just once here, so the requests must be complete by then: its
         // answer 1 logs nothing.
         runSave.startLoad();
         runSave.loadProbe();
         isThereSaveData();
       },
       {"kelt.run not read: REASON; no run to continue",
        "isThereSaveData: kelt.run not found. (kelt.run REASON)"}},
      {"Zarn_chunkservice.cfg",
       [] { loadChunkServiceSettings(); },
       {"Zarn_chunkservice.cfg not read: REASON; the default address and credential are used"}},
  };
  // The default case stands for OverLimit, the one kind in the list below without a case of its
  // own. A new kind in that list needs its text here.
  const auto reason = [](K kind) -> std::string {
    switch (kind) {
      case K::Fifo: return "is a FIFO, not a regular file";
      case K::Device: return "is a device or socket, not a regular file";
      case K::Folder: return "is a folder, not a file";
      case K::LinkLoop: return "is a link that loops";
      case K::LinkToOutsideFile: return "is a link that leads outside its folder";
      default: return "is larger than its size limit";
    }
  };
  // The link's target exists and is just 200 bytes long, so neither a missing target nor the size
  // can be the cause of the refusal.
  const auto outside = game.folder.write("elsewhere/secret", std::string(200, 's'));
  std::vector<K> unmade;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.file);
    unmade = platform_testing::forEachFileKind(
        zarn() / k.file, {K::Fifo, K::Folder, K::LinkLoop, K::LinkToOutsideFile, K::OverLimit, K::Device},
        win32::kMaxUserFileBytes, outside, [&](K kind) {
          // Each kind starts from fresh modules and an empty log, so state or lines from the kind
          // before cannot satisfy the check.
          resetModules();
          log.clear();
          k.load();
          // Lines are compared whole, not by a part of their text, so extra or changed wording
          // fails as well.
          const auto lines = log.lines();
          for (const std::string& line : k.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), withReason(line, reason(kind))), lines.end())
                << withReason(line, reason(kind));
        });
    // The path may hold a folder, which remove_all() also takes. It must be free again, as
    // mkfifo() below fails on an existing name.
    std::filesystem::remove_all(zarn() / k.file);
  }
  // Opening a FIFO for reading can block until a writer comes, so a load that opened one would
  // stall the test; the guard exists before those loads start.
  win32::testing::HangGuard guard;
  // The defaults are taken in a refused file's place.
  ::mkfifo((zarn() / "keltv103.key").c_str(), 0644);
  ::mkfifo((zarn() / "Zarn_chunkservice.cfg").c_str(), 0644);
  // The stale values make the check below meaningful: the credential can only change if the
  // refused load puts the defaults in.
  applyChunkServiceSettings({"http://stale:1", "stale"});
  setKeyBindsPath();
  EXPECT_FALSE(loadBinds());
  EXPECT_EQ(keyBindings.key(0, 14), 1);
  loadChunkServiceSettings();
  EXPECT_EQ(chunkServiceSetup.chunkServiceCredential, "<zqx>");

  // A file that is simply missing keeps the kind's own line, without a reason.
  log.clear();
  // The loop has removed keltv90.stat and Zarnv001.sav, so both loads from here on meet a missing
  // file.
  setStatsPath();
  loadStats();
  EXPECT_TRUE(log.contains("keltv90.stat not found. loading defaults!"));
  setUnlockSavePath();
  loadUnlocks();
  // The log was cleared after the refusals, so a "not read" line here could only come from a
  // missing file being reported as a refused one.
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("not read"), std::string::npos) << line;
  // The skip comes last, so the kinds that could be made have been checked in full before the test
  // reports the others.
  if (!unmade.empty()) GTEST_SKIP() << platform_testing::unmadeKinds(unmade);
}

// The unlock save refused in the user folder is read from the folder above,
// and the line says so.
TEST_F(RefusedUserFiles, ARefusedUnlockSaveSaysItsFallbackIsRead) {
  ::mkfifo((zarn() / "Zarnv001.sav").c_str(), 0644);
  std::vector<std::uint8_t> image(1794, 0);
  // Read as a big-endian header word, the first four bytes 0, 0, 0, 4 give version 4.
  image[3] = 4;
  // docs is the parent of docs/Zarn, so this is the file the log line calls ../Zarnv001.sav.
  game.folder.write("docs/Zarnv001.sav", std::string(image.begin(), image.end()));
  win32::testing::HangGuard guard;
  setUnlockSavePath();
  // A load served by the fallback counts as a success, although the file in the user folder was
  // refused.
  EXPECT_TRUE(loadUnlocks());
  EXPECT_TRUE(log.contains("Zarnv001.sav not read: is a FIFO, not a regular file; reading ../Zarnv001.sav"));
}

}  // namespace
