#include "game/platform/menu_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/core/controls.h"
#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/input_devices.h"
#include "game/core/level_flow.h"
#include "game/core/level_request.h"
#include "game/core/loop_state.h"
#include "game/core/menu_state.h"
#include "game/core/network_base.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/core/test_support.h"
#include "game/core/text_tables.h"
#include "game/core/unit_kinds.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/hud/cutscene_player.h"
#include "game/hud/hud_services.h"
#include "game/hud/scene_script.h"
#include "game/level/chunk_choice.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/level_passes.h"
#include "game/levelgen/machine_rules.h"
#include "game/menus/menu_container.h"
#include "game/menus/test_support.h"
#include "game/net/matching_steam.h"
#include "game/net/net_commands.h"
#include "game/net/net_pump_world.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/objects/machine.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/platform/level_start.h"
#include "game/platform/main_loop.h"
#include "game/platform/pump_world_game.h"
#include "game/platform/test_support.h"
#include "game/player/player_services.h"
#include "game/render/post_process.h"
#include "game/render/start_splash.h"
#include "game/render/ui_element.h"
#include "game/run/item_pool.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/run/test_support.h"
#include "game/saves/campaign.h"
#include "game/saves/saves.h"
#include "game/saves/unlock_save.h"
#include "game/world/machine_request.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"
#include "platform/d3d9/device.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_devices.h"
#include "platform/raster/image.h"
#include "platform/store/broker_peer.h"
#include "platform/store/broker_wire.h"
#include "platform/store/store.h"
#include "platform/testing/loopback_port.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {
using win32::testing::TestFolder;
using zarn::testing::GameFolder;

// The queued sound requests, in order.
std::vector<int> queuedSounds() {
  std::vector<int> out;
  for (const SoundRequest& r : SoundSystem::queued()) out.push_back(r.index);
  return out;
}

void clearPlayers() {
  players.clear();
  secondPlayers.clear();
  zarn::testing::deleteFrontEffects();
}

// Every test starts from a quiet menu with two players.
// The store's lobby service as the menu commands reach it: each call is
// recorded and stays pending.
std::vector<std::string> lobbyCalls;
class RecordingMatching : public Matching {
 public:
  std::shared_ptr<MatchQuery> createLobby(bool friendsOnly, int, bool campaign, const std::string&) override {
    return record(std::string("create ") + (friendsOnly ? "private" : "public") +
                  (campaign ? " campaign" : ""));
  }
  std::shared_ptr<MatchQuery> joinLobby(const LobbyEntry& entry, int, bool, const std::string&) override {
    return record("join " + std::to_string(entry.id));
  }
  std::shared_ptr<MatchQuery> listLobbies(bool friendsOnly, int, bool, const std::string&) override {
    return record(friendsOnly ? "list" : "list public");
  }
  bool popJoinRequest(std::uint64_t*) override { return false; }

 private:
  static std::shared_ptr<MatchQuery> record(std::string call) {
    lobbyCalls.push_back(std::move(call));
    return std::make_shared<MatchQuery>();
  }
};
struct LobbyNetwork : NetworkBase {
  Matching* getMatching() override { return &matching; }
  RecordingMatching matching;
};
LobbyNetwork lobbyNetwork;

class MenuCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    menuContainer = {};
    options = {};
    // A notice wraps to the screen's width and the text unit an earlier test may have changed.
    screenState.screenWidth = screenState.displayWidth = 1280;
    screenState.noticeTextUnit = 16;
    saveRecords.deferredActions.fill(0);
    musicHandover.musicYielded = false;
    newLevelPending = menuFlags.editorLinkPending = menuFlags.editorReport = false;
    // A command that asks for a new level from page 0 starts its transition.
    currentLevel.levelTransition = false;
    loopRequests.levelTransitionTime = menuFlags.nextLevelTime = 0;
    // At the clock's start, whatever clock an earlier level left.
    gameClocks.gameClock = 0;
    menuFlags.hubMusic = menuFlags.stage14Restart = menuFlags.newGameCounter = playerHudRebuild =
        loopRequests.skipRender = false;
    levelLoadMarks.tutorialLoaded = false;
    menuFlags.editorTestRun = false;
    levelStartState.fontsPending = false;
    loopRequests.challengeCheckState = 1;
    playMode.gameMode = runRules.previousGameMode = 0;
    netSession.role = 0;  // each case starts alone, as the host
    currentLevel.levelNumber = -1;
    currentLevel.themeNumber = 17;
    playMode.processPlayerCount = playMode.runPlayerCount = 1;
    machineRequest.clear();
    singlePlayerSetUp = false;  // each case sets up its own single player
    netSession.outgoingLines.clear();
    lobbyCalls.clear();
    netSession.network = &lobbyNetwork;
    netSession.queries.clear();
    netSession.searching = false;
    SoundSystem::resetState();
    clearSkulls();  // no run modifier of an earlier case
    // A campaign an earlier case planned is not this one's.
    for (auto& slot : campaign.slots) slot = {};
    campaign.currentSlot = -1;
    clearPlayers();
    for (int i = 0; i < 2; ++i) {
      players.push_back(std::unique_ptr<sPlayer>(new sPlayer));
      players.back()->setNumber(7 + i);  // renumbered by a new level
    }
    players[0]->userId = 123456789012LL;
  }
  // What the cases made goes here; the state they changed the guards below
  // put back as the test found it, after this.
  void TearDown() override {
    clearLevelWorld(0);  // the rooms of a hub or level a command loaded
    sceneScript.reset();
    menuContainer = {};  // the pages the cases opened go before the players they show
    clearPlayers();
    SoundSystem::resetState();
    netSession.queries.clear();
    unbindNetWorld();  // a case that played online leaves no handler behind
  }
  platform_testing::Restore<int, int, int> notice_{screenState.screenWidth, screenState.displayWidth,
                                                   screenState.noticeTextUnit};
  platform_testing::Restore<std::u16string, double> noticeShown_{screenState.noticeText,
                                                                 machineTeleports.exitNoticeEnd};
  platform_testing::Restore<int> theme_{currentLevel.themeNumber};
  platform_testing::Restore<int, int, int> modes_{playMode.gameMode, runRules.previousGameMode,
                                                  netSession.role};
  // A run left for the main menu asks the next frame to return to the title.
  platform_testing::Restore<bool, int> runStart_{loopRequests.runStartRequested,
                                                 loopRequests.requestedRunMode};
  GameFolder game;
  // What the set-up and the cases change, as the test found it, put back
  // after the tear-down (whose level clear sets the stage and its clocks)
  // and before the game folder, whose render context made the art they hold.
  zarn::testing::LevelClearRestore levelClear_;
  platform_testing::Restore<Options, std::array<std::int32_t, 7>, std::array<Skull, 17>> menus_{
      options, saveRecords.deferredActions, runMarks.skulls};
  platform_testing::Restore<bool, bool, bool, bool, bool, bool, bool, bool, bool, bool, bool, bool, bool,
                            bool>
      flags_{musicHandover.musicYielded,  newLevelPending,
             menuFlags.editorLinkPending, menuFlags.editorReport,
             menuFlags.hubMusic,          menuFlags.stage14Restart,
             menuFlags.newGameCounter,    playerHudRebuild,
             loopRequests.skipRender,     levelLoadMarks.tutorialLoaded,
             menuFlags.editorTestRun,     levelStartState.fontsPending,
             singlePlayerSetUp,           netSession.searching};
  platform_testing::Restore<double, double, int, int, int, int, int> counts_{loopRequests.levelTransitionTime,
                                                                             menuFlags.nextLevelTime,
                                                                             currentLevel.levelNumber,
                                                                             playMode.processPlayerCount,
                                                                             playMode.runPlayerCount,
                                                                             loopRequests.challengeCheckState,
                                                                             campaign.currentSlot};
  platform_testing::Restore<NetworkBase*, std::vector<std::string>, std::array<CampaignSlot, 4>,
                            MachineRequest>
      session_{netSession.network, netSession.outgoingLines, campaign.slots, machineRequest};
  // A command that loads a level or starts a test run moves its clocks,
  // kind, screen and test chunk too.
  platform_testing::Restore<double, double, double, int, bool> clocks_{
      gameClocks.gameClock, gameClocks.realClock, gameClocks.frameStep, levelValues.levelKind,
      gameGlobals.teleportInPending};
  zarn::testing::ScreenRestore screen_;
  zarn::testing::EditorTestRunRestore testRun_;
  platform_testing::Restore<std::array<TapeRecord, 512>> tapes_{tapeRecords};
};

struct CommandCase {
  const char* name;
  int code;
  std::function<void()> arrange;
  std::function<void()> check;
};

TEST_F(MenuCommands, EachCommandHasItsEffects) {
  const std::vector<CommandCase> cases = {
      {"refusal sound", 14, [] {}, [] { EXPECT_EQ(queuedSounds(), std::vector<int>{161}); }},
      {"new game", 10, [] {},
       [] {
         EXPECT_TRUE(newLevelPending && loopRequests.skipRender && menuFlags.stage14Restart &&
                     menuFlags.newGameCounter);
         EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"cc 123456789012 0"});
         EXPECT_EQ(players[0]->index, 0);
         EXPECT_EQ(players[1]->index, 1);
       }},
      {"new game without restart", 8, [] {},
       [] {
         EXPECT_TRUE(newLevelPending && menuFlags.newGameCounter);
         EXPECT_FALSE(menuFlags.stage14Restart);
       }},
      {"new game from the hub asks first", 8, [] { menuFlags.hubMusic = true; },
       [] {
         EXPECT_EQ(menuContainer.currentPage, 27);
         EXPECT_FALSE(newLevelPending);
       }},
      {"new level drawn at once", 79, [] {},
       [] {
         EXPECT_TRUE(newLevelPending);
         EXPECT_FALSE(loopRequests.skipRender);
       }},
      {"default keys", 32, [] { keyBindings.players[1][3][0] = 99; },
       [] {
         EXPECT_EQ(keyBindings.players[1][3][0], kDefaultKeyBindings[3][0]);
         EXPECT_TRUE(playerHudRebuild);
         EXPECT_EQ(saveRecords.deferredActions[1], 1);
       }},
      {"player HUD rebuild", 30, [] { worldLists.hud.rebuildRequested = false; },
       [] {
         // The flag is the player HUD's own, which the frame render pass reads.
         EXPECT_TRUE(worldLists.hud.rebuildRequested);
         worldLists.hud.clear();
         EXPECT_FALSE(playerHudRebuild);
       }},
      {"axis centres", 29,
       [] {
         options.arcadeControls = {1, 0};
       },
       [] {
         EXPECT_EQ(Controls::axisCentre, (std::array<std::int32_t, 2>{0, 0x8000}));
       }},
      {"refill", 52, [] { players[1]->hp = players[1]->energy = 5; },
       [] { EXPECT_EQ(players[1]->hp, players[1]->maxHp); }},
      {"currency", 54,
       [] {
         runCounters[4].set(5);
         runCounters[5].set(7);
         setStat(22, 4);
         runMarks.achievementConditionFlags[0] = true;
       },
       [] {
         // A refund of 100 for each of the two players, then 100 more.
         EXPECT_EQ(runCounters[4].value(), 305);
         EXPECT_EQ(runCounters[5].value(), 307) << "the second counter takes the refunds";
         EXPECT_EQ(getStat(22, saveRecords.statisticsBlock), 204) << "the refund statistic";
         EXPECT_FALSE(runMarks.achievementConditionFlags[0]) << "a refund clears the condition";
         runMenuCommand(57);
         EXPECT_EQ(runCounters[4].value(), 0);
       }},
      {"meters to 1000", 53, [] {}, [] { EXPECT_EQ(players[0]->energy, 1000); }},
      {"bank counts", 55, [] { setMemoria(5); },
       [] {
         EXPECT_EQ(getMemoria(), 105);
         setMemoria(0);
         setPotentia(0);
       }},
      {"strong players, then back", 35, [] { currentLevel.levelNumber = 0; },
       [] {
         EXPECT_EQ(players[0]->maxHp, kPlayerBaseHealth + 200000);
         EXPECT_EQ(players[0]->stats, (std::array<std::int32_t, 4>{100, 100, 20, 20}));
         // The stat line follows each change.
         EXPECT_EQ(players[0]->statLine.maxHp, kPlayerBaseHealth + 200000);
         EXPECT_EQ(players[0]->statLine.stats, players[0]->stats);
         EXPECT_EQ(currentLevel.levelNumber, 1);
         EXPECT_TRUE(newLevelPending);
         runMenuCommand(41);
         EXPECT_EQ(players[0]->maxHp, kPlayerBaseHealth);
         EXPECT_EQ(players[0]->stats, (std::array<std::int32_t, 4>{}));
         EXPECT_EQ(players[0]->statLine.maxHp, kPlayerBaseHealth);
         EXPECT_EQ(players[0]->statLine.stats, players[0]->stats);
       }},
      {"weapon swap", 62,
       [] {
         menuContainer.menuOwner = 1, menuContainer.swapSource = 2, menuContainer.swapTarget = 5;
         players[1]->weaponSlots[2] = 40;
       },
       [] {
         EXPECT_EQ(players[1]->weaponSlots[5], 40);
         // The line names the player by its number (8 in this level), not by our list's index.
         EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"sw 8 2 5"});
       }},
      {"weapon swap of one slot", 62, [] { menuContainer.swapSource = menuContainer.swapTarget = 3; },
       [] { EXPECT_TRUE(netSession.outgoingLines.empty()); }},
      {"the pending run start answered, then dropped", 82, [] { machineRequest.dated = true; },
       [] {
         EXPECT_TRUE(machineRequest.partyReady);
         EXPECT_EQ(machineRequest.kind, 53);
         runMenuCommand(85);
         EXPECT_FALSE(machineRequest.partyReady || machineRequest.dated);
         EXPECT_EQ(machineRequest.kind, 0);
       }},
      {"leave a run before it starts", 92, [] { menuFlags.stage14Restart = true; },
       [] {
         EXPECT_EQ(menuContainer.currentPage, 24);
         EXPECT_TRUE(menuContainer.rebuildMark);
         EXPECT_TRUE(menuFlags.hubMusic);
         EXPECT_FALSE(menuFlags.stage14Restart);
         EXPECT_EQ(saveRecords.deferredActions[0], 1);  // the unlock save keeps it
       }},
      // The tutorial left through the pause menu on its first play (or a
      // host's tutorial left by a client) is not complete: only a replay's
      // pending restart marks it.
      {"leave the tutorial", 91,
       [] {
         currentLevel.levelNumber = 0;
         currentLevel.themeNumber = 14;
         levelLoadMarks.tutorialLoaded = true;
       },
       [] {
         EXPECT_EQ(menuContainer.currentPage, 24);
         EXPECT_FALSE(menuFlags.hubMusic);
         EXPECT_EQ(saveRecords.deferredActions[0], 0);
         EXPECT_FALSE(levelLoadMarks.tutorialLoaded);
         EXPECT_EQ(currentLevel.levelNumber, -1);  // out of the run: a new game starts at level 0
       }},
      {"leave the hub", 92,
       [] { currentLevel.levelNumber = 0, currentLevel.themeNumber = 10, menuFlags.hubMusic = true; },
       [] {
         EXPECT_TRUE(menuFlags.hubMusic);
         EXPECT_EQ(saveRecords.deferredActions[0], 0);
       }},
      // A run abandoned for the main menu writes the unlocks and statistics.
      {"leave a level for the main menu", 92,
       [] { currentLevel.levelNumber = 3, currentLevel.themeNumber = 5, menuFlags.hubMusic = true; },
       [] {
         EXPECT_EQ(menuContainer.currentPage, 24);
         EXPECT_EQ(currentLevel.levelNumber, -1);
         EXPECT_EQ(saveRecords.deferredActions[0], 1);
         EXPECT_EQ(saveRecords.deferredActions[3], 1);
       }},
      // The chunk test's complete page leads back to the main menu, and the
      // test run ends with it: the editor, still waiting, hears "quit", and
      // the next new game is the game's own from level 0.
      {"leave a chunk test run for the main menu", 91,
       [this] {
         std::filesystem::remove(game.communication() / "game_chunk_play.comm");
         currentLevel.levelNumber = 1, currentLevel.themeNumber = 5, menuFlags.hubMusic = true,
         menuFlags.editorTestRun = true;
         menuFlags.editorReport = true;
         menuContainer.currentPage = 88;
       },
       [this] {
         EXPECT_EQ(menuContainer.currentPage, 24);
         EXPECT_EQ(saveRecords.deferredActions[0], 1);
         EXPECT_EQ(saveRecords.deferredActions[3], 1);
         EXPECT_FALSE(menuFlags.editorTestRun);
         EXPECT_FALSE(menuFlags.editorReport);
         EXPECT_EQ(TestFolder::read(game.communication() / "game_chunk_play.comm"), "quit");
         EXPECT_EQ(currentLevel.levelNumber, -1);
       }},
      {"leave a finished chunk test run for the main menu", 91,
       [this] {
         std::filesystem::remove(game.communication() / "game_chunk_play.comm");
         currentLevel.levelNumber = 1, menuFlags.editorTestRun = true;
         menuContainer.currentPage = 88;
       },
       [this] {
         EXPECT_FALSE(menuFlags.editorTestRun);
         EXPECT_FALSE(std::filesystem::exists(game.communication() / "game_chunk_play.comm"));
         EXPECT_EQ(currentLevel.levelNumber, -1);
       }},
      // Any other leave of a test level (the pause menu's end of the run, a
      // lost controller's page) goes back to the hub, which ends the test.
      {"end a chunk test run from the pause menu", 91,
       [this] {
         std::filesystem::remove(game.communication() / "game_chunk_play.comm");
         currentLevel.levelNumber = 1, currentLevel.themeNumber = 5, menuFlags.hubMusic = true,
         menuFlags.editorTestRun = true;
         menuFlags.editorReport = true;
         menuContainer.currentPage = 44;
       },
       [this] {
         EXPECT_EQ(menuContainer.currentPage, 0);
         EXPECT_EQ(currentLevel.levelNumber, 0);
         EXPECT_FALSE(menuFlags.editorTestRun);
         EXPECT_FALSE(menuFlags.editorReport);
         EXPECT_EQ(TestFolder::read(game.communication() / "game_chunk_play.comm"), "quit");
         EXPECT_NE(levelDesigner.forcedPiece, 3);
       }},
      {"play the tutorial again", 10, [] { menuFlags.hubMusic = true; },
       [] {
         EXPECT_FALSE(menuFlags.hubMusic);
         EXPECT_FALSE(directStartFlag);
         EXPECT_TRUE(menuFlags.stage14Restart);
         EXPECT_EQ(saveRecords.deferredActions[0], 1);
       }},
      {"leave a level", 91,
       [] {
         currentLevel.levelNumber = 2;
         runStages.stageHistory = {14, 12, 13};
       },
       [] {
         EXPECT_EQ(currentLevel.levelNumber, 0);
         EXPECT_EQ(menuContainer.currentPage, 0);
         EXPECT_EQ(runStages.stageHistory.size(), 1u);  // the next run's history starts with its hub
         EXPECT_EQ(saveRecords.deferredActions[6], 0);
       }},
      {"leave a campaign level", 91,
       [] {
         playMode.gameMode = 5;
         currentLevel.levelNumber = 2;
         campaign.currentSlot = 0;
       },
       [] {
         EXPECT_EQ(saveRecords.deferredActions[6], 1);  // the campaign file is written
         EXPECT_EQ(currentLevel.levelNumber, 0);
       }},
      // A local game always goes back to the hub; a run that has been to
      // its final zone three times ends the game: the credits at once with
      // an end flag, the ending's video first without one.
      {"leave a finished run, alone", 63,
       [] {
         currentLevel.levelNumber = 3;
         currentLevel.gameOverFlag = true;
         loopRunRecord.runEndFlags[0] = true;
         levelFlow.stage15Count = 2;
       },
       [] {
         EXPECT_EQ(currentLevel.levelNumber, 0);
         EXPECT_FALSE(currentLevel.gameOverFlag);
         EXPECT_EQ(menuContainer.currentPage, 0);
         EXPECT_EQ(cutscenePlayer.pendingCutscene, 0);
       }},
      {"leave the game's last run with an end flag", 63,
       [] {
         currentLevel.levelNumber = 3;
         levelFlow.stage15Count = 3;
         loopRunRecord.runEndFlags[1] = true;
       },
       [] {
         EXPECT_EQ(currentLevel.levelNumber, 0);
         EXPECT_EQ(menuContainer.currentPage, 60);
         EXPECT_EQ(cutscenePlayer.pendingCutscene, 0);
         // The credits slide in over the hub.
         EXPECT_TRUE(menuContainer.pageAnimated);
         EXPECT_EQ(menuContainer.transitionStart, gameClocks.realClock);
       }},
      {"leave the game's last run, no end flag", 63,
       [] {
         currentLevel.levelNumber = 3;
         levelFlow.stage15Count = 3;
       },
       [] {
         EXPECT_EQ(currentLevel.levelNumber, 0);
         EXPECT_EQ(menuContainer.currentPage, 0);
         EXPECT_EQ(cutscenePlayer.pendingCutscene, kCutsceneEnding);
       }},
      {"back to the menu", 94, [] { playMode.gameMode = 7; },
       [] {
         EXPECT_EQ(runRules.previousGameMode, 7);
         EXPECT_EQ(menuContainer.currentPage, 0);
       }},
      {"pad settings", 101, [] { menuContainer.menuOwner = 1, options.applied[22] = 10; },
       [] {
         EXPECT_EQ(options.deadZone[1], 45);
         EXPECT_EQ(saveRecords.deferredActions[1], 1);
       }},
      {"save and leave", 103, [] {},
       [] {
         EXPECT_EQ(saveRecords.deferredActions[4], 1);
         EXPECT_EQ(saveRecords.deferredActions[5], 0);
         EXPECT_TRUE(runSave.record.pending);
       }},
      {"continue the saved run", 104,
       [] {
         runSave.record = {};
         runSave.record.pending = true;
         runSave.record.gameMode = 3;
         runSave.record.stageHistory = {1, 12};
         runSave.record.playerCount = 1;
         runSave.record.players.resize(1);
         runSave.record.players[0].character = 1;
       },
       [] {
         EXPECT_FALSE(runSave.record.pending);
         EXPECT_EQ(playMode.gameMode, 3);
         EXPECT_EQ(currentLevel.levelNumber, 1);
         ASSERT_FALSE(players.empty());
         EXPECT_EQ(players[0]->character, 1);
         EXPECT_TRUE(newLevelPending);
         EXPECT_TRUE(runValues.resumedRun);  // the level to come is the saved one
         runSave.record = {};
       }},
      {"continue without a run save", 104, [] {},
       [] {
         EXPECT_EQ(queuedSounds(), std::vector<int>{170});
         EXPECT_TRUE(newLevelPending && menuFlags.newGameCounter);
       }},
      {"campaign slot, new", 106, [] { campaign.slots[1] = {}, campaign.slotFileMask = 0; },
       [] {
         EXPECT_EQ(playMode.gameMode, 5);
         EXPECT_TRUE(menuFlags.hubMusic && newLevelPending && playerHudRebuild);
         EXPECT_EQ(campaign.slotFileMask, 2);
         EXPECT_EQ(campaign.currentSlot, 1);
         // The new campaign's six levels are planned, and the run starts at its hub.
         EXPECT_EQ(campaign.slots[1].levels.size(), 6u);
         EXPECT_EQ(currentLevel.levelNumber, -1);
       }},
      {"campaign slot in use resumes", 105,
       [] { campaign.slotFileMask = 1, campaign.slots[0] = {}, campaign.slots[0].currency = 37; },
       [] { EXPECT_EQ(firstCounterValue(), 37); }},
      {"campaign replaced", 110,
       [] {
         campaign.slotFileMask = 1, menuFlags.newGameCounter = true;
         campaign.slots[0] = {}, campaign.slots[0].currency = 37;
       },
       [] {
         EXPECT_EQ(firstCounterValue(), 0);
         EXPECT_FALSE(menuFlags.newGameCounter);
         EXPECT_EQ(netSession.outgoingLines.size(), 1u);
       }},
      {"no such campaign slot", 109, [] {},
       [] {
         EXPECT_EQ(playMode.gameMode, 0);
         EXPECT_FALSE(newLevelPending);
       }},
      {"main menu, forced", 118,
       [] {
         menuContainer.currentPage = 24;
         menu_testing::placePageMark();
       },
       [] {
         EXPECT_FALSE(menu_testing::pageMarkStands()) << "the main menu is built again";
         EXPECT_EQ(menuContainer.currentPage, 24);
         EXPECT_EQ(menuContainer.previousPage, 24);
       }},
      {"scene test", 124,
       [] {
         tapeRecords = {};
         tapeRecords[1] = {true, true, u"other", u"", "other", 1};
         tapeRecords[3] = {true, true, u"intro", u"", "intro", 3};
         menuContainer.listChoice = 1;  // the second tape listed
         std::filesystem::create_directories("data/scripts");
         std::ofstream("data/scripts/intro.ssc") << "HERO|talk|0|0|hello|0|0\n";
       },
       [] {
         EXPECT_TRUE(sceneScript.sceneActive);
         ASSERT_FALSE(sceneScript.sceneCommands.empty());
         EXPECT_EQ(sceneScript.sceneCommands.front().actor, "HERO");  // the intro's own script
         ASSERT_EQ(sceneScript.sceneCommands.size(), 1u);
         EXPECT_EQ(sceneScript.sceneCommands[0].argument, "hello");
         EXPECT_EQ(queuedSounds(), std::vector<int>{571});
         EXPECT_EQ(menuContainer.currentPage, 0);
       }},
      {"delayed level", 65, [] { gameClocks.gameClock = 100; },
       [] {
         EXPECT_EQ(menuFlags.nextLevelTime, 2000);
         EXPECT_EQ(queuedSounds(), std::vector<int>{166});
       }},
      {"single player", 15, [] {},
       [] {
         EXPECT_EQ(players.size(), 1u);
         EXPECT_EQ(loopRequests.challengeCheckState, 4);
         EXPECT_TRUE(playerHudRebuild);
       }},
      {"lobby", 73, [] { playMode.gameMode = 0; },
       [] {
         EXPECT_EQ(players.size(), 1u);
         EXPECT_EQ(playMode.gameMode, 0);  // hosting does not change the game mode
         EXPECT_EQ(lobbyCalls, std::vector<std::string>{"create public"});
       }},
      {"campaign lobby", 73, [] { playMode.gameMode = 5; },
       [] {
         EXPECT_EQ(players.size(), 1u);
         EXPECT_EQ(lobbyCalls, std::vector<std::string>{"create public campaign"});
       }},
      {"gates", 60,
       [] {
         static Room room;
         static MinibossGate gate;
         static CombatGate combat(0, SpawnEntry{});
         room.objects[0] = {&combat};
         combat.close(0);
         gate.close(0);
         players[0]->room = &room;
         minibossGates = {&gate};
       },
       [] {
         EXPECT_FALSE(static_cast<CombatGate*>(players[0]->room->objects[0][0])->closed);
         EXPECT_FALSE(minibossGates[0]->closed);
       }},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // What a case arranges beyond the fixture's own state goes back after
    // it, whatever its checks found; the tear-down above clears the rest.
    // A cutscene a case asks for would play in the next test's frames.
    const platform_testing::Restore<int, bool, bool, std::vector<std::int32_t>, std::vector<MinibossGate*>,
                                    double, bool, std::int32_t>
        caseState{levelFlow.stage15Count,
                  loopRunRecord.runEndFlags[0],
                  loopRunRecord.runEndFlags[1],
                  runStages.stageHistory,
                  minibossGates,
                  gameClocks.gameClock,
                  runValues.resumedRun,
                  cutscenePlayer.pendingCutscene};
    // The run's currency, marks and statistics a case spends or counts.
    const platform_testing::Restore runCounts{runCounters, runMarks, saveRecords.statistics};
    c.arrange();
    runMenuCommand(c.code);
    c.check();
  }
}

