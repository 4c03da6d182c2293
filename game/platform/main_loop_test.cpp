#include "game/platform/main_loop.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "game/core/controls.h"
#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/input_devices.h"
#include "game/core/level_flow.h"
#include "game/core/loop_state.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/run_globals.h"
#include "game/core/text_tables.h"
#include "game/enemies/enemy_services.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/game_helpers.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/fx/fx.h"
#include "game/hud/currency_hud.h"
#include "game/hud/hud_services.h"
#include "game/level/chunk_exchange.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/level/room_lines.h"
#include "game/level/test_support.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_passes.h"
#include "game/levelgen/machine_rules.h"
#include "game/menus/menu_container.h"
#include "game/menus/menu_element.h"
#include "game/net/chunk_service.h"
#include "game/net/leaderboard.h"
#include "game/net/match_lobby.h"
#include "game/net/net_commands.h"
#include "game/net/net_pump_world.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/net/wire_lobby_fake.h"
#include "game/objects/bullet.h"
#include "game/objects/machine.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/platform/deferred_actions.h"
#include "game/platform/game_main.h"
#include "game/platform/level_start.h"
#include "game/platform/menu_step.h"
#include "game/platform/pump_world_game.h"
#include "game/platform/test_support.h"
#include "game/player/player_services.h"
#include "game/render/draw_state.h"
#include "game/render/post_process.h"
#include "game/render/render_state.h"
#include "game/render/start_splash.h"
#include "game/run/item_data.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_score.h"
#include "game/run/run_values.h"
#include "game/saves/saves.h"
#include "game/saves/unlock_save.h"
#include "game/world/floating_text.h"
#include "game/world/machine_request.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_devices.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"
#include "platform/theoraplay/test_video.h"
#include "platform/win32/clock.h"
#include "platform/win32/crt.h"

namespace {

class FrameStep : public ::testing::Test {
 protected:
  void SetUp() override {
    gameClocks.lastFrameStamp = 0;
    gameClocks.frameCounter = 0;
    gameClocks.freezeBudget = 0;
  }
  zarn::testing::LoopClocksRestore clocks_;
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
  EXPECT_EQ(gameClocks.lastFrameStamp, 2052);
}

TEST_F(FrameStep, FreezeBudgetFreezesUntilSpentIncludingTheLastFrame) {
  computeFrameStep(0, false, 1, false);
  gameClocks.freezeBudget = 50;
  std::vector<double> steps, budgets;
  for (int i = 1; i <= 5; ++i) {
    steps.push_back(computeFrameStep(i * 16.0, false, 1, false));
    budgets.push_back(gameClocks.freezeBudget);
  }
  EXPECT_EQ(steps, (std::vector<double>{0, 0, 0, 0, 16}));
  EXPECT_EQ(budgets, (std::vector<double>{34, 18, 2, 0, 0}));
}

TEST_F(FrameStep, CounterSaturatesAndALevelClearRestartsIt) {
  for (int i = 0; i < 15; ++i) computeFrameStep(i * 16.0, false, 1, false);
  EXPECT_EQ(gameClocks.frameCounter, 10);
  gameClocks.frameCounter = 0;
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
  const platform_testing::Restore kept(saveRecords.deferredActions, saveRecords.saveActivitySignal,
                                       options.path);
  saveRecords.deferredActions.fill(0);
  saveRecords.saveActivitySignal = 0;
  options.path = "Zarn_opt001.opt";
  requestDeferredAction(2);
  requestDeferredAction(2);
  EXPECT_EQ(saveRecords.deferredActions[2], 1);
  runDeferredActions();
  EXPECT_EQ(saveRecords.saveActivitySignal, 1);
  EXPECT_EQ(saveRecords.deferredActions[2], 2);
  requestDeferredAction(2);  // pending: not doubled
  runDeferredActions();
  EXPECT_EQ(saveRecords.deferredActions[2], 0);
  EXPECT_EQ(saveRecords.saveActivitySignal, 2);
}

TEST(DeferredActions, TwoRunSaveRequestsInAFrameWriteThePairOnce) {
  zarn::testing::GameFolder game;
  const std::filesystem::path zarn = game.folder.path() / "docs/Zarn";
  std::filesystem::create_directories(zarn);
  const platform_testing::Restore kept(saveRecords.deferredActions, runSave.record);
  saveRecords.deferredActions.fill(0);
  runSave.record = {};
  runSave.record.pending = true;
  requestDeferredAction(5);
  requestDeferredAction(5);
  runDeferredActions();
  EXPECT_FALSE(std::filesystem::exists(zarn / "kelt.run"));
  runDeferredActions();
  EXPECT_TRUE(std::filesystem::exists(zarn / "kelt.run") && std::filesystem::exists(zarn / "kelt.rnx"));
  std::filesystem::remove(zarn / "kelt.run");
  runDeferredActions();
  EXPECT_FALSE(std::filesystem::exists(zarn / "kelt.run"));
  EXPECT_TRUE(isThereSaveData());  // still pending
}

TEST(DeferredActions, RunSaveActionReturnsToTheTitle) {
  const platform_testing::Restore kept(saveRecords.deferredActions, loopRequests.runStartRequested,
                                       menuContainer.currentPage, runSequence.phaseFolder);
  saveRecords.deferredActions.fill(0);
  loopRequests.runStartRequested = false;
  worldLists.secondPlayers.push_back(std::unique_ptr<sPlayer>(new sPlayer(nullptr, 8, 12, 0.1f, 1, -1, 0)));
  runSequence.phaseFolder = "A1";
  saveRecords.deferredActions[4] = 2;
  runDeferredActions();
  EXPECT_TRUE(loopRequests.runStartRequested);
  EXPECT_EQ(menuContainer.currentPage, 24);
  EXPECT_TRUE(worldLists.secondPlayers.empty());
  EXPECT_TRUE(runSequence.phaseFolder.empty());
}
}  // namespace

namespace {
using win32::testing::TestFolder;
using zarn::testing::GameFolder;

// Frames of the loop over a stepped clock, without a window.
class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    zarn::testing::restartSteppedClocks();
    loopRequests.pendingPopup = 0;
    currentLevel.levelTransition = false;
    loopRequests.runStartRequested = false;
    loopRequests.requestedRunMode = 0;
    newLevelPending = false;
    menuFlags.nextLevelTime = 0;
    // Left by other suites: a pending font swap holds the menu step back,
    // and a campaign mode sends the level start to the campaign's end page.
    levelStartState.fontsPending = false;
    playMode.gameMode = 0;
    // The level start reads the theme of the level that ends: none here.
    currentLevel.themeNumber = 17;
    menuContainer = {};
    // A level an earlier test loaded leaves its start point, where a new player would stand.
    playerStart.playerStartSet = false;
    // Nor is the level behind the menus the tutorial an earlier test loaded.
    levelLoadMarks.tutorialLoaded = false;
    // Outside a run, whatever level an earlier test left.
    currentLevel.levelNumber = -1;
    // Nor a level skeleton an earlier client collected: a client's frames
    // would build the level it describes.
    netSkeleton = {};
  }
  // What the frames made goes here; the guards below put back the state
  // they changed, as the test found it, after this.
  void TearDown() override {
    // A run start or a return to the hub builds a level: its rooms go with
    // the test that built it.
    clearLevelWorld(0);
    menuContainer = {};  // the pages the frames opened go before the players they show
    zarn::testing::deletePlayers();
  }
  void frames(int n) { zarn::testing::runFrames(n); }
  // The hub's first player as a co-op client's, the co-op world bound; when
  // it ends the world is unbound, the session offline with no lines waiting,
  // and the player stands in a live level again, however the test ended.
  class BoundClient {
   public:
    explicit BoundClient(sPlayer& p) : player(p) {
      gameGlobals.teleportInPending = false;
      bindNetWorld();
    }
    ~BoundClient() {
      unbindNetWorld();
      netSession.role = 0;
      netSession.incomingLines.clear();
      currentLevel.gameOverFlag = false;
      currentLevel.levelLive = true;
      player.active = true;
      player.hp = player.maxHp;
    }
    BoundClient(const BoundClient&) = delete;
    BoundClient& operator=(const BoundClient&) = delete;
    sPlayer& player;
  };
  platform_testing::Restore<int> theme_{currentLevel.themeNumber};
  platform_testing::Restore<int> level_{currentLevel.levelNumber};
  // The challenge checks' states, which a hub the frames build shows on its
  // machines, go back as the test found them.
  platform_testing::Restore<int, int, int> challenges_{
      loopRequests.challengeCheckState, loopRequests.dailyEntryState, loopRequests.weeklyEntryState};
  platform_testing::Restore<bool, b2Vec2> start_{playerStart.playerStartSet, playerStart.playerStartPoint};
  GameFolder game;
  // The effects the levels of a test with a render context loaded, gone
  // before its context.
  zarn::testing::FxRegistryRestore fx_;
  // What the set-up and the frames change, as the test found it, put back
  // after the tear-down (whose level clear sets the stage and its clocks)
  // and before the game folder goes.
  zarn::testing::LoopClocksRestore clocks_;
  zarn::testing::LevelClearRestore levelClear_;
  platform_testing::Restore<ScreenTransition> screens_{loopRequests.screenTransition};
  platform_testing::Restore<NetSkeletonCollection> skeleton_{netSkeleton};
  platform_testing::Restore<bool, bool, bool, bool, bool, bool, bool, bool, bool, bool, bool> flags_{
      loopRequests.runStartRequested, newLevelPending,         levelStartState.fontsPending,
      levelLoadMarks.tutorialLoaded,  bossIntroOverlay.active, sceneScript.sceneActive,
      currentLevel.gameOverFlag,      loopRequests.skipRender, menuFlags.editorTestRun,
      cutscenePlayer.intro,           cutscenePlayer.playing};
  // The frames' step, the teleport-in, the level kind, the lines, the roles,
  // the camera and an editor's test run, as the test found them.
  platform_testing::Restore<double, bool, int, std::vector<std::string>> frame_{
      gameClocks.frameStep, gameGlobals.teleportInPending, levelValues.levelKind, netSession.outgoingLines};
  RestoreAtEnd<sessionMember<&NetSession::hostDirty>, sessionMember<&NetSession::hostCached>,
               sessionMember<&NetSession::clientDirty>, sessionMember<&NetSession::clientCached>>
      roles_;
  zarn::testing::CameraRestore camera_;
  zarn::testing::EditorTestRunRestore testRun_;
  platform_testing::Restore<int, int, double, int, int, std::int32_t, int, int> counts_{
      loopRequests.pendingPopup, loopRequests.requestedRunMode,
      menuFlags.nextLevelTime,   playMode.gameMode,
      netSession.role,           netSession.syncPhase,
      cutscenePlayer.purpose,    playMode.processPlayerCount};
  // The saves a level start asks for, still waiting when the frames end.
  platform_testing::Restore<decltype(saveRecords.deferredActions)> saves_{saveRecords.deferredActions};
  // What the frames note of the run: its deaths, its end and the party size
  // the last challenge check counted, which later daily records are read for.
  platform_testing::Restore<LoopRunRecord> runRecord_{loopRunRecord};
};

TEST_F(Frames, OnTheEditorPageRequestsArePolledEvery500Ms) {
  menuContainer.currentPage = 159;
  game.folder.write("lad/Morvick/levelpieces/a.zrlv", "c");
  std::filesystem::create_directories(game.game() / "tmx/test");
  game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/a.zrlv\nVADUDIVI");
  const auto answer = game.communication() / "game_playresponse.comm";
  frames(30);  // about 483 ms
  EXPECT_FALSE(std::filesystem::exists(answer));
  EXPECT_EQ(gameClocks.gameClock, 0);  // the menu path does not move the world
  frames(2);
  EXPECT_EQ(TestFolder::read(answer), "loadsuccess");
  EXPECT_GT(loopRequests.lastEditorCheck, 500);
}

TEST_F(Frames, OnlyTheFirstFrameMakesTheFirstPlayerAndLoadsTheHub) {
  zarn::testing::LevelLoads levelLoads;  // the levels the frames build, from the log
  const platform_testing::Restore character(characterChoice.characterSelection);
  characterChoice.characterSelection = 4;
  const int before = levelLoads.count();
  frames(1);
  ASSERT_EQ(worldLists.players.size(), 1u);
  sPlayer* first = worldLists.players.front();
  EXPECT_EQ(worldLists.firstPlayer, first);
  EXPECT_EQ(first->character, 4);
  EXPECT_FALSE(first->building);
  EXPECT_FLOAT_EQ(first->getPosition().x, 8);
  EXPECT_NEAR(first->getPosition().y, 12, 0.01);  // from there it falls under gravity
  worldLists.firstPlayer = nullptr;               // later frames take it from the list again
  frames(2);
  EXPECT_EQ(worldLists.players.size(), 1u);
  EXPECT_EQ(worldLists.firstPlayer, first);
  EXPECT_EQ(levelLoads.count(), before + 1);
}

// The title's level behind the first main menu is drawn from the shared tile
// meshes as it is after a run ends for the menu: they hold its rooms' tiles.
TEST_F(Frames, TheFirstFramesTitleLevelHasItsTilesBuilt) {
  const platform_testing::Restore<Room*, Room*> rooms{levelRoomState.currentRoom, levelRoomState.firstRoom};
  // The title's rooms and the meshes they fill are this test's own: what an
  // earlier test left waits aside and comes back however the test ends.
  RoomGrid earlierGrid = std::exchange(roomGrid, {});
  SharedTileMeshes earlierMeshes = std::exchange(sharedTileMeshes, {});
  const platform_testing::AtScopeEnd putBack([&] {
    deleteAllRooms();
    releaseRoomMeshes();
    roomGrid = std::move(earlierGrid);
    sharedTileMeshes = std::move(earlierMeshes);
  });
  createRoomMeshes();
  // Totals no rooms give: the frame's mesh allocation replaces them.
  std::fill(std::begin(sharedTileMeshes.totals), std::end(sharedTileMeshes.totals), 0xDEADu);
  menuContainer.currentPage = 22;  // the title: the world does not move
  frames(1);
  ASSERT_EQ(currentLevel.levelNumber, -1);
  ASSERT_FALSE(roomGrid.empty());
  // Every layer's meshes hold what all the rooms give that layer.
  std::uint32_t vertices[5] = {};
  for (const RoomCell& cell : roomGrid)
    if (cell.room)
      for (int k = 0; k < 5; ++k)
        vertices[k] += static_cast<std::uint32_t>(std::max(cell.room->geometry.vertexCounts[k], 0));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(sharedTileMeshes.totals[k], vertices[k]) << "layer " << k;
}

TEST_F(Frames, ThePageAndTheOverlaysChooseWhichClocksMove) {
  struct Case {
    const char* name;
    int page;
    bool bossIntro, scene;
    int role, syncPhase;
    bool gameMoves, runMoves, skipRenderCleared;
  };
  const Case cases[] = {
      {"play", 0, false, false, 0, 0, true, true, true},
      {"page 38", 38, false, false, 0, 0, true, true, true},
      {"loading", 153, false, false, 0, 0, true, false, false},
      {"menu", 24, false, false, 0, 0, false, false, false},
      {"menu with a scene", 24, false, true, 0, 0, true, true, true},
      {"boss intro over play", 0, true, false, 0, 0, false, false, false},
      {"boss intro with a scene", 0, true, true, 0, 0, false, false, false},
      {"menu while hosting play", 24, false, false, 1, 9, true, true, false},
      {"menu as a playing client", 24, false, false, 2, 9, true, true, false},
      {"menu in a lobby", 24, false, false, 1, 3, false, false, false},
      {"boss intro while hosting play", 0, true, false, 1, 9, false, false, false},
  };
  frames(2);  // past the first frame, which does not move the world
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    menuContainer.currentPage = c.page;
    bossIntroOverlay.active = c.bossIntro;
    sceneScript.sceneActive = c.scene;
    netSession.role = c.role;
    netSession.syncPhase = c.syncPhase;
    loopRequests.skipRender = true;
    const double game0 = gameClocks.gameClock, run0 = gameClocks.runClock, real0 = gameClocks.realClock;
    frames(1);
    ASSERT_GT(gameClocks.frameStep, 0);
    EXPECT_EQ(gameClocks.realClock - real0, gameClocks.frameStep);
    EXPECT_EQ(gameClocks.gameClock - game0, c.gameMoves ? gameClocks.frameStep : 0);
    EXPECT_EQ(gameClocks.runClock - run0, c.runMoves ? gameClocks.frameStep : 0);
    EXPECT_EQ(loopRequests.skipRender, !c.skipRenderCleared);
  }
}

TEST_F(Frames, ALostRunEndsInTheDeathPageOnceTwoSecondsHavePassed) {
  const platform_testing::Restore run(progressBanks.memoriaStandard, runScore, runRules.runTally,
                                      saveRecords.statistics);
  struct Case {
    const char* name;
    int role;
    bool editorTest;
    int page;
    bool deathCounted;
  };
  const Case cases[] = {
      {"local", 0, false, 32, true},
      {"host", 1, false, 32, true},
      {"client", 2, false, 34, true},
      {"editor test run", 0, true, 88, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    netSession.role = c.role;
    menuFlags.editorTestRun = c.editorTest;
    menuContainer.currentPage = 0;
    progressBanks.memoriaStandard.tally = 77;
    runScore = {};
    runScore.part2 = 1234;
    currentLevel.levelNumber = 3;
    frames(2);
    gameClocks.runClock = 61999;
    currentLevel.gameOverFlag = true;
    worldPass.gameOverTime = gameClocks.gameClock;
    const int deaths = loopRunRecord.deathCounter;
    const platform_testing::AtScopeEnd cleanUp([&] {
      currentLevel.gameOverFlag = false;
      menuFlags.editorTestRun = false;
      netSession.role = 0;
      loopRunRecord.deathCounter = deaths;
    });
    int openedAt = -1;
    for (int frame = 1; frame <= 130 && openedAt < 0; ++frame) {
      frames(1);
      if (menuContainer.currentPage != 0) openedAt = frame;
      if (openedAt < 0) {
        EXPECT_LE(gameClocks.gameClock, worldPass.gameOverTime + 2000) << frame;
      }
    }
    ASSERT_GT(openedAt, 0);
    EXPECT_GT(gameClocks.gameClock, worldPass.gameOverTime + 2000);
    EXPECT_EQ(menuContainer.currentPage, c.page);
    if (c.editorTest) {
      ASSERT_NE(menuContainer.selectedElement, nullptr);
      EXPECT_EQ(menuContainer.selectedElement->action, 34) << "the replay button is selected";
    }
    EXPECT_EQ(loopRunRecord.deathCounter, deaths + (c.deathCounted ? 1 : 0));
    // The figures the summary page shows: level, score, soul chips, time.
    EXPECT_EQ(runRules.runTally[0].value, 3u);
    EXPECT_EQ(runRules.runTally[1].value, 1234u);
    EXPECT_EQ(runRules.runTally[4].value, 77u);
    EXPECT_EQ(runRules.runTally[5].value, 64u);  // 61999 ms + the frames since
    EXPECT_EQ(menuContainer.playerItems, &worldLists.players.front()->items);
  }
}

TEST_F(Frames, TheDeathPageShowsTheLevelKillsNutsTimeAndDamageOfTheRun) {
  const platform_testing::Restore run(runRules.runTally, runStatistics, runState.killCounter, runCounters,
                                      progressBanks.memoriaStandard, saveRecords.statistics);
  // The run's figures start from nothing, whatever an earlier run left.
  runStatistics = {};
  runState.killCounter = 0;
  frames(2);  // the hub and its first player
  ASSERT_FALSE(worldLists.players.empty());
  sPlayer& player = *worldLists.players.front();
  // A run played to its second level: two nuts held, 3 soul chips gained.
  currentLevel.levelNumber = 2;
  runCounters[4].set(2);
  progressBanks.memoriaStandard.tally = 3;
  gameClocks.runClock = 95000;
  // An enemy beside the player takes a hit of 45 and one of 120 that kills it.
  const b2Vec2 at = player.getPosition();
  sUnit* enemy = spawnEnemy(worldLists, 22, at.x + 3, at.y, 0, 0, 0, 0, 0, 0, false);
  ASSERT_NE(enemy, nullptr);
  enemy->active = true;
  enemy->hp = 16000;
  enemy->applyHit(4500, true, false, false);
  enemy->applyHit(12000, true, false, false);
  ASSERT_LE(enemy->hp, 0);
  // The player takes two hits of 2 and 3 points.
  player.invulnerable = false;
  player.applyHit(2000, true, false, false);
  player.applyHit(3000, true, false, false);
  frames(1);  // the world update's enemy pass ends the enemy
  EXPECT_TRUE(enemy->dead);
  // Down: the death page follows two seconds later.
  currentLevel.gameOverFlag = true;
  worldPass.gameOverTime = gameClocks.gameClock;
  const platform_testing::AtScopeEnd cleanUp([] { currentLevel.gameOverFlag = false; });
  for (int frame = 0; frame < 130 && menuContainer.currentPage != 32; ++frame) frames(1);
  ASSERT_EQ(menuContainer.currentPage, 32);
  // A confirm completes the counting, which the page's next draw shows.
  ASSERT_NE(menuContainer.selectedElement, nullptr);
  EXPECT_EQ(menuContainer.activate(menuContainer.selectedElement), 0);
  menuContainer.draw(gameClocks.realClock, false);
  std::vector<std::u16string> shown;
  for (int row = 2001; row <= 2007; ++row) {
    const MenuElement* e = menuContainer.findByIndex(row);
    shown.push_back(e && e->label ? e->label->display : u"?");
  }
  // Level, kills, nuts at the end, soul chips, time, damage dealt, taken.
  const int seconds = static_cast<int>(runRules.runTally[5].value);
  EXPECT_GE(seconds, 97);  // 95 s of the run and the 2 s before the page
  const std::u16string time = crt::wformat(u"%d:%02d", seconds / 60, seconds % 60);
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"2", u"1", u"2", u"3", time, u"165", u"5"}));
}

