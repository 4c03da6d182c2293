// Runs the built game headless on a copy of its installed layout.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/platform/test_support.h"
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
    fs::remove(folder / "game/log.txt");
    EXPECT_EQ(run(), 0);
    const auto all = messages();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2], c.line);
    EXPECT_EQ(all.back(), "Exit game called.");
    fs::rename(kept, path);
  }
}

TEST_F(GameProgram, ACrashReporterThatCannotInstallEndsWithOneAndNoWindow) {
  EXPECT_EQ(run("ZARN_CRASHRPT_FAIL='no report folder'"), 1);
  EXPECT_EQ(withPrefix("INITSEQ"), std::vector<std::string>{"INITSEQ start"});
  EXPECT_NE(TestFolder::read(folder / "out.txt").find("no report folder"), std::string::npos);
}
}  // namespace
