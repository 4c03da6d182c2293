// Editor test runs played headless through the main loop: the editor's play
// request starts the run, the player reaches the chunk's end machine and
// uses it, and the editor's communication folder gets the report.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/core/controls.h"
#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/input_devices.h"
#include "game/core/level_request.h"
#include "game/core/loop_state.h"
#include "game/core/menu_state.h"
#include "game/frame/chunk_room_harness.h"
#include "game/hud/level_challenge.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/levelgen/level_passes.h"
#include "game/menus/menu_container.h"
#include "game/objects/object_services.h"
#include "game/objects/world_objects.h"
#include "game/platform/level_start.h"
#include "game/platform/main_loop.h"
#include "game/platform/menu_step.h"
#include "game/platform/test_support.h"
#include "game/player/player_services.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_devices.h"
#include "platform/testing/restore.h"
#include "platform/win32/clock.h"

namespace {
using win32::testing::TestFolder;
using zarn::testing::GameFolder;
namespace key = input::key;

// The fixture chunk: one cell of 30 x 24 tiles, the rows of the picture
// from the top (the rows above and below are empty). The level load of a
// test run puts the player at (1, 12) on the left floor, whose top is y 11;
// a gap of three tiles (x 9-12) has no floor below; the room's exit, where
// every editor test run gets its end machine, is at (26, 12) on the right
// floor.
constexpr int kFirstRow = 14;
const char* const kGapRows[] = {
    "#########...##################",  // row 14: the floor's top is y 11
    "#########...##################",  // row 15
};
const b2Vec2 kExitPoint{26, 12};

// The chunk file as the editor saves it: its properties, then one solid
// tile entry per '#' (16 pixels a tile).
std::string gapChunkFile() {
  std::string text =
      R"([{"chunk-width": 1, "chunk-height": 1, "xEnter": 0, "yEnter": 0, "xExit": 0, "yExit": 0})";
  for (int r = 0; r < static_cast<int>(std::size(kGapRows)); ++r) {
    const std::string row = kGapRows[r];
    for (std::size_t c = 0; c < row.size(); ++c)
      if (row[c] == '#')
        text += R"(, {"cat": "t", "id": "A", "x": )" + std::to_string(c * 16) + R"(, "y": )" +
                std::to_string((kFirstRow + r) * 16) + R"(, "tX": 16, "tY": 64, "coll": "s"})";
  }
  return text + "]";
}

// The end machine the level load's population placed (kind 63).
Machine* placedEndMachine() {
  for (sObj* o : worldLists.machines)
    if (auto* m = dynamic_cast<Machine*>(o); m && m->machineKind == 63) return m;
  for (const RoomCell& c : roomGrid)
    if (c.room)
      for (const auto& list : c.room->objects)
        for (sObj* o : list)
          if (auto* m = dynamic_cast<Machine*>(o); m && m->machineKind == 63) return m;
  return nullptr;
}

class EditorTestRun : public ::testing::Test {
 protected:
  void SetUp() override {
    zarn::testing::restartSteppedClocks();
    currentLevel.levelTransition = newLevelPending = false;
    levelStartState.fontsPending = false;
    playMode.gameMode = 0;
    currentLevel.levelNumber = -1;
    menuContainer = {};
    // Saves an earlier test's level loads asked for, and the level they left.
    saveRecords.deferredActions.fill(0);
    levelLoadMarks.tutorialLoaded = false;
    setDefaultKeyBinds(0);
    setDefaultKeyBinds(1);
    game.folder.write("lad/Morvick/levelpieces/gap.zrlv", gapChunkFile());
    std::filesystem::create_directories(game.game() / "tmx/test");
  }
  // What the run made goes here; the guards below put back the state it
  // changed after this.
  void TearDown() override {
    game.testPlatform().inputOverride = nullptr;
    clearLevelWorld(0);
    machine = nullptr;
    menuContainer = {};
    zarn::testing::deletePlayers();
  }

  void frames(int n) { zarn::testing::runFrames(n); }

