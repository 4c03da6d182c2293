#include "game/frame/world_update.h"
#include "game/core/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "game/bosses/zen_boss.h"
#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_test_support.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/net/network_steam.h"
#include "game/objects/fx.h"
#include "game/objects/object_services.h"
#include "game/objects/world_objects.h"
#include "game/render/draw_state.h"
#include "game/render/spine_drawable.h"
#include "game/run/run_rules.h"
#include "game/run/run_score.h"
#include "game/saves/unlock_save.h"
#include "game/world/floating_text.h"
#include "game/world/machine_request.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/spine/stand_in_rig.h"
#include "platform/store/store.h"
#include "platform/testing/restore.h"
#include "platform/win32/test_folder.h"

namespace {

TEST(PhysicsStepping, FixedStepsFromTheAccumulator) {
  const platform_testing::Restore<std::array<Skull, 17>, double, double> kept{
      runMarks.skulls, worldPass.physicsAccumulator, gameClocks.frameStep};
  struct Case {
    const char* name;
    double frame;
    bool alive;
    bool slowSkull;
    double pendingBefore;
    std::vector<float> steps;  // milliseconds handed to the world
    double pendingAfter;
  };
  const Case cases[] = {
      {"20 ms: one step of 20 ms", 20, true, false, 0, {20}, 0},
      {"40 ms: a fixed step and the remainder", 40, true, false, 0, {16.6667f, 23.3333f}, 0},
      {"0.2 ms is raised to 1 ms", 0.2, true, false, 0, {1}, 0},
      {"50 ms: a fixed step, then the rest below two steps", 50, true, false, 0, {16.6667f, 33.3333f}, 0},
      {"70 ms: fixed steps while two remain",
       70,
       true,
       false,
       0,
       {16.6667f, 16.6667f, 16.6667f, 19.9999f},
       0},
      {"run modifier 4 makes the step 25.00005 ms", 60, true, true, 0, {25.00005f, 34.99995f}, 0},
      {"nobody alive: the world stands still", 30, false, false, 0, {}, 30},
      {"the first living frame catches up", 20, true, false, 30, {16.6667f, 33.3333f}, 0},
  };
  for (const Case& c : cases) {
    std::vector<float> log;
    physicsStepLog = &log;
    worldPass.physicsAccumulator = c.pendingBefore;
    gameClocks.frameStep = c.frame;
    setSkullsFromMask(c.slowSkull ? 1u << 4 : 0);
    stepPhysics(c.alive);
    physicsStepLog = nullptr;
    ASSERT_EQ(log.size(), c.steps.size()) << c.name;
    for (std::size_t i = 0; i < log.size(); ++i)
      EXPECT_NEAR(log[i] * 1000, c.steps[i], 2e-3) << c.name << " " << i;
    EXPECT_NEAR(worldPass.physicsAccumulator, c.pendingAfter, 1e-9) << c.name;
  }
}

class WorldUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    createWorldLists();
    currentLevel.levelLive = true;
    currentLevel.gameOverFlag = currentLevel.levelTransition = false;
    currentLevel.levelStage = 0;
    currentLevel.levelNumber = 1;
    gameClocks.gameClock = 10000;
    gameClocks.runStartClock = 0;
    gameClocks.frameStep = 1000.0 / 60;
    levelRoomState.roomBlock.clear();
    levelRoomState.previousRoomBlock.clear();
  }
  void TearDown() override { zarn::testing::clearWorld(); }
  sPlayer* addPlayer(float x, float y) {
    auto* p = new sPlayer(physicsWorld, x, y, 0.1f, 1, -1, 0);
    p->spawnTime = 0;
    players.push_back(std::unique_ptr<sPlayer>(p));
    return p;
  }
  // The level the set-up makes live, and the role the clear sets, as the
  // test found them.
  platform_testing::Restore<bool, bool, bool, int, int, double, double, double, double, int, bool> level_{
      currentLevel.levelLive,  currentLevel.gameOverFlag,    currentLevel.levelTransition,
      currentLevel.levelStage, currentLevel.levelNumber,     gameClocks.gameClock,
      gameClocks.stageClock,   gameClocks.runStartClock,     gameClocks.frameStep,
      netSession.role,         gameGlobals.teleportInPending};
  RestoreAtEnd<sessionMember<&NetSession::hostDirty>, sessionMember<&NetSession::hostCached>,
               sessionMember<&NetSession::clientDirty>, sessionMember<&NetSession::clientCached>>
      roles_;  // the roles the cases work out
  // Kills and hits queue screen shake that only a rendered frame takes up;
  // these frames render none, so it would shake the next test's first frame.
  platform_testing::Restore<double> shake_{pendingScreenShake};
  zarn::testing::FoesMetRestore foes_;  // the foes the cases' kills meet
};

