// The unlock save on a home folder as a new user may have it: no documents
// folder, no ".local/share", or a home the saves cannot reach at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/test_support.h"
#include "game/saves/saves.h"
#include "platform/win32/test_folder.h"

namespace {

namespace fs = std::filesystem;
using win32::testing::TestFolder;

// The variables that point the user folders elsewhere, put back as found.
class UserFolderEnvironment {
 public:
  UserFolderEnvironment() {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      kept_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
  }
  ~UserFolderEnvironment() {
    for (std::size_t i = 0; i < kept_.size(); ++i) {
      if (kept_[i])
        setenv(kNames[i], kept_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
  }
  UserFolderEnvironment(const UserFolderEnvironment&) = delete;
  UserFolderEnvironment& operator=(const UserFolderEnvironment&) = delete;

 private:
  static constexpr const char* kNames[] = {"HOME", "XDG_DOCUMENTS_DIR", "LOCALAPPDATA", "XDG_DATA_HOME"};
  std::vector<std::optional<std::string>> kept_;
};

class HomeFolderSaves : public ::testing::Test {
 protected:
  void SetUp() override { forget(); }
  void TearDown() override {
    forget();
    platform = nullptr;
  }
  // What a restart starts from: nothing of the last run in memory.
  static void forget() {
    unlockState = UnlockState{};
    unlockSaveHubFlag = menuFlags.hubMusic = menuFlags.stage14Restart = false;
    currentLevel.levelNumber = -1;
  }
  void useHome(const fs::path& home) {
    setenv("HOME", home.c_str(), 1);
    platform = &platform_;
  }
  // The tutorial finished, and the save the game writes then.
  static void finishTutorialAndSave() {
    unlockSaveHubFlag = true;
    setUnlockSavePath();
    saveUnlocks();
  }

  UserFolderEnvironment environment_;
  TestFolder folder_;
  zarn::testing::LogCapture log_;
  zarn::testing::CorePlatform platform_;
};

TEST_F(HomeFolderSaves, AHomeWithoutEitherFolderKeepsTheTutorialAcrossARestart) {
  const fs::path home = folder_ / "home";
  fs::create_directories(home);
  useHome(home);
  finishTutorialAndSave();
  EXPECT_TRUE(fs::is_regular_file(home / ".local/share/Zarnv001.sav"));
  EXPECT_FALSE(fs::exists(home / "Documents"));  // the documents folder is the user's to make
  for (const auto& line : log_.lines()) EXPECT_EQ(line.find("not saved"), std::string::npos) << line;

  forget();
  setUnlockSavePath();
  ASSERT_TRUE(loadUnlocks_Check());
  EXPECT_TRUE(loadUnlocks());
  EXPECT_TRUE(menuFlags.hubMusic);
}

TEST_F(HomeFolderSaves, ASaveThatCannotBeWrittenIsLoggedWithItsReason) {
  // A home below a plain file: no folder can be made there.
  folder_.write("file", "not a folder");
  useHome(folder_ / "file/home");
  finishTutorialAndSave();
  bool logged = false;
  for (const auto& line : log_.lines()) {
    if (!line.starts_with("ERROR: Zarnv001.sav not saved: ")) continue;
    logged = true;
    EXPECT_NE(line.find((folder_ / "file/home/.local/share").string() + ": Not a directory"),
              std::string::npos)
        << line;
  }
  EXPECT_TRUE(logged);
}

}  // namespace
