// Runs the built game headless on a copy of its installed layout.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/platform/test_support.h"
#include "platform/testing/restore.h"
#include "platform/win32/test_folder.h"

namespace {
namespace fs = std::filesystem;
using win32::testing::TestFolder;

class GameProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder / "docs");  // the user's documents folder
    for (const auto& entry : fs::directory_iterator(ZARN_GAME_DIR)) {
      const auto name = entry.path().filename().string();
      if (name == "editor" || name == "log.txt" || name == "netlog.txt") continue;
      fs::create_directories(folder / "game");
      fs::copy(entry.path(), folder / ("game/" + name), fs::copy_options::recursive);
    }
  }

  // The exit code of one run.
  int run(const std::string& extraEnv = "", const std::string& args = "--headless --frames 120") {
    const std::string command = "cd '" + (folder / "game").string() + "' && XDG_DOCUMENTS_DIR='" +
                                (folder / "docs").string() + "' LOCALAPPDATA='" + (folder / "lad").string() +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + extraEnv + " ./zarn " +
                                args + " >'" + (folder / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The messages of "log.txt", without their time stamps.
  std::vector<std::string> messages() {
    return zarn::testing::logMessages(TestFolder::read(folder / "game/log.txt"));
  }

  std::vector<std::string> withPrefix(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& m : messages())
      if (m.starts_with(prefix)) out.push_back(m);
    return out;
  }

  bool logged(const std::string& message) {
    for (const auto& m : messages())
      if (m == message) return true;
    return false;
  }

  // A record's lines, one a frame.
  static std::vector<std::string> linesOf(const std::string& record) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; at < record.size(); at = end + 1) {
      end = record.find('\n', at);
      lines.push_back(record.substr(at, end - at));
    }
    return lines;
  }

  TestFolder folder;
};

TEST_F(GameProgram, StartsRunsTheLoopAndShutsDown) {
  ASSERT_EQ(run(), 0) << TestFolder::read(folder / "out.txt");
  const std::vector<std::string> expected = {
      "INITSEQ start",    "INITSEQ GV/GO done",  "INITSEQ SEH BT TD CD PW",
      "INITSEQ CV START", "INITSEQ CV RESULT 1", "INITSEQ CV SUCCESS",
      "INITSEQ fWin",     "INITSEQ PU SB",       "INITSEQ pre LOI",
      "INITSEQ LO PUTEX", "INITSEQ sound",       "INITSEQ MC",
      "INITSEQ preFX",    "INITSEQ PD",          "INITSEQ buff",
      "INITSEQ BT init",  "INITSEQ postFX",      "INITSEQ complete"};
  EXPECT_EQ(withPrefix("INITSEQ"), expected);
  // The load time follows the start-up; the frames then load the title.
  const auto all = messages();
  const auto complete = std::find(all.begin(), all.end(), "INITSEQ complete");
  ASSERT_NE(complete, all.end());
  EXPECT_TRUE(
      std::any_of(complete, all.end(), [](const std::string& m) { return m.starts_with("TIME TO LOAD: "); }));
  EXPECT_TRUE(logged("LOADLEVEL: -1"));
  EXPECT_TRUE(withPrefix("STEAMBUILD").empty());
  EXPECT_FALSE(logged("Exit game called."));
  EXPECT_TRUE(TestFolder::read(folder / "game/log.txt").starts_with("debug log activated\n"));
  // The banks hold every event of the sound tables: only the entries that
  // name no event fail their lookup.
  EXPECT_EQ(TestFolder::read(folder / "out.txt").find("FMOD Initialization Failed"), std::string::npos);
  for (const auto& m : withPrefix("Failed looking up fmod event"))
    EXPECT_TRUE(m == "Failed looking up fmod event " || m == "Failed looking up fmod event event:/") << m;
}

TEST_F(GameProgram, AMissingSoundBankStartsWithoutSound) {
  fs::remove(folder / "game/snd/Desktop/Music.bank");
  ASSERT_EQ(run("", "--headless --frames 3"), 0);
  EXPECT_NE(TestFolder::read(folder / "out.txt").find("MSGBOX FMOD Initialization Failed | "),
            std::string::npos);
  EXPECT_FALSE(withPrefix("TIME TO LOAD").empty());
}

