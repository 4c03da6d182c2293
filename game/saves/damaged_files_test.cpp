// Progress, statistics and options files of another length than their
// layout: every part wholly in the file is kept and the rest takes its
// defaults, one line names the file and what was kept, and the file's bytes
// are kept once beside it before the next save writes it whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/test_support.h"
#include "game/saves/saves.h"
#include "platform/testing/restore.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A part of a layout, as the file's own table gives it.
struct Part {
  std::string name;
  std::size_t at, end;
};

// One file kind: its layout, and its module's start, load and save steps.
struct FileKind {
  std::string file;
  std::size_t size;
  std::vector<Part> parts;
  std::function<void()> start;  // the module as the program starts it
  std::function<void()> fill;   // values unlike any default, in memory
  std::function<bool()> load;   // the start-up's set-path and load steps
  std::function<void()> save;   // the deferred save's action
};

void resetUnlocks() {
  unlockState = UnlockState{};
  tapeRecords = {};
  unlockSaveHubFlag = menuFlags.stage14Restart = false;
  progressBanks.memoriaStandard = progressBanks.memoriaCampaign = progressBanks.potentiaStandard =
      progressBanks.potentiaCampaign = Bank{};
  playMode.gameMode = 0;
  // The lists the start-up builds before it reads the save.
  for (auto* list : {&unlockState.standardUpgrades, &unlockState.campaignUpgrades})
    *list = {{0, 0, false}, {3, 0, false}, {127, 0, false}};
}

void fillUnlocks() {
  setUnlockSavePath();
  UnlockState& s = unlockState;
  progressBanks.memoriaStandard = {12345, 300};
  progressBanks.potentiaStandard = {678, 40};
  progressBanks.memoriaCampaign = {4321, 250};
  progressBanks.potentiaCampaign = {77, 60};
  unlockSaveHubFlag = true;
  s.levelEntry.set(9, -2, 40000, 520);
  s.discoveredItems[0] = s.discoveredItems[511] = true;
  s.progressFlags[0] = s.progressFlags[31] = true;
  s.unlockFlags[0] = s.unlockFlags[255] = true;
  s.itemCounters[0] = 11;
  s.itemCounters[255] = 99;
  s.progressBytes = {true, true, true};
  s.valuePairs[0] = {1, 2};
  s.valuePairs[3] = {3, 4};
  s.standardUpgrades = {{0, 2, true}, {3, 1, false}, {127, 3, true}};
  s.campaignUpgrades = {{0, 5, true}, {3, 4, true}, {127, 6, false}};
  tapeRecords[0].unlocked = tapeRecords[511].unlocked = true;
}

FileKind unlockKind() {
  return {"Zarnv001.sav",
          1794,
          {{"banks", 4, 24},
           {"first-run flag", 36, 37},
           {"level-entry record", 37, 43},
           {"discovered items", 43, 107},
           {"progress flags", 107, 111},
           {"unlock flags", 111, 143},
           {"item counters", 143, 1167},
           {"progress bytes", 1167, 1170},
           {"value pairs", 1170, 1186},
           {"standard upgrades", 1186, 1442},
           {"chunk-record flags", 1442, 1506},
           {"gain totals", 1506, 1526},
           {"mode-5 upgrades", 1538, 1794}},
          resetUnlocks,
          fillUnlocks,
          [] {
            setUnlockSavePath();
            return loadUnlocks();
          },
          saveUnlocks};
}

FileKind statsKind() {
  FileKind k{"keltv90.stat",
             1004,
             {},
             clearStatValues,
             [] {
               setStatsPath();
               for (std::size_t i = 0; i < saveRecords.statistics.size(); ++i)
                 saveRecords.statistics[i].value = static_cast<std::uint32_t>(1000 * i + 7);
             },
             [] {
               setStatsPath();
               return loadStats();
             },
             saveStats};
  for (std::size_t b = 0; b < 5; ++b)
    k.parts.push_back({"block " + std::to_string(b), 4 + 200 * b, 204 + 200 * b});
  return k;
}

