#include "game/platform/pump_world_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/loop_state.h"
#include "game/core/machine_kinds.h"
#include "game/core/math_util.h"
#include "game/core/menu_state.h"
#include "game/core/network_base.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/game_helpers.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_test_support.h"
#include "game/hud/boss_banner.h"
#include "game/hud/level_challenge.h"
#include "game/hud/level_timer.h"
#include "game/level/chunk_exchange.h"
#include "game/level/level_marks.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/levelgen/level_passes.h"
#include "game/menus/menu_container.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/net/net_world.h"
#include "game/objects/attack_spawners.h"
#include "game/objects/machine.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/platform/test_support.h"
#include "game/render/drawable.h"
#include "game/saves/campaign.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

using zarn::testing::GameFolder;

// A unit of no particular kind, for its state line.
class Unit : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
};

// A level of rooms and machines the hooks read; nothing of it outlives a case.
class PumpWorldHooks : public ::testing::Test {
 protected:
  // A HUD an earlier suite built would be taken for one these tests built.
  void SetUp() override {
    worldLists.hud.clear();
    worldLists.hud.built = false;
    // Each case starts outside a challenge, a campaign and a run's score.
    loopRequests.challengeCheckState = 1;
    loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 0;
    playMode.gameMode = 0;
    campaign.slots = {};
    campaign.currentSlot = -1;
    netLevelSync = {};
    bonusTimerDisplay = {};
    runScore = {};
    ::levelChallenge.kind = ::levelChallenge.subKind = ::levelChallenge.param = 0;
    newLevelPending = false;
  }
  // What the cases made goes here; the guards below put back the state they
  // changed after this.
  void TearDown() override {
    zarn::testing::deletePlayers();
    roomGrid.clear();
    for (auto* list : {&worldLists.machines, &worldLists.looseObjects}) list->letGo();
    for (auto& list : levelObjectLists) list.clear();
    worldLists.hud.clear();
    worldLists.hud.built = false;
    pendingUnitTexts.clear();
    netSession.outgoingLines.clear();
    menuContainer = {};
  }
  // The level these tests set goes back as found: a later first frame would
  // start the hub's level steps. So do the challenge checks, the mode, the
  // campaign, the level's sync, timer, score and challenge.
  platform_testing::Restore<int, double, std::vector<std::string>> level_{
      currentLevel.levelNumber, gameClocks.gameClock, netSession.outgoingLines};
  platform_testing::Restore<int, int, int, int, decltype(campaign.slots), int, NetLevelSync,
                            BonusTimerDisplay, RunScore, int, int, int, bool>
      kept_{loopRequests.challengeCheckState,
            loopRequests.dailyEntryState,
            loopRequests.weeklyEntryState,
            playMode.gameMode,
            campaign.slots,
            campaign.currentSlot,
            netLevelSync,
            bonusTimerDisplay,
            runScore,
            ::levelChallenge.kind,
            ::levelChallenge.subKind,
            ::levelChallenge.param,
            newLevelPending};
  Room& room(bool active) {
    rooms.push_back(std::make_unique<Room>());
    Room& r = *rooms.back();
    r.active = active;
    roomGrid.show({static_cast<int>(rooms.size()), 0, 1, 1, &r});
    return r;
  }
  Machine& machine(int kind) {
    machines.push_back(std::make_unique<Machine>(180, kind));
    return *machines.back();
  }
  // Shows the machines in a world list, which lets go of them at the
  // tear-down: the fixture owns them.
  static void show(OwnedList<sObj>& list, std::initializer_list<Machine*> shown) {
    list.letGo();
    for (Machine* m : shown) list.push_back(std::unique_ptr<Machine>(m));
  }
  // A player in the world lists (deleted by the tear-down).
  sPlayer& player(bool local, std::int64_t userId, float x = 8, float y = 12) {
    auto* p = new sPlayer(nullptr, x, y, 0.1f, 1, -1, 0);
    p->local = local;
    p->userId = userId;
    worldLists.players.push_back(std::unique_ptr<sPlayer>(p));
    worldLists.firstPlayer = worldLists.players.front();
    return *p;
  }
  GameFolder game;
  std::vector<std::unique_ptr<Room>> rooms;
  std::vector<std::unique_ptr<Machine>> machines;
  std::vector<std::unique_ptr<MinibossGate>> others;
};

TEST_F(PumpWorldHooks, TheActiveRoomsMachinesComeOnceInRoomOrderWithTheirSpawnLines) {
  Room& first = room(true);
  Room& resting = room(false);
  Room& second = room(true);
  // A room that covers two cells is still one room.
  roomGrid.show({9, 0, 1, 1, &second});
  first.objects[0] = {&machine(1), &machine(54)};
  others.push_back(std::make_unique<MinibossGate>());
  second.objects[0] = {others.back().get(), &machine(14)};
  resting.objects[0] = {&machine(3)};
  // Only list 1 holds the machines that are sent again.
  first.objects[4] = {&machine(7)};

  const auto sent = gamePumpWorld.activeRoomMachines();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].kind, 1);
  EXPECT_EQ(sent[1].kind, 54);
  EXPECT_EQ(sent[2].kind, 14);
  for (const auto& m : sent) EXPECT_TRUE(m.spawnCommand.starts_with("om ")) << m.spawnCommand;
  EXPECT_EQ(sent[1].spawnCommand, machines[1]->spawnCommand());
}