// The death page names what last took some of the player's health. A touch,
// a hazard or an enemy's shot whose hit took nothing between that hurt and
// the player going down (a kind the player is immune to, a dodge, a
// reduction to nothing, a shield that held, a touch that only slows) names
// nothing.
TEST_F(Frames, TheDeathPageNamesWhatHurtThePlayerNotWhatLaterHitItForNothing) {
  const platform_testing::Restore run(runRules.runTally, runStatistics, runState, runCounters, runScore,
                                      progressBanks.memoriaStandard, saveRecords.statistics, lastRunResult,
                                      loopRunRecord.deathCounter, enemyNameTable);
  enum Source { kTouch, kHazard, kShot };
  constexpr std::int32_t kHurter = 13, kToucher = 5, kShooter = 6, kFlame = 201;
  const auto name = [](std::int32_t kind) { return enemyNameTable.enemyDisplayNames[kind]; };
  const struct Case {
    const char* name;
    Source source;
    void (*takeNothing)(sPlayer&);  // none: the toucher is a frozen foe whose touch only slows
  } cases[] = {
      {"a touch on a player immune to hits", kTouch, [](sPlayer& p) { p.setStatus(15, 60000); }},
      {"a touch reduced to nothing", kTouch, [](sPlayer& p) { p.damageReduction = 1; }},
      {"a touch the shield holds", kTouch, [](sPlayer& p) { p.shield = 1000000; }},
      // A dodge needs a shield, which holds the touch the roll lets through.
      {"a touch dodged", kTouch,
       [](sPlayer& p) {
         p.dodgeChance = p.guarding = true;
         p.shield = 1000000;
       }},
      {"a touch that only slows", kTouch, nullptr},
      {"a hazard on a player immune to hits", kHazard, [](sPlayer& p) { p.setStatus(15, 60000); }},
      {"a hazard reduced to nothing", kHazard, [](sPlayer& p) { p.damageReduction = 1; }},
      {"a hazard the shield holds", kHazard, [](sPlayer& p) { p.shield = 1000000; }},
      {"a shot of a kind the player is immune to", kShot, [](sPlayer& p) { p.damageMultipliers[239] = 0; }},
      {"a shot the shield holds", kShot, [](sPlayer& p) { p.shield = 1000000; }},
  };
  // A player that every hit takes health from.
  const auto takesHits = [](sPlayer& p) {
    p.invulnerable = false;
    p.setStatus(0, 0);
    p.shield = 0;
    p.damageReduction = 0;
    p.dodgeChance = p.guarding = false;
    p.damageMultipliers.clear();
  };
  frames(2);  // the hub and its first player
  ASSERT_FALSE(worldLists.players.empty());
  sPlayer& player = *worldLists.players.front();
  // In a run's level, where hits take health, in play, where the level's rules run.
  const platform_testing::Restore<int> stage{currentLevel.levelStage};
  currentLevel.levelNumber = 1;
  currentLevel.levelStage = kLevelStagePlay;
  // The names of the language's texts, which this game folder does not hold.
  for (std::int32_t kind : {kHurter, kToucher, kShooter, kFlame})
    enemyNameTable.enemyDisplayNames[kind] = u"FOE " + crt::widen(std::to_string(kind));
  // The hub's room has no floor under its first player: frames that hold it
  // where it stands, so that no fall into the pit below is the killer.
  const b2Vec2 at = player.getPosition();
  const auto held = [&](int n) {
    for (int i = 0; i < n; ++i) {
      player.setPositionXY(at.x, at.y);
      player.setVelocity(0, 0);
      frames(1);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menuContainer.currentPage = 0;  // in play
    runRules.runTally[9].value = 0;
    const platform_testing::AtScopeEnd standUp([&] {
      currentLevel.gameOverFlag = false;
      currentLevel.levelLive = true;
      player.active = true;
      takesHits(player);
      player.hp = player.maxHp;
    });
    takesHits(player);
    player.hp = player.maxHp;
    // A foe's touch hurts the player, and the foe goes.
    {
      zarn::testing::StillFoe hurter(at.x, at.y);
      ASSERT_EQ(hurter.kind, kHurter);
      const std::int64_t hp = player.hp;
      for (int frame = 0; frame < 30 && player.hp == hp; ++frame) held(1);
      ASSERT_LT(player.hp, hp) << "the foe's touch did not hurt";
    }
    // Past the touch's grace and the hit's knock-back, something hits the
    // player for nothing.
    held(90);
    ASSERT_TRUE(player.isActive());
    if (c.takeNothing) c.takeNothing(player);
    const std::int64_t hp = player.hp;
    {
      zarn::testing::StillFoe other(at.x + 40, at.y);
      other.kind = c.source == kShot ? kShooter : kToucher;
      if (!c.takeNothing) {
        other.attackFlags = 0x20;  // a frozen foe whose touch still slows
        other.setStatus(2, 60000);
      }
      std::unique_ptr<Gasflame> flame;
      if (c.source == kTouch) {
        other.setPositionXY(at.x, at.y);
      } else if (c.source == kHazard) {
        SpawnEntry e;
        e.outline = {{at.x - 1, at.y + 2}, {at.x - 1, at.y - 2}, {at.x + 1, at.y - 2}, {at.x + 1, at.y + 2}};
        e.isObject = 1;
        flame = std::make_unique<Gasflame>(e);
        ASSERT_EQ(flame->kind, kFlame);
      } else {
        auto shot = std::make_unique<sBullet>(physicsWorld, &other, 239, -1, 0, gameClocks.gameClock);
        ASSERT_FALSE(shot->isPlayerSide());
        shot->setPositionXY(at.x, at.y);
        shot->setVelocity(b2Vec2(0, 0));
        pendingEnemyShots.push_back(std::move(shot));
      }
      held(10);
      EXPECT_EQ(player.hp, hp) << "the hit took health";
      if (!c.takeNothing) {
        EXPECT_EQ(player.status, 1) << "the frozen foe's touch did not slow";
      }
      // A shot that missed goes before its shooter.
      for (sBullet* b : enemyShots)
        if (b) b->expire(false);
      held(1);
    }
    // Down: the death page follows two seconds later.
    takesHits(player);
    player.applyHit(player.hp + 1000, true, false, false);
    for (int frame = 0; frame < 200 && menuContainer.currentPage == 0; ++frame) held(1);
    ASSERT_EQ(menuContainer.currentPage, 32);
    std::vector<std::u16string> named;
    for (const auto& e : menuContainer.elements)
      if (e->label && e->label->display.starts_with(u"FOE ")) named.push_back(e->label->display);
    EXPECT_EQ(named, std::vector<std::u16string>{name(kHurter)});
  }
}

// What downs the player is what the death page names: a foe's shot at the
// downed player in the same frame passes it by (the hazard's hit has just
// hurt it) and names no one.
TEST_F(Frames, TheDeathPageNamesTheHazardThatDownedThePlayerNotAShotInTheSameFrame) {
  const platform_testing::Restore run(runRules.runTally, runStatistics, runState, runCounters, runScore,
                                      progressBanks.memoriaStandard, saveRecords.statistics, lastRunResult,
                                      loopRunRecord.deathCounter, enemyNameTable);
  frames(2);  // the hub and its first player
  ASSERT_FALSE(worldLists.players.empty());
  sPlayer& player = *worldLists.players.front();
  const platform_testing::Restore<int> stage{currentLevel.levelStage};
  currentLevel.levelNumber = 1;
  currentLevel.levelStage = kLevelStagePlay;
  for (std::int32_t kind : {6, 201})
    enemyNameTable.enemyDisplayNames[kind] = u"FOE " + crt::widen(std::to_string(kind));
  menuContainer.currentPage = 0;
  runRules.runTally[9].value = 0;
  const platform_testing::AtScopeEnd standUp([&] {
    currentLevel.gameOverFlag = false;
    currentLevel.levelLive = true;
    player.active = true;
    player.hp = player.maxHp;
  });
  player.invulnerable = false;
  player.hp = 1000;  // one hazard's touch from down
  const b2Vec2 at = player.getPosition();
  zarn::testing::StillFoe shooter(at.x + 40, at.y);
  shooter.kind = 6;
  SpawnEntry e;
  e.outline = {{at.x - 1, at.y + 2}, {at.x - 1, at.y - 2}, {at.x + 1, at.y - 2}, {at.x + 1, at.y + 2}};
  e.isObject = 1;
  Gasflame flame(e);
  auto shot = std::make_unique<sBullet>(physicsWorld, &shooter, 239, -1, 0, gameClocks.gameClock);
  shot->setPositionXY(at.x, at.y);
  shot->setVelocity(b2Vec2(0, 0));
  enemyShots.push_back(std::move(shot));
  player.setVelocity(0, 0);
  frames(1);
  ASSERT_EQ(player.hp, 0) << "the hazard did not down the player, or the shot struck it after";
  for (sBullet* b : enemyShots)
    if (b) b->expire(false);
  for (int frame = 0; frame < 200 && menuContainer.currentPage == 0; ++frame) frames(1);
  ASSERT_EQ(menuContainer.currentPage, 32);
  std::vector<std::u16string> named;
  for (const auto& el : menuContainer.elements)
    if (el->label && el->label->display.starts_with(u"FOE ")) named.push_back(el->label->display);
  EXPECT_EQ(named, std::vector<std::u16string>{u"FOE 201"});
}

// A run lost from its second level on, below the challenge modes and outside
// co-op, is no longer offered to continue once its last player falls: the
// death page finds its save gone from the disk and from memory. A mode-4 run
// with retries left plays its level again; a first level, a challenge run
// and a co-op game leave the save alone.
TEST_F(Frames, ALostRunIsNoLongerOfferedToContinue) {
  // The run's figures, its save and the falls' damage, as the test found them.
  const platform_testing::Restore run(progressBanks.memoriaStandard, runScore, runRules.runTally,
                                      saveRecords.statistics, runSave.record, loopRunRecord.deathCounter,
                                      runStatistics, runState, runCounters, lastRunResult);
  const platform_testing::Restore<bool, double> live{currentLevel.levelLive, gameClocks.runStartClock};
  zarn::testing::NetBindingRestore binding;  // the client's binding, put back with its hooks
  const std::filesystem::path zarn = game.folder.path() / "docs/Zarn";
  std::filesystem::create_directories(zarn);
  const auto onDisk = [&] {
    return std::filesystem::exists(zarn / "kelt.run") || std::filesystem::exists(zarn / "kelt.rnx");
  };
  struct Case {
    const char* name;
    int level, mode, retries, role;
    bool teleportedIn, kept;
  };
  const Case cases[] = {
      {"level 2 of a standard run", 2, 0, 0, 0, false, false},
      {"level 5, its pair taken off the disk at the teleport-in", 5, 0, 0, 0, true, false},
      {"mode 4 with no retries left", 3, 4, 0, 0, false, false},
      {"mode 3", 4, 3, 0, 0, false, false},
      {"level 1", 1, 0, 0, 0, false, true},
      {"a challenge run", 2, 6, 0, 0, false, true},
      {"a co-op host", 2, 0, 0, 1, false, true},
      {"a co-op client", 2, 0, 0, 2, false, true},
  };
  frames(2);  // the hub and its first player
  ASSERT_FALSE(worldLists.players.empty());
  sPlayer& player = *worldLists.players.front();
  gameGlobals.teleportInPending = false;  // standing in the level: only the case that says so teleports in
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    currentLevel.levelNumber = c.level;
    playMode.gameMode = c.mode;
    runState.retryCount = c.retries;
    runState.retryFlag = false;
    menuContainer.currentPage = 0;  // in play
    // The save its level start made: the run captured, the pair written.
    runSave.capture(worldLists.players);
    requestDeferredAction(5);
    frames(2);
    ASSERT_TRUE(std::filesystem::exists(zarn / "kelt.run") && std::filesystem::exists(zarn / "kelt.rnx"));
    if (c.teleportedIn) {
      gameGlobals.teleportInPending = true;
      gameClocks.runStartClock = gameClocks.gameClock - 2000;
      frames(1);
      ASSERT_FALSE(onDisk());
    }
    netSession.role = c.role;
    const platform_testing::AtScopeEnd standUp([&] {
      netSession.role = 0;
      netSession.incomingLines.clear();
      currentLevel.gameOverFlag = false;
      currentLevel.levelLive = true;
      player.active = true;
      player.hp = player.maxHp;
      std::filesystem::remove(zarn / "kelt.run");
      std::filesystem::remove(zarn / "kelt.rnx");
      runSave.record.pending = false;
    });
    // The last player falls (a client's when its host says so); the death
    // page follows two seconds later.
    if (c.role == 2) {
      bindNetWorld();
      netSession.incomingLines.push_back("kp " + std::to_string(player.index));
      handleNetCommands();
    } else {
      player.invulnerable = false;
      player.applyHit(player.hp + 1000, true, false, false);
    }
    for (int frame = 0; frame < 200 && menuContainer.currentPage == 0; ++frame) frames(1);
    ASSERT_EQ(menuContainer.currentPage, c.role == 2 ? 34 : 32);
    EXPECT_EQ(isThereSaveData(), c.kept);
    EXPECT_EQ(onDisk(), c.kept && !c.teleportedIn);
  }
}

// A run started from the machine of retries plays its level again each time
// its last player falls while it has retries left: two seconds after the
// fall the same level is built again, its loading screen showing the
// retries, the load takes one and the player stands up again. With none
// left the fall loses the run.
TEST_F(Frames, ARunOfRetriesPlaysItsLevelAgainUntilItHasNoneLeft) {
  zarn::testing::LevelLoads levelLoads;  // the levels the frames build, from the log
  const platform_testing::Restore run(runState, runCourse, runRules, runCounters, runMarks.skulls,
                                      itemPool.counters, progressBanks.memoriaStandard, runScore,
                                      saveRecords.statistics, loopRunRecord.deathCounter, runSave.record,
                                      machineRequest, options.confirmSetting, runStatistics);
  const platform_testing::Restore<bool, bool, bool, int, std::u16string> screen{
      loadingScreen.finishing, loadingScreen.showCounter, loadingScreen.justBegun, loadingScreen.count,
      loadingScreen.counterText};
  const platform_testing::AtScopeEnd noRunners([] { loadingScreen.setRunners(nullptr, nullptr); });
  options.confirmSetting = 0;
  frames(2);  // the hub and its first player
  ASSERT_FALSE(worldLists.players.empty());
  sPlayer& player = *worldLists.players.front();
  gameGlobals.teleportInPending = false;
  // The hub, not the tutorial that leads to it: the tutorial is done.
  const platform_testing::Restore<bool> tutorialDone{menuFlags.hubMusic};
  menuFlags.hubMusic = true;
  levelLoadMarks.tutorialLoaded = false;
  currentLevel.levelNumber = 0;
  menuContainer.currentPage = 0;
  Machine machine(180, kMachineCasualTeleporter);
  requestRunStart(machine);
  ASSERT_EQ(machineRequest.machine, &machine);
  for (int n = 0; n < 300 && currentLevel.levelNumber != 1; ++n) frames(1);
  ASSERT_EQ(currentLevel.levelNumber, 1);
  ASSERT_EQ(playMode.gameMode, kGameModeCasual);
  ASSERT_EQ(runState.retryCount, 2);
  EXPECT_EQ(loadingScreen.counterText, u"x2");
  const auto fall = [&] {
    menuContainer.currentPage = 0;  // in play
    player.invulnerable = false;
    player.applyHit(player.hp + 1000, true, false, false);
  };
  struct Retry {
    const char* name;
    std::u16string shown;  // the retries the run has as its level is built again
    int left;
  };
  const Retry retries[] = {{"the first fall", u"x2", 1}, {"the second fall", u"x1", 0}};
  for (const Retry& r : retries) {
    SCOPED_TRACE(r.name);
    const int loads = levelLoads.count();
    fall();
    for (int n = 0; n < 300 && levelLoads.count() == loads; ++n) {
      frames(1);
      ASSERT_NE(menuContainer.currentPage, 32) << "the run was lost with retries left";
    }
    ASSERT_EQ(levelLoads.count(), loads + 1) << "the level was not built again";
    EXPECT_GT(gameClocks.gameClock, worldPass.gameOverTime + 2000);
    EXPECT_EQ(currentLevel.levelNumber, 1);
    EXPECT_EQ(runState.retryCount, r.left);
    EXPECT_FALSE(runState.retryFlag);
    EXPECT_EQ(loadingScreen.counterText, r.shown);
    EXPECT_FALSE(currentLevel.gameOverFlag);
    EXPECT_TRUE(currentLevel.levelLive);
    EXPECT_TRUE(player.isAlive());
    EXPECT_EQ(player.hp, player.maxHp);
    frames(2);
    EXPECT_FALSE(currentLevel.gameOverFlag) << "the player stands in the level again";
  }
  // No retry left: the fall loses the run.
  const int loads = levelLoads.count();
  const int deaths = loopRunRecord.deathCounter;
  fall();
  for (int n = 0; n < 300 && menuContainer.currentPage == 0; ++n) frames(1);
  EXPECT_EQ(menuContainer.currentPage, 32);
  EXPECT_EQ(levelLoads.count(), loads);
  EXPECT_EQ(loopRunRecord.deathCounter, deaths + 1);
  EXPECT_FALSE(runState.retryFlag);
}

// A co-op client in a run of retries: its first level gives it the retries
// its host's run machine gave the host; while some are left, its last
// player's fall (the host's "kp") waits for the host's retry, with no lost
// page and no lost run, and the retried level it then builds takes one and
// stands it up again. With none left the fall loses the run there too.
TEST_F(Frames, ACoopClientInARunOfRetriesWaitsForItsHostsRetry) {
  const platform_testing::Restore run(runState, runRules, saveRecords.statistics, loopRunRecord, runValues,
                                      itemPool.counters);
  frames(2);  // the hub and its first player
  ASSERT_FALSE(worldLists.players.empty());
  const BoundClient client(*worldLists.players.front());
  sPlayer& player = client.player;
  netSession.role = 2;
  playMode.gameMode = kGameModeCasual;
  currentLevel.levelNumber = 1;
  runState.retryCount = 0;
  runState.retryFlag = false;
  loopRunRecord.runFinished = false;
  netWorld->loadLevelFromSkeleton();  // the host's first level of the run
  ASSERT_EQ(runState.retryCount, 2);
  const auto fall = [&] {
    menuContainer.currentPage = 0;  // in play
    netSession.incomingLines.push_back("kp " + std::to_string(player.index));
    handleNetCommands();
  };
  for (const int left : {1, 0}) {
    SCOPED_TRACE(left);
    const int deaths = loopRunRecord.deathCounter;
    const int lost = getStat(2, saveRecords.statisticsBlock);
    fall();
    for (int frame = 0; frame < 200; ++frame) {
      frames(1);
      ASSERT_EQ(menuContainer.currentPage, 0) << "the client lost a run its host retries";
    }
    EXPECT_TRUE(currentLevel.gameOverFlag);
    EXPECT_TRUE(runState.retryFlag);
    EXPECT_EQ(loopRunRecord.deathCounter, deaths);
    EXPECT_EQ(getStat(2, saveRecords.statisticsBlock), lost);
    netWorld->loadLevelFromSkeleton();  // the host's retried level
    EXPECT_EQ(runState.retryCount, left);
    EXPECT_FALSE(runState.retryFlag);
    EXPECT_FALSE(currentLevel.gameOverFlag);
    player.revive(player.maxHp);  // as the host's player lines bring it back
    frames(2);
    EXPECT_FALSE(currentLevel.gameOverFlag) << "the player stands in the level again";
  }
  const int deaths = loopRunRecord.deathCounter;
  fall();
  for (int frame = 0; frame < 200 && menuContainer.currentPage == 0; ++frame) frames(1);
  EXPECT_EQ(menuContainer.currentPage, 34);
  EXPECT_EQ(loopRunRecord.deathCounter, deaths + 1);
}

// A co-op client whose players fell waits for its host's retry; the host's
// next level is no retry of the level they fell in (the host's players went
// on): it takes no retry, and the client's players stand in it, with no lost
// run. The host's level again is the retry.
TEST_F(Frames, ACoopClientSpendsARetryOnlyOnItsHostsLevelAgain) {
  const platform_testing::Restore run(runState, runRules, saveRecords.statistics, loopRunRecord, runValues,
                                      itemPool.counters);
  frames(2);  // the hub and its first player
  ASSERT_FALSE(worldLists.players.empty());
  const BoundClient client(*worldLists.players.front());
  sPlayer& player = client.player;
  struct Case {
    const char* name;
    int hostsLevel;  // of the skeleton the host sends after the fall
    int retriesLeft;
  };
  const Case cases[] = {{"the host's next level", 2, 2}, {"the host's level again", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    netSession.role = 2;
    playMode.gameMode = kGameModeCasual;
    currentLevel.levelNumber = 1;
    runState.retryCount = 0;
    runState.retryFlag = false;
    loopRunRecord.runFinished = false;
    currentLevel.gameOverFlag = false;
    player.revive(player.maxHp);
    netWorld->loadLevelFromSkeleton();  // the host's first level of the run
    ASSERT_EQ(runState.retryCount, 2);
    menuContainer.currentPage = 0;  // in play
    netSession.incomingLines.push_back("kp " + std::to_string(player.index));
    handleNetCommands();
    frames(10);
    ASSERT_TRUE(currentLevel.gameOverFlag);
    ASSERT_TRUE(runState.retryFlag);
    const int deaths = loopRunRecord.deathCounter;
    currentLevel.levelNumber = c.hostsLevel;  // as the skeleton's level sets it
    netWorld->loadLevelFromSkeleton();
    EXPECT_EQ(runState.retryCount, c.retriesLeft);
    EXPECT_FALSE(runState.retryFlag);
    EXPECT_FALSE(currentLevel.gameOverFlag);
    player.revive(player.maxHp);  // as the host's player lines bring it back
    menuContainer.currentPage = 0;
    for (int frame = 0; frame < 200; ++frame) {
      frames(1);
      ASSERT_EQ(menuContainer.currentPage, 0) << "the client lost its run";
    }
    EXPECT_FALSE(currentLevel.gameOverFlag) << "the player stands in the level";
    EXPECT_EQ(loopRunRecord.deathCounter, deaths);
  }
}

// The retry waits as the run-over step does: a run won while its players
// lay fallen is not played again.
TEST_F(Frames, ARunWonAfterTheFallIsNotRetried) {
  zarn::testing::LevelLoads levelLoads;  // the levels the frames build, from the log
  const platform_testing::Restore run(runState, runRules, loopRunRecord, runCourse);
  frames(2);
  ASSERT_FALSE(worldLists.players.empty());
  sPlayer& player = *worldLists.players.front();
  gameGlobals.teleportInPending = false;
  const platform_testing::AtScopeEnd standUp([&] {
    currentLevel.gameOverFlag = false;
    currentLevel.levelLive = true;
    player.active = true;
    player.hp = player.maxHp;
  });
  playMode.gameMode = kGameModeCasual;
  currentLevel.levelNumber = 1;
  runState.retryCount = 1;
  runState.retryFlag = false;
  loopRunRecord.runFinished = false;
  menuContainer.currentPage = 0;
  player.invulnerable = false;
  player.applyHit(player.hp + 1000, true, false, false);
  frames(1);
  ASSERT_TRUE(runState.retryFlag);
  loopRunRecord.runFinished = true;  // the partner reached the zone meanwhile
  const int loads = levelLoads.count();
  for (int frame = 0; frame < 200; ++frame) frames(1);
  EXPECT_EQ(levelLoads.count(), loads);
  EXPECT_FALSE(currentLevel.levelTransition);
  EXPECT_FALSE(runCourse.levelRestartRequested);
}

TEST_F(Frames, AWonRunOpensTheWonSummaryForTheFirstPlayer) {
  frames(1);
  for (const auto& [role, page] : {std::pair{0, 33}, std::pair{1, 33}, std::pair{2, 35}}) {
    SCOPED_TRACE(role);
    netSession.role = role;
    menuContainer.openPage(0, 0, 0);
    endRunWon();
    EXPECT_EQ(menuContainer.currentPage, page);
    EXPECT_EQ(menuContainer.playerItems, &worldLists.players.front()->items);
    ASSERT_NE(menuContainer.selectedElement, nullptr);
    EXPECT_EQ(menuContainer.selectedElement->action, role == 2 ? 64 : 63);
  }
}

// The run's end (a final boss down) reaches the won summary through its hook.
TEST_F(Frames, TheRunsEndOpensTheWonSummary) {
  const platform_testing::Restore<bool> ended{loopRunRecord.runFinished};
  frames(1);
  menuContainer.openPage(0, 0, 0);
  endRun(0);
  EXPECT_EQ(menuContainer.currentPage, 33);
  EXPECT_EQ(menuContainer.playerItems, &worldLists.players.front()->items);
}

// A network notice left for the frame opens its page once and is used up; one
// without a page where the game stands is used up all the same.
TEST_F(Frames, APendingSystemMessageOpensItsPageAndIsCleared) {
  frames(1);
  menuContainer.openPage(0, 0, 0);
  coopState.netNotice = 5;  // the partner left: only in a level
  frames(1);
  EXPECT_EQ(coopState.netNotice, 0);
  EXPECT_EQ(menuContainer.currentPage, 0);
  coopState.netNotice = 6;
  frames(1);
  EXPECT_EQ(coopState.netNotice, 0);
  EXPECT_EQ(menuContainer.currentPage, 122);
}

// The two machines' lobby, and the lines each packet sent carries.
class WireLobby : public WireLobbyFake {
 public:
  // The lines of the packets sent, each packet's text after its header.
  std::vector<std::string> sentLines() const { return linesTo(0); }
  // Those of the packets sent to the user (0: to anybody).
  std::vector<std::string> linesTo(std::uint64_t user) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sent.size(); ++i) {
      const std::string& packet = sent[i];
      if (user != 0 && destination(i) != user) continue;
      if (packet.size() <= NetSession::kHeaderBytes) continue;
      std::string text = packet.substr(NetSession::kHeaderBytes);
      for (std::size_t at; (at = text.find('$')) != std::string::npos; text.erase(0, at + 1))
        if (at > 0) out.push_back(text.substr(0, at));
      if (!text.empty() && text.find('\0') == std::string::npos) out.push_back(text);
    }
    return out;
  }
};

