#include "game/platform/main_loop.h"

#include <gtest/gtest.h>

#include "game/level/level_services.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/platform/controls.h"
#include "game/platform/deferred_actions.h"
#include "game/platform/editor_link.h"
#include "game/platform/game_globals.h"
#include "game/platform/input_devices.h"
#include "game/platform/level_start.h"
#include "game/platform/menu_step.h"
#include "game/platform/platform.h"
#include "game/platform/test_support.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_devices.h"
#include "platform/win32/clock.h"

namespace {

class FrameStep : public ::testing::Test {
 protected:
  void SetUp() override {
    lastFrameStamp = 0;
    frameCounter = 0;
    freezeBudget = 0;
  }
};

TEST_F(FrameStep, FollowsASteppedClock) {
  // A stepped clock at 60 frames a second moves 16 or 17 ms a frame.
  win32::Clock clock;
  clock.useSteppedTime(60);
  std::vector<double> steps;
  for (int i = 0; i < 5; ++i) {
    const double now = static_cast<double>(clock.counter() * 1000 / clock.frequency());
    steps.push_back(computeFrameStep(now, false, 1, false));
    clock.endFrame();
  }
  EXPECT_EQ(steps[0], 0);  // the first frame does not move the world
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(steps[i] == 16 || steps[i] == 17) << steps[i];
}

TEST_F(FrameStep, TableOfClockReadings) {
  struct Case {
    const char* name;
    double now;
    bool modifier4;
    int level;
    bool coop;
    double expected;
  };
  const Case cases[] = {
      {"first frame", 1000, false, 1, false, 0},
      {"normal", 1016, false, 1, false, 16},
      {"stall capped", 1266, false, 1, false, 100},
      {"modifier 4 before the cap", 1516, true, 1, false, 100},
      {"modifier 4 small step", 1526, true, 1, false, 15},
      {"modifier 4 in the hub", 1536, true, 0, false, 10},
      {"co-op not capped", 1786, false, 1, true, 250},
      {"co-op with modifier 4", 2036, true, 1, true, 375},
      {"clock went back", 2000, false, 1, false, 0},
      {"same reading", 2036, false, 1, false, 0},
      {"after going back", 2052, false, 1, false, 16},
  };
  for (const auto& c : cases)
    EXPECT_EQ(computeFrameStep(c.now, c.modifier4, c.level, c.coop), c.expected) << c.name;
  EXPECT_EQ(lastFrameStamp, 2052);
}

TEST_F(FrameStep, FreezeBudgetFreezesUntilSpentIncludingTheLastFrame) {
  computeFrameStep(0, false, 1, false);
  freezeBudget = 50;
  std::vector<double> steps, budgets;
  for (int i = 1; i <= 5; ++i) {
    steps.push_back(computeFrameStep(i * 16.0, false, 1, false));
    budgets.push_back(freezeBudget);
  }
  EXPECT_EQ(steps, (std::vector<double>{0, 0, 0, 0, 16}));
  EXPECT_EQ(budgets, (std::vector<double>{34, 18, 2, 0, 0}));
}

TEST_F(FrameStep, CounterSaturatesAndALevelClearRestartsIt) {
  for (int i = 0; i < 15; ++i) computeFrameStep(i * 16.0, false, 1, false);
  EXPECT_EQ(frameCounter, 10);
  frameCounter = 0;
  EXPECT_EQ(computeFrameStep(15 * 16.0, false, 1, false), 0);
  EXPECT_EQ(computeFrameStep(16 * 16.0, false, 1, false), 16);
}

TEST(RunStart, ChallengeSeedWrapsTo32BitsWithSign) {
  const std::int64_t wide = ((5LL * 100 + 2) * 10000 + 121) * 1000 + 85374608;
  EXPECT_EQ(challengeSeed(8, 5, 2, 121), static_cast<std::int64_t>(static_cast<std::int32_t>(wide)));
  EXPECT_EQ(challengeSeed(8, 5, 2, 121), 810528312);
  EXPECT_EQ(challengeSeed(9, 1, 0, 0), 1085374708);
  EXPECT_EQ(challengeSeed(9, 3, 0, 126), -1209466588);
}

TEST(DeferredActions, RunOneFrameAfterTheRequestAndOnlyOnce) {
  deferredActions.fill(0);
  saveIndicator = 0;
  requestDeferredAction(2);
  requestDeferredAction(2);
  EXPECT_EQ(deferredActions[2], 1);
  runDeferredActions();
  EXPECT_EQ(saveIndicator, 1);
  EXPECT_EQ(deferredActions[2], 2);
  requestDeferredAction(2);  // pending: not doubled
  runDeferredActions();
  EXPECT_EQ(deferredActions[2], 0);
  EXPECT_EQ(saveIndicator, 2);
}

TEST(DeferredActions, RunSaveActionReturnsToTheTitle) {
  deferredActions.fill(0);
  runStartRequested = false;
  deferredActions[4] = 2;
  runDeferredActions();
  EXPECT_TRUE(runStartRequested);
  EXPECT_EQ(menuContainer.currentPage, 24);
  menuContainer.currentPage = 0;
  runStartRequested = false;
}
}  // namespace