TEST_F(WorldUpdateTest, ThePassesRunInOrder) {
  addPlayer(8, 12);
  const platform_testing::Restore<bool, int> scene{sceneScript.sceneActive, menuContainer.currentPage};
  // A scene plays and a machine request waits, so that every stage runs.
  sceneScript.sceneActive = true;
  Machine machine(180, 51);
  std::vector<std::string> stages;
  // No request or trace is left pointing at the machine or the list.
  const platform_testing::AtScopeEnd unhooked([] {
    machineRequest.clear();
    worldStageTrace = nullptr;
  });
  machineRequest.set(&machine, 0, 0);
  menuContainer.currentPage = 5;  // the party is not ready: the run does not start
  worldStageTrace = &stages;
  updateWorld();
  worldStageTrace = nullptr;
  const std::vector<std::string> expected = {
      "shader clocks", "physics",           "level rules",       "challenge check",    "prompt reset",
      "boss sequence", "editor link",       "scene actions",     "effect expiry",      "boss-room lockout",
      "warp-out",      "room block reset",  "first player pass", "second player pass", "late checks",
      "run machines",  "stage 11 end",      "game over",         "animation events",   "room block change",
      "enemy pass",    "post-enemy upkeep", "shot pass",         "object section",     "end of update"};
  EXPECT_EQ(stages, expected);
  sceneScript.sceneActive = false;
  machineRequest.clear();
  menuContainer.currentPage = 0;

  // Without a live level: no physics, rules or boss sequence, the rest runs.
  currentLevel.levelLive = false;
  stages.clear();
  worldStageTrace = &stages;
  updateWorld();
  worldStageTrace = nullptr;
  EXPECT_EQ(std::find(stages.begin(), stages.end(), "physics"), stages.end());
  EXPECT_NE(std::find(stages.begin(), stages.end(), "shot pass"), stages.end());
}

// The mode-1 run machine leaves the level for the title, with the hub due
// at the run reset.
TEST_F(WorldUpdateTest, TheModeOneRunMachineLeavesForTheTitleWithTheHubPending) {
  // Everything the run start writes comes back as it was.
  const platform_testing::Restore<bool, bool, bool, int, int, std::int64_t, RunState, double, std::u16string,
                                  decltype(saveRecords.deferredActions)>
      restore{menuFlags.hubMusic,
              gameGlobals.pendingHub,
              currentLevel.levelTransition,
              playMode.gameMode,
              currentLevel.levelNumber,
              runCourse.runSeed,
              runState,
              gameClocks.stageClock,
              screenState.noticeText,
              saveRecords.deferredActions};
  const platform_testing::AtScopeEnd clearRequest([] { machineRequest.clear(); });
  currentLevel.levelTransition = false;
  addPlayer(8, 12);
  Machine machine(180, 59);
  machineRequest.set(&machine, 0, 0);
  runMachineRequest();
  EXPECT_EQ(playMode.gameMode, 1);
  EXPECT_EQ(currentLevel.levelNumber, -1);
  EXPECT_TRUE(gameGlobals.pendingHub);
}

// The movement achievement of the level-8 fight takes a whole minute of the
// fight without a hit: a player hit 30 s in holds it off past the fight's
// minute until a minute after the hit, when the store records it.
TEST_F(WorldUpdateTest, AHitInTheLevelEightFightRestartsTheMovementAchievementsMinute) {
  // The hit counts into the run's damage figures as well.
  const platform_testing::Restore<RunCourse, RunState, BossStageTimes, int, RunStatistics, std::int32_t,
                                  std::int32_t>
      run{runCourse, runState, bossStageTimes, playMode.gameMode, runStatistics, runDamageA, runDamageB};
  const platform_testing::AtScopeEnd storeGone([] { store::setClient(std::nullopt); });
  zarn::testing::CoreFolder folder;
  store::setClient(store::ClientSettings{});
  ASSERT_TRUE(store::init());
  Network_Steam network;
  folder.testPlatform().setNetwork(&network);
  const platform_testing::AtScopeEnd unplug([&] { folder.testPlatform().setNetwork(nullptr); });
  store::runCallbacks();  // the user's statistics arrive
  const auto achieved = [] {
    bool set = false;
    return store::achievement("ACH_MOVELIKE", &set) && set;
  };
  playMode.gameMode = 0;
  currentLevel.levelNumber = 8;
  currentLevel.levelStage = kLevelStageBossFight;
  runCourse.runStageNumber = 2;
  runState.movementFlag = true;
  const double start = gameClocks.gameClock;
  bossStageTimes.bossFightStart = start;
  sPlayer* p = addPlayer(8, 12);
  p->hp = p->maxHp = 5000;
  // The world update's late checks, at a time into the fight.
  const auto checkAt = [&](double ms) {
    gameClocks.gameClock = start + ms;
    runLateChecks();
  };
  checkAt(30000);
  p->applyHit(1000, true, true, false);
  checkAt(60000);
  EXPECT_FALSE(achieved()) << "a minute of the fight, but only 30 s since the hit";
  checkAt(89900);
  EXPECT_FALSE(achieved());
  checkAt(90000);
  EXPECT_TRUE(achieved()) << "a minute since the hit";
}

TEST_F(WorldUpdateTest, GameOverWhenTheLastPresentPlayerFalls) {
  sPlayer* a = addPlayer(8, 12);
  sPlayer* b = addPlayer(10, 12);
  // A lethal hit takes a player down (knocked out, not dead): one down, the
  // other alive, play goes on.
  b->applyHit(b->hp + 1000, true, false, false);
  updateWorld();
  EXPECT_FALSE(b->isActive());
  EXPECT_FALSE(b->dead);
  EXPECT_FALSE(b->isAlive());
  EXPECT_FALSE(currentLevel.gameOverFlag);
  a->applyHit(a->hp + 1000, true, false, false);
  updateWorld();
  EXPECT_TRUE(currentLevel.gameOverFlag);
  EXPECT_FALSE(currentLevel.levelLive);
}