// Frames of two machines, the host (user 1) and its client (user 2), over a
// wire lobby; the process plays one and then the other.
class TwoMachineFrames : public Frames {
 protected:
  // The lobby's members as the store reports a change of them, and the
  // frames that take it in (the change, then the roster sync once the roles
  // are read again); the notices and pages it raises are put away.
  void membersChange(std::vector<LobbyEntry> members) {
    wire.members = std::move(members);
    wire.membersChanged = true;
    frames(2);
    coopState.netNotice = 0;
    menuContainer.openPage(0, 0, 0);
  }
  // The player of another machine with that number, if the list holds one.
  static sPlayer* remotePlayer(std::uint64_t userId) {
    sPlayer* found = nullptr;
    for (sPlayer* p : worldLists.players)
      if (p && !p->isLocal() && p->userId == userId) found = p;
    return found;
  }
  void SetUp() override {
    Frames::SetUp();
    netSession.lobby = std::shared_ptr<MatchLobby>(&wire, [](MatchLobby*) {});
    netSession.peers = {NetPeer{1, u"host"}, NetPeer{2, u"guest"}};
    netSession.hostUserId = 1;
    // Neither machine has lines waiting to go out: an earlier test's queued
    // skeleton would reach this test's client as its next level.
    netSession.outgoingLines.clear();
    netSession.outgoingLinesB.clear();
    becomeThis();
    bindNetWorld();
    netQuitToHub = [] { returnToHub(false); };
  }
  void TearDown() override {
    netSession.lobby = nullptr;
    netSession.markRolesDirty();
    unbindNetWorld();
    Frames::TearDown();
  }
  // The process plays the machine of the wire's user now.
  void becomeThis() {
    netSession.role = 0;
    // The pump's clocks as a machine starts them, whatever an earlier
    // test's frames left: its flushes wait on them.
    netPump = NetPumpState();
    netSession.resetPending = false;
    netSession.resetPackets();
    netSession.incomingLines.clear();
    netSession.markRolesDirty();
  }
  // The process plays the other machine, and what this one sent arrives
  // there (a fresh packet layer drops what waits, so it comes after).
  void becomeTheOther() {
    wire.local = wire.local == 1 ? 2 : 1;
    becomeThis();
    wire.deliver();
  }
  // The cutscene of the purpose ends on the machine the process plays.
  void endCutscene(int purpose) {
    menuContainer.currentPage = 70;
    cutscenePlayer.purpose = purpose;
    cutscenePlayer.playing = true;
    loopRequests.screenTransition = {gameClocks.realClock, true, true};
    while (gameClocks.realClock < loopRequests.screenTransition.start + 900) frames(1);
    EXPECT_FALSE(loopRequests.screenTransition.actionPending);
    EXPECT_FALSE(cutscenePlayer.playing);
    frames(60);  // past the pump's hold-off: what was queued is on the wire
  }
  WireLobby wire;

 private:
  // Declared after the wire, so that the session lets go of it first.
  SessionRestore session_;
  platform_testing::Restore<NetWorld*, void (*)(), NetPumpState, std::vector<std::string>> net_{
      netWorld, netQuitToHub, netPump, netSession.incomingLines};
};

// The hub return's line leaves the host on the wire once, when a cutscene
// of purpose 2 or 4 ends, naming the host's own player; nothing else sends it.
TEST_F(TwoMachineFrames, AHostSendsTheHubReturnBeforeLeavingACutscene) {
  struct Case {
    const char* name;
    bool inLobby;
    std::uint64_t user;
    int purpose;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"host, purpose 2", true, 1, 2, {"rs 0 1"}}, {"host, purpose 4", true, 1, 4, {"rs 0 1"}},
      {"host, purpose 3", true, 1, 3, {}},         {"local, purpose 2", false, 1, 2, {}},
      {"client, purpose 4", true, 2, 4, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    netSession.lobby = c.inLobby ? std::shared_ptr<MatchLobby>(&wire, [](MatchLobby*) {}) : nullptr;
    wire.local = c.user;
    wire.sent.clear();
    becomeThis();
    frames(1);
    endCutscene(c.purpose);
    std::vector<std::string> rs;
    for (const std::string& line : wire.sentLines())
      if (line.starts_with("rs ")) rs.push_back(line);
    EXPECT_EQ(rs, c.lines);
  }
}

// When the host's cutscene of purpose 2 or 4 ends, its client, still in the
// level behind a page, goes back to the hub with it.
TEST_F(TwoMachineFrames, AClientReturnsToTheHubWhenTheHostsCutsceneEnds) {
  for (const int purpose : {2, 4}) {
    SCOPED_TRACE(purpose);
    wire.local = 1;
    wire.sent.clear();
    becomeThis();
    frames(1);
    ASSERT_TRUE(netSession.isHost());
    ASSERT_EQ(worldLists.firstPlayer->index, 0);
    endCutscene(purpose);
    EXPECT_EQ(currentLevel.levelNumber, 0) << "the host is back in the hub";

    becomeTheOther();
    ASSERT_TRUE(netSession.isClient());
    currentLevel.levelNumber = 3;
    menuContainer.currentPage = 70;
    frames(60);
    EXPECT_EQ(currentLevel.levelNumber, 0) << "the client is back in the hub";
    EXPECT_EQ(menuContainer.currentPage, 0);
  }
}

// The host's player numbers and its character line reach the client's peer
// records: the client keeps each member's base and, once the host's machine
// has named its player, asks the host for its players on the slow beat.
TEST_F(TwoMachineFrames, TheHostsNumbersAndCharacterReachTheClientsPeerRecords) {
  // The game's side of the pump: the roster it keeps and the lines it writes.
  const platform_testing::Restore<NetPumpWorld*> pumpWorld{netPumpWorld};
  netPumpWorld = &gamePumpWorld;
  wire.local = 1;
  becomeThis();
  frames(1);
  ASSERT_TRUE(netSession.isHost());
  netSession.playerBases = {{1, 0}, {2, 10}};
  netSession.sendPlayerBases();
  frames(60);
  const std::vector<std::string> hostSent = wire.sentLines();
  ASSERT_NE(std::find(hostSent.begin(), hostSent.end(), "u 2 10"), hostSent.end());
  ASSERT_NE(std::find_if(hostSent.begin(), hostSent.end(),
                         [](const std::string& l) { return l.starts_with("cc 1 "); }),
            hostSent.end());

  becomeTheOther();
  ASSERT_TRUE(netSession.isClient());
  // As a joining client holds them until the host's lines come.
  for (NetPeer& peer : netSession.peers) {
    peer.playerBase = 2000;
    peer.acknowledged = false;
  }
  netSession.playerBases = {{1, 2000}, {2, 2000}};
  frames(60);
  ASSERT_EQ(netSession.peers.size(), 2u);
  EXPECT_EQ(netSession.peers[0].playerBase, 0);
  EXPECT_EQ(netSession.peers[1].playerBase, 10);
  EXPECT_EQ(netSession.playerBases[2], 10);
  EXPECT_TRUE(netSession.peers[0].acknowledged);
  EXPECT_FALSE(netSession.peers[1].acknowledged);
  frames(150);  // past the next slow beat
  const std::vector<std::string> clientSent = wire.sentLines();
  EXPECT_NE(std::find(clientSent.begin(), clientSent.end(), "preq"), clientSent.end());
}

void copyInstalledHub(const GameFolder& game);

// A partner's loaded mark left from a load that was cut off does not count
// for the next level: the host starts it ("g") only once the partner's
// loaded line for that level has come.
TEST_F(TwoMachineFrames, AHostStartsANewLevelOnlyOnceThePartnerHasLoadedIt) {
  const platform_testing::Restore<NetPumpWorld*, std::vector<CoopMember>> pump{netPumpWorld, coopMembers};
  netPumpWorld = &gamePumpWorld;
  copyInstalledHub(game);
  const auto startsSent = [this] {
    const std::vector<std::string> lines = wire.sentLines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.starts_with("g "); });
  };
  wire.local = 1;
  becomeThis();
  menuContainer.openPage(0, 0, 0);
  frames(1);
  ASSERT_TRUE(netSession.isHost());
  netSession.peerStatesChanged = true;
  frames(1);
  // The partner's mark from the load before.
  netSession.peers[1].status = NetPeer::kLevelLoaded;
  currentLevel.levelNumber = -1;
  startLevel();
  ASSERT_EQ(netSession.syncPhase, NetSession::kSyncAwaitingStart);
  sPlayer* partner = nullptr;
  for (sPlayer* p : worldLists.players)
    if (p && !p->isLocal() && p->userId == 2) partner = p;
  ASSERT_NE(partner, nullptr) << "the roster made no player for the partner";
  partner->setNumber(10);  // as the partner's own player lines number it
  wire.sent.clear();
  frames(60);
  EXPECT_EQ(startsSent(), 0) << "the start went out before the partner had the level";
  EXPECT_EQ(netSession.syncPhase, NetSession::kSyncAwaitingStart);
  // The partner's loaded line arrives.
  netSession.incomingLines.push_back("wl 10 1");
  handleNetCommands();
  frames(60);
  EXPECT_EQ(startsSent(), 1);
  EXPECT_EQ(netSession.syncPhase, NetSession::kSyncRunning);
}

// A member who arrives while joining is closed is refused and stays in the
// store's lobby. It is no member of the party: the host's run machine starts
// the run once the partner is ready, and the level start waits only for the
// partner's loaded line.
class RefusedMemberFrames : public TwoMachineFrames {
 protected:
  // The host, its partner's player made by the roster (numbered 10, as its
  // own lines number it), and then the third member, refused.
  void hostWithARefusedMember() {
    ASSERT_NO_FATAL_FAILURE(hostWithPartner());
    coopState.joinAllowed = false;
    ASSERT_NO_FATAL_FAILURE(strangerArrives());
    ASSERT_TRUE(netSession.peers[2].rejected);
  }
  void hostWithPartner() {
    netPumpWorld = &gamePumpWorld;
    wire.local = 1;
    becomeThis();
    menuContainer.openPage(0, 0, 0);
    frames(1);
    ASSERT_TRUE(netSession.isHost());
    netSession.peerStatesChanged = true;
    frames(1);
    for (sPlayer* p : worldLists.players)
      if (p && !p->isLocal() && p->userId == 2) partner = p;
    ASSERT_NE(partner, nullptr) << "the roster made no player for the partner";
    partner->setNumber(10);
  }
  // The third member, user 3, comes into the store's lobby (or leaves it).
  void strangerArrives() {
    wire.members = {{1, u"host"}, {2, u"guest"}, {3, u"stranger"}};
    wire.membersChanged = true;
    frames(1);
    ASSERT_EQ(netSession.peers.size(), 3u);
    ASSERT_FALSE(netSession.peers[1].rejected);
  }
  void strangerLeaves() {
    wire.members = {{1, u"host"}, {2, u"guest"}};
    wire.membersChanged = true;
    frames(1);
    ASSERT_EQ(netSession.peers.size(), 2u);
  }
  // A packet as a peer's packet layer would put it on the wire.
  static std::string packet(std::uint8_t kind, std::uint32_t number, const std::string& text) {
    std::string bytes(NetSession::kHeaderBytes, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = bytes[4 + i] = static_cast<char>(number >> (8 * i));
    bytes[16] = static_cast<char>(kind);
    return bytes + text;
  }
  // Packets that arrive at the host from the user.
  void arriveFrom(std::uint64_t user, const std::vector<std::string>& packets) {
    for (const std::string& p : packets) {
      wire.arriving.push_back(p);
      wire.arrivingFrom.push_back(user);
    }
  }
  std::size_t packetsTo(std::uint64_t user) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < wire.sent.size(); ++i) n += wire.destination(i) == user;
    return n;
  }
  static bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // A line of the partner's, as the host's dispatcher takes it.
  static void partnerSays(const char* line) {
    netSession.incomingLines.push_back(line);
    handleNetCommands();
  }
  sPlayer* partner = nullptr;
  platform_testing::Restore<NetPumpWorld*, std::vector<CoopMember>, bool> pump_{netPumpWorld, coopMembers,
                                                                                coopState.joinAllowed};
};

TEST_F(RefusedMemberFrames, TheHostsRunMachineStartsTheRunWithoutTheRefusedMember) {
  const platform_testing::Restore run(runState, runRules, runCourse, loopRunRecord, menuFlags.multiPlayer,
                                      unlockState.levelEntry, currentLevel.levelLive,
                                      currentLevel.levelTransition, pendingUnitTexts, worldLists.unitTexts);
  const platform_testing::AtScopeEnd noRequest([] { machineRequest.clear(); });
  ASSERT_NO_FATAL_FAILURE(hostWithARefusedMember());
  const auto notReady = [] {
    const auto said = [](const FloatingText& t) { return t.text == textById(535); };
    return std::count_if(pendingUnitTexts.begin(), pendingUnitTexts.end(), said) +
           std::count_if(worldLists.unitTexts.begin(), worldLists.unitTexts.end(), said);
  };
  partnerSays("r 10 1 0");
  const auto before = notReady();
  Machine runMachine(180, 53);
  machineRequest.set(&runMachine, 1, 2);
  frames(1);
  EXPECT_EQ(machineRequest.machine, nullptr);
  EXPECT_EQ(notReady(), before) << "the machine waited for the member the host refused";
  // The run's first level is built and waits for the partner to load it.
  EXPECT_EQ(netSession.syncPhase, NetSession::kSyncAwaitingStart) << "the run did not start";
  EXPECT_EQ(menuContainer.currentPage, 152);
}

TEST_F(RefusedMemberFrames, TheHostStartsTheLevelOnceThePartnerAloneHasLoadedIt) {
  copyInstalledHub(game);
  ASSERT_NO_FATAL_FAILURE(hostWithARefusedMember());
  const auto startsSent = [this] {
    const std::vector<std::string> lines = wire.sentLines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.starts_with("g "); });
  };
  currentLevel.levelNumber = -1;
  startLevel();
  ASSERT_EQ(netSession.syncPhase, NetSession::kSyncAwaitingStart);
  wire.sent.clear();
  frames(60);
  ASSERT_EQ(startsSent(), 0) << "the start went out before the partner had the level";
  partnerSays("wl 10 1");
  frames(60);
  EXPECT_GT(startsSent(), 0) << "the level start waited for the member the host refused";
  EXPECT_EQ(netSession.syncPhase, NetSession::kSyncRunning);
}

// A stranger the host refuses while a level runs gets its refusal and nothing
// else of the game, and nothing it sends counts, on any channel: not its
// loaded and ready lines for the partner's player, not its leaving. Taken
// back later as a rejoin, it is served again and its lines count.
TEST_F(RefusedMemberFrames, ARefusedMemberIsSentNothingAndHeardInNothingUntilItRejoins) {
  copyInstalledHub(game);
  const platform_testing::Restore kept(netSession.keptPeers, currentLevel.levelStage);
  ASSERT_NO_FATAL_FAILURE(hostWithPartner());
  currentLevel.levelNumber = 0;  // the run's first level follows the hub
  startLevel();
  ASSERT_EQ(netSession.syncPhase, NetSession::kSyncAwaitingStart);
  ASSERT_GT(currentLevel.levelNumber, 0);
  // User 3 played this level and left it; it comes back while the boss
  // fight takes nobody back.
  NetPeer former{3, u"stranger"};
  former.playerBase = 20;
  netSession.keptPeers = {former};
  currentLevel.levelStage = kLevelStageBossFight;
  wire.sent.clear();
  ASSERT_NO_FATAL_FAILURE(strangerArrives());
  ASSERT_TRUE(netSession.peers[2].rejected);
  frames(60);
  EXPECT_EQ(wire.linesTo(3), std::vector<std::string>{"jcancel 3"});
  EXPECT_TRUE(has(wire.linesTo(2), "jcancel 3")) << "the partner's stream lost its line";
  EXPECT_GT(packetsTo(2), 1u);
  EXPECT_EQ(packetsTo(2) + packetsTo(3), wire.sent.size());

  const std::string says = "wl 10 1$r 10 1 0$";
  const std::uint32_t heard[2] = {netSession.streams[0].highestMessage, netSession.streams[1].highestMessage};
  arriveFrom(3, {packet(0, 5000, says), packet(3, 5000, says), packet(2, 0, says), std::string("bye", 3)});
  wire.sent.clear();
  frames(60);
  ASSERT_NE(netSession.lobby, nullptr) << "the refused member's leaving line ended the session";
  ASSERT_EQ(netSession.peers.size(), 3u);
  EXPECT_EQ(netSession.peers[1].status, NetPeer::kInLobby) << "the refused member's line marked the partner";
  EXPECT_EQ(netSession.syncPhase, NetSession::kSyncAwaitingStart);
  EXPECT_EQ(netSession.streams[0].highestMessage, heard[0]);
  EXPECT_EQ(netSession.streams[1].highestMessage, heard[1]);
  EXPECT_FALSE(has(wire.sentLines(), "wl 10 1")) << "the host passed the refused member's line on";
  EXPECT_EQ(packetsTo(3), 0u);

  // The partner's own line starts the level, for the partner alone.
  arriveFrom(2, {packet(2, 0, "wl 10 1$")});
  frames(60);
  EXPECT_EQ(netSession.syncPhase, NetSession::kSyncRunning);
  EXPECT_TRUE(std::ranges::any_of(wire.linesTo(2), [](const std::string& l) { return l.starts_with("g "); }));
  EXPECT_EQ(packetsTo(3), 0u);

  // Back in play, the stranger comes again and is taken back.
  currentLevel.levelStage = kLevelStagePlay;
  ASSERT_NO_FATAL_FAILURE(strangerLeaves());
  ASSERT_NO_FATAL_FAILURE(strangerArrives());
  ASSERT_FALSE(netSession.peers[2].rejected);
  wire.sent.clear();
  arriveFrom(3, {packet(2, 0, "wl 20 1$")});
  frames(60);
  EXPECT_TRUE(has(wire.linesTo(2), "wl 20 1")) << "the member taken back was not heard";
  EXPECT_GT(packetsTo(3), 0u) << "the member taken back was sent nothing";
}

// On the partner's machine the member the host refused is no party either,
// though nothing told the partner of the refusal: its packets, whose numbers
// would shadow the host's and whose acknowledgements would clear what waits
// for the host, and its leaving line change nothing, and it gets no player.
TEST_F(RefusedMemberFrames, ThePartnerHearsTheHostAloneWhateverTheRefusedMemberSends) {
  ASSERT_NO_FATAL_FAILURE(hostWithARefusedMember());
  frames(60);  // the host's refusal goes out, to the stranger alone
  wire.sent.clear();
  // The partner's machine, as it stood before the stranger came.
  becomeTheOther();
  netSession.peers = {NetPeer{1, u"host"}, NetPeer{2, u"guest"}};
  netSession.peers[0].isOwner = true;
  for (NetPeer& peer : netSession.peers) peer.playerBase = 2000;
  netSession.playerBases = {{1, 2000}, {2, 2000}};
  frames(1);
  ASSERT_TRUE(netSession.isClient());
  ASSERT_NO_FATAL_FAILURE(strangerArrives());
  frames(1);
  // A line of the partner's that waits for the host's acknowledgement.
  netSession.queueMessage("r 10 1 0");
  frames(60);
  ASSERT_TRUE(has(wire.linesTo(1), "r 10 1 0"));
  const auto acknowledging = [](std::string bytes, std::uint32_t upTo) {
    for (int i = 0; i < 4; ++i) {
      bytes[8 + i] = static_cast<char>(upTo >> (8 * i));
      bytes[12 + i] = '\xff';
    }
    return bytes;
  };
  arriveFrom(3, {acknowledging(packet(0, 5000, "r 10 1 0$"), netSession.streams[0].sentPackets),
                 acknowledging(packet(3, 5000, "r 10 1 0$"), netSession.streams[1].sentPackets),
                 std::string("bye", 3)});
  // The host's next lines, numbered below the stranger's.
  arriveFrom(1, {packet(0, 300, "u 2 10$"), packet(3, 300, "u 1 0$")});
  wire.sent.clear();
  frames(60);
  ASSERT_NE(netSession.lobby, nullptr) << "the refused member's leaving line ended the partner's session";
  ASSERT_EQ(netSession.peers.size(), 3u);
  EXPECT_EQ(coopState.netNotice, 0);
  EXPECT_EQ(remotePlayer(3), nullptr) << "the partner made a player for the member the host refused";
  EXPECT_EQ(netSession.peers[1].playerBase, 10) << "the host's main line was taken for a repeat";
  EXPECT_EQ(netSession.peers[0].playerBase, 0) << "the host's reliable line was taken for a repeat";
  EXPECT_TRUE(wire.linesTo(3).empty());
  // Unacknowledged by the host, the partner's line goes to it again.
  wire.sent.clear();
  frames(180);
  EXPECT_TRUE(has(wire.linesTo(1), "r 10 1 0"))
      << "the stranger's acknowledgements cleared the partner's line";
}

// A drawable that keeps where each draw put it.
class PlacesDrawable : public spineDraw::GameDrawable {
 public:
  spineDraw::Vec2 draw(float x, float y, bool, bool, bool, float, bool, bool, bool, float, int) override {
    places.push_back({x, y});
    return {};
  }
  std::vector<spineDraw::Vec2> places;
};