  // The game waits on the editor page; the editor's request starts the run.
  // Frames run until the level has started and its chunk is built.
  void startEditorRun() {
    menuContainer.currentPage = 159;
    game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/gap.zrlv\nROVAROREV");
    // The first frame also loads the hub, when it makes the first player.
    const int due = levelLoads.count() + (worldLists.players.empty() ? 2 : 1);
    for (int i = 0; i < 200 && levelLoads.count() < due; ++i) frames(1);
    ASSERT_GE(levelLoads.count(), due) << "the test level never started";
    ASSERT_TRUE(menuFlags.editorTestRun);
    ASSERT_TRUE(menuFlags.editorReport);
    ASSERT_EQ(menuContainer.currentPage, 0);
    ASSERT_EQ(worldLists.players.size(), 1u);
    machine = placedEndMachine();
    ASSERT_NE(machine, nullptr) << "the test run has no end machine";
    // It stands at the room's exit, as the population puts it there.
    ASSERT_EQ(machine->outlinePoints.size(), 4u);
    EXPECT_EQ(machine->outlinePoints[0], kExitPoint + b2Vec2(2, 0));
    EXPECT_EQ(machine->outlinePoints[2], kExitPoint + b2Vec2(-2, 6));
  }

  // Scripted input from now on: frame k of the script is read by the k-th
  // next frame.
  input::ScriptedDevices& script(const std::string& lines) {
    auto scripted = std::make_unique<input::ScriptedDevices>();
    std::string error;
    EXPECT_TRUE(scripted->loadScript(lines, error)) << error;
    input::ScriptedDevices& s = *scripted;
    scripted->update();
    devices = std::make_unique<InputDevices_DirectInput>(std::move(scripted));
    EXPECT_TRUE(devices->scanDevices());
    game.testPlatform().inputOverride = devices.get();
    return s;
  }

  // One key pressed and let go, and the frames that see it.
  void press(int scanCode) {
    script("1 key " + std::to_string(scanCode) + " down\n3 key " + std::to_string(scanCode) + " up\n");
    frames(4);
  }

  // Frames until a level load after the count `before`, and whether one
  // (and only one) came.
  bool framesUntilALevelLoads(int before) {
    for (int i = 0; i < 400 && levelLoads.count() == before; ++i) frames(1);
    return levelLoads.count() == before + 1;
  }

  // Whether a room of the level is built from the editor's test chunk.
  static bool testChunkBuilt() {
    for (const RoomCell& c : roomGrid)
      if (c.room && c.room->chunkName.starts_with("tmx/test/")) return true;
    return false;
  }

  std::string report() {
    const auto file = game.communication() / "game_chunk_play.comm";
    return std::filesystem::exists(file) ? TestFolder::read(file) : std::string("(none)");
  }

  sPlayer& player() { return *worldLists.players.front(); }

  GameFolder game;
  Machine* machine = nullptr;  // the level's lists own it
  std::unique_ptr<InputDevices_DirectInput> devices;
  zarn::testing::LevelLoads levelLoads;  // the levels the frames build, from the log