// The debug page's invulnerability, switched on as the page applies it:
// a hit's loss of health and energy is made good in the same frame, except
// in the challenge modes; switched off, the loss stays.
TEST_F(WorldUpdateTest, InvulnerabilityKeepsHealthAndEnergyFullOutsideTheChallengeModes) {
  const platform_testing::Restore<Options, int> kept{options, playMode.gameMode};
  struct Case {
    bool on;
    int gameMode;
    bool full;
  };
  for (const Case c : {Case{true, 0, true}, Case{false, 0, false}, Case{true, kGameModeDaily, false}}) {
    SCOPED_TRACE(::testing::Message() << c.on << " mode " << c.gameMode);
    options = {};
    playMode.gameMode = c.gameMode;
    if (c.on) options.adjust(40, 1);
    options.apply();
    sPlayer* p = addPlayer(8, 12);
    ASSERT_GT(p->maxHp, 2000);
    p->applyHit(2000, true, false, false);
    p->energy = 0;
    updateWorld();
    EXPECT_EQ(p->hp == p->maxHp, c.full) << p->hp << " of " << p->maxHp;
    EXPECT_EQ(p->energy == p->maxEnergy, c.full);
    zarn::testing::clearWorld();
    createWorldLists();
  }
}

// On a challenge run's host the fall of the last player tells the partner
// the run's score.
TEST_F(WorldUpdateTest, TheLastFallSendsTheRunsScoreToThePartner) {
  const platform_testing::Restore<int, RunScore, std::vector<std::string>> run{playMode.gameMode, runScore,
                                                                               netSession.outgoingLines};
  zarn::testing::NetBindingRestore binding;
  const GameNetWorld::LevelUpdate record = gameNetWorld().levelUpdate();
  const platform_testing::AtScopeEnd recordBack([record] {
    // Put back outside the scored modes: a record put back is no run's report.
    const int mode = std::exchange(playMode.gameMode, 0);
    gameNetWorld().setLevelUpdate(record.level, record.score, record.seconds, record.end, record.character,
                                  record.twoPlayers);
    playMode.gameMode = mode;
  });
  bindNetWorld();
  playMode.gameMode = 7;
  netSession.role = 1;
  netSession.outgoingLines.clear();
  runScore = {};
  addScore(1234);
  ASSERT_EQ(runScore.value(), 1234);
  sPlayer* a = addPlayer(8, 12);
  a->applyHit(a->hp + 1000, true, false, false);
  updateWorld();
  updateWorld();
  ASSERT_TRUE(currentLevel.gameOverFlag);
  const auto updl = std::find_if(netSession.outgoingLines.begin(), netSession.outgoingLines.end(),
                                 [](const std::string& l) { return l.starts_with("updl "); });
  ASSERT_NE(updl, netSession.outgoingLines.end());
  EXPECT_TRUE(updl->starts_with("updl 1 1234 ")) << *updl;
  EXPECT_EQ(gameNetWorld().levelUpdate().score, 1234);  // the between-levels page's record
}

// The record of the run that ended goes into the unlock save: the first
// player's character, an item it saw and the chunk it fell in; characters the
// record does not keep leave it cleared.
TEST_F(WorldUpdateTest, TheLastFallLeavesTheRunsRecordInTheUnlockSave) {
  struct Case {
    int character;
    int character38, item39, chunk41;  // the file's bytes 38, 39-40 and 41-42
  };
  const Case cases[] = {{1, 1, 55, 388}, {5, 5, 55, 388}, {2, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    // The platform as found, put back after the folder lets go of its own.
    const platform_testing::Restore<PlatformBase*, UnlockState, int, int> kept{
        platform, unlockState, gameGlobals.difficulty, playMode.gameMode};
    zarn::testing::CoreFolder folder;
    zarn::testing::clearWorld();
    createWorldLists();
    currentLevel.levelLive = true;
    currentLevel.gameOverFlag = currentLevel.levelTransition = false;
    playMode.gameMode = kGameModeTestRun;  // no unlock notice, no retry
    gameGlobals.difficulty = 2;
    unlockState.levelEntry.set(7, 7, 7, 7);
    Room fell;
    fell.chunkId = 389;  // counts as the boss sequence's second piece
    auto* p = new sPlayer(physicsWorld, 8, 12, 0.1f, 1, -1, c.character);
    p->spawnTime = 0;
    p->room = &fell;
    p->itemsSeen = {55};
    players.push_back(std::unique_ptr<sPlayer>(p));
    p->applyHit(p->hp + 1000, true, false, false);
    updateWorld();
    updateWorld();
    ASSERT_TRUE(currentLevel.gameOverFlag);
    p->room = nullptr;

    setUnlockSavePath();
    saveUnlocks();
    const std::string file =
        win32::testing::TestFolder::read(folder.folder.path() / "docs/Zarn/Zarnv001.sav");
    ASSERT_GE(file.size(), 43u);
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(file[i]); };
    EXPECT_EQ(byte(38), c.character38);
    EXPECT_EQ(byte(39) << 8 | byte(40), c.item39);
    EXPECT_EQ(byte(41) << 8 | byte(42), c.chunk41);
  }
}