TEST_F(GameProgram, CopesWithoutTheTextureSizeTable) {
  fs::remove(folder / "game/data/dims.bin");
  EXPECT_EQ(run("", "--headless --frames 3"), 0);
  EXPECT_FALSE(withPrefix("TIME TO LOAD").empty());
}

TEST_F(GameProgram, MissingRequiredTablesEndThroughTheFatalExit) {
  const struct {
    const char* file;
    const char* line;
  } cases[] = {{"data/c.bin", "ERROR: pickup file read failed.  exiting :("},
               {"data/txt.bin", "ERROR: os file read failed.  exiting :("},
               {"data/dia.bin", "ERROR: os file read failed.  exiting :("},
               {"data/tip.bin", "ERROR: td file read failed.  exiting :("},
               {"data/sku.bin", "ERROR: sku file read failed.  exiting :("}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path = folder / "game" / c.file;
    const auto kept = folder / "kept.bin";
    fs::rename(path, kept);
    const platform_testing::AtScopeEnd putBack([&] { fs::rename(kept, path); });
    fs::remove(folder / "game/log.txt");
    // An error the game cannot go on from is no success for whoever started it.
    EXPECT_EQ(run(), 1);
    const auto all = messages();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2], c.line);
    EXPECT_EQ(all.back(), "Exit game called.");
  }
}

TEST_F(GameProgram, DamagedSaveFilesStillStartTheGameAndStayOnDisk) {
  // Every user file, empty, cut after its header, and filled with noise
  // after its header; the run pair never verifies.
  const struct {
    const char* name;
    std::uint8_t version;  // 0: the file has no header
  } files[] = {{"Zarnv001.sav", 4}, {"keltv90.stat", 91}, {"Zarn_opt001.opt", 2},   {"keltv103.key", 0},
               {"kelt.run", 75},    {"kelt.rnx", 0},      {"zarn0_ver001.cmp", 85}, {"zarn2_ver001.cmp", 85}};
  std::uint32_t noise = 12345;
  for (const int shape : {0, 1, 2}) {
    SCOPED_TRACE(shape);
    std::map<std::string, std::string> written;
    for (const auto& f : files) {
      std::string bytes;
      if (shape > 0 && f.version != 0) bytes = std::string("\0\0\0", 3) + static_cast<char>(f.version);
      if (shape == 2)
        for (int i = 0; i < 3000; ++i)
          bytes += static_cast<char>((noise = noise * 1103515245u + 12345u) >> 24);
      folder.write("docs/Zarn/" + std::string(f.name), bytes);
      written[f.name] = bytes;
    }
    fs::remove(folder / "game/log.txt");
    ASSERT_EQ(run("", "--headless --frames 5"), 0) << TestFolder::read(folder / "out.txt");
    EXPECT_TRUE(logged("INITSEQ complete"));
    EXPECT_TRUE(logged("LOADLEVEL: -1"));
    EXPECT_TRUE(logged("isThereSaveData: kelt.rnx failed verification!"));
    for (const auto& [name, bytes] : written) EXPECT_TRUE(fs::exists(folder / "docs/Zarn" / name)) << name;
    EXPECT_EQ(TestFolder::read(folder / "docs/Zarn/kelt.run"), written["kelt.run"]);
    EXPECT_EQ(TestFolder::read(folder / "docs/Zarn/zarn2_ver001.cmp"), written["zarn2_ver001.cmp"]);
  }
}