// A cell chosen on the campaign map is bought: the run pays its price, the
// cell is cleared and the partner hears of it; the slot keeps it bought, so
// that the map of a resumed campaign refuses it.
TEST_F(MenuCommands, AChosenCampaignMapCellIsBought) {
  const platform_testing::Restore<CampaignMap, MaskedCounter, int, Campaign> kept{
      campaignMap, runCounters[4], menuContainer.campaignMapCell, campaign};
  zarn::testing::NetBindingRestore binding;
  bindNetWorld();
  netSession.role = 1;
  campaign.setCurrentSlot(0);
  CampaignSlot& slot = campaign.slots[0];
  slot = {};
  campaignMap.cells.clear();
  campaignMap.cellCounter = 0;
  // A map of its own width, whatever an earlier test left: two rows.
  campaignMap.campaignMapColumns = 4;
  for (int n = 0; n < 8; ++n) {
    slot.mapRecords.push_back({n, 3, 5 + n, false});
    campaignMap.addCell(5 + n, 3, false);
  }
  slot.mapRecordCount = 8;
  restoreFirstCounter(10);
  menuContainer.campaignMapCell = 1;
  runMenuCommand(125);
  EXPECT_TRUE(campaignMap.cellByNumber(1).cleared);
  EXPECT_EQ(firstCounterValue(), 7);
  const auto& out = netSession.outgoingLines;
  EXPECT_NE(std::find(out.begin(), out.end(), "gci 1"), out.end());
  EXPECT_EQ(menuContainer.currentPage, 80);
  EXPECT_TRUE(slot.mapRecords[0].cleared);
  EXPECT_FALSE(slot.mapRecords[1].cleared);

  // The resume's map: the bought cell is refused, the others still sell.
  campaignMap.rebuildFrom(slot);
  netSession.outgoingLines.clear();
  runMenuCommand(125);
  EXPECT_EQ(firstCounterValue(), 7);
  EXPECT_NE(std::find(out.begin(), out.end(), "dci 1"), out.end());
  menuContainer.campaignMapCell = 2;
  runMenuCommand(125);
  EXPECT_EQ(firstCounterValue(), 4);
}

// The tutorial left through the pause menu, by either leave, and then
// chosen again on the main menu plays again from its start; the new game of
// the main menu's Play (through page 27 once the tutorial is complete) goes
// to the hub and keeps the new-game mark. The level left behind the main
// menu still has the tutorial's theme: it is no tutorial that ends. A first
// play left early leaves the tutorial to be played, and Play starts it again.
TEST_F(MenuCommands, ATutorialLeftByTheMenuCanBePlayedAgainAndPlayLeadsToTheHub) {
  const struct Case {
    const char* name;
    int start, leave;
    bool completeOnLeave;
  } cases[] = {{"played, left to the menu", 8, 92, false},
               {"played, left by the run's leave", 8, 91, false},
               {"chosen, left to the menu", 10, 92, true},
               {"chosen, left by the run's leave", 10, 91, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    runMenuCommand(c.start);
    ASSERT_TRUE(newLevelPending);
    startLevel();
    ASSERT_EQ(currentLevel.levelNumber, 0);
    ASSERT_EQ(currentLevel.themeNumber, 14);
    EXPECT_TRUE(levelLoadMarks.tutorialLoaded);

    runMenuCommand(c.leave);
    EXPECT_EQ(menuContainer.currentPage, 24);
    EXPECT_EQ(menuFlags.hubMusic, c.completeOnLeave);
    EXPECT_EQ(currentLevel.themeNumber, 14);  // the level behind the menu stays
    if (!c.completeOnLeave) {
      runMenuCommand(8);
      ASSERT_TRUE(newLevelPending);
      startLevel();
      EXPECT_EQ(currentLevel.themeNumber, 14);
      EXPECT_TRUE(levelLoadMarks.tutorialLoaded);
      continue;
    }

    runMenuCommand(10);
    startLevel();
    EXPECT_EQ(currentLevel.levelNumber, 0);
    EXPECT_EQ(currentLevel.themeNumber, 14);
    EXPECT_TRUE(levelLoadMarks.tutorialLoaded);
    EXPECT_NE(menuContainer.currentPage, 24);

    // Left again, the main menu's Play opens the new game page, whose new
    // level is the hub.
    runMenuCommand(c.leave);
    menuFlags.newGameCounter = true;
    runMenuCommand(8);
    EXPECT_EQ(menuContainer.currentPage, 27);
    runMenuCommand(79);
    startLevel();
    EXPECT_EQ(currentLevel.levelNumber, 0);
    EXPECT_EQ(currentLevel.themeNumber, 10);
    EXPECT_FALSE(levelLoadMarks.tutorialLoaded);
    EXPECT_TRUE(menuFlags.newGameCounter);
  }
}

// A co-op client's level end is the host's: it asks and starts nothing itself.
TEST_F(MenuCommands, AClientsLevelEndAsksTheHost) {
  bindNetWorld();
  netSession.role = 2;
  netSession.outgoingLines.clear();
  gameClocks.gameClock = 100;
  menuFlags.nextLevelTime = 0;
  newLevelPending = false;
  runMenuCommand(65);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"amle"});
  EXPECT_FALSE(newLevelPending);
  EXPECT_EQ(menuFlags.nextLevelTime, 0);
}

// The stage a selector offers is its own, found or not in the level's lists,
// and not the one an earlier exit picked.
TEST_F(MenuCommands, AStageSelectorLeadsToItsOwnStage) {
  const platform_testing::Restore<int, bool, double> kept{levelPlan.pickedChoice, newLevelPending,
                                                          menuFlags.nextLevelTime};
  bindNetWorld();
  b2World world{b2Vec2(0, 0)};
  const std::vector<b2Vec2> box = {{10, 3}, {10, 0}, {14, 0}, {14, 3}};
  Machine selector(&world, 1, 49, false, box, 2);
  sPlayer player{nullptr, 0, 0, 1, 0, 0, 0};
  player.setNumber(0);
  levelPlan.pickedChoice = 3;
  const b2Fixture& zone = *selector.getBody()->GetFixtureList();
  touchMachine(player, selector, zone);
  player.interactPressed = true;
  touchMachine(player, selector, zone);
  EXPECT_TRUE(newLevelPending);
  EXPECT_EQ(levelPlan.pickedChoice, 2);
}

// In a co-op game the menu holds every present player where it stands: its
// body stops, so that a player who paused mid-run does not slide on behind
// the page. Alone, the game is paused and the body keeps what it had.
TEST_F(MenuCommands, ACoopMenuStopsThePresentPlayersBodies) {
  struct Case {
    const char* name;
    int role;
    bool present;
    bool stopped;
  };
  const Case cases[] = {
      {"alone", 0, true, false},
      {"host", 1, true, true},
      {"client", 2, true, true},
      {"a host's absent player", 1, false, false},
  };
  b2World world(b2Vec2(0, 0));
  const platform_testing::Restore<b2World*> physics(physicsWorld);
  physicsWorld = &world;
  const platform_testing::AtScopeEnd cleanUp([] { clearPlayers(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearPlayers();
    sPlayer* p = zarn::testing::addListedPlayer(0, true);
    p->secondVisible = c.present;
    ASSERT_NE(p->getBody(), nullptr);
    p->getBody()->SetLinearVelocity(b2Vec2(3, -2));
    netSession.role = c.role;
    menuStep();
    clearMenuCommandLatches();
    const b2Vec2 v = p->getBody()->GetLinearVelocity();
    EXPECT_EQ(v, c.stopped ? b2Vec2(0, 0) : b2Vec2(3, -2));
  }
}

// The ball names its chooser by player number; the list here holds the
// numbers out of order.
TEST_F(MenuCommands, TheChoiceStaysOpenForALocalGuest) {
  players[0]->setNumber(1), players[1]->setNumber(0);
  ChoiceBall choice;
  // Put back before the ball goes: the menu never points at a destroyed ball.
  const platform_testing::Restore<ChoiceBall*> shown{menuContainer.shownChoice};
  choice.options = {11, 12};
  menuContainer.shownChoice = &choice;
  playMode.processPlayerCount = 2;
  menuContainer.choicePlayer = 0, menuContainer.chosenEntry = 1;
  // The pick takes the chooser's stat line as it stood before the pick.
  players[1]->statLine.hp = -1, players[1]->hp = 6000;
  runMenuCommand(115);
  EXPECT_EQ(players[1]->items, std::vector<int>{12});
  EXPECT_TRUE(players[0]->items.empty());
  EXPECT_EQ(players[1]->statLine.hp, 6000);
  // The pick gives the item's pickup effect too.
  EXPECT_NE(std::find(players[1]->itemsSeen.begin(), players[1]->itemsSeen.end(), 12),
            players[1]->itemsSeen.end());
  EXPECT_FALSE(choice.closed);
  menuContainer.choicePlayer = 1, menuContainer.chosenEntry = 0;
  runMenuCommand(115);
  EXPECT_EQ(players[0]->items, std::vector<int>{11});
  EXPECT_TRUE(choice.closed);
  runMenuCommand(115);  // closed: nothing more is taken
  EXPECT_EQ(players[0]->items.size(), 1u);
  EXPECT_TRUE(netSession.outgoingLines.empty());  // a local game tells nobody
}

// Online, the peers learn the chooser's number, which their reader looks
// the player up by; a number no player has takes nothing.
TEST_F(MenuCommands, AnOnlinePickNamesThePlayerByNumber) {
  const platform_testing::Restore<int> role{netSession.role};
  netSession.role = 1;
  players[0]->setNumber(1), players[1]->setNumber(0);
  ChoiceBall choice;
  // Put back before the ball goes: the menu never points at a destroyed ball.
  const platform_testing::Restore<ChoiceBall*> shown{menuContainer.shownChoice};
  choice.options = {11, 12};
  menuContainer.shownChoice = &choice;
  menuContainer.choicePlayer = 5, menuContainer.chosenEntry = 1;
  runMenuCommand(115);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  EXPECT_FALSE(choice.closed);
  menuContainer.choicePlayer = 0;
  runMenuCommand(115);
  EXPECT_EQ(players[1]->items, std::vector<int>{12});
  EXPECT_TRUE(players[0]->items.empty());
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"cballget 0 12"});
  EXPECT_TRUE(choice.closed);
}