TEST_F(WorldUpdateTest, TheWarpMovesEveryPlayerToItsTargetWithATeleportIn) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.outgoingLines.clear(); });
  const platform_testing::Restore<RunState> run{runState};
  netSession.role = 1;  // the host shares the warp
  netSession.outgoingLines.clear();
  sPlayer* a = addPlayer(8, 12);
  sPlayer* b = addPlayer(20, 12);
  b->index = 1;
  a->visible = b->visible = false;
  Room before;
  a->room = b->room = &before;
  runState.warpPending = true;
  runState.warpStart = gameClocks.gameClock - 5000;  // past every wait
  runState.warpX = 70;
  runState.warpY = 5;
  runWarpOut();
  for (const sPlayer* p : {a, b}) {
    EXPECT_EQ(p->getPosition(), b2Vec2(70, 5));
    EXPECT_TRUE(p->visible);
    EXPECT_EQ(p->returnPoint, b2Vec2(70, 5));
    EXPECT_EQ(p->room, nullptr);  // entered afresh by the player pass
  }
  EXPECT_FALSE(runState.warpPending);
  const auto& lines = netSession.outgoingLines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "warp 70.00 5.00"), 2);

  // One player on its own tells the peer with "warpso", unless the move
  // came from the peer; a point that is not finite moves nobody.
  netSession.outgoingLines.clear();
  warpPlayers(b, 3, 4, false);
  EXPECT_EQ(b->getPosition(), b2Vec2(3, 4));
  EXPECT_EQ(a->getPosition(), b2Vec2(70, 5));
  warpPlayers(b, 5, 6, true);
  EXPECT_EQ(b->getPosition(), b2Vec2(5, 6));
  warpPlayers(nullptr, std::nanf(""), 6, false);
  EXPECT_EQ(a->getPosition(), b2Vec2(70, 5));
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"warpso 3.00 4.00 1"});
}

TEST_F(WorldUpdateTest, ShotsAddedDuringTheWalkAreVisited) {
  sPlayer* p = addPlayer(0, 0);
  p->setNumber(0);
  // A powered kind-151 shot that ends leaves five children on the list it
  // is walked from; a kind-159 split adds nine more; every one is visited
  // in the same walk (they all update, none is lost).
  auto ownedEnded = std::make_unique<sBullet>(physicsWorld, p, 151, 0, 0, gameClocks.gameClock);
  sBullet* ended = ownedEnded.get();
  ended->powered = true;
  ended->storedVelocity.Set(0, 10);
  ended->markDead(gameClocks.gameClock - 1);
  auto ownedSplitter = std::make_unique<sBullet>(physicsWorld, p, 159, 0, 0, gameClocks.gameClock);
  sBullet* splitter = ownedSplitter.get();
  splitter->launched = true;
  splitter->storedVelocity.Set(10, 0);
  worldLists.playerShots.reserve(2);  // the walk survives reallocation
  worldLists.playerShots.push_back(std::move(ownedEnded));
  worldLists.playerShots.push_back(std::move(ownedSplitter));
  runShotPass();
  int children151 = 0, children196 = 0;
  for (const sBullet* b : worldLists.playerShots) {
    children151 += b->kind == 151;
    children196 += b->kind == 196;
  }
  EXPECT_EQ(children151, 5);
  EXPECT_EQ(children196, 9);
  EXPECT_EQ(worldLists.playerShots.size(), 15u);  // the ended shot left the list
  EXPECT_FALSE(splitter->launched);
}

class TestUnit : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
  std::vector<std::int32_t> getDrops(DropBonus) override { return drops; }
  std::vector<std::int32_t> drops;
};

TEST_F(WorldUpdateTest, KillsLeaveTheirDropsAsPickups) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> drops;
    int players;
    int seed;
    std::vector<int> items;  // the pickups, in order
    std::vector<float> dxs;  // their x offsets from the unit
  };
  const Case cases[] = {
      {"a basic drop lies under the unit", {1}, 1, 0, {1}, {0}},
      {"drop 100 gives two of item 851", {100}, 1, 0, {851, 851}, {0, 0}},
      {"drop 99 gives four to six of item 5", {99}, 1, 2, {5, 5, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0}},
      {"drop 0 gives nothing", {0}, 1, 0, {}, {}},
      {"two players spread a weapon drop", {20, 1}, 2, 0, {20, 1}, {-1, 1}},
      {"an item per player for 865-880", {870}, 2, 0, {870, 870}, {-1, 1}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.players; ++i) addPlayer(100, 100)->setNumber(i);
    Room room;
    room.column = 0, room.row = 0, room.width = 2, room.height = 2;
    roomGrid.show({0, 0, 2, 2, &room});
    levelRoomState.roomBlock = {&room};
    levelRoomState.previousRoomBlock = levelRoomState.roomBlock;
    auto* u = new TestUnit(physicsWorld, b2_dynamicBody, 10, 10, 1, 2);
    u->centredOrigin = true;
    u->drops = c.drops;
    u->dropSeed = c.seed;
    u->hp = 0;
    room.units.push_back(std::unique_ptr<sUnit>(u));
    runEnemyPass();
    EXPECT_TRUE(u->dead) << c.name;
    EXPECT_FALSE(u->visible) << c.name;
    ASSERT_EQ(worldLists.pickups.size(), c.items.size()) << c.name;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(worldLists.pickups[i]->itemId, c.items[i]) << c.name << " " << i;
      EXPECT_NEAR(worldLists.pickups[i]->x() - 10, c.dxs[i], 1e-4) << c.name << " " << i;
    }
    EXPECT_NE(std::find(netSession.outgoingLines.begin(), netSession.outgoingLines.end(),
                        "ke " + std::to_string(u->unitNumber)),
              netSession.outgoingLines.end())
        << c.name;
    // The remains go once their linger time has passed.
    gameClocks.gameClock += u->lingerTime + 1;
    runEnemyPass();
    EXPECT_TRUE(room.units.empty()) << c.name;
    gameClocks.gameClock = 10000;
    TearDown();
    SetUp();
  }
}

