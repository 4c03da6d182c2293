/*
 * Checks user files, the language choice, the message pump, window modes, file tests and the
 * resolution list. Most tests build a GameFolder, take its platform from testPlatform() and
 * compare a call's answer with the files on disk or the captured log lines. Window and device
 * events are pushed onto SDL's queue and take effect when pumpMessages() reads it. Video, the
 * environment variables and the global platform pointer belong to the whole process, so the tests
 * that change them hold scope guards that put them back.
 */
#include "game/core/platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "game/core/input_devices.h"
#include "game/core/log.h"
#include "game/core/test_support.h"
#include "platform/testing/restore.h"
#include "platform/win32/message_box.h"
#include "platform/win32/test_folder.h"
#include "platform/win32/window.h"

namespace {
using win32::testing::TestFolder;
using GameFolder = zarn::testing::CoreFolder;
using zarn::testing::LogCapture;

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
  EXPECT_EQ(loaded->data, std::vector<std::uint8_t>({1, 2, 3}));

  // A missing file ends in state 3 with result 7, so a caller can tell it from the empty file
  // below, which loads as finished with no bytes.
  auto missing = p.loadUserFile("kelt.run");
  EXPECT_EQ(missing->result, 7);
  EXPECT_EQ(missing->state, 3);

  game.folder.write("docs/Zarn/empty.sav", "");
  auto empty = p.loadUserFile("empty.sav");
  EXPECT_EQ(empty->state, 2);
  EXPECT_TRUE(empty->data.empty());

  EXPECT_EQ(p.deleteUserFile("Zarn_opt001.opt")->result, 1);
  // The second delete finds nothing and fails with result 3, a different code from the 7 of a
  // missing load.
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
  for (const auto& e : std::filesystem::directory_iterator(game.folder / "docs/Zarn")) entries += e.exists();
  // The iterator does not descend, so the one entry is the keltv90.stat folder itself; a leftover
  // temporary file beside it would make two.
  EXPECT_EQ(entries, 1);
}

TEST(Language, StoreWordThenLocaleWithoutTheStoreNothing) {
  EXPECT_EQ(languageIndex(true, "brazilian", "en-US"), 4);
  EXPECT_EQ(languageIndex(true, "koreana", ""), 9);
  // The store word "english" does not settle the language: the locale is still consulted, so fr-CA
  // gives 2 while en-GB stays at 0. A word such as "brazilian" wins over the locale.
  EXPECT_EQ(languageIndex(true, "english", "fr-CA"), 2);
  EXPECT_EQ(languageIndex(true, "english", "en-GB"), 0);
  // Without the store both words are ignored, so even a German pair gives 0.
  EXPECT_EQ(languageIndex(false, "german", "de-DE"), 0);
}

TEST(PlatformPump, QuitStaysSetAndADeviceChangeAsksForARescan) {
  // Declared outside the inner block, so the game folder and its platform are destroyed before the
  // video stops.
  const platform_testing::AtScopeEnd cleanUp([&] {
    win32::stopVideo();
    win32::setHeadless(false);
  });
  ASSERT_TRUE(win32::startVideo(true));
  {
    GameFolder game;
    auto& p = game.testPlatform();
    // getInput() returns the base type; the cast reaches the rescan flag of the concrete device
    // class.
    auto* devices = dynamic_cast<InputDevices_DirectInput*>(p.getInput());
    ASSERT_NE(devices, nullptr);
    SDL_Event e{};
    e.type = SDL_JOYDEVICEADDED;
    SDL_PushEvent(&e);
    p.pumpMessages();
    EXPECT_TRUE(devices->rescanRequested());
    EXPECT_FALSE(p.quitRequested());
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    p.pumpMessages();
    // The second pump has no new close event to read, so the check after it shows that the quit
    // flag is kept and not recomputed on each pump.
    p.pumpMessages();
    EXPECT_TRUE(p.quitRequested());
  }
}

// Sees whether the window was already shown when its render context came.
class ContextWatchingPlatform : public zarn::testing::CorePlatform {
 public:
  // Starts as true so that the test also fails if createRenderContext is never called.
  bool shownAtContext = true;

 protected:
  bool createRenderContext(DisplayMode, int) override {
    // Reads the flag from the live window, so the window must already exist, still hidden, when
    // the context is made.
    shownAtContext = (SDL_GetWindowFlags(window()->handle()) & SDL_WINDOW_SHOWN) != 0;
    return true;
  }
};