TEST_F(PumpWorldHooks, ALeavingPartnerTurnsEveryRoomsMachinesBackToLocalPlay) {
  Room& r = room(false);
  Machine& entrance = machine(54);
  Machine& weekly = machine(55);
  entrance.setNetState(2);
  weekly.setNetState(1);
  ASSERT_EQ(entrance.netState, 2);
  ASSERT_EQ(weekly.netState, 1);
  r.objects[0] = {&entrance, &weekly};
  // The world's daily and weekly machines rebuild their labels in the state
  // they had; other kinds keep theirs.
  Machine& daily = machine(54);
  daily.labelState = 2;
  Machine& slot = machine(4);
  show(worldLists.machines, {&daily, &slot, &weekly});
  daily.label.text = weekly.label.text = slot.label.text = u"stale";

  gamePumpWorld.machinesToLocalPlay();

  EXPECT_EQ(entrance.netState, 0);
  EXPECT_EQ(weekly.netState, 0);
  EXPECT_EQ(daily.label.text, textById(263) + u"\n" + textById(275) + u"\n(" + textById(276) + u")");
  EXPECT_EQ(daily.labelState, 2);
  EXPECT_TRUE(weekly.label.text.starts_with(textById(268))) << "the hard daily's title";
  EXPECT_EQ(slot.label.text, u"stale");
}

TEST_F(PumpWorldHooks, OnlyAShownUsableReviveMachineCounts) {
  struct Case {
    const char* name;
    int kind;
    bool used, disabled, visible, secondVisible;
    bool stands;
  };
  const Case cases[] = {
      {"shown and usable", 14, false, false, true, true, true},
      {"another kind", 13, false, false, true, true, false},
      {"used", 14, true, false, true, true, false},
      {"disabled", 14, false, true, true, true, false},
      {"hidden", 14, false, false, false, true, false},
      {"second flag clear", 14, false, false, true, false, false},
  };
  EXPECT_FALSE(gamePumpWorld.reviveMachineStands()) << "no machine";
  for (const Case& c : cases) {
    Machine& m = machine(c.kind);
    m.used = c.used;
    m.disabled = c.disabled;
    m.visible = c.visible;
    m.secondVisible = c.secondVisible;
    show(worldLists.machines, {&m});
    EXPECT_EQ(gamePumpWorld.reviveMachineStands(), c.stands) << c.name;
  }
  // One good machine among spent ones is enough.
  Machine& good = machine(14);
  worldLists.machines.insert(worldLists.machines.begin(), std::unique_ptr<Machine>(&good));
  EXPECT_TRUE(gamePumpWorld.reviveMachineStands());
  // A placed revive stands among the loose objects: the host must see it, or
  // it would place another every check.
  show(worldLists.machines, {});
  show(worldLists.looseObjects, {&good});
  EXPECT_TRUE(gamePumpWorld.reviveMachineStands());
}

TEST_F(PumpWorldHooks, TheRunsValuesReachTheResentLines) {
  ::levelChallenge.kind = 3;
  ::levelChallenge.subKind = 2;
  ::levelChallenge.param = 40;
  const auto c = gamePumpWorld.levelChallenge();
  EXPECT_EQ(c.kind, 3);
  EXPECT_EQ(c.variant, 2);
  EXPECT_EQ(c.parameter, 40);

  runScore = {500, 70, 20};
  EXPECT_EQ(gamePumpWorld.runScore(), 550);

  // Whole milliseconds; a stopped or hidden clock (below 0) does not run.
  const std::pair<double, int> timers[] = {{1500.7, 1500}, {0, 0}, {-5000, 0}, {1e12, 2147483647}};
  for (const auto& [remaining, ms] : timers) {
    bonusTimerDisplay.remaining = remaining;
    EXPECT_EQ(gamePumpWorld.bonusRemainingMs(), ms) << remaining;
  }
}

TEST_F(PumpWorldHooks, TheLoadingPageAndTheNewGameStartGoThroughTheMenus) {
  gamePumpWorld.showLoadingPage();
  EXPECT_EQ(menuContainer.currentPage, 152);

  currentLevel.levelNumber = 3;
  newLevelPending = false;
  gamePumpWorld.startNewGame();
  EXPECT_TRUE(newLevelPending);
  EXPECT_TRUE(menuFlags.newGameCounter);
}

TEST_F(PumpWorldHooks, TheLevelStartShowsTheBannerAndThePlayPageAndTellsACampaignsLevels) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    playMode.gameMode = 0;
    campaign.slots[1] = {};
    campaign.currentSlot = -1;
  });
  menuContainer.openPage(152, true, false);
  // A banner that ended long ago, for no stage: the show starts it again.
  const platform_testing::Restore<float, std::int32_t> banner{bossBanner.startTime, bossBanner.stage};
  bossBanner.startTime = -1e9f, bossBanner.stage = -1;
  netSession.outgoingLines.clear();
  sPlayer& own = player(true, 5);
  sPlayer& partner = player(false, 7);
  own.ready = partner.ready = 1;
  gamePumpWorld.levelStarted();
  EXPECT_EQ(menuContainer.currentPage, 0);
  EXPECT_GT(bossBanner.startTime, -1e9f);
  EXPECT_NE(bossBanner.stage, -1);
  EXPECT_EQ(own.ready, 0);
  EXPECT_EQ(partner.ready, 0);
  gamePumpWorld.levelStartFinished();
  EXPECT_TRUE(netSession.outgoingLines.empty()) << "no campaign";

  // A campaign run's hub sends its level list.
  playMode.gameMode = 5;
  currentLevel.levelNumber = 0;
  campaign.slots[1] = {};
  campaign.slots[1].levels.resize(2);
  campaign.slots[1].levels[1].theme = 4;
  campaign.currentSlot = 1;
  gamePumpWorld.levelStarted();
  EXPECT_TRUE(netSession.outgoingLines.empty()) << "the line waits for the running level";
  gamePumpWorld.levelStartFinished();
  ASSERT_EQ(netSession.outgoingLines.size(), 1u);
  EXPECT_EQ(netSession.outgoingLines.front(), "mmsynclv 2 1 0 4 0 ");

  // In a campaign level the list is known already.
  netSession.outgoingLines.clear();
  currentLevel.levelNumber = 2;
  gamePumpWorld.levelStarted();
  gamePumpWorld.levelStartFinished();
  EXPECT_TRUE(netSession.outgoingLines.empty());
}