// A kill soon after an item was unlocked shows the unlock's notice (item
// 850), unless the options page hides the item notices.
TEST_F(WorldUpdateTest, AKillAfterAnUnlockShowsItsNoticeUnlessItemNoticesAreHidden) {
  const platform_testing::Restore<Options, PickupDisplay, int, double> kept{
      options, pickupDisplay, runRules.recentUnlock, runRules.recentUnlockTime};
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "item notices hidden" : "item notices shown");
    // The option as the options page changes it: stepped, then confirmed.
    if ((options.applied[12] != 0) != hidden) {
      options.adjust(12, 1);
      options.apply();
    }
    Room room;
    roomGrid.show({0, 0, 1, 1, &room});
    const platform_testing::AtScopeEnd unlisted([] { roomGrid.clear(); });  // before the room goes
    levelRoomState.roomBlock = {&room};
    pickupDisplay.shownItem = 0;
    runRules.recentUnlock = 17;
    runRules.recentUnlockTime = gameClocks.gameClock - 1000;
    auto* u = new TestUnit(physicsWorld, b2_dynamicBody, 0, 0, 1, 1);
    u->hp = 0;
    room.units.push_back(std::unique_ptr<sUnit>(u));
    runEnemyPass();
    ASSERT_TRUE(u->dead);
    EXPECT_EQ(pickupDisplay.shownItem, hidden ? 0 : 850);
  }
}