// The pick's line, read on the peer: the peer's copy of the chooser takes
// the item once, and nobody else takes it.
TEST_F(MenuCommands, AnOnlinePickIsTakenOnceByThePeersCopyOfTheChooser) {
  const platform_testing::Restore<int> role{netSession.role};
  bindNetWorld();
  netSession.role = 1;
  players[0]->setNumber(0), players[1]->setNumber(1);
  ChoiceBall choice;
  // Put back before the ball goes: the menu never points at a destroyed ball.
  const platform_testing::Restore<ChoiceBall*> shown{menuContainer.shownChoice};
  choice.options = {11, 12};
  menuContainer.shownChoice = &choice;
  menuContainer.choicePlayer = 0, menuContainer.chosenEntry = 1;
  runMenuCommand(115);
  const std::vector<std::string> sent = std::exchange(netSession.outgoingLines, {});
  ASSERT_EQ(sent.size(), 1u);

  // The peer: its second player is its copy of the chooser.
  netSession.role = 2;
  players[0]->setNumber(5), players[1]->setNumber(0);
  const std::vector<int> before = players[0]->items;
  players[1]->statLine.hp = -1, players[1]->hp = 6000;
  netSession.incomingLines = sent;
  handleNetCommands();
  EXPECT_EQ(players[1]->items, std::vector<int>{12});
  EXPECT_EQ(std::count(players[1]->itemsSeen.begin(), players[1]->itemsSeen.end(), 12), 1);
  EXPECT_EQ(players[1]->statLine.hp, 6000) << "the copy's stat line was not taken";
  EXPECT_EQ(players[0]->items, before);
  EXPECT_TRUE(netSession.outgoingLines.empty());
}

// The pause menu's swap on a client whose player is numbered 10, read on the
// host: the host swaps that player's copy, and its own player keeps its list.
TEST_F(MenuCommands, AClientsWeaponSwapSwapsItsOwnPlayerOnTheHost) {
  const platform_testing::Restore<int> role{netSession.role};
  bindNetWorld();
  netSession.role = 2;
  players[0]->setNumber(10), players[1]->setNumber(0);
  players[0]->weaponSlots[2] = 40, players[0]->weaponSlots[5] = 41;
  menuContainer.menuOwner = 0, menuContainer.swapSource = 2, menuContainer.swapTarget = 5;
  runMenuCommand(62);
  const std::vector<std::string> sent = std::exchange(netSession.outgoingLines, {});
  EXPECT_EQ(sent, std::vector<std::string>{"sw 10 2 5"});

  // The host: its first player is its own, numbered 0; the second is its copy of the client's.
  netSession.role = 1;
  players[0]->setNumber(0), players[1]->setNumber(10);
  players[0]->weaponSlots[2] = 50, players[0]->weaponSlots[5] = 51;
  players[1]->weaponSlots[2] = 40, players[1]->weaponSlots[5] = 41;
  netSession.incomingLines = sent;
  handleNetCommands();
  EXPECT_EQ(players[1]->weaponSlots[2], 41);
  EXPECT_EQ(players[1]->weaponSlots[5], 40);
  EXPECT_EQ(players[0]->weaponSlots[2], 50);
  EXPECT_EQ(players[0]->weaponSlots[5], 51);
}

// A new game's character line, read on the peer: the peer's copy of the
// local player (named by its user id) starts the run on character 0.
TEST_F(MenuCommands, ANewGamesCharacterLineStartsThePeersCopyOfThePlayerOnCharacterZero) {
  const platform_testing::Restore<int> role{netSession.role};
  bindNetWorld();
  players[0]->local = false;  // the line names the local player, not the first
  players[1]->userId = 555;
  runMenuCommand(10);
  const std::vector<std::string> sent = std::exchange(netSession.outgoingLines, {});
  ASSERT_EQ(sent, std::vector<std::string>{"cc 555 0"});

  // The peer: its first player is its own, its second the copy of the sender.
  netSession.role = 2;
  players[0]->local = true, players[1]->local = false;
  players[0]->userId = 123456789012LL;
  players[0]->character = 2, players[1]->character = 3;
  netSession.incomingLines = sent;
  handleNetCommands();
  EXPECT_EQ(players[1]->character, 0);
  EXPECT_EQ(players[0]->character, 2);
}

// The commands that tell the peer character 0 set the local player's own
// character first: 0, or 1 in game modes 8 and 10 (a campaign plays mode 5).
TEST_F(MenuCommands, ARunStartSetsTheLocalPlayersCharacterBeforeItsLine) {
  struct Case {
    int code, modeBefore, character;
  };
  for (const Case c : {Case{10, 0, 0}, Case{10, 8, 1}, Case{8, 10, 1}, Case{8, 6, 0}, Case{110, 8, 0}}) {
    SCOPED_TRACE(testing::Message() << "command " << c.code << " from game mode " << c.modeBefore);
    TearDown();
    SetUp();
    playMode.gameMode = c.modeBefore;
    players[0]->local = false;  // the local player is not the list's first
    players[1]->userId = 555;
    players[0]->character = 3, players[1]->character = 3;
    runMenuCommand(c.code);
    EXPECT_EQ(players[1]->character, c.character);
    EXPECT_EQ(players[0]->character, 3);
    EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"cc 555 0"});
  }
}

TEST_F(MenuCommands, ReturningToTheHubLoadsItAfterResettingTheRun) {
  zarn::testing::LevelLoads levelLoads;  // the levels the frames build, from the log
  runCourse.runSeed = 1234;
  currentLevel.levelNumber = 3;
  playMode.gameMode = 5;
  menuFlags.hubMusic = true;
  players[0]->pending = {{0, false}, {1, false}, {2, false}};
  players[0]->soundHandle = startSound(6, 0, 0);
  secondPlayers.push_back(
      std::unique_ptr<sPlayer>(new sPlayer));  // the leak checker sees it if it is dropped undeleted
  const int loads = levelLoads.count();
  // A level's set-up lines from before: the hub's load, not a host's, writes
  // none.
  const platform_testing::Restore<std::vector<std::string>> lines{levelPlan.setupLines};
  levelPlan.setupLines = {"stale"};
  players[0]->items = {400};
  players[0]->hp = 1000;
  returnToHub(false);
  EXPECT_TRUE(secondPlayers.empty());
  // The hub is seeded with its own level number, after the reset.
  EXPECT_EQ(currentLevel.levelNumber, 0);
  // The level's draws take values from the tables' ends: what is left is
  // the start of a fresh roll.
  const auto tables = std::make_tuple(levelRandomTables.levelRandomTable, levelRandomTables.roomRandomTable,
                                      levelRandomTables.chunkRandomTable);
  crt::srand(1234);
  rollRandomTables();
  const auto isStartOf = [](const std::vector<int>& part, const std::vector<int>& whole) {
    return !part.empty() && part.size() <= whole.size() &&
           std::equal(part.begin(), part.end(), whole.begin());
  };
  EXPECT_TRUE(isStartOf(std::get<0>(tables), levelRandomTables.levelRandomTable));
  EXPECT_EQ(std::get<1>(tables), levelRandomTables.roomRandomTable);
  EXPECT_TRUE(isStartOf(std::get<2>(tables), levelRandomTables.chunkRandomTable));
  EXPECT_EQ(levelLoads.count(), loads + 1);
  EXPECT_TRUE(levelPlan.setupLines.empty());
  EXPECT_EQ(playMode.gameMode, 5);  // a campaign comes back to its hub
  EXPECT_EQ(players.size(), 2u);    // both players stay
  // Campaign players are not rebuilt: they keep what they hold and their health.
  EXPECT_EQ(players[0]->items, std::vector<int>{400});
  EXPECT_EQ(players[0]->hp, 1000);
  EXPECT_EQ(saveRecords.deferredActions[0], 1);
  EXPECT_EQ(saveRecords.deferredActions[3], 1);
  EXPECT_TRUE(players[0]->pending[0].done && players[0]->pending[1].done);
  EXPECT_FALSE(players[0]->pending[2].done);
  EXPECT_EQ(players[0]->soundHandle, 0);
  EXPECT_TRUE(SoundSystem::positionalSounds().empty());
  EXPECT_TRUE(netPump.requests.coopPumpFlag && hubReturnedFlag);
}