TEST_F(PumpWorldHooks, TheHostsStateLinesCarryEveryActiveRoomsUnitsAfterThePlayers) {
  player(true, 1);
  Room& first = room(true);
  Room& resting = room(false);
  Room& second = room(true);
  // A room that covers two cells sends its units once.
  roomGrid.show({9, 0, 1, 1, &first});
  const auto unit = [](Room& r) -> sUnit& {
    r.units.push_back(std::make_unique<Unit>());
    return *r.units.back();
  };
  sUnit& a = unit(first);
  sUnit& b = unit(first);
  unit(resting);
  sUnit& c = unit(second);

  const auto lines = gamePumpWorld.hostStateLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].starts_with("psp 0 ")) << lines[0];
  sUnit* const expected[] = {&a, &b, &c};
  for (std::size_t i = 0; i < 3; ++i) {
    sUnit& u = *expected[i];
    EXPECT_EQ(lines[i + 1], u.writeSync());
    EXPECT_TRUE(lines[i + 1].starts_with("pse " + std::to_string(u.unitNumber) + " ")) << lines[i + 1];
  }
}

// A partner back in the level gets the level as it stands: the skeleton list
// is written afresh, without the unit killed since the load, with its
// shop line last.
TEST_F(PumpWorldHooks, APartnersSkeletonIsTheLevelAsItStandsNow) {
  const platform_testing::Restore<std::vector<std::string>> skeleton{levelPlan.setupLines};
  Room& r = room(true);
  r.units.push_back(std::make_unique<Unit>());
  r.units.push_back(std::make_unique<Unit>());
  sUnit& living = *r.units[0];
  sUnit& killed = *r.units[1];
  living.unitNumber = 31;
  killed.unitNumber = 32;
  levelPlan.setupLines = {"e 1 1 1 1 5 31 0 0 0 0 0 0 0 0", "e 1 1 1 1 5 32 0 0 0 0 0 0 0 0"};
  killed.dead = true;
  gamePumpWorld.rebuildSkeleton();
  const std::vector<std::string>& lines = levelPlan.setupLines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), living.spawnCommand()), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), killed.spawnCommand()), 0);
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("e "); }), 1);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("lsti ")) << lines.back();
}

// A partner back in a later level than the one it left: the skeleton the
// host sends on its return carries the shop line once, and the shop pad the
// partner builds from it shows this level's shops, not those of the level it
// last loaded.
TEST_F(PumpWorldHooks, APartnerBackInALaterLevelSeesThatLevelsShopsOnItsPad) {
  const platform_testing::Restore<bool, bool, std::vector<std::string>, int, std::int32_t, bool,
                                  std::vector<std::string>, std::vector<std::string>, NetSkeletonCollection>
      kept{levelMarks.fixedShopPlaced,
           levelMarks.chanceShopPlaced,
           levelPlan.setupLines,
           netSession.role,
           netSession.syncPhase,
           netSession.skeletonSendAllowed,
           netSession.lastSkeleton,
           netSession.outgoingLinesB,
           netSkeleton};
  zarn::testing::NetBindingRestore binding;
  bindNetWorld();
  Room& r = room(true);  // the cell (1, 0)
  netSession.role = 1;
  currentLevel.levelNumber = 3;
  levelMarks.fixedShopPlaced = true, levelMarks.chanceShopPlaced = false;
  SpawnEntry at;
  at.outline = {{40, 3}, {40, 0}, {44, 0}, {44, 3}};
  at.isObject = 1;
  ShopTeleporter hostPad(1, kMachineShopTeleporter, false, at);
  hostPad.machineId = 777;
  show(worldLists.machines, {&hostPad});
  netSession.outgoingLinesB.clear();
  // The pump's two steps for a returning partner.
  gamePumpWorld.rebuildSkeleton();
  ASSERT_TRUE(netPeerHooks.sendLevelSkeleton);
  netPeerHooks.sendLevelSkeleton();
  const std::vector<std::string> sent = std::exchange(netSession.outgoingLinesB, {});

  // The partner: the level it loaded last had the other shop, and none of
  // this level's machines yet.
  worldLists.machines.letGo();
  const platform_testing::AtScopeEnd built([&] {
    for (auto& list : r.objects) list.clear();
    worldLists.machines.clear();
  });
  netSession.role = 2;
  levelMarks.fixedShopPlaced = false, levelMarks.chanceShopPlaced = true;
  netSkeleton = {};
  for (const std::string& line : sent) handleSkeletonPiece(line, 0);
  ASSERT_TRUE(netSkeleton.complete);
  const std::vector<std::string>& pieces = netSkeleton.pieces;
  EXPECT_EQ(
      std::count_if(pieces.begin(), pieces.end(), [](const std::string& l) { return l.starts_with("lsti"); }),
      1);
  // The rooms' lines need the run's chunks to build from; the rest is applied.
  for (const std::string& piece : pieces)
    if (!piece.starts_with("r ")) applySkeletonLine(piece);
  ASSERT_EQ(worldLists.machines.size(), 1u);
  const auto* pad = dynamic_cast<const ShopTeleporter*>(worldLists.machines[0]);
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->hasShop);
  EXPECT_FALSE(pad->hasRandomShop);
}