namespace {
using win32::testing::TestFolder;
using zarn::testing::GameFolder;

// Frames of the loop over a stepped clock, without a window.
class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    win32::processClock().useSteppedTime(60);
    FrameClock::restart();
    lastFrameStamp = 0;
    frameCounter = 0;
    freezeBudget = 0;
    realClock = gameClock = 0;
    lastEditorCheck = 0;
    pendingPopup = 0;
    levelTransition = false;
    runStartRequested = false;
    requestedRunMode = 0;
    newLevelPending = false;
    // Left by other suites: a pending font swap holds the menu step back,
    // and a campaign mode sends the level start to the campaign's end page.
    fontsPending = false;
    gameMode = 0;
    menuContainer = {};
  }
  void TearDown() override { menuContainer = {}; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      runFrame();
      win32::processClock().endFrame();
    }
  }
  GameFolder game;
};

TEST_F(Frames, OnTheEditorPageRequestsArePolledEvery500Ms) {
  menuContainer.currentPage = 159;
  game.folder.write("lad/Morvick/levelpieces/a.zrlv", "c");
  std::filesystem::create_directories(game.game() / "tmx/test");
  game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/a.zrlv\nVADUDIVI");
  const auto answer = game.communication() / "game_playresponse.comm";
  frames(30);  // about 483 ms
  EXPECT_FALSE(std::filesystem::exists(answer));
  EXPECT_EQ(gameClock, 0);  // the menu path does not move the world
  frames(2);
  EXPECT_EQ(TestFolder::read(answer), "loadsuccess");
  EXPECT_GT(lastEditorCheck, 500);
}

TEST_F(Frames, OnlyTheFirstFrameLoadsTheHub) {
  firstPlayerCreated = false;
  const int before = LevelDesigner::loads;
  frames(3);
  EXPECT_EQ(LevelDesigner::loads, before + 1);
}

TEST_F(Frames, AfterTheEditorStartsTheNextLevelStartWaitsForIt) {
  game.folder.write("game/editor/morvick", "");
  game.testPlatform().editorRunning = true;
  menuContainer.currentPage = 24;
  levelNumber = -1;
  runMenuCommand(123);
  EXPECT_TRUE(newLevelPending);
  menuContainer.openPage(0, 0, 0);
  frames(3);
  EXPECT_FALSE(newLevelPending);
  EXPECT_EQ(levelNumber, 0);
  EXPECT_EQ(menuContainer.currentPage, 159);
  musicYielded = false;
}