// Each machine's frames draw its partner's player, made by the pump from
// the lobby's members: the roster makes the player and fills the member list
// the player draw asks, and the world's draw reaches the player where it
// stands. A member the host refused gets no player and no draw.
TEST_F(TwoMachineFrames, EachMachineDrawsItsPartnersPlayerFromThePumpsRoster) {
  const platform_testing::Restore<NetPumpWorld*, std::vector<CoopMember>> pump{netPumpWorld, coopMembers};
  netPumpWorld = &gamePumpWorld;
  game.testPlatform().useContext();  // the frames draw the world
  struct Case {
    const char* name;
    std::uint64_t machine, partner;
    bool refused, drawn;
  };
  const Case cases[] = {
      {"the client draws the host's player", 2, 1, false, true},
      {"the host draws the client's player", 1, 2, false, true},
      {"the host draws no refused member", 1, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zarn::testing::deletePlayers();
    coopMembers.clear();
    netSession.peers = {NetPeer{1, u"host"}, NetPeer{2, u"guest"}};
    netSession.peers[c.partner - 1].rejected = c.refused;
    wire.local = c.machine;
    becomeThis();
    menuContainer.openPage(0, 0, 0);
    frames(1);
    ASSERT_EQ(c.machine == 1, netSession.isHost());
    netSession.peerStatesChanged = true;
    frames(1);
    sPlayer* partner = nullptr;
    for (sPlayer* p : worldLists.players)
      if (p && !p->isLocal() && p->userId == static_cast<std::uint64_t>(c.partner)) partner = p;
    if (!c.drawn) {
      EXPECT_EQ(partner, nullptr) << "a refused member got a player";
      continue;
    }
    ASSERT_NE(partner, nullptr) << "the roster made no player for the partner";
    auto places = std::make_unique<PlacesDrawable>();
    PlacesDrawable& drawn = *places;
    partner->drawable = std::move(places);
    for (auto& overlay : partner->overlayDrawables) overlay.reset();
    frames(3);
    ASSERT_FALSE(drawn.places.empty()) << "the partner's player was not drawn";
    EXPECT_FLOAT_EQ(drawn.places.back().x, partner->x());
    EXPECT_FLOAT_EQ(drawn.places.back().y, partner->y());
  }
}

// A partner who leaves the lobby during a level no longer plays in it: its
// player waits outside the players for a rejoin, and the game ends when the
// host's own player falls. Arriving again while the bonus challenge's prompts
// are open, it is refused and still waits; arriving again in play, its player is taken back present,
// and the game waits for it.
TEST_F(TwoMachineFrames, APartnerWhoLeftDuringALevelPlaysAgainOnceItIsTakenBack) {
  const platform_testing::Restore<NetPumpWorld*, std::vector<CoopMember>, bool, int, std::vector<LobbyEntry>>
      pump{netPumpWorld, coopMembers, coopState.joinAllowed, currentLevel.levelStage, wire.members};
  const platform_testing::Restore<int> notice{coopState.netNotice};
  const platform_testing::Restore run(runState, runRules, unlockState.levelEntry, currentLevel.levelLive,
                                      worldPass.gameOverTime, pendingUnitTexts, worldLists.unitTexts);
  netPumpWorld = &gamePumpWorld;
  coopState.joinAllowed = true;
  const auto partnerOf = [] { return remotePlayer(2); };
  const struct {
    const char* name;
    bool refusedFirst;
  } cases[] = {{"back in play", false}, {"refused at the challenge prompts, then back in play", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zarn::testing::deletePlayers();
    coopMembers.clear();
    currentLevel.gameOverFlag = false;
    currentLevel.levelNumber = 0;
    currentLevel.levelStage = kLevelStagePlay;
    netSession.peers.clear();
    netSession.keptPeers.clear();
    wire.members.clear();
    wire.local = 1;
    becomeThis();
    menuContainer.openPage(0, 0, 0);
    frames(1);
    ASSERT_TRUE(netSession.isHost());
    membersChange({LobbyEntry{1, u"host"}, LobbyEntry{2, u"guest"}});
    sPlayer* own = worldLists.players.empty() ? nullptr : worldLists.players.front();
    ASSERT_TRUE(own && own->isLocal());
    ASSERT_TRUE(partnerOf() && partnerOf()->secondVisible) << "the roster made no player for the partner";

    currentLevel.levelNumber = 3;
    membersChange({LobbyEntry{1, u"host"}});
    EXPECT_EQ(partnerOf(), nullptr);
    if (c.refusedFirst) {
      currentLevel.levelStage = kLevelStageChallengePrompts;
      membersChange({LobbyEntry{1, u"host"}, LobbyEntry{2, u"guest"}});
      ASSERT_EQ(netSession.peers.size(), 2u);
      EXPECT_TRUE(netSession.peers[1].rejected);
      EXPECT_EQ(partnerOf(), nullptr) << "a refused arrival took the partner back";
      currentLevel.levelStage = kLevelStagePlay;
      membersChange({LobbyEntry{1, u"host"}});
    }
    EXPECT_TRUE(own->secondVisible);
    own->forcedDown = true;
    frames(1);
    ASSERT_FALSE(own->isAlive());
    EXPECT_TRUE(currentLevel.gameOverFlag) << "the game waited for a partner who left";

    // Back in play: its player is taken back, marked, and the fall of the
    // host's player no longer ends the game.
    membersChange({LobbyEntry{1, u"host"}, LobbyEntry{2, u"guest"}});
    sPlayer* partner = partnerOf();
    ASSERT_NE(partner, nullptr) << "the returning partner was not taken back";
    EXPECT_TRUE(partner->secondVisible);
    EXPECT_TRUE(partner->isAlive());
    EXPECT_EQ(worldLists.players.size(), 2u);
    currentLevel.gameOverFlag = false;
    frames(1);
    EXPECT_FALSE(currentLevel.gameOverFlag) << "the game did not wait for its present partner";
  }
}

// The client's level rebuilt from its host's skeleton is played by the party
// the roster holds: a host that left during a level waits outside it, and
// once the host is back in the lobby its player is taken back, and the next
// level the host sends is played by both.
TEST_F(TwoMachineFrames, AClientsRebuiltLevelIsPlayedByTheHostOnceItIsBack) {
  const platform_testing::Restore<NetPumpWorld*, std::vector<CoopMember>, std::vector<LobbyEntry>> pump{
      netPumpWorld, coopMembers, wire.members};
  const platform_testing::Restore<int> notice{coopState.netNotice};
  const platform_testing::Restore<int, int> counts{playMode.runPlayerCount, playMode.processPlayerCount};
  const RestoreAtEnd<netTransfer, netSkeleton, levelPlan.runPieces> transfer;
  zarn::testing::LevelStateRestore levelState;
  netPumpWorld = &gamePumpWorld;
  const std::string chunk = zarn::testing::oneCellChunk();
  const std::vector<std::uint8_t> bytes =
      gzipBuffer(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size());
  const std::string packed(bytes.begin(), bytes.end());
  const auto receive = [](const std::string& line) {
    netSession.incomingLines.push_back(line);
    handleNetCommands();
  };
  // The host's level, one room of an online chunk, and its skeleton; the
  // level is rebuilt in the client's frames once the skeleton is whole.
  const auto hostSendsLevel = [&](int serial) {
    levelDesigner.resetChunkSync();
    netTransfer = {};
    netSkeleton = {};
    levelPlan.runPieces.clear();
    receive("rskel notDynamic emptyPhaseName 2 0 0 1 0");
    receive("rskel webfile vadudivi/A1_mouth 2 1 1 3 1");
    receive("lhead 1 " + std::to_string(packed.size()) + " webfile");
    receive("lchunk 0001 0000 " + packed);
    netSession.syncPhase = NetSession::kSyncRunning;
    handleSkeletonPiece("lskel 1 " + std::to_string(serial) +
                            " 0 1 r    0    0    1    1    1    0    0    5    3    0    1    1 webfile",
                        gameClocks.realClock);
    frames(4);  // past the pump's next client block
    return netSession.syncPhase == NetSession::kSyncAwaitingStart;
  };
  const auto hostsPlayer = [] { return remotePlayer(1); };
  zarn::testing::deletePlayers();
  coopMembers.clear();
  netSession.peers.clear();
  wire.members.clear();
  wire.local = 2;
  becomeThis();
  menuContainer.openPage(0, 0, 0);
  frames(1);
  ASSERT_TRUE(netSession.isClient());
  membersChange({LobbyEntry{1, u"host"}, LobbyEntry{2, u"guest"}});
  ASSERT_NE(hostsPlayer(), nullptr) << "the roster made no player for the host";
  hostsPlayer()->setNumber(5);  // as the host's own lines number it
  ASSERT_TRUE(hostSendsLevel(7));
  EXPECT_EQ(playMode.runPlayerCount, 2);

  membersChange({LobbyEntry{2, u"guest"}});
  EXPECT_EQ(hostsPlayer(), nullptr) << "the host's player stayed in the party after the host left";
  EXPECT_EQ(worldLists.players.size(), 1u);

  membersChange({LobbyEntry{1, u"host"}, LobbyEntry{2, u"guest"}});
  sPlayer* host = hostsPlayer();
  ASSERT_NE(host, nullptr) << "the returning host's player was not taken back";
  EXPECT_TRUE(host->secondVisible);
  ASSERT_TRUE(hostSendsLevel(8));
  EXPECT_EQ(playMode.runPlayerCount, 2);
}

// A won run ends on the host at the zone; its client, whose partner got
// there, hears of it: the host's last level record ("updl 99 ... 1") and
// "dact" arrive, and the client opens the results page with the run counted
// won, once, whether its own players reach the zone before the line or after.
TEST_F(TwoMachineFrames, AWonRunOnTheHostEndsTheRunOnItsClient) {
  const platform_testing::Restore run(loopRunRecord, runRules, runScore, saveRecords.statistics, runState);
  const GameNetWorld::LevelUpdate record = gameNetWorld().levelUpdate();
  const platform_testing::AtScopeEnd keepRecord([record] {
    // Put back outside the scored modes: a record put back is no run's report.
    const int mode = std::exchange(playMode.gameMode, 0);
    gameNetWorld().setLevelUpdate(record.level, record.score, record.seconds, record.end, record.character,
                                  record.twoPlayers);
    playMode.gameMode = mode;
  });
  struct Case {
    const char* name;
    bool clientAtTheZoneFirst;
  };
  const Case cases[] = {{"the host's line first", false}, {"the client's zone first", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wire.local = 1;
    wire.sent.clear();
    becomeThis();
    frames(1);
    ASSERT_TRUE(netSession.isHost());
    playMode.gameMode = kGameModeDaily;
    runState.coop = true;
    loopRunRecord.runFinished = false;
    menuContainer.openPage(0, 0, 0);
    addScore(1234);
    const int score = runScore.value();
    endRun(0);
    EXPECT_EQ(menuContainer.currentPage, 33);
    frames(60);
    const std::vector<std::string> hostSent = wire.sentLines();
    const auto update = std::find_if(hostSent.begin(), hostSent.end(),
                                     [](const std::string& l) { return l.starts_with("updl 99 "); });
    const auto done = std::find(hostSent.begin(), hostSent.end(), "dact");
    ASSERT_NE(update, hostSent.end()) << "no last level record";
    ASSERT_NE(done, hostSent.end()) << "the client was not told that the run is over";
    EXPECT_LT(update - hostSent.begin(), done - hostSent.begin()) << "the record comes first";
    int level = 0, sentScore = 0, seconds = 0, end = 0, character = 0, sixth = 0, two = 0;
    ASSERT_EQ(std::sscanf(update->c_str(), "updl %d %d %d %d %d %d %d", &level, &sentScore, &seconds, &end,
                          &character, &sixth, &two),
              7);
    EXPECT_EQ(sentScore, score);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(two, 1);

    becomeTheOther();
    ASSERT_TRUE(netSession.isClient());
    loopRunRecord.runFinished = false;  // the client's own run
    menuContainer.openPage(0, 0, 0);
    const int won = getStat(1, saveRecords.statisticsBlock);
    if (c.clientAtTheZoneFirst) endRun(0);
    frames(60);
    EXPECT_EQ(menuContainer.currentPage, 35);
    EXPECT_TRUE(loopRunRecord.runFinished);
    EXPECT_EQ(gameNetWorld().levelUpdate().level, 99);
    EXPECT_TRUE(gameNetWorld().levelUpdate().end);
    if (!c.clientAtTheZoneFirst) endRun(0);  // its players get there after the line
    EXPECT_EQ(getStat(1, saveRecords.statisticsBlock), won + 1) << "the won run is counted once";
  }
}

// Conversation 44 of one line, `text`, said by a speaker whose voice blip
// sounds: the blips 294 and up have no events in our sound table, and this
// voice lands on 6, which has one, so that the frames' requests show. The
// conversation and the sound system are cleared when it goes.
struct VoicedConversation {
  explicit VoicedConversation(const std::string& text) {
    speaker.index = 1;
    speaker.voice = 6 - 294;
    conversationTable.dialogueConversations[44] = {{&speaker, text}};
  }
  ~VoicedConversation() {
    conversationTable.dialogueConversations[44].clear();
    SoundSystem::resetState();
  }
  VoicedConversation(const VoicedConversation&) = delete;
  VoicedConversation& operator=(const VoicedConversation&) = delete;

  // The recorded sound system's instances made of `sound`'s event.
  static int blipsOf(int sound) {
    int blips = 0;
    for (const auto& call : SoundSystem::studio()->calls())
      blips += call.action == "createInstance" && call.target == zarn::testing::eventOf(sound);
    return blips;
  }

  TestFolder sound;
  DialogueSpeaker speaker;
};

// A conversation on a menu page: the frames blip its reveal, and once it is
// over and the box has closed they open the play page.
TEST_F(Frames, AClosedConversationOpensThePlayPage) {
  const platform_testing::Restore dialogue(dialogueState, dialogueBox.closing);
  VoicedConversation conversation("ab");
  startConversation(44);
  const int blip = dialogueBlipSound();
  ASSERT_EQ(blip, 6);
  zarn::testing::startRecordingSound(conversation.sound, {blip});
  ASSERT_NE(SoundSystem::studio(), nullptr);
  menuContainer.currentPage = 24;
  frames(5);  // over 50 ms: the first character
  EXPECT_GE(VoicedConversation::blipsOf(blip), 1);
  EXPECT_EQ(menuContainer.currentPage, 24);
  advanceConversationLine();  // over
  closeDialogueBox();
  const double closed = gameClocks.realClock;
  int frame = 0;
  for (; frame < 60 && menuContainer.currentPage != 0; ++frame) frames(1);
  EXPECT_EQ(menuContainer.currentPage, 0);
  EXPECT_GT(gameClocks.realClock, closed + 500);
  EXPECT_LT(gameClocks.realClock, closed + 540);  // on the first frame after the close ran out
  EXPECT_FALSE(dialogueState.dialogueActive);
}

// With the voices muted on the options page, a conversation reveals its
// lines in silence; with them on, its speaker's blip sounds.
TEST_F(Frames, MutedVoicesLeaveAConversationsRevealSilent) {
  const platform_testing::Restore kept(dialogueState, dialogueBox.closing, options,
                                       chunkServiceSetup.onlineChunkMode);
  VoicedConversation conversation("abcdefghijklmnopqrstuvwxyz");
  zarn::testing::startRecordingSound(conversation.sound, {6});
  ASSERT_NE(SoundSystem::studio(), nullptr);
  menuContainer.currentPage = 24;
  for (const bool muted : {true, false}) {
    SCOPED_TRACE(muted);
    // As the advanced page changes it: stepped, then confirmed.
    if ((options.applied[35] != 0) != muted) {
      options.adjust(35, 1);
      options.apply();
    }
    startConversation(44);
    SoundSystem::studio()->clearCalls();
    frames(10);  // several characters revealed
    EXPECT_EQ(VoicedConversation::blipsOf(6) > 0, !muted);
    advanceConversationLine();
    closeDialogueBox();
    for (int frame = 0; frame < 60 && dialogueState.dialogueActive; ++frame) frames(1);
    menuContainer.currentPage = 24;
  }
}

TEST_F(Frames, EveryPlayerMovesItsLoopSoundsEachFrame) {
  const platform_testing::AtScopeEnd cleanUp([&] { SoundSystem::resetState(); });
  TestFolder sound;
  zarn::testing::LogCapture log;
  zarn::testing::startRecordingSound(sound, {1, 2});
  ASSERT_NE(SoundSystem::studio(), nullptr);
  frames(1);
  worldLists.players.push_back(std::unique_ptr<sPlayer>(new sPlayer(nullptr, 30, 40, 0.1f, 1, -1, 0)));
  worldLists.players[0]->startLoopSound(2);
  worldLists.players[1]->startLoopSound(1);
  SoundSystem::studio()->clearCalls();
  frames(3);
  std::vector<float> xs;
  for (const auto& call : SoundSystem::studio()->calls())
    if (call.action == "set3DAttributes") xs.push_back(call.position.x);
  // Each loop sits where its player stands (the first player's place depends
  // on what the frames did before).
  const float x0 = worldLists.players[0]->getPosition().x;
  EXPECT_EQ(xs, (std::vector<float>{x0, 30, x0, 30, x0, 30}));
  zarn::testing::deletePlayers();
  EXPECT_TRUE(SoundSystem::positionalSounds().empty());
}

// The sounds are heard from the camera's centre: a shake or a look aside
// moves the picture, not the listener.
TEST_F(Frames, TheListenerStandsAtTheCamerasCentreWithoutItsShakeOrLookOffset) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    SoundSystem::resetState();
    cameraState.shakeOffset = cameraState.shakeGoal = cameraState.lookOffset = {0, 0};
    cameraState.cameraPosition = cameraState.cameraBase;
  });
  TestFolder sound;
  zarn::testing::startRecordingSound(sound, {1});
  ASSERT_NE(SoundSystem::studio(), nullptr);
  frames(1);
  // A settled shake (no amount left) keeps its offset through the camera's step.
  cameraState.shakeAmount = 0;
  cameraState.shakeOffset = cameraState.shakeGoal = {3, 4};
  cameraState.lookOffset = {-2, 1};
  // As the camera's step leaves its final centre.
  cameraState.cameraPosition = cameraState.cameraBase + cameraState.shakeOffset + cameraState.lookOffset;
  SoundSystem::studio()->clearCalls();
  frames(1);
  std::vector<audio::Vector3> listeners;
  for (const auto& call : SoundSystem::studio()->calls())
    if (call.action == "setListener") listeners.push_back(call.position);
  ASSERT_EQ(listeners.size(), 1u);
  EXPECT_NE(cameraState.cameraPosition.x, cameraState.cameraBase.x);  // the picture is shaken
  EXPECT_EQ(listeners[0].x, cameraState.cameraBase.x);
  EXPECT_EQ(listeners[0].y, cameraState.cameraBase.y);
}

// While a scene holds the camera at a point, the sounds are heard from that
// point, where the view is, not from where the players would put it.
TEST_F(Frames, ALockedCameraHearsFromItsLockPoint) {
  const platform_testing::AtScopeEnd cleanUp([] {
    SoundSystem::resetState();
    camera.unlock();
  });
  TestFolder sound;
  zarn::testing::startRecordingSound(sound, {1});
  ASSERT_NE(SoundSystem::studio(), nullptr);
  frames(1);
  camera.lockAt(cameraState.cameraBase.x + 40, cameraState.cameraBase.y - 25);
  const b2Vec2 lock = cameraState.lockPosition;
  SoundSystem::studio()->clearCalls();
  frames(1);
  ASSERT_TRUE(cameraState.lockActive);
  EXPECT_EQ(camera.getX(), lock.x);  // the view is at the lock
  std::vector<audio::Vector3> listeners;
  for (const auto& call : SoundSystem::studio()->calls())
    if (call.action == "setListener") listeners.push_back(call.position);
  ASSERT_EQ(listeners.size(), 1u);
  EXPECT_NE(cameraState.cameraBase.x, lock.x);  // the players' framing is elsewhere
  EXPECT_EQ(listeners[0].x, lock.x);
  EXPECT_EQ(listeners[0].y, lock.y);
}

TEST_F(Frames, AfterTheEditorStartsTheNextLevelStartWaitsForIt) {
  const platform_testing::Restore<bool> yielded{musicHandover.musicYielded};
  game.folder.write("game/editor/morvick", "");
  game.testPlatform().editorRunning = true;
  menuContainer.currentPage = 24;
  currentLevel.levelNumber = -1;
  runMenuCommand(123);
  EXPECT_TRUE(newLevelPending);
  menuContainer.openPage(0, 0, 0);
  frames(3);
  EXPECT_FALSE(newLevelPending);
  EXPECT_EQ(currentLevel.levelNumber, 0);
  EXPECT_EQ(menuContainer.currentPage, 159);
}

TEST_F(Frames, PopUpThreeIsDroppedWhileAMenuIsOpen) {
  menuContainer.currentPage = 24;
  loopRequests.pendingPopup = 3;
  frames(1);
  EXPECT_EQ(loopRequests.pendingPopup, 0);
  EXPECT_EQ(menuContainer.currentPage, 24);
  menuContainer.currentPage = 0;
  loopRequests.pendingPopup = 3;
  frames(1);
  EXPECT_EQ(menuContainer.currentPage, 119);
  loopRequests.pendingPopup = 5;  // needs a level
  currentLevel.levelNumber = -1;
  frames(1);
  EXPECT_EQ(menuContainer.currentPage, 119);
}

// A store that has not taken the game (a full broker) refuses every lobby.
class RefusingMatching : public Matching {
 public:
  std::shared_ptr<MatchQuery> createLobby(bool, int, bool, const std::string&) override {
    ++creates;
    return refused(0, 2);
  }
  std::shared_ptr<MatchQuery> joinLobby(const LobbyEntry&, int, bool, const std::string&) override {
    return refused(1, 3);
  }
  std::shared_ptr<MatchQuery> listLobbies(bool, int, bool, const std::string&) override {
    ++lists;
    return refused(3, 4);
  }
  bool popJoinRequest(std::uint64_t*) override { return false; }
  static std::shared_ptr<MatchQuery> refused(int kind, int result) {
    auto q = std::make_shared<MatchQuery>();
    q->kind = kind;
    q->state = 3;
    q->result = result;
    return q;
  }
  int creates = 0, lists = 0;
};

class RefusingNetwork : public NetworkBase {
 public:
  Matching* getMatching() override { return &matching; }
  RefusingMatching matching;
};

// The host switch's lobby, refused at start, opens the refusal page, a menu
// page: the switch still asks again every two seconds there, so that the
// store's taking the game later gets its lobby made.
TEST_F(Frames, TheHostSwitchAsksAgainOnTheRefusalPage) {
  RefusingNetwork network;
  platform_testing::Restore<NetworkBase*, NetPumpWorld*> session_{netSession.network, netPumpWorld};
  platform_testing::Restore<bool, bool, double> switches_{
      gamePumpWorld.lobbyWanted, gamePumpWorld.hostWhenFree, gamePumpWorld.lastLobbyAsk};
  const platform_testing::Restore event(netSession.event);
  const platform_testing::AtScopeEnd cleanUp([] { netSession.queries.clear(); });
  netSession.network = &network;
  netPumpWorld = &gamePumpWorld;
  frames(2);
  gamePumpWorld.lobbyWanted = gamePumpWorld.hostWhenFree = true;
  gamePumpWorld.lastLobbyAsk = -1;
  // As the switch asks at start.
  netSession.hostLobby(true, false);
  ASSERT_EQ(network.matching.creates, 1);
  frames(1);  // the refusal, and the switch's first ask again
  ASSERT_EQ(menuContainer.currentPage, 132);
  const int asked = network.matching.creates;
  frames(110);  // about 1.8 s: not yet
  EXPECT_EQ(network.matching.creates, asked);
  frames(40);  // past two seconds
  EXPECT_EQ(menuContainer.currentPage, 132);
  EXPECT_EQ(network.matching.creates, asked + 1);
  EXPECT_EQ(network.matching.lists, 0);
}

// The session's notices reach the screen through the frame, once.
TEST_F(Frames, ANetworkNoticeOpensItsPageOnce) {
  menuContainer.currentPage = 0;
  coopState.netNotice = 7;  // the host left
  frames(1);
  EXPECT_EQ(coopState.netNotice, 0);
  EXPECT_EQ(menuContainer.currentPage, 123);
  menuContainer.openPage(0, 0, 0);
  frames(1);
  EXPECT_EQ(menuContainer.currentPage, 0);
  netSession.leftLobby = true;
  frames(1);
  EXPECT_FALSE(netSession.leftLobby);
  EXPECT_EQ(menuContainer.currentPage, 125);
}

// The store's lobby service with every query left standing until the test
// answers it, and the invites the test hands it.
class HeldMatching : public Matching {
 public:
  std::shared_ptr<MatchQuery> createLobby(bool, int, bool, const std::string&) override { return held(0); }
  std::shared_ptr<MatchQuery> joinLobby(const LobbyEntry&, int, bool, const std::string&) override {
    return held(1);
  }
  std::shared_ptr<MatchQuery> listLobbies(bool, int, bool, const std::string&) override { return held(3); }
  bool popJoinRequest(std::uint64_t* id) override {
    if (invites.empty() || !id) return false;
    *id = invites.back();
    invites.pop_back();
    return true;
  }
  std::shared_ptr<MatchQuery> held(int kind) {
    auto q = std::make_shared<MatchQuery>();
    q->kind = kind;
    issued.push_back(q);
    return q;
  }
  std::vector<std::shared_ptr<MatchQuery>> issued;
  std::vector<std::uint64_t> invites;
};
class HeldNetwork : public NetworkBase {
 public:
  Matching* getMatching() override { return &matching; }
  HeldMatching matching;
};
// A lobby the store can drop as it does when its broker goes away.
class DroppedLobby : public MatchLobby {
 public:
  std::uint64_t localUserId() const override { return 1; }
  std::uint64_t ownerId() const override { return lost ? 0 : 1; }
  bool isJoined() const override { return !lost; }
  bool packetAvailable() override { return false; }
  bool sendPacket(std::uint64_t, const std::uint8_t*, std::uint32_t, bool) override { return true; }
  bool readPacket(std::uint8_t*, std::uint32_t, std::uint32_t*, std::uint64_t*) override { return false; }
  bool lost = false;
};