// The upgrade ranks of a save come back at the next start: the hub's load
// writes them again as the start read them, for each mode's list, and drops
// a rank of a kind that has no upgrade.
TEST_F(GameProgram, AStartKeepsTheUpgradeRanksItsSaveHolds) {
  std::string save(1794, '\0');
  save[3] = 4;
  save[36] = 1;  // the tutorial is complete: "Play" leads to the hub
  const auto upgrade = [&](std::size_t list, int kind, int rank) {
    save[list + 2 * static_cast<std::size_t>(kind)] = 1;  // on offer
    save[list + 2 * static_cast<std::size_t>(kind) + 1] = static_cast<char>(rank);
  };
  upgrade(1186, 15, 2);  // the standard list: the item reroll at rank 2
  upgrade(1186, 0, 1);
  upgrade(1538, 3, 1);  // game mode 5's own list
  upgrade(1186, 4, 3);  // no upgrade of that kind
  folder.write("docs/Zarn/Zarnv001.sav", save);
  // Any key leaves the title; "Play", then the standard mode.
  folder.write(
      "script.txt",
      "5 key 30 down\n6 key 30 up\n110 key 57 down\n111 key 57 up\n150 key 57 down\n151 key 57 up\n");
  ASSERT_EQ(run("", "--headless --frames 220 --input-script '" + (folder / "script.txt").string() + "'"), 0)
      << TestFolder::read(folder / "out.txt");
  ASSERT_TRUE(logged("LOADLEVEL: 0")) << "the hub was loaded";
  const std::string saved = TestFolder::read(folder / "docs/Zarn/Zarnv001.sav");
  ASSERT_EQ(saved.size(), 1794u);
  const struct {
    std::size_t at;
    int value;
  } bytes[] = {{1186 + 2 * 15, 1},     {1186 + 2 * 15 + 1, 2}, {1186 + 1, 1},        {1538 + 2 * 3 + 1, 1},
               {1538 + 2 * 15 + 1, 0}, {1186 + 2 * 4, 0},      {1186 + 2 * 4 + 1, 0}};
  for (const auto& b : bytes) EXPECT_EQ(static_cast<int>(saved[b.at]), b.value) << "at " << b.at;
}