FileKind optionsKind(zarn::testing::CoreFolder& game) {
  FileKind k{"Zarn_opt001.opt",
             81,
             {},
             [] { options = Options{}; },
             // Read from a whole file, so that every byte is one the game writes.
             [&game] {
               Bytes image{0, 0, 0, 2};
               for (int id = 0; id <= 76; ++id)
                 if (id != 62)
                   image.push_back(static_cast<std::uint8_t>(id == 1 ? 0 : id % 2 + (id % 5 == 0)));
               image.push_back(4);
               game.folder.write("docs/Zarn/Zarn_opt001.opt", std::string(image.begin(), image.end()));
               options.init(1920, 1080);
               options.load();
             },
             [] {
               options.init(1920, 1080);
               return options.load();
             },
             saveopt};
  for (int id = 0; id <= 76; ++id)
    if (id != 62) {
      const std::size_t at = 4 + k.parts.size();
      k.parts.push_back({"option " + std::to_string(id), at, at + 1});
    }
  k.parts.push_back({"remembered character", 80, 81});
  return k;
}

class DamagedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    game.testPlatform().setDisplayModes({{800, 600}, {1280, 800}, {1920, 1080}});
    fs::create_directories(zarn());
    resetAll();
  }
  static void resetAll() {
    resetUnlocks();
    clearStatValues();
    options = Options{};
  }
  fs::path zarn() const { return game.folder.path() / "docs/Zarn"; }
  void put(const fs::path& file, const Bytes& b) {
    game.folder.write(fs::relative(file, game.folder.path()).string(), std::string(b.begin(), b.end()));
  }
  static Bytes get(const fs::path& file) {
    const std::string s = win32::testing::TestFolder::read(file);
    return Bytes(s.begin(), s.end());
  }
  // The lines the damage logged.
  std::vector<std::string> warnings() {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
      if (line.starts_with("SAVEWARNING: ")) out.push_back(line);
    return out;
  }
  // The file a save writes from the module's state after `prepare`.
  Bytes savedAfter(const FileKind& k, const std::function<void()>& prepare) {
    k.start();
    prepare();
    k.save();
    return get(zarn() / k.file);
  }

  // What the modules' start steps set, put back as it was after the test.
  platform_testing::Restore<UnlockState, decltype(tapeRecords), bool, bool, ProgressBanks,
                            decltype(playMode.gameMode), Options, decltype(saveRecords.statistics)>
      kept_{unlockState,   tapeRecords,       unlockSaveHubFlag, menuFlags.stage14Restart,
            progressBanks, playMode.gameMode, options,           saveRecords.statistics};
  zarn::testing::CoreFolder game;
  zarn::testing::LogCapture log;
  // The unlock save writes the current level's number into its record.
  platform_testing::Restore<int> level_{currentLevel.levelNumber};
};

// The first offset where two images differ, for the failure message.
std::size_t firstDifference(const Bytes& a, const Bytes& b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::size_t>(ia - a.begin());
}

