/*
 * Points the environment at made-up values through a small restoring helper, then checks which
 * variable wins, what is derived from HOME and how a locale name is rewritten.
 */
#include "platform/win32/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

namespace win32 {
namespace {

// Sets environment variables for one test and puts them back afterwards.
class Env {
 public:
  void set(const char* name, const char* value) {
    const char* old = getenv(name);
    // The old value is copied before the change, because setenv may invalidate the pointer that
    // getenv gave; nullopt marks a variable that was not set.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~Env() {
    // Undone newest first: a variable set twice, as XDG_DATA_HOME is, had its real value saved
    // first, and that one must be written back last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(FoldersTest, KnownFoldersFollowTheEnvironment) {
  Env env;
  env.set("HOME", "/home/p");
  env.set("XDG_DOCUMENTS_DIR", nullptr);
  env.set("LOCALAPPDATA", nullptr);
  env.set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(documentsFolder(), "/home/p/Documents");
  EXPECT_EQ(localAppDataFolder(), "/home/p/.local/share");
  env.set("XDG_DATA_HOME", "/xdg");
  EXPECT_EQ(localAppDataFolder(), "/xdg");
  env.set("LOCALAPPDATA", "/lad");
  env.set("XDG_DOCUMENTS_DIR", "/docs");
  EXPECT_EQ(localAppDataFolder(), "/lad");
  EXPECT_EQ(documentsFolder(), "/docs");
  env.set("HOME", nullptr);
  env.set("XDG_DOCUMENTS_DIR", nullptr);
  EXPECT_EQ(documentsFolder(), "");
}

TEST(FoldersTest, LocaleNamesInTheWindowsForm) {
  Env env;
  env.set("LC_ALL", nullptr);
  env.set("LC_MESSAGES", nullptr);
  env.set("LANG", "fr_CA.UTF-8");
  EXPECT_EQ(userLocaleName(), "fr-CA");
  // LANG still says fr_CA, so the empty result shows that LC_ALL wins.
  env.set("LC_ALL", "C.UTF-8");
  EXPECT_EQ(userLocaleName(), "");
  EXPECT_TRUE(std::filesystem::is_directory(programFolder()));
}

}  // namespace
}  // namespace win32