// A drawable that reports fixed animations on its first two tracks.
class TrackDrawable : public spineDraw::GameDrawable {
 public:
  TrackDrawable(int first, int second) : tracks_{first, second} {}
  int currentAnimation(unsigned track) override { return track < 2 ? tracks_[track] : 0; }

 private:
  int tracks_[2];
};

// One machine's state line read by the other side: the writer is this
// machine's local player, the reader the remote copy of the same number.
class PlayerStateLineRoundTrip : public PumpWorldHooks {
 protected:
  void SetUp() override { bindNetWorld(); }
  void TearDown() override {
    unbindNetWorld();
    netSession.incomingLines.clear();
    worldLists.attackPoints.clear();
    PumpWorldHooks::TearDown();
  }
  static void receive(const std::string& line) {
    netSession.incomingLines.push_back(line);
    handleNetCommands();
  }
  static std::string wordOf(const std::string& line) { return line.substr(0, line.find(' ')); }
  platform_testing::Restore<double, std::int32_t> kept{gameClocks.gameClock, netPump.stateLineCounter};
};

TEST_F(PlayerStateLineRoundTrip, TheHostsLineCarriesEveryFieldAndItsEventsOnce) {
  sPlayer& writer = player(true, 1, 3.5f, -2.25f);
  sPlayer& copy = player(false, 2);
  writer.setNumber(4);
  copy.setNumber(4);
  writer.facing = MathUtil::kPi;
  writer.attackAnimation = 9;
  writer.attacking = writer.attackEvent = true;
  writer.startDashShield();
  writer.actionValue = 7;
  writer.specialMove[1] = 8;  // the second special move

  const std::vector<std::string> lines = gamePumpWorld.hostStateLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "psp 4 3.5000 -2.2500 0 0 0 9 na na na na na 1 1 7 1");
  // The events went with the line.
  EXPECT_FALSE(writer.attackEvent);
  EXPECT_EQ(writer.dashShieldEvent, 0);

  netPump.stateLineCounter = 40;
  gameClocks.gameClock = 1234;
  receive(lines[0]);
  ASSERT_EQ(copy.trail.size(), 1u);
  EXPECT_EQ(copy.trail.front().key, 40u);
  EXPECT_FLOAT_EQ(copy.trail.front().x, 3.5f);
  EXPECT_FLOAT_EQ(copy.trail.front().y, -2.25f);
  EXPECT_EQ(copy.facing, MathUtil::kPi);
  EXPECT_EQ(copy.attackAnimation, 9);
  EXPECT_TRUE(copy.attacking);
  EXPECT_TRUE(copy.attackEvent);
  EXPECT_TRUE(copy.dashShield);
  EXPECT_EQ(copy.actionValue, 7);
  EXPECT_EQ(copy.specialMove[0], 1);
  EXPECT_EQ(copy.specialMoveTime[0], 1234);

  // The next pass sends no events: the copy's shield ends, its special state
  // and the time it began stay.
  netPump.stateLineCounter = 41;
  gameClocks.gameClock = 1300;
  const std::vector<std::string> next = gamePumpWorld.hostStateLines();
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(next[0], "psp 4 3.5000 -2.2500 0 0 0 9 na na na na na 0 0 7 1");
  receive(next[0]);
  EXPECT_FALSE(copy.dashShield);
  EXPECT_EQ(copy.dashShieldEvent, 2);
  EXPECT_EQ(copy.specialMove[0], 1);
  EXPECT_EQ(copy.specialMoveTime[0], 1234);
  EXPECT_EQ(copy.trail.size(), 2u);
}

// The host's player's attacks and powers, as its input handling starts them;
// what they leave behind goes at the tear-down.
class HostSpecialMoves : public PlayerStateLineRoundTrip {
 protected:
  void TearDown() override {
    worldLists.playerShots.clear();
    worldLists.effectsFront.clear();
    SoundSystem::resetState();
    PlayerStateLineRoundTrip::TearDown();
  }
  static std::string lastField(const std::string& line) { return line.substr(line.rfind(' ') + 1); }
};