// A kill that counts meets its foe: the data bank's flag of the unit's
// variant, and the foe as the recent unlock, whose notice the same kill
// shows (a boss's kill shows none).
TEST_F(WorldUpdateTest, AKillMeetsItsFoeVariantOnceAndShowsTheNotice) {
  const platform_testing::Restore<std::array<bool, 256>, PickupDisplay, int, double> kept{
      foeEncounterFlags, pickupDisplay, runRules.recentUnlock, runRules.recentUnlockTime};
  struct Case {
    const char* name;
    int kind, variant, rank;
    bool noReward;
    int metBefore;  // a flag already set, 0 for none
    int flagged;    // the flag the kill sets, 0 for none
    int recent;     // the recent unlock after the kill
    int notice;     // the item notice the kill shows
  };
  const Case cases[] = {
      {"a panther is foe 7", 22, 0, 0, false, 0, 7, 7, 850},
      {"a variant-5 bat is the bat's second variant", kUnitBat, 5, 0, false, 0, 27, 3, 850},
      {"a variant-6 bat its third", 11, 6, 0, false, 0, 51, 3, 850},
      {"the rolly boss is boss 15, whose kill shows no notice", kUnitRollyBoss, 0, 3, false, 0, 15, 15, 0},
      {"a geyser is no foe", kUnitGeyser, 0, 0, false, 0, 0, 0, 0},
      {"a kill without reward meets nothing", 22, 0, 0, true, 0, 0, 0, 0},
      {"a foe met before is no new unlock", 22, 0, 0, false, 7, 7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    foeEncounterFlags = {};
    if (c.metBefore) foeEncounterFlags[static_cast<std::size_t>(c.metBefore)] = true;
    runRules.recentUnlock = 0;
    runRules.recentUnlockTime = -1e9;
    pickupDisplay.shownItem = 0;
    Room room;
    roomGrid.show({0, 0, 1, 1, &room});
    const platform_testing::AtScopeEnd unlisted([] { roomGrid.clear(); });  // before the room goes
    levelRoomState.roomBlock = {&room};
    auto* u = new TestUnit(physicsWorld, b2_dynamicBody, 0, 0, 1, 1);
    u->kind = c.kind;
    u->variant = c.variant;
    u->unitRank = c.rank;
    u->noReward = c.noReward;
    u->hp = 0;
    room.units.push_back(std::unique_ptr<sUnit>(u));
    runEnemyPass();
    ASSERT_TRUE(u->dead);
    for (std::size_t v = 1; v <= 72; ++v)
      EXPECT_EQ(foeEncounterFlags[v], static_cast<int>(v) == c.flagged || static_cast<int>(v) == c.metBefore)
          << "variant " << v;
    EXPECT_EQ(takeRecentUnlock(false), c.recent);
    EXPECT_EQ(pickupDisplay.shownItem, c.notice);
  }
}

TEST_F(WorldUpdateTest, AFarUnitDiesButABossDoesNot) {
  Room room;
  roomGrid.show({0, 0, 1, 1, &room});
  const platform_testing::AtScopeEnd unlisted([] { roomGrid.clear(); });  // before the room goes
  levelRoomState.roomBlock = {&room};
  auto* stray = new TestUnit(physicsWorld, b2_dynamicBody, 0, 0, 1, 1);
  auto* boss = new TestUnit(physicsWorld, b2_dynamicBody, 0, 0, 1, 1);
  stray->hp = boss->hp = 1000;
  boss->unitRank = 3;
  stray->setPosition(b2Vec2(400, 0));
  boss->setPosition(b2Vec2(400, 0));
  zarn::testing::ownAll(room.units, stray, boss);
  runEnemyPass();
  EXPECT_TRUE(stray->dead);
  EXPECT_FALSE(boss->dead);
}

class RequestPlatform : public Platform_Windows {
 public:
  const char* getName() const override { return "requests"; }
  bool createRenderContext(DisplayMode, int) override { return false; }
  bool readEditorRequest(std::string_view name, bool online) override {
    asked.emplace_back(name);
    (void)online;
    return name == answer;
  }
  std::vector<std::string> asked;
  std::string_view answer;
};

TEST_F(WorldUpdateTest, EditorPlayRequestsArePolledEvery500Ms) {
  RequestPlatform p;
  // The platform, what the polls set and the test run the answer starts, as
  // the test found them; after the platform, so that none outlives it.
  const platform_testing::Restore<PlatformBase*, bool, int, double> kept{
      platform, newLevelPending, currentLevel.themeNumber, loopRequests.lastEditorCheck};
  const zarn::testing::EditorTestRunRestore testRun;
  platform = &p;
  menuFlags.editorTestRun = false;
  sPlayer* first = addPlayer(8, 12);
  currentLevel.levelNumber = 0;
  loopRequests.lastEditorCheck = 0;
  gameClocks.gameClock = 400;  // not yet 500 ms since the last check
  updateWorld();
  EXPECT_TRUE(p.asked.empty());
  gameClocks.gameClock = 501;
  updateWorld();
  ASSERT_EQ(p.asked.size(), 2u);  // "ed_play.comm" first, then the online request
  EXPECT_EQ(p.asked[0], kPlayRequest);
  EXPECT_EQ(p.asked[1], kPlayRequestOnline);
  EXPECT_EQ(loopRequests.lastEditorCheck, 501);

  p.asked.clear();
  gameClocks.gameClock = 1200;
  first->controls.fields[Controls::kCtrlP] = true;  // held Ctrl+P: no poll
  first->controls.fields[Controls::kCtrlPBefore] = true;
  updateWorld();
  EXPECT_TRUE(p.asked.empty());
  first->controls.fields[Controls::kCtrlP] = first->controls.fields[Controls::kCtrlPBefore] = false;

  currentLevel.levelNumber = 3;  // inside a run and no test run: no poll
  gameClocks.gameClock = 2000;
  updateWorld();
  EXPECT_TRUE(p.asked.empty());

  // An answered request starts the test run by its own steps.
  currentLevel.levelNumber = 0;
  p.answer = kPlayRequest;
  menuFlags.editorReport = newLevelPending = false;
  currentLevel.themeNumber = 17;
  gameClocks.gameClock = 3000;
  updateWorld();
  EXPECT_EQ(p.asked.size(), 1u);  // the offline request answered: the online one is not read
  EXPECT_TRUE(menuFlags.editorTestRun);
  EXPECT_TRUE(menuFlags.editorReport);
  EXPECT_TRUE(newLevelPending);
  EXPECT_EQ(currentLevel.themeNumber, 1);  // no theme word: theme 1
}

TEST(EditorThemes, WordsMapExactly) {
  struct Case {
    const char* word;
    int theme;
  };
  const Case cases[] = {{"VADUDIVI", 5},  {"ZEZEZIDUZ", 10}, {"VAZAZIDOR", 11}, {"REVURAZA", 6},
                        {"ROVAROREV", 7}, {"vadudivi", 1},   {"VADUDIVIX", 1},  {"", 1}};
  for (const Case& c : cases) EXPECT_EQ(themeFromEditorWord(c.word), c.theme) << c.word;
}

}  // namespace

namespace {

class Boss : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
};

TEST_F(WorldUpdateTest, BossesFillTheirHealthAndTheFightStarts) {
  const platform_testing::Restore<bool, bool> overlay{bossIntroOverlay.active,
                                                      bossIntroOverlay.shownThisLevel};
  Room room;
  roomGrid.show({0, 0, 1, 1, &room});
  const platform_testing::AtScopeEnd unlisted([] { roomGrid.clear(); });  // before the room goes
  levelRoomState.roomBlock = {&room};
  auto* a = new Boss(physicsWorld, b2_dynamicBody, 5, 5, 1, 1);
  auto* b = new Boss(physicsWorld, b2_dynamicBody, 6, 5, 1, 1);
  a->unitRank = b->unitRank = 3;
  a->maxHp = 1000, b->maxHp = 3000;
  a->hp = b->hp = 0;
  zarn::testing::ownAll(room.units, a, b);
  currentLevel.levelStage = 7;
  gameClocks.stageClock = gameClocks.gameClock;
  bossIntroOverlay.active = false;
  bossIntroOverlay.shownThisLevel = true;  // the overlay has run
  gameClocks.frameStep = 100;
  for (int i = 0; i < 19; ++i) {
    gameClocks.gameClock += gameClocks.frameStep;
    runBossSequence();
  }
  EXPECT_EQ(currentLevel.levelStage, 7);  // 1900 ms: not full yet
  gameClocks.gameClock += gameClocks.frameStep;
  runBossSequence();
  EXPECT_EQ(currentLevel.levelStage, 8);  // both full after 2000 ms of game time
  EXPECT_EQ(a->hp, 1000);
  EXPECT_EQ(b->hp, 3000);
  // The stage-8 line carries the time stage 7 began.
  EXPECT_NE(std::find(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), "gs 8 10000.0000"),
            netSession.outgoingLines.end());
  // Every boss down: the kill event moves the level to stage 9.
  a->markDead(gameClocks.gameClock);
  b->markDead(gameClocks.gameClock);
  runBossSequence();
  EXPECT_EQ(currentLevel.levelStage, 9);
}