// For each kind, a file cut at every part's edge and one byte inside it,
// empty, with its header cut, and with bytes past its end: the line names
// what was kept, the bytes are kept beside it, the next save writes every
// kept part as the file held it and the defaults for the rest, and the
// start after reads that file whole.
TEST_F(DamagedFiles, EachPartWhollyThereIsKeptAndTheNextSaveWritesTheFileWhole) {
  currentLevel.levelNumber = 3;
  for (const FileKind& k : {unlockKind(), statsKind(), optionsKind(game)}) {
    SCOPED_TRACE(k.file);
    const fs::path file = zarn() / k.file, copy = zarn() / (k.file + ".bad");
    fs::remove(file);
    const Bytes defaults = savedAfter(k, [&] { k.load(); });
    const Bytes whole = savedAfter(k, k.fill);
    ASSERT_EQ(whole.size(), k.size);
    ASSERT_EQ(defaults.size(), k.size);

    std::vector<std::size_t> lengths = {0, 3, k.size - 1, k.size + 7};
    for (const Part& p : k.parts) lengths.insert(lengths.end(), {p.end - 1, p.end});
    std::ranges::sort(lengths);
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    for (const std::size_t n : lengths) {
      SCOPED_TRACE(n);
      Bytes damaged = whole;
      damaged.resize(n, 0xA5);
      fs::remove(copy);
      put(file, damaged);
      k.start();
      log.clear();
      const bool parsed = k.load();

      std::size_t kept = 0;
      while (kept < k.parts.size() && k.parts[kept].end <= n) ++kept;
      EXPECT_EQ(parsed, kept > 0);
      const std::vector<std::string> lines = warnings();
      if (n == k.size) {
        EXPECT_TRUE(lines.empty());
        EXPECT_FALSE(fs::exists(copy));
        continue;
      }
      ASSERT_EQ(lines.size(), 1u);
      const std::string total = std::to_string(k.parts.size());
      const std::string what = kept == 0 ? "kept nothing, the defaults are loaded"
                               : kept == k.parts.size()
                                   ? "kept all " + total + " parts"
                                   : "kept " + std::to_string(kept) + " of " + total + " parts (" +
                                         k.parts[0].name + (kept > 1 ? " to " + k.parts[kept - 1].name : "") +
                                         "), not read from " + k.parts[kept].name + " on";
      const std::string head = n < k.size ? k.file + " is cut short at " + std::to_string(n) + " of " +
                                                std::to_string(k.size) + " bytes: " + what
                                          : k.file + " has 7 bytes past its " + std::to_string(k.size) +
                                                ": " + what + ", the bytes past the end are not read";
      const std::string where =
          n == 0 ? "it is empty, nothing to keep" : "its bytes are kept in " + k.file + ".bad";
      EXPECT_EQ(lines[0], "SAVEWARNING: " + head + "; " + where);
      if (n == 0) {
        EXPECT_FALSE(fs::exists(copy));
      } else {
        EXPECT_EQ(get(copy), damaged);
      }

      // The deferred save: the kept parts as the file held them, the
      // defaults elsewhere.
      Bytes expected = defaults;
      for (std::size_t i = 0; i < kept; ++i)
        std::copy(whole.begin() + static_cast<std::ptrdiff_t>(k.parts[i].at),
                  whole.begin() + static_cast<std::ptrdiff_t>(k.parts[i].end),
                  expected.begin() + static_cast<std::ptrdiff_t>(k.parts[i].at));
      k.save();
      const Bytes written = get(file);
      EXPECT_EQ(written, expected) << "first difference at " << firstDifference(written, expected);

      // The start after reads it whole and keeps what was kept; the copy
      // stays as it was.
      k.start();
      log.clear();
      EXPECT_TRUE(k.load());
      EXPECT_TRUE(warnings().empty());
      k.save();
      const Bytes again = get(file);
      ASSERT_EQ(again.size(), k.size);
      for (std::size_t i = 0; i < kept; ++i)
        for (std::size_t at = k.parts[i].at; at < k.parts[i].end; ++at)
          EXPECT_EQ(again[at], whole[at]) << k.parts[i].name << " at " << at;
      if (n > 0) {
        EXPECT_EQ(get(copy), damaged);
      }
    }
  }
}

