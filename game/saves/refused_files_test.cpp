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
  deferredActions = {};
  unlockState = UnlockState{};
  memoriaStandard = memoriaCampaign = potentiaStandard = potentiaCampaign = Bank{};
  clearStatValues();
  Campaign::slots = {};
  Campaign::currentSlot = -1;
  Campaign::slotsHeld = false;
  Campaign::slotFileMask = 0;
  RunSave::record = {};
  applyChunkServiceSettings({});
}

class RefusedUserFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    resetModules();
    game.testPlatform().setDisplayModes({{800, 600}, {1920, 1080}});
    std::filesystem::create_directories(zarn());
  }
  void TearDown() override { resetModules(); }
  std::filesystem::path zarn() const { return game.folder.path() / "docs/Zarn"; }

  zarn::testing::CoreFolder game;
  zarn::testing::LogCapture log;
};

struct Kind {
  const char* file;
  std::function<void()> load;
  std::vector<std::string> lines;  // with REASON for the refusal's text
};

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
       [] { Campaign::loadAll(); },
       {"zarn1_ver001.cmp not read: REASON; its campaign slot stays empty"}},
      {"kelt.run",
       [] {
         RunSave::startLoad();
         RunSave::loadProbe();
         isThereSaveData();
       },
       {"kelt.run not read: REASON; no run to continue",
        "isThereSaveData: kelt.run not found. (kelt.run REASON)"}},
      {"Zarn_chunkservice.cfg",
       [] { loadChunkServiceSettings(); },
       {"Zarn_chunkservice.cfg not read: REASON; the default address and credential are used"}},
  };
  const struct {
    K kind;
    const char* reason;
  } refusals[] = {
      {K::Fifo, "is a FIFO, not a regular file"},
      {K::Device, "is a device or socket, not a regular file"},
      {K::Folder, "is a folder, not a file"},
      {K::LinkLoop, "is a link that loops"},
      {K::LinkToOutsideFile, "is a link that leads outside its folder"},
      {K::OverLimit, "is larger than its size limit"},
  };
  win32::testing::HangGuard guard;
  const auto outside = game.folder.write("elsewhere/secret", std::string(200, 's'));
  for (const Kind& k : kinds) {
    for (const auto& r : refusals) {
      SCOPED_TRACE(std::string(k.file) + " " + win32::testing::kindName(r.kind));
      std::filesystem::remove_all(zarn() / k.file);
      win32::testing::makeFileKind(zarn() / k.file, r.kind, win32::kMaxUserFileBytes, outside);
      resetModules();
      log.clear();
      k.load();
      const auto lines = log.lines();
      for (const std::string& line : k.lines)
        EXPECT_NE(std::find(lines.begin(), lines.end(), withReason(line, r.reason)), lines.end())
            << withReason(line, r.reason);
    }
    std::filesystem::remove_all(zarn() / k.file);
  }
  // The defaults are taken in a refused file's place.
  ::mkfifo((zarn() / "keltv103.key").c_str(), 0644);
  ::mkfifo((zarn() / "Zarn_chunkservice.cfg").c_str(), 0644);
  applyChunkServiceSettings({"http://stale:1", "stale"});
  setKeyBindsPath();
  EXPECT_FALSE(loadBinds());
  EXPECT_EQ(keyBindings.key(0, 14), 1);
  loadChunkServiceSettings();
  EXPECT_EQ(chunkServiceCredential, "<zqx>");

  // A file that is simply missing keeps the kind's own line, without a reason.
  log.clear();
  setStatsPath();
  loadStats();
  EXPECT_TRUE(log.contains("keltv90.stat not found. loading defaults!"));
  setUnlockSavePath();
  loadUnlocks();
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("not read"), std::string::npos) << line;
}

// The unlock save refused in the user folder is read from the folder above,
// and the line says so.
TEST_F(RefusedUserFiles, ARefusedUnlockSaveSaysItsFallbackIsRead) {
  ::mkfifo((zarn() / "Zarnv001.sav").c_str(), 0644);
  std::vector<std::uint8_t> image(1794, 0);
  image[3] = 4;
  game.folder.write("docs/Zarnv001.sav", std::string(image.begin(), image.end()));
  win32::testing::HangGuard guard;
  setUnlockSavePath();
  EXPECT_TRUE(loadUnlocks());
  EXPECT_TRUE(log.contains("Zarnv001.sav not read: is a FIFO, not a regular file; reading ../Zarnv001.sav"));
}

}  // namespace
