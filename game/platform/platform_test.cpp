/*
 * Checks the platform layer against files on disk, language choice, process exit and input
 * devices. The file tests reach one temporary folder from two sides: the platform's calls use bare
 * names, while the test reads and writes the same files under docs/Zarn, or game/ for directory
 * listings. User-file calls answer with an object whose state is 2 on success and 3 on failure,
 * and whose result tells the failures apart.
 */
#include "game/platform/platform.h"

#include <gtest/gtest.h>

#include "game/platform/game_main.h"
#include "game/platform/log.h"
#include "game/platform/test_support.h"
#include "game/render/texture_loader.h"
#include "platform/input/scripted_devices.h"
#include "platform/win32/message_box.h"

namespace {
using win32::testing::TestFolder;
using zarn::testing::GameFolder;

TEST(UserFiles, SaveLoadAndDeleteAnswerWithResultCodes) {
  GameFolder game;
  auto& p = game.testPlatform();
  const std::uint8_t bytes[] = {1, 2, 3};
  auto saved = p.saveUserFile("Zarn_opt001.opt", bytes, 3);
  EXPECT_EQ(saved->operation, 0);
  EXPECT_EQ(saved->result, 1);
  EXPECT_EQ(saved->state, 2);
  EXPECT_EQ(TestFolder::read(game.folder / "docs/Zarn/Zarn_opt001.opt"), std::string("\1\2\3"));

  auto loaded = p.loadUserFile("Zarn_opt001.opt");
  EXPECT_EQ(loaded->state, 2);
  EXPECT_EQ(loaded->length, 3);
  EXPECT_EQ(loaded->data, std::vector<std::uint8_t>({1, 2, 3}));

  auto missing = p.loadUserFile("kelt.run");
  EXPECT_EQ(missing->result, 7);
  EXPECT_EQ(missing->state, 3);

  // An empty file is a successful load of length 0, so it stays distinct from the missing file
  // above, which ends in state 3.
  game.folder.write("docs/Zarn/empty.sav", "");
  auto empty = p.loadUserFile("empty.sav");
  EXPECT_EQ(empty->state, 2);
  EXPECT_EQ(empty->length, 0);

  EXPECT_EQ(p.deleteUserFile("Zarn_opt001.opt")->result, 1);
  // The second delete finds nothing and gives result 3, where loading a missing file gives 7.
  auto gone = p.deleteUserFile("Zarn_opt001.opt");
  EXPECT_EQ(gone->result, 3);
  EXPECT_EQ(gone->state, 3);
}

TEST(UserFiles, AFailedWriteIsReportedAsAFailure) {
  GameFolder game;
  auto& p = game.testPlatform();
  // A folder in the save's place cannot be replaced, not even by root.
  game.folder.write("docs/Zarn/keltv90.stat/keep", "old");
  const std::uint8_t fresh[] = {'n', 'e', 'w'};
  auto q = p.saveUserFile("keltv90.stat", fresh, 3);
  EXPECT_EQ(q->result, 6);
  EXPECT_EQ(q->state, 3);
  EXPECT_EQ(TestFolder::read(game.folder / "docs/Zarn/keltv90.stat/keep"), "old");
  // No temporary file is left behind.
  int entries = 0;
  // The iterator does not descend, so the keltv90.stat folder counts once and the file inside it
  // not at all; a leftover beside it would make 2.
  for (const auto& e : std::filesystem::directory_iterator(game.folder / "docs/Zarn")) entries += e.exists();
  EXPECT_EQ(entries, 1);
}

TEST(Language, StoreWordThenLocaleWithoutTheStoreNothing) {
  EXPECT_EQ(languageIndex(true, "brazilian", "en-US"), 4);
  EXPECT_EQ(languageIndex(true, "koreana", ""), 9);
  // The store's word "english" leaves the choice to the locale, so fr-CA gives 2; without the
  // store, even German in both arguments gives 0.
  EXPECT_EQ(languageIndex(true, "english", "fr-CA"), 2);
  EXPECT_EQ(languageIndex(true, "english", "en-GB"), 0);
  EXPECT_EQ(languageIndex(false, "german", "de-DE"), 0);
}

TEST(Platform, NameModesAndScreenSize) {
  GameFolder game;
  auto& p = game.testPlatform();
  EXPECT_STREQ(p.getName(), "Windows_DX9");
  EXPECT_FALSE(p.isSteamRunning());
  EXPECT_EQ(p.getBuildId(), 0);
  EXPECT_EQ(p.getNetwork(), nullptr);
  // Starting at -1 makes the check below fail if the width is not written.
  int w = -1;
  p.getScreenSize(&w, nullptr);
  EXPECT_GE(w, 0);
  std::vector<std::string> entries;
  game.folder.write("game/d/a", "1");
  game.folder.write("game/d/b", "2");
  p.listDirectory("d", &entries);
  EXPECT_EQ(entries.size(), 2u);
  p.listDirectory("d", nullptr);
}

TEST(FatalExitDeathTest, StopsTheTextureThreadBeforeStaticDestructors) {
  // The threadsafe style runs the test binary afresh for the child instead of continuing from a
  // bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        textureLoader = new TextureLoader(nullptr);
        textureLoader->requestTexture("img/none.png", -1);
        std::atexit([] {
          // Runs before the destructors of statics built earlier.
          std::fputs(textureLoader->running() ? "still running" : "joined", stderr);
        });
        fatalExit();
      },
      ::testing::ExitedWithCode(0), "^joined$");
}
TEST(PlatformInput, HeadlessRunsReadScriptedDevicesAndWindowedOnesTheSystems) {
  for (const bool headless : {true, false}) {
    SCOPED_TRACE(headless);
    win32::setHeadless(headless);
    Platform_Windows_DX9 p;
    auto* devices = dynamic_cast<InputDevices_DirectInput*>(p.getInput());
    ASSERT_NE(devices, nullptr);
    // The cast succeeds just for scripted devices, so its outcome must equal the headless flag in
    // both passes.
    EXPECT_EQ(dynamic_cast<input::ScriptedDevices*>(&devices->devices()) != nullptr, headless);
  }
  win32::setHeadless(false);
}
}  // namespace