// Either special move the host's player starts reaches the partner's copy of
// it in the host's state line, with the time it began there, until the
// player's attack ends it.
TEST_F(HostSpecialMoves, ReachThePartnersCopyUntilAnAttackEndsThem) {
  struct Case {
    const char* what;
    void (*start)(sPlayer&);
    void (*end)(sPlayer&);
  };
  const auto melee = [](sPlayer& p) { playerFire(p, 31, 0); };
  const Case cases[] = {
      {"power 182",
       [](sPlayer& p) {
         p.power182Ready = true;
         playerPower(p, 182);
       },
       melee},
      {"a charged weapon 48", [](sPlayer& p) { playerFire(p, 48, 1); }, melee},
      {"a charged weapon 50 (the second move), ended by weapon 32 in the air",
       [](sPlayer& p) { playerFire(p, 50, 1); },
       [](sPlayer& p) {
         p.onGround = false;
         playerFire(p, 32, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zarn::testing::deletePlayers();
    sPlayer& host = player(true, 1);
    sPlayer& copy = player(false, 2);
    host.setNumber(4);
    copy.setNumber(4);
    gameClocks.gameClock = 5000;
    c.start(host);
    const std::string started = gamePumpWorld.hostStateLines().at(0);
    EXPECT_EQ(lastField(started), "1") << started;
    gameClocks.gameClock = 5020;
    receive(started);
    EXPECT_EQ(copy.specialMove[0], 1);
    EXPECT_EQ(copy.specialMoveTime[0], 5020);
    // While the move goes on, the time it began there stays.
    gameClocks.gameClock = 5100;
    receive(gamePumpWorld.hostStateLines().at(0));
    EXPECT_EQ(copy.specialMove[0], 1);
    EXPECT_EQ(copy.specialMoveTime[0], 5020);
    c.end(host);
    const std::string ended = gamePumpWorld.hostStateLines().at(0);
    EXPECT_EQ(lastField(ended), "0") << ended;
    receive(ended);
    EXPECT_EQ(copy.specialMove[0], 0);
  }
}

TEST_F(PlayerStateLineRoundTrip, AHostWhosePlayerHasPartsSendsTheirNamesInEveryLine) {
  struct Case {
    int ownCharacter, otherCharacter;
    const char* otherLine;
  };
  for (const Case& c : {Case{1, 0, "psp 6 8.0000 12.0000 1 1 0 0 na na na na na 0 0 0 0"},
                        Case{0, 1, "psp 6 8.0000 12.0000 1 0 0 0 walk na arm na na 0 0 0 0"}}) {
    SCOPED_TRACE(c.ownCharacter);
    zarn::testing::deletePlayers();
    sPlayer& own = player(true, 1);
    sPlayer& other = player(true, 2);
    own.character = c.ownCharacter;
    other.character = c.otherCharacter;
    own.setNumber(5);
    other.setNumber(6);
    own.partAnimations = {"run", "", "swing", "", "hold"};
    other.partAnimations = {"walk", "", "arm", "", ""};
    const std::vector<std::string> lines = gamePumpWorld.hostStateLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.otherLine);
    if (c.ownCharacter != 1) continue;
    EXPECT_EQ(lines[0], "psp 5 8.0000 12.0000 1 1 0 0 run na swing na hold 0 0 0 0");
    // Read by a character-1 copy of the host's player, the names play on its parts.
    sPlayer& copy = player(false, 3);
    copy.setNumber(5);
    copy.character = 1;
    receive(lines[0]);
    EXPECT_EQ(copy.partAnimations, (std::array<std::string, 5>{"run", "", "swing", "", "hold"}));
  }
}

TEST_F(PlayerStateLineRoundTrip, TheClientsLineSendsItsDrawablesTwoTracksForItsOwnPlayerOnly) {
  sPlayer& writer = player(true, 1, -1.5f, 2.0f);
  player(false, 2).setNumber(3);  // the host's player: the client sends no line for it
  sPlayer& copy = player(false, 3);
  writer.setNumber(2);
  copy.setNumber(2);
  writer.drawable = std::make_unique<TrackDrawable>(5, 23);
  writer.attackAnimation = 11;  // the host's field, not the client's
  const std::string line = gamePumpWorld.clientStateLine();
  EXPECT_EQ(line, "pc 2 -1.5000 2.0000 1 0 5 23 na na na na na 0 0 0 0");
  receive(line);
  EXPECT_EQ(copy.animationIndex, 5);
  EXPECT_EQ(copy.attackAnimation, 23);
  EXPECT_FALSE(copy.attacking);
  EXPECT_FALSE(copy.dashShield);
  EXPECT_EQ(copy.facing, 0.0f);
}

// The rooms' machines and the world's daily and weekly machines, as both
// sides' lobby entry finds them.
struct EntryMachines {
  Machine *run, *daily, *weekly, *other;
};

TEST_F(PumpWorldHooks, TheHostWithItsPartnerNetworksTheMachinesAndRestartsTheDateCheck) {
  const auto prepare = [&] {
    Room& r = room(false);
    EntryMachines m{&machine(51), &machine(54), &machine(55), &machine(4)};
    r.objects[0] = {m.run, m.daily};
    m.weekly->labelState = 2;
    show(worldLists.machines, {m.daily, m.weekly, m.other});
    m.daily->label.text = m.weekly->label.text = m.other->label.text = u"stale";
    loopRequests.challengeCheckState = 1;
    loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 2;
    return m;
  };
  const EntryMachines m = prepare();
  gamePumpWorld.enteredAsHost();
  EXPECT_EQ(m.run->netState, 2);
  EXPECT_EQ(m.daily->netState, 2);
  EXPECT_EQ(m.weekly->netState, 0) << "not in a room's first list";
  EXPECT_EQ(loopRequests.challengeCheckState, 4);
  EXPECT_EQ(loopRequests.dailyEntryState, 0);
  EXPECT_EQ(loopRequests.weeklyEntryState, 0);
  // Each daily and weekly machine once, back to the open label.
  EXPECT_EQ(m.daily->label.text, textById(263));
  EXPECT_TRUE(m.weekly->label.text.starts_with(textById(268))) << "the hard daily's title";
  EXPECT_EQ(m.weekly->labelState, 0);
  EXPECT_EQ(m.other->label.text, u"stale");
  EXPECT_TRUE(netSession.outgoingLines.empty()) << "no campaign";

  // A campaign's partner learns its levels, then its player.
  playMode.gameMode = 5;
  campaign.slots[1].levels.resize(1);
  campaign.slots[1].levels[0].theme = 3;
  campaign.setCurrentSlot(1);
  gamePumpWorld.enteredAsHost();
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"mmsynclv 1 3 0 ", "mmsyncps 0"}));
}