// A boss's music follows the run's passes through the stages: the second
// pass has a track of its own, any later pass another, and the final zone's
// visits do not choose it. A run left for the hub takes its passes and its
// visits with it: the next run's first boss plays its theme's track.
TEST_F(MenuCommands, ABossPlaysTheMusicOfTheRunsPassAndTheNextRunItsOwn) {
  win32::testing::TestFolder sounds;
  zarn::testing::startRecordingSound(sounds, {}, {25});
  const platform_testing::Restore<int, int, bool, int, bool, int, double, int> kept{
      levelFlow.stage15Count, runValues.runLoopCount,  options.stageOverride, options.stageOverrideChoice,
      directStartFlag,        currentLevel.levelStage, gameClocks.stageClock, currentLevel.themeNumber};
  const platform_testing::AtScopeEnd quiet([] { SoundSystem::resetState(); });
  directStartFlag = true;
  options.stageOverride = true;
  options.stageOverrideChoice = 0;  // the next run plays the temple (theme 1)
  const auto bossIntroMusic = [] {
    currentLevel.levelStage = kLevelStageBossIntro;
    gameClocks.stageClock = gameClocks.gameClock - 1000;
    updateWorld();
    const int track = SoundSystem::currentMusic();
    SoundSystem::stopMusic();
    return track;
  };
  struct Case {
    const char* name;
    int passes;     // the run's loop count
    int finalZone;  // its visits to the final zone
    int track;      // its boss's music
  };
  const Case cases[] = {
      {"the first pass", 0, 0, 25},  {"the first pass, after the final zone", 0, 1, 25},
      {"the second pass", 1, 0, 33}, {"the second pass, after the final zone", 1, 2, 33},
      {"the third pass", 2, 0, 34},  {"a later pass", 5, 1, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    currentLevel.levelNumber = 3;
    currentLevel.themeNumber = 1;
    runValues.runLoopCount = c.passes;
    levelFlow.stage15Count = c.finalZone;
    EXPECT_EQ(bossIntroMusic(), c.track);
    runMenuCommand(63);
    ASSERT_EQ(currentLevel.levelNumber, 0);
    startLevel();
    ASSERT_EQ(currentLevel.levelNumber, 1);
    ASSERT_EQ(currentLevel.themeNumber, 1);
    EXPECT_EQ(bossIntroMusic(), 25) << "the next run's first boss";
  }
}

// A new run draws its stages as the first run of the game does: the stages
// an earlier run played, and the choices it left on the statues, are not
// counted against its first level.
TEST_F(MenuCommands, ANewRunsFirstStageIsDrawnAsOnAFreshStart) {
  const platform_testing::Restore<std::map<int, std::int16_t>, RunStages, bool, bool, std::int64_t, int> kept{
      stageUses,       runStages,         options.stageOverride,
      directStartFlag, runCourse.runSeed, levelPlan.pickedChoice};
  directStartFlag = true;
  options.stageOverride = false;
  levelPlan.pickedChoice = 1;
  // The stage of the first level and the choices its statues offer.
  const auto firstLevelOfANewRun = [] {
    runMenuCommand(63);
    runCourse.runSeed = 4321;
    startLevel();
    EXPECT_EQ(currentLevel.levelNumber, 1);
    std::vector<std::int32_t> stages;
    for (const StageRecord& r : runStages.stageRecords) stages.push_back(r.stageId);
    return stages;
  };
  stageUses.clear();
  runStages = {};
  const std::vector<std::int32_t> fresh = firstLevelOfANewRun();
  ASSERT_NE(fresh[0], 0);
  // The first run goes on through two more stages before it is left.
  startLevel();
  startLevel();
  ASSERT_EQ(currentLevel.levelNumber, 3);
  runStages.stageRecords[0].flags[1] = 1;  // a flag the run's stage carried
  EXPECT_EQ(firstLevelOfANewRun(), fresh);
  for (std::uint8_t flag : runStages.stageRecords[0].flags) EXPECT_EQ(flag, 0);
  int played = 0;
  for (const auto& [stage, count] : stageUses) played += count;
  EXPECT_EQ(played, 1) << "the new run has played one stage";
}

// A run ended for the hub leaves the hub in the run-start stage, as any level
// starts, so that the level rules (and with them its machines) run once the
// stage ends; one ended for the title stays in the menu's stage.
TEST_F(MenuCommands, TheHubComesBackInTheRunStartStageAndTheTitleInTheMenusStage) {
  const platform_testing::Restore<int> keptStage{currentLevel.levelStage};
  const platform_testing::Restore<double> keptStageClock{gameClocks.stageClock},
      keptRunStart{gameClocks.runStartClock};
  const struct {
    bool toTitle;
    int stage;
  } cases[] = {{false, 11}, {true, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toTitle);
    currentLevel.levelStage = 0;  // play in a level
    returnToHub(c.toTitle);
    EXPECT_EQ(currentLevel.levelStage, c.stage);
    if (!c.toTitle) {
      EXPECT_EQ(gameClocks.runStartClock, gameClocks.gameClock);
    }
  }
}

// A run that ended with every player knocked out leads to a hub in which
// they stand with full health: a level with no one standing in it ends again
// as soon as it starts. A campaign keeps its players' bodies, and they stand
// too. A partner knocked out beside a standing player stays down, for the
// revive machine the hub builds.
TEST_F(MenuCommands, PlayersKnockedOutInTheRunStandAgainInTheHubUnlessAPartnerStands) {
  const struct {
    int gameMode;
    bool partnerStands;
  } cases[] = {{0, false}, {5, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << " partner stands " << c.partnerStands);
    playMode.gameMode = c.gameMode;
    for (sPlayer* p : players) {
      p->secondVisible = true;
      p->revive(p->maxHp);
      p->hp = p->maxHp;
    }
    for (std::size_t i = c.partnerStands ? 1 : 0; i < players.size(); ++i) {
      players[i]->hp = 0;
      players[i]->knockOut();
    }
    returnToHub(false);
    ASSERT_EQ(players.size(), 2u);
    for (std::size_t i = 0; i < players.size(); ++i) {
      SCOPED_TRACE(i);
      const bool down = c.partnerStands && i == 1;
      EXPECT_EQ(players[i]->isAlive(), !down);
      if (!down) {
        EXPECT_EQ(players[i]->hp, players[i]->maxHp);
      }
    }
  }
}

// Each chunk test starts afresh: a lost one's game over does not end the
// next as it starts, and the player of a lost or a won one stands again with
// full health.
TEST_F(MenuCommands, EachChunkTestStartsWithNoGameOverAndAPlayerAtFullHealth) {
  const platform_testing::Restore<bool> over{currentLevel.gameOverFlag};
  game.folder.write("lad/Morvick/levelpieces/a.zrlv", "c");
  std::filesystem::create_directories(game.game() / "tmx/test");
  for (const bool lost : {true, false}) {
    SCOPED_TRACE(lost ? "after a lost test" : "after a won test");
    game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/a.zrlv\nROVAROREV");
    sPlayer& p = *players[0];
    p.hp = lost ? 0 : 2000;
    p.energy = 1000;
    if (lost) p.knockOut();
    currentLevel.gameOverFlag = lost;
    newLevelPending = false;
    runMenuCommand(34);
    ASSERT_TRUE(newLevelPending);
    EXPECT_FALSE(currentLevel.gameOverFlag);
    EXPECT_TRUE(p.isAlive());
    EXPECT_EQ(p.hp, p.maxHp);
    EXPECT_EQ(p.energy, p.maxEnergy);
  }
}

// A lost test left by its page's Back, and a run left for the main menu,
// go to the title past their game over: the next new game (which no hub
// return has reset) starts without it and does not end as it starts.
TEST_F(MenuCommands, ALostRunLeftForTheMainMenuLeavesNoGameOverBehind) {
  const platform_testing::Restore<bool> over{currentLevel.gameOverFlag};
  const struct { int code, fromPage, level; } roads[] = {{91, 88, 3}, {92, 139, 2}, {91, 36, 0}};
  for (const auto& r : roads) {
    SCOPED_TRACE(testing::Message() << r.code << " from page " << r.fromPage);
    currentLevel.levelNumber = r.level;
    currentLevel.gameOverFlag = true;
    runMenuCommand(r.code, r.fromPage);
    EXPECT_EQ(menuContainer.currentPage, 24);
    EXPECT_FALSE(currentLevel.gameOverFlag);
  }
}

// A run left for the main menu or the hub takes none of its chunk uses into
// the next run, which can pick any chunk again.
TEST_F(MenuCommands, ARunLeftForTheMenuOrTheHubLeavesItsChunkUsesBehind) {
  const platform_testing::Restore<std::vector<ChunkUse>> uses{usedChunks};
  const struct { int code, fromPage, level; } roads[] = {{92, 139, 2}, {91, 88, 3}};
  for (const auto& r : roads) {
    SCOPED_TRACE(testing::Message() << r.code << " from page " << r.fromPage);
    currentLevel.levelNumber = r.level;
    usedChunks = {{987654, 1}};  // a chunk the run played
    runMenuCommand(r.code, r.fromPage);
    EXPECT_TRUE(std::none_of(usedChunks.begin(), usedChunks.end(),
                             [](const ChunkUse& u) { return u.serial == 987654; }));
  }
}

// Counts its deletions.
class CountedObject : public sObj {
 public:
  explicit CountedObject(int& deaths) : deaths_(deaths) {}
  ~CountedObject() override { ++deaths_; }
  void draw(double, int) override {}
  void setup() override {}

 private:
  int& deaths_;
};

// A HUD element that counts its deletions.
class CountedHudElement : public UITextElement {
 public:
  explicit CountedHudElement(int& deaths) : UITextElement(u"", 0, 0, 1, 1), deaths_(deaths) {}
  ~CountedHudElement() override { ++deaths_; }

 private:
  int& deaths_;
};

TEST_F(MenuCommands, ReturningToTheHubDeletesTheObjectsOfTheLevelsLists) {
  int deaths = 0;
  for (auto* list : {&worldLists.looseObjects, &worldLists.machines})
    for (int i = 0; i < 2; ++i) list->emplace_back<CountedObject>(deaths);
  for (auto* list : {&worldLists.effectsFront, &worldLists.listH, &worldLists.listI})
    for (int i = 0; i < 2; ++i) list->emplace_back<CountedObject>(deaths);
  worldLists.auxiliary = new CountedObject(deaths);
  for (int i = 0; i < 2; ++i) worldLists.pickups.emplace_back<Pickup>();
  sceneTalkers = {worldLists.looseObjects[0]};
  worldLists.hud.clear();  // what earlier tests left is freed, not dropped
  int hudDeaths = 0;
  zarn::testing::ownAll(worldLists.hud.elements, new CountedHudElement(hudDeaths),
                        new CountedHudElement(hudDeaths));

  returnToHub(false);
  EXPECT_EQ(deaths, 11);
  for (auto* list : {&worldLists.looseObjects, &worldLists.machines}) EXPECT_TRUE(list->empty());
  for (auto* list : {&worldLists.effectsFront, &worldLists.listH, &worldLists.listI})
    EXPECT_TRUE(list->empty());
  EXPECT_TRUE(worldLists.pickups.empty());
  EXPECT_EQ(worldLists.auxiliary, nullptr);
  EXPECT_TRUE(sceneTalkers.empty());
  // The HUD's old elements were freed (a freed element's address may come
  // back for a new one, so only their destructions tell).
  EXPECT_EQ(hudDeaths, 2);
}

// Leaving a run for the title tears its rooms down one by one, and the
// title draws none of the old level's filler backdrops.
TEST_F(MenuCommands, LeavingARunForTheTitleDeletesItsRoomsAndFillerCells) {
  zarn::testing::LogCapture log;
  for (int x = 0; x < 2; ++x) {
    auto* room = new Room();
    room->column = x, room->theme = 1, room->chunkId = 40 + x;
    roomGrid.own({x, 0, 1, 1, room});
  }
  roomArt.levelFillerCells = {{2, 0, 1}, {3, 0, 2}};
  returnToHub(true);
  std::vector<std::string> deleted;
  for (const std::string& l : log.lines())
    if (l.rfind("ROOMDEL", 0) == 0) deleted.push_back(l);
  EXPECT_EQ(deleted, (std::vector<std::string>{"ROOMDEL: 1 40 0 0 1 1", "ROOMDEL: 1 41 1 0 1 1"}));
  EXPECT_TRUE(roomArt.levelFillerCells.empty());
  EXPECT_EQ(currentLevel.levelNumber, -1);
}

TEST_F(MenuCommands, ReturningToTheTitleKeepsTheFirstPlayerOnly) {
  playMode.gameMode = 7;
  runRules.previousGameMode = 0;
  setSkullsFromMask(5);
  menuContainer.currentPage = 3;
  players[0]->character = 4;
  players[0]->items = {400};
  players[0]->hp = 1000, players[0]->energy = 500;
  returnToHub(true);
  EXPECT_EQ(players.size(), 1u);
  // The player is rebuilt as its character: nothing held, full health and
  // energy, and character 4's eight weapon slots.
  EXPECT_EQ(players[0]->character, 4);
  EXPECT_EQ(players[0]->builtCharacter, 4);
  EXPECT_TRUE(players[0]->items.empty());
  EXPECT_EQ(players[0]->hp, kPlayerBaseHealth);
  EXPECT_EQ(players[0]->energy, kPlayerBaseEnergy);
  EXPECT_EQ(players[0]->slotItems.size(), 8u);
  EXPECT_EQ(currentLevel.levelNumber, -1);
  EXPECT_EQ(playMode.gameMode, 0);
  EXPECT_EQ(activeSkullMask(), 0u);  // challenge modifiers end with the run
  EXPECT_EQ(menuContainer.currentPage, 24);
}

TEST_F(MenuCommands, TheHubReturnStopsEveryKnownWorldSound) {
  // Known handles next to each other, and one the sound system never gave.
  const platform_testing::Restore handles(worldQueues.worldSoundHandles);
  const std::int32_t a = startSound(6, 0, 0), b = startSound(6, 0, 0), c = startSound(7, 0, 0);
  worldQueues.worldSoundHandles = {a, b, 9999, c};
  returnToHub(false);
  EXPECT_EQ(worldQueues.worldSoundHandles, std::vector<std::int32_t>{9999});
  EXPECT_TRUE(SoundSystem::positionalSounds().empty());
}

TEST_F(MenuCommands, ASeededRunSplitsTheNumberIntoSeedAndModifiers) {
  const platform_testing::Restore seeds(runCourse.runSeed, runCourse.rolledSeed);
  runCourse.runSeed = 1234567890123LL;  // as the seed field sets it
  runMenuCommand(88);
  EXPECT_EQ(queuedSounds(), std::vector<int>{173});
  EXPECT_EQ(runCourse.rolledSeed, 4567890123u);
  EXPECT_EQ(activeSkullMask(), 1230000000000u);
  for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_TRUE(isSkullActive(i)) << i;
  for (int i : {2, 7, 8}) EXPECT_FALSE(isSkullActive(i)) << i;
  EXPECT_EQ(menuContainer.currentPage, 79);
}

TEST_F(MenuCommands, SomeCodesDoNothing) {
  menuContainer.currentPage = 24;
  menu_testing::placePageMark();
  // 48 is the test chunk row's timer command: no panel draws differently for it.
  for (int code : {0, 25, 26, 33, 48, 77, 93}) runMenuCommand(code);
  EXPECT_TRUE(menu_testing::pageMarkStands());
  EXPECT_FALSE(newLevelPending);
}

TEST_F(MenuCommands, SaveWipeZeroesEveryStatisticAndSaysSo) {
  // The wipe also locks the items back to the start set and rebuilds the pools.
  const platform_testing::Restore<UnlockState, ItemPool, std::vector<int>, std::vector<int>> items{
      unlockState, itemPool, itemTables.itemListA, itemTables.itemListB};
  saveRecords.statisticsBlock = 3;
  addStat(7, 12);
  saveRecords.statisticsBlock = 0;
  addStat(0, 5);
  unlockState.discoveredItems[29] = true;
  itemPool.collected[29] = 1;
  runRules.arsenalComplete = true;
  runMenuCommand(95);
  EXPECT_FALSE(unlockState.discoveredItems[29]);
  EXPECT_EQ(itemPool.collected[29], 0);
  EXPECT_FALSE(runRules.arsenalComplete);
  for (int b = 0; b < 5; ++b)
    for (int n = 0; n < 50; ++n) ASSERT_EQ(getStat(n, b), 0);
  EXPECT_EQ(screenState.noticeText, u"SAVE \nBALEETED. ");  // wrapped for the notice
  EXPECT_EQ(menuContainer.currentPage, 24);
  EXPECT_EQ(saveRecords.deferredActions[0], 1);
  EXPECT_EQ(saveRecords.deferredActions[3], 1);
}

namespace {
// The English texts the build generates for the game.
std::string standInTexts() {
  std::ifstream in(std::filesystem::path(ZARN_GAME_DIR) / "data/txt.bin", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

// The foes a player met are part of the progress a save wipe forgets: the
// data bank shows a foe met before the wipe as one not met yet.
TEST_F(MenuCommands, AfterASaveWipeTheDataBankShowsNoFoeMet) {
  const platform_testing::Restore<UnlockState, ItemPool, std::vector<int>, std::vector<int>, ProgressBanks,
                                  decltype(saveRecords.statistics), std::map<int, ItemText>, int, double>
      kept{unlockState,
           itemPool,
           itemTables.itemListA,
           itemTables.itemListB,
           progressBanks,
           saveRecords.statistics,
           itemTables.foeTexts,
           runRules.recentUnlock,
           runRules.recentUnlockTime};
  // The game's own texts, whose locked entry the bank shows for a foe not met.
  const platform_testing::Restore<TextTable> texts{textTable};
  registerTextKeys();
  parseTextTable(standInTexts(), 0, textTable);
  commitTextTables();
  itemTables.foeTexts = {{1, {u"", u"Rolly", u"", u"It rolls."}}};
  // A rolly's kill, and one of its third variant: either shows the entry.
  meetFoe(kUnitRolly, 0);
  meetFoe(kUnitRolly, 6);
  const auto shown = [](int index) {
    for (const auto& e : menuContainer.elements)
      if (e->kind == 12 && e->index == index && e->label) return e->label->display;
    return std::u16string(u"(no label)");
  };
  menuContainer.openPage(103, false, true);  // the foe just met opens its category
  ASSERT_EQ(menuContainer.dataBankCategory, 6);
  ASSERT_NE(menuContainer.selectedElement, nullptr);
  ASSERT_EQ(menuContainer.selectedElement->subjectId(), 1);
  ASSERT_EQ(shown(1000), u"Rolly");

  runMenuCommand(95);
  menuContainer.openPage(103, false, true);
  ASSERT_NE(menuContainer.selectedElement, nullptr);
  EXPECT_EQ(menuContainer.selectedElement->subjectId(), 1);
  EXPECT_EQ(shown(1000), u"Locked");
  EXPECT_EQ(shown(1001), u"Not yet.");
}

// The developer's unlock reaches what a player sees: an item no new player
// has shows in the data bank and the chests can roll it; a save wipe locks
// it again.
TEST_F(MenuCommands, UnlockingEveryItemShowsItInTheDataBankAndOffersIt) {
  const zarn::testing::PickupKindsGuard kinds;
  // The wipe below empties the banks and the statistics as well.
  const platform_testing::Restore<UnlockState, ItemPool, std::vector<int>, std::vector<int>, ProgressBanks,
                                  decltype(saveRecords.statistics)>
      kept{unlockState,          itemPool,      itemTables.itemListA,
           itemTables.itemListB, progressBanks, saveRecords.statistics};
  buildPickupKinds();
  unlockState.itemPoolFlags.fill(false);
  unlockState.itemPoolFlags[400] = true;
  rebuildItemPool();
  static constexpr int kItem = 460;  // a general item, locked at the start
  const auto offered = [] {
    const std::vector<int>& chest = itemPool.pools[0];
    for (int r = 0; r < static_cast<int>(chest.size()); ++r)
      if (itemPool.pickRandom(0, r) == kItem) return true;
    return false;
  };
  const auto listed = [] {
    const std::vector<int>& b = itemTables.itemListB;
    return std::find(b.begin(), b.end(), kItem) != b.end();
  };
  menuContainer.dataBankCategory = 0;  // the data bank's items
  ASSERT_FALSE(isLoreEntryUnlocked(kItem));
  ASSERT_FALSE(offered());

  runMenuCommand(50);
  EXPECT_TRUE(isLoreEntryUnlocked(kItem)) << "the data bank still shows it locked";
  EXPECT_TRUE(offered()) << "the chests cannot roll it";
  EXPECT_TRUE(listed());

  runMenuCommand(95);
  menuContainer.dataBankCategory = 0;
  EXPECT_FALSE(isLoreEntryUnlocked(kItem));
  EXPECT_FALSE(offered());
  EXPECT_FALSE(listed());
  EXPECT_TRUE(isLoreEntryUnlocked(400)) << "a new player's own items stay unlocked";
}

TEST_F(MenuCommands, ADisplayModeChangeLaysTheScreenOutAgain) {
  // The screen's size comes back first, then the screen and the boss intro
  // are laid out for it again, whatever the checks found; the post wobble's
  // size last, as the test found it.
  const platform_testing::Restore wobble(postWobble.width, postWobble.height);
  const platform_testing::AtScopeEnd layOutAgain([] {
    gameGlobals.layoutScreen();
    bossIntroOverlay.layout();
  });
  const platform_testing::Restore<int, int, bool, bool> screen{
      screenState.screenWidth, screenState.screenHeight, bossIntroOverlay.shownThisLevel,
      bossIntroOverlay.skipRequested};
  screenState.screenWidth = 1280, screenState.screenHeight = 800;
  gameGlobals.layoutScreen();
  game.testPlatform().setDisplayModes({{640, 480}, {1024, 768}});
  options.displayMode = 0;
  options.resolutionIndex = 9;  // past the list: its last mode
  bossIntroOverlay.shownThisLevel = bossIntroOverlay.skipRequested = true;
  runMenuCommand(24);
  EXPECT_EQ(screenState.screenWidth, 1024);
  EXPECT_EQ(screenState.screenHeight, 768);
  // The viewport and the screen regions follow the new size.
  EXPECT_EQ(gameGlobals.viewport.width, 1024);
  EXPECT_EQ(gameGlobals.viewport.height, 768);
  EXPECT_EQ(gameGlobals.regions[0].width, 1024);
  EXPECT_EQ(gameGlobals.regions[2].y, 691);  // trunc(0.9 x 768)
  EXPECT_TRUE(playerHudRebuild);
  // The post wobble is laid out for the new size too.
  EXPECT_EQ(postWobble.width, 1024);
  EXPECT_EQ(postWobble.height, 768);
  // So is the boss intro, its flags cleared.
  EXPECT_EQ(bossIntroOverlay.screenWidth, 1024);
  EXPECT_EQ(bossIntroOverlay.screenHeight, 768);
  EXPECT_FALSE(bossIntroOverlay.shownThisLevel);
  EXPECT_FALSE(bossIntroOverlay.skipRequested);
}

// A boss bar on screen when the display mode changes is built again at the
// new size by the next frame's draw, though the number of bosses is the same.
TEST_F(MenuCommands, ADisplayModeChangeBuildsTheBossBarAgainAtTheNewSize) {
  const platform_testing::AtScopeEnd layOutAgain([] {
    worldLists.hud.bossBar.clear(true);
    worldLists.hud.bossBarRebuildRequested = false;
    gameGlobals.layoutScreen();
    bossIntroOverlay.layout();
  });
  const platform_testing::Restore<int, int, int, int> screen{
      screenState.screenWidth, screenState.screenHeight, postWobble.width, postWobble.height};
  screenState.screenWidth = 1280, screenState.screenHeight = 800;
  gameGlobals.layoutScreen();
  const float maxima[] = {100};
  worldLists.hud.layoutBossBar(1, maxima);  // as the world update lays it out
  ASSERT_EQ(worldLists.hud.bossBar.screenWidth, 1280u);
  game.testPlatform().setDisplayModes({{640, 480}, {1024, 768}});
  options.displayMode = 0;
  options.resolutionIndex = 1;
  runMenuCommand(24);
  worldLists.hud.drawBossBar({50}, {100});  // the frame's boss bar draw
  EXPECT_EQ(worldLists.hud.bossBar.screenWidth, 1024u);
  EXPECT_EQ(worldLists.hud.bossBar.screenHeight, 768u);
  EXPECT_EQ(worldLists.hud.bossBar.count, 1u);
  EXPECT_FALSE(worldLists.hud.bossBarRebuildRequested);
}

TEST_F(MenuCommands, StartingTheEditorNeedsItsProgram) {
  runMenuCommand(123);
  EXPECT_EQ(menuContainer.currentPage, 160);
  EXPECT_FALSE(musicHandover.musicYielded);
}

TEST_F(MenuCommands, StartingTheEditorFromFullScreenSwitchesToBorderless) {
  game.folder.write("game/editor/morvick", "");
  game.testPlatform().editorRunning = true;
  options.setDisplayMode(2);
  runMenuCommand(123);
  EXPECT_EQ(options.displayMode, 1);
  EXPECT_EQ(options.working[1], 1);
  EXPECT_TRUE(newLevelPending);
  EXPECT_TRUE(menuFlags.editorLinkPending);
  EXPECT_TRUE(musicHandover.musicYielded);
  EXPECT_EQ(TestFolder::read(game.communication() / "game_ed_unmute.comm"), "sup my dude");
}

TEST_F(MenuCommands, PlayingTheEditorsChunkAndLeavingReportsQuit) {
  game.folder.write("lad/Morvick/levelpieces/a.zrlv", "c");
  std::filesystem::create_directories(game.game() / "tmx/test");
  game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/a.zrlv\nROVAROREV");
  runMenuCommand(34);
  EXPECT_EQ(levelRequest.testChunkPath, "tmx/test/a.zrlv");
  EXPECT_EQ(currentLevel.themeNumber, 7);
  EXPECT_TRUE(menuFlags.editorReport);
  EXPECT_TRUE(newLevelPending);
  EXPECT_EQ(menuContainer.currentPage, 0);
  returnToHub(true);
  EXPECT_FALSE(menuFlags.editorReport);
  EXPECT_EQ(TestFolder::read(game.communication() / "game_chunk_play.comm"), "quit");
  EXPECT_EQ(currentLevel.levelNumber, -1);
  EXPECT_EQ(menuContainer.currentPage, 24);
}

TEST_F(MenuCommands, WithoutAnEditorRequestTheListedTestChunkIsPlayed) {
  const platform_testing::Restore listed(testChunkList, editorTestState.testChunkFromList);
  runMenuCommand(34);  // neither a request nor a listed chunk: nothing happens
  EXPECT_FALSE(newLevelPending);
  game.folder.write("game/dv_room.tmx", "x");
  testChunkList = {{"none.tmx", "dv_room.tmx"}, 1};
  options.stageOverride = true;
  runMenuCommand(34);
  EXPECT_EQ(levelRequest.testChunkPath, "dv_room.tmx");
  EXPECT_EQ(currentLevel.themeNumber, 7);
  EXPECT_TRUE(newLevelPending && menuFlags.editorTestRun && editorTestState.testChunkFromList);
  EXPECT_FALSE(options.stageOverride);
  EXPECT_EQ(menuContainer.currentPage, 0);
  EXPECT_FALSE(menuFlags.editorReport);  // only the editor's own request is reported back
}

TEST(MenuStep, TheMenuInputGathersTheKeyboardAndEveryController) {
  GameFolder game;
  levelStartState.fontsPending = false;
  menuContainer = {};
  auto scripted = std::make_unique<input::ScriptedDevices>();
  input::ScriptedDevices* script = scripted.get();
  script->at(0, [](input::ScriptState& s) { s.pads[0] = input::PadState{}; });
  script->at(1, [](input::ScriptState& s) { s.keyboard.keys[input::key::Space] = input::kDown; });
  script->at(2, [](input::ScriptState& s) { s.pads[0]->set(input::PadButton::B, true); });
  script->update();
  InputDevices_DirectInput devices(std::move(scripted));
  ASSERT_TRUE(devices.scanDevices());
  game.testPlatform().inputOverride = &devices;
  setDefaultKeyBinds(0);
  setDefaultKeyBinds(1);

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

namespace {
// Puts one element on the page and selects it.
template <class T, class... Args>
T* only(Args&&... args) {
  menuContainer.elements.clear();
  T* e = menuContainer.add<T>(std::forward<Args>(args)...);
  menuContainer.selectedElement = e;
  return e;
}

// Scripted devices polled once a frame before the menu step, as the main
// loop does.
class ScriptedMenu : public MenuCommands {
 protected:
  void start(std::function<void(input::ScriptedDevices&)> script) {
    auto scripted = std::make_unique<input::ScriptedDevices>();
    scripted->at(0, [](input::ScriptState& s) { s.pads[0] = input::PadState{}; });
    script(*scripted);
    scripted->update();
    devices = std::make_unique<InputDevices_DirectInput>(std::move(scripted));
    ASSERT_TRUE(devices->scanDevices());
    game.testPlatform().inputOverride = devices.get();
    setDefaultKeyBinds(0);
    setDefaultKeyBinds(1);
  }
  void SetUp() override {
    MenuCommands::SetUp();
    // The data bank's pages list no items: a start-up in an earlier test
    // leaves the item tables that would fill them.
    itemTables.itemCategoryTable = {};
    fusionTable.ids.clear();
    itemTables.coreAugGroups = {};
  }
  void step() {
    SoundSystem::resetState();
    menuContainer.inputHandled = false;  // as each frame of the main loop
    devices->poll();
    menuStep();
    clearMenuCommandLatches();
  }
  void TearDown() override {
    game.testPlatform().inputOverride = nullptr;
    MenuCommands::TearDown();
  }
  std::unique_ptr<InputDevices_DirectInput> devices;
  platform_testing::Restore<std::array<std::int8_t, 930>, std::vector<int>, CoreAugGroups> items_{
      itemTables.itemCategoryTable, fusionTable.ids, itemTables.coreAugGroups};
};

TEST_F(ScriptedMenu, AKeyBindingTakesTheFirstNewKeyOrButton) {
  start([](input::ScriptedDevices& s) {
    s.keyDown(1, input::key::J);
    s.keyDown(2, input::key::Escape);
    s.padButton(3, 0, input::PadButton::B, true);
  });
  menuContainer.currentPage = 16;
  auto* row = only<KeybindElement>(0.0f, 0.0f, 100.0f, 10.0f, 1, 60, 5, 0, 0, 0, 14);
  menuContainer.editing = true;
  gameClocks.realClock = 500;
  step();  // J
  EXPECT_EQ(keyBindings.key(0, 5), input::key::J);
  EXPECT_EQ(row->keyCode, input::key::J);  // the rows show the new binding
  EXPECT_FALSE(menuContainer.editing);
  EXPECT_TRUE(menuContainer.fadingOut);
  EXPECT_EQ(menuContainer.fadeStart, 500);
  EXPECT_TRUE(playerHudRebuild);
  EXPECT_EQ(queuedSounds(), std::vector<int>{174});  // the element's command did not run

  menuContainer.editing = true;
  step();  // Escape is the keyboard's own key: the pause action takes jump's old key
  EXPECT_EQ(queuedSounds(), std::vector<int>{174});
  EXPECT_EQ(keyBindings.key(0, 5), input::key::Escape);
  EXPECT_EQ(keyBindings.key(0, 14), input::key::J);
  EXPECT_FALSE(menuContainer.editing);

  // Player 2 on page 17 uses the first controller.
  menuContainer.currentPage = 17;
  menuContainer.menuOwner = 1;
  options.working[55] = 1;
  menuContainer.editing = true;
  step();  // the pad's B
  EXPECT_EQ(keyBindings.button(1, 5), static_cast<int>(input::PadButton::B));
  EXPECT_EQ(queuedSounds(), std::vector<int>{173});
}

// The arcade-controls switch of either player's controls page, confirmed
// there, moves that player's stick centre to 0: an arcade stick resting at
// 0 moves nothing, and a push from it reads as the direction.
TEST_F(ScriptedMenu, TheArcadeControlsSwitchReadsThatPlayersStickFromZero) {
  const platform_testing::Restore<std::array<std::int32_t, 2>, std::array<std::uint8_t, 128>> kept{
      Controls::axisCentre, toggleFlags};
  setDefaultToggleFlags();  // as the start-up does: the switch rows are on/off rows
  struct Case {
    int page, option, player;
  };
  for (const Case c : {Case{16, 6, 0}, Case{17, 21, 1}}) {
    SCOPED_TRACE(c.page);
    start([](input::ScriptedDevices& s) {
      s.keyDown(1, input::key::Space);
      s.keyUp(2, input::key::Space);
      s.keyDown(3, input::key::Space);
    });
    options.buildMenuEntries();  // as the text tables' load does
    menuContainer.openPage(c.page, false, false);
    MenuElement* row = nullptr;
    for (const auto& e : menuContainer.elements)
      if (e->kind == 59 && e->value == c.option) row = e.get();
    ASSERT_NE(row, nullptr);
    menuContainer.selectedElement = row;
    const auto held = [&](std::int32_t x) {
      input::JoystickState rest{};
      rest.pov.fill(input::kPovCentred);
      input::JoystickState now = rest;
      now.x = x;
      Controls controls;
      controls.readPad(now, rest, keyBindings, c.player);
      return std::pair{controls[Controls::kLeft], controls[Controls::kRight]};
    };
    step();  // on
    EXPECT_EQ(options.applied[static_cast<std::size_t>(c.option)], 1);
    EXPECT_EQ(Controls::axisCentre[static_cast<std::size_t>(c.player)], 0);
    EXPECT_EQ(Controls::axisCentre[static_cast<std::size_t>(1 - c.player)], 32768)
        << "the other player's stays";
    EXPECT_EQ(held(0), (std::pair{false, false})) << "an arcade stick at rest";
    EXPECT_EQ(held(-20000), (std::pair{true, false}));
    EXPECT_EQ(held(20000), (std::pair{false, true}));
    step();
    step();  // off again: a pad's stick rests at the middle
    EXPECT_EQ(options.applied[static_cast<std::size_t>(c.option)], 0);
    EXPECT_EQ(Controls::axisCentre[static_cast<std::size_t>(c.player)], 32768);
    EXPECT_EQ(held(0), (std::pair{true, false}));
  }
}

// A capture takes every key (or button) of its own device, Escape included;
// the back of another device cancels it and leaves the page as it was.
TEST_F(ScriptedMenu, AnotherDevicesBackCancelsACaptureOrTheSeedTyping) {
  setDefaultKeyBinds(0);
  const int keyboardBack = keyBindings.key(0, 13);
  start([keyboardBack](input::ScriptedDevices& s) {
    s.padButton(1, 0, input::PadButton::B, true);  // during a key capture
    s.padButton(2, 0, input::PadButton::B, false);
    s.keyDown(3, keyboardBack);  // during a button capture
    s.keyUp(4, keyboardBack);
    s.padButton(5, 0, input::PadButton::B, true);  // while the seed is typed
  });
  const int key5 = keyBindings.key(0, 5);
  menuContainer.currentPage = 16;
  auto* row = only<KeybindElement>(0.0f, 0.0f, 100.0f, 10.0f, 1, 60, 5, 0, 0, 0, 14);
  menuContainer.editing = true;
  gameClocks.realClock = 700;
  step();
  EXPECT_FALSE(menuContainer.editing);
  EXPECT_EQ(menuContainer.currentPage, 16) << "the page stays";
  EXPECT_EQ(keyBindings.key(0, 5), key5) << "nothing bound";
  EXPECT_EQ(keyBindings.button(0, 5), row->padCode);
  EXPECT_TRUE(menuContainer.fadingOut);
  EXPECT_EQ(menuContainer.fadeStart, 700);
  EXPECT_EQ(queuedSounds(), std::vector<int>{177});
  step();

  menuContainer.currentPage = 17;
  menuContainer.menuOwner = 1;
  options.working[55] = 1;
  only<KeybindElement>(0.0f, 0.0f, 100.0f, 10.0f, 1, 60, 5, 0, 0, 0, 14);
  const int button5 = keyBindings.button(1, 5);
  menuContainer.editing = true;
  step();
  EXPECT_FALSE(menuContainer.editing);
  EXPECT_EQ(menuContainer.currentPage, 17);
  EXPECT_EQ(keyBindings.button(1, 5), button5);
  EXPECT_EQ(queuedSounds(), std::vector<int>{177});
  step();

  menuContainer.currentPage = 78;
  menuContainer.menuOwner = 0;
  only<MenuElement>(0.0f, 0.0f, 100.0f, 10.0f, 1, 48, 0);
  menuContainer.seedText = "ab";
  menuContainer.editing = true;
  step();
  EXPECT_FALSE(menuContainer.editing);
  EXPECT_EQ(menuContainer.currentPage, 78);
  EXPECT_EQ(menuContainer.seedText, "ab");
  EXPECT_EQ(queuedSounds(), std::vector<int>{177});
}

TEST_F(ScriptedMenu, NoBindingWhileAValueRowIsEdited) {
  start([](input::ScriptedDevices& s) { s.keyDown(1, input::key::J); });
  menuContainer.currentPage = 17;
  only<DualElement>(0.0f, 0.0f, 100.0f, 10.0f, 1, 56, 7, u"dead zone", u"45%");
  menuContainer.editing = true;
  step();
  EXPECT_TRUE(menuContainer.editing);
  EXPECT_NE(keyBindings.key(0, 5), input::key::J);
}

TEST_F(ScriptedMenu, TheSeedFieldTakesKeysAsLowerCase) {
  start([](input::ScriptedDevices& s) {
    s.keyDown(1, input::key::LeftShift);
    s.keyDown(2, input::key::A);  // shift still held: still lower case
    s.keyUp(3, input::key::LeftShift);
    s.keyDown(3, input::key::S);
    s.keyDown(4, input::key::Up);  // no character
  });
  menuContainer.currentPage = 78;
  only<MenuElement>(0.0f, 0.0f, 100.0f, 10.0f, 1, 48, 0);
  menuContainer.editing = true;
  step();  // shift alone is not offered
  EXPECT_TRUE(queuedSounds().empty());
  step();
  EXPECT_EQ(queuedSounds(), std::vector<int>{173});
  step();
  step();
  EXPECT_EQ(queuedSounds(), std::vector<int>{161});
  EXPECT_EQ(menuContainer.seedText, "as");
  EXPECT_FALSE(newLevelPending);  // typing activates nothing
}

TEST_F(ScriptedMenu, ConfirmActivatesTheSelectedElement) {
  start([](input::ScriptedDevices& s) { s.keyDown(1, input::key::Space); });
  menuContainer.currentPage = 24;
  auto* b = only<MenuElement>(1, 10, 0, "", u"go", u"", 24, 79, 0.0f, 0.0f, 10.0f, 10.0f);
  (void)b;
  step();
  EXPECT_TRUE(newLevelPending);
  EXPECT_EQ(queuedSounds(), std::vector<int>{169});
  EXPECT_TRUE(menuContainer.inputHandled);  // once a frame
}

// The main menu's rows that start a level open page 0 before their command
// runs; the level starts all the same, and the editor row's level will open
// the page that waits for the editor.
TEST_F(ScriptedMenu, TheMainMenusLevelRowsStartTheirLevel) {
  const struct {
    const char* name;
    bool tutorialComplete;
    int downs;
    bool editorLink;
  } cases[] = {
      {"Play on a new save", false, 0, false}, {"Tutorial", true, 2, false}, {"Chunk editor", true, 3, true}};
  game.folder.write("game/editor/morvick", "");
  game.testPlatform().editorRunning = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    menuFlags.hubMusic = c.tutorialComplete;
    currentLevel.levelTransition = newLevelPending = menuFlags.editorLinkPending = false;
    gameClocks.gameClock = 5000;
    menuFlags.nextLevelTime = 0;
    start([&](input::ScriptedDevices& s) {
      int frame = 1;
      for (int i = 0; i < c.downs; ++i) {
        s.keyDown(frame++, input::key::Down);
        s.keyUp(frame++, input::key::Down);
      }
      s.keyDown(frame, input::key::Space);
    });
    menuContainer.openPage(24, false, true);
    for (int i = 0; i <= 2 * c.downs; ++i) step();
    EXPECT_EQ(menuContainer.currentPage, 0);
    EXPECT_TRUE(newLevelPending);
    EXPECT_TRUE(currentLevel.levelTransition);
    EXPECT_EQ(loopRequests.levelTransitionTime, 5000);
    EXPECT_EQ(menuFlags.editorLinkPending, c.editorLink);
  }
}

TEST_F(ScriptedMenu, ThePadsDirectionMovesOnceAPress) {
  start([](input::ScriptedDevices& s) {
    s.padButton(1, 0, input::PadButton::DpadDown, true);  // held for three frames
    s.padButton(4, 0, input::PadButton::DpadDown, false);
    s.keyDown(5, input::key::Down);
  });
  menuContainer.openPage(24, false, false);
  const MenuElement* play = menuContainer.selectedElement;
  ASSERT_NE(play, nullptr);
  step();  // pressed
  EXPECT_EQ(queuedSounds(), std::vector<int>{171});
  const MenuElement* settings = menuContainer.selectedElement;
  EXPECT_NE(settings, play);
  EXPECT_EQ(settings->targetPage, 11);
  step();  // held
  step();
  EXPECT_EQ(menuContainer.selectedElement, settings);
  EXPECT_TRUE(queuedSounds().empty());
  step();  // released
  step();  // the keyboard's arrow
  EXPECT_EQ(queuedSounds(), std::vector<int>{171});
  EXPECT_NE(menuContainer.selectedElement, settings);
}

TEST_F(ScriptedMenu, ConfirmSkipsTheBossIntroOnce) {
  start([](input::ScriptedDevices& s) {
    s.keyDown(1, input::key::Space);
    s.keyUp(2, input::key::Space);
    s.keyDown(3, input::key::Space);
  });
  const platform_testing::Restore<bool, bool> intro{bossIntroOverlay.active, bossIntroOverlay.skipRequested};
  bossIntroOverlay.active = true;
  bossIntroOverlay.skipRequested = false;
  menuContainer.currentPage = 0;
  only<MenuElement>(1, 10, 0, "", u"go", u"", 24, 79, 0.0f, 0.0f, 10.0f, 10.0f);
  step();
  EXPECT_TRUE(bossIntroOverlay.skipRequested);
  EXPECT_EQ(queuedSounds(), std::vector<int>{169});
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"bwc"});
  step();
  step();
  EXPECT_TRUE(queuedSounds().empty());
  EXPECT_FALSE(newLevelPending);
}

TEST_F(ScriptedMenu, LorePagesCycleTheirCategoryAndWrap) {
  start([](input::ScriptedDevices& s) {
    s.keyDown(1, input::key::Q);
    s.keyUp(2, input::key::Q);
  });
  menuContainer.currentPage = 103;
  options.language = 1;  // six categories
  step();
  EXPECT_EQ(menuContainer.dataBankCategory, 5);
  EXPECT_EQ(queuedSounds(), std::vector<int>{175});
  // The page is built again on the new category: its six tabs.
  EXPECT_EQ(menuContainer.currentPage, 103);
  EXPECT_EQ(std::count_if(menuContainer.elements.begin(), menuContainer.elements.end(),
                          [](const auto& e) { return e->kind == 44; }),
            6);
}

TEST_F(ScriptedMenu, TheNextCategoryKeySelectsTheFirstEntryNotTheTab) {
  start([](input::ScriptedDevices& s) {
    s.keyDown(1, input::key::E);
    s.keyUp(2, input::key::E);
  });
  options.language = 0;
  menuContainer.dataBankCategory = 3;
  menuContainer.openPage(103, false, true);
  ASSERT_NE(menuContainer.selectedElement, nullptr);
  EXPECT_EQ(menuContainer.selectedElement->kind, 44) << "no prototypes here: the tab keeps the selection";
  step();
  EXPECT_EQ(menuContainer.dataBankCategory, 4);
  EXPECT_TRUE(menuContainer.dataBankTabFlag);
  ASSERT_NE(menuContainer.selectedElement, nullptr);
  EXPECT_EQ(menuContainer.selectedElement->kind, 45);
  EXPECT_EQ(menuContainer.selectedElement->subjectId(), 14) << "the weapons start at item 14";
  // Choosing a tab clears the flag again.
  for (const auto& e : menuContainer.elements)
    if (e->kind == 44 && e->index == 2) {
      menuContainer.activate(e.get());
      break;
    }
  EXPECT_EQ(menuContainer.dataBankCategory, 2);
  EXPECT_FALSE(menuContainer.dataBankTabFlag);
}
// Each start and editor page reached through its opener, then one key:
// the page it leads to and what the command did.
TEST_F(ScriptedMenu, StartAndEditorPagesLeadWhereTheirElementsSay) {
  struct Case {
    const char* name;
    std::function<void()> open;
    int downs;  // Down presses before the confirm
    int pageAfter;
    std::function<bool()> effect;
  };
  // Play opens its page before its command asks for the level: the level
  // still starts.
  const auto runStarts = [] {
    return newLevelPending && currentLevel.levelTransition &&
           loopRequests.levelTransitionTime == gameClocks.gameClock;
  };
  const Case cases[] = {
      {"main menu: play on a new save starts the tutorial run",
       [] {
         menuFlags.hubMusic = false;
         menuContainer.openPage(24, false, false);
       },
       0, 0, runStarts},
      {"mode select: standard run",
       [] {
         menuFlags.hubMusic = true;
         runMenuCommand(8);
       },
       0, 0, runStarts},
      {"mode select: campaign files",
       [] {
         menuFlags.hubMusic = true;
         runMenuCommand(8);
       },
       1, 29, [] { return true; }},
      {"file select: first slot", [] { menuContainer.openPage(29, false, false); }, 0, 0,
       [] { return playMode.gameMode == 5 && campaign.currentSlot == 0 && currentLevel.levelTransition; }},
      {"chunk test: replay the editor's chunk (34)",
       [&] {
         game.folder.write("lad/Morvick/levelpieces/a.zrlv", "c");
         std::filesystem::create_directories(game.game() / "tmx/test");
         game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/a.zrlv\nROVAROREV");
         menuContainer.openPage(88, false, false);
       },
       0, 0, [] { return newLevelPending && levelRequest.testChunkPath == "tmx/test/a.zrlv"; }},
      // A chunk test run counts its levels from 1: it ends on the main menu,
      // never in the hub, and it is over there.
      {"chunk test: back to the main menu (91)",
       [] {
         currentLevel.levelNumber = 1;
         menuFlags.editorTestRun = true;
         menuContainer.openPage(88, false, false);
       },
       1, 24,
       [] {
         return menuContainer.rebuildMark && !newLevelPending && !menuFlags.editorTestRun &&
                currentLevel.levelNumber == -1;
       }},
      // Every other road out of a test level goes back to the hub.
      {"chunk test: end the run, back to the hub (91)",
       [] {
         currentLevel.levelNumber = 1;
         menuFlags.editorTestRun = true;
         menuContainer.openPage(44, false, false);
       },
       1, 0, [] { return !menuFlags.editorTestRun && currentLevel.levelNumber == 0; }},
      {"editor link failed: back to play", [] { runMenuCommand(123); }, 0, 0,
       [] { return !menuFlags.editorLinkPending && !newLevelPending; }},
      {"maker warning: answered", [] { menuContainer.openPage(45, false, false); }, 0, 0,
       [] { return machineRequest.confirmed; }},
      {"maker warning: prompts cleared",
       [] {
         menuContainer.openPage(45, false, false);
         machineRequest.dated = true;
       },
       1, 0, [] { return !machineRequest.dated && !machineRequest.confirmed; }},
  };
  const std::vector<int> openers = {24, 27, 27, 29, 88, 88, 44, 160, 45, 45};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const platform_testing::AtScopeEnd cleanUp([&] {
      currentLevel.levelNumber = -1;
      menuFlags.editorTestRun = false;
    });
    SCOPED_TRACE(c.name);
    menuContainer = {};
    newLevelPending = currentLevel.levelTransition = false;
    machineRequest.clear();
    playMode.gameMode = 0;
    start([&](input::ScriptedDevices& s) {
      int frame = 1;
      for (int d = 0; d < c.downs; ++d) {
        s.keyDown(frame++, input::key::Down);
        s.keyUp(frame++, input::key::Down);
      }
      s.keyDown(frame, input::key::Space);
    });
    c.open();
    ASSERT_EQ(menuContainer.currentPage, openers[i]);
    for (int f = 0; f < 2 * c.downs + 1; ++f) step();
    EXPECT_EQ(menuContainer.currentPage, c.pageAfter);
    EXPECT_TRUE(c.effect());
  }
}

// The run summary opened by a run's end: the first confirm completes the
// reveal, the second leaves (a host also tells its guest); back has no rule
// there; a guest's only button waits for the host.
TEST_F(ScriptedMenu, TheRunSummaryRevealsOnTheFirstConfirmAndLeavesOnTheSecond) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.role = 0; });
  const platform_testing::Restore over(currentLevel.gameOverFlag);
  setDefaultKeyBinds(0);
  const int back = keyBindings.key(0, 13);
  const int confirm = input::key::Space;
  struct Case {
    const char* name;
    int role;
    void (*open)();
    int opened;
    std::vector<int> keys;
    std::vector<int> pagesAfter;  // after each key
    bool tellsTheGuest;
  };
  const Case cases[] = {
      {"lost, alone", 0, &endRunLost, 32, {confirm, confirm}, {32, 0}, false},
      {"lost, alone, back first", 0, &endRunLost, 32, {back, confirm, confirm}, {32, 32, 0}, false},
      {"won, alone", 0, &endRunWon, 33, {confirm, confirm}, {33, 0}, false},
      {"won, host", 1, &endRunWon, 33, {confirm, confirm}, {33, 0}, true},
      {"lost, guest", 2, &endRunLost, 34, {confirm, confirm}, {34, 34}, false},
      {"won, guest", 2, &endRunWon, 35, {confirm, confirm}, {35, 35}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform_testing::AtScopeEnd restoreAtEnd([&] { currentLevel.gameOverFlag = false; });
    menuContainer = {};
    menuFlags.editorTestRun = false;  // an editor's test run ends on its own page
    netSession.role = c.role;
    netSession.outgoingLines.clear();
    start([&](input::ScriptedDevices& s) {
      int frame = 1;
      for (int key : c.keys) {
        s.keyDown(frame++, key);
        s.keyUp(frame++, key);
      }
    });
    currentLevel.levelNumber = 3;
    currentLevel.gameOverFlag = c.opened == 32 || c.opened == 34;
    c.open();
    ASSERT_EQ(menuContainer.currentPage, c.opened);
    EXPECT_TRUE(menuContainer.revealingIcons);
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      step();
      step();
      EXPECT_EQ(menuContainer.currentPage, c.pagesAfter[k]) << "after key " << k;
      if (c.keys[k] == confirm && menuContainer.currentPage == c.opened) {
        EXPECT_FALSE(menuContainer.revealingIcons || menuContainer.countingUp ||
                     menuContainer.revealingRows || menuContainer.typingText);
      }
    }
    const auto& sent = netSession.outgoingLines;
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "rs 7 1") != sent.end(), c.tellsTheGuest);
    // Leaving is back in the hub, out of the dead level for good; a guest
    // stays until its host leaves.
    const bool left = c.pagesAfter.back() == 0;
    EXPECT_EQ(currentLevel.levelNumber, left ? 0 : 3);
    if (left) {
      EXPECT_FALSE(currentLevel.gameOverFlag);
    }
  }
}