// Damaged progress, statistics and options files on the player's road: the
// start keeps every part each holds whole and says so, keeps its bytes
// beside it, the settings page and the hub's load write them whole with
// what was kept, and the start after reads them without a word.
TEST_F(GameProgram, CutFilesKeepWhatTheyHoldThroughTheHubsSaveAndTheStartAfter) {
  std::string save(1794, '\0');
  save[3] = 4;
  const auto be32 = [](std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
  };
  be32(save, 4, 12345);      // the standard memoria
  be32(save, 16, 4321);      // game mode 5's
  save[36] = 1;              // the tutorial is complete: "Play" leads to the hub
  be32(save, 143 + 20, 99);  // item counter 5
  save[1186 + 2 * 15] = 1;   // the standard list: the item reroll at rank 2
  save[1186 + 2 * 15 + 1] = 2;
  save[1538 + 2 * 3] = 1;  // game mode 5's own list: upgrade 3 at rank 1, in the byte cut off
  save[1538 + 2 * 3 + 1] = 1;
  save.resize(1793);
  std::string stats(1004, '\0');
  stats[3] = 91;
  for (std::uint32_t i = 0; i < 250; ++i) be32(stats, 4 + 4 * i, 1000 * i + 7);
  stats.resize(700);
  std::string opt = {0, 0, 0, 2, 1, 1, 30, 40};  // resolution, display mode, music, sound
  opt.resize(40, '\0');
  for (const auto& [name, bytes] :
       {std::pair{"Zarnv001.sav", save}, {"keltv90.stat", stats}, {"Zarn_opt001.opt", opt}})
    folder.write("docs/Zarn/" + std::string(name), bytes);
  // Any key leaves the title; Settings and back (which saves the options),
  // then "Play" and the standard mode: the hub's load saves the rest.
  folder.write(
      "script.txt",
      "5 key 30 down\n6 key 30 up\n100 key 208 down\n101 key 208 up\n110 key 57 down\n111 key 57 up\n"
      "130 key 44 down\n131 key 44 up\n180 key 57 down\n181 key 57 up\n220 key 57 down\n221 key 57 up\n");
  ASSERT_EQ(run("", "--headless --frames 250 --input-script '" + (folder / "script.txt").string() + "'"), 0)
      << TestFolder::read(folder / "out.txt");
  ASSERT_TRUE(logged("LOADLEVEL: 0")) << "the hub was loaded";
  const std::vector<std::string> lines = {
      "SAVEWARNING: Zarnv001.sav is cut short at 1793 of 1794 bytes: kept 12 of 13 parts (banks to gain "
      "totals), "
      "not read from mode-5 upgrades on; its bytes are kept in Zarnv001.sav.bad",
      "SAVEWARNING: Zarn_opt001.opt is cut short at 40 of 81 bytes: kept 36 of 77 parts (option 0 to option "
      "35), "
      "not read from option 36 on; its bytes are kept in Zarn_opt001.opt.bad",
      "SAVEWARNING: keltv90.stat is cut short at 700 of 1004 bytes: kept 3 of 5 parts (block 0 to block 2), "
      "not "
      "read from block 3 on; its bytes are kept in keltv90.stat.bad"};
  EXPECT_EQ(withPrefix("SAVEWARNING"), lines);
  const fs::path zarn = folder / "docs/Zarn";
  EXPECT_EQ(TestFolder::read(zarn / "Zarnv001.sav.bad"), save);
  EXPECT_EQ(TestFolder::read(zarn / "keltv90.stat.bad"), stats);
  EXPECT_EQ(TestFolder::read(zarn / "Zarn_opt001.opt.bad"), opt);
  const auto check = [&](const char* name, std::size_t size, std::vector<std::pair<std::size_t, int>> bytes) {
    SCOPED_TRACE(name);
    const std::string file = TestFolder::read(zarn / name);
    ASSERT_EQ(file.size(), size);
    for (const auto& [at, value] : bytes)
      EXPECT_EQ(static_cast<std::uint8_t>(file[at]), value) << "at " << at;
  };
  // The banks and the rest as the file held them; game mode 5's list not
  // read (not taken from the standard list either).
  const auto unlocks = [&] {
    check("Zarnv001.sav", 1794,
          {{6, 0x30},
           {7, 0x39},
           {18, 0x10},
           {19, 0xE1},
           {143 + 23, 99},
           {1186 + 31, 2},
           {1538 + 7, 0},
           {1538 + 31, 0}});
  };
  // Blocks 0-2 as the file held them (record 49, which no play changes),
  // blocks 3 and 4 cleared.
  const auto statistics = [&] {
    check("keltv90.stat", 1004, {{4 + 4 * 149 + 2, 0x46}, {4 + 4 * 149 + 3, 0x0F}, {4 + 4 * 199 + 3, 0}});
  };
  // The volumes kept, the charge options past the cut at their defaults.
  const auto settings = [&] { check("Zarn_opt001.opt", 81, {{6, 30}, {7, 40}, {66, 1}, {67, 1}}); };
  unlocks();
  statistics();
  settings();

  fs::remove(folder / "game/log.txt");
  ASSERT_EQ(run("", "--headless --frames 5"), 0) << TestFolder::read(folder / "out.txt");
  EXPECT_TRUE(withPrefix("SAVEWARNING").empty());
  EXPECT_TRUE(logged("keltv90.stat found!"));
  EXPECT_TRUE(logged("Zarn_opt001.opt found!"));
  unlocks();
  statistics();
  settings();
  EXPECT_EQ(TestFolder::read(zarn / "Zarnv001.sav.bad"), save);
}

TEST_F(GameProgram, ACrashReporterThatCannotInstallEndsWithOneAndNoWindow) {
  EXPECT_EQ(run("ZARN_CRASHRPT_FAIL='no report folder'"), 1);
  EXPECT_EQ(withPrefix("INITSEQ"), std::vector<std::string>{"INITSEQ start"});
  EXPECT_NE(TestFolder::read(folder / "out.txt").find("no report folder"), std::string::npos);
}