// A lobby lost with the broker shows that the lobby was left, over whatever
// page a query the loss failed or an invite of the same frame opened.
TEST_F(Frames, ALobbyLostWithTheBrokerShowsTheLeftPageOverTheFramesOtherPages) {
  struct Case {
    const char* name;
    int standing;  // the query standing at the loss: 0 create, 3 list, -1 none
    bool invite;
  };
  const Case cases[] = {{"alone", -1, false},
                        {"an invite", -1, true},
                        {"a create", 0, false},
                        {"a list", 3, false},
                        {"a create and an invite", 0, true},
                        {"a list and an invite", 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldNetwork network;
    SessionRestore session;
    platform_testing::Restore<NetworkBase*, NetPumpWorld*> bound_{netSession.network, netPumpWorld};
    platform_testing::Restore<int> notice_{coopState.netNotice};
    // Joining allowed: outside a run the invite is still refused, by the
    // level and not by the flag an earlier test may have left.
    platform_testing::Restore<bool> join_{coopState.joinAllowed};
    coopState.joinAllowed = true;
    const platform_testing::AtScopeEnd cleanUp([] {
      netSession.reset(true);
      netSession.queries.clear();
      netSession.event = 0;
      netSession.leftLobby = false;
      netSession.searching = netSession.lobbySearchFailed = false;
    });
    netSession.network = &network;
    netPumpWorld = &gamePumpWorld;
    frames(1);
    netSession.hostLobby(true, false);
    ASSERT_EQ(network.matching.issued.size(), 1u);
    auto lobby = std::make_shared<DroppedLobby>();
    network.matching.issued[0]->lobby = lobby;
    network.matching.issued[0]->state = 2;
    network.matching.issued[0]->result = 1;
    frames(1);
    ASSERT_TRUE(netSession.isHost());
    menuContainer.openPage(0, false, false);
    network.matching.issued.clear();
    if (c.standing == 0) netSession.hostLobby(true, false);
    if (c.standing == 3) netSession.findLobby(true);
    ASSERT_EQ(network.matching.issued.size(), c.standing >= 0 ? 1u : 0u);
    // The loss fails what was asked, in the batch that drops the lobby.
    lobby->lost = true;
    if (c.standing >= 0) {
      network.matching.issued[0]->state = 3;
      network.matching.issued[0]->result = 0;
    }
    if (c.invite) network.matching.invites.push_back(700);
    frames(2);
    EXPECT_FALSE(netSession.isHost());
    EXPECT_EQ(menuContainer.currentPage, 125);
    // The invite's page is its refusal's notice: no lobby was asked to join.
    EXPECT_EQ(currentLevel.levelNumber, -1);
    EXPECT_TRUE(std::none_of(network.matching.issued.begin(), network.matching.issued.end(),
                             [](const auto& q) { return q->kind == 1; }));
  }
}

// A store invite accepted in the hub by a machine with two local players
// takes it into the lobby with its first player alone, as the menu's joins
// do: the roster counts that player by itself, so the host hears its
// character and its gear, and the player still plays.
TEST_F(TwoMachineFrames, AnInviteAcceptedWithTwoLocalPlayersJoinsWithTheFirstAlone) {
  HeldNetwork network;
  const platform_testing::Restore<NetworkBase*, NetPumpWorld*, bool, std::vector<LobbyEntry>> bound{
      netSession.network, netPumpWorld, coopState.joinAllowed, wire.members};
  const platform_testing::AtScopeEnd cleanUp([] {
    netSession.queries.clear();
    netSession.event = 0;
  });
  netSession.network = &network;
  netPumpWorld = &gamePumpWorld;
  coopState.joinAllowed = true;
  netSession.lobby = nullptr;
  netSession.peers.clear();
  netSession.hostUserId = 0;
  wire.local = 2;
  becomeThis();
  zarn::testing::deletePlayers();
  currentLevel.levelNumber = 0;
  menuContainer.openPage(0, 0, 0);
  frames(1);
  ASSERT_EQ(worldLists.players.size(), 1u);
  sPlayer* first = worldLists.players.front();
  auto* second = worldLists.players.push_back(std::make_unique<sPlayer>(physicsWorld, 9, 12, 0.1f, 1, -1, 0));
  second->setup();
  second->building = false;

  wire.sent.clear();
  network.matching.invites.push_back(900);
  frames(1);
  ASSERT_EQ(network.matching.issued.size(), 1u);
  ASSERT_EQ(network.matching.issued[0]->kind, 1) << "the invite asked for no join";
  wire.members = {LobbyEntry{1, u"host"}, LobbyEntry{2, u"guest"}};
  network.matching.issued[0]->lobby = std::shared_ptr<MatchLobby>(&wire, [](MatchLobby*) {});
  network.matching.issued[0]->state = 2;
  network.matching.issued[0]->result = 1;
  frames(60);  // joined, the roster synced, and past the pump's hold-off
  ASSERT_TRUE(netSession.isClient());

  int locals = 0;
  const sPlayer* host = nullptr;
  for (const sPlayer* p : worldLists.players) {
    if (p && p->isLocal()) ++locals;
    if (p && !p->isLocal()) host = p;
  }
  EXPECT_EQ(locals, 1);
  EXPECT_EQ(worldLists.players.front(), first);
  ASSERT_NE(host, nullptr) << "the roster made no player for the host";
  EXPECT_EQ(host->userId, 1);
  EXPECT_TRUE(first->secondVisible);
  EXPECT_TRUE(host->secondVisible);
  EXPECT_EQ(first->userId, 2);
  const std::vector<std::string> sent = wire.sentLines();
  const auto says = [&sent](const std::string& word) {
    return std::any_of(sent.begin(), sent.end(), [&](const std::string& l) { return l.rfind(word, 0) == 0; });
  };
  EXPECT_TRUE(says("cc 2 ")) << "the host was not told the player's character";
  EXPECT_TRUE(says("ccw ")) << "the host was not told the player's gear";
}

TEST_F(Frames, ADailyRunStartSeedsFromTheServiceDate) {
  const platform_testing::Restore modifiers(runMarks.skulls);
  const platform_testing::Restore<int, std::int64_t, std::int64_t, std::tm> runKept{
      playMode.gameMode, loopRunRecord.baseSeed, runCourse.runSeed, runCourse.serviceDate};
  runCourse.serviceDate = {};
  runCourse.serviceDate.tm_mday = 5, runCourse.serviceDate.tm_mon = 2, runCourse.serviceDate.tm_year = 121;
  setSkullsFromMask(0b101);
  playMode.processPlayerCount = 1;
  menuContainer.currentPage = 24;
  loopRequests.runStartRequested = true;
  loopRequests.requestedRunMode = 8;
  frames(1);
  EXPECT_FALSE(loopRequests.runStartRequested);
  EXPECT_EQ(loopRunRecord.baseSeed, 810528312);
  EXPECT_EQ(runCourse.runSeed, 810528312 + 50000000000LL);  // the modifiers above the roll
  EXPECT_EQ(playMode.gameMode, 8);
  EXPECT_TRUE(currentLevel.levelTransition);
  EXPECT_EQ(loopRequests.levelTransitionTime, gameClocks.gameClock - 1000);
  EXPECT_EQ(loopRequests.challengeCheckState, 1);
}

TEST_F(Frames, ARunStartTakesItsPartyAndSeedFromThePlayers) {
  struct Case {
    const char* name;
    std::vector<int> characters;
    std::vector<bool> present;
    int machineKind;
    std::int64_t seedRise;
    RunParty party;
  };
  const Case cases[] = {
      {"one player", {0}, {true}, 0, 0, {true, false, false, false, false, false}},
      {"two present", {4, 3}, {true, true}, 0, 50, {false, true, false, true, false, false}},
      {"two from machine 60", {5, 1}, {true, true}, 60, 0, {false, false, true, false, true, true}},
      {"second not present", {0, 2}, {true, false}, 0, 0, {true, false, false, true, false, false}},
  };
  const platform_testing::Restore<bool, int, std::int64_t, RunParty> run{
      menuFlags.multiPlayer, loopRunRecord.startingMachineKind, loopRunRecord.baseSeed, runRules.runParty};
  frames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zarn::testing::deletePlayers();
    for (std::size_t i = 0; i < c.characters.size(); ++i) {
      worldLists.players.push_back(
          std::unique_ptr<sPlayer>(new sPlayer(nullptr, 8, 12, 0.1f, 1, -1, c.characters[i])));
      worldLists.players.back()->secondVisible = c.present[i];
    }
    loopRunRecord.startingMachineKind = c.machineKind;
    loopRunRecord.baseSeed = 1000;
    menuContainer.currentPage = 24;
    loopRequests.runStartRequested = true;
    loopRequests.requestedRunMode = 11;
    frames(1);
    EXPECT_EQ(loopRunRecord.baseSeed, 1000 + c.seedRise);
    EXPECT_EQ(runRules.runParty.character0, c.party.character0);
    EXPECT_EQ(runRules.runParty.character4, c.party.character4);
    EXPECT_EQ(runRules.runParty.character5, c.party.character5);
    EXPECT_EQ(runRules.runParty.character2or3, c.party.character2or3);
    EXPECT_EQ(runRules.runParty.otherCharacter, c.party.otherCharacter);
    EXPECT_EQ(runRules.runParty.severalPlayers, c.characters.size() > 1 && c.present[1]);
    EXPECT_EQ(menuFlags.multiPlayer, c.characters.size() > 1 && c.present[1])
        << "the menus' flag follows the party";
  }
}

TEST(RunStart, AWeeklyRunDatesItsModifiersFromTheLastWednesday) {
  struct ServerTime : NetworkBase {
    bool getServerTime(std::int64_t& out) override {
      out = 1700000000;  // Tuesday 14 Nov 2023, 22:13 UTC
      return true;
    }
  } network;
  GameFolder game;
  const platform_testing::Restore<std::tm> date{runCourse.serviceDate};
  game.testPlatform().setNetwork(&network);
  Skull::syncServiceDate(false);
  EXPECT_EQ(runCourse.serviceDate.tm_mday, 14);
  Skull::syncServiceDate(true);
  EXPECT_EQ(runCourse.serviceDate.tm_wday, 3);
  EXPECT_EQ(runCourse.serviceDate.tm_mday, 8);
  EXPECT_EQ(runCourse.serviceDate.tm_mon, 10);
  game.testPlatform().setNetwork(nullptr);
  runCourse.serviceDate = {};
  runCourse.serviceDate.tm_mday = 2;
  Skull::syncServiceDate(true);  // no server time: the date stays
  EXPECT_EQ(runCourse.serviceDate.tm_mday, 2);
}

namespace {
// What a challenge machine's label reads once refreshed in a state: its
// title, then (not open) the two lines of that state.
std::u16string challengeLabel(int title, int state) {
  if (state == Machine::kLabelOpen) return textById(title);
  return textById(title) + u"\n" + textById(275) + u"\n(" +
         textById(state == Machine::kLabelPlayed ? 277 : 276) + u")";
}
}  // namespace

class FixedTimeNetwork : public NetworkBase {
 public:
  bool getServerTime(std::int64_t& out) override {
    out = 1700000000;  // 14 Nov 2023
    return true;
  }
};

TEST_F(Frames, ChallengeChecksAskForTheDailyThenTheWeeklyEntry) {
  FixedTimeNetwork network;
  const platform_testing::Restore<int, int, int> checks{
      loopRequests.challengeCheckState, loopRequests.dailyEntryState, loopRequests.weeklyEntryState};
  auto& machines = levelObjectLists[0];
  MenuContainer::QueryResult found{2, 3};
  // The machines, the network and the answer are this test's own: none
  // outlives it.
  const platform_testing::AtScopeEnd unbound{[&] {
    machines.clear();
    game.testPlatform().setNetwork(nullptr);
    menuContainer.queryResult = nullptr;
  }};
  game.testPlatform().setNetwork(&network);
  loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 0;
  for (const int kind : {54, 55, 36}) machines.push_back(std::make_unique<Machine>(180, kind));
  for (auto& m : machines) m->label.text = u"stale";
  menuContainer.currentPage = 24;
  loopRequests.challengeCheckState = 4;
  challengeChecks();
  EXPECT_EQ(loopRequests.challengeCheckState, 5);
  EXPECT_EQ(menuContainer.query.kind, 6);
  EXPECT_EQ(menuContainer.query.day, 14);
  EXPECT_EQ(menuContainer.query.month, 11);
  EXPECT_EQ(menuContainer.query.year, 2023);
  challengeChecks();  // no result yet: the query goes out
  EXPECT_EQ(loopRequests.challengeCheckState, 6);
  menuContainer.queryResult = &found;
  EXPECT_EQ(machines[0]->label.text, u"stale");
  challengeChecks();
  EXPECT_EQ(loopRequests.dailyEntryState, 2);
  EXPECT_EQ(loopRequests.challengeCheckState, 7);
  // The daily machine shows the answer.
  EXPECT_EQ(machines[0]->label.text, challengeLabel(263, Machine::kLabelPlayed));
  EXPECT_EQ(machines[0]->labelState, Machine::kLabelPlayed);
  EXPECT_EQ(machines[1]->label.text, u"stale");
  challengeChecks();
  EXPECT_EQ(menuContainer.query.kind, 7);
  EXPECT_EQ(loopRequests.challengeCheckState, 8);
  challengeChecks();
  challengeChecks();
  EXPECT_EQ(loopRequests.weeklyEntryState, 1);
  EXPECT_EQ(loopRequests.challengeCheckState, 1);
  EXPECT_TRUE(machines[1]->label.text.starts_with(textById(268))) << "the hard daily's title";
  EXPECT_EQ(machines[1]->labelState, Machine::kLabelOpen);  // no entry: still open
  EXPECT_EQ(machines[2]->label.text, u"stale");             // not a challenge machine
}

// A daily run started today (the run start stores its kind's day of the year
// and year for the party's size) marks that kind's entry as found, and its
// machines are told, before any query goes out; a record of the other party
// size or of another day does not.
TEST_F(Frames, ChallengeChecksFindTodaysDailyRunsAmongTheStartedOnes) {
  FixedTimeNetwork network;  // 14 Nov 2023: day 317 of year 123
  const platform_testing::Restore<int, int, int> checks{
      loopRequests.challengeCheckState, loopRequests.dailyEntryState, loopRequests.weeklyEntryState};
  auto& records = runState.dailyRecords;
  int* const firstRecord = &records[0][0][0];
  const std::vector<int> keptRecords(firstRecord, firstRecord + 8);
  auto& machines = levelObjectLists[0];
  const platform_testing::AtScopeEnd unbound{[&] {
    std::copy(keptRecords.begin(), keptRecords.end(), firstRecord);
    machines.clear();
    game.testPlatform().setNetwork(nullptr);
  }};
  game.testPlatform().setNetwork(&network);
  for (const int kind : {54, 55}) machines.push_back(std::make_unique<Machine>(180, kind));
  struct Case {
    const char* name;
    int kind, party, yearDay, year;
    int daily, hard;  // the entry states after one check
  };
  const Case cases[] = {
      {"the daily, alone, today", 0, 0, 317, 123, 2, 0},
      {"the hard daily, alone, today", 1, 0, 317, 123, 0, 2},
      {"the daily, today, by a party of two", 0, 1, 317, 123, 0, 0},
      {"the daily, alone, yesterday", 0, 0, 316, 123, 0, 0},
      {"the daily, alone, a year ago", 0, 0, 317, 122, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(firstRecord, firstRecord + 8, 0);
    records[c.kind][c.party][0] = c.yearDay;
    records[c.kind][c.party][1] = c.year;
    loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 0;
    loopRequests.challengeCheckState = 2;
    for (auto& m : machines) m->label.text = u"stale", m->labelState = Machine::kLabelOpen;
    challengeChecks();
    EXPECT_EQ(loopRequests.dailyEntryState, c.daily);
    EXPECT_EQ(loopRequests.weeklyEntryState, c.hard);
    EXPECT_EQ(machines[0]->label.text, c.daily == 2 ? challengeLabel(263, Machine::kLabelPlayed) : u"stale");
    EXPECT_EQ(machines[1]->label.text, c.hard == 2 ? challengeLabel(268, Machine::kLabelPlayed) : u"stale");
    // A machine shown played refuses the run (the request reads its label).
    EXPECT_EQ(machines[0]->labelState, c.daily == 2 ? Machine::kLabelPlayed : Machine::kLabelOpen);
    EXPECT_EQ(machines[1]->labelState, c.hard == 2 ? Machine::kLabelPlayed : Machine::kLabelOpen);
  }
}

// The road through the hub: a daily run started at its machine is found by
// the next challenge check, which shows the machine played, and the
// machine then turns the same player away for the rest of the day.
TEST_F(Frames, ADailyRunStartedAtItsMachineLocksItForTheRestOfTheDay) {
  FixedTimeNetwork network;
  const platform_testing::Restore<int, int, int, bool, bool> checks{
      loopRequests.challengeCheckState, loopRequests.dailyEntryState, loopRequests.weeklyEntryState,
      runState.unlockFlag, runState.coop};
  // What the run's start sets, as the test found it.
  const platform_testing::Restore<int, std::int64_t, std::int64_t, RunIdentity, decltype(runMarks.skulls),
                                  std::vector<FloatingText>, std::u16string, double>
      started{playMode.gameMode, runCourse.runSeed, runState.runCode,       runIdentity,
              runMarks.skulls,   pendingUnitTexts,  screenState.noticeText, gameClocks.stageClock};
  int* const firstRecord = &runState.dailyRecords[0][0][0];
  const std::vector<int> keptRecords(firstRecord, firstRecord + 8);
  auto& machines = levelObjectLists[0];
  const platform_testing::AtScopeEnd unbound{[&] {
    std::copy(keptRecords.begin(), keptRecords.end(), firstRecord);
    machineRequest.clear();
    machines.clear();
    game.testPlatform().setNetwork(nullptr);
  }};
  game.testPlatform().setNetwork(&network);
  std::fill(firstRecord, firstRecord + 8, 0);
  loopRequests.dailyEntryState = 0;
  Machine& daily = *machines.emplace_back(std::make_unique<Machine>(180, kMachineDaily));

  // Today's board is looked up first; without a board service the answer
  // is "no entry yet" at once.
  machineRequest.set(&daily, 0, 0);
  runMachineRequest();
  ASSERT_TRUE(machineRequest.waiting);
  takeDailyLookupAnswer();
  EXPECT_EQ(loopRequests.dailyEntryState, 1);
  runMachineRequest();
  ASSERT_EQ(machineRequest.machine, nullptr);
  ASSERT_EQ(playMode.gameMode, kGameModeDaily) << "the daily run started";
  currentLevel.levelTransition = false;

  loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 0;
  loopRequests.challengeCheckState = 2;
  challengeChecks();
  EXPECT_EQ(loopRequests.dailyEntryState, 2);
  EXPECT_EQ(daily.labelState, Machine::kLabelPlayed);

  playMode.gameMode = 0;
  pendingUnitTexts.clear();
  machineRequest.set(&daily, 0, 0);
  runMachineRequest();
  EXPECT_EQ(playMode.gameMode, 0) << "no second run today";
  EXPECT_FALSE(currentLevel.levelTransition);
  ASSERT_EQ(pendingUnitTexts.size(), 1u);
  EXPECT_EQ(pendingUnitTexts[0].text, textById(531));
}

// A network with a board service: what it is asked stays in its pending
// list until the test answers it.
class BoardNetwork : public NetworkBase {
 public:
  bool getServerTime(std::int64_t& out) override {
    out = 1700000000;  // 14 Nov 2023
    return hasTime;
  }
  Leaderboard* getLeaderboard() override { return &service; }
  Leaderboard service;
  bool hasTime = true;
};

// What a test of the daily machine changes, put back however it ends: the
// run the machine may start, the day records, the machines the test made and
// the board network the game is given.
struct DailyMachineScope {
  explicit DailyMachineScope(GameFolder& folder) : game(folder) { game.testPlatform().setNetwork(&network); }
  ~DailyMachineScope() {
    std::copy(keptRecords.begin(), keptRecords.end(), firstRecord);
    machineRequest.clear();
    machines.clear();
    game.testPlatform().setNetwork(nullptr);
  }
  DailyMachineScope(const DailyMachineScope&) = delete;
  DailyMachineScope& operator=(const DailyMachineScope&) = delete;

  const platform_testing::Restore<int, int, int, bool, bool> checks{
      loopRequests.challengeCheckState, loopRequests.dailyEntryState, loopRequests.weeklyEntryState,
      runState.unlockFlag, runState.coop};
  const platform_testing::Restore<int, std::int64_t, std::int64_t, RunIdentity, decltype(runMarks.skulls),
                                  std::vector<FloatingText>, std::u16string, double>
      started{playMode.gameMode, runCourse.runSeed, runState.runCode,       runIdentity,
              runMarks.skulls,   pendingUnitTexts,  screenState.noticeText, gameClocks.stageClock};
  int* const firstRecord = &runState.dailyRecords[0][0][0];
  const std::vector<int> keptRecords = std::vector<int>(firstRecord, firstRecord + 8);
  std::vector<std::unique_ptr<Machine>>& machines = levelObjectLists[0];
  GameFolder& game;
  BoardNetwork network;
};

// The hub's piece as the installed game has it, in the test's game folder.
void copyInstalledHub(const GameFolder& game) {
  const std::filesystem::path hub = "tmx/zezeziduz/std/hq_hk.zrlv";
  std::filesystem::create_directories(game.game() / hub.parent_path());
  std::filesystem::copy_file(std::filesystem::path(ZARN_GAME_DIR) / hub, game.game() / hub);
}

// A daily machine used on a fresh game looks the player's entry on today's
// board up while the connecting page shows; the board's answer decides
// whether the daily run starts or the machine turns the player away.
TEST_F(Frames, ADailyMachineLooksTodaysEntryUpBeforeItStartsTheRun) {
  DailyMachineScope scope{game};
  int* const firstRecord = scope.firstRecord;
  auto& machines = scope.machines;
  BoardNetwork& network = scope.network;
  frames(1);  // the first frame makes the player
  struct Case {
    const char* name;
    bool serverTime;
    int answer;   // the board query's end state
    int entries;  // the rows it brings
    bool runStarts;
    int text;  // the machine's text, 0 none
  };
  const Case cases[] = {
      {"no entry today", true, LeaderboardQuery::kDone, 0, true, 0},
      {"the player's entry today", true, LeaderboardQuery::kDone, 1, false, 531},
      {"the board fails", true, LeaderboardQuery::kFailed, 0, true, 0},
      {"no server time", false, 0, 0, false, 533},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machines.clear();
    Machine& daily = *machines.emplace_back(std::make_unique<Machine>(180, kMachineDaily));
    daily.refreshLabel(Machine::kLabelNoConnection);  // as the hub builds it
    std::fill(firstRecord, firstRecord + 8, 0);
    loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 0;
    loopRequests.challengeCheckState = 1;
    network.hasTime = c.serverTime;
    network.service.pending.clear();
    network.service.cache.clear();
    pendingUnitTexts.clear();
    worldLists.unitTexts.clear();
    playMode.gameMode = 0;
    currentLevel.levelNumber = 0;  // the hub, where the machine stands
    currentLevel.levelTransition = false;
    menuContainer.currentPage = 0;

    machineRequest.set(&daily, 0, 0);  // the player uses the machine
    frames(1);
    if (!c.serverTime) {
      EXPECT_TRUE(network.service.pending.empty());
    } else {
      ASSERT_EQ(network.service.pending.size(), 1u) << "the board is asked";
      const LeaderboardQueryPtr asked = network.service.pending.front();
      EXPECT_EQ(asked->operation, LeaderboardQuery::kOwnEntry);
      EXPECT_EQ(leaderboardName(asked->spec), [] {
        const std::time_t t = std::time(nullptr);
        const std::tm today = *std::localtime(&t);
        char name[32];
        std::snprintf(name, sizeof name, "MOSTNUTS%02d%02d%04d", today.tm_mday, today.tm_mon + 1,
                      today.tm_year + 1900);
        return std::string(name);
      }());
      EXPECT_EQ(menuContainer.currentPage, 116);
      frames(2);  // no answer yet: the request waits
      EXPECT_EQ(playMode.gameMode, 0);
      EXPECT_EQ(menuContainer.currentPage, 116);
      asked->state = c.answer;
      asked->rows.resize(static_cast<std::size_t>(c.entries));
      frames(1);
      EXPECT_EQ(loopRequests.dailyEntryState, c.entries > 0 ? 2 : 1);
      EXPECT_EQ(daily.labelState, c.entries > 0 ? Machine::kLabelPlayed : Machine::kLabelOpen);
    }
    EXPECT_EQ(machineRequest.machine, nullptr);
    // What a started run leaves: the daily's mode, its day kept as played
    // and the seed of the day the server gives.
    const std::tm serverDay = gmtimeCopy(1700000000);
    EXPECT_EQ(playMode.gameMode, c.runStarts ? kGameModeDaily : 0);
    EXPECT_EQ(firstRecord[0], c.runStarts ? serverDay.tm_yday : 0);
    EXPECT_EQ(firstRecord[1], c.runStarts ? serverDay.tm_year : 0);
    if (c.runStarts) {
      EXPECT_EQ(runCourse.runSeed, dateSeed(serverDay, kMachineDaily));
    }
    // The machine's text over the player, where the world keeps it.
    std::vector<std::u16string> shown;
    for (const FloatingText& t : worldLists.unitTexts) shown.push_back(t.text);
    EXPECT_EQ(shown, c.text ? std::vector<std::u16string>{textById(c.text)} : std::vector<std::u16string>{});
  }
}

// A hub built again (on a return from a run, or at the level start after the
// title) builds its challenge machines anew, from the hub's own piece,
// showing no connection. The entry states already known today
// are kept: the new daily machines show them at once (played or open), and
// the board is not asked again; a state not known yet leaves its machine as
// built, to be looked up when it is used. The weekly machines keep the label
// they are built with, connection or not.
TEST_F(Frames, AHubBuiltAgainShowsTheChallengesKnownTodayOnItsNewMachines) {
  const platform_testing::Restore<bool> direct{directStartFlag};
  auto& machines = levelObjectLists[0];
  BoardNetwork network;
  const platform_testing::AtScopeEnd unbound{[&] {
    machines.clear();
    game.testPlatform().setNetwork(nullptr);
  }};
  copyInstalledHub(game);
  game.testPlatform().setNetwork(&network);
  frames(1);
  struct Case {
    const char* name;
    int daily, hard;  // the entry states a look-up and the run since left
    int labels[4];    // of the daily, hard daily, weekly and hard weekly machines
  };
  const int open = Machine::kLabelOpen, played = Machine::kLabelPlayed, none = Machine::kLabelNoConnection;
  const Case cases[] = {
      {"both known", 2, 1, {played, open, none, open}},
      {"the daily known", 1, 0, {open, none, none, open}},
      {"none known", 0, 0, {none, none, none, open}},
  };
  // The two roads into a hub built anew: the return from a run, and the
  // level start that follows the title.
  const std::pair<const char*, void (*)()> roads[] = {
      {"a return to the hub", [] { returnToHub(false); }},
      {"the hub's level start",
       [] {
         currentLevel.levelNumber = -1;
         startLevel();
       }},
  };
  for (const auto& [road, build] : roads)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(road) + ", " + c.name);
      network.service.pending.clear();
      loopRequests.dailyEntryState = c.daily;
      loopRequests.weeklyEntryState = c.hard;
      loopRequests.challengeCheckState = 1;
      directStartFlag = true;  // the hub, not the tutorial
      build();
      ASSERT_EQ(currentLevel.levelNumber, 0);
      frames(3);
      int labels[4] = {-1, -1, -1, -1};
      int count = 0;
      for (const Machine* m : levelMachines())
        if (m->machineKind >= kMachineDaily && m->machineKind <= kMachineWeeklyHard) {
          labels[m->machineKind - kMachineDaily] = m->labelState;
          ++count;
        }
      EXPECT_EQ(count, 4) << "one machine of each challenge in the hub";
      EXPECT_EQ(std::vector<int>(labels, labels + 4), std::vector<int>(c.labels, c.labels + 4));
      EXPECT_TRUE(network.service.pending.empty()) << "the board is asked again";
      EXPECT_EQ(loopRequests.dailyEntryState, c.daily);
      EXPECT_EQ(loopRequests.weeklyEntryState, c.hard);
    }
}