TEST_F(ScriptedMenu, TheChunkTestPageRefusesBack) {
  setDefaultKeyBinds(0);
  const int back = keyBindings.key(0, 13);
  start([back](input::ScriptedDevices& s) { s.keyDown(1, back); });
  menuContainer.openPage(88, false, false);
  step();
  EXPECT_EQ(menuContainer.currentPage, 88);
  EXPECT_EQ(queuedSounds(), std::vector<int>{161});
}

// A scene's room is built behind the scene's own black: the loading screen
// its build pumps draws no frame, while a room built for a level draws
// them; after the load, a failed one too, the screen draws again. A level a
// menu command starts draws its loading frames even while a scene's load
// still holds the screen.
TEST_F(MenuCommands, AScenesRoomLoadsWithoutLoadingFramesAndAMenuCommandLetsThemDraw) {
  const platform_testing::Restore<bool, double, SceneFade> held{loadingScreen.redrawSuppressed,
                                                                loadingScreen.lastRedraw, sceneFade};
  const platform_testing::AtScopeEnd noScreen([] { loadingScreen.release(); });
  const zarn::testing::CameraRestore camera;
  const std::string chunk = "tmx/bt/std/start.zrlv";
  std::filesystem::create_directories(game.game() / "tmx/bt/std");
  std::filesystem::copy_file(std::filesystem::path(ZARN_GAME_DIR) / chunk, game.game() / chunk);
  RenderContext_DX9& rc = game.testPlatform().useContext(64, 48);
  loadingScreen.init(64, 48);
  levelValues.levelKind = 1;
  // The frames that reach the screen while `load` runs, a loading frame due
  // at its start.
  const auto framesDrawn = [&](const std::function<void()>& load) {
    clearLevelWorld(0);
    loadingScreen.lastRedraw = -1e9;
    const int before = rc.device()->presentCount();
    load();
    return rc.device()->presentCount() - before;
  };
  EXPECT_GT(framesDrawn([&] { loadSceneRoom(chunk); }), 0) << "a room's build pumps the loading screen";
  for (const std::string& name : {chunk, std::string("tmx/bt/std/missing.zrlv")}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(framesDrawn([&] { runSceneCommand({"nil", kSceneLoad, gameClocks.gameClock, name}); }), 0);
    if (name == chunk) {
      EXPECT_EQ(roomGrid.size(), 1u) << "the scene room stands";
    }
    EXPECT_EQ(framesDrawn(pumpLoadingScreen), 1) << "the screen draws after the load";
  }
  struct Case {
    const char* name;
    int code;
  };
  for (const Case& c : {Case{"new game", 10}, Case{"new level drawn at once", 79}}) {
    SCOPED_TRACE(c.name);
    loadingScreen.redrawSuppressed = true;  // a scene's load holds the screen
    runMenuCommand(c.code);
    EXPECT_EQ(framesDrawn(pumpLoadingScreen), 1);
  }
}

