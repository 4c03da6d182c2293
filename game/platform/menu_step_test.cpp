#include "game/platform/menu_step.h"

#include <gtest/gtest.h>

#include "game/menus/menu_container.h"
#include "game/platform/controls.h"
#include "game/platform/editor_link.h"
#include "game/platform/game_globals.h"
#include "game/platform/test_support.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_devices.h"

namespace {
using win32::testing::TestFolder;
using zarn::testing::GameFolder;

class MenuCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    menuContainer = {};
    options = {};
    deferredActions.fill(0);
    musicYielded = false;
    newLevelPending = editorLinkWaiting = editorReport = false;
  }
  void TearDown() override { menuContainer = {}; }
  GameFolder game;
};

TEST_F(MenuCommands, ASeededRunSplitsTheNumberIntoSeedAndModifiers) {
  menuContainer.enteredSeed = 1234567890123LL;
  runMenuCommand(88);
  EXPECT_EQ(runSeed, 4567890123LL);
  EXPECT_EQ(activeSkullMask(), 123u);
  for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_TRUE(isSkullActive(i)) << i;
  for (int i : {2, 7, 8}) EXPECT_FALSE(isSkullActive(i)) << i;
  EXPECT_EQ(menuContainer.currentPage, 79);
  clearSkulls();
}

TEST_F(MenuCommands, SomeCodesDoNothing) {
  menuContainer.currentPage = 24;
  for (int code : {0, 25, 26, 33, 77, 93}) runMenuCommand(code);
  EXPECT_EQ(menuContainer.openedPages.size(), 0u);
  EXPECT_FALSE(newLevelPending);
}

TEST_F(MenuCommands, SaveWipeZeroesEveryStatisticAndSaysSo) {
  statisticsBlock = 3;
  addStat(7, 12);
  statisticsBlock = 0;
  addStat(0, 5);
  runMenuCommand(95);
  for (int b = 0; b < 5; ++b)
    for (int n = 0; n < 50; ++n) ASSERT_EQ(getStat(n, b), 0);
  EXPECT_EQ(noticeText, u"SAVE \nBALEETED. ");  // wrapped for the notice
  EXPECT_EQ(menuContainer.currentPage, 24);
  EXPECT_EQ(deferredActions[0], 1);
  EXPECT_EQ(deferredActions[3], 1);
}

TEST_F(MenuCommands, StartingTheEditorNeedsItsProgram) {
  runMenuCommand(123);
  EXPECT_EQ(menuContainer.currentPage, 160);
  EXPECT_FALSE(musicYielded);
}

TEST_F(MenuCommands, StartingTheEditorFromFullScreenSwitchesToBorderless) {
  game.folder.write("game/editor/morvick", "");
  game.testPlatform().editorRunning = true;
  options.windowMode = options.windowModeShown = 2;
  runMenuCommand(123);
  EXPECT_EQ(options.windowMode, 1);
  EXPECT_EQ(options.windowModeShown, 1);
  EXPECT_TRUE(newLevelPending);
  EXPECT_TRUE(editorLinkWaiting);
  EXPECT_TRUE(musicYielded);
  EXPECT_EQ(TestFolder::read(game.communication() / "game_ed_unmute.comm"), "sup my dude");
}

TEST_F(MenuCommands, PlayingTheEditorsChunkAndLeavingReportsQuit) {
  game.folder.write("lad/Morvick/levelpieces/a.zrlv", "c");
  std::filesystem::create_directories(game.game() / "tmx/test");
  game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/a.zrlv\nROVAROREV");
  runMenuCommand(34);
  EXPECT_EQ(levelChunkName, "tmx/test/a.zrlv");
  EXPECT_EQ(themeNumber, 7);
  EXPECT_TRUE(editorReport);
  EXPECT_TRUE(newLevelPending);
  EXPECT_EQ(menuContainer.currentPage, 0);
  returnToHub(true);
  EXPECT_FALSE(editorReport);
  EXPECT_EQ(TestFolder::read(game.communication() / "game_chunk_play.comm"), "quit");
  EXPECT_EQ(levelNumber, -1);
  EXPECT_EQ(menuContainer.currentPage, 24);
}

TEST(MenuStep, TheMenuInputGathersTheKeyboardAndEveryController) {
  GameFolder game;
  auto scripted = std::make_unique<input::ScriptedDevices>();
  input::ScriptedDevices* script = scripted.get();
  script->at(0, [](input::ScriptState& s) { s.pads[0] = input::PadState{}; });
  script->at(1, [](input::ScriptState& s) { s.keyboard.keys[input::key::Space] = input::kDown; });
  script->at(2, [](input::ScriptState& s) { s.pads[0]->set(input::PadButton::B, true); });
  script->update();
  InputDevices_DirectInput devices(std::move(scripted));
  ASSERT_TRUE(devices.scanDevices());
  game.testPlatform().inputOverride = &devices;
  loadBinds_Check();

  const auto step = [&devices] {
    devices.poll();  // as the main loop does before the menu step
    menuStep();
    clearMenuCommandLatches();
  };
  step();  // frame 1: confirm by Space
  EXPECT_TRUE(menuInput[Controls::kConfirmPressed]);
  EXPECT_FALSE(menuInput[Controls::kBackPressed]);
  step();  // frame 2: Space held, back by the pad's B
  EXPECT_FALSE(menuInput[Controls::kConfirmPressed]);
  EXPECT_TRUE(menuInput[Controls::kBackPressed]);
  step();
  EXPECT_FALSE(menuInput[Controls::kBackPressed]);
}
}  // namespace