// A daily run started at the hub's machine, then the return to the hub: the
// rebuilt machine shows the daily played and refuses a second run that day.
// The hard daily takes the same road through its skull page, and its own day
// record closes only its own machine.
TEST_F(Frames, ADailyRunStartedTodayStaysClosedInTheHubItReturnsTo) {
  const platform_testing::Restore<bool> direct{directStartFlag};
  DailyMachineScope scope{game};
  const platform_testing::Restore<std::tm> serviceDate{runCourse.serviceDate};
  int* const firstRecord = scope.firstRecord;
  BoardNetwork& network = scope.network;
  copyInstalledHub(game);
  frames(1);
  struct Case {
    const char* name;
    int kind, other;  // the machine used and the other daily machine
    int mode;         // the run it starts
    int page;         // the page its start waits on, 0 none
  };
  const Case cases[] = {
      {"the daily", kMachineDaily, kMachineDailyHard, kGameModeDaily, 0},
      {"the hard daily", kMachineDailyHard, kMachineDaily, kGameModeDailyHard, 75},
  };
  const auto machineOf = [](int kind) {
    for (Machine* m : levelMachines())
      if (m->machineKind == kind) return m;
    return static_cast<Machine*>(nullptr);
  };
  const auto answerBoard = [&] {
    for (int i = 0; i < 4; ++i) {
      for (auto& q : network.service.pending) q->state = LeaderboardQuery::kDone;  // no entry
      frames(2);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(firstRecord, firstRecord + 8, 0);
    loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 0;
    // The checks are done, and the last one counted this one player: the
    // hub reads the day records of a party of one.
    loopRequests.challengeCheckState = 1;
    loopRunRecord.twoPlayerFlag = false;
    directStartFlag = true;
    returnToHub(false);
    frames(2);
    ASSERT_NE(machineOf(c.kind), nullptr);
    menuContainer.currentPage = 0;
    playMode.gameMode = 0;
    machineRequest.set(machineOf(c.kind), 0, 0);
    frames(1);
    answerBoard();
    if (c.page) {
      ASSERT_EQ(menuContainer.currentPage, c.page);
      runMenuCommand(83);  // the page's "play"
      menuContainer.currentPage = 0;
      frames(2);
    }
    EXPECT_EQ(playMode.gameMode, c.mode) << "the first run of the day starts";
    currentLevel.levelTransition = false;
    // The run ends: back to the hub.
    returnToHub(false);
    answerBoard();
    ASSERT_NE(machineOf(c.kind), nullptr);
    ASSERT_NE(machineOf(c.other), nullptr);
    EXPECT_EQ(machineOf(c.kind)->labelState, Machine::kLabelPlayed) << "shown played after the run";
    EXPECT_NE(machineOf(c.other)->labelState, Machine::kLabelPlayed) << "the other daily is not played";
    playMode.gameMode = 0;
    pendingUnitTexts.clear();
    worldLists.unitTexts.clear();
    menuContainer.currentPage = 0;
    machineRequest.set(machineOf(c.kind), 0, 0);
    frames(3);
    if (c.page) {
      runMenuCommand(83);
      menuContainer.currentPage = 0;
      frames(2);
    }
    EXPECT_NE(playMode.gameMode, c.mode) << "a second run the same day";
    machineRequest.clear();
  }
}

// The hub's boss rush and seeded run machines, each used by a player
// standing at it, open their pages before any run starts. The campaign's hub
// holds none of the machines that start runs of other modes: such a run
// would leave the campaign.
TEST_F(Frames, TheHubsBossRushAndSeedMachinesOpenTheirPagesAndTheCampaignsHubHasNone) {
  const platform_testing::Restore<bool, int> kept{directStartFlag, options.confirmSetting};
  const platform_testing::AtScopeEnd unrequested{[] { machineRequest.clear(); }};
  for (const char* piece : {"hq_hk.zrlv", "hq_mmd_hk.zrlv"}) {
    const std::filesystem::path hub = std::filesystem::path("tmx/zezeziduz/std") / piece;
    std::filesystem::create_directories(game.game() / hub.parent_path());
    std::filesystem::copy_file(std::filesystem::path(ZARN_GAME_DIR) / hub, game.game() / hub);
  }
  frames(1);
  options.confirmSetting = 0;
  directStartFlag = true;
  const auto machinesOfKind = [](int kind) {
    std::vector<Machine*> found;
    for (Machine* m : levelMachines())
      if (m->machineKind == kind) found.push_back(m);
    return found;
  };
  returnToHub(false);
  frames(2);
  const struct {
    const char* name;
    int kind;
    int page;
  } cases[] = {{"boss rush", kMachineBossRush, 77}, {"seeded", kMachineSeed, 78}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Machine*> found = machinesOfKind(c.kind);
    ASSERT_EQ(found.size(), 1u) << "one machine of the kind in the hub";
    ASSERT_NE(found[0]->getBody(), nullptr);
    menuContainer.currentPage = 0;
    sPlayer& player = *worldLists.players[0];
    player.interactPressed = true;
    touchMachine(player, *found[0], *found[0]->getBody()->GetFixtureList());
    frames(1);
    EXPECT_EQ(menuContainer.currentPage, c.page);
    EXPECT_EQ(playMode.gameMode, kGameModeStandard);
    EXPECT_FALSE(currentLevel.levelTransition) << "no run starts yet";
    machineRequest.clear();
  }

  playMode.gameMode = kGameModeCampaign;
  returnToHub(false);
  frames(2);
  ASSERT_EQ(playMode.gameMode, kGameModeCampaign);
  EXPECT_EQ(machinesOfKind(kMachineLevelTeleporter).size(), 1u);
  for (int kind :
       {kMachineDaily, kMachineDailyHard, kMachineWeekly, kMachineWeeklyHard, kMachineBossRush, kMachineSeed})
    EXPECT_TRUE(machinesOfKind(kind).empty()) << kind;
}

// A player with memoria in the bank finds the memory index in the hub of a
// new game: using it opens the page with one entry per upgrade on offer,
// choosing the first buys it from the bank, and the save written then holds
// its rank, which the next start's load puts back on its entry, bought.
TEST_F(Frames, TheHubsMemoryIndexSellsAnUpgradeAndTheSaveKeepsItsRank) {
  const platform_testing::Restore<UnlockState, ProgressBanks, bool, bool, KeyBindings> kept{
      unlockState, progressBanks, stationNotices.upgradeStationNotice, directStartFlag, keyBindings};
  copyInstalledHub(game);
  directStartFlag = true;  // the tutorial done: the hub is the level the player returns to
  // The page's words as the installed game reads them.
  const platform_testing::Restore<TextTable> texts{textTable};
  registerTextKeys();
  parseTextTable(TestFolder::read(std::filesystem::path(ZARN_GAME_DIR) / "data/txt.bin"), 0, textTable);
  commitTextTables();
  buildUpgradeLists();  // as the start-up does, with no save to load
  setUnlockSavePath();
  progressBanks.memoriaStandard.amount = 40;
  frames(1);
  returnToHub(false);
  frames(2);
  std::vector<Machine*> stations;
  for (Machine* m : levelMachines())
    if (m->machineKind == kMachineMemoryIndex) stations.push_back(m);
  ASSERT_EQ(stations.size(), 1u) << "the memory index stands in the hub";
  ASSERT_NE(stations[0]->getBody(), nullptr);

  auto scripted = std::make_unique<input::ScriptedDevices>();
  scripted->keyDown(3, input::key::Space);
  scripted->keyUp(4, input::key::Space);
  scripted->update();
  InputDevices_DirectInput devices(std::move(scripted));
  ASSERT_TRUE(devices.scanDevices());
  const platform_testing::AtScopeEnd unscripted([&] { game.testPlatform().inputOverride = nullptr; });
  game.testPlatform().inputOverride = &devices;
  setDefaultKeyBinds(0);
  setDefaultKeyBinds(1);

  sPlayer& player = *worldLists.players[0];
  player.interactPressed = true;
  touchMachine(player, *stations[0], *stations[0]->getBody()->GetFixtureList());
  ASSERT_EQ(menuContainer.currentPage, 81);
  const auto labelled = [](const std::string& name) {
    std::vector<std::u16string> out;
    for (const auto& e : menuContainer.elements)
      if (e->label && e->label->name == name) out.push_back(e->label->display);
    return out;
  };
  const auto entries = [] {
    std::vector<int> out;
    for (const auto& e : menuContainer.elements)
      if (e->kind == kMenuKindUnlockEntry) out.push_back(e->index);
    return out;
  };
  const auto shown = [](int value) {
    for (const auto& e : menuContainer.elements)
      if (e->label && e->index == value) return e->label->display;
    return std::u16string(u"<none>");
  };
  EXPECT_EQ(entries(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}))
      << "one entry per upgrade, each on offer";
  const std::vector<std::u16string> ranks = labelled("upgrank");
  ASSERT_EQ(ranks.size(), 12u);
  for (const std::u16string& r : ranks) EXPECT_EQ(r, u"Ready");
  EXPECT_EQ(labelled("upgcost").front(), u"10");
  EXPECT_EQ(shown(1000), u"More health") << "nothing chosen yet: the first entry's name";
  EXPECT_EQ(shown(1001), u"Start each run with more health.");

  frames(6);  // the press, the rebuilt page and the save it asks for
  ASSERT_EQ(menuContainer.currentPage, 81);
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 30);
  EXPECT_EQ(upgradeLevel(0), 1);
  EXPECT_EQ(labelled("upgrank").front(), u"Rank: 1");
  EXPECT_EQ(labelled("upgcost").front(), u"20") << "the next rank: 2 x its step";
  EXPECT_EQ(labelled("CWPN TITLE").front(), u" x30") << "the bank row";

  const std::string file = TestFolder::read(game.folder.path() / "docs/Zarn/Zarnv001.sav");
  ASSERT_EQ(file.size(), 1794u);
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(file[i]); };
  EXPECT_EQ(byte(4) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7), 30) << "the bank as paid";
  EXPECT_EQ(byte(1186), 1) << "the first upgrade on offer";
  EXPECT_EQ(byte(1187), 1) << "at rank 1";
  EXPECT_EQ(byte(1186 + 2 * 15), 1) << "the item reroll on offer";
  EXPECT_EQ(byte(1187 + 2 * 15), 0);
  EXPECT_EQ(byte(1538), 1) << "the campaign's own list, on offer";
  EXPECT_EQ(byte(1539), 0) << "and not bought there";

  // The next start: its lists are built afresh, then the save is read.
  menuContainer = {};
  unlockState.standardUpgrades.clear();
  unlockState.campaignUpgrades.clear();
  progressBanks = {};
  buildUpgradeLists();
  setUnlockSavePath();
  for (int tick = 0; tick < 100 && !loadUnlocks_Check(); ++tick) platform->fileServiceTick();
  ASSERT_TRUE(loadUnlocks());
  EXPECT_EQ(upgradeLevel(0), 1);
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 30);
  // The page shows it bought, its next rank priced by its step.
  menuContainer.openPage(81, false, true);
  ASSERT_EQ(labelled("upgrank").size(), 12u);
  EXPECT_EQ(labelled("upgrank").front(), u"Rank: 1");
  EXPECT_EQ(labelled("upgcost").front(), u"20");
  EXPECT_EQ(labelled("upgrank")[1], u"Ready");
  playMode.gameMode = kGameModeCampaign;
  EXPECT_EQ(upgradeLevel(0), 0) << "the campaign's rank is its own";
}

TEST_F(Frames, AMenuFrameSeesEveryKeyPressOnce) {
  // Scripted frame k is read by the k-th frame of the loop, whichever
  // frame the press falls on.
  for (int pressFrame : {1, 2, 3}) {
    SCOPED_TRACE(pressFrame);
    auto scripted = std::make_unique<input::ScriptedDevices>();
    scripted->keyDown(pressFrame, input::key::Space);
    scripted->update();
    const platform_testing::AtScopeEnd cleanUp([&] {
      game.testPlatform().inputOverride = nullptr;
      menuContainer = {};
    });
    InputDevices_DirectInput devices(std::move(scripted));
    ASSERT_TRUE(devices.scanDevices());
    game.testPlatform().inputOverride = &devices;
    setDefaultKeyBinds(0);
    setDefaultKeyBinds(1);
    menuContainer.currentPage = 24;
    std::vector<int> seen;
    for (int frame = 1; frame <= 5; ++frame) {
      frames(1);
      if (menuInput[Controls::kConfirmPressed]) seen.push_back(frame);
    }
    EXPECT_EQ(seen, std::vector<int>{pressFrame});
  }
}

// A player who finished the tutorial once plays it again from the main
// menu's "Tutorial" row and takes Up at its last stage selector: the main
// menu is the page that follows, with the title's level behind it, and it
// stays up; play does not open over it.
TEST_F(Frames, TheTutorialPlayedAgainFromTheMainMenuEndsOnTheMainMenu) {
  const std::filesystem::path tutorial = "tmx/tutorial";
  std::filesystem::copy(
      std::filesystem::path(ZARN_GAME_DIR) / tutorial, game.game() / tutorial,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const platform_testing::Restore<bool, bool, bool, int> kept{
      menuFlags.hubMusic, menuFlags.stage14Restart, menuFlags.newGameCounter, levelDesigner.pendingPiece};
  const platform_testing::Restore run(runState, runCourse, runRules, runCounters, runSave.record, runValues,
                                      runStages, saveRecords.statistics);
  auto scripted = std::make_unique<input::ScriptedDevices>();
  input::ScriptedDevices& keys = *scripted;
  const platform_testing::AtScopeEnd cleanUp([&] { game.testPlatform().inputOverride = nullptr; });
  InputDevices_DirectInput devices(std::move(scripted));
  ASSERT_TRUE(devices.scanDevices());
  game.testPlatform().inputOverride = &devices;
  setDefaultKeyBinds(0);
  setDefaultKeyBinds(1);
  zarn::testing::NetBindingRestore binding;
  bindNetWorld();             // as the game binds it at its start
  menuFlags.hubMusic = true;  // the tutorial was finished once: the main menu offers it again
  frames(2);                  // the title's level and its first player
  menuContainer.openPage(24, 0, 0);
  ASSERT_EQ(menuContainer.currentPage, 24);
  // Down twice from "Play" to "Tutorial", and confirm.
  keys.keyDown(2, input::key::Down);
  keys.keyUp(4, input::key::Down);
  keys.keyDown(6, input::key::Down);
  keys.keyUp(8, input::key::Down);
  keys.keyDown(10, input::key::Space);
  keys.keyUp(12, input::key::Space);
  for (int frame = 0; frame < 400 && !(levelLoadMarks.tutorialLoaded && menuContainer.currentPage == 0);
       ++frame)
    frames(1);
  ASSERT_TRUE(levelLoadMarks.tutorialLoaded) << "the tutorial run starts";
  ASSERT_EQ(currentLevel.themeNumber, 14);
  ASSERT_EQ(menuContainer.currentPage, 0);
  // Its last stage selector, the player standing at it.
  Machine* selector = nullptr;
  for (Machine* m : levelMachines())
    if (m->machineKind == kMachineStageSelector) selector = m;
  ASSERT_NE(selector, nullptr);
  sPlayer& player = *worldLists.players.front();
  frames(60);
  player.setPosition(selector->getPosition() + b2Vec2(0, 1));
  const int upAt = static_cast<int>(keys.frame()) + 5;
  keys.keyDown(upAt, input::key::Up);
  keys.keyUp(upAt + 3, input::key::Up);
  for (int frame = 0; frame < 400 && levelLoadMarks.tutorialLoaded; ++frame) frames(1);
  ASSERT_FALSE(levelLoadMarks.tutorialLoaded) << "the tutorial ends";
  frames(60);
  EXPECT_EQ(menuContainer.currentPage, 24);
  EXPECT_EQ(currentLevel.levelNumber, -1);  // the title's level behind the menu
  std::vector<std::u16string> rows;
  for (const auto& e : menuContainer.elements)
    if (e->label) rows.push_back(e->label->display);
  EXPECT_NE(std::find(rows.begin(), rows.end(), textByKey("menu_tutorial")), rows.end())
      << "the main menu, with the tutorial finished";
  EXPECT_TRUE(menuFlags.hubMusic);
}
}  // namespace

namespace {
int hudNameLabels() {
  int n = 0;
  for (const UIElement* e : worldLists.hud.elements) n += e->kind == 53;
  return n;
}

TEST(SecondPlayer, JoinsBesideTheFirstAndARepeatOnlyReappliesTheCharacter) {
  const platform_testing::Restore counts(
      playMode.processPlayerCount, playMode.runPlayerCount, characterChoice.secondCharacterSelection,
      loopRequests.challengeCheckState, saveRecords.statisticsBlock, gameClocks.gameClock);
  // The notice's box holds its own elements: it is cleared below, and its
  // state goes back here.
  const platform_testing::Restore notice(
      coopWaitNotice.active, coopWaitNotice.ended, coopWaitNotice.kind, coopWaitNotice.showTime,
      coopWaitNotice.endTime, coopWaitNotice.line1, coopWaitNotice.line2, coopWaitNotice.wrapWidth);
  const platform_testing::Restore marks(hubReturnedFlag, runSequence.phaseFolder);
  b2World world(b2Vec2(0, -9.8f));
  b2World* const gameWorld = physicsWorld;  // the one made before the entry comes back
  physicsWorld = &world;
  auto* first = new sPlayer(physicsWorld, 8, 12, 0.1f, 1, -1, 2);
  first->setPosition(b2Vec2(15, 20));
  zarn::testing::ownAll(worldLists.players, first);
  worldLists.firstPlayer = first;
  playMode.processPlayerCount = 1;
  loopRequests.challengeCheckState = 1;
  coopWaitNotice.active = true;
  coopWaitNotice.showTime = 500;
  hubReturnedFlag = true;
  runSequence.phaseFolder = "A1";
  auto& machines = levelObjectLists[1];
  const platform_testing::AtScopeEnd cleanUp([&] {
    machines.clear();
    zarn::testing::deletePlayers();
    physicsWorld = gameWorld;
    coopWaitNotice.box = {};
  });
  for (const int kind : {54, 55}) machines.push_back(std::make_unique<Machine>(180, kind));
  characterChoice.secondCharacterSelection = 5;
  gameClocks.gameClock = 1000;

  addLocalSecondPlayer();
  ASSERT_EQ(worldLists.players.size(), 2u);
  sPlayer* second = worldLists.players[1];
  EXPECT_EQ(second->character, 5);
  EXPECT_EQ(second->builtCharacter, 5);
  EXPECT_FALSE(second->building);
  EXPECT_TRUE(second->visible);
  EXPECT_EQ(second->spawnTime, 1000);
  EXPECT_FLOAT_EQ(second->getPosition().x, 15);
  EXPECT_FLOAT_EQ(second->getPosition().y, 20);
  EXPECT_EQ(first->index, 0);
  EXPECT_EQ(second->index, 1);
  EXPECT_EQ(first->character, 2);
  EXPECT_EQ(hudNameLabels(), 2);  // a HUD for each player
  EXPECT_EQ(coopWaitNotice.showTime, 0);
  EXPECT_FALSE(coopWaitNotice.active);
  EXPECT_TRUE(hubReturnedFlag);
  EXPECT_EQ(playMode.runPlayerCount, 2);
  EXPECT_EQ(playMode.processPlayerCount, 2);
  EXPECT_EQ(loopRequests.challengeCheckState, 4);
  EXPECT_TRUE(runSequence.phaseFolder.empty());
  EXPECT_EQ(machines[0]->label.text, challengeLabel(263, Machine::kLabelOpen));
  EXPECT_TRUE(machines[1]->label.text.starts_with(textById(268))) << "the hard daily's title";
  EXPECT_EQ(machines[0]->labelState, 0);
  machines[0]->label.text = u"stale";

  loopRequests.challengeCheckState = 1;
  characterChoice.secondCharacterSelection = 6;  // none chosen: the first character
  worldLists.hud.rebuildRequested = true;
  addLocalSecondPlayer();
  ASSERT_EQ(worldLists.players.size(), 2u);
  EXPECT_EQ(worldLists.players[1], second);
  EXPECT_EQ(second->character, 0);
  EXPECT_EQ(second->builtCharacter, 6);  // rebuilt for the selection itself
  EXPECT_EQ(hudNameLabels(), 2);
  EXPECT_FALSE(worldLists.hud.rebuildRequested);
  EXPECT_EQ(loopRequests.challengeCheckState, 1);
  EXPECT_EQ(machines[0]->label.text, u"stale");  // already two: no new lookup
}

// Two players on one machine are two riders and two owners: a carrier's
// record for the first moves only the first, and an item kept for the second
// shows "P2" and is refused to the first.
TEST(SecondPlayer, IsToldApartFromTheFirstByItsCarrierAndItsKeptItem) {
  const platform_testing::Restore counts(
      playMode.processPlayerCount, playMode.runPlayerCount, characterChoice.secondCharacterSelection,
      loopRequests.challengeCheckState, saveRecords.statisticsBlock, gameClocks.gameClock);
  const platform_testing::Restore notice(
      coopWaitNotice.active, coopWaitNotice.ended, coopWaitNotice.kind, coopWaitNotice.showTime,
      coopWaitNotice.endTime, coopWaitNotice.line1, coopWaitNotice.line2, coopWaitNotice.wrapWidth);
  const platform_testing::Restore marks(hubReturnedFlag, runSequence.phaseFolder);
  b2World world(b2Vec2(0, -9.8f));
  b2World* const gameWorld = physicsWorld;
  physicsWorld = &world;
  auto* first = new sPlayer(physicsWorld, 8, 12, 0.1f, 1, -1, 2);
  zarn::testing::ownAll(worldLists.players, first);
  worldLists.firstPlayer = first;
  playMode.processPlayerCount = 1;
  characterChoice.secondCharacterSelection = 3;
  const platform_testing::AtScopeEnd cleanUp([&] {
    carryLists[0].clear();
    carryLists[1].clear();
    worldLists.pickups.clear();
    zarn::testing::deletePlayers();
    physicsWorld = gameWorld;
    coopWaitNotice.box = {};
  });
  addLocalSecondPlayer();
  ASSERT_EQ(worldLists.players.size(), 2u);
  sPlayer* second = worldLists.players[1];
  first->setPosition(b2Vec2(15, 20));
  second->setPosition(b2Vec2(40, 20));

  RiderEvent ride;
  ride.riderId = static_cast<std::int32_t>(first->netId);
  ride.isPlayer = true;
  ride.delta.Set(3, 0);
  ride.filled = true;
  carryLists[1].push_back(ride);
  runEndOfUpdate();
  EXPECT_FLOAT_EQ(first->x(), 18);
  EXPECT_FLOAT_EQ(second->x(), 40) << "the second player was carried by the first one's platform";

  auto* kept = worldLists.pickups.push_back(std::make_unique<Pickup>(physicsWorld, 535, 15, 20));
  kept->setReservedFor(second->netId);
  EXPECT_EQ(kept->reservedPrompt, u"P2");
  first->collectPickup(*kept, false, 0, 0, 0);
  EXPECT_FALSE(kept->dead) << "the first player took the item kept for the second";
}
}  // namespace