// The bytes are kept once: the same damaged file loaded again leaves one
// copy, an earlier copy of other bytes stays as it is, and whatever else
// lies at the copy's name (a link out of the folder, a link to the save
// itself or to another file of the folder, a FIFO) is replaced, never
// followed; a folder there is named.
TEST_F(DamagedFiles, TheDamagedBytesAreKeptOnceAndNeverThroughALink) {
  const FileKind k = unlockKind();
  k.fill();
  k.save();
  Bytes damaged = get(zarn() / k.file);
  damaged.resize(1000);
  const fs::path copy = zarn() / (k.file + ".bad");
  const fs::path outside = game.folder.write("elsewhere/secret", "secret");
  const fs::path other = zarn() / "other.sav";
  const Bytes otherBytes{0, 0, 0, 9, 9, 9};
  const std::string kept = "its bytes are kept in Zarnv001.sav.bad";
  const struct Case {
    const char* name;
    std::function<void()> make;
    std::string note;  // how the line ends
    Bytes copied;      // what the copy holds after the save; empty: no file
  } cases[] = {
      {"no copy yet", [] {}, kept, damaged},
      {"the same bytes, loaded again", [&] { put(copy, damaged); }, kept, damaged},
      {"an earlier copy of other bytes",
       [&] {
         put(copy, Bytes{0, 0, 0, 4, 1});
       },
       "Zarnv001.sav.bad holds an earlier damaged copy and stays as it is; these bytes are not kept",
       Bytes{0, 0, 0, 4, 1}},
      {"a link out of the folder", [&] { fs::create_symlink(outside, copy); }, kept, damaged},
      {"a link to the save itself", [&] { fs::create_symlink(zarn() / k.file, copy); }, kept, damaged},
      {"a link to another file of the folder",
       [&] {
         put(other, otherBytes);
         fs::create_symlink(other, copy);
       },
       kept, damaged},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(copy.c_str(), 0644), 0); }, kept, damaged},
      {"a folder",
       [&] { fs::create_directories(copy / "inner"); },
       "its bytes could not be kept in Zarnv001.sav.bad",
       {}},
  };
  win32::testing::HangGuard guard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(copy);
    fs::remove(other);
    c.make();
    put(zarn() / k.file, damaged);
    k.start();
    log.clear();
    EXPECT_TRUE(k.load());
    const std::vector<std::string> lines = warnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("; " + c.note)) << lines[0];
    k.save();  // the deferred save writes the file whole
    EXPECT_EQ(get(zarn() / k.file).size(), 1794u);
    if (!c.copied.empty()) {
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(copy)));
      EXPECT_EQ(get(copy), c.copied);
    }
    EXPECT_EQ(win32::testing::TestFolder::read(outside), "secret");
    // A file a link led to keeps what it held.
    if (fs::exists(other)) {
      EXPECT_EQ(get(other), otherBytes);
    }
    // Nothing else is left beside the file: one copy, no temporary.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(zarn()))
      if (e.path() != other) names.push_back(e.path().filename().string());
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Zarnv001.sav", "Zarnv001.sav.bad"}));
  }
  EXPECT_TRUE(fs::is_directory(copy / "inner"));
}

// A damaged save read from the folder above is never written over (saves go
// to the user folder): its kept parts are read, and no copy is made.
TEST_F(DamagedFiles, ADamagedFallbackSaveIsReadAndLeftAsItIs) {
  const FileKind k = unlockKind();
  k.fill();
  k.save();
  Bytes damaged = get(zarn() / k.file);
  damaged.resize(1793);
  fs::remove(zarn() / k.file);
  const fs::path above = zarn().parent_path() / k.file;
  put(above, damaged);
  k.start();
  EXPECT_TRUE(k.load());
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 12345);
  EXPECT_EQ(warnings(),
            (std::vector<std::string>{
                "SAVEWARNING: ../Zarnv001.sav is cut short at 1793 of 1794 bytes: kept 12 of 13 parts "
                "(banks to gain totals), not read from mode-5 upgrades on; it stays as it is"}));
  k.save();
  EXPECT_EQ(get(zarn() / k.file).size(), 1794u);
  EXPECT_EQ(get(above), damaged);
  EXPECT_FALSE(fs::exists(zarn() / "Zarnv001.sav.bad"));
  EXPECT_FALSE(fs::exists(zarn().parent_path() / "Zarnv001.sav.bad"));
}

}  // namespace