TEST_F(ScriptedMenu, AnUnlockedTapePlaysItsScene) {
  tapeRecords = {};
  tapeRecords[4] = {true, true, u"four", u"", "tape_four", 4};
  tapeRecords[9] = {true, true, u"nine", u"", "tape_nine", 9};
  // Their scenes: without them (and without the fallback) the game would end.
  game.folder.write("game/data/scripts/tape_four.ssc", "FOUR|talk|0|0|four|0|0\n");
  game.folder.write("game/data/scripts/tape_nine.ssc", "NINE|talk|0|0|nine|0|0\n");
  for (const int tape : {4, 9}) {
    SCOPED_TRACE(tape);
    sceneScript.reset();
    start([](input::ScriptedDevices& s) { s.keyDown(1, input::key::Space); });
    menuContainer.chosenTape = tape;  // the library opens on it
    menuContainer.openPage(69, false, false);
    step();
    EXPECT_EQ(menuContainer.currentPage, 0);
    ASSERT_TRUE(sceneScript.sceneActive);
    ASSERT_EQ(sceneScript.sceneCommands.size(), 1u);
    EXPECT_EQ(sceneScript.sceneCommands[0].argument, tape == 4 ? "four" : "nine") << "that tape's own scene";
    EXPECT_EQ(queuedSounds(), (std::vector<int>{169, 571}));
  }
}
}  // namespace

namespace {
// The machine, board and multiplayer pages reached through their openers,
// then keys: the page each choice leads to and what its command did.
TEST_F(ScriptedMenu, MachineBoardAndMultiplayerPagesLeadWhereTheirElementsSay) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    unlockState.standardUpgrades.clear();
    progressBanks.memoriaStandard = {};
    runMarks.skulls = {};
    campaignMap.cells.clear();
    campaignMap.cellCounter = 0;
  });
  using input::key::Down;
  using input::key::Right;
  ChoiceBall ball;
  ball.options = {11, 12};
  std::size_t playersBefore = 0;
  struct Case {
    const char* name;
    std::function<void()> open;
    int opened;
    std::vector<int> keys;  // pressed before the confirm
    int pageAfter;
    std::function<bool()> effect;
  };
  const Case cases[] = {
      {"choice ball: the second offer (115)",
       [&] { openChoiceMenu(ball, players[0]->index); },
       8,
       {Down},
       0,
       [&] { return players[0]->items == std::vector<int>{12} && ball.closed; }},
      {"memory index: buy the first entry",
       [] { requestMenuPage(81); },
       81,
       {},
       81,
       [] {
         return progressBanks.memoriaStandard.amount == 5 && unlockState.standardUpgrades[0].level == 1;
       }},
      {"entropy cluster: raise skull 0",
       [] { requestMenuPage(83); },
       83,
       {},
       83,
       [] { return runMarks.skulls[0].level == 1; }},
      {"campaign map: take cell 2 (125)",
       [] {
         campaignMap.cells.clear();
         campaignMap.cellCounter = 0;
         campaignMap.campaignMapColumns = 3;
         for (int i = 0; i < 3; ++i) campaignMap.addCell(610, 40, false);
         requestMenuPage(80);
       },
       80,
       {Right},
       80,
       [] { return menuContainer.campaignMapCell == 2; }},
      {"data bank: the first category",
       [] { menuContainer.openPage(102, false, false); },
       102,
       {},
       103,
       [] { return menuContainer.dataBankCategory == 0; }},
      {"boards: solo",
       [] { menuContainer.openPage(85, false, false); },
       85,
       {},
       86,
       [] { return menuContainer.optionsFromMainMenu && !menuContainer.coopBoards; }},
      {"boards: co-op",
       [] { menuContainer.openPage(84, false, false); },
       84,
       {Down},
       87,
       [] { return !menuContainer.optionsFromMainMenu && menuContainer.coopBoards; }},
      {"board list: speed run",
       [] { menuContainer.openPage(86, false, false); },
       86,
       {},
       90,
       [] { return menuContainer.board.metric == 1 && menuContainer.queryFailed; }},
      {"multiplayer: solo (15)",
       [] { menuContainer.openPage(114, false, false); },
       114,
       {},
       0,
       [] { return playMode.runPlayerCount == 1 && players.size() == 1; }},
      {"multiplayer: couch co-op (16)",
       [] {
         characterChoice.secondCharacterSelection = 3;
         menuContainer.openPage(114, false, false);
       },
       114,
       {Right},
       0,
       [] { return players.size() == 2 && players[1]->character == 3; }},
      {"multiplayer: network, no command",
       [&] {
         playersBefore = players.size();
         menuContainer.openPage(114, false, false);
       },
       114,
       {Right, Right},
       63,
       [&] { return players.size() == playersBefore && lobbyCalls.empty(); }},
      {"domain: public",
       [] { menuContainer.openPage(63, false, false); },
       63,
       {Right},
       65,
       [] { return !menuContainer.hostChoice; }},
      {"join (76)",
       [] { menuContainer.openPage(65, false, false); },
       65,
       {},
       66,
       [] { return lobbyCalls.size() == 1; }},
      {"leave lobby: stay, no command",
       [&] {
         playersBefore = players.size();
         menuContainer.openPage(68, false, false);
       },
       68,
       {},
       0,
       [&] { return playersBefore == 2 && players.size() == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menuContainer = {};
    unlockState.standardUpgrades.assign(1, UnlockEntry{});
    unlockState.standardUpgrades[0].available = true;
    unlockState.standardUpgrades[0].price = 5;
    progressBanks.memoriaStandard.amount = 10;
    runMarks.skulls = {};
    lobbyCalls.clear();
    netSession.queries.clear();
    netSession.searching = false;
    start([&](input::ScriptedDevices& s) {
      int frame = 1;
      for (int key : c.keys) {
        s.keyDown(frame++, key);
        s.keyUp(frame++, key);
      }
      s.keyDown(frame, input::key::Space);
    });
    c.open();
    ASSERT_EQ(menuContainer.currentPage, c.opened);
    for (std::size_t f = 0; f < 2 * c.keys.size() + 1; ++f) step();
    EXPECT_EQ(menuContainer.currentPage, c.pageAfter);
    EXPECT_TRUE(c.effect());
  }
}
}  // namespace

namespace {
// The same pages through the first pad: its directions and its A and B.
TEST_F(ScriptedMenu, ThePadLeadsThroughTheMultiplayerAndBoardPages) {
  using input::PadButton;
  struct Case {
    const char* name;
    int opened;
    std::vector<PadButton> buttons;  // the last one is held until the end
    int pageAfter;
    std::function<bool()> effect;
  };
  const Case cases[] = {
      {"multiplayer: network",
       114,
       {PadButton::DpadRight, PadButton::DpadRight, PadButton::A},
       63,
       [] { return players.size() == 2 && lobbyCalls.empty(); }},
      {"domain: friends", 63, {PadButton::A}, 65, [] { return menuContainer.hostChoice; }},
      {"boards: co-op",
       84,
       {PadButton::DpadDown, PadButton::A},
       87,
       [] { return menuContainer.coopBoards && !menuContainer.optionsFromMainMenu; }},
      {"board list: back", 86, {PadButton::B}, 84, [] { return queuedSounds() == std::vector<int>{177}; }},
      {"leave lobby: leave (15)",
       68,
       {PadButton::DpadDown, PadButton::A},
       0,
       [] { return players.size() == 1 && playMode.runPlayerCount == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menuContainer = {};
    start([&](input::ScriptedDevices& s) {
      int frame = 1;
      for (std::size_t i = 0; i < c.buttons.size(); ++i) {
        s.padButton(frame++, 0, c.buttons[i], true);
        if (i + 1 < c.buttons.size()) s.padButton(frame++, 0, c.buttons[i], false);
      }
    });
    menuContainer.openPage(c.opened, false, false);
    for (std::size_t f = 0; f < 2 * c.buttons.size() - 1; ++f) step();
    EXPECT_EQ(menuContainer.currentPage, c.pageAfter);
    EXPECT_TRUE(c.effect());
  }
}
}  // namespace

namespace {
// A broker the test plays: it welcomes the game's store client and reads what
// the client asks of it, each datagram within a bound only a fault reaches.
struct HandBroker : platform_testing::HeldPort {
  sockaddr_in client{};
  HandBroker() = default;
  HandBroker(const HandBroker&) = delete;
  HandBroker& operator=(const HandBroker&) = delete;
  // The next datagram whose first field is `op`; the others before it go to `passed`.
  std::string next(const std::string& op) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(store::BrokerPeer::kWaitMs);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
              .count();
      pollfd p{socket, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return {};
      char buffer[4096];
      socklen_t length = sizeof client;
      const ssize_t got =
          ::recvfrom(socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&client), &length);
      if (got < 0) continue;
      std::string d(buffer, static_cast<std::size_t>(got));
      if (store::wire::field(d, 0) == op) return d;
      passed.push_back(std::move(d));
    }
  }
  void answer(const std::string& d) {
    ::sendto(socket, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&client), sizeof client);
  }
  std::vector<std::string> passed;
};

// The game's own store client and lobby service, on a hand broker, in place
// of the recording lobby service; put back, and the client gone, at its end.
struct StoreOnHandBroker {
  struct Network : NetworkBase {
    Matching* getMatching() override { return matching.get(); }
    std::unique_ptr<Matching_Steam> matching;
  };
  StoreOnHandBroker() {
    store::ClientSettings client;
    client.userId = 1001;
    client.personaName = "Zo";
    client.brokerPort = broker.port;
    store::setClient(client);
    // The start-up waits for the broker's welcome: the hand broker answers beside it.
    std::thread welcome([this] {
      welcomed = !broker.next("hello").empty();
      broker.answer("welcome");
    });
    started = store::init();
    welcome.join();
    connected = store::deliverUntil([] { return store::brokerConnected(); });
    network.matching = std::make_unique<Matching_Steam>();
    netSession.network = &network;
  }
  ~StoreOnHandBroker() {
    netSession.queries.clear();
    netSession.searching = false;
    netSession.network = savedNetwork;
    network.matching.reset();
    store::setClient(std::nullopt);
  }
  StoreOnHandBroker(const StoreOnHandBroker&) = delete;
  StoreOnHandBroker& operator=(const StoreOnHandBroker&) = delete;
  NetworkBase* savedNetwork = netSession.network;
  HandBroker broker;
  Network network;
  bool started = false, welcomed = false, connected = false;
};

// The domain card chosen on its page decides the lobby the store is asked
// for next: the friends card a friends-only lobby (store type 1), or a search
// among the friends' lobbies only; the public card an open lobby (type 2), or
// a search of the broker's open lobbies. The friends search reads the roster
// the broker sent: the page lists the lobby of the friend who plays this
// game, and the player's pick is the lobby the broker is asked to join.
TEST_F(ScriptedMenu, TheDomainCardDecidesTheLobbyTheStoreIsAskedFor) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // from the domain page on, each pressed and let go
    const char* call;       // what the store client asks the broker for
    const char* field;      // its third field: the type created, the first filter, the lobby joined
  };
  const int Right = input::key::Right, Space = input::key::Space;
  // A friend in another game's lobby, listed first, and one in a lobby of this game.
  const std::uint64_t friendsLobby = (std::uint64_t{8} << 52) | (std::uint64_t{0x40000} << 32) | 77;
  const std::uint64_t otherGamesLobby = friendsLobby + 1;
  const std::string friendsLobbyId = std::to_string(friendsLobby);
  const Case cases[] = {
      {"friends, host", {Space, Right, Space}, "create", "1"},
      {"public, host", {Right, Space, Right, Space}, "create", "2"},
      {"friends, join", {Space, Space, Space}, "join", friendsLobbyId.c_str()},
      {"public, join", {Right, Space, Space}, "list", "gameType\t1"},
  };
  // The search's answer opens the lobby page through the game's side of the pump.
  const platform_testing::Restore<NetPumpWorld*> pumpWorld{netPumpWorld};
  netPumpWorld = &gamePumpWorld;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menuContainer = {};
    StoreOnHandBroker store;
    ASSERT_NE(store.broker.port, 0);
    ASSERT_TRUE(store.started && store.welcomed);
    ASSERT_TRUE(store.connected) << store::brokerError();
    store.broker.answer("roster\n1\n0\n1\n1003\t" + std::to_string(store::appId() + 1) + "\t" +
                        std::to_string(otherGamesLobby) + "\tBo\n1002\t" + std::to_string(store::appId()) +
                        "\t" + friendsLobbyId + "\tAnn");
    ASSERT_TRUE(store::deliverUntil([] { return store::friendCount() == 2; }));
    start([&](input::ScriptedDevices& s) {
      int frame = 1;
      for (int key : c.keys) {
        s.keyDown(frame++, key);
        s.keyUp(frame++, key);
      }
    });
    // The network card of the multiplayer page leads to the domain page.
    menuContainer.openPage(63, false, false);
    for (std::size_t f = 0; f < 2 * c.keys.size() + 1; ++f) {
      step();
      updateNetwork();
    }
    // What the client says next is the test's own word: the game's calls
    // came before it.
    ASSERT_NE(store::createLobby(2, 7), 0u);
    const std::string sentinel = store.broker.next("create");
    if (std::string(c.call) == "create") {
      EXPECT_EQ(store::wire::field(sentinel, 2), c.field);
      EXPECT_EQ(store::wire::field(sentinel, 3), "2");  // the game's, not the test's
      continue;
    }
    ASSERT_EQ(store::wire::field(sentinel, 3), "7");
    std::vector<std::string> calls;
    for (const std::string& d : store.broker.passed)
      if (store::wire::field(d, 0) != "alive")
        calls.push_back(store::wire::field(d, 0) + " " + store::wire::field(d, 2));
    // A friends search asks the broker for no list (the keep-alives ask nothing).
    EXPECT_EQ(calls, std::vector<std::string>{std::string(c.call) + " " + c.field});
  }
}
}  // namespace