TEST_F(PumpWorldHooks, TheClientKeepsOneLocalPlayerAndTakesTheHostsCampaignSlot) {
  sPlayer& first = player(true, 1);
  sPlayer& partner = player(false, 2);
  player(true, 1);
  player(true, 1);
  Room& r = room(false);
  Machine& run = machine(51);
  r.objects[0] = {&run};
  Machine& daily = machine(54);
  show(worldLists.machines, {&daily});
  daily.label.text = u"stale";
  netLevelSync.lastSkeletonSerial = 503;
  loopRequests.dailyEntryState = 2;

  gamePumpWorld.enteredAsClient();
  EXPECT_EQ(worldLists.players.views(), (std::vector<sPlayer*>{&first, &partner}));
  EXPECT_EQ(worldLists.firstPlayer, &first);
  EXPECT_EQ(run.netState, 1);
  EXPECT_EQ(loopRequests.challengeCheckState, 4);
  EXPECT_EQ(loopRequests.dailyEntryState, 0);
  EXPECT_EQ(daily.label.text, textById(263));
  EXPECT_EQ(campaign.currentSlot, 3);
  EXPECT_EQ(netLevelSync.lastSkeletonSerial, 0);

  // With the partner first in the list the first local player still stays:
  // the client always keeps one player to play.
  zarn::testing::deletePlayers();
  sPlayer& remote = player(false, 2);
  sPlayer& own = player(true, 1);
  player(true, 1);
  gamePumpWorld.enteredAsClient();
  EXPECT_EQ(worldLists.players.views(), (std::vector<sPlayer*>{&remote, &own}));
}

TEST_F(PumpWorldHooks, ANewPartnerTeleportsInBesideTheLocalPlayerAndTakesItsCampaignRecord) {
  b2World world(b2Vec2(0, -9.8f));
  b2World* const gameWorld = physicsWorld;
  const platform_testing::AtScopeEnd cleanUp([&] {
    zarn::testing::deletePlayers();
    physicsWorld = gameWorld;
    gameClocks.gameClock = 0;
  });
  physicsWorld = &world;
  auto* local = new sPlayer(physicsWorld, 8, 12, 0.1f, 1, -1, 2);
  local->setPosition(b2Vec2(15, 20));
  local->userId = 1;
  zarn::testing::ownAll(worldLists.players, local);
  gameClocks.gameClock = 700;

  gamePumpWorld.addRemotePlayer(77);
  ASSERT_EQ(worldLists.players.size(), 2u);
  sPlayer& partner = *worldLists.players[1];
  EXPECT_FALSE(partner.isLocal());
  EXPECT_FALSE(partner.building);
  EXPECT_EQ(partner.userId, 77);
  EXPECT_TRUE(partner.secondVisible);
  EXPECT_TRUE(partner.visible);
  EXPECT_EQ(partner.spawnTime, 700);  // its teleport-in
  EXPECT_FLOAT_EQ(partner.getPosition().x, 15);
  EXPECT_FLOAT_EQ(partner.getPosition().y, 20);
  EXPECT_EQ(partner.character, characterChoice.characterSelection);

  // In a campaign the partner plays the slot's second record.
  playMode.gameMode = 5;
  campaign.slots[2].players.resize(3);
  campaign.slots[2].players[1].character = 4;
  campaign.slots[2].players[2].character = 3;
  campaign.setCurrentSlot(2);
  gamePumpWorld.addRemotePlayer(78);
  ASSERT_EQ(worldLists.players.size(), 3u);
  EXPECT_EQ(worldLists.players[1]->character, 4);
  EXPECT_EQ(worldLists.players[2]->character, 3);
  EXPECT_EQ(worldLists.players[2]->userId, 78);
  EXPECT_EQ(local->character, 2) << "the local player keeps its own";
}

TEST_F(PumpWorldHooks, PeerNamesReachThePlayersAndABuiltHudIsRebuiltForThem) {
  sPlayer& own = player(true, 5);
  sPlayer& partner = player(false, 7);
  // The lobby's members as the session holds them: one ready, one choosing.
  const platform_testing::Restore<std::vector<NetPeer>> peers{netSession.peers};
  netSession.peers = {NetPeer{7, u"Zoë"}, NetPeer{5, u"Ann"}};
  netSession.peers[1].status = NetPeer::kReady;
  std::vector<PeerName> names;
  netSession.listPeerNames(&names);

  // Without a HUD only the names and the ready bytes change.
  partner.ready = 1;
  gamePumpWorld.applyPeerNames(names);
  EXPECT_EQ(own.coopName, u"Ann");
  EXPECT_EQ(partner.coopName, u"Zoë");
  EXPECT_EQ(own.ready, 1);
  EXPECT_EQ(partner.ready, 0);
  EXPECT_FALSE(worldLists.hud.built);
  EXPECT_TRUE(worldLists.hud.elements.empty());

  const auto nameLabels = [] {
    int n = 0;
    for (const UIElement* e : worldLists.hud.elements) n += e->kind == 53;
    return n;
  };
  worldLists.hud.setup(screenState.screenWidth, screenState.screenHeight, std::vector<sPlayer*>{&own});
  ASSERT_EQ(nameLabels(), 1);
  gamePumpWorld.applyPeerNames(names);
  EXPECT_TRUE(worldLists.hud.built);
  EXPECT_EQ(nameLabels(), 2) << "a panel for each current player";
}

TEST_F(PumpWorldHooks, ARosterSyncClearsTheMarksAndStampsAndHoldsPlayersBeforeTheClockStarts) {
  const platform_testing::AtScopeEnd cleanUp([&] { gameClocks.gameClock = 0; });
  b2World world(b2Vec2(0, -10));
  struct Case {
    double clock;
    bool held;
  };
  for (const Case c : {Case{0, false}, Case{1500, false}, Case{-1, true}}) {
    // The player goes while its world stands, however the case ends.
    const platform_testing::AtScopeEnd unlist([] { zarn::testing::deletePlayers(); });
    auto* p = new sPlayer(&world, 8, 12, 0.1f, 1, -1, 0);
    p->userId = 5;
    worldLists.players.push_back(std::unique_ptr<sPlayer>(p));
    worldLists.firstPlayer = worldLists.players.front();
    p->secondVisible = true;
    p->rosterTimes = {100, 200};
    ASSERT_NE(p->getBody(), nullptr);
    gameClocks.gameClock = c.clock;
    gamePumpWorld.clearMarks();
    EXPECT_FALSE(p->secondVisible) << c.clock;
    EXPECT_EQ(p->rosterTimes, (std::array<double, 2>{})) << c.clock;
    EXPECT_EQ(p->rosterFrozen, c.held) << c.clock;
    EXPECT_EQ(p->getBody()->IsEnabled(), !c.held) << c.clock;
  }
}