TEST(PlatformWindow, ShownAfterItsContextAndEveryFailedModeStepLogged) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    win32::stopVideo();
    win32::setHeadless(false);
  });
  ASSERT_TRUE(win32::startVideo(true));
  {
    zarn::testing::GameFolderOf<ContextWatchingPlatform> game;
    auto& p = game.testPlatform();
    DisplayMode out;
    ASSERT_TRUE(p.createWindow({640, 480}, 0, out));
    EXPECT_FALSE(p.shownAtContext);
    EXPECT_TRUE(SDL_GetWindowFlags(p.window()->handle()) & SDL_WINDOW_SHOWN);

    using S = win32::Window::ModeStep;
    struct Case {
      int mode;
      std::vector<S> failing;
      std::vector<std::string> logged;
      bool result;
    };
    // Failures of the style, resize and client-rectangle steps are logged but the mode change
    // still succeeds; only a failed repaint turns the result false, in mode 0 and mode 1 alike.
    const Case cases[] = {
        {0, {}, {}, true},
        {0,
         {S::Style, S::Resize1, S::ClientRect1, S::ClientRect2, S::Resize2},
         {"ERROR: SetWindowLongPtr failed!", "ERROR: SetWindowPos 1 failed!",
          "ERROR: GetClientRect 1 failed!", "ERROR: GetClientRect 2 failed!",
          "ERROR: SetWindowPos 2 failed!"},
         true},
        {1, {S::Repaint}, {"ERROR: UpdateWindow failed!"}, false},
        {0, {S::Repaint}, {"ERROR: UpdateWindow failed!"}, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.mode);
      // A new capture for each case keeps the lines of earlier cases out of the comparison.
      LogCapture log;
      win32::Window::failNextModeSteps(c.failing);
      EXPECT_EQ(p.setWindowMode({320, 200}, c.mode, out), c.result);
      EXPECT_EQ(log.lines(), c.logged);
      // The size handed back is the requested one even when the call returns false.
      EXPECT_EQ(out, (DisplayMode{320, 200}));
    }
  }
}

TEST(Platform, WideFileTestIsTrueForFilesOnly) {
  GameFolder game;
  auto& p = game.testPlatform();
  // The accented name checks that the UTF-16 and UTF-8 forms of one path reach the same file.
  game.folder.write("game/d/été.txt", "1");
  EXPECT_TRUE(p.fileExistsW(u"d/été.txt"));
  EXPECT_TRUE(p.fileExists("d/été.txt"));
  EXPECT_FALSE(p.fileExistsW(u"d"));
  EXPECT_FALSE(p.fileExistsW(u"d/none"));
}

TEST(DisplayModes, EachResolutionOnceInFirstSeenOrder) {
  LogCapture log;
  // Two refresh rates each, the desktop's resolution in between.
  const auto modes =
      distinctDisplayModes({{800, 600}, {800, 600}, {1920, 1080}, {1280, 720}, {1920, 1080}}, {1920, 1080});
  EXPECT_EQ(modes, (std::vector<DisplayMode>{{800, 600}, {1920, 1080}, {1280, 720}}));
  // The "current reso" line comes before the list grows, so at ic 2 it reports size 1 and the next
  // line size 2. At ic 4 the desktop's resolution returns as a plain duplicate. The closing ic of
  // 5 counts the settings read, against 3 kept.
  const std::vector<std::string> expected = {
      "OPTRESO: beginning resolutionfind",
      "OPTRESO: ic 0: new resolution detected, 800x600, new resolutions size is 1",
      "OPTRESO: ic 1: duplicate resolution detected, 800x600",
      "OPTRESO: ic 2: found our current reso, 1920x1080, resolutions size is 1",
      "OPTRESO: ic 2: new resolution detected, 1920x1080, new resolutions size is 2",
      "OPTRESO: ic 3: new resolution detected, 1280x720, new resolutions size is 3",
      "OPTRESO: ic 4: duplicate resolution detected, 1920x1080",
      "OPTRESO: reso concluded, ic is 5, reso size is 3",
  };
  EXPECT_EQ(log.lines(), expected);
}

// A game folder made inside another test's world (an art world's platform,
// its own data folders) leaves that world as it found it when it goes.
TEST(GameFolderOf, PutsBackThePlatformAndTheFoldersItFound) {
  // The "(unset)" marker lets one string tell a missing variable from an empty one, which getenv
  // reports as null and "" respectively.
  const auto value = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? v : "(unset)";
  };
  const std::string localAppData = value("LOCALAPPDATA"), documents = value("XDG_DOCUMENTS_DIR");
  // Both guards are made before the loop changes anything, so they hold the values the test
  // started with and restore them even if a check ends it early.
  const platform_testing::Restore keptPlatform(platform);
  const platform_testing::AtScopeEnd keptFolders([&] {
    for (const auto& [name, was] :
         {std::pair{"LOCALAPPDATA", localAppData}, {"XDG_DOCUMENTS_DIR", documents}})
      if (was == "(unset)")
        unsetenv(name);
      else
        setenv(name, was.c_str(), 1);
  });
  struct Case {
    const char* localAppData;  // nullptr: unset
    const char* documents;
  };
  // Both set, both unset and one of each: a variable that was missing must be removed again, not
  // left behind with an empty value.
  const Case cases[] = {{"/outer/lad", "/outer/docs"}, {nullptr, nullptr}, {"/outer/lad", nullptr}};
  zarn::testing::CorePlatform outer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.localAppData ? c.localAppData : "(unset)");
    platform = &outer;
    for (const auto& [name, v] :
         {std::pair{"LOCALAPPDATA", c.localAppData}, {"XDG_DOCUMENTS_DIR", c.documents}})
      if (v)
        setenv(name, v, 1);
      else
        unsetenv(name);
    {
      GameFolder game;
      EXPECT_EQ(platform, &game.testPlatform());
      // Proves that the inner folder really replaced the variable; without this the checks after
      // the block would pass even if nothing had been changed or restored.
      EXPECT_NE(value("LOCALAPPDATA"), c.localAppData ? c.localAppData : "(unset)");
    }
    EXPECT_EQ(platform, &outer);
    EXPECT_EQ(value("LOCALAPPDATA"), c.localAppData ? c.localAppData : "(unset)");
    EXPECT_EQ(value("XDG_DOCUMENTS_DIR"), c.documents ? c.documents : "(unset)");
  }
}

}  // namespace
