#include "platform/gamemaker/filesystem.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#include <chrono>

#include "platform/gamemaker/sandbox_test_support.h"

namespace gm {
namespace {

namespace fs = std::filesystem;
using testsupport::SandboxTest;

// Sets or clears environment variables for one test and restores them.
class ScopedEnv {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
    resetFolders();
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(FoldersTest, DataFolderFollowsTheEnvironment) {
  struct Case {
    const char* local;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/l", "/x", "/h", "/l/Morvick/"},
      {nullptr, "/x", "/h", "/x/Morvick/"},
      {"", "/x", "/h", "/x/Morvick/"},
      {nullptr, nullptr, "/h", "/h/.local/share/Morvick/"},
  };
  for (const auto& c : cases) {
    ScopedEnv env;
    env.set("LOCALAPPDATA", c.local);
    env.set("XDG_DATA_HOME", c.xdg);
    env.set("HOME", c.home);
    resetFolders();
    EXPECT_EQ(dataFolder(), c.expected);
  }
}

TEST(FoldersTest, WorkingDirectoryIsTheProgramsFolder) {
  resetFolders();
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(working_directory(), exe.parent_path().string() + "/");
  setProgramFolder("/opt/morvick");
  EXPECT_EQ(working_directory(), "/opt/morvick/");
  resetFolders();
}

class FilesystemTest : public SandboxTest {};

TEST_F(FilesystemTest, PathsAreMadeRelativeOrRefused) {
  const std::string wd = working_directory(), data = dataFolder();
  struct Case {
    std::string path;
    std::optional<std::string> rel;
  };
  const Case cases[] = {
      {"settings/Settings.ini", "settings/Settings.ini"},
      {"settings\\Settings.ini", "settings/Settings.ini"},
      {wd + "./Misc/Translations.txt", "Misc/Translations.txt"},
      {wd + "levelpieces/*.zrlv", "levelpieces/*.zrlv"},
      {data + "tempchunks/a.zrlv.gz", "tempchunks/a.zrlv.gz"},
      {"a//b/./c", "a/b/c"},
      {"a/../b", "b"},
      {"", ""},
      {"../outside.txt", std::nullopt},
      {"a/../../outside.txt", std::nullopt},
      {wd + "../outside.txt", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"C:\\Windows\\win.ini", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(sandboxPath(c.path), c.rel) << c.path;
}

TEST_F(FilesystemTest, ReadsPreferTheDataFolderThenTheBundledFiles) {
  put(program_ / "Misc/Translations.txt", "bundled");
  put(program_ / "both.txt", "bundled");
  put(data_ / "both.txt", "mine");
  EXPECT_EQ(readWholeFile("Misc/Translations.txt"), "bundled");
  EXPECT_EQ(readWholeFile(working_directory() + "./Misc/Translations.txt"), "bundled");
  EXPECT_EQ(readWholeFile("both.txt"), "mine");
  EXPECT_EQ(readWholeFile(working_directory() + "both.txt"), "mine");
  EXPECT_EQ(readWholeFile("Misc\\Translations.txt"), "bundled");
  EXPECT_EQ(readWholeFile("misc/TRANSLATIONS.txt"), "bundled");
  EXPECT_EQ(readWholeFile("missing.txt"), std::nullopt);
  EXPECT_EQ(readWholeFile("Misc"), std::nullopt);  // a folder is no file
}

TEST_F(FilesystemTest, WritesGoToTheDataFolder) {
  put(program_ / "both.txt", "bundled");
  ASSERT_TRUE(writeWholeFile("both.txt", "mine"));
  ASSERT_TRUE(writeWholeFile(working_directory() + "deep\\er/new.txt", "new"));
  EXPECT_EQ(slurp(program_ / "both.txt"), "bundled");
  EXPECT_EQ(slurp(data_ / "both.txt"), "mine");
  EXPECT_EQ(slurp(data_ / "deep/er/new.txt"), "new");
  // An existing name in another case is the same file.
  ASSERT_TRUE(writeWholeFile("DEEP/ER/NEW.TXT", "again"));
  EXPECT_EQ(slurp(data_ / "deep/er/new.txt"), "again");
  EXPECT_EQ(listing(data_ / "deep/er"), "new.txt\n");
}

TEST_F(FilesystemTest, EscapingPathsAreNeitherReadNorWritten) {
  put(root_ / "outside.txt", "secret");
  EXPECT_EQ(readWholeFile("../outside.txt"), std::nullopt);
  EXPECT_EQ(readWholeFile((root_ / "outside.txt").string()), std::nullopt);
  EXPECT_FALSE(writeWholeFile("../outside.txt", "overwritten"));
  EXPECT_FALSE(writeWholeFile("", "x"));
  EXPECT_EQ(slurp(root_ / "outside.txt"), "secret");
}

TEST_F(FilesystemTest, AtomicWriteReplacesTheFileWithoutLeftovers) {
  const fs::path target = data_ / "levelpieces/A.zrlv";
  ASSERT_TRUE(writeFileAtomic(target, "first"));
  ASSERT_TRUE(writeFileAtomic(target, "second"));
  EXPECT_EQ(slurp(target), "second");
  EXPECT_EQ(listing(target.parent_path()), "A.zrlv\n");
}

TEST_F(FilesystemTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path target = data_ / "levelpieces/A.zrlv";
  ASSERT_TRUE(writeFileAtomic(target, "the old chunk"));
  simulateWriteFailureAfter(4);
  EXPECT_FALSE(writeFileAtomic(target, "the new, longer chunk"));
  EXPECT_FALSE(writeFileAtomic(data_ / "levelpieces/B.zrlv", "never there"));
  simulateWriteFailureAfter(std::nullopt);
  EXPECT_EQ(slurp(target), "the old chunk");
  EXPECT_EQ(listing(target.parent_path()), "A.zrlv\n");
}

TEST_F(FilesystemTest, NamesInAnotherCaseFollowChangesToTheFolder) {
  // An old folder time lets the listing of names be cached; each change made
  // behind the sandbox's back must still be seen.
  const fs::path folder = data_ / "Chunks";
  put(folder / "Alpha.TXT", "a");
  const auto old = fs::last_write_time(folder) - std::chrono::hours(1);
  fs::last_write_time(folder, old);
  EXPECT_EQ(findReadableFile("chunks/alpha.txt"), folder / "Alpha.TXT");
  EXPECT_FALSE(findReadableFile("chunks/missing.txt"));
  fs::rename(folder / "Alpha.TXT", folder / "Beta.TXT");
  EXPECT_FALSE(findReadableFile("chunks/alpha.txt"));
  EXPECT_EQ(findReadableFile("chunks/BETA.txt"), folder / "Beta.TXT");
  // Removed while the folder time stays as it was: the cached name is
  // checked before it is used.
  fs::last_write_time(folder, old);
  EXPECT_TRUE(findReadableFile("chunks/beta.txt"));
  fs::remove(folder / "Beta.TXT");
  fs::last_write_time(folder, old);
  EXPECT_FALSE(findReadableFile("chunks/beta.txt"));
  // The sandbox's own writes are seen at once.
  fs::last_write_time(folder, old);
  EXPECT_FALSE(findReadableFile("chunks/gamma.txt"));
  ASSERT_TRUE(writeFileAtomic(folder / "Gamma.txt", "g"));
  fs::last_write_time(folder, old);
  EXPECT_EQ(findReadableFile("chunks/GAMMA.TXT"), folder / "Gamma.txt");
}

TEST_F(FilesystemTest, WriteOverAFolderFails) {
  fs::create_directories(data_ / "taken");
  EXPECT_FALSE(writeWholeFile("taken", "x"));
  EXPECT_TRUE(fs::is_directory(data_ / "taken"));
}

}  // namespace
}  // namespace gm