TEST_F(GameProgram, WithoutADisplayTheGameEndsWithAnErrorThatSaysWhy) {
  // A display the player's session lacks: neither X nor Wayland, and no driver named. The guard only
  // stops a game that would otherwise run on unseen for good (it ends with 124).
  ASSERT_EQ(run("env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY timeout 120", ""), 1)
      << TestFolder::read(folder / "out.txt");
  const std::string out = TestFolder::read(folder / "out.txt");
  EXPECT_NE(out.find("zarn: cannot open a display ("), std::string::npos) << out;
  EXPECT_NE(out.find("MSGBOX D3D Error | d3d->createDevice failed. Kelt will now exit :("), std::string::npos)
      << out;
  // No window came, so no title either.
  const std::vector<std::string> windows = {"INITSEQ CV RESULT 0"};
  EXPECT_EQ(withPrefix("INITSEQ CV RESULT"), windows);
  EXPECT_TRUE(logged("ERROR: cDevice2 failed -- fullscreen mode is 1 -- exiting"));
  EXPECT_TRUE(logged("Exit game called."));
  EXPECT_FALSE(logged("INITSEQ CV SUCCESS"));
  EXPECT_FALSE(logged("LOADLEVEL: -1"));

  // A driver that shows nothing, named on purpose, is no failed start: the game runs on it headless.
  fs::remove(folder / "game/log.txt");
  ASSERT_EQ(run("", "--frames 30"), 0) << TestFolder::read(folder / "out.txt");
  EXPECT_TRUE(logged("INITSEQ CV SUCCESS"));
  EXPECT_TRUE(logged("LOADLEVEL: -1"));
}
}  // namespace