// A doodad of a room's fifth list, hidden until the arena is shown.
class Doodad : public sObj {
 public:
  Doodad() {
    kind = kObjIdleDoodad;
    visible = false;
  }
  void draw(double, int) override {}
  void setup() override {}
};
// A drawable that plays the arena boss's last intro animation.
class AtArenaAnimation : public spineDraw::GameDrawable {
 public:
  int currentAnimation(unsigned track) override { return track == 0 ? 104 : 0; }
};

// The arena boss shows the doodads of the room that holds it, wherever it
// stands: here over the edge, in the neighbouring room.
TEST_F(WorldUpdateTest, TheArenaBossShowsTheDoodadsOfTheRoomThatHoldsIt) {
  Room own, neighbour;
  roomGrid.show({0, 0, 1, 1, &own});
  roomGrid.show({1, 0, 1, 1, &neighbour});
  const platform_testing::AtScopeEnd unlisted([] {  // before the rooms go
    roomGrid.clear();
    levelRoomState.roomBlock.clear();
  });
  levelRoomState.roomBlock = {&own, &neighbour};
  Doodad ownDoodad, neighbourDoodad;
  own.objects[4] = {&ownDoodad};
  neighbour.objects[4] = {&neighbourDoodad};
  auto* zen = new BossZen(157, 31, 5, 6, 6, {0.1});  // x 31: inside the neighbour's cell
  zen->drawable = std::make_unique<AtArenaAnimation>();
  zarn::testing::ownAll(own.units, zen);
  ASSERT_EQ(roomAtPoint(zen->x(), zen->y()), &neighbour);
  currentLevel.levelStage = kLevelStageBossIntro;
  gameClocks.stageClock = gameClocks.gameClock - 1000;
  runBossSequence();
  EXPECT_TRUE(zen->arenaShown);
  EXPECT_TRUE(ownDoodad.visible) << "the room that holds the boss";
  EXPECT_FALSE(neighbourDoodad.visible) << "the room it stands over";
  SoundSystem::stopMusic();
}

TEST_F(WorldUpdateTest, DueEffectsGoAndLivingOnesStay) {
  auto& list = worldLists.effectsFront;
  auto* due1 = list.emplace_back<FX>(physicsWorld, 1, 73, false, nullptr, b2Vec2(0, 0));
  auto* due2 = list.emplace_back<FX>(physicsWorld, 1, 73, false, nullptr, b2Vec2(0, 0));
  auto* living = list.emplace_back<FX>(physicsWorld, 1, 73, false, nullptr, b2Vec2(0, 0));
  due1->markDead(0), due2->markDead(0);
  due1->lingerTime = due2->lingerTime = 100;
  living->deathTime = -1e9;  // old times never remove a living effect
  linkMap1[due1] = living;
  expireEffects();
  ASSERT_EQ(worldLists.effectsFront.size(), 1u);
  EXPECT_EQ(worldLists.effectsFront[0], living);
  EXPECT_EQ(linkMap1.count(due1), 0u);
}

// The events a skeleton's animations raise while it is drawn reach the world
// update's animation step once: the stand-in rig's walk keys "stomp" at 0.4 s
// (float 50), its attack "crack" at 0.2 s, its hit nothing.
class AnimationEvents : public WorldUpdateTest {
 protected:
  void SetUp() override {
    WorldUpdateTest::SetUp();
    SoundSystem::resetState();
    const spine::StandInRig rig = spine::writeStandInRig(folder_ / "rig", "man");
    spAtlas* atlas = spAtlas_createFromFile(rig.atlasPath.c_str());
    ASSERT_TRUE(atlas);
    spSkeletonJson* reader = spSkeletonJson_create(atlas);
    spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(reader, rig.jsonPath.c_str());
    ASSERT_TRUE(data);
    prototype_ =
        std::make_unique<spineDraw::SpineDrawable>(data, spAnimationStateData_create(data), atlas, reader, 0);
    prototype_->addAnimation(5, "attack", 0, false);
    prototype_->addAnimation(7, "walk", 0, true);
    prototype_->addAnimation(8, "hit", 0, false);
  }
  void TearDown() override {
    prototype_.reset();
    SoundSystem::resetState();
    WorldUpdateTest::TearDown();
  }
  // Plays animation `number` from the start for 480 ms of game clock with the
  // owner at (10, 4), as an enemy's draw does.
  void drawFor480Ms(int number, bool flipped, int value) {
    spineDraw::SpineDrawable d(*prototype_);
    ASSERT_TRUE(d.playAnimationIndex(number, false, 0));
    spineDraw::skeletonEventFeed.eventContextX = 10;
    spineDraw::skeletonEventFeed.eventContextY = 4;
    spineDraw::skeletonEventFeed.eventContextFlipped = flipped;
    spineDraw::skeletonEventFeed.eventContextValue = value;
    double t = 1000;
    d.update(t);
    for (int i = 0; i < 30; ++i) d.update(t += 16);
  }
  static int sounds(int id) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == id;
    return n;
  }
  win32::testing::TestFolder folder_;
  std::unique_ptr<spineDraw::SpineDrawable> prototype_;
  platform_testing::Restore<spineDraw::SkeletonEventFeed, double, float, b2Vec2> kept_{
      spineDraw::skeletonEventFeed, pendingScreenShake, options.screenShakeScale, cameraState.cameraPosition};
};