namespace {
using zarn::testing::GameFolder;

// The loop's frames around a level transition, with a render context.
class LevelTransitionFrames : public Frames {
 protected:
  void SetUp() override {
    Frames::SetUp();
    currentLevel.levelNumber = 0;
    context = &game.testPlatform().useContext();
    // The transition waits on the game clock, which moves only on the
    // world's path (the play page, no boss intro or scene): whatever an
    // earlier test left, these frames take that path (the stepped clock and
    // its freeze budget are restarted above).
    menuContainer.currentPage = 0;
    bossIntroOverlay.active = sceneScript.sceneActive = false;
  }
  void TearDown() override {
    clearLevelWorld(0);  // the level a test started, with its shop's pickups
    Frames::TearDown();
  }
  void frame() { frames(1); }
  // One frame whose clock step is `ms`: the stepped clock (60 ticks a
  // millisecond, counted from the set-up's restart) is put that far past the
  // last frame's reading, half a millisecond over so that it reads whole.
  void frameAfter(double ms) {
    win32::Clock::Mode m = win32::processClock().mode();
    m.steppedTicks = static_cast<std::int64_t>((gameClocks.lastFrameStamp + ms) * 60) + 30;
    win32::processClock().setMode(m);
    frame();
  }
  int effectInt(const char* name) {
    int v = -1;
    return context->getInt(name, v) ? v : -1;
  }
  float effectFloat(const char* name) {
    float v = -1;
    return context->getFloat(name, v) ? v : -1;
  }
  RenderContext* context = nullptr;
};

TEST_F(LevelTransitionFrames, TheWipeRunsInTheLastSecondAndTheLevelStartsOnceItIsDue) {
  for (const int role : {0, 2}) {
    SCOPED_TRACE(role);
    netSession.role = role;
    currentLevel.levelNumber = 0;
    frame();
    frame();
    currentLevel.levelTransition = true;
    loopRequests.levelTransitionTime = gameClocks.gameClock + 1500;
    loopRequests.requestedRunMode = 11;
    context->setInt("SideWipeIn", 0);
    int wipeFrames = 0;
    // 1500 ms is 90 frames: a clock that stands still fails here rather than hangs.
    for (int n = 0; currentLevel.levelTransition; ++n) {
      ASSERT_LT(n, 200) << "the level never started";
      const double before = gameClocks.gameClock;
      frame();
      ASSERT_LT(before, loopRequests.levelTransitionTime + 100) << "the level never started";
      if (!currentLevel.levelTransition) break;
      const bool lastSecond = gameClocks.gameClock > loopRequests.levelTransitionTime - 1000;
      const bool wipes = lastSecond && role != 2;
      EXPECT_EQ(effectInt("SideWipeIn"), wipes ? 1 : 0) << gameClocks.gameClock;
      if (wipes) {
        ++wipeFrames;
        EXPECT_FLOAT_EQ(
            effectFloat("SideWipePerc"),
            static_cast<float>(1 - (loopRequests.levelTransitionTime - gameClocks.gameClock) / 1000));
      }
      EXPECT_EQ(loopRequests.requestedRunMode, 11);
    }
    EXPECT_GT(gameClocks.gameClock, loopRequests.levelTransitionTime);
    EXPECT_EQ(currentLevel.levelNumber, 1);
    EXPECT_EQ(loopRequests.requestedRunMode, 0);
    EXPECT_EQ(effectInt("SideWipeIn"), 0);
    EXPECT_EQ(wipeFrames > 55, role != 2) << wipeFrames;
  }
}

// The level a run starts with wipes in over its first second on a machine
// that runs its own level: the wipe's share falls from 3 to 0 as the second
// ends, and with it the wipe. A co-op client draws none of its own.
TEST_F(LevelTransitionFrames, ARunsFirstLevelWipesInOverItsFirstSecondExceptOnACoopClient) {
  // The screen's targets as the start-up makes them on the context's size:
  // the shared scene target the wipe draws through, and the post-process
  // targets it draws into.
  const zarn::testing::ScreenRestore screen;
  const platform_testing::AtScopeEnd dropTargets([] {
    postProcess.releaseTargets();
    frameRender.sceneTarget.reset();
    frameRender.sceneTexture.reset();
  });
  screenState.screenWidth = 64, screenState.screenHeight = 48;
  gameGlobals.layoutScreen();
  createSceneTarget();
  postProcess.createTargets(screenState.screenWidth, screenState.screenHeight);
  for (const int role : {0, 2}) {
    SCOPED_TRACE(role);
    netSession.role = role;
    const bool client = role == 2;
    currentLevel.levelNumber = 0;
    frames(2);  // the hub
    context->setInt("SideWipeOut", 0);
    currentLevel.levelTransition = true;
    loopRequests.levelTransitionTime = gameClocks.gameClock + 100;
    loopRequests.requestedRunMode = 11;
    for (int n = 0; currentLevel.levelTransition; ++n) {
      ASSERT_LT(n, 60) << "the level never started";
      frame();
    }
    ASSERT_EQ(currentLevel.levelNumber, 1);
    const double start = gameClocks.runStartClock;
    const auto since = [&] { return gameClocks.gameClock - start; };
    for (int n = 0; since() + 17 < 999; ++n) {
      ASSERT_LT(n, 70) << "the clock stands still";
      frame();
      EXPECT_EQ(effectInt("SideWipeOut"), client ? 0 : 1) << since();
      if (!client) {
        EXPECT_FLOAT_EQ(effectFloat("SideWipePerc"), static_cast<float>(3 - since() / 1000 * 3));
      }
    }
    frameAfter(999 - since());
    ASSERT_EQ(since(), 999);
    EXPECT_EQ(effectInt("SideWipeOut"), client ? 0 : 1);
    if (!client) {
      EXPECT_NEAR(effectFloat("SideWipePerc"), 0.003, 1e-5);
    }
    frameAfter(1);
    ASSERT_EQ(since(), 1000);
    EXPECT_EQ(effectInt("SideWipeOut"), 0);
  }
}

// Hosting a lobby from the hub keeps only the first player: the effect that
// followed the second one and the shot that homed on it let it go before it
// is deleted, so the next frame draws and flies them without it.
TEST_F(LevelTransitionFrames, APlayerLeftBehindByTheLobbyLeavesNoEffectOrShotPointingAtIt) {
  frames(2);  // the hub and its first player
  ASSERT_EQ(worldLists.players.size(), 1u);
  sPlayer* first = worldLists.players.front();
  auto* second = new sPlayer(physicsWorld, 10, 12, 0.1f, 1, -1, 2);
  second->setNumber(1);
  worldLists.players.push_back(std::unique_ptr<sPlayer>(second));
  frames(1);
  auto* effect =
      worldLists.effectsFront.emplace_back<FX>(physicsWorld, 1, 73, false, second, second->getPosition());
  ASSERT_NE(effect->drawable, nullptr);  // drawn on its owner's place
  linkMap1[effect] = second;
  auto* homing =
      worldLists.playerShots.emplace_back<sBullet>(physicsWorld, first, 14, -1, 0, gameClocks.gameClock);
  homing->target = second;
  homing->expiryTime = gameClocks.gameClock + 60000;
  const void* gone = second;
  const platform_testing::AtScopeEnd noLobby([] { netSession.queries.clear(); });  // the lobby it asked for
  runMenuCommand(73);
  ASSERT_EQ(worldLists.players.size(), 1u);
  frames(1);
  EXPECT_EQ(effect->owner, nullptr);
  EXPECT_EQ(homing->target, nullptr);
  for (const auto& [follower, followed] : linkMap1) EXPECT_NE(static_cast<const void*>(followed), gone);
}

// A camera lock that a scene left on (its exit never ran) goes with its
// level: the next level's view follows its player, not the lock's point.
TEST_F(LevelTransitionFrames, ACameraLockLeftOnGoesWithItsLevel) {
  frame();
  frame();
  camera.lockAt(-1485, -228);
  ASSERT_EQ(camera.getX(), -1485);
  currentLevel.levelTransition = true;
  loopRequests.levelTransitionTime = gameClocks.gameClock - 1000;
  for (int n = 0; n < 5 && currentLevel.levelNumber == 0; ++n) frame();
  ASSERT_EQ(currentLevel.levelNumber, 1);
  frame();
  EXPECT_FALSE(cameraState.lockActive);
  EXPECT_FALSE(cameraState.lockPending);
  ASSERT_FALSE(worldLists.players.empty());
  EXPECT_NEAR(camera.getX(), worldLists.players.front()->x(), 30) << "the view is held at the lock";
}

TEST_F(LevelTransitionFrames, ADelayedNextLevelStartsWhenItsTimeComesAndNotWhenPage0Opens) {
  frame();
  frame();
  const double asked = gameClocks.gameClock;
  runMenuCommand(65);
  ASSERT_EQ(menuFlags.nextLevelTime, asked + 1900);
  // Play goes on: opening page 0 does not start the level early.
  menuContainer.openPage(0, 0, 0);
  EXPECT_FALSE(currentLevel.levelTransition);
  for (int n = 0; currentLevel.levelNumber == 0; ++n) {
    ASSERT_LT(n, 200) << "the level never started";
    const double before = gameClocks.gameClock;
    frame();
    ASSERT_LT(before, asked + 2000) << "the level never started";
    if (gameClocks.gameClock < asked + 1900) {
      EXPECT_EQ(currentLevel.levelNumber, 0) << gameClocks.gameClock - asked;
      EXPECT_FALSE(currentLevel.levelTransition) << gameClocks.gameClock - asked;
    }
  }
  EXPECT_GE(gameClocks.gameClock, asked + 1900);
  EXPECT_LT(gameClocks.gameClock, asked + 1900 + 17);  // in the first frame at or past its time
  EXPECT_EQ(currentLevel.levelNumber, 1);
  EXPECT_EQ(menuFlags.nextLevelTime, 0);
}

// The in-play keys of a player: pause hands the menu to that player (its
// number, its items, the opening time, the online flag), the developer
// chords open the quick options and the data bank's entries.
TEST_F(Frames, AnInPlayKeyOpensItsPageForThePlayerWhoPressedIt) {
  frames(1);
  auto* second = new sPlayer(physicsWorld, 10, 12, 0.1f, 1, -1, 2);
  second->setNumber(1);
  worldLists.players.push_back(std::unique_ptr<sPlayer>(second));
  struct Case {
    const char* name;
    int role;    // 0 alone, 1 host, 2 client
    int player;  // who presses
    int field;
    int page;
    bool owned;  // the presser owns the menu, with the opening time
    bool online;
  };
  const Case cases[] = {
      {"the first player pauses", 0, 0, Controls::kPausePressed, 3, true, false},
      {"the second player pauses", 0, 1, Controls::kPausePressed, 3, true, false},
      {"the second player pauses as host", 1, 1, Controls::kPausePressed, 104, true, true},
      {"a client pauses", 2, 0, Controls::kPausePressed, 104, true, true},
      {"Shift+Ctrl+P: the quick options", 0, 1, Controls::kShiftCtrlPPressed, 156, false, false},
      {"Shift+Ctrl+I: the data bank's entries", 0, 1, 45, 104, false, false},
      {"Shift+Ctrl+I held from before: nothing", 0, 1, 49, 0, false, false},
  };
  const platform_testing::Restore<bool> quick{menuFlags.quickOptions};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menuContainer = {};
    menuContainer.menuOwner = 7;
    menuFlags.quickOptions = false;
    netSession.role = c.role;
    gameClocks.realClock = 4321;
    sPlayer& p = *worldLists.players[static_cast<std::size_t>(c.player)];
    p.controls.clear();
    p.controls.fields[static_cast<std::size_t>(c.field)] = true;
    if (c.field == 45) p.controls.fields[49] = false;
    if (c.field == 49) p.controls.fields[45] = true;
    handlePlayerInput(p);
    EXPECT_EQ(menuContainer.currentPage, c.page);
    EXPECT_EQ(menuContainer.menuOwner, c.owned ? c.player : 7);
    EXPECT_EQ(menuContainer.playerItems, c.owned ? &p.items : nullptr);
    EXPECT_EQ(menuContainer.menuOpenTime, c.owned ? 4321 : 0);
    EXPECT_EQ(menuContainer.onlineSessionMenu, c.online);
    EXPECT_EQ(menuFlags.quickOptions, c.page == 156);
    p.controls.clear();
  }
}
}  // namespace

namespace {
// The loop's frames with a render context, the frame's steps recorded.
class VideoFrames : public Frames {
 protected:
  void SetUp() override {
    Frames::SetUp();
    screenState.screenWidth = 64, screenState.screenHeight = 48;
    gameGlobals.layoutScreen();
    rc_ = &game.testPlatform().useContext(64, 48);
    cutscenePlayer.init(64, 48);
    zarn::testing::startRecordingSound(sound_, {});
  }
  void TearDown() override {
    game.testPlatform().inputOverride = nullptr;
    SoundSystem::resetState();
    cutscenePlayer.reset();
    cutscenePlayer.blackTexture.reset();
    Frames::TearDown();
  }
  // The middle of the frame the player saw last.
  raster::Pixel shown() const { return rc_->device()->presentedFrame().at(32, 24); }
  // The memory indexes standing in the level.
  static long memoryIndexes() {
    const std::vector<Machine*> machines = levelMachines();
    return std::count_if(machines.begin(), machines.end(),
                         [](const Machine* m) { return m->machineKind == kMachineMemoryIndex; });
  }
  // The unlock save, once written out whole, holds the bank in its first field.
  void expectTheSavedBank(std::int32_t banked) {
    std::string file;
    for (int tick = 0; tick < 100 && file.size() != 1794; ++tick) {
      platform->fileServiceTick();
      file = TestFolder::read(game.folder.path() / "docs/Zarn/Zarnv001.sav");
    }
    ASSERT_EQ(file.size(), 1794u);
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(file[i]); };
    EXPECT_EQ(byte(4) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7), banked) << "the bank as earned";
  }
  win32::testing::TestFolder sound_;
  RenderContext_DX9* rc_ = nullptr;
  zarn::testing::ScreenRestore screen_;
  platform_testing::Restore<int, bool, bool, int> keep_{levelFlow.stage15Count, loopRunRecord.runEndFlags[0],
                                                        loopRunRecord.runEndFlags[1],
                                                        cutscenePlayer.pendingCutscene};
};

// A foe a player kills in a level is met: the kill shows the unlock notice,
// whose drawn lines say so in the data set's own words, and the data bank
// opened within seconds shows that foe's entry with its name and lore.
TEST_F(VideoFrames, AFoeKilledInPlayShowsItsNoticeAndItsDataBankEntry) {
  const platform_testing::Restore<UnlockState, ProgressBanks, bool, bool, int, double, PickupDisplay> kept{
      unlockState,     progressBanks,         stationNotices.upgradeStationNotice,
      directStartFlag, runRules.recentUnlock, runRules.recentUnlockTime,
      pickupDisplay};
  const platform_testing::Restore run(runRules.runTally, runStatistics, runState, runCounters, runScore,
                                      saveRecords.statistics, runValues, currencyHud.flashStart);
  std::filesystem::copy(
      std::filesystem::path(ZARN_GAME_DIR) / "tmx", game.game() / "tmx",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  directStartFlag = true;  // the tutorial done: the hub is where the player stands
  const platform_testing::Restore<std::map<int, ItemText>, std::map<int, ItemText>, bool> texts{
      itemTables.itemTextTable, itemTables.foeTexts, fontDrawRecording.recordDraws};
  // The notice's texts as the game loads them from the generated data set.
  std::filesystem::create_directories(game.game() / "data");
  std::filesystem::copy_file(std::filesystem::path(ZARN_GAME_DIR) / "data/c.bin", game.game() / "data/c.bin");
  loadItemTextsPrimary(0);
  // The notice draws in the first font slot: fonts that keep what they draw.
  FontSlot recorded;
  recorded.plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  recorded.outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
  std::swap(recorded, fontSlots.activeFonts[0]);
  const platform_testing::AtScopeEnd putBack([&] { std::swap(recorded, fontSlots.activeFonts[0]); });
  foeEncounterFlags = {};
  frames(1);
  returnToHub(false);
  frames(2);  // the hub, its HUD and its first player
  ASSERT_EQ(currentLevel.levelNumber, 0);
  ASSERT_FALSE(worldLists.players.empty());
  itemTables.foeTexts = {{7, {u"FOE_7", u"Panther", u"", u"It prowls."}}};
  const b2Vec2 at = worldLists.players.front()->getPosition();
  // A panther beside the player takes a hit that ends it.
  sUnit* enemy = spawnEnemy(worldLists, 22, at.x + 3, at.y, 0, 0, 0, 0, 0, 0, false);
  ASSERT_NE(enemy, nullptr);
  enemy->active = true;
  enemy->applyHit(enemy->hp + 1000, true, false, false);
  fontDrawRecording.recordDraws = true;
  frames(1);  // the world update's enemy pass ends the enemy; the frame draws the notice
  ASSERT_TRUE(enemy->dead);
  EXPECT_EQ(pickupDisplay.shownItem, 850);
  // The lines drawn, the description's wrapping taken out.
  std::vector<std::u16string> drawn;
  for (const TextFont::Draw& d : fontSlots.activeFonts[0].plain->draws) {
    std::u16string line;
    for (const char16_t c : d.text)
      if (c != u'\n') line += c;
    while (!line.empty() && line.back() == u' ') line.pop_back();
    drawn.push_back(line);
  }
  for (const std::u16string_view line : {u"New foe logged", u"Its entry waits in the data bank."})
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), line), drawn.end()) << "not drawn: " << crt::narrow(line);
  fontDrawRecording.recordDraws = false;

  auto elementOf = [](int kind, int index) -> const MenuElement* {
    for (const auto& e : menuContainer.elements)
      if (e->kind == kind && e->index == index) return e.get();
    return nullptr;
  };
  // The data bank from its categories page, as a paused player opens it.
  menuContainer.openPage(102, false, true);
  const MenuElement* augs = elementOf(44, 0);
  ASSERT_NE(augs, nullptr);
  menuContainer.activate(const_cast<MenuElement*>(augs));
  ASSERT_EQ(menuContainer.currentPage, 103);
  EXPECT_EQ(menuContainer.dataBankCategory, 6) << "the foes, where the foe just met stands";
  ASSERT_NE(menuContainer.selectedElement, nullptr);
  EXPECT_EQ(menuContainer.selectedElement->kind, 46);
  EXPECT_EQ(menuContainer.selectedElement->subjectId(), 7);
  const MenuElement* title = elementOf(12, 1000);
  ASSERT_TRUE(title && title->label);
  EXPECT_EQ(title->label->display, u"Panther");
  const MenuElement* lore = elementOf(12, 1001);
  ASSERT_TRUE(lore && lore->label);
  EXPECT_EQ(lore->label->display, u"It prowls.");
}

// A new player's first memoria: in a run's first level a foe of the rare
// kind the population marks out dies and leaves its gem, the player walks
// onto it, and the reward is paid into the bank with its text and the
// panel's flash.
// The hub the run then returns to saves the bank in the unlock save and
// builds the memory index an empty bank left out.
TEST_F(VideoFrames, AMemoriaGemTouchedInALevelFillsTheBankAndTheNextHubBuildsItsMemoryIndex) {
  const platform_testing::Restore<UnlockState, ProgressBanks, bool, bool> kept{
      unlockState, progressBanks, stationNotices.upgradeStationNotice, directStartFlag};
  const platform_testing::Restore run(runRules.runTally, runStatistics, runState, runCounters, runScore,
                                      saveRecords.statistics, runValues, currencyHud.flashStart);
  std::filesystem::copy(
      std::filesystem::path(ZARN_GAME_DIR) / "tmx", game.game() / "tmx",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  directStartFlag = true;  // the tutorial done: the hub is the level the player returns to
  buildUpgradeLists();     // as the start-up does, with no save to load
  setUnlockSavePath();
  progressBanks = {};
  frames(1);
  returnToHub(false);
  frames(2);
  ASSERT_EQ(currentLevel.levelNumber, 0);
  EXPECT_EQ(memoryIndexes(), 0) << "nothing to spend: the hub has no memory index";

  // The run's first level, built as a run builds it.
  startLevel();
  ASSERT_EQ(currentLevel.levelNumber, 1);
  frames(2);
  sPlayer& player = *worldLists.players.front();
  player.invulnerable = true;  // the level's foes do not end the walk
  // The level's first plain foe of a kind the population may mark out (not
  // a chest, a bat, a machine-like kind), marked as it marks its candidates.
  const auto markable = [](int kind) {
    static constexpr int kNever[] = {48, 8, 12, 27, 207, 208, 210, 211, 212, 171, 43, 44, 9, 20};
    return std::find(std::begin(kNever), std::end(kNever), kind) == std::end(kNever) &&
           !(kind >= 34 && kind <= 42) && !(kind >= 67 && kind <= 90);
  };
  sUnit* marked = nullptr;
  for (const RoomCell& c : roomGrid)
    if (c.room)
      for (sUnit* u : c.room->units)
        if (u && u->variant == 0 && u->isActive() && markable(u->kind) && !marked) marked = u;
  ASSERT_NE(marked, nullptr) << "the level has no foe";
  marked->setVariant(5);
  // The player goes to the foe, whose room then runs, and strikes it down.
  const b2Vec2 foe = marked->getPosition();
  for (int i = 0; i < 3; ++i) {
    player.setPositionXY(foe.x, foe.y);
    player.setVelocity(0, 0);
    frames(1);
  }
  marked->hp = 0;
  Pickup* gem = nullptr;
  for (int i = 0; i < 5 && !gem; ++i) {
    frames(1);
    for (Pickup* p : worldLists.pickups)
      if (p && p->itemId == 7 && !p->dead) gem = p;
  }
  ASSERT_NE(gem, nullptr) << "the marked foe (of kind " << marked->kind << ") left no memoria gem";
  EXPECT_EQ(gem->category, 0) << "a banked currency is taken on touch";
  // The player stands where the gem lies until it is taken.
  worldLists.unitTexts.clear();
  for (int i = 0; i < 120 && progressBanks.memoriaStandard.amount == 0; ++i) {
    const b2Vec2 at = gem->getPosition();
    player.setPositionXY(at.x, at.y);
    player.setVelocity(0, 0);
    frames(1);
  }
  const std::int32_t banked = progressBanks.memoriaStandard.amount;
  // No run modifier is on: one to five.
  EXPECT_GE(banked, 1);
  EXPECT_LE(banked, 5);
  EXPECT_TRUE(gem->dead) << "taken, not left lying";
  EXPECT_EQ(player.effectRequests, 0u) << "the request was served";
  EXPECT_GT(currencyHud.flashStart, 0) << "the memoria panel shows the gain";
  std::vector<std::u16string> texts;
  for (const FloatingText& t : worldLists.unitTexts) texts.push_back(t.text);
  const std::u16string amount = u"+" + crt::widen(std::to_string(banked)) + u" ";
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::u16string& t) {
    return t.starts_with(amount);
  })) << "the amount over the player";

  // Back in the hub: its level start saves the unlocks, its population reads the bank.
  returnToHub(false);
  frames(3);
  ASSERT_EQ(currentLevel.levelNumber, 0);
  EXPECT_EQ(memoryIndexes(), 1) << "the memory index stands in the hub";
  expectTheSavedBank(banked);
}