namespace {
// Pages the world update's machine requests and the main loop's system
// messages open, then one key: the page each leads to and what its command
// did; for a run start page, what the world update's next frames make of
// the answer (the run starts, or a backed-out request is dropped, and the
// page does not open again).
TEST_F(ScriptedMenu, MachineRequestsAndSystemMessagesOpenTheirPages) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    machineRequest.clear();
    loopRequests.weeklyEntryState = 0;
    game.testPlatform().setNetwork(nullptr);
  });
  Machine bossRush(180, 58), coopDaily(180, 55), coopWeekly(180, 57), seeded(180, 60);
  struct ServerClock : NetworkBase {
    bool getServerTime(std::int64_t& out) override {
      out = 1797422400;  // a Wednesday noon
      return true;
    }
  } clock;
  game.testPlatform().setNetwork(&clock);
  auto request = [](Machine& m) {
    loopRequests.weeklyEntryState = 1;  // today's co-op daily already looked up
    machineRequest.set(&m, 0, 0);
    runMachineRequest();
  };
  struct Case {
    const char* name;
    std::function<void()> open;
    int opened;
    std::vector<int> keys;
    int pageAfter;
    std::function<bool()> effect;
    int answer = input::key::Space;  // the key pressed last
  };
  auto ruleRequested = [] { return machineRequest.partyReady; };
  setDefaultKeyBinds(0);
  const int back = keyBindings.key(0, 13);
  auto runStarts = [] {
    if (!machineRequest.partyReady) return false;
    updateWorld();
    const bool started =
        playMode.gameMode == 7 && currentLevel.levelTransition && machineRequest.machine == nullptr;
    updateWorld();
    const bool once = menuContainer.currentPage == 0;
    currentLevel.levelTransition = false;
    playMode.gameMode = 0;
    return started && once;
  };
  auto requestDropped = [] {
    if (!menuContainer.resetInteraction) return false;
    updateWorld();
    return menuContainer.currentPage == 0 && machineRequest.machine == nullptr &&
           !menuContainer.resetInteraction && !currentLevel.levelTransition;
  };
  const Case cases[] = {
      {"boss rush machine: play (83)",
       [&] {
         machineRequest.set(&bossRush, 0, 0);
         runMachineRequest();
       },
       77,
       {},
       0,
       ruleRequested},
      {"boss rush machine: back, the request dropped",
       [&] {
         machineRequest.set(&bossRush, 0, 0);
         runMachineRequest();
       },
       77,
       {},
       0,
       requestDropped,
       back},
      {"co-op daily machine: play (83), the run starts", [&] { request(coopDaily); }, 75, {}, 0, runStarts},
      {"co-op weekly machine: play (83)", [&] { request(coopWeekly); }, 76, {}, 0, ruleRequested},
      {"seeded run machine: nothing selected, the seed read from the text",
       [&] {
         menuContainer.seedText = "zz";
         request(seeded);
       },
       78,
       {},
       78,
       [] { return menuContainer.seedFromText && runCourse.runSeed == 35 * 36 + 35; }},
      {"the peer left during a run: continue",
       [] {
         currentLevel.levelNumber = 2;
         coopState.netNotice = 5;
         showNetworkNotice();
       },
       124,
       {},
       0,
       [] { return currentLevel.levelNumber == 2; }},
      {"the lobby was left in the hub: no entry",
       [] {
         netSession.leftLobby = true;
         showNetworkNotice();
       },
       125,
       {},
       125,
       [] { return menuContainer.previousPage == 0; }},
      {"the lobby was left during a run: back to the ark (91)",
       [] {
         currentLevel.levelNumber = 3;
         netSession.leftLobby = true;
         showNetworkNotice();
       },
       125,
       {},
       0,
       [] { return currentLevel.levelNumber == 0; }},
      {"controller lost in play: connected again (33)",
       [] {
         menuContainer.currentPage = 0;
         menuContainer.showSystemMessage(3);
       },
       119,
       {},
       119,
       [] { return menuContainer.previousPage == 119; }},
      {"network error in the hub: continue",
       [] { menuContainer.showSystemMessage(6); },
       122,
       {},
       0,
       [] { return currentLevel.levelNumber == -1 && menuContainer.previousPage == 122; }},
      {"the client left in the hub: continue",
       [] {
         coopState.netNotice = 7;
         showNetworkNotice();
       },
       123,
       {},
       0,
       [] { return currentLevel.levelNumber == -1 && menuContainer.previousPage == 123; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menuContainer = {};
    start([&](input::ScriptedDevices& s) {
      int frame = 1;
      for (int key : c.keys) {
        s.keyDown(frame++, key);
        s.keyUp(frame++, key);
      }
      s.keyDown(frame, c.answer);
    });
    c.open();
    ASSERT_EQ(menuContainer.currentPage, c.opened);
    for (std::size_t f = 0; f < 2 * c.keys.size() + 1; ++f) step();
    EXPECT_EQ(menuContainer.currentPage, c.pageAfter);
    EXPECT_TRUE(c.effect());
    currentLevel.levelNumber = -1;
    machineRequest.clear();
  }
  // Outside a level the peer's leaving opens nothing, and the notice is gone.
  menuContainer = {};
  menu_testing::placePageMark();
  coopState.netNotice = 5;
  showNetworkNotice();
  EXPECT_EQ(menuContainer.currentPage, 0);
  EXPECT_EQ(coopState.netNotice, 0);
  EXPECT_TRUE(menu_testing::pageMarkStands());
}
}  // namespace

namespace {
// Enter while typing a seed ends the typing: the dispatcher splits the typed
// seed, the modifiers of its mask come on and the seed page opens again.
TEST_F(ScriptedMenu, EnterWhileTypingASeedReopensTheSeedPageWithItsModifiers) {
  const platform_testing::Restore seeds(runCourse.runSeed, runCourse.rolledSeed);
  start([](input::ScriptedDevices& s) { s.keyDown(1, input::key::Enter); });
  clearSkulls();
  menuContainer.openPage(78, false, false);
  MenuElement* box = nullptr;
  for (const auto& e : menuContainer.elements)
    if (e->kind == 48) box = e.get();
  ASSERT_NE(box, nullptr);
  menuContainer.selectedElement = box;
  menuContainer.editing = true;
  const std::uint64_t typed = 6 * 10000000000ULL + 12345;  // modifiers 1 and 2
  std::string text;
  for (std::uint64_t v = typed; v; v /= 36) {
    const int d = static_cast<int>(v % 36);
    text.insert(text.begin(), static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
  }
  menuContainer.seedText = text;
  step();
  EXPECT_EQ(menuContainer.currentPage, 79);
  EXPECT_FALSE(menuContainer.editing);
  EXPECT_EQ(static_cast<std::uint64_t>(runCourse.runSeed), typed);
  EXPECT_EQ(runCourse.rolledSeed, 12345u);
  EXPECT_EQ(activeSkullMask(), 6 * 10000000000ULL);
  const auto sounds = queuedSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 173), sounds.end());
}

// A player using a run machine makes it the pending run start, whose page the
// world update's run start stage opens; another machine used meanwhile
// changes nothing.
TEST_F(ScriptedMenu, UsingARunMachineOpensItsPageThroughTheWorldUpdate) {
  b2World world{b2Vec2(0, 0)};
  const std::vector<b2Vec2> outline = {{10, 3}, {10, 0}, {14, 0}, {14, 3}};
  Machine bossRush(&world, 1, 58, false, outline), seeded(&world, 2, 60, false, outline);
  // No request is left pointing at the machines, however the test ends.
  const platform_testing::AtScopeEnd unrequested{[] { machineRequest.clear(); }};
  sPlayer& p = *players[0];
  p.interactPressed = true;
  touchMachine(p, bossRush, *bossRush.getBody()->GetFixtureList());
  EXPECT_EQ(machineRequest.machine, &bossRush);
  EXPECT_EQ(machineRequest.kind, 58);
  runMachineRequest();
  EXPECT_EQ(menuContainer.currentPage, 77);
  p.interactPressed = true;
  touchMachine(p, seeded, *seeded.getBody()->GetFixtureList());
  EXPECT_EQ(machineRequest.machine, &bossRush);
  EXPECT_EQ(machineRequest.kind, 58);
}

}  // namespace

namespace {
// The front, options and small pages driven like a player would: opened the
// way the game opens them, a few direction presses on the keyboard or the
// first pad, then back.
TEST_F(ScriptedMenu, EveryFrontAndSmallPageTakesDirectionsAndLeavesByBack) {
  const platform_testing::AtScopeEnd cleanUp([&] { runValues.runProgress = 0; });
  using input::key::Down;
  using input::key::Right;
  using input::key::Up;
  enum Device { kKeys, kPad };
  struct Case {
    const char* name;
    std::function<void()> open;
    int opened;
    Device device;
    std::vector<int> keys;  // keyboard keys, or the pad's directions as 0 down, 1 right, 2 up
    bool moves;             // the keys take the selection elsewhere
    int afterBack;          // the page back leads to
    int afterKeys = -1;     // the page the keys lead to when not the opened one: a tab
  };
  const auto page = [](int p, bool fromMain = false) {
    return [p, fromMain] {
      menuContainer.optionsFromMainMenu = fromMain;
      menuContainer.openPage(p, false, false);
    };
  };
  const auto through = [](int from, int target) {
    // The element of page `from` that leads to `target`, activated.
    return [from, target] {
      menuContainer.openPage(from, false, false);
      for (const auto& e : menuContainer.elements)
        if (e->targetPage == target) {
          menuContainer.selectedElement = e.get();
          runMenuCommand(menuContainer.activate(e.get()));
          return;
        }
    };
  };
  const Case cases[] = {
      {"settings from the pause page", through(3, 9), 9, kKeys, {Down, Down}, true, 3},
      {"settings, by the pad", page(9), 9, kPad, {0, 0}, true, 3},
      {"settings: right while no value is edited", page(9), 9, kKeys, {Right}, false, 3},
      {"quick settings", page(10), 10, kKeys, {Down}, true, 3},
      {"main menu settings", through(24, 11), 11, kKeys, {Down}, true, 24},
      {"main menu settings 12", page(12), 12, kKeys, {Down}, true, 24},
      {"advanced options", page(13, true), 13, kKeys, {Down}, true, 11},
      {"controls 1 from settings", through(9, 16), 16, kKeys, {Down, Right}, true, 9},
      {"controls 2 from the main menu", page(17, true), 17, kPad, {0, 1}, true, 11},
      {"page 21", page(21), 21, kKeys, {Down}, true, 21},
      {"character choice 38", page(38), 38, kKeys, {Right}, true, 0},
      {"character choice 39", page(39), 39, kKeys, {Right}, true, 39},
      {"character choice 40", page(40), 40, kPad, {1}, true, 40},
      {"character choice 41", page(41), 41, kKeys, {Right}, true, 41},
      {"character choice 42", page(42), 42, kKeys, {Right}, true, 42},
      {"loadout choice 52: down onto the next slot's tab", page(52), 52, kKeys, {Down}, true, 55, 55},
      {"loadout choice 53: down onto the next slot's tab", page(53), 53, kKeys, {Down}, true, 55, 55},
      {"loadout choice 54: down onto the next slot's tab", page(54), 54, kKeys, {Down}, true, 55, 55},
      {"loadout choice 55", page(55), 55, kKeys, {Down}, true, 55},
      {"loadout choice 56", page(56), 56, kKeys, {Down}, true, 56},
      {"loadout choice 57", page(57), 57, kPad, {0}, true, 57},
      {"network message 118",
       [] {
         menuContainer.openPage(24, false, false);
         menuContainer.openPage(118, false, false);
       },
       118,
       kKeys,
       {Down},
       false,
       24},
      {"network message 128", page(128), 128, kKeys, {Down}, false, 128},
      {"network message 132", page(132), 132, kKeys, {Down}, false, 132},
      {"network message 133", page(133), 133, kPad, {0}, false, 133},
      {"network message 134", page(134), 134, kKeys, {Up}, false, 134},
      {"network message 135", page(135), 135, kKeys, {Up}, false, 135},
      {"network message 136", page(136), 136, kKeys, {Up}, false, 136},
      {"single button 150", page(150), 150, kKeys, {Down}, false, 150},
      {"developer list 155", page(155), 155, kKeys, {Down, Down}, true, 9},
      {"developer list 156", page(156), 156, kKeys, {Down}, true, 0},
      {"test chunks 157", page(157), 157, kKeys, {Down}, true, 157},
      {"test chunks 158", page(158), 158, kPad, {0}, true, 0},
      {"credits 59", page(59), 59, kKeys, {Down}, false, 24},
      {"credits 60", page(60), 60, kPad, {0}, false, 0},
      {"waiting for the editor 159", page(159), 159, kKeys, {Down}, false, 0},
      {"the editor did not start 160", page(160), 160, kPad, {0}, false, 0},
  };
  setDefaultKeyBinds(0);
  const int backKey = keyBindings.key(0, 13);
  constexpr input::PadButton kPadDirections[] = {input::PadButton::DpadDown, input::PadButton::DpadRight,
                                                 input::PadButton::DpadUp};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menuContainer = {};
    runValues.runProgress = 0;
    start([&](input::ScriptedDevices& s) {
      int frame = 1;
      for (int key : c.keys) {
        if (c.device == kKeys) {
          s.keyDown(frame++, key);
          s.keyUp(frame++, key);
        } else {
          s.padButton(frame++, 0, kPadDirections[key], true);
          s.padButton(frame++, 0, kPadDirections[key], false);
        }
      }
      if (c.device == kKeys)
        s.keyDown(frame, backKey);
      else
        s.padButton(frame, 0, input::PadButton::B, true);
    });
    c.open();
    ASSERT_EQ(menuContainer.currentPage, c.opened);
    const MenuElement* first = menuContainer.selectedElement;
    for (std::size_t f = 0; f < 2 * c.keys.size(); ++f) step();
    EXPECT_EQ(menuContainer.currentPage, c.afterKeys < 0 ? c.opened : c.afterKeys);
    EXPECT_EQ(menuContainer.selectedElement != first, c.moves)
        << "selected kind " << (menuContainer.selectedElement ? menuContainer.selectedElement->kind : -1);
    step();
    EXPECT_EQ(menuContainer.currentPage, c.afterBack);
  }
}
}  // namespace