 private:
  // What the set-up and the test run change, as the test found it, put back
  // after the tear-down (whose level clear sets the stage and its clocks).
  zarn::testing::LoopClocksRestore clocks_;
  zarn::testing::EditorTestRunRestore testRun_;
  zarn::testing::LevelClearRestore levelClear_;
  zarn::testing::LevelStateRestore levelState_;
  platform_testing::Restore<bool, bool, bool, bool, decltype(saveRecords.deferredActions),
                            decltype(keyBindings)>
      flags_{currentLevel.levelTransition, newLevelPending,
             levelStartState.fontsPending, levelLoadMarks.tutorialLoaded,
             saveRecords.deferredActions,  keyBindings};
  // The run's frames move the camera, the step, the teleport-in, the lines
  // and the roles.
  zarn::testing::CameraRestore camera_;
  platform_testing::Restore<double, bool, std::vector<std::string>> frames_{
      gameClocks.frameStep, gameGlobals.teleportInPending, netSession.outgoingLines};
  RestoreAtEnd<sessionMember<&NetSession::hostDirty>, sessionMember<&NetSession::hostCached>,
               sessionMember<&NetSession::clientDirty>, sessionMember<&NetSession::clientCached>>
      roles_;
};

TEST_F(EditorTestRun, APlayerPutAtTheEndMachineUsesItAndTheEditorHearsSuccess) {
  startEditorRun();
  frames(90);  // the run-start stage passes; the player stands on the floor
  player().setPosition(kExitPoint + b2Vec2(0, 1));
  frames(5);
  EXPECT_EQ(report(), "(none)");
  script("1 key 200 down\n3 key 200 up\n");
  frames(4);
  EXPECT_TRUE(machine->used);
  EXPECT_EQ(machine->user, &player());
  EXPECT_EQ(machine->playerAt, player().index);
  EXPECT_EQ(report(), "success");
  EXPECT_FALSE(menuFlags.editorReport);
  EXPECT_EQ(menuContainer.currentPage, 88);
  // Leaving the finished test reports nothing more.
  returnToHub(true);
  EXPECT_EQ(report(), "success");
}

TEST_F(EditorTestRun, LeavingTheRunBeforeTheEndMachineReportsQuit) {
  startEditorRun();
  frames(90);
  player().setPosition(kExitPoint + b2Vec2(-8, 1));  // on the right floor, away from the machine
  script("1 key 200 down\n3 key 200 up\n");
  frames(10);
  EXPECT_FALSE(machine->used);
  EXPECT_EQ(report(), "(none)");
  levelChallenge.active = levelChallenge.breachPending = true;
  levelChallenge.breachTime = gameClocks.gameClock;
  returnToHub(true);
  EXPECT_EQ(report(), "quit");
  // The challenge ends unseen.
  EXPECT_FALSE(levelChallenge.active);
  EXPECT_FALSE(levelChallenge.breachPending);
  EXPECT_TRUE(levelChallenge.failed);
  EXPECT_EQ(levelChallenge.breachTime, 0);
}

// The roads back to the hub from a test level: each reports "quit", ends the
// test run and builds the hub, not the test chunk.
TEST_F(EditorTestRun, TheHubAfterATestRunDoesNotPlayTheTestChunkAgain) {
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"the return to the hub", [] { returnToHub(false); }},
      // The pause menu's end of the run: its question, then "yes".
      {"the pause menu's end of the run",
       [this] {
         menuContainer.openPage(44, false, false);
         press(key::Down);
         press(key::Space);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(startEditorRun());
    frames(90);
    ASSERT_TRUE(menuFlags.editorTestRun);
    std::filesystem::remove(game.communication() / "game_chunk_play.comm");
    c.leave();
    EXPECT_EQ(report(), "quit");
    EXPECT_FALSE(menuFlags.editorTestRun);
    EXPECT_FALSE(menuFlags.editorReport);
    EXPECT_EQ(currentLevel.levelNumber, 0);
    EXPECT_EQ(menuContainer.currentPage, 0);
    EXPECT_NE(levelDesigner.forcedPiece, 3);
    EXPECT_FALSE(testChunkBuilt());
  }
}

// A test finished on its end machine and left from its page for the main
// menu is over: every road from the main menu plays the game's own level (the
// hub, the tutorial, the hub behind the editor row's waiting page, and the
// waiting page's back shows that hub), and the editor's next request is a test
// run again.
TEST_F(EditorTestRun, AfterATestLeftForTheMainMenuTheNextLevelIsTheGamesOwn) {
  const platform_testing::Restore<bool, bool, bool, bool, bool> run{
      menuFlags.hubMusic, menuFlags.stage14Restart, menuFlags.newGameCounter, musicHandover.musicYielded,
      menuFlags.editorLinkPending};
  // The editor row starts the editor program: a stand-in that only starts.
  game.folder.write("game/editor/morvick", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(game.game() / "editor/morvick", std::filesystem::perms::owner_all);
  const int up = key::Up, down = key::Down, confirm = key::Space;
  struct Case {
    const char* name;
    std::vector<int> keys;  // on the main menu
    bool waitingPage;       // the editor row's page opens with the level
  };
  const Case cases[] = {
      {"play, then the standard run", {confirm, confirm}, false},
      {"the editor row, then back on its waiting page", {down, down, down, confirm}, true},
      {"the tutorial row", {down, down, confirm}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menuFlags.hubMusic = true;  // the tutorial is complete: the main menu shows every row
    ASSERT_NO_FATAL_FAILURE(startEditorRun());
    frames(90);
    player().setPosition(kExitPoint + b2Vec2(0, 1));
    frames(5);
    press(up);
    ASSERT_EQ(menuContainer.currentPage, 88);
    ASSERT_EQ(report(), "success");
    press(down);
    press(confirm);  // "Back"
    ASSERT_EQ(menuContainer.currentPage, 24);
    EXPECT_EQ(report(), "success");  // the editor heard how its test ended

    int loads = levelLoads.count();
    for (const int k : c.keys) press(k);
    ASSERT_TRUE(framesUntilALevelLoads(loads));
    EXPECT_EQ(currentLevel.levelNumber, 0);
    EXPECT_FALSE(menuFlags.editorTestRun);
    EXPECT_NE(levelDesigner.forcedPiece, kTestChunkPiece);
    EXPECT_FALSE(testChunkBuilt());
    if (!c.waitingPage) continue;
    ASSERT_EQ(menuContainer.currentPage, 159);
    loads = levelLoads.count();
    press(keyBindings.key(0, 13));
    EXPECT_EQ(menuContainer.currentPage, 0);
    EXPECT_EQ(levelLoads.count(), loads);
    EXPECT_EQ(currentLevel.levelNumber, 0);
    EXPECT_FALSE(testChunkBuilt());
    game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/gap.zrlv\nROVAROREV");
    ASSERT_TRUE(framesUntilALevelLoads(loads));
    EXPECT_TRUE(menuFlags.editorTestRun);
    EXPECT_EQ(currentLevel.levelNumber, 1);
    EXPECT_TRUE(testChunkBuilt());
  }
}

// The editor row's waiting page waits for the editor's request: however soon
// the request comes (before the hub behind the page has loaded, or while the
// page shows), the test level it starts is played, not hidden behind the page.
TEST_F(EditorTestRun, TheEditorsRequestEndsTheWaitingPageHoweverSoonItComes) {
  const platform_testing::Restore<bool, bool, bool, bool, bool> run{
      menuFlags.hubMusic, menuFlags.stage14Restart, menuFlags.newGameCounter, musicHandover.musicYielded,
      menuFlags.editorLinkPending};
  game.folder.write("game/editor/morvick", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(game.game() / "editor/morvick", std::filesystem::perms::owner_all);
  const struct {
    const char* name;
    bool requestFirst;  // the request is in the folder when the row is chosen
  } cases[] = {{"a request there before the hub loads", true}, {"a request while the page shows", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    menuFlags.hubMusic = true;
    // The main menu, as a finished test leaves for it.
    ASSERT_NO_FATAL_FAILURE(startEditorRun());
    frames(90);
    player().setPosition(kExitPoint + b2Vec2(0, 1));
    frames(5);
    press(key::Up);
    press(key::Down);
    press(key::Space);
    ASSERT_EQ(menuContainer.currentPage, 24);

    if (c.requestFirst) {
      game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/gap.zrlv\nROVAROREV");
      // The menus stop the game clock: reached from the title, the main menu
      // finds the world's last look for a request long past, so the first
      // world frame after the row looks again.
      loopRequests.lastEditorCheck = gameClocks.gameClock - 1000;
    }
    for (const int k : {key::Down, key::Down, key::Down, key::Space}) press(k);
    if (!c.requestFirst) {
      for (int i = 0; i < 400 && menuContainer.currentPage != 159; ++i) frames(1);
      ASSERT_EQ(menuContainer.currentPage, 159);
      game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/gap.zrlv\nROVAROREV");
    }
    for (int i = 0; i < 400 && !(testChunkBuilt() && menuFlags.editorTestRun); ++i) frames(1);
    ASSERT_TRUE(testChunkBuilt());
    frames(60);
    EXPECT_TRUE(menuFlags.editorTestRun);
    EXPECT_EQ(menuContainer.currentPage, 0);
    EXPECT_FALSE(menuFlags.editorLinkPending);
  }
}

TEST_F(EditorTestRun, ScriptedInputAloneRunsJumpsTheGapAndReachesTheEndMachine) {
  startEditorRun();
  frames(90);
  const b2Vec2 entry = player().getPosition();
  EXPECT_NEAR(entry.x, 1, 0.01);  // where the level load put it
  EXPECT_NEAR(entry.y, 12, 0.2);  // standing on the entry floor
  EXPECT_TRUE(player().onGround);
  // Hold right, jump shortly before the gap's edge, walk on to the machine,
  // then press up there.
  script(
      "1 key 205 down\n"
      "44 key 57 down\n"
      "60 key 57 up\n"
      "165 key 205 up\n"
      "175 key 200 down\n"
      "177 key 200 up\n");
  float highest = entry.y, lowest = entry.y;
  bool ranRight = false;
  for (int i = 0; i < 185; ++i) {
    frames(1);
    const b2Vec2 at = player().getPosition();
    highest = std::max(highest, at.y);
    lowest = std::min(lowest, at.y);
    ranRight = ranRight || (player().isRunning() && player().isFlipped());
  }
  const b2Vec2 end = player().getPosition();
  EXPECT_TRUE(ranRight);
  EXPECT_GT(highest, entry.y + 2);  // it jumped
  EXPECT_GT(lowest, 11);            // and never fell into the gap
  EXPECT_GT(end.x, 24);
  EXPECT_LT(end.x, 28);
  EXPECT_TRUE(player().onGround);
  EXPECT_TRUE(machine->used);
  EXPECT_EQ(report(), "success");
  EXPECT_EQ(menuContainer.currentPage, 88);
}

// Page 0 is already open in the hub and during a test run: a request read
// there starts its test level all the same, and replaces a running test.
TEST_F(EditorTestRun, ARequestReadInPlayStartsItsTestLevel) {
  startEditorRun();
  frames(30);
  for (const bool hub : {false, true}) {
    SCOPED_TRACE(hub ? "in the hub" : "during a test run");
    if (hub) {
      returnToHub(false);
      frames(30);
      ASSERT_EQ(currentLevel.levelNumber, 0);
      ASSERT_FALSE(menuFlags.editorTestRun);
    }
    ASSERT_EQ(menuContainer.currentPage, 0);
    const int before = levelLoads.count();
    game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/gap.zrlv\nROVAROREV");
    for (int i = 0; i < 120 && levelLoads.count() == before; ++i) frames(1);
    EXPECT_EQ(levelLoads.count(), before + 1);
    EXPECT_FALSE(std::filesystem::exists(game.communication() / "ed_play.comm"));
    EXPECT_TRUE(menuFlags.editorTestRun);
    EXPECT_GE(currentLevel.levelNumber, 1);  // a replaced test counts on from its level
    EXPECT_EQ(levelDesigner.forcedPiece, 3);
    EXPECT_EQ(menuContainer.currentPage, 0);
    frames(30);
  }
}

TEST_F(EditorTestRun, TheFirstSlotButtonFiresTheWeaponAndTheShotFliesUntilItsTimeIsUp) {
  startEditorRun();
  frames(90);
  const b2Vec2 from = player().getPosition();
  ASSERT_TRUE(worldLists.playerShots.empty());
  script("1 key 16 down\n3 key 16 up\n");
  frames(2);
  ASSERT_EQ(worldLists.playerShots.size(), 1u);
  const sBullet* shot = worldLists.playerShots[0];
  EXPECT_EQ(shot->kind, 14);
  EXPECT_EQ(shot->ownerId, player().index);
  EXPECT_EQ(player().attackSerial, 1);
  const float x0 = shot->x();
  frames(12);  // 200 ms at 33.75 units a second, to the right the player faces
  EXPECT_NEAR(shot->x() - x0, 6.75f, 0.7f);
  EXPECT_NEAR(shot->y(), from.y, 0.05f);
  EXPECT_NEAR(player().x(), from.x, 0.01f);  // firing does not move the player
  // Its 500 ms of flight end it, and the shot pass removes it.
  frames(20);
  EXPECT_TRUE(worldLists.playerShots.empty());
  // Holding the button fires once; the next press fires again.
  script("1 key 16 down\n30 key 16 up\n32 key 16 down\n34 key 16 up\n");
  frames(20);
  EXPECT_EQ(player().attackSerial, 2);
  frames(15);
  EXPECT_EQ(player().attackSerial, 3);
}

TEST_F(EditorTestRun, APickupOnTheWayIsTakenByRunningIntoIt) {
  startEditorRun();
  frames(90);
  const std::int64_t hurt = player().maxHp - 4000;  // room for the big health's 3000
  player().hp = hurt;
  auto* pickup = worldLists.pickups.emplace_back<Pickup>(physicsWorld, 2, 4, 11.5f);
  frames(30);  // it comes to rest on the floor, out of reach
  EXPECT_FALSE(pickup->dead);
  script("1 key 205 down\n25 key 205 up\n");
  frames(30);
  EXPECT_TRUE(pickup->dead);
  EXPECT_EQ(player().hp, hurt + 3000);
}

TEST_F(EditorTestRun, APlayerHitToZeroGoesDownUnlessItHoldsASaveItem) {
  const struct {
    const char* name;
    bool saveItem;
  } cases[] = {{"without a save item", false}, {"with a save item", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startEditorRun();
    frames(90);
    sPlayer& p = player();
    p.saveItem = c.saveItem;
    p.applyHit(p.hp + 5000, true, true, false);
    EXPECT_LE(p.hp, 0);
    frames(2);
    EXPECT_EQ(p.isActive(), c.saveItem);
    EXPECT_FALSE(p.hasSaveItem());
    if (c.saveItem) {
      EXPECT_EQ(p.hp, p.maxHp / 2);
    }
    frames(10);
    EXPECT_EQ(p.isActive(), c.saveItem);  // the item is spent once, and it holds
    EXPECT_EQ(report(), "(none)");        // going down is no success
    returnToHub(true);
    EXPECT_EQ(report(), "quit");
    std::filesystem::remove(game.communication() / "game_chunk_play.comm");
    p.revive(p.maxHp);
  }
}

}  // namespace