TEST_F(PumpWorldHooks, AFailedSearchSaysSoAtTheLocalPlayerWithTheRefusalSound) {
  player(false, 2, 90, 90);
  player(true, 1, 30, 40);
  menuContainer.openPage(129, true, false);
  const std::size_t sounds = SoundSystem::queued().size();
  gamePumpWorld.showSearchResult(true, {});
  EXPECT_EQ(menuContainer.currentPage, 0);
  ASSERT_EQ(pendingUnitTexts.size(), 1u);
  const FloatingText& t = pendingUnitTexts.front();
  EXPECT_EQ(t.text, textById(533));
  EXPECT_NEAR(t.x, 30, 0.5);
  EXPECT_FLOAT_EQ(t.y, 40);
  EXPECT_EQ(t.duration, 2000);
  // Colour 1, style 2 (the usual font, fading).
  const FloatingText colourOne(0, 0, 1, u"", 1, 0);
  EXPECT_EQ(t.red, colourOne.red);
  EXPECT_EQ(t.green, colourOne.green);
  EXPECT_EQ(t.blue, colourOne.blue);
  EXPECT_EQ(t.fontKind, 2);
  EXPECT_EQ(t.fade, 2);
  ASSERT_EQ(SoundSystem::queued().size(), sounds + 1);
  EXPECT_EQ(SoundSystem::queued().back().index, 161);

  // A search that found lobbies lists them, silently.
  pendingUnitTexts.clear();
  const std::deque<LobbyEntry> found = {{11, u"one"}};
  gamePumpWorld.showSearchResult(false, found);
  EXPECT_TRUE(pendingUnitTexts.empty());
  EXPECT_EQ(SoundSystem::queued().size(), sounds + 1);
}

// A client's level transfer in the game's own world: the host's run pieces
// and the chunk data that came for them, then the skeleton's rebuild.
class ClientLevelTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    bindNetWorld();
    netSession.role = 2;
    netTransfer = {};
    netSkeleton = {};
    levelDesigner.resetChunkSync();
    levelPlan.runPieces.clear();
  }
  // What the transfer built goes here; the guards below put back the state
  // it changed after this.
  void TearDown() override {
    clearLevelWorld(0);
    unbindNetWorld();
    levelDesigner.resetChunkSync();
    menuContainer = {};
  }
  static void receive(const std::string& line) {
    netSession.incomingLines.push_back(line);
    handleNetCommands();
  }
  static bool sent(const std::string& line) {
    return std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), line) > 0;
  }
  // One level's run pieces: a local one, then the online chunk (piece id 3)
  // whose compressed bytes follow in one piece.
  static void transferLevel(const std::string& packed) {
    receive("rskel notDynamic emptyPhaseName 2 0 0 1 0");
    receive("rskel webfile vadudivi/A1_mouth 2 1 1 3 1");
    receive("lhead 1 " + std::to_string(packed.size()) + " webfile");
    receive("lchunk 0001 0000 " + packed);
  }
  GameFolder game;

 private:
  // The session's role and lines, the transfer, the pieces, the level and
  // what its clear sets, as the test found them, after the tear-down.
  RestoreAtEnd<sessionMember<&NetSession::role>, sessionMember<&NetSession::syncPhase>,
               sessionMember<&NetSession::incomingLines>, sessionMember<&NetSession::outgoingLines>,
               netTransfer, netSkeleton, levelPlan.runPieces>
      session_;
  zarn::testing::LevelStateRestore levelState_;
  zarn::testing::LevelClearRestore levelClear_;
};

TEST_F(ClientLevelTransfer, TheHostsRunPiecesAndOnlineChunkStayForTheRebuiltLevel) {
  ASSERT_TRUE(netSession.isClient());
  const std::string chunk = zarn::testing::oneCellChunk();
  const std::vector<std::uint8_t> bytes =
      gzipBuffer(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size());
  const std::string packed(bytes.begin(), bytes.end());
  ASSERT_LT(packed.size(), 1000u);
  transferLevel(packed);
  ASSERT_TRUE(sent("lsyncdone"));
  ASSERT_EQ(levelPlan.runPieces.size(), 2u);
  ASSERT_EQ(levelPlan.runPieces[1].chunkData, packed);

  // The skeleton comes after the transfer: its one room is the online
  // chunk's piece (index 1, chunk id 3).
  netSession.syncPhase = 9;
  handleSkeletonPiece("lskel 1 7 0 1 r    0    0    1    1    1    0    0    5    3    0    1    1 webfile",
                      100);
  updateSkeleton(100);
  EXPECT_EQ(netSession.syncPhase, 8);
  ASSERT_EQ(levelPlan.runPieces.size(), 2u) << "the level clear of the rebuild kept the host's pieces";
  EXPECT_EQ(levelPlan.runPieces[1].chunkData, packed);
  EXPECT_TRUE(levelPlan.runPieces[1].web);
  ASSERT_TRUE(levelRoomState.currentRoom);
  EXPECT_EQ(levelRoomState.currentRoom->skeletonIndex, 1);
  EXPECT_EQ(levelRoomState.currentRoom->chunkName, "webfile");

  // The level's transfer ended with its load: the next level's first piece
  // empties the list, and its pieces are confirmed only once all are in.
  netSession.outgoingLines.clear();
  receive("rskel tmx/vadudivi/A1_mouth/a.zrlv vadudivi/A1_mouth 3 2 1 7 0");
  ASSERT_EQ(levelPlan.runPieces.size(), 3u);
  EXPECT_TRUE(levelPlan.runPieces[1].chunkData.empty()) << "no byte of the last level's online chunk is left";
  EXPECT_FALSE(levelPlan.runPieces[1].web);
  EXPECT_FALSE(sent("rskelcomplete"));
  receive("rskel notDynamic emptyPhaseName 3 0 0 1 0");
  receive("rskel notDynamic emptyPhaseName 3 1 0 1 0");
  EXPECT_TRUE(sent("rskelcomplete"));
}