TEST_F(Frames, PopUpThreeIsDroppedWhileAMenuIsOpen) {
  menuContainer.currentPage = 24;
  pendingPopup = 3;
  frames(1);
  EXPECT_EQ(pendingPopup, 0);
  EXPECT_EQ(menuContainer.currentPage, 24);
  menuContainer.currentPage = 0;
  pendingPopup = 3;
  frames(1);
  EXPECT_EQ(menuContainer.currentPage, 119);
  pendingPopup = 5;  // needs a level
  levelNumber = -1;
  frames(1);
  EXPECT_EQ(menuContainer.currentPage, 119);
}

TEST_F(Frames, ADailyRunStartSeedsFromTheServiceDate) {
  serviceDate = {};
  serviceDate.tm_mday = 5, serviceDate.tm_mon = 2, serviceDate.tm_year = 121;
  skullMask = 0b101;
  processPlayerCount = 1;
  menuContainer.currentPage = 24;
  runStartRequested = true;
  requestedRunMode = 8;
  frames(1);
  EXPECT_FALSE(runStartRequested);
  EXPECT_EQ(baseSeed, 810528312);
  EXPECT_EQ(runSeed, 810528312 + 5);
  EXPECT_EQ(runModeValue, 8);
  EXPECT_TRUE(levelTransition);
  EXPECT_EQ(levelTransitionTime, gameClock - 1000);
  EXPECT_EQ(challengeCheckState, 1);
  skullMask = 0;
}

class FixedTimeNetwork : public NetworkBase {
 public:
  bool getServerTime(std::int64_t& out) override {
    out = 1700000000;  // 14 Nov 2023
    return true;
  }
};

TEST_F(Frames, ChallengeChecksAskForTheDailyThenTheWeeklyEntry) {
  FixedTimeNetwork network;
  game.testPlatform().setNetwork(&network);
  dailyEntryState = weeklyEntryState = 0;
  menuContainer.currentPage = 24;
  challengeCheckState = 4;
  challengeChecks();
  EXPECT_EQ(challengeCheckState, 5);
  EXPECT_EQ(menuContainer.query.kind, 6);
  EXPECT_EQ(menuContainer.query.day, 14);
  EXPECT_EQ(menuContainer.query.month, 11);
  EXPECT_EQ(menuContainer.query.year, 2023);
  challengeChecks();  // no result yet: the query goes out
  EXPECT_EQ(challengeCheckState, 6);
  MenuContainer::QueryResult found{2, 3};
  menuContainer.queryResult = &found;
  challengeChecks();
  EXPECT_EQ(dailyEntryState, 2);
  EXPECT_EQ(challengeCheckState, 7);
  challengeChecks();
  EXPECT_EQ(menuContainer.query.kind, 7);
  EXPECT_EQ(challengeCheckState, 8);
  challengeChecks();
  challengeChecks();
  EXPECT_EQ(weeklyEntryState, 1);
  EXPECT_EQ(challengeCheckState, 1);
  game.testPlatform().setNetwork(nullptr);
  menuContainer.queryResult = nullptr;
}

TEST_F(Frames, AMenuFrameSeesEveryKeyPressOnce) {
  // Scripted frame k is read by the k-th frame of the loop, whichever
  // frame the press falls on.
  for (int pressFrame : {1, 2, 3}) {
    SCOPED_TRACE(pressFrame);
    auto scripted = std::make_unique<input::ScriptedDevices>();
    scripted->keyDown(pressFrame, input::key::Space);
    scripted->update();
    InputDevices_DirectInput devices(std::move(scripted));
    ASSERT_TRUE(devices.scanDevices());
    game.testPlatform().inputOverride = &devices;
    loadBinds_Check();
    menuContainer.currentPage = 24;
    std::vector<int> seen;
    for (int frame = 1; frame <= 5; ++frame) {
      frames(1);
      if (menuInput[Controls::kConfirmPressed]) seen.push_back(frame);
    }
    EXPECT_EQ(seen, std::vector<int>{pressFrame});
    game.testPlatform().inputOverride = nullptr;
    menuContainer = {};
  }
}
}  // namespace