TEST_F(AnimationEvents, EachKeyedEventActsOnceAndTheListEmpties) {
  struct Case {
    const char* name;
    int animation;
    bool flipped;
    int value;
    float eventX;  // owner x plus the event's float, mirrored when flipped
    int stompSounds;
    double shake;     // with the camera on the event's point and strength 2
    int effectFlags;  // of the one kind-11 effect; 0: none
  };
  const Case cases[] = {
      {"stomp", 7, false, 0, 60, 1, 20, 0},
      {"stomp, flipped", 7, true, 0, -40, 1, 20, 0},
      {"crack, value 0", 5, false, 0, 0, 0, 0, 1},
      {"crack, value 1", 5, true, 1, 0, 0, 0, 0x4000},
      {"crack, value 2", 5, false, 2, 0, 0, 0, 0x8000000},
      {"no event keyed", 8, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SoundSystem::resetState();
    worldLists.effectsFront.clear();
    spineDraw::skeletonEventFeed.skeletonEvents.clear();
    pendingScreenShake = 0;
    options.screenShakeScale = 2;
    cameraState.cameraPosition = b2Vec2(c.eventX, 4);
    drawFor480Ms(c.animation, c.flipped, c.value);
    runAnimationEvents();
    EXPECT_EQ(sounds(197), c.stompSounds) << c.name;
    EXPECT_DOUBLE_EQ(pendingScreenShake, c.shake) << c.name;
    ASSERT_EQ(worldLists.effectsFront.size(), c.effectFlags ? 1u : 0u) << c.name;
    if (c.effectFlags) {
      const auto* fx = static_cast<const FX*>(worldLists.effectsFront[0]);
      EXPECT_EQ(fx->effectId, 11) << c.name;
      EXPECT_EQ(fx->flags, c.effectFlags) << c.name;
      EXPECT_EQ(fx->flipX, c.flipped) << c.name;
      EXPECT_FLOAT_EQ(fx->x(), 10) << c.name;
      EXPECT_FLOAT_EQ(fx->y(), 4) << c.name;
    }
    EXPECT_TRUE(spineDraw::skeletonEventFeed.skeletonEvents.empty()) << c.name;
    // The next frame's step finds nothing left to act on.
    runAnimationEvents();
    EXPECT_EQ(sounds(197), c.stompSounds) << c.name;
    EXPECT_EQ(worldLists.effectsFront.size(), c.effectFlags ? 1u : 0u) << c.name;
  }
}

// A stomp far from the camera is heard but shakes nothing; nearer, it shakes
// less the farther it is.
TEST_F(AnimationEvents, AStompShakesLessWithDistanceFromTheCamera) {
  options.screenShakeScale = 1;
  const struct {
    float cameraX;
    double shake;
  } cases[] = {{60, 10}, {66, 8}, {90, 0}, {0, 0}};
  for (const auto& c : cases) {
    pendingScreenShake = 0;
    cameraState.cameraPosition = b2Vec2(c.cameraX, 4);
    drawFor480Ms(7, false, 0);
    runAnimationEvents();
    EXPECT_NEAR(pendingScreenShake, c.shake, 1e-5) << c.cameraX;
  }
  EXPECT_EQ(sounds(197), 4);
}

// The casual picks that need a lone player: a partner turns 431 into 406, and
// an online partner 475 as well.
TEST_F(WorldUpdateTest, ThePartnersCasualPicksAreReplacedAsTheWorldRuns) {
  const platform_testing::Restore<bool, std::vector<int>> kept{menuFlags.multiPlayer,
                                                               menuContainer.casualStartItems};
  struct Case {
    bool multiPlayer;
    int role;  // 0 none, 1 host, 2 client
    std::vector<int> after;
  } cases[] = {{false, 0, {431, 475, 500}},
               {true, 0, {406, 475, 500}},
               {true, 1, {406, 406, 500}},
               {true, 2, {406, 406, 500}}};
  addPlayer(0, 0);
  addPlayer(1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    menuFlags.multiPlayer = c.multiPlayer;
    netSession.role = c.role;
    netSession.hostDirty = netSession.clientDirty = true;
    menuContainer.casualStartItems = {431, 475, 500};
    updateWorld();
    EXPECT_EQ(menuContainer.casualStartItems, c.after);
  }
}

}  // namespace