// The store's answers to the switches' lobby calls, given by the test.
class AnsweredMatching : public Matching {
 public:
  std::shared_ptr<MatchQuery> createLobby(bool, int, bool, const std::string&) override { return ask(0); }
  std::shared_ptr<MatchQuery> joinLobby(const LobbyEntry&, int, bool, const std::string&) override {
    return ask(1);
  }
  std::shared_ptr<MatchQuery> listLobbies(bool, int, bool, const std::string&) override { return ask(3); }
  bool popJoinRequest(std::uint64_t*) override { return false; }
  std::shared_ptr<MatchQuery> ask(int kind) {
    auto q = std::make_shared<MatchQuery>();
    q->kind = kind;
    asked.push_back(q);
    return q;
  }
  std::vector<std::shared_ptr<MatchQuery>> asked;
};

class AnsweredNetwork : public NetworkBase {
 public:
  Matching* getMatching() override { return &matching; }
  AnsweredMatching matching;
};

class SwitchLobby : public MatchLobby {
 public:
  std::uint64_t localUserId() const override { return 2; }
  std::uint64_t ownerId() const override { return 1; }
  bool packetAvailable() override { return false; }
  bool sendPacket(std::uint64_t, const std::uint8_t*, std::uint32_t, bool) override { return true; }
  bool readPacket(std::uint8_t*, std::uint32_t, std::uint32_t*, std::uint64_t*) override { return false; }
};

// The co-op switches' first lobby: asked for again every two seconds while
// neither a lobby nor a query stands (a standing query waits for its answer),
// by a search for the joiner and a create for the host; once a lobby is in,
// never again, though that lobby ends.
TEST(CoopTestSwitches, TheFirstLobbyIsAskedForUntilItIsIn) {
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host ? "host" : "joiner");
    AnsweredNetwork network;
    SessionRestore session;
    platform_testing::Restore<NetworkBase*, double, bool, bool, bool, double> kept{
        netSession.network,         gameClocks.realClock,   gamePumpWorld.lobbyWanted,
        gamePumpWorld.hostWhenFree, gamePumpWorld.autoJoin, gamePumpWorld.lastLobbyAsk};
    // What the lobby's steps change besides the session's resets, put back
    // as found after the lobby of the test is left (below).
    const RestoreAtEnd<sessionMember<&NetSession::queries>, sessionMember<&NetSession::lobbyCandidates>,
                       sessionMember<&NetSession::candidatesReady>, sessionMember<&NetSession::searching>,
                       sessionMember<&NetSession::lobbySearchFailed>,
                       sessionMember<&NetSession::nextPlayerBase>, screenState.noticeText>
        steps;
    const platform_testing::AtScopeEnd leaveTheLobby([] { netSession.reset(true); });
    netSession.network = &network;
    gamePumpWorld.lobbyWanted = true;
    gamePumpWorld.hostWhenFree = host;
    gamePumpWorld.autoJoin = !host;
    gamePumpWorld.lastLobbyAsk = -1;
    auto& asked = network.matching.asked;
    const int kind = host ? 0 : 3;
    const auto answer = [&](int state) {
      asked.back()->state = state;
      netSession.update();
    };
    gameClocks.realClock = 0;
    coopTestLobbyStep();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->kind, kind);
    gameClocks.realClock = 5000;
    coopTestLobbyStep();
    EXPECT_EQ(asked.size(), 1u) << "asked again over a standing query";
    answer(3);
    coopTestLobbyStep();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1]->kind, kind);
    answer(3);
    gameClocks.realClock = 6999;
    coopTestLobbyStep();
    EXPECT_EQ(asked.size(), 2u) << "asked again within two seconds";
    gameClocks.realClock = 7000;
    coopTestLobbyStep();
    ASSERT_EQ(asked.size(), 3u);
    // The store answers: the host's lobby, or the joiner's lobby through
    // the join the search's answer leads to.
    if (!host) {
      asked.back()->results.push_back({0x0186000000000001ULL, u"host"});
      answer(2);
      netSession.joinLobby(netSession.lobbyCandidates.front());
      ASSERT_EQ(asked.size(), 4u);
      EXPECT_EQ(asked.back()->kind, 1);
    }
    asked.back()->lobby = std::make_shared<SwitchLobby>();
    answer(2);
    ASSERT_TRUE(netSession.lobby);
    coopTestLobbyStep();
    EXPECT_FALSE(gamePumpWorld.lobbyWanted);
    const std::size_t before = asked.size();
    netSession.reset(true);
    gameClocks.realClock = 60000;
    coopTestLobbyStep();
    EXPECT_EQ(asked.size(), before) << "asked again after the first lobby";
  }
}

}  // namespace