// A new player's first memoria, earned as a player earns it: a standard run
// started from the menus, its first level's own rare foe shot down with the
// fire key, its gem walked onto, and the run left through the pause menu for
// the hub, which then stands its memory index.
TEST_F(VideoFrames, APlayedRunsRareFoeLeavesAGemThatFillsTheBankAndTheHubThenShowsItsMemoryIndex) {
  const platform_testing::Restore<UnlockState, ProgressBanks, bool, bool, KeyBindings> kept{
      unlockState, progressBanks, stationNotices.upgradeStationNotice, directStartFlag, keyBindings};
  const platform_testing::Restore run(runRules.runTally, runStatistics, runState, runCounters, runScore,
                                      saveRecords.statistics, runValues, currencyHud.flashStart, runCourse,
                                      runSave.record, runStages, levelDesigner.pendingPiece);
  // The machine seeds a standard run from the wall clock; fixed here, the
  // level is the same one each time.
  constexpr std::int64_t kRunStart = 1700000000;
  const platform_testing::Restore<std::function<std::int64_t()>> clock{runStartClock.now};
  runStartClock.now = [] { return kRunStart; };
  std::filesystem::copy(
      std::filesystem::path(ZARN_GAME_DIR) / "tmx", game.game() / "tmx",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  directStartFlag = true;  // the tutorial done: "Play" asks for a mode and starts in the hub
  buildUpgradeLists();     // as the start-up does, with no save to load
  setUnlockSavePath();
  ASSERT_EQ(progressBanks.memoriaStandard.amount, 0) << "a new player's bank";
  auto scripted = std::make_unique<input::ScriptedDevices>();
  input::ScriptedDevices& keys = *scripted;
  InputDevices_DirectInput devices(std::move(scripted));
  ASSERT_TRUE(devices.scanDevices());
  const platform_testing::AtScopeEnd cleanUp([&] { game.testPlatform().inputOverride = nullptr; });
  game.testPlatform().inputOverride = &devices;
  setDefaultKeyBinds(0);
  setDefaultKeyBinds(1);
  zarn::testing::NetBindingRestore binding;
  bindNetWorld();  // as the game binds it at its start
  const auto press = [&](int key, int in = 2) {
    const int at = static_cast<int>(keys.frame()) + in;
    keys.keyDown(at, key);
    keys.keyUp(at + 2, key);
    frames(in + 4);
  };
  // Holds the key that walks the player towards x (none once it is there).
  int held = 0;
  const auto walkTowards = [&](sPlayer& p, float x) {
    const int want = x > p.x() + 0.3f ? input::key::Right : x < p.x() - 0.3f ? input::key::Left : 0;
    if (want == held) return;
    if (held) keys.keyUp(static_cast<int>(keys.frame()) + 1, held);
    if (want) keys.keyDown(static_cast<int>(keys.frame()) + 1, want);
    held = want;
  };
  const auto lit = [] { return menuContainer.selectedElement; };

  frames(2);  // the title's level and its first player
  menuContainer.openPage(24, 0, 0);
  ASSERT_EQ(menuContainer.currentPage, 24);
  press(input::key::Space);  // "Play"
  ASSERT_EQ(menuContainer.currentPage, 27);
  press(input::key::Space);  // "Standard mode"
  for (int frame = 0; frame < 400 && !(currentLevel.levelNumber == 0 && menuContainer.currentPage == 0);
       ++frame)
    frames(1);
  ASSERT_EQ(currentLevel.levelNumber, 0) << "the hub";
  ASSERT_EQ(menuContainer.currentPage, 0);
  frames(30);
  EXPECT_EQ(memoryIndexes(), 0) << "nothing to spend: the hub has no memory index";

  // The hub's level teleporter, near its far end: the player runs right to it and uses it.
  Machine* teleporter = nullptr;
  for (Machine* m : levelMachines())
    if (m->machineKind == kMachineLevelTeleporter) teleporter = m;
  ASSERT_NE(teleporter, nullptr);
  sPlayer* player = worldLists.players.front();
  for (int frame = 0; frame < 2000 && player->x() < teleporter->getPosition().x - 0.5f; ++frame) {
    walkTowards(*player, teleporter->getPosition().x);
    frames(1);
  }
  walkTowards(*player, player->x());
  frames(20);
  press(input::key::Up);
  for (int frame = 0; frame < 400 && currentLevel.levelNumber != 1; ++frame) frames(1);
  ASSERT_EQ(currentLevel.levelNumber, 1) << "the run's first level";
  ASSERT_EQ(playMode.gameMode, kGameModeStandard);
  ASSERT_EQ(runCourse.runSeed, kRunStart);
  frames(2);
  player = worldLists.players.front();

  // The level's own rare foe: the population marked out exactly one.
  std::vector<sUnit*> rare;
  for (const RoomCell& c : roomGrid)
    if (c.room)
      for (sUnit* u : c.room->units)
        if (u && u->variant == 5) rare.push_back(u);
  ASSERT_EQ(rare.size(), 1u) << "one rare foe in the level";
  const sUnit* const foe = rare.front();
  const int foeKind = foe->kind;
  // Read only while its room still holds it: a fallen unit is removed.
  const auto standing = [&] {
    for (const RoomCell& c : roomGrid)
      if (c.room)
        for (const sUnit* u : c.room->units)
          if (u == foe) return !foe->dead && foe->getHp() > 0;
    return false;
  };
  // Brought beside it on its floor rather than walked through the rooms
  // before it, whose foes are not this test's subject.
  player->setPositionXY(foe->x() - 4, foe->y() + 1);
  player->setVelocity(0, 0);
  const int killsBefore = runState.killCounter;
  // Facing it and firing, press after press, until it is down.
  for (int shot = 0; shot < 600 && standing(); ++shot) {
    const bool right = foe->x() > player->x();
    if (right != (player->facing > 1.5f)) press(right ? input::key::Right : input::key::Left, 1);
    press(input::key::Q, 1);
  }
  ASSERT_FALSE(standing()) << "the rare foe (of kind " << foeKind << ") still stands";
  EXPECT_GT(runState.killCounter, killsBefore) << "the player's kill";
  ASSERT_FALSE(currentLevel.gameOverFlag);
  Pickup* gem = nullptr;
  for (int i = 0; i < 10 && !gem; ++i) {
    frames(1);
    for (Pickup* p : worldLists.pickups)
      if (p && p->itemId == 7 && !p->dead) gem = p;
  }
  ASSERT_NE(gem, nullptr) << "the rare foe left no memoria gem";

  // The player walks onto the gem.
  worldLists.unitTexts.clear();
  for (int i = 0; i < 600 && progressBanks.memoriaStandard.amount == 0; ++i) {
    walkTowards(*player, gem->getPosition().x);
    frames(1);
  }
  walkTowards(*player, player->x());
  frames(2);
  const std::int32_t banked = progressBanks.memoriaStandard.amount;
  EXPECT_GE(banked, 1);  // no run modifier is on: one to five
  EXPECT_LE(banked, 5);
  EXPECT_TRUE(gem->dead) << "taken, not left lying";
  EXPECT_GT(currencyHud.flashStart, 0) << "the memoria panel shows the gain";
  std::vector<std::u16string> texts;
  for (const FloatingText& t : worldLists.unitTexts) texts.push_back(t.text);
  const std::u16string amount = u"+" + crt::widen(std::to_string(banked)) + u" ";
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::u16string& t) {
    return t.starts_with(amount);
  })) << "the amount over the player";

  // Back to the hub the way a player goes: the pause menu's "End run", then "Yes, really".
  press(input::key::Escape);
  ASSERT_EQ(menuContainer.currentPage, 3) << "the pause menu";
  for (int i = 0; i < 8 && !(lit() && lit()->kind == kMenuKindButton); ++i) press(input::key::Down);
  for (int i = 0; i < 4 && !(lit() && lit()->targetPage == 44); ++i) press(input::key::Right);
  ASSERT_TRUE(lit() && lit()->targetPage == 44) << "\"End run\" lit";
  press(input::key::Space);
  ASSERT_EQ(menuContainer.currentPage, 44);
  for (int i = 0; i < 3 && !(lit() && lit()->action == 91); ++i) press(input::key::Down);
  ASSERT_TRUE(lit() && lit()->action == 91) << "\"Yes, really\" lit";
  press(input::key::Space);
  for (int frame = 0; frame < 400 && currentLevel.levelNumber != 0; ++frame) frames(1);
  frames(3);
  ASSERT_EQ(currentLevel.levelNumber, 0) << "the hub";
  EXPECT_EQ(memoryIndexes(), 1) << "the memory index stands in the hub";
  EXPECT_EQ(progressBanks.memoriaStandard.amount, banked);
  expectTheSavedBank(banked);
}

// What a player downed in a played level reads on the death page once its
// reveal has run on its own, no key pressed: the level's figures counted up
// from the zeros the page opens with, and the augment taken shown.
TEST_F(VideoFrames, APlayedLevelsDeathPageCountsUpItsFiguresAndShowsItsAugment) {
  const platform_testing::Restore run(runRules.runTally, runStatistics, runState.killCounter, runCounters,
                                      progressBanks.memoriaStandard, saveRecords.statistics, runValues);
  runStatistics = {};
  runState.killCounter = 0;
  runValues.defeatedBosses.clear();
  // The store's leaderboard is there, as in the game.
  BoardNetwork network;
  const platform_testing::AtScopeEnd unbound{[&] { game.testPlatform().setNetwork(nullptr); }};
  game.testPlatform().setNetwork(&network);
  frames(2);  // the hub and its first player
  ASSERT_FALSE(worldLists.players.empty());
  sPlayer& player = *worldLists.players.front();
  const platform_testing::Restore<std::vector<int>> items{player.items};
  currentLevel.levelNumber = 2;
  gameClocks.runClock = 65000;
  addCurrency(6);  // six nuts picked up
  const b2Vec2 at = player.getPosition();
  // An augment taken: the item a health machine's jackpot gives.
  constexpr int kAugment = 406;
  ASSERT_NE(itemCategory(kAugment), 8) << "a part, listed elsewhere";
  player.pickUpItem(kAugment, itemCategory(kAugment), 0, 0, 0);
  // An enemy beside the player killed by two hits of 120, and a hit of 2 taken.
  sUnit* enemy = spawnEnemy(worldLists, 22, at.x + 3, at.y, 0, 0, 0, 0, 0, 0, false);
  ASSERT_NE(enemy, nullptr);
  enemy->active = true;
  enemy->hp = 16000;
  enemy->applyHit(12000, true, false, false);
  enemy->applyHit(12000, true, false, false);
  player.invulnerable = false;
  player.applyHit(2000, true, false, false);
  frames(1);
  // Down by a hit: the world sees every player down, and the page follows.
  player.invulnerable = false;
  const std::int64_t last = player.hp + 1000;
  player.applyHit(last, true, false, false);
  const platform_testing::AtScopeEnd cleanUp([] { currentLevel.gameOverFlag = false; });
  for (int frame = 0; frame < 400 && menuContainer.currentPage != 32; ++frame) frames(1);
  ASSERT_EQ(menuContainer.currentPage, 32);
  const auto rows = [] {
    std::vector<std::u16string> shown;
    for (int row = 2001; row <= 2007; ++row) {
      const MenuElement* e = menuContainer.findByIndex(row);
      shown.push_back(e && e->label ? e->label->display : u"?");
    }
    return shown;
  };
  const std::vector<std::u16string> opened = rows();
  // Ten seconds of the page drawn.
  frames(600);
  const int seconds = static_cast<int>(runRules.runTally[5].value);
  EXPECT_GE(seconds, 67);
  const std::u16string time = crt::wformat(u"%d:%02d", seconds / 60, seconds % 60);
  const std::u16string taken = crt::wformat(u"%d", static_cast<int>(2 + last / 1000));
  // Level, kills, nuts at the end, soul chips, time, damage dealt, taken.
  EXPECT_EQ(opened, (std::vector<std::u16string>{u"0", u"0", u"0", u"0", u"0:00", u"0", u"0"}));
  EXPECT_EQ(rows(), (std::vector<std::u16string>{u"2", u"1", u"6", u"0", time, u"240", taken}));
  const MenuElement* icon = menuContainer.findByIndex(4000);
  ASSERT_NE(icon, nullptr) << "the augment's icon";
  EXPECT_TRUE(icon->visible);
  EXPECT_EQ(menuContainer.findByIndex(3000), nullptr) << "no boss was slain";
}

// A daily run started at its machine ends on the road a player takes, lost
// at its first level or won at the zone: the board service receives the
// run's score on the board of the run's mode and day and on the all-time
// board, a won run's time on the speed boards as well, whichever board page
// the player looked at last; the results page the player sees follows the
// upload.
TEST_F(VideoFrames, ADailyRunThatEndsSendsItsScoreToTheBoardOfItsDay) {
  const platform_testing::Restore<int, int, int> checks{
      loopRequests.challengeCheckState, loopRequests.dailyEntryState, loopRequests.weeklyEntryState};
  const platform_testing::Restore run(runState, runCourse, runRules, runCounters, runMarks.skulls,
                                      itemPool.counters, runScore, saveRecords.statistics, loopRunRecord,
                                      runSave.record, machineRequest, runStatistics, runIdentity, runValues);
  const platform_testing::Restore<int, std::vector<FloatingText>, std::u16string, double, bool> started{
      playMode.gameMode, pendingUnitTexts, screenState.noticeText, gameClocks.stageClock, menuFlags.hubMusic};
  auto& machines = levelObjectLists[0];
  BoardNetwork network;
  const platform_testing::AtScopeEnd unbound{[&] {
    machineRequest.clear();
    machines.clear();
    currentLevel.gameOverFlag = false;
    currentLevel.levelLive = true;
    game.testPlatform().setNetwork(nullptr);
  }};
  game.testPlatform().setNetwork(&network);
  zarn::testing::NetBindingRestore binding;
  bindNetWorld();  // as the game binds it at its start
  frames(2);       // the hub and its first player
  ASSERT_FALSE(worldLists.players.empty());
  sPlayer& player = *worldLists.players.front();
  gameGlobals.teleportInPending = false;
  menuFlags.hubMusic = true;  // the hub, not the tutorial that leads to it
  // The results page's texts of an upload under way and of one done.
  const platform_testing::Restore<std::u16string, std::u16string> uploadTexts{textTable.liveById[875],
                                                                              textTable.liveById[876]};
  textTable.liveById[875] = u"submitting";
  textTable.liveById[876] = u"submitted";
  struct Upload {
    std::string board;
    int score, level;
    bool operator==(const Upload&) const = default;
  };
  struct Case {
    const char* name;
    int machine;
    bool won;
  };
  const Case cases[] = {{"a daily run lost", kMachineDaily, false}, {"a daily run won", kMachineDaily, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    levelLoadMarks.tutorialLoaded = false;
    currentLevel.levelNumber = 0;  // the hub, where the machine stands
    currentLevel.levelTransition = false;
    currentLevel.gameOverFlag = false;
    currentLevel.levelLive = true;
    player.active = true;
    player.hp = player.maxHp;
    playMode.gameMode = 0;
    menuContainer.currentPage = 0;
    machines.clear();
    Machine& daily = *machines.emplace_back(std::make_unique<Machine>(180, c.machine));
    daily.refreshLabel(Machine::kLabelNoConnection);  // as the hub builds it
    loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 0;
    loopRequests.challengeCheckState = 1;
    for (auto& byPlayers : runState.dailyRecords)  // no daily played yet today
      for (auto& record : byPlayers) std::fill(std::begin(record), std::end(record), 0);
    network.service.pending.clear();
    network.service.cache.clear();
    // The weekly board the player looked at last, from the board pages.
    BoardSpec looked;
    looked.kind = kGameModeWeeklyHard;
    looked.date1 = 1, looked.date2 = 1, looked.date3 = 2020;
    menuContainer.setLeaderboard(looked);

    machineRequest.set(&daily, 0, 0);  // the player uses the machine
    frames(1);
    ASSERT_EQ(network.service.pending.size(), 1u) << "today's board is asked";
    network.service.pending.front()->state = LeaderboardQuery::kDone;  // no entry yet
    frames(1);
    ASSERT_EQ(playMode.gameMode, c.machine - kMachineDaily + kGameModeDaily) << "the daily run started";
    network.service.pending.clear();
    for (int n = 0; n < 300 && currentLevel.levelNumber != 1; ++n) frames(1);
    ASSERT_EQ(currentLevel.levelNumber, 1);
    addScore(1234);
    const int score = runScore.value();
    ASSERT_GT(score, 0);
    if (c.won) {
      endRun(0);  // the party reaches the last level's zone
    } else {
      player.invulnerable = false;
      player.applyHit(player.hp + 1000, true, false, false);
    }
    for (int n = 0; n < 300 && menuContainer.currentPage == 0; ++n) frames(1);
    ASSERT_EQ(menuContainer.currentPage, c.won ? 33 : 32);
    const int seconds = static_cast<int>(gameClocks.runClock / 1000);
    std::vector<Upload> received;
    for (const LeaderboardQueryPtr& q : network.service.pending)
      if (q->operation == LeaderboardQuery::kUpload && !q->rows.empty())
        received.push_back({leaderboardName(q->spec), q->rows[0].score, q->rows[0].detail1});
    // The run's day is the server's 14 November 2023.
    const std::vector<Upload> expected =
        c.won ? std::vector<Upload>{{"MOSTNUTS14112023", score, 99},
                                    {"SPEEDRUN14112023", seconds, 99},
                                    {"HIGHSCORE", score, 99},
                                    {"SPEEDRUN", seconds, 99}}
              : std::vector<Upload>{{"MOSTNUTS14112023", score, 1}, {"HIGHSCORE", score, 1}};
    ASSERT_EQ(received.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(received[i].board, expected[i].board) << i;
      EXPECT_EQ(received[i].score, expected[i].score) << i;
      EXPECT_EQ(received[i].level, expected[i].level) << i;
    }
    // What the results page shows: the upload under way, then its success
    // once the service has taken every upload.
    const auto messageBox = [] {
      for (const auto& e : menuContainer.elements)
        if (e && e->index == 5000 && e->label) return e->label->display;
      return std::u16string(u"no message box");
    };
    frames(2);
    EXPECT_EQ(messageBox(), menuTextById(875));
    for (const LeaderboardQueryPtr& q : network.service.pending) q->state = LeaderboardQuery::kDone;
    frames(2);
    EXPECT_EQ(messageBox(), menuTextById(876));
  }
}

// The finished run's page is left as a player leaves it, with its one
// button: the first press ends the page's reveal, the second takes the
// button. A run that has been to its final zone three times ends the game:
// with an end flag the credits come at once; without one the ending's video
// plays (what the player sees is the video's picture), and the credits
// follow it, also when the video's file is missing.
TEST_F(VideoFrames, LeavingTheGamesLastRunShowsItsEndingAndThenTheCredits) {
  struct Case {
    const char* name;
    int finalZoneVisits;
    bool endFlag, videoFile;
    int pageAtOnce;  // the page once the button is taken
    bool videoShown;
    int pageAfter, music;  // music: -1 any track but the credits'
  } cases[] = {
      {"a run short of the end", 2, false, true, 0, false, 0, -1},
      {"the last run, with an end flag", 3, true, true, 60, false, 60, 23},
      {"the last run, no end flag", 3, false, true, 0, true, 60, 23},
      {"the last run, no end flag, no video file", 3, false, false, 60, false, 60, 23},
  };
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("img/ogv");
    if (c.videoFile) {
      std::filesystem::create_directories("img/ogv");
      ASSERT_TRUE(theoraplay::writeTestVideo("img/ogv/en1_tn.ogv", 64, 48,
                                             std::vector<theoraplay::Rgb>(12, {220, 40, 40})));
    }
    levelFlow.stage15Count = c.finalZoneVisits;
    loopRunRecord.runEndFlags[0] = c.endFlag;
    currentLevel.levelNumber = 4;
    menuContainer.openPage(33, false, false);
    auto scripted = std::make_unique<input::ScriptedDevices>();
    for (const int frame : {2, 6}) {
      scripted->keyDown(frame, input::key::Space);
      scripted->keyUp(frame + 1, input::key::Space);
    }
    scripted->update();
    InputDevices_DirectInput devices(std::move(scripted));
    ASSERT_TRUE(devices.scanDevices());
    game.testPlatform().inputOverride = &devices;
    setDefaultKeyBinds(0);
    frames(8);
    game.testPlatform().inputOverride = nullptr;
    EXPECT_EQ(currentLevel.levelNumber, 0) << "back in the hub";
    EXPECT_EQ(menuContainer.currentPage, c.pageAtOnce);
    bool videoShown = false;
    // The decoder works on its own thread: the frames wait for it, however long it takes.
    for (int i = 0; i < 100000 && (cutscenePlayer.playing || cutscenePlayer.pendingCutscene); ++i) {
      frames(1);
      const raster::Pixel middle = shown();
      if (cutscenePlayer.playing && raster::red(middle) > 150 && raster::green(middle) < 90)
        videoShown = true;
    }
    EXPECT_EQ(videoShown, c.videoShown) << "the video's picture on the screen";
    frames(60);  // past the end's fade: the page that follows stands
    EXPECT_EQ(menuContainer.currentPage, c.pageAfter);
    EXPECT_FALSE(cutscenePlayer.playing);
    if (c.music >= 0)
      EXPECT_EQ(SoundSystem::currentMusic(), c.music);
    else
      EXPECT_NE(SoundSystem::currentMusic(), 23);
    menuContainer.openPage(0, false, false);
  }
}
}  // namespace

namespace {
// A scored run's level report reaches the board only as this machine's own
// report and never from a client: a partner's "updl" line on the host, or a
// client's own end, posts nothing, while the host's own end does.
TEST_F(Frames, OnlyAMachinesOwnRunEndPostsItsScoreAndNeverAClients) {
  const struct {
    const char* name;
    int role;       // 1 hosts, 2 joined
    bool received;  // the record came as the partner's "updl" line
    int uploads;    // the board service's uploads of the score
  } cases[] = {
      {"the partner's line on the host", 1, true, 0},
      {"a client's own end", 2, false, 0},
      {"the host's own end", 1, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const platform_testing::Restore<int, int> kept{playMode.gameMode, netSession.role};
    const platform_testing::Restore run(runIdentity, runValues);
    BoardNetwork network;
    const platform_testing::AtScopeEnd unbound{[&] {
      game.testPlatform().setNetwork(nullptr);
      netSession.incomingLines.clear();
      netSession.outgoingLines.clear();
    }};
    game.testPlatform().setNetwork(&network);
    zarn::testing::NetBindingRestore binding;
    bindNetWorld();
    frames(1);
    network.service.pending.clear();
    playMode.gameMode = 6;
    netSession.role = c.role;
    if (c.received) {
      netSession.incomingLines.push_back("updl 99 987654 5 1 0 0 0");
      handleNetCommands();
    } else {
      sendLevelUpdate(99, 987654, 5, 1, 0, 0, 0);
    }
    int posted = 0;
    for (const LeaderboardQueryPtr& q : network.service.pending)
      if (q->operation == LeaderboardQuery::kUpload && !q->rows.empty() && q->rows[0].score == 987654)
        ++posted;
    EXPECT_EQ(posted > 0 ? 1 : 0, c.uploads);
  }
}
}  // namespace