namespace {
// The pause page with the README's keys: Down goes from the loadout through
// the augments to the buttons at the bottom, Right along them to "Endrun",
// Space chooses it; from a fresh pause page the back key (Z) is the way
// back to play.
TEST_F(ScriptedMenu, ThePausePageLeadsDownToItsButtonsAndBackToPlay) {
  using namespace input::key;
  const int keys[] = {Down, Down, Down, Right, Right, Space};
  start([&](input::ScriptedDevices& s) {
    int frame = 1;
    for (const int key : keys) {
      s.keyDown(frame++, key);
      s.keyUp(frame++, key);
    }
    s.keyDown(frame, Z);
  });
  openPauseMenu(*players[0]);
  ASSERT_EQ(menuContainer.currentPage, 3);
  ASSERT_TRUE(menuContainer.selectedElement);
  EXPECT_EQ(menuContainer.selectedElement->kind, 24);  // the primary weapon's card
  const auto selected = [] { return menuContainer.selectedElement; };
  std::vector<int> kinds;
  for (int i = 0; i < 6; ++i) {  // the three Downs
    step();
    if (i % 2 == 0) kinds.push_back(selected() ? selected()->kind : -1);
  }
  EXPECT_EQ(kinds, (std::vector<int>{23, 22, 10}));  // a fusion card, an augment card, a button
  ASSERT_TRUE(selected());
  EXPECT_EQ(selected()->targetPage, 0);  // "Continue"
  for (int i = 0; i < 4; ++i) step();
  ASSERT_TRUE(selected());
  EXPECT_EQ(selected()->targetPage, 44);  // "Endrun"
  step();
  step();
  EXPECT_EQ(menuContainer.currentPage, 44);
  openPauseMenu(*players[0]);
  ASSERT_EQ(menuContainer.currentPage, 3);
  step();
  EXPECT_EQ(menuContainer.currentPage, 0);
}

// The community chat logo is drawn over the main menu's empty row, in a
// rectangle a row and a half high: the stand-in picture keeps its mark inside
// that row's button, so the rows above and below it stay readable.
TEST_F(ScriptedMenu, TheMainMenusChatLogoStaysInsideItsRow) {
  const platform_testing::Restore<int> language{options.language};
  options.language = 0;
  menuContainer.openPage(24, false, false);
  const float W = static_cast<float>(menuContainer.screenWidth),
              H = static_cast<float>(menuContainer.screenHeight);
  const float unit = menuContainer.layout.unit;
  const MenuElement *logo = nullptr, *community = nullptr, *chat = nullptr, *exit = nullptr;
  for (const auto& e : menuContainer.elements) {
    if (e->kind == 12 && e->x == 0.23f * W - 0.6f * unit && e->y == 0.375f * H + 5 * 0.07f * H)
      logo = e.get();
    if (e->action == 68) community = e.get();
    if (e->action == 71) chat = e.get();
    if (e->action == 102) exit = e.get();
  }
  ASSERT_TRUE(logo && community && chat && exit);
  std::ifstream in(std::filesystem::path(ZARN_GAME_DIR) / "img/UI/menu/menu_community_chat.png",
                   std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto picture =
      raster::decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(picture);
  // The drawn rectangle of the picture's opaque pixels.
  float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x) {
      if (raster::alpha(picture->at(x, y)) == 0) continue;
      left = std::min(left,
                      logo->x + logo->width * static_cast<float>(x) / static_cast<float>(picture->width()));
      right = std::max(
          right, logo->x + logo->width * static_cast<float>(x + 1) / static_cast<float>(picture->width()));
      top = std::min(top,
                     logo->y + logo->height * static_cast<float>(y) / static_cast<float>(picture->height()));
      bottom = std::max(
          bottom, logo->y + logo->height * static_cast<float>(y + 1) / static_cast<float>(picture->height()));
    }
  ASSERT_LT(top, bottom) << "the logo shows nothing";
  EXPECT_GE(top, chat->y);
  EXPECT_LE(bottom, chat->y + chat->height);
  EXPECT_GE(left, chat->x);
  EXPECT_LE(right, chat->x + chat->width);
  // Its neighbours' buttons keep clear of it.
  EXPECT_LE(community->y + community->height, top + 0.5f);
  EXPECT_GE(exit->y, bottom - 0.5f);
}

// The chunk test's end page with the game's own texts: its replay button
// reads as a word, and nothing there is a missing text.
TEST_F(ScriptedMenu, TheChunkTestPageReadsTheStandInTexts) {
  const TextTable savedTexts = textTable;
  const platform_testing::AtScopeEnd cleanUp([&] { textTable = savedTexts; });
  registerTextKeys();
  const std::string bytes = standInTexts();
  ASSERT_FALSE(bytes.empty()) << "the stand-in texts are not generated";
  parseTextTable(bytes, 0, textTable);
  commitTextTables();
  menuContainer.openPage(88, false, false);
  int replays = 0;
  for (const auto& e : menuContainer.elements) {
    if (!e->label) continue;
    EXPECT_NE(e->label->display, u"ERRSTR") << "kind " << e->kind << " action " << e->action;
    if (e->action == 34) {
      ++replays;
      EXPECT_EQ(e->label->display, u"Replay");
    }
  }
  EXPECT_EQ(replays, 1);
}

// Every page reached the way the game reaches it, and each of its elements
// chosen in turn by a confirm (the Space key, then the first pad's A): the
// page it leads to and the command the menu step handed on, as one table.
// The two devices give the same table.
TEST_F(ScriptedMenu, EachPagesElementsLeadWhereTheTableSays) {
  // The developer's scene test loads a scene script; without one the game
  // ends, so the game folder holds an empty fallback.
  std::filesystem::create_directories("data/scripts");
  std::ofstream("data/scripts/fallback.ssc").close();
  // Each known text reads as its key, so the table names the elements: the
  // registered keys and those the stand-in texts hold by key alone.
  const TextTable savedTexts = textTable;
  const platform_testing::AtScopeEnd cleanUp([&] {
    unlockState.standardUpgrades.clear();
    progressBanks.memoriaStandard = {};
    campaignMap.cells.clear();
    campaignMap.cellCounter = 0;
    game.testPlatform().setNetwork(nullptr);
    textTable = savedTexts;
  });
  registerTextKeys();
  for (const auto& [key, id] : textTable.keyIds) {
    const std::u16string name(key.begin(), key.end());
    textTable.liveByKey.insert_or_assign(key, name);
    if (id >= 0 && id < static_cast<std::int32_t>(textTable.liveById.size()))
      textTable.liveById[static_cast<std::size_t>(id)] = name;
  }
  TextTable standIn;
  parseTextTable(standInTexts(), 0, standIn);
  for (const auto& entry : standIn.pendingByKey)
    textTable.liveByKey.insert_or_assign(entry.first, std::u16string(entry.first.begin(), entry.first.end()));
  b2World world{b2Vec2(0, 0)};
  const std::vector<b2Vec2> outline = {{10, 3}, {10, 0}, {14, 0}, {14, 3}};
  ChoiceBall ball;
  ball.options = {11, 12};
  Machine bossRush(180, 58), coopDaily(180, 55), coopWeekly(180, 57), seeded(180, 60);
  struct ServerClock : NetworkBase {
    bool getServerTime(std::int64_t& out) override {
      out = 1797422400;  // a Wednesday noon
      return true;
    }
  } clock;
  const auto useStand = [&](int kind) {
    Machine stand(&world, 1, kind, false, outline);
    sPlayer& p = *players[0];
    p.interactPressed = true;
    touchMachine(p, stand, *stand.getBody()->GetFixtureList());
  };
  const auto request = [](Machine& m) {
    loopRequests.weeklyEntryState = 1;  // today's co-op daily already looked up
    machineRequest.set(&m, 0, 0);
    runMachineRequest();
  };
  // The network and session code's notices (5, 7, 9) go through the main
  // loop's hand-over; nothing in the game raises 3 and 6 yet.
  const auto message = [](int m, int level) {
    return [m, level] {
      currentLevel.levelNumber = level;
      menuContainer.currentPage = 0;
      if (m == 3 || m == 6) {
        menuContainer.showSystemMessage(m);
      } else {
        coopState.netNotice = m;
        showNetworkNotice();
      }
    };
  };
  const auto role = [](int r, void (*end)()) {
    return [r, end] {
      netSession.role = r;
      end();
    };
  };
  const auto page = [](int p) { return [p] { menuContainer.openPage(p, false, false); }; };
  // The first element that leads to `target`, chosen.
  const auto choose = [](int target) {
    for (const auto& e : menuContainer.elements)
      if (e && e->targetPage == target) {
        menuContainer.activate(e.get());
        return;
      }
  };
  const auto unsent = [](void (*end)(), int confirms) {
    return [end, confirms] {
      playMode.gameMode = 7;
      menuContainer.uploadState = 1;
      end();
      for (int i = 0; i < confirms; ++i) menuContainer.activate(menuContainer.selectedElement);
    };
  };
  struct Opener {
    const char* name;
    std::function<void()> open;
  };
  const Opener openers[] = {
      {"choice ball", [&] { openChoiceMenu(ball, 0); }},
      {"pause alone", [] { openPauseMenu(*players[0]); }},
      {"pause online",
       [] {
         netSession.role = 1;
         openPauseMenu(*players[0]);
       }},
      {"lost run", role(0, &endRunLost)},
      {"won run", role(0, &endRunWon)},
      {"lost run, revealed",
       [] {
         endRunLost();
         menuContainer.activate(menuContainer.selectedElement);
       }},
      {"lost challenge run, score unsent, revealed", unsent(&endRunLost, 1)},
      {"won challenge run, score unsent, revealed", unsent(&endRunWon, 1)},
      {"leaving with the score unsent", unsent(&endRunLost, 2)},
      {"lost run, guest", role(2, &endRunLost)},
      {"won run, guest", role(2, &endRunWon)},
      {"end the run?",
       [&] {
         openPauseMenu(*players[0]);
         choose(44);
       }},
      {"end the challenge run?",
       [&] {
         playMode.gameMode = 11;
         openPauseMenu(*players[0]);
         choose(44);
       }},
      {"editor test end",
       [&] {
         menuFlags.editorTestRun = true;
         useStand(63);
       }},
      {"map stand",
       [&] {
         campaignMap.campaignMapColumns = 3;
         for (int i = 0; i < 3; ++i) campaignMap.addCell(610, 40, false);
         useStand(13);
       }},
      {"memory index stand", [&] { useStand(10); }},
      {"entropy stand", [&] { useStand(11); }},
      {"second player's entropy stand", [&] { useStand(47); }},
      {"save-and-quit stand", [&] { useStand(32); }},
      {"co-op daily machine", [&] { request(coopDaily); }},
      {"co-op weekly machine", [&] { request(coopWeekly); }},
      {"boss rush machine", [&] { request(bossRush); }},
      {"seeded run machine", [&] { request(seeded); }},
      {"controller lost", message(3, 2)},
      {"network error", message(6, 2)},
      {"guest left, hub", message(7, 0)},
      {"guest left, level", message(7, 2)},
      {"peer left, level", message(5, 2)},
      {"lobby lost, level", message(9, 2)},
      {"lobby lost, hub", message(9, 0)},
      // No opener in the game yet: opened directly.
      {"leave lobby", page(68)},
      {"tape library", page(69)},
      {"co-op boards", page(84)},
      {"player count", page(114)},
      {"level info", page(107)},
  };
  // The tape library lists no tape unless an earlier test left some listed.
  const platform_testing::Restore tapes(tapeRecords);
  const auto prepare = [&] {
    MenuCommands::TearDown();
    MenuCommands::SetUp();
    tapeRecords = {};
    game.testPlatform().setNetwork(&clock);
    netSession.role = 0;
    menuFlags.editorTestRun = false;
    unlockState.standardUpgrades.assign(1, UnlockEntry{});
    unlockState.standardUpgrades[0].available = true;
    unlockState.standardUpgrades[0].price = 5;
    progressBanks.memoriaStandard.amount = 10;
    runMarks.skulls = {};
    campaignMap.cells.clear();
    campaignMap.cellCounter = 0;
    machineRequest.clear();
    loopRequests.weeklyEntryState = 0;
    crt::srand(7);
  };
  const auto label = [](const MenuElement& e) {
    const std::string what = crt::format("kind %d index %d", e.kind, e.index);
    return e.label && !e.label->display.empty() ? crt::narrow(e.label->display) + ", " + what : what;
  };
  const std::string record = (game.folder.path() / "menu.record").string();
  std::string byDevice[2];
  for (int device = 0; device < 2; ++device) {
    std::string& table = byDevice[device];
    for (const Opener& o : openers) {
      for (std::size_t i = 0;; ++i) {
        prepare();
        start([device](input::ScriptedDevices& s) {
          if (device == 0)
            s.keyDown(1, input::key::Space);
          else
            s.padButton(1, 0, input::PadButton::A, true);
        });
        o.open();
        const int opened = menuContainer.currentPage;
        std::vector<MenuElement*> choices;
        for (const auto& e : menuContainer.elements)
          if (e && !e->isUnselectable() && e->visible) choices.push_back(e.get());
        if (i == 0 && choices.empty()) table += crt::format("%s: %d: nothing to choose\n", o.name, opened);
        if (i >= choices.size()) break;
        MenuElement& chosen = *choices[i];
        const std::string text = label(chosen);
        menuContainer.selectedElement = &chosen;
        ASSERT_TRUE(openMenuRecord(record));
        step();
        recordMenuFrame();
        closeMenuRecord();
        std::ifstream in(record);
        std::string line;
        std::getline(in, line);
        const auto at = line.find(" command ");
        const int command = at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 9);
        table += crt::format("%s: %d: \"%s\" -> %d / %d\n", o.name, opened, text.c_str(),
                             menuContainer.currentPage, command);
      }
    }
  }
  EXPECT_EQ(byDevice[1], byDevice[0]);
  const std::string expected = R"table(
choice ball: 8: "kind 10 index 0" -> 0 / 115
choice ball: 8: "kind 10 index 1" -> 0 / 115
pause alone: 3: "kind 24 index 0" -> 3 / 0
pause alone: 3: "kind 23 index 0" -> 4 / 0
pause alone: 3: "kind 23 index 1" -> 4 / 0
pause alone: 3: "kind 23 index 2" -> 4 / 0
pause alone: 3: "kind 23 index 8" -> 4 / 0
pause alone: 3: "kind 23 index 9" -> 4 / 0
pause alone: 3: "kind 23 index 10" -> 4 / 0
pause alone: 3: "kind 23 index 3" -> 4 / 0
pause alone: 3: "kind 23 index 4" -> 4 / 0
pause alone: 3: "kind 23 index 5" -> 4 / 0
pause alone: 3: "kind 23 index 6" -> 4 / 0
pause alone: 3: "kind 23 index 7" -> 4 / 0
pause alone: 3: "kind 22 index 0" -> 3 / 0
pause alone: 3: "mscontinue, kind 10 index 0" -> 0 / 0
pause alone: 3: "mssettings, kind 10 index 0" -> 9 / 0
pause alone: 3: "msendrun, kind 10 index 0" -> 44 / 0
pause online: 104: "kind 44 index 0" -> 103 / 0
pause online: 104: "kind 44 index 1" -> 103 / 0
pause online: 104: "kind 44 index 2" -> 103 / 0
pause online: 104: "kind 44 index 3" -> 103 / 0
pause online: 104: "kind 44 index 4" -> 103 / 0
pause online: 104: "kind 44 index 5" -> 103 / 0
pause online: 104: "kind 44 index 6" -> 103 / 0
pause online: 104: "kind 44 index 7" -> 103 / 0
lost run: 32: "msbacktoark, kind 10 index 0" -> 32 / 0
won run: 33: "msbacktoark, kind 10 index 0" -> 33 / 0
lost run, revealed: 32: "msbacktoark, kind 10 index 0" -> 0 / 63
lost challenge run, score unsent, revealed: 32: "msbacktoark, kind 10 index 0" -> 36 / 0
won challenge run, score unsent, revealed: 33: "msbacktoark, kind 10 index 0" -> 36 / 0
leaving with the score unsent: 36: "msnonotreally, kind 10 index 0" -> 32 / 0
leaving with the score unsent: 36: "msyesreallyquit, kind 10 index 0" -> 0 / 63
lost run, guest: 34: nothing to choose
won run, guest: 35: nothing to choose
end the run?: 44: "msnonotreally, kind 10 index 0" -> 3 / 0
end the run?: 44: "msyesreallyquit, kind 10 index 0" -> 24 / 91
end the challenge run?: 44: "msnonotreally, kind 10 index 0" -> 3 / 0
end the challenge run?: 44: "msyesreallyquit, kind 10 index 0" -> 24 / 91
end the challenge run?: 44: "msquickrestart, kind 10 index 0" -> 0 / 94
editor test end: 88: "menu_replay, kind 10 index 0" -> 0 / 34
editor test end: 88: "msback, kind 10 index 0" -> 24 / 91
map stand: 80: "kind 26 index 1" -> 80 / 125
map stand: 80: "kind 26 index 2" -> 80 / 125
map stand: 80: "kind 26 index 3" -> 80 / 125
map stand: 80: "msback, kind 10 index 0" -> 0 / 85
memory index stand: 81: "kind 58 index 0" -> 81 / 0
memory index stand: 81: "msback, kind 10 index 0" -> 0 / 0
entropy stand: 83: "kind 21 index 0" -> 83 / 0
entropy stand: 83: "kind 20 index 0" -> 83 / 0
entropy stand: 83: "kind 21 index 2" -> 83 / 0
entropy stand: 83: "kind 20 index 2" -> 83 / 0
entropy stand: 83: "kind 21 index 5" -> 83 / 0
entropy stand: 83: "kind 20 index 5" -> 83 / 0
entropy stand: 83: "kind 21 index 7" -> 83 / 0
entropy stand: 83: "kind 20 index 7" -> 83 / 0
entropy stand: 83: "kind 21 index 10" -> 83 / 0
entropy stand: 83: "kind 20 index 10" -> 83 / 0
entropy stand: 83: "kind 21 index 11" -> 83 / 0
entropy stand: 83: "kind 20 index 11" -> 83 / 0
entropy stand: 83: "kind 21 index 14" -> 83 / 0
entropy stand: 83: "kind 20 index 14" -> 83 / 0
entropy stand: 83: "kind 21 index 16" -> 83 / 0
entropy stand: 83: "kind 20 index 16" -> 83 / 0
entropy stand: 83: "msback, kind 10 index 0" -> 0 / 0
second player's entropy stand: 83: "kind 21 index 0" -> 83 / 0
second player's entropy stand: 83: "kind 20 index 0" -> 83 / 0
second player's entropy stand: 83: "kind 21 index 2" -> 83 / 0
second player's entropy stand: 83: "kind 20 index 2" -> 83 / 0
second player's entropy stand: 83: "kind 21 index 5" -> 83 / 0
second player's entropy stand: 83: "kind 20 index 5" -> 83 / 0
second player's entropy stand: 83: "kind 21 index 7" -> 83 / 0
second player's entropy stand: 83: "kind 20 index 7" -> 83 / 0
second player's entropy stand: 83: "kind 21 index 10" -> 83 / 0
second player's entropy stand: 83: "kind 20 index 10" -> 83 / 0
second player's entropy stand: 83: "kind 21 index 11" -> 83 / 0
second player's entropy stand: 83: "kind 20 index 11" -> 83 / 0
second player's entropy stand: 83: "kind 21 index 14" -> 83 / 0
second player's entropy stand: 83: "kind 20 index 14" -> 83 / 0
second player's entropy stand: 83: "kind 21 index 16" -> 83 / 0
second player's entropy stand: 83: "kind 20 index 16" -> 83 / 0
second player's entropy stand: 83: "msback, kind 10 index 0" -> 0 / 0
save-and-quit stand: 100: "msrn5, kind 10 index 0" -> 0 / 0
save-and-quit stand: 100: "msyy3, kind 10 index 0" -> 0 / 103
co-op daily machine: 75: "msplay, kind 10 index 0" -> 0 / 83
co-op daily machine: 75: "msback, kind 10 index 0" -> 0 / 85
co-op weekly machine: 76: "msplay, kind 10 index 0" -> 0 / 83
co-op weekly machine: 76: "msback, kind 10 index 0" -> 0 / 85
boss rush machine: 77: "kind 19 index 0" -> 77 / 0
boss rush machine: 77: "kind 19 index 1" -> 77 / 0
boss rush machine: 77: "kind 19 index 2" -> 77 / 0
boss rush machine: 77: "kind 19 index 3" -> 77 / 0
boss rush machine: 77: "kind 19 index 4" -> 77 / 0
boss rush machine: 77: "kind 19 index 5" -> 77 / 0
boss rush machine: 77: "kind 19 index 6" -> 77 / 0
boss rush machine: 77: "kind 19 index 7" -> 77 / 0
boss rush machine: 77: "kind 19 index 8" -> 77 / 0
boss rush machine: 77: "kind 19 index 9" -> 77 / 0
boss rush machine: 77: "kind 19 index 10" -> 77 / 0
boss rush machine: 77: "kind 19 index 11" -> 77 / 0
boss rush machine: 77: "kind 19 index 12" -> 77 / 0
boss rush machine: 77: "kind 19 index 13" -> 77 / 0
boss rush machine: 77: "kind 19 index 14" -> 77 / 0
boss rush machine: 77: "kind 19 index 15" -> 77 / 0
boss rush machine: 77: "kind 19 index 16" -> 77 / 0
boss rush machine: 77: "msplay, kind 10 index 0" -> 0 / 83
boss rush machine: 77: "msback, kind 10 index 0" -> 0 / 0
seeded run machine: 78: "kind 19 index 0" -> 78 / 0
seeded run machine: 78: "kind 19 index 1" -> 78 / 0
seeded run machine: 78: "kind 19 index 2" -> 78 / 0
seeded run machine: 78: "kind 19 index 3" -> 78 / 0
seeded run machine: 78: "kind 19 index 4" -> 78 / 0
seeded run machine: 78: "kind 19 index 5" -> 78 / 0
seeded run machine: 78: "kind 19 index 6" -> 78 / 0
seeded run machine: 78: "kind 19 index 7" -> 78 / 0
seeded run machine: 78: "kind 19 index 8" -> 78 / 0
seeded run machine: 78: "kind 19 index 9" -> 78 / 0
seeded run machine: 78: "kind 19 index 10" -> 78 / 0
seeded run machine: 78: "kind 19 index 11" -> 78 / 0
seeded run machine: 78: "kind 19 index 12" -> 78 / 0
seeded run machine: 78: "kind 19 index 13" -> 78 / 0
seeded run machine: 78: "kind 19 index 14" -> 78 / 0
seeded run machine: 78: "kind 19 index 15" -> 78 / 0
seeded run machine: 78: "kind 19 index 16" -> 78 / 0
seeded run machine: 78: "msplay, kind 10 index 0" -> 0 / 83
seeded run machine: 78: "msback, kind 10 index 0" -> 0 / 0
seeded run machine: 78: "msgenseed, kind 10 index 0" -> 78 / 89
seeded run machine: 78: "kind 48 index 0" -> 78 / 0
seeded run machine: 78: "kind 49 index 0" -> 78 / 0
controller lost: 119: "mscontrollerconnect, kind 10 index 0" -> 119 / 33
controller lost: 119: "msbacktoark, kind 10 index 0" -> 0 / 91
network error: 122: "mscontinue, kind 10 index 0" -> 0 / 0
guest left, hub: 123: "mscontinue, kind 10 index 0" -> 0 / 0
guest left, level: 123: "mscontinue, kind 10 index 0" -> 0 / 0
guest left, level: 123: "msbacktoark, kind 10 index 0" -> 0 / 91
peer left, level: 124: "mscontinue, kind 10 index 0" -> 0 / 0
peer left, level: 124: "msbacktoark, kind 10 index 0" -> 0 / 91
lobby lost, level: 125: "msbacktoark, kind 10 index 0" -> 0 / 91
lobby lost, hub: 125: nothing to choose
leave lobby: 68: "msrr5, kind 10 index 0" -> 0 / 0
leave lobby: 68: "msyy4, kind 10 index 0" -> 0 / 15
tape library: 69: nothing to choose
co-op boards: 84: "mssolo, kind 10 index 0" -> 86 / 0
co-op boards: 84: "mscoop, kind 10 index 0" -> 87 / 0
co-op boards: 84: "msback, kind 10 index 0" -> 0 / 0
player count: 114: "kind 10 index 0" -> 0 / 15
player count: 114: "kind 10 index 0" -> 0 / 16
player count: 114: "kind 10 index 0" -> 63 / 0
level info: 107: "mscontinue, kind 10 index 0" -> 0 / 0
level info: 107: "mssettings, kind 10 index 0" -> 9 / 0
level info: 107: "msendrun, kind 10 index 0" -> 44 / 0
level info: 107: "kind 24 index 0" -> 107 / 0
level info: 107: "kind 23 index 0" -> 3 / 0
level info: 107: "kind 23 index 1" -> 3 / 62
level info: 107: "kind 23 index 2" -> 3 / 62
level info: 107: "kind 23 index 8" -> 3 / 62
level info: 107: "kind 23 index 9" -> 3 / 62
level info: 107: "kind 23 index 10" -> 3 / 62
level info: 107: "kind 23 index 3" -> 3 / 62
level info: 107: "kind 23 index 4" -> 3 / 62
level info: 107: "kind 23 index 5" -> 3 / 62
level info: 107: "kind 23 index 6" -> 3 / 62
level info: 107: "kind 23 index 7" -> 3 / 62
level info: 107: "kind 22 index 0" -> 107 / 0
)table";
  EXPECT_EQ("\n" + byDevice[0], expected);
  prepare();
}
}  // namespace