namespace {
// The menu harness: a device script drives the menus of a headless run and the
// record shows each frame's page, selection, command and sounds.
TEST_F(GameProgram, AnInputScriptDrivesTheMenusAndTheRecordShowsEachFrame) {
  // Any key starts the title; then arrow down, accept (Space), and back (Z)
  // on the settings page.
  folder.write("script.txt",
               "5 key 30 down\n6 key 30 up\n"
               "100 key 208 down\n101 key 208 up\n"
               "110 key 57 down\n111 key 57 up\n"
               "130 key 44 down\n131 key 44 up\n");
  ASSERT_EQ(run("", "--headless --frames 150 --input-script '" + (folder / "script.txt").string() +
                        "' --menu-record '" + (folder / "record.txt").string() + "'"),
            0)
      << TestFolder::read(folder / "out.txt");
  const std::string record = TestFolder::read(folder / "record.txt");
  const std::vector<std::string> lines = linesOf(record);
  ASSERT_GE(lines.size(), 140u) << record;
  // The first frame at or after `from` whose line holds `text`.
  auto first = [&](std::size_t from, const std::string& text) {
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
  };
  EXPECT_NE(lines[3].find("page 22"), std::string::npos) << lines[3];
  const std::size_t menu = first(0, "page 24 selected 10:0:0:8 \"Play\"");
  ASSERT_LT(menu, 100u) << record;
  const std::size_t moved = first(menu, "\"Settings\"");
  ASSERT_LT(moved, lines.size()) << record;
  EXPECT_NE(lines[moved].find("sounds 171"), std::string::npos) << lines[moved];
  const std::size_t settings = first(moved, "page 11");
  ASSERT_LT(settings, lines.size()) << record;
  EXPECT_NE(lines[settings].find("command 0"), std::string::npos) << lines[settings];
  EXPECT_NE(lines[settings].find("sounds 169"), std::string::npos) << lines[settings];
  const std::size_t back = first(settings, "page 24");
  ASSERT_LT(back, lines.size()) << record;
  EXPECT_NE(lines[back].find("sounds 177"), std::string::npos) << lines[back];
  EXPECT_GT(back, settings + 10);
}

// The main menu's Exit row is the player's own way out: the game ends at once,
// and whoever started it sees a success.
TEST_F(GameProgram, TheMainMenusExitRowEndsTheGameWithSuccess) {
  // Any key starts the title; then up from "Play" to "Exit" and accept.
  folder.write("script.txt",
               "5 key 30 down\n6 key 30 up\n"
               "100 key 200 down\n101 key 200 up\n"
               "110 key 57 down\n111 key 57 up\n");
  ASSERT_EQ(run("", "--headless --frames 400 --input-script '" + (folder / "script.txt").string() +
                        "' --menu-record '" + (folder / "record.txt").string() + "'"),
            0)
      << TestFolder::read(folder / "out.txt");
  EXPECT_TRUE(logged("Exit game called."));
  // It ended on the press, long before the frame limit would have.
  EXPECT_LT(linesOf(TestFolder::read(folder / "record.txt")).size(), 200u);
}

// Another language from the settings keeps every text: the stand-in tables
// carry a cell for each language the settings offer.
TEST_F(GameProgram, ALanguageChosenInTheSettingsStillShowsEveryText) {
  // Title, Settings, down to the language row, accept, right (Spanish),
  // accept; then back to the main menu.
  folder.write("script.txt",
               "5 key 30 down\n6 key 30 up\n"
               "100 key 208 down\n101 key 208 up\n"
               "110 key 57 down\n111 key 57 up\n"
               "140 key 208 down\n141 key 208 up\n150 key 208 down\n151 key 208 up\n"
               "160 key 208 down\n161 key 208 up\n"
               "170 key 57 down\n171 key 57 up\n180 key 205 down\n181 key 205 up\n"
               "190 key 57 down\n191 key 57 up\n"
               "240 key 44 down\n241 key 44 up\n");
  ASSERT_EQ(run("", "--headless --frames 300 --input-script '" + (folder / "script.txt").string() +
                        "' --menu-record '" + (folder / "record.txt").string() + "'"),
            0)
      << TestFolder::read(folder / "out.txt");
  const std::string record = TestFolder::read(folder / "record.txt");
  const std::vector<std::string> lines = linesOf(record);
  ASSERT_GE(lines.size(), 290u) << record;
  // The language row lit on the settings page after the switch, and the
  // main menu's first row after Back, both with their words.
  EXPECT_NE(lines[230].find("page 12"), std::string::npos) << lines[230];
  EXPECT_NE(lines[230].find("\"Language\""), std::string::npos) << lines[230];
  bool menuWithItsWords = false;
  for (std::size_t i = 241; i < lines.size(); ++i)
    menuWithItsWords |= lines[i].find("page 24 selected 10:0:0:8 \"Play\"") != std::string::npos;
  EXPECT_TRUE(menuWithItsWords) << lines.back();
}

TEST_F(GameProgram, AFrameToKeepMustBeANumberFromOne) {
  for (const char* frame : {"0", "-3", "two", "5x", ""}) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(run("", std::string("--headless --frames 5 --screenshot-at '") + frame + "' shot.png"), 2);
    EXPECT_NE(TestFolder::read(folder / "out.txt").find("--screenshot-at wants a frame number"),
              std::string::npos);
  }
}

// A run that ends before a frame it was asked to keep fails and names it;
// the frames it reached are kept.
TEST_F(GameProgram, AFrameToKeepThatTheRunEndsBeforeFailsTheRun) {
  const fs::path reached = folder / "3.png", missed = folder / "9.png";
  EXPECT_EQ(run("", "--headless --frames 5 --screenshot-at 3 '" + reached.string() + "' --screenshot-at 9 '" +
                        missed.string() + "'"),
            1);
  const std::string out = TestFolder::read(folder / "out.txt");
  EXPECT_NE(out.find("--screenshot-at: the game ended after frame 5, before frame 9: " + missed.string() +
                     " was not written"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("3.png"), std::string::npos) << out;
  EXPECT_TRUE(fs::is_regular_file(reached));
  EXPECT_FALSE(fs::exists(missed));
}

TEST_F(GameProgram, AWrongInputScriptIsRefusedBeforeTheGameStarts) {
  folder.write("script.txt", "5 key 57 sideways\n");
  EXPECT_EQ(run("", "--headless --frames 5 --input-script '" + (folder / "script.txt").string() + "'"), 2);
  EXPECT_NE(TestFolder::read(folder / "out.txt").find("input script"), std::string::npos);
}
}  // namespace
