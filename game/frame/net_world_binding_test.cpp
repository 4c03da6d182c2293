// Received co-op lines reaching the game's own objects through the world
// binding: players, units, pickups, machines and shots of a small room.
#include "game/frame/net_world_binding.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/bosses/lotus_boss.h"
#include "game/bosses/rolly_boss.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/loop_state.h"
#include "game/core/menu_state.h"
#include "game/core/network_base.h"
#include "game/core/options.h"
#include "game/core/run_globals.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/core/test_support.h"
#include "game/core/text_tables.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/cloud_geyser.h"
#include "game/enemies/enemy_services.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/glitch_arc.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/spirit.h"
#include "game/enemies/tornado_machine.h"
#include "game/enemies/tornado_shot.h"
#include "game/frame/game_helpers.h"
#include "game/frame/player_draw.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/fx/fx.h"
#include "game/fx/vfx.h"
#include "game/hud/boss_banner.h"
#include "game/hud/boss_intro.h"
#include "game/hud/currency_hud.h"
#include "game/hud/level_challenge.h"
#include "game/hud/level_timer.h"
#include "game/hud/screen_overlays.h"
#include "game/level/chunk_exchange.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/level/shop_offers.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/level_passes.h"
#include "game/levelgen/machine_rules.h"
#include "game/levelgen/object_pass.h"
#include "game/levelgen/test_support.h"
#include "game/menus/menu_container.h"
#include "game/net/chunk_service.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/net/net_warn_limit.h"
#include "game/net/wire_lobby_fake.h"
#include "game/objects/bullet.h"
#include "game/objects/bullet_rules.h"
#include "game/objects/gate_rules.h"
#include "game/objects/machine.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/render/drawable.h"
#include "game/render/start_splash.h"
#include "game/run/item_effects.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/saves/player_details.h"
#include "game/saves/saves.h"
#include "game/saves/unlock_save.h"
#include "game/world/machine_request.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/player_hud.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"
#include "platform/win32/test_folder.h"

namespace {

// The box round a unit's solid fixtures, in the body's own frame.
b2AABB fixtureBox(const sUnit& u) {
  b2AABB box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  if (!u.body) return box;
  b2Transform at;
  at.SetIdentity();
  for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2AABB one;
    f->GetShape()->ComputeAABB(&one, at, 0);
    box.Combine(one);
  }
  return box;
}

class TargetUnit : public sUnit {
 public:
  TargetUnit(b2World* world, int number) : sUnit(world, b2_dynamicBody, 20, 10, 1, 1) {
    kind = 5;
    unitNumber = number;
    setMaxHp(10000, false);
    hp = 10000;
  }
  void draw(double, int) override {}
  void setup() override {}
};

// The two machines' lobby, which this process plays in turn.
class WireOfTwo : public WireLobbyFake {
 public:
  // The process plays this lobby's machine from a fresh packet layer, which
  // sends at once.
  static void begin() {
    netSession.resetPackets();
    netSession.startDelay = 0;
    netSession.markRolesDirty();
  }
  // The process plays the other machine now, and what this one sent
  // arrives there.
  void cross() {
    local = local == 1 ? 2 : 1;
    begin();
    deliver();
  }
};

class NetBinding : public enemy_testing::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    netSession.role = 0;  // each case plays without a lobby until it picks a role
    // The machines a case makes number on from the machines every earlier
    // test made; started here, they stay clear of the ids the cases give by hand.
    Machine::machineCounter = 1000;
    bindNetWorld();
    room = new Room();
    roomGrid.own({0, 0, 1, 1, room});
    local = addPlayer(0, true);
    remote = addPlayer(1, false);
  }
  void TearDown() override {
    unbindNetWorld();
    netSession.incomingLines.clear();
    netSession.outgoingLines.clear();
    worldLists.playerShots.clear();
    enemyShots.clear();
    for (auto* list : {&worldLists.effectsBehind, &newEffects}) list->clear();
    levelPlan.runPieces.clear();
    levelDesigner.resetChunkSync();
    worldLists.pickups.clear();
    worldLists.machines.clear();
    worldLists.players.clear();
    roomGrid.clear();
    EnemyWorld::TearDown();
  }
  sPlayer* addPlayer(int number, bool isLocal) {
    sPlayer* p = zarn::testing::addListedPlayer(number, isLocal);
    p->spawnTime = 0;
    p->inLevel = true;
    return p;
  }
  static void receive(const std::string& line) {
    netSession.incomingLines.push_back(line);
    handleNetCommands();
  }
  // A host whose peer's player stands in the test room, and the room two
  // deep beside it (after the boss room), where a revive machine rises.
  Room* hostWithARoomAfterTheBoss() {
    netSession.role = 1;
    room->kind = 0;
    room->depth = 0;
    auto* afterBoss = new Room();
    afterBoss->kind = 0;
    afterBoss->depth = 2;
    roomGrid.own({1, 0, 1, 1, afterBoss});
    remote->room = room;
    return afterBoss;
  }
  // The revive machine placed in a room goes with the test: out of the
  // room's lists and the loose objects, however it ended.
  static auto reviveGoesFrom(Room* placed) {
    return platform_testing::AtScopeEnd([placed] {
      placed->objects[0].clear();
      placed->objects[4].clear();
      worldLists.looseObjects.clear();
    });
  }
  // A line's word and its first `count` numbers, as the peer reads them.
  static std::pair<std::string, std::vector<int>> wordAndNumbers(const std::string& line, std::size_t count) {
    std::istringstream in(line);
    std::pair<std::string, std::vector<int>> out{"", std::vector<int>(count)};
    in >> out.first;
    for (int& v : out.second) in >> v;
    return out;
  }
  Room* room = nullptr;
  sPlayer* local = nullptr;
  sPlayer* remote = nullptr;
  // A client's level load points the level's first and current rooms at
  // these rooms, which the tear-down deletes: they go back as found, or the
  // next frame's camera reads a freed room.
  platform_testing::Restore<Room*, Room*, std::vector<Room*>, std::vector<Room*>> levelRooms_{
      levelRoomState.firstRoom, levelRoomState.currentRoom, levelRoomState.roomBlock,
      levelRoomState.previousRoomBlock};
  // The level's state lines (the challenge's end among them) move the
  // level's stage and its clock.
  platform_testing::Restore<int, double> levelStage_{currentLevel.levelStage, gameClocks.stageClock};
  platform_testing::Restore<int> role_{netSession.role};
  platform_testing::Restore<std::int32_t> machineCounter_{Machine::machineCounter};
  // The binding the set-up makes and the session's event the lines set.
  zarn::testing::NetBindingRestore binding_;
  platform_testing::Restore<std::int32_t> event_{netSession.event};
  // A room switch line records the arena's request for the next world update.
  platform_testing::Restore<RoomSpawnRequest> spawnRequest_{worldQueues.roomSpawnRequest};
  // A client's level from the skeleton sets the theme and the run's start.
  platform_testing::Restore<int, double, bool> run_{currentLevel.themeNumber, gameClocks.runStartClock,
                                                    gameGlobals.teleportInPending};
  zarn::testing::CameraRestore camera_;
};

TEST_F(NetBinding, StartUpFillsTheDispatcherAndPointsItAtTheGame) {
  EXPECT_EQ(netWorld, &gameNetWorld());
  for (const char* word : {"pc", "he", "sv", "di", "delm", "aprojk"})
    EXPECT_NE(netCommandHandlers[static_cast<std::size_t>(netCommandIndex(word))], nullptr) << word;
  std::vector<NetPlayer*> views = netWorld->players();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[1]->number(), 1);
  EXPECT_FALSE(views[1]->isLocal());
  EXPECT_EQ(netWorld->localPlayer(), views[0]);
  EXPECT_EQ(netWorld->players(), views);  // one view per object
}

// A client's retry resends the bound world's set-up lines; once unbound the
// hook is the session's own again, which resends its last skeleton.
TEST(NetBindingHooks, UnbindingGivesTheSkeletonHookBackToTheSession) {
  // The skeleton lines the resends queue go with the rest of what the test
  // changed, once the world is unbound.
  const platform_testing::Restore<int, std::int32_t, std::int32_t, bool, std::vector<std::string>,
                                  std::vector<std::string>, std::vector<std::string>>
      kept{netSession.role,          netSession.syncPhase,
           currentLevel.levelNumber, netSession.skeletonSendAllowed,
           netSession.lastSkeleton,  levelPlan.setupLines,
           netSession.outgoingLinesB};
  zarn::testing::NetBindingRestore binding;
  const platform_testing::AtScopeEnd cleanUp([] { unbindNetWorld(); });
  netSession.role = 1;
  currentLevel.levelNumber = 0;
  netSession.lastSkeleton = {"sk session"};
  levelPlan.setupLines = {"sk bound"};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    bindNetWorld();
    ASSERT_TRUE(netPeerHooks.sendLevelSkeleton);
    netPeerHooks.sendLevelSkeleton();
    EXPECT_EQ(netSession.lastSkeleton, std::vector<std::string>{"sk bound"});
    unbindNetWorld();
    netSession.lastSkeleton = {"sk session"};
    ASSERT_TRUE(netPeerHooks.sendLevelSkeleton);
    netPeerHooks.sendLevelSkeleton();
    EXPECT_EQ(netSession.lastSkeleton, std::vector<std::string>{"sk session"});
  }
}

// A view belongs to one object: a player made in the memory of a deleted one
// (as the allocator hands it straight back) gets a view of its own, without
// the old player's record of its last fall, while a living player keeps its
// view.
TEST_F(NetBinding, APlayerMadeWhereADeletedOneWasGetsAViewOfItsOwn) {
  std::allocator<sPlayer> memory;
  sPlayer* const place = memory.allocate(1);
  sPlayer* placed = nullptr;
  const auto unmake = [&] {
    // Placement-made: the list lets go of it and the test ends it in place.
    worldLists.players.take(placed).release();
    placed->~sPlayer();
    placed = nullptr;
  };
  platform_testing::AtScopeEnd release{[&] {
    if (placed) unmake();
    memory.deallocate(place, 1);
  }};
  const auto make = [&] {
    placed = new (place) sPlayer(physicsWorld, 9, 10, 0.1f, 1, -1, 0);
    placed->setNumber(2);
    worldLists.players.push_back(std::unique_ptr<sPlayer>(placed));
  };
  const auto placedView = [] {
    for (NetPlayer* v : netWorld->players())
      if (v->number() == 2) return v;
    return static_cast<NetPlayer*>(nullptr);
  };

  make();
  NetPlayer* first = placedView();
  ASSERT_NE(first, nullptr);
  first->setFallStamp(10);
  EXPECT_EQ(placedView(), first);
  EXPECT_EQ(placedView()->fallStamp(), 10u);

  unmake();
  make();
  NetPlayer* second = placedView();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->fallStamp(), 0u);
  EXPECT_EQ(static_cast<GameNetPlayer*>(second)->object(), place);
}

TEST_F(NetBinding, PlayerLinesMoveTheRemoteCopyAndHurtIt) {
  receive("pc 1 12.5 7.25 1 0 0 0 a b c d e 0 0 0 0");
  ASSERT_FALSE(remote->trail.empty());
  EXPECT_FLOAT_EQ(remote->trail.front().x, 12.5f);
  EXPECT_FLOAT_EQ(remote->trail.front().y, 7.25f);
  // A state line about the local player leaves it alone.
  receive("pc 0 30 30 1 0 0 0 a b c d e 0 0 0 0");
  EXPECT_TRUE(local->trail.empty());

  receive("hp 1 5000");
  EXPECT_EQ(remote->getHp(), 95000);
  // The host's fall takes the copy down in the next player pass, as a fall
  // here would: knocked out, with its death bursts.
  receive("kp 1");
  runFirstPlayerPass(false);
  EXPECT_FALSE(remote->active);
  EXPECT_FALSE(remote->forcedDown);
  EXPECT_TRUE(local->active);
  // A fall line repeated while the copy is down does not take it down again
  // once it is revived.
  receive("kp 1");
  ASSERT_TRUE(remote->revive(50000));
  runFirstPlayerPass(false);
  EXPECT_TRUE(remote->active);
}

TEST_F(NetBinding, HostilePlayerLinesChangeNothing) {
  const std::size_t trail = remote->trail.size();
  for (const char* line : {"pc 1 12 7 1 0 99999 0 a b c d e 0 0 0 0", "pc 1 12 7 1 0 0 -5 a b c d e 0 0 0 0",
                           "pc 1 nan 7 1 0 0 0 a b c d e 0 0 0 0", "pc 1 12 -inf 1 0 0 0 a b c d e 0 0 0 0",
                           "hp 9 5000", "hp -1 5000", "kp 77"}) {
    SCOPED_TRACE(line);
    receive(line);
    EXPECT_EQ(remote->trail.size(), trail);
    EXPECT_EQ(remote->getHp(), 100000);
    EXPECT_EQ(local->getHp(), 100000);
    EXPECT_TRUE(remote->active);
  }
}

TEST_F(NetBinding, UnitLinesFindTheUnitByItsNumberInTheRooms) {
  auto* unit = new TargetUnit(physicsWorld, 40);
  auto* other = new TargetUnit(physicsWorld, 41);
  zarn::testing::ownAll(room->units, other, unit);
  receive("he 40 2500");
  EXPECT_EQ(unit->getHp(), 7500);
  EXPECT_EQ(other->getHp(), 10000);
  // The host's kill kills the copy in the next enemy pass, as a kill here
  // would: dead, with its blast, counted.
  const platform_testing::Restore<int> killsKept{runState.killCounter};
  const int kills = runState.killCounter;
  receive("ke 40");
  levelRoomState.roomBlock = {room};
  runEnemyPass();
  EXPECT_FALSE(unit->active);
  EXPECT_TRUE(unit->dead);
  EXPECT_EQ(runState.killCounter, kills + 1);
  EXPECT_TRUE(other->active);
  // Numbers no unit has change nothing.
  receive("he 42 2500");
  receive("ke -1");
  EXPECT_EQ(other->getHp(), 10000);
  EXPECT_TRUE(other->active);
}

// A unit that places itself from its trail each frame, as the game's units
// do when they draw, and keeps where that frame put its body.
class TrailUnit : public TargetUnit {
 public:
  using TargetUnit::TargetUnit;
  void draw(double clock, int) override {
    updateCommon(clock);
    drawnAt = getPosition();
  }
  b2Vec2 drawnAt{0, 0};
};

// The host's unit lines under its clock lines move the client's copy of the
// unit along the points they carry, 100 ms behind the clock.
TEST_F(NetBinding, TheHostsUnitLinesMoveTheClientsUnitAlongItsTrail) {
  const platform_testing::Restore<std::uint32_t, double, double, std::int32_t> stamp{
      sUnit::syncKey, sUnit::syncTime, gameClocks.levelStartTime, netPump.stateLineCounter};
  auto* copy = new TrailUnit(physicsWorld, 40);
  zarn::testing::ownAll(room->units, copy);
  // The host's own unit of that number, at the two points it passes.
  TargetUnit host(physicsWorld, 40);
  host.setPosition(b2Vec2(1, 2));
  const std::string first = host.writeSync();
  host.setPosition(b2Vec2(3, 2));
  const std::string second = host.writeSync();
  receive("ps 5 1000.0000");
  receive(first);
  receive("ps 6 1050.0000");
  receive(second);
  ASSERT_EQ(copy->trail.size(), 2u);
  // 100 ms behind 1200 lies 50 ms past the newest point: as far again.
  gameClocks.gameClock = 1200;
  copy->draw(gameClocks.gameClock, 1);
  EXPECT_NEAR(copy->drawnAt.x, 5, 1e-3);
  EXPECT_NEAR(copy->drawnAt.y, 2, 1e-3);
  // Between the two points when the clock is between them.
  gameClocks.gameClock = 1125;
  copy->draw(gameClocks.gameClock, 1);
  EXPECT_NEAR(copy->drawnAt.x, 2, 1e-3);
  // A repeated line under the same clock line adds no point.
  receive(second);
  EXPECT_EQ(copy->trail.size(), 2u);
}

TEST_F(NetBinding, TheHostsSkippedBossIntroIsSkippedHereWithOneSound) {
  const platform_testing::Restore<bool> skip{bossIntroOverlay.skipRequested};
  const platform_testing::AtScopeEnd silence([] { SoundSystem::resetState(); });
  bossIntroOverlay.skipRequested = false;
  SoundSystem::resetState();
  receive("bwc");
  receive("bwc");
  EXPECT_TRUE(bossIntroOverlay.skipRequested);
  int sounds = 0;
  for (const SoundRequest& r : SoundSystem::queued()) sounds += r.index == 169;
  EXPECT_EQ(sounds, 1);
}

TEST_F(NetBinding, AVineGrowsFromAFinitePointOnly) {
  terrain(0, -1, 40, 1);
  auto* spirit = new Spirit(0, 0, 5, 5, 0.1f, 0);
  spirit->setup();
  spirit->unitNumber = 77;
  room->units.push_back(std::unique_ptr<sUnit>(spirit));
  for (const char* line : {"sv 77 nan 0.5 1", "sv 77 3 inf 1", "sv 77 -inf 0.5 0", "sv 78 3 0.5 1"}) {
    receive(line);
    EXPECT_TRUE(spirit->vines.empty()) << line;
  }
  receive("sv 77 3 0.5 1");
  EXPECT_EQ(spirit->vines.size(), 1u);
  // A unit of another type never grows one.
  auto* unit = new TargetUnit(physicsWorld, 79);
  room->units.push_back(std::unique_ptr<sUnit>(unit));
  receive("sv 79 3 0.5 1");
  EXPECT_EQ(spirit->vines.size(), 1u);
}

// A pickup made for a moment and never listed (a granted campaign cell's)
// leaves the physics world when it is destroyed.
TEST_F(NetBinding, AMadePickupThatWasNeverListedGoesWhenDestroyed) {
  const int bodies = physicsWorld->GetBodyCount();
  NetPickup* temp = netWorld->makePickup(1, 0, 0);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(physicsWorld->GetBodyCount(), bodies + 1);
  netWorld->destroyPickup(temp);
  EXPECT_EQ(physicsWorld->GetBodyCount(), bodies);
  EXPECT_TRUE(worldLists.pickups.empty());
}

// Views are pruned once there are many; the views of pickups made and not yet
// listed stay valid through it.
TEST_F(NetBinding, MadePickupsKeepTheirViewsWhenTheViewsArePruned) {
  const int bodies = physicsWorld->GetBodyCount();
  std::vector<NetPickup*> made;
  for (int i = 0; i < 600; ++i) made.push_back(netWorld->makePickup(1, 0.1f * i, 0));
  netWorld->players();  // prunes
  for (NetPickup* p : made) netWorld->destroyPickup(p);
  EXPECT_EQ(physicsWorld->GetBodyCount(), bodies);
}

TEST_F(NetBinding, DeletedPickupLeavesTheWorldAndSettlesTheClaim) {
  auto* keep = new Pickup(physicsWorld, 1, 3, 3);
  auto* gone = new Pickup(physicsWorld, 1, 6, 3);
  worldLists.pickups.clear();
  for (Pickup* p : {keep, gone}) worldLists.pickups.push_back(std::unique_ptr<Pickup>(p));
  local->pendingPickups = {gone->pickupId};
  receive("di " + std::to_string(gone->pickupId));
  EXPECT_EQ(worldLists.pickups.views(), std::vector<Pickup*>{keep});
  EXPECT_TRUE(local->pendingPickups.empty());
  receive("di 999999");
  EXPECT_EQ(worldLists.pickups.views(), std::vector<Pickup*>{keep});
}

// The host's first player's stats line carries the run's counters: the
// second counter takes the host's value and keeps its own extra part.
TEST_F(NetBinding, TheHostsStatsLineSetsTheRunsCountersKeepingTheExtraPart) {
  const platform_testing::Restore<MaskedCounter, MaskedCounter, MaskedCounter, std::int32_t, std::int32_t>
      counters{runCounters[2], runCounters[4], runCounters[5], secondCounterExtra, runValues.rerollCount};
  remote->userId = 77;
  remote->setNumber(0);  // the host's first player
  secondCounterExtra = 2;
  receive("pe 77 50000 1000 120000 2000 3 40 5 1");
  EXPECT_EQ(firstCounterValue(), 40);
  EXPECT_EQ(runCounters[5].value(), 5);
  EXPECT_EQ(secondCounterValue(), 7);
  EXPECT_EQ(runValues.rerollCount, 1);
}

// A client's ready line tells the host that member's daily and weekly
// choices, and has the pump copy the members' names and marks again.
TEST_F(NetBinding, AClientsReadyLineGivesTheHostItsChoices) {
  const platform_testing::Restore<std::vector<NetPeer>, bool, bool> kept{
      netSession.peers, netSession.peerNamesChanged, netSession.peerStatesChanged};
  remote->userId = 77;
  netSession.peers = {NetPeer{1, u"host"}, NetPeer{77, u"guest"}};
  netSession.peerNamesChanged = false;
  receive("r 1 1 3");
  EXPECT_EQ(netSession.peers[1].status, 1);
  EXPECT_TRUE(netSession.peers[1].choseOdd);
  EXPECT_TRUE(netSession.peers[1].choseMore);
  EXPECT_FALSE(netSession.peers[0].choseOdd);
  EXPECT_TRUE(netSession.peerNamesChanged);
  receive("r 1 0 2");
  EXPECT_FALSE(netSession.peers[1].choseOdd);
  EXPECT_TRUE(netSession.peers[1].choseMore);
}

// The host's new-level line of a weekly run dates the run here as the host
// dated its own: from the Wednesday of the week, remembered as the last
// weekly date, and copied into the run's descriptor.
TEST_F(NetBinding, TheHostsWeeklyLevelLineDatesTheRunFromItsWednesday) {
  class ServerTime : public NetworkBase {
   public:
    bool getServerTime(std::int64_t& out) override {
      out = 1797508800;  // 2026-12-17 12:00 UTC, a Thursday
      return true;
    }
  } clock;
  const platform_testing::Restore<RunIdentity, int, std::array<int, 4>, std::array<int, 4>, NetworkBase*,
                                  RunState, int>
      kept{runIdentity,        playMode.gameMode, playMode.weeklyDate,     playMode.previousWeeklyDate,
           netSession.network, runState,          currentLevel.levelNumber};
  netSession.network = &clock;
  playMode.weeklyDate = {1, 2, 3, 4};
  playMode.previousWeeklyDate = {};
  receive("rh 3 0 8 1 1");
  EXPECT_EQ(runIdentity.runDate.tm_wday, 3);
  EXPECT_EQ(runIdentity.runDate.tm_mday, 16);
  EXPECT_EQ(playMode.previousWeeklyDate, (std::array<int, 4>{1, 2, 3, 4}));
  const RunDescriptor& d = runIdentity.runDescriptor;
  EXPECT_TRUE(d.set);
  EXPECT_EQ(d.runMode, 8);
  EXPECT_EQ(d.day, 16);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.year, 2026);
}

// The peer's zap shows its flash and explosion here, when effects are on,
// and its sound either way.
TEST_F(NetBinding, ThePeersZapShowsItsBurstWhenEffectsAreOn) {
  const platform_testing::Restore<int, int, std::array<VfxEntry, VFX::kEffects>> kept{
      options.effectsLevel, vfx.nextEffect, *vfx.effects};
  for (const int level : {1, 0}) {
    SCOPED_TRACE(level);
    options.effectsLevel = level;
    const int before = vfx.nextEffect;
    receive("ap 1 6 10 3 0 162 0 0 0 7 0 " + std::to_string(910 + level) + " 0 0 0 0 0 0 0 0 0 0");
    ASSERT_FALSE(worldLists.playerShots.empty());
    EXPECT_EQ(vfx.nextEffect != before, level != 0);
  }
}

// The peer's homing bomb aims, here as there, at the nearest living hive of
// the worked rooms within 15 units, and without one flies on unaimed.
TEST_F(NetBinding, ThePeersHomingBombAimsAtTheNearestHiveInReach) {
  auto* hive = new TargetUnit(physicsWorld, 40);  // at (20, 10)
  auto* farHive = new TargetUnit(physicsWorld, 41);
  zarn::testing::ownAll(room->units, farHive, hive);
  hive->kind = farHive->kind = kUnitBombHive;
  farHive->setPositionXY(60, 10);
  levelRoomState.roomBlock = {room};
  struct Case {
    const char* name;
    int kind;
    float x;
    bool hiveDead;
    float aimX;
  };
  const Case cases[] = {{"a bomb near the hive", 151, 10, false, 20},
                        {"the other homing kinds", 170, 10, false, 20},
                        {"", 174, 10, false, 20},
                        {"the far hive only", 151, -10, false, 0},
                        {"a dead hive", 151, 10, true, 0},
                        {"another kind", 5, 10, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SCOPED_TRACE(c.name);
    hive->dead = c.hiveDead;
    worldLists.playerShots.clear();
    receive("ap 1 " + std::to_string(static_cast<int>(c.x)) + " 10 3 0 " + std::to_string(c.kind) +
            " 0 0 0 7 0 920 0 0 0 0 0 0 0 0 0 0");
    ASSERT_EQ(worldLists.playerShots.size(), 1u);
    const sBullet& shot = *worldLists.playerShots[0];
    EXPECT_FLOAT_EQ(shot.auxX, c.aimX);
    EXPECT_FLOAT_EQ(shot.auxY, c.aimX == 0 ? 0 : 10);
  }
  hive->dead = false;
}

// The peer's steered rocket flies here the way its player aimed it there:
// its copy, built from the shot's line, moves as the shot it copies, aimed
// up, down, to the left or the right, and also when the line holds it.
TEST_F(NetBinding, ThePeersSteeredRocketFliesTheWayItsShooterAimedIt) {
  const struct {
    const char* way;
    bool up, down, left, right;
    double holdMs;
  } cases[] = {
      {"up", true, false, false, false, 0},          {"down", false, true, false, false, 0},
      {"left", false, false, true, false, 0},        {"right", false, false, false, true, 0},
      {"up and right", true, false, false, true, 0}, {"held, aimed up", true, false, false, false, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    worldLists.playerShots.clear();
    // The shot as the peer's machine fires it for its player.
    sBullet original(physicsWorld, remote, kShotSteeredRocket, remote->index, 0, gameClocks.gameClock);
    original.setup();
    original.setPositionXY(6, 10);
    original.aimByInput(c.up, c.down, c.left, c.right, false, false, false, false, 0);
    if (c.holdMs > 0) original.hold(c.holdMs, false);
    // Its line, as the line of a player's shot.
    std::string line = original.spawnCommand();
    ASSERT_EQ(line.substr(0, 3), "ae ");
    receive("ap" + line.substr(2));
    ASSERT_EQ(worldLists.playerShots.size(), 1u);
    sBullet& copy = *worldLists.playerShots[0];
    EXPECT_EQ(copy.held, original.held);
    // Past the half second it waits before it sets off.
    for (int frame = 0; frame < 45; ++frame) {
      SCOPED_TRACE(frame);
      EXPECT_NEAR(copy.velocity().x, original.velocity().x, 1e-3);
      EXPECT_NEAR(copy.velocity().y, original.velocity().y, 1e-3);
      EXPECT_NEAR(copy.angle, original.angle, 1e-3);
      EXPECT_NEAR(copy.auxX, original.auxX, 1e-3);
      EXPECT_NEAR(copy.auxY, original.auxY, 1e-3);
      gameClocks.gameClock += 1000.0 / 60;
      original.update(1000.0 / 60);
      copy.update(1000.0 / 60);
    }
  }
}

// The beams of the peer's cloud (its first variant) and mace guy are drawn
// behind the units here too; other shots and other shooters' beams are not.
TEST_F(NetBinding, ThePeersCloudAndMaceBeamsPassBehindTheUnits) {
  auto* shooter = new TargetUnit(physicsWorld, 40);
  zarn::testing::ownAll(room->units, shooter);
  struct Case {
    int unitKind, variant, shotKind;
    bool behind;
  };
  const Case cases[] = {{kUnitCloudguy, 0, 241, true},
                        {kUnitCloudguy, 1, 241, false},
                        {kUnitCloudguy, 0, 242, false},
                        {kUnitMaceGuy, 0, 242, true},
                        {kUnitMaceGuy, 3, 242, true},
                        {kUnitMaceGuy, 0, 241, false},
                        {5, 0, 241, false},
                        {kUnitCloudguy, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitKind * 1000 + c.variant * 100 + c.shotKind);
    shooter->kind = c.unitKind;
    shooter->variant = c.variant;
    enemyShots.clear();
    receive("ae 40 15 3 -2 0 " + std::to_string(c.shotKind) + " 0 0 0 0 0 930 0 0 0 0 0 0 0 0 0 0");
    ASSERT_EQ(enemyShots.size(), 1u);
    EXPECT_EQ(enemyShots[0]->behind, c.behind);
  }
}

// An arc the host's emitter sends reaches the peer as the host built it: its
// line makes an arc there with the host's lifetime and sway.
TEST_F(NetBinding, APeerBuildsTheGlitchArcTheHostSent) {
  for (const std::int32_t angle : {0, 90}) {
    SCOPED_TRACE(angle);
    auto* emitter = new GlitchArc(10, 10, 1, 1, 0, angle, 10, 2, 1, 10);  // 1000 ms on its way
    emitter->unitNumber = 40 + angle;
    zarn::testing::ownAll(room->units, emitter);
    emitter->setup();
    const std::size_t before = pendingEnemyShots.size();
    run(*emitter, {0, 0}, 560);
    ASSERT_EQ(pendingEnemyShots.size(), before + 1);
    sBullet& sent = *pendingEnemyShots.back();
    ASSERT_FLOAT_EQ(sent.lifetime, 1000);
    enemyShots.clear();
    receive(sent.spawnCommand());
    ASSERT_EQ(enemyShots.size(), 1u);
    const sBullet& got = *enemyShots[0];
    EXPECT_EQ(got.kind, sent.kind);
    EXPECT_FLOAT_EQ(got.lifetime, 1000);
    EXPECT_NEAR(got.expiryTime, gameClocks.gameClock + 1000, 1e-6);
    EXPECT_FLOAT_EQ(got.cosinePeriod, sent.cosinePeriod);
    EXPECT_NEAR(got.cosineAmplitudeX, sent.cosineAmplitudeX, 0.01);
    EXPECT_NEAR(got.cosineAmplitudeY, sent.cosineAmplitudeY, 0.01);
    EXPECT_NE(std::abs(got.cosineAmplitudeX) + std::abs(got.cosineAmplitudeY), 0) << "no sway";
  }
}

// A cloud or a tornado reaches the peer going the way the host's one goes: the
// spawn line's first value says whether it is turned upright.
TEST_F(NetBinding, APeerBuildsTheCloudsAndTornadosTheWayTheHostTurnedThem) {
  struct Case {
    const char* name;
    std::function<EnemyUnit*()> make;
    const char* firstValue;
    bool horizontal;
  };
  const Case cases[] = {
      {"cloud up", [] { return new CloudGeyser(10, 10, 1, 1, 0.1f, 0, 1, 0, 0, 0); }, "0001", false},
      {"cloud down", [] { return new CloudGeyser(10, 10, 1, 1, 0.1f, 0, 2, 0, 0, 0); }, "0001", false},
      {"cloud right", [] { return new CloudGeyser(10, 10, 1, 1, 0.1f, 0, 8, 0, 0, 0); }, "0000", true},
      {"cloud left", [] { return new CloudGeyser(10, 10, 1, 1, 0.1f, 0, 4, 0, 0, 0); }, "0000", true},
      {"rising tornado", [] { return new TornadoMachine(10, 10, 1, 1, 0.1f, 0, 0, 0); }, "0001", false},
      {"sideways tornado", [] { return new TornadoMachine(10, 10, 1, 1, 0.1f, 0x4000, 0, 0); }, "0000", true},
  };
  int number = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyUnit* maker = c.make();
    maker->unitNumber = ++number;
    zarn::testing::ownAll(room->units, maker);
    maker->setup();
    const std::size_t before = pendingEnemyShots.size();
    for (double t = 0; t < 6000 && pendingEnemyShots.size() == before; t += gameClocks.frameStep)
      run(*maker, {0, 0}, gameClocks.frameStep);
    ASSERT_EQ(pendingEnemyShots.size(), before + 1);
    const sBullet& sent = *pendingEnemyShots.back();
    const std::string line = pendingEnemyShots.back()->spawnCommand();
    std::istringstream in(line);
    std::vector<std::string> fields{std::istream_iterator<std::string>(in), {}};
    ASSERT_EQ(fields.size(), 23u);
    EXPECT_EQ(fields[15], c.firstValue);
    enemyShots.clear();
    receive(line);
    ASSERT_EQ(enemyShots.size(), 1u);
    const sBullet* got = enemyShots[0];
    // The shot's own body, which its hits are taken against, lies as the host's.
    ASSERT_NE(sent.body, nullptr);
    ASSERT_NE(got->body, nullptr);
    EXPECT_NEAR(got->body->GetAngle(), sent.body->GetAngle(), 1e-5f);
    EXPECT_FLOAT_EQ(got->angle, sent.angle);
    if (const auto* cloud = dynamic_cast<const CloudPlatform*>(got)) {
      EXPECT_EQ(cloud->horizontal, c.horizontal);
      // The cloud a player stands on is turned as the host's: an upright one a
      // quarter turn, a sideways one not at all.
      ASSERT_NE(sent.attachedBody, nullptr);
      ASSERT_NE(cloud->attachedBody, nullptr);
      const float turn = c.horizontal ? 0 : b2_pi / 2;
      EXPECT_NEAR(sent.attachedBody->GetAngle(), turn, 1e-5f);
      EXPECT_NEAR(cloud->attachedBody->GetAngle(), turn, 1e-5f);
    } else {
      const auto* tornado = dynamic_cast<const TornadoShot*>(got);
      ASSERT_NE(tornado, nullptr);
      EXPECT_EQ(tornado->horizontal, c.horizontal);
      EXPECT_FLOAT_EQ(tornado->angle, sent.angle);  // a sideways one aims forward, a rising one stays upright
    }
  }
}

// A client's claim of a priced pickup costs the run its price once on the
// host, and one the run cannot pay for stays where it lies.
TEST_F(NetBinding, AClientsPricedClaimIsPaidOnceOnTheHost) {
  const platform_testing::Restore<MaskedCounter, MaskedCounter, std::int32_t> currency{
      runCounters[4], runCounters[5], runMarks.currencyFloor};
  netSession.role = 1;
  runMarks.currencyFloor = 0;
  struct Row {
    int currency;
    bool taken;
    int after;
  };
  for (const Row& row : {Row{10, true, 7}, Row{2, false, 2}}) {
    SCOPED_TRACE(row.currency);
    netWorld->setFirstRunCounters(row.currency, 0);
    auto* priced = new Pickup(physicsWorld, 1, 3, 3);
    priced->setPrice(3);
    worldLists.pickups.clear();
    worldLists.pickups.push_back(std::unique_ptr<Pickup>(priced));
    receive(crt::format("qi 1 %d 0 0", priced->pickupId));
    EXPECT_EQ(runCounters[4].value(), row.after);
    EXPECT_EQ(worldLists.pickups.empty(), row.taken);
  }
}

// A guest's purchase at a shop marks its offer bought on the host, as the
// host's own purchase would: the retry's row and the next shop's carried row
// then leave it out. A claim the run cannot pay for marks nothing.
TEST_F(NetBinding, AShopItemAClientBuysIsMarkedBoughtOnTheHost) {
  const platform_testing::Restore<MaskedCounter, MaskedCounter, std::int32_t, ShopState> restored{
      runCounters[4], runCounters[5], runMarks.currencyFloor, shopState};
  netSession.role = 1;
  runMarks.currencyFloor = 0;
  for (const bool paid : {true, false}) {
    SCOPED_TRACE(paid ? "paid" : "too dear");
    netWorld->setFirstRunCounters(paid ? 10 : 2, 0);
    auto* other = new Pickup(physicsWorld, 1, 6, 3);
    auto* priced = new Pickup(physicsWorld, 1, 3, 3);
    priced->setPrice(3);
    other->setPrice(3);
    worldLists.pickups.clear();
    worldLists.pickups.push_back(std::unique_ptr<Pickup>(other));
    worldLists.pickups.push_back(std::unique_ptr<Pickup>(priced));
    const std::int32_t bought = priced->reference(), kept = other->reference();
    shopState.previousShopPickups = {{kept, false}, {bought, false}};
    shopState.shopOffers = {{kept, 1, false, false}, {bought, 1, false, false}};
    shopState.carriedOffers = shopState.shopOffers;
    receive(crt::format("qi 1 %d 0 0", priced->pickupId));
    EXPECT_EQ(shopState.previousShopPickups[1].bought, paid);
    EXPECT_EQ(shopState.shopOffers[1].bought, paid);
    EXPECT_EQ(shopState.carriedOffers[1].bought, paid);
    EXPECT_FALSE(shopState.previousShopPickups[0].bought);
    EXPECT_FALSE(shopState.shopOffers[0].bought);
    EXPECT_FALSE(shopState.carriedOffers[0].bought);
  }
}

// A priced item that every player gets (an ordinary item) goes to the same
// players on both machines, whatever the run holds once the claimant has
// paid and whichever player is listed first: the host's claim and share,
// then the guest handed the grant.
TEST_F(NetBinding, ASharedItemReachesEveryPlayerOnBothMachinesWhateverTheRunHoldsAfterThePrice) {
  const platform_testing::Restore<MaskedCounter, MaskedCounter, std::int32_t, UnlockState> kept{
      runCounters[4], runCounters[5], runMarks.currencyFloor, unlockState};
  runMarks.currencyFloor = 0;
  struct Row {
    int currency;
    bool granted;
  };
  for (const Row& row : {Row{15, true}, Row{25, true}, Row{10, true}, Row{9, false}}) {
    SCOPED_TRACE(row.currency);
    // A shared item priced 10 lying on a machine, its claim time passed.
    auto lay = [&](std::int32_t id) {
      auto* item = new Pickup(physicsWorld, 100, 3, 3);
      item->category = 1;
      item->setPrice(10);
      if (id != 0) item->pickupId = id;
      worldLists.pickups.clear();
      worldLists.pickups.push_back(std::unique_ptr<Pickup>(item));
      return item->pickupId;
    };
    auto held = [](const sPlayer* p) { return std::ranges::count(p->items, 100); };
    local->items.clear();
    remote->items.clear();
    netSession.outgoingLines.clear();

    // The host: its guest's player, number 1, claims.
    netSession.role = 1;
    netWorld->setFirstRunCounters(row.currency, 0);
    const std::int32_t id = lay(0);
    receive(crt::format("qi 1 %d 0 0", id));
    const std::vector<std::string> sent = netSession.outgoingLines;
    if (!row.granted) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(worldLists.pickups.size(), 1u) << "it stays";
      EXPECT_EQ(held(local) + held(remote), 0);
      EXPECT_EQ(runCounters[4].value(), row.currency);
      continue;
    }
    ASSERT_EQ(sent, std::vector<std::string>{crt::format("gi 1 %d 0 0", id)});
    EXPECT_TRUE(worldLists.pickups.empty());
    EXPECT_EQ(held(remote), 1) << "the claimant";
    EXPECT_EQ(held(local), 1) << "the host's own player";
    EXPECT_EQ(runCounters[4].value(), row.currency - 10) << "paid once";

    // The guest: the same run, its copy, the host's grant; its own player,
    // the claimant, listed first as a guest lists it, and listed after the
    // other player.
    netSession.role = 2;
    for (const bool claimantFirst : {true, false}) {
      SCOPED_TRACE(claimantFirst ? "the claimant listed first" : "the claimant listed second");
      const std::int32_t localNumber = local->index, remoteNumber = remote->index;
      if (claimantFirst) {
        local->setNumber(remoteNumber);
        remote->setNumber(localNumber);
      }
      const platform_testing::AtScopeEnd numbers{[&] {
        local->setNumber(localNumber);
        remote->setNumber(remoteNumber);
      }};
      local->items.clear();
      remote->items.clear();
      netWorld->setFirstRunCounters(row.currency, 0);
      lay(id);
      receive(sent[0]);
      EXPECT_TRUE(worldLists.pickups.empty());
      EXPECT_EQ(held(local), 1);
      EXPECT_EQ(held(remote), 1);
      EXPECT_EQ(runCounters[4].value(), row.currency - 10) << "paid once";
    }
  }
}

// The host holds a claim to its own copy's claim time: a fresh drop (or
// what a swap or a bought copy leaves) is refused with no answer until its
// time has come, and granted after; the grant the guest is handed takes it
// whatever time its own copy shows.
TEST_F(NetBinding, TheHostRefusesAClaimBeforeItsCopysClaimTime) {
  const platform_testing::Restore<UnlockState> kept{unlockState};
  netSession.role = 1;
  auto* fresh = new Pickup(physicsWorld, 100, 3, 3);
  fresh->category = 1;
  fresh->collectableAt = gameClocks.gameClock + 1000;
  const std::int32_t id = fresh->pickupId;
  worldLists.pickups.clear();
  worldLists.pickups.push_back(std::unique_ptr<Pickup>(fresh));
  netSession.outgoingLines.clear();
  receive(crt::format("qi 1 %d 0 0", id));
  EXPECT_TRUE(netSession.outgoingLines.empty());
  ASSERT_EQ(worldLists.pickups.size(), 1u);
  EXPECT_FALSE(fresh->dead);
  EXPECT_TRUE(remote->items.empty());

  gameClocks.gameClock += 1000;
  receive(crt::format("qi 1 %d 0 0", id));
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{crt::format("gi 1 %d 0 0", id)});
  EXPECT_TRUE(worldLists.pickups.empty());
  EXPECT_EQ(std::ranges::count(remote->items, 100), 1);

  // The guest's copy, its claim time moved on when it asked.
  netSession.role = 2;
  remote->items.clear();
  auto* copy = new Pickup(physicsWorld, 100, 3, 3);
  copy->category = 1;
  copy->pickupId = id;
  copy->collectableAt = gameClocks.gameClock + 1000;
  worldLists.pickups.push_back(std::unique_ptr<Pickup>(copy));
  receive(crt::format("gi 1 %d 0 0", id));
  EXPECT_TRUE(worldLists.pickups.empty());
  EXPECT_EQ(std::ranges::count(remote->items, 100), 1);
}

// A guest's touch of a banked currency reaches both banks: the host grants
// the claim, shares the pickup with its own player, whose draw pays it
// into the host's bank and tells the guest; the guest's machine, handed
// the grant and that line, shows the gain on its own player and banks it
// too.
TEST_F(NetBinding, AGuestsTouchOfABankedCurrencyIsPaidIntoTheHostsBankAndThenTheGuests) {
  const platform_testing::Restore<ProgressBanks, RunState, decltype(runCounters), double> kept{
      progressBanks, runState, runCounters, currencyHud.flashStart};
  const platform_testing::Restore<decltype(saveRecords.statistics)> stats{saveRecords.statistics};
  clearSkulls();
  currentLevel.levelNumber = 1;
  struct Row {
    const char* name;
    int item;
    char kind;
    std::int32_t* hostBank;
    bool guestBanks;
  } rows[] = {
      {"memoria", 7, '0', &progressBanks.memoriaStandard.amount, true},
      {"potentia", 852, '1', &progressBanks.potentiaStandard.amount, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    progressBanks = {};
    runState.worldModules = 0;
    netSession.outgoingLines.clear();
    // The host: the guest's claim of the pickup it touched.
    netSession.role = 1;
    auto* lying = new Pickup(physicsWorld, row.item, 3, 3);
    const std::int32_t id = lying->pickupId;
    worldLists.pickups.clear();
    worldLists.pickups.push_back(std::unique_ptr<Pickup>(lying));
    receive(crt::format("qi 1 %d 0 0", id));
    EXPECT_TRUE(worldLists.pickups.empty()) << "granted and gone";
    drawPlayers(false);
    drawPlayers(true);
    const std::int32_t amount = *row.hostBank;
    EXPECT_GE(amount, 1) << "the host's bank";
    const std::string paid = std::string("scp ") + row.kind + " " + std::to_string(amount);
    const std::vector<std::string> sent = netSession.outgoingLines;
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], crt::format("gi 1 %d 0 0", id));
    EXPECT_EQ(sent[1], paid);

    // The guest: its own copy of the pickup, claimed and waiting, then the
    // host's two lines.
    progressBanks = {};
    runState.worldModules = 0;
    netSession.role = 2;
    netSession.outgoingLines.clear();
    // The guest's own player is number 1.
    const std::int32_t localNumber = local->index, remoteNumber = remote->index;
    local->setNumber(remoteNumber);
    remote->setNumber(localNumber);
    const platform_testing::AtScopeEnd numbers{[&] {
      local->setNumber(localNumber);
      remote->setNumber(remoteNumber);
    }};
    auto* copy = new Pickup(physicsWorld, row.item, 3, 3);
    copy->pickupId = id;
    worldLists.pickups.push_back(std::unique_ptr<Pickup>(copy));
    gameClocks.gameClock += 100;
    ASSERT_TRUE(touchPickup(*local, *copy, false));
    EXPECT_FALSE(copy->dead) << "a guest asks, it does not take";
    ASSERT_EQ(netSession.outgoingLines, std::vector<std::string>{crt::format("qi 1 %d 0 0", id)});
    EXPECT_EQ(*row.hostBank, 0) << "nothing before the host's word";
    gameClocks.gameClock += 100;
    const std::size_t effects = worldLists.effectsBehind.size();
    for (const std::string& line : sent) receive(line);
    drawPlayers(true);
    EXPECT_TRUE(worldLists.pickups.empty());
    EXPECT_EQ(worldLists.effectsBehind.size(), effects + 1) << "the gain shows on the guest's player";
    EXPECT_EQ(*row.hostBank, row.guestBanks ? amount : 0) << "the guest's bank";
    EXPECT_EQ(netSession.outgoingLines.size(), 1u) << "a guest tells nothing back";
  }
}

// An item the host's world keeps for a player is taken by that player's
// claim and by no one else's.
TEST_F(NetBinding, AClientsClaimTakesWhatTheHostKeptForItsPlayerOnly) {
  netSession.role = 1;
  struct Row {
    const char* keptFor;
    sPlayer* player;
    bool taken;
  };
  for (const Row& row : {Row{"the client's player", remote, true}, Row{"the host's player", local, false}}) {
    SCOPED_TRACE(row.keptFor);
    auto* kept = new Pickup(physicsWorld, 1, 3, 3);
    kept->setReservedFor(row.player->netId);
    worldLists.pickups.clear();
    worldLists.pickups.push_back(std::unique_ptr<Pickup>(kept));
    receive(crt::format("qi 1 %d 0 0", kept->pickupId));
    EXPECT_EQ(worldLists.pickups.empty(), row.taken);
  }
}

// Item 853, the third upgrade bank's currency, is taken and pays no
// reward: no world module, no bank, no line to the guest.
TEST_F(NetBinding, ATouchedThirdBankCurrencyPaysNoReward) {
  const platform_testing::Restore<ProgressBanks, RunState, decltype(runCounters), double, Bank, Bank> kept{
      progressBanks,
      runState,
      runCounters,
      currencyHud.flashStart,
      runRules.thirdCountStandard,
      runRules.thirdCountCampaign};
  const platform_testing::Restore<decltype(saveRecords.statistics)> stats{saveRecords.statistics};
  clearSkulls();
  netSession.role = 1;
  runState.worldModules = 0;
  runRules.thirdCountStandard = runRules.thirdCountCampaign = Bank{};
  progressBanks = {};
  auto* lying = new Pickup(physicsWorld, 853, 3, 3);
  worldLists.pickups.clear();
  worldLists.pickups.push_back(std::unique_ptr<Pickup>(lying));
  netSession.outgoingLines.clear();
  gameClocks.gameClock += 100;
  touchPickup(*local, *lying, false);
  EXPECT_TRUE(lying->dead) << "taken";
  drawPlayers(true);
  EXPECT_EQ(runState.worldModules, 0);
  EXPECT_EQ(runRules.thirdCountStandard.amount, 0);
  EXPECT_EQ(runRules.thirdCountCampaign.amount, 0);
  EXPECT_EQ(progressBanks.memoriaStandard.amount + progressBanks.potentiaStandard.amount, 0);
  for (const std::string& line : netSession.outgoingLines) EXPECT_FALSE(line.starts_with("scp")) << line;
}

TEST_F(NetBinding, TakingOneOfAGroupStopsTheOthersWhereTheyLieWithTheirFlash) {
  netSession.role = 1;
  auto* taken = new Pickup(physicsWorld, 1, 3, 3);
  auto* alternative = new Pickup(physicsWorld, 1, 6, 3);
  auto* other = new Pickup(physicsWorld, 1, 9, 3);
  taken->group = alternative->group = 4;
  other->group = 5;
  for (Pickup* p : {alternative, other}) p->setBodyVelocity(2, 5);
  worldLists.pickups.clear();
  for (Pickup* p : {taken, alternative, other}) worldLists.pickups.push_back(std::unique_ptr<Pickup>(p));
  const std::size_t effects = worldLists.effectsFront.size();
  receive(crt::format("qi 1 %d 0 0", taken->pickupId));
  ASSERT_EQ(worldLists.pickups.views(), (std::vector<Pickup*>{alternative, other}));
  EXPECT_TRUE(alternative->dead);
  EXPECT_EQ(alternative->velocity(), b2Vec2(0, 0));
  EXPECT_EQ(alternative->body->GetGravityScale(), 0.0f);
  EXPECT_FALSE(other->dead);
  EXPECT_EQ(other->velocity(), b2Vec2(2, 5));
  EXPECT_EQ(other->body->GetGravityScale(), 1.0f);
  ASSERT_EQ(worldLists.effectsFront.size(), effects + 1);
  const auto* flash = dynamic_cast<const FX*>(worldLists.effectsFront.back());
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->effectId, 73);
  EXPECT_EQ(flash->flags, 0x4000);
  EXPECT_EQ(flash->getPosition(), alternative->getPosition());
  EXPECT_NE(std::find(netSession.outgoingLines.begin(), netSession.outgoingLines.end(),
                      "di " + std::to_string(alternative->pickupId)),
            netSession.outgoingLines.end());
}

TEST_F(NetBinding, APickupsLineRoundTripsThroughTheCommandAndTheSkeleton) {
  // The host's pickup, as its line describes it to the client.
  auto* sent = new Pickup(physicsWorld, 14, 3.257f, -4.5f);
  sent->setBodyVelocity(1.5f, -0.25f);
  sent->setPrice(30);
  sent->setReservedFor(9999);
  sent->group = 6;
  sent->onSale = true;
  sent->personal = true;
  sent->rerollSeed = 4321;
  const std::string line = sent->spawnCommand();
  const int id = sent->pickupId;
  EXPECT_EQ(line, crt::format("ci  325 -450  150  -25   14 %4d   30 9999    6    1    1 4321 ", id));
  delete sent;

  for (const bool skeleton : {false, true}) {
    SCOPED_TRACE(skeleton ? "skeleton" : "command");
    worldLists.pickups.clear();
    if (skeleton)
      applySkeletonLine(line);
    else
      receive(line);
    ASSERT_EQ(worldLists.pickups.size(), 1u);
    const Pickup& got = *worldLists.pickups[0];
    EXPECT_NEAR(got.getPosition().x, 3.25f, 1e-5f);
    EXPECT_NEAR(got.getPosition().y, -4.5f, 1e-5f);
    EXPECT_NEAR(got.velocity().x, 1.5f, 1e-5f);
    EXPECT_NEAR(got.velocity().y, -0.25f, 1e-5f);
    EXPECT_EQ(got.itemId, 14);
    EXPECT_EQ(got.pickupId, id);
    EXPECT_EQ(got.price, 30);
    EXPECT_EQ(got.reservedFor, 9999);
    EXPECT_EQ(got.group, 6);
    EXPECT_TRUE(got.onSale);
    EXPECT_TRUE(got.personal);
    // The skeleton's record stops at the personal flag.
    EXPECT_EQ(got.rerollSeed, skeleton ? 0 : 4321);
  }
  // A pickup lying still, bought for nothing, with neither flag.
  Pickup plain(physicsWorld, 1, 0, 0);
  EXPECT_EQ(plain.spawnCommand(),
            crt::format("ci    0    0    0    0    1 %4d    0   -1    0    0    0    0 ", plain.pickupId));
}

// A peer's pickup lines, read from its packets, fill at most the room the
// limit gives them, on the host and on a client alike: the lines past it
// make nothing and leave one warning, the words after them are still
// handled, a pickup taken or deleted gives its room back, and the game's own
// drops are never held back.
TEST_F(NetBinding, APeersPickupLinesStopAtTheLimitAndTheirRoomComesBackAsTheyGo) {
  WireOfTwo wire;
  const SessionRestore session;
  const RestoreAtEnd<sessionMember<&NetSession::lobby>, sessionMember<&NetSession::incomingLines>> lobby;
  const platform_testing::Restore<NetWarnLimiter> warnings{netWarnLimiter};
  const platform_testing::AtScopeEnd cleanUp([] {
    worldLists.pickups.clear();
    netSession.lobby = nullptr;
    netSession.markRolesDirty();
  });
  zarn::testing::LogCapture log;
  netSession.lobby = std::shared_ptr<MatchLobby>(&wire, [](MatchLobby*) {});
  netSession.peers = {NetPeer{1, u"host"}, NetPeer{2, u"guest"}};
  netSession.hostUserId = 1;
  remote->userId = 2;  // the guest plays player 1: its claims speak for it
  // Ids far from the ones the game's own pickups take.
  constexpr int kFirst = 2'000'000;
  const auto pickupLine = [](int id) {
    return crt::format("ci %4d %4d    0    0    1 %4d    0   -1    0    0    0    0 ", id % 40 * 25,
                       id % 9 * 25, id);
  };
  const auto listed = [](int id) {
    return std::any_of(worldLists.pickups.begin(), worldLists.pickups.end(),
                       [id](const Pickup* p) { return p->pickupId == id; });
  };
  const std::string warning =
      "NETWARN: dropped ci: the peer's pickups in the world reach " + std::to_string(kNetPeerPickupLimit);
  struct Side {
    bool host;
    // The other machine's lines that take or delete the first two pickups.
    std::string freeFirst, freeSecond;
  };
  const std::string first = std::to_string(kFirst), second = std::to_string(kFirst + 1);
  for (const Side& side : {Side{true, "qi 1 " + first + " 0 0", "qi 1 " + second + " 0 0"},
                           Side{false, "di " + first, "gi 1 " + second + " 0 0"}}) {
    SCOPED_TRACE(side.host ? "host" : "client");
    worldLists.pickups.clear();
    netSession.outgoingLines.clear();
    netWarnLimiter.clear();
    log.clear();
    wire.local = side.host ? 1 : 2;
    WireOfTwo::begin();
    ASSERT_EQ(netSession.isHost(), side.host);
    // The other machine's packets, a dozen lines each, numbered on from
    // where a fresh session's stream stands.
    std::uint32_t number = 100;
    const auto arrive = [&](const std::vector<std::string>& lines) {
      for (std::size_t at = 0; at < lines.size(); at += 12) {
        ++number;
        std::string bytes(17, '\0');
        for (int f = 0; f < 2; ++f)
          for (int i = 0; i < 4; ++i) bytes[4 * f + i] = static_cast<char>(number >> (8 * i));
        for (std::size_t i = at; i < std::min(at + 12, lines.size()); ++i) bytes += lines[i] + "$";
        wire.arriving.push_back(bytes);
      }
      // A frame's pass at a time, as the pump reads and handles them.
      while (wire.packetAvailable()) {
        netSession.receivePackets();
        handleNetCommands();
      }
    };

    std::vector<std::string> flood;
    for (int i = 0; i < kNetPeerPickupLimit + 500; ++i) flood.push_back(pickupLine(kFirst + i));
    flood.push_back(side.freeFirst);
    arrive(flood);
    EXPECT_EQ(worldLists.pickups.size(), static_cast<std::size_t>(kNetPeerPickupLimit - 1));
    EXPECT_FALSE(listed(kFirst));
    EXPECT_TRUE(listed(kFirst + kNetPeerPickupLimit - 1));
    EXPECT_FALSE(listed(kFirst + kNetPeerPickupLimit));
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.starts_with(warning); }),
              1);
    if (side.host) {
      EXPECT_NE(std::find(netSession.outgoingLines.begin(), netSession.outgoingLines.end(),
                          "gi 1 " + first + " 0 0"),
                netSession.outgoingLines.end());
    }

    // Two pickups gone: room for two more, and no more.
    const int later = kFirst + kNetPeerPickupLimit + 500;
    arrive({side.freeSecond, pickupLine(later), pickupLine(later + 1), pickupLine(later + 2)});
    EXPECT_EQ(worldLists.pickups.size(), static_cast<std::size_t>(kNetPeerPickupLimit));
    EXPECT_FALSE(listed(kFirst + 1));
    EXPECT_TRUE(listed(later));
    EXPECT_TRUE(listed(later + 1));
    EXPECT_FALSE(listed(later + 2));
    // The level skeleton's pickups are the peer's too.
    applySkeletonLine(pickupLine(later + 3));
    EXPECT_FALSE(listed(later + 3));

    // A unit's drops are the game's own.
    TargetUnit dropper(physicsWorld, 77);
    std::vector<std::int32_t> drops = {1, 5};
    spawnDrops(dropper, drops, 0);
    EXPECT_EQ(worldLists.pickups.size(), static_cast<std::size_t>(kNetPeerPickupLimit + 2));
    EXPECT_EQ(worldLists.pickups.back()->itemId, 5);
  }
}

TEST_F(NetBinding, TheHostsPickupKeepsItsGroupSaleAndRerollAndAChestBreaksOnce) {
  const platform_testing::AtScopeEnd cleanUp([&] { gameClocks.gameClock = 0; });
  gameClocks.gameClock = 5000;
  receive("ci 300 400 0 0 1 4242 0 -1 7 0 1 99");
  ASSERT_EQ(worldLists.pickups.size(), 1u);
  const Pickup* made = worldLists.pickups[0];
  EXPECT_EQ(made->pickupId, 4242);
  EXPECT_EQ(made->group, 7);
  EXPECT_TRUE(made->personal);
  EXPECT_EQ(made->rerollSeed, 99);
  EXPECT_DOUBLE_EQ(made->collectableAt, made->category != 0 ? 6000.0 : 5000.0);
  receive("ci 300 400 0 0 1 4243 0 -1 0 0");  // no personal field: not personal
  ASSERT_EQ(worldLists.pickups.size(), 2u);
  EXPECT_FALSE(worldLists.pickups[1]->personal);
  EXPECT_EQ(worldLists.pickups[1]->group, 0);
  // A grouped pickup that goes shows the alternatives' effect.
  const std::size_t effects = worldLists.effectsFront.size();
  receive("di 4242");
  EXPECT_EQ(worldLists.effectsFront.size(), effects + 1);
  receive("di 4243");
  EXPECT_EQ(worldLists.effectsFront.size(), effects + 1);

  // "amt": a chest breaks open once and only while unused; other kinds never.
  auto* chest = new Machine(1, 2);
  chest->machineId = 5;
  auto* usedChest = new Machine(1, 7);
  usedChest->machineId = 6;
  usedChest->used = true;
  auto* ball = new Machine(1, 34);
  ball->machineId = 7;
  zarn::testing::ownAll(worldLists.machines, chest, usedChest, ball);
  for (const char* line : {"amt 5", "amt 6", "amt 7", "amt 8"}) receive(line);
  EXPECT_TRUE(chest->broken);
  EXPECT_FALSE(chest->isUsable());
  EXPECT_FALSE(usedChest->broken);
  EXPECT_FALSE(ball->broken);
  EXPECT_FALSE(chest->breakOpen());
}

TEST_F(NetBinding, ThePeersWeaponCyclingHandOverAndCharacterChangeReachItsPlayer) {
  remote->weaponSlots = {151, 152, 153};
  receive("cycl 1 0");
  EXPECT_EQ(remote->weaponSlots[0], 152);
  EXPECT_EQ(remote->weaponSlots[2], 151);
  EXPECT_EQ(remote->weaponSlots[3], 0);
  receive("cycl 1 1");
  EXPECT_EQ(remote->weaponSlots[0], 151);
  EXPECT_EQ(remote->weaponSlots[2], 153);

  // A handed-over weapon takes the highest empty entry, only on the wheel
  // (entry 8 is never taken), once; the hand-over is answered all the same.
  remote->weaponSlots[9] = remote->weaponSlots[10] = 1;
  receive("pisyn 1 155");
  EXPECT_EQ(remote->weaponSlots[7], 155);
  const auto& out = netSession.outgoingLines;
  EXPECT_NE(std::find(out.begin(), out.end(), "piack 1 155"), out.end());
  receive("pisyn 1 155");
  EXPECT_EQ(std::count(remote->weaponSlots.begin(), remote->weaponSlots.end(), 155), 1);
  receive("pisyn 1 140");  // not a weapon that is handed over
  EXPECT_EQ(std::count(remote->weaponSlots.begin(), remote->weaponSlots.end(), 140), 0);
  remote->weaponSlots[10] = 0;
  receive("pisyn 1 156");  // the highest empty entry is off the wheel
  EXPECT_EQ(std::count(remote->weaponSlots.begin(), remote->weaponSlots.end(), 156), 0);

  // A character change begins with the player teleporting out.
  remote->userId = 77;
  remote->visible = true;
  receive("ccn 77 1");
  EXPECT_FALSE(remote->visible);
}

TEST_F(NetBinding, MachineLinesHideAndUseTheMachineOfTheId) {
  auto* shrine = new Machine(1, 34);
  shrine->machineId = 9;
  auto* other = new Machine(1, 34);
  other->machineId = 10;
  zarn::testing::ownAll(worldLists.machines, other, shrine);
  receive("amaxo 9");
  EXPECT_TRUE(shrine->used);
  receive("delm 9");
  EXPECT_FALSE(shrine->visible);
  receive("amaxo 11");
  receive("delm -3");
  EXPECT_FALSE(other->used);
  EXPECT_TRUE(other->visible);
}

TEST_F(NetBinding, ShotLinesEndThePeersShots) {
  auto& shots = worldLists.playerShots;
  auto* mine = shots.emplace_back<sBullet>(physicsWorld, local, 1, local->index, 0, gameClocks.gameClock);
  auto* theirs = shots.emplace_back<sBullet>(physicsWorld, remote, 1, remote->index, 0, gameClocks.gameClock);
  auto* dismissed =
      shots.emplace_back<sBullet>(physicsWorld, remote, 1, remote->index, 0, gameClocks.gameClock);
  mine->unitNumber = 50, theirs->unitNumber = 51, dismissed->unitNumber = 52;
  // A tornado's children end at the peer's word; other shots stay.
  mine->kind = 156, mine->augmentKind = 175;
  receive("dfs");
  EXPECT_TRUE(mine->dead);
  mine->dead = false;
  mine->kind = 1, mine->augmentKind = 0;
  receive("aprojk 52");
  EXPECT_TRUE(dismissed->dead);
  EXPECT_FALSE(theirs->dead);
  receive("cfsp 0");  // about the local player: ignored
  EXPECT_FALSE(mine->dead);
  receive("cfsp 1");
  EXPECT_TRUE(theirs->dead);
  EXPECT_FALSE(mine->dead);
}

const std::vector<b2Vec2> kBox = {{10, 3}, {10, 0}, {14, 0}, {14, 3}};

SpawnEntry rect(float x, float y, float w, float h) {
  SpawnEntry e;
  e.outline = {{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}};
  e.isObject = 1;
  return e;
}

TEST_F(NetBinding, AClientsMachineRequestIsTakenOnlyWhenTheRunCanPayForIt) {
  // The cost test reads this machine's own run counters.
  const struct {
    int kind, counterA, counterB;
    bool paid;
  } cases[] = {{1, 2, 0, false}, {1, 3, 0, true},  {2, 1, 0, false},  {2, 2, 0, true},
               {3, 0, 0, false}, {3, 1, 0, true},  {5, 10, 0, false}, {5, 0, 1, true},
               {4, 0, 0, true},  {46, 0, 0, true}, {34, -5, -5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.counterA * 10 + c.counterB);
    netWorld->setFirstRunCounters(c.counterA, c.counterB);
    Machine m(1, c.kind);
    EXPECT_EQ(netWorld->machineCostMet(*gameNetWorld().view(&m), *gameNetWorld().view(remote)), c.paid);
  }

  // A shrine costs nothing: the host starts its fight for the client's player.
  netSession.role = 1;
  netWorld->setFirstRunCounters(0, 0);
  auto* shrine = new FightShrine(1, 46, rect(20, 0, 4, 4));
  auto* costly = new Machine(1, 1);
  costly->machineId = shrine->machineId + 1;
  zarn::testing::ownAll(worldLists.machines, shrine, costly);
  receive("amr 1 " + std::to_string(costly->machineId));
  EXPECT_FALSE(costly->used);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  receive("amr 1 " + std::to_string(shrine->machineId));
  EXPECT_TRUE(shrine->active);
  const auto& out = netSession.outgoingLines;
  EXPECT_NE(std::find(out.begin(), out.end(), crt::format("ama 1 %d 0 0", shrine->machineId)), out.end());
}

TEST_F(NetBinding, MachineWordsReachTheLevelRulesOfTheirMachines) {
  const platform_testing::Restore keep(runState, levelValues.levelEventTime);
  const platform_testing::AtScopeEnd cleanUp([&] {
    netSession.role = 0;
    menuContainer.currentPage = 0;  // the client's choice opens its page
  });
  auto* ball = new ChoiceBall(physicsWorld, 1, kBox);
  ball->addOption(ChoiceOption(150));
  ball->addOption(ChoiceOption(152));
  auto* shrine = new FightShrine(1, 46, rect(20, 0, 4, 4));
  auto* pad = new Machine(physicsWorld, 1, 35, false, kBox);
  pad->partnerPoint = b2Vec2(80, 4);
  zarn::testing::ownAll(worldLists.machines, ball, shrine, pad);
  const std::string ballId = std::to_string(ball->machineId);
  static int opened = -1;
  openChoiceMenu = [](ChoiceBall&, int who) { opened = who; };

  // The host answers a client's request for the ball with its items.
  netSession.role = 1;
  receive("amr 1 " + ballId);
  ASSERT_EQ(netSession.outgoingLines.size(), 1u);
  EXPECT_EQ(netSession.outgoingLines[0], "cballact 1 " + ballId + " 150 152 0");
  EXPECT_EQ(opened, -1);

  // The client opens the choice with the host's items; an item outside the
  // tables drops the line.
  netSession.role = 2;
  receive("cballact 1 " + ballId + " 161 930 153");
  EXPECT_EQ(ball->optionId(0), 150);
  EXPECT_EQ(opened, -1);
  receive("cballact 1 " + ballId + " 0 161 153");
  ASSERT_EQ(ball->optionCount(), 2);
  EXPECT_EQ(ball->optionId(0), 161);
  EXPECT_EQ(opened, 1);
  // A used ball stays as it is.
  ball->used = true;
  opened = -1;
  receive("cballact 1 " + ballId + " 400 401 402");
  EXPECT_EQ(ball->optionId(0), 161);
  EXPECT_EQ(opened, -1);
  ball->used = false;
  openChoiceMenu = nullptr;

  // The taker's stat line is taken afresh; a line with no item takes nothing.
  remote->statLine.hp = local->statLine.hp = -1;
  receive("cballget 1 -4");
  EXPECT_EQ(remote->statLine.hp, -1);
  receive("cballget 1 152");
  EXPECT_EQ(remote->statLine.hp, remote->hp);
  EXPECT_EQ(local->statLine.hp, -1);
  // An item with an effect takes it once: one familiar, not two.
  receive("cballget 1 29");
  EXPECT_EQ(remote->familiars.size(), 1u);
  EXPECT_EQ(std::count(remote->items.begin(), remote->items.end(), 29), 1);
  deleteFamiliars(*remote);
  receive("protoga 1 1 29");  // the prototype's items: the handler applies the effect
  EXPECT_EQ(remote->familiars.size(), 1u);
  EXPECT_EQ(std::count(remote->items.begin(), remote->items.end(), 29), 2);
  deleteFamiliars(*remote);

  // The host's shrine use starts the client's copy of the fight.
  receive("ama 1 " + std::to_string(shrine->machineId) + " 0 0");
  EXPECT_TRUE(shrine->active);
  EXPECT_FALSE(shrine->used);
  receive("ama 1 " + std::to_string(pad->machineId) + " 1 0");
  EXPECT_TRUE(pad->used);

  // Warps: a point that is not a number never reaches the body.
  receive("warpso nan 2 1");
  receive("warpso 3 inf 1");
  EXPECT_EQ(remote->getPosition(), b2Vec2(6, 10));
  receive("warpso 11.5 2 1");
  EXPECT_EQ(remote->getPosition(), b2Vec2(11.5f, 2));
  // The host's warp moves every player; a client sends nothing back.
  receive("warp 3.50 7.25");
  EXPECT_EQ(local->getPosition(), b2Vec2(3.5f, 7.25f));
  EXPECT_EQ(remote->getPosition(), b2Vec2(3.5f, 7.25f));
  // A warp request starts the warp-out through the machine it names, from
  // where the player stands; an unknown machine starts nothing.
  receive("warpr 1 " + std::to_string(pad->machineId + 1000));
  EXPECT_FALSE(runState.warpPending);
  receive("warpr 1 " + std::to_string(pad->machineId));
  EXPECT_TRUE(runState.warpPending);
  EXPECT_EQ(b2Vec2(runState.warpX, runState.warpY), b2Vec2(80, 4));
  EXPECT_EQ(b2Vec2(runState.warpPointX, runState.warpPointY), b2Vec2(3.5f, 7.25f));
  EXPECT_EQ(remote->getPosition(), b2Vec2(3.5f, 7.25f));
  EXPECT_EQ(netSession.outgoingLines.size(), 1u);  // receivers answer nothing
}

// The host's effect line builds its effect where the host made it, with its
// flags, id and mode, waiting with the new effects (it is not sent back: a
// client sends none); missing numbers read as 0, and an id outside the
// catalogue is dropped with a warning.
TEST_F(NetBinding, TheHostsEffectLineBuildsItsEffectAndRefusesUnknownIds) {
  zarn::testing::LogCapture log;
  newEffects.clear();
  receive("fxc 1250 -320 0001 0005 0003 ");
  ASSERT_EQ(newEffects.size(), 1u);
  const auto* fx = dynamic_cast<FX*>(newEffects.back());
  ASSERT_NE(fx, nullptr);
  EXPECT_FLOAT_EQ(fx->entry.x, 12.5f);
  EXPECT_FLOAT_EQ(fx->entry.y, -3.2f);
  EXPECT_EQ(fx->owner, nullptr);
  EXPECT_EQ(dynamic_cast<FX*>(newEffects.back())->spawnCommand(), "fxc 1250 -320 0001 0005 0003 ");
  receive("fxc 100 200");
  ASSERT_EQ(newEffects.size(), 2u);
  fx = dynamic_cast<FX*>(newEffects.back());
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->effectId, 0);
  EXPECT_EQ(fx->flags, 0);
  EXPECT_EQ(fx->mode, 0);
  for (const char* refused : {"fxc 0 0 1 463 0", "fxc 0 0 1 -5 0"}) {
    SCOPED_TRACE(refused);
    receive(refused);
    EXPECT_EQ(newEffects.size(), 2u);
  }
  const auto lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "NETWARN: dropped fxc: effect out of range"), lines.end());
}

// The host's effect comes with its flips, and the host's warp of one player
// sets that player down as the host's own warp does: its respawn point
// there, entering the room at the point afresh.
TEST_F(NetBinding, TheHostsEffectFlipsAndOnePlayersWarpArriveWhole) {
  receive("fxc 0012 0034 0000 0073 0003 ");
  ASSERT_FALSE(newEffects.empty());
  const auto* effect = dynamic_cast<const FX*>(newEffects.back());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->effectId, 73);
  EXPECT_TRUE(effect->flipX);
  EXPECT_TRUE(effect->flipY);
  receive("fxc 0012 0034 0000 0073 0001 ");
  effect = dynamic_cast<const FX*>(newEffects.back());
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->flipX);
  EXPECT_FALSE(effect->flipY);

  remote->room = room;
  remote->timeInRoom = 500;
  remote->returnPoint = b2Vec2(1, 1);
  receive("warpso 50.0 10.0 1");
  EXPECT_EQ(remote->getPosition(), b2Vec2(50, 10));
  EXPECT_EQ(remote->returnPoint, b2Vec2(50, 10));
  EXPECT_EQ(remote->room, nullptr);
  EXPECT_EQ(remote->timeInRoom, 0);
  EXPECT_NE(local->returnPoint, b2Vec2(50, 10));
  EXPECT_TRUE(netSession.outgoingLines.empty());  // nothing goes back
}

// A client's teleporter and chase lines, as its machine rules write them,
// act on the host on the player, the machine and the fixture kind they name.
TEST_F(NetBinding, AClientsTeleporterAndChaseLinesActOnTheHostAsWritten) {
  const platform_testing::Restore keep(runState, levelValues.levelEventTime, runCourse.runStageNumber);
  const platform_testing::AtScopeEnd cleanUp([&] {
    runStages.stageRecords[0] = {};
    playMode.gameMode = 0;
    netSession.role = 0;
  });
  auto* pad = new Machine(physicsWorld, 1, 35, false, kBox);
  pad->partnerPoint = b2Vec2(80, 4);
  auto* trigger = new ChaseGateTrigger(1, 40, false, rect(10, 0, 4, 6));
  zarn::testing::ownAll(worldLists.machines, pad, trigger);
  b2PolygonShape shape;
  shape.SetAsBox(1, 1);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  b2Fixture* front = addFixture(trigger->getBody(), def, 9, 1, 0);

  // The client writes: its own player takes the teleporter, the other one
  // reaches the chase trigger's front.
  netSession.role = 2;
  netSession.outgoingLines.clear();
  local->interactPressed = true;
  touchMachine(*local, *pad, *pad->getBody()->GetFixtureList());
  touchMachine(*remote, *trigger, *front);
  const std::vector<std::string> sent = netSession.outgoingLines;
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], crt::format("warpr %d %d", local->index, pad->machineId));
  EXPECT_EQ(sent[1], crt::format("cgater %d %d 9", remote->index, trigger->machineId));
  EXPECT_FALSE(trigger->used) << "a client leaves the trigger to the host";

  // The host reads them.
  netSession.outgoingLines.clear();
  netSession.role = 1;
  playMode.gameMode = 7;  // a challenge mode loads no tutorial scene
  runCourse.runStageNumber = 2;
  // The teleporter starts the party's warp-out to its pair's point, from
  // where the player stands; the warp itself moves everyone later.
  local->setPosition(b2Vec2(1, 1));
  receive(sent[0]);
  EXPECT_TRUE(runState.warpPending);
  EXPECT_EQ(b2Vec2(runState.warpX, runState.warpY), b2Vec2(80, 4));
  EXPECT_EQ(b2Vec2(runState.warpPointX, runState.warpPointY), b2Vec2(1, 1));
  EXPECT_EQ(local->getPosition(), b2Vec2(1, 1));
  receive(sent[1]);
  EXPECT_TRUE(trigger->used);
  EXPECT_EQ(trigger->enteringPlayer, remote->index != 0 ? 1 : 0);
  EXPECT_EQ(local->getPosition(), remote->getPosition()) << "the trigger brings the other player";
}

TEST_F(NetBinding, ChoiceBallGateAndChaseWordsFollowTheHost) {
  const platform_testing::Restore keep(runCourse.runStageNumber);
  const platform_testing::AtScopeEnd cleanUp([&] {
    runStages.stageRecords[0] = {};
    playMode.gameMode = 0;
    netSession.role = 0;
  });
  auto* ball = new ChoiceBall(physicsWorld, 1, kBox);
  ball->visible = false;
  auto* trigger = new ChaseGateTrigger(1, 40, false, rect(10, 0, 4, 6));
  zarn::testing::ownAll(worldLists.machines, ball, trigger);

  // A host never takes the host's reveal; a client does, and asks nothing back.
  netSession.role = 1;
  receive("cbshow");
  EXPECT_FALSE(ball->visible);
  netSession.role = 2;
  receive("cbshow");
  EXPECT_TRUE(ball->visible);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  // A client's request makes the host show its balls and tell the peers.
  netSession.role = 1;
  ball->visible = false;
  receive("cbshowr");
  EXPECT_TRUE(ball->visible);
  ASSERT_EQ(netSession.outgoingLines.size(), 1u);
  EXPECT_EQ(netSession.outgoingLines[0], "cbshow");

  // The host's gate line waits for the client's next gate pass.
  bossGatePush = {};
  receive("bo 30 4");
  EXPECT_TRUE(bossGatePush.openRequested);
  EXPECT_EQ(bossGatePush.requestedKind, 30);
  EXPECT_EQ(bossGatePush.requestedParam, 4);
  bossGatePush = {};

  // Opening the miniboss lock in theme 6 moves the level on.
  const int theme = currentLevel.themeNumber;
  currentLevel.themeNumber = 6;
  musicProgress.levelProgress = 0;
  receive("minilock 0");
  EXPECT_EQ(musicProgress.levelProgress, 3u);
  currentLevel.themeNumber = theme;
  musicProgress.levelProgress = 0;

  // The client's chase touch runs the host's trigger for that player (in a
  // challenge mode, which loads no tutorial scene).
  playMode.gameMode = 7;
  runCourse.runStageNumber = 2;
  trigger->playerAt = remote->index;
  receive("cgater 9 0 9");
  EXPECT_FALSE(trigger->used);
  receive("cgater 1 0 9");
  EXPECT_TRUE(trigger->used);
  EXPECT_NE(std::find(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), "minilock 1"),
            netSession.outgoingLines.end());
}

bool sent(const std::string& line) {
  const auto& out = netSession.outgoingLines;
  return std::find(out.begin(), out.end(), line) != out.end();
}

TEST_F(NetBinding, PeerChunkNamesMustStayInsideTheGameFolder) {
  netSession.role = 2;
  for (const char* line : {"lml ../../etc/passwd", "lml /abs/room.chunk", "lml c:/room.chunk",
                           "lhead 0 1500 ../up.chunk", "rskel ../x.chunk bt/A1 2 0 1 3 0"}) {
    SCOPED_TRACE(line);
    netSession.outgoingLines.clear();
    netSession.event = 0;
    receive(line);
    EXPECT_TRUE(sent("neterror 0"));
    EXPECT_EQ(netSession.event, 11);
  }
  EXPECT_TRUE(chunkSync.files.empty());
  EXPECT_TRUE(chunkSync.receives.empty());
  EXPECT_TRUE(levelPlan.runPieces.empty());

  // A relative name is listed; the placeholders never are asked for.
  netSession.outgoingLines.clear();
  netSession.event = 0;
  receive("lml bt/A1_rngforest/missing_room.chunk notDynamic nd");
  ASSERT_EQ(chunkSync.files.size(), 3u);
  EXPECT_TRUE(chunkSync.files[0].needed);
  EXPECT_FALSE(chunkSync.files[1].needed);
  EXPECT_FALSE(chunkSync.files[2].needed);
  EXPECT_EQ(netSession.event, 0);
  EXPECT_FALSE(sent("neterror 0"));
}

// A partner's head that announces more than a download may bring, or a
// piece the four-digit fields cannot address, is refused whole with a line
// naming the chunk: no transfer record and no buffer; the transfer ends
// as every transfer error does. A head at the cap is taken.
TEST_F(NetBinding, AHeadPastTheDownloadCapOrThePieceFieldsIsRefusedNamingTheChunk) {
  const platform_testing::Restore<NetPumpRequests> requests{netPump.requests};
  zarn::testing::LogCapture log;
  netSession.role = 2;
  levelPlan.runPieces.resize(3);
  const std::string cap = std::to_string(kMaxServiceChunkBytes);
  const struct {
    std::string line, log;
  } cases[] = {
      {"lhead 0 " + std::to_string(kMaxServiceChunkBytes + 1) + " webfile",
       "FILESYNCERROR: chunk webfile of " + std::to_string(kMaxServiceChunkBytes + 1) +
           " bytes is past the download cap of " + cap + " bytes"},
      {"lhead 1 9999000 bt/A1_rngforest/room.chunk",
       "FILESYNCERROR: chunk bt/A1_rngforest/room.chunk of 9999000 bytes is past the download cap of " + cap +
           " bytes"},
      {"lhead 10000 1000 webfile", "FILESYNCERROR: bad index ID 10000 for chunk webfile"},
      {"lhead -1 1000 webfile", "FILESYNCERROR: bad index ID -1 for chunk webfile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    log.clear();
    netPump.requests.levelOutbox.clear();
    receive(c.line);
    EXPECT_TRUE(log.contains(c.log));
    EXPECT_TRUE(chunkSync.receives.empty());
    EXPECT_EQ(netPump.requests.levelOutbox, std::vector<std::string>{"neterror 0"});
  }
  netPump.requests.levelOutbox.clear();
  receive("lhead 2 " + cap + " webfile");
  ASSERT_EQ(chunkSync.receives.size(), 1u);
  EXPECT_EQ(chunkSync.receives[0].segments.size(), static_cast<std::size_t>(kMaxChunkSegments));
  EXPECT_EQ(chunkSync.receives[0].segments.size(), (kMaxServiceChunkBytes - 1) / 1000 + 1);
  EXPECT_TRUE(netPump.requests.levelOutbox.empty());
  // A name with a control character is refused, and the line shows it without.
  log.clear();
  receive("lhead 1 1000 a\nb.chunk");
  EXPECT_TRUE(log.contains("FILESYNCERROR: bad chunk name a?b.chunk"));
  EXPECT_EQ(chunkSync.receives.size(), 1u);
}

TEST_F(NetBinding, RunPiecesAndChunkFilesArriveInTheRunsPieces) {
  netSession.role = 2;
  receive("rskel emptyFileName bt/A1_rngforest 3 2 1 7 0");
  receive("rskel webfile bt/A1_rngforest 3 0 2 3 1");
  ASSERT_EQ(levelPlan.runPieces.size(), 3u);
  EXPECT_EQ(levelPlan.runPieces[2].difficulty, 1);
  EXPECT_EQ(levelPlan.runPieces[2].pieceId, 7);
  EXPECT_EQ(levelPlan.runPieces[2].piece.chunk.fileName, "");
  EXPECT_EQ(levelPlan.runPieces[2].folder, "bt/A1_rngforest");
  EXPECT_TRUE(levelPlan.runPieces[0].web);
  EXPECT_EQ(levelPlan.runPieces[0].piece.chunk.fileName, "webfile");
  receive("rskel a/b.chunk bt/A1 3 3 1 1 0");  // past the pieces: dropped
  EXPECT_EQ(levelPlan.runPieces.size(), 3u);
  EXPECT_FALSE(sent("rskelcomplete"));
  receive("rskel a/b.chunk bt/A1 3 1 1 1 0");
  EXPECT_TRUE(sent("rskelcomplete"));

  // A file of 2001 compressed bytes comes as three pieces; the pieces that
  // come before their head wait for it.
  std::string bytes(2001, 'x');
  bytes[0] = 'a', bytes[1000] = 'b', bytes[2000] = 'c';
  receive("lchunk 0002 0002 " + bytes.substr(2000));
  receive("lchunk 0002 0000 " + bytes.substr(0, 1000));
  EXPECT_EQ(chunkSync.pendingSegments.size(), 2u);
  receive("lhead 2 2001 bt/A1_rngforest/room.chunk");
  EXPECT_TRUE(chunkSync.pendingSegments.empty());
  ASSERT_EQ(chunkSync.receives.size(), 1u);
  EXPECT_EQ(chunkSync.receives[0].segments.size(), 3u);
  EXPECT_FALSE(chunkSync.receives[0].complete);
  receive("lchunk 0002 0001 " + bytes.substr(1000, 1000));
  EXPECT_TRUE(chunkSync.receives[0].complete);
  EXPECT_TRUE(sent("lcomplete 2"));
  EXPECT_EQ(levelPlan.runPieces[2].chunkData, bytes);
  // Files of 2000 and 999 bytes take two pieces and one.
  receive("lhead 0 2000 bt/A1_rngforest/two.chunk");
  receive("lhead 1 999 bt/A1_rngforest/one.chunk");
  ASSERT_EQ(chunkSync.receives.size(), 3u);
  EXPECT_EQ(chunkSync.receives[1].segments.size(), 2u);
  EXPECT_EQ(chunkSync.receives[2].segments.size(), 1u);
  EXPECT_EQ(netSession.event, 0);

  // A piece without bytes ends the session on both machines.
  receive("lchunk 0001 0000 ");
  EXPECT_TRUE(sent("neterror 0"));
  EXPECT_EQ(netSession.event, 11);
}

// The chunk service as the host reaches it, answered by the test.
class LoopbackChunkService : public ChunkTransport {
 public:
  bool post(const std::string&, const std::vector<std::string>&, const std::string&,
            std::string& out) override {
    out = reply;
    return true;
  }
  bool get(const std::string& address, std::string& data) override {
    if (address != resource) return false;
    data = bytes;
    return true;
  }
  std::string reply, resource, bytes;
};

// One machine plays both sides in turn: each side's run pieces and chunk
// exchange are put aside while the other reads the lines.
struct ChunkSide {
  std::vector<RunPiece> pieces;
  ChunkSyncState sync;
  void keep() {
    pieces = std::exchange(levelPlan.runPieces, {});
    sync = std::exchange(chunkSync, {});
  }
  void resume(int role) {
    levelPlan.runPieces = std::move(pieces);
    chunkSync = std::move(sync);
    netSession.role = role;
  }
};

std::vector<std::string> takeLines(std::vector<std::string>& lines) { return std::exchange(lines, {}); }

TEST_F(NetBinding, AnOnlineChunkInTheHostsRunReachesTheClientUnchanged) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    netTransfer = {};
    netSession.outgoingData.clear();
    netPump.requests.levelBulkOutbox.clear();
    chunkService.chunkTransport.reset();
    chunkService.serviceChunks.clear();
    chunkService.serviceToken.clear();
    chunkService.serviceBusy = chunkService.serviceState = 0;
    chunkServiceSetup.onlineChunkMode = 1;
  });
  netTransfer = {};
  // The host's run takes one downloaded chunk: the service's bytes are the
  // compressed chunk file.
  const std::string text(2500, 'w');
  const std::vector<std::uint8_t> packed =
      gzipBuffer(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  auto service = std::make_unique<LoopbackChunkService>();
  service->resource = "http://chunks.local/one";
  service->bytes.assign(packed.begin(), packed.end());
  service->reply = R"({"token":"t-1","manifest":[{"theme":"VADUDIVI","phase":"MOUTH",)"
                   R"("resource":"http://chunks.local/one","id":"W1","difficulty":1}]})";
  chunkService.chunkTransport = std::move(service);
  chunkServiceSetup.onlineChunkMode = 2;
  chunkService.serviceChunks.clear();
  chunkService.serviceBusy = chunkService.serviceState = 0;
  netSession.role = 1;
  RunPiece wanted;
  wanted.folder = "vadudivi/A1_mouth";
  wanted.difficulty = 1;
  levelPlan.runPieces = {wanted};
  sendChunkQuery(chunkServiceSetup.onlineChunkMode, "{}");
  assignWebChunks(&chunkService.serviceChunks);
  ASSERT_TRUE(levelPlan.runPieces[0].web);
  ASSERT_EQ(levelPlan.runPieces[0].piece.chunk.fileName, "webfile");
  std::vector<std::string> toClient = takeLines(netSession.outgoingLines);
  EXPECT_EQ(toClient, (std::vector<std::string>{"rskel webfile vadudivi/A1_mouth 1 0 1 3 1", "lml webfile ",
                                                "lmlc 1"}));
  ChunkSide host, client;
  host.keep();

  // The client takes the pieces, finds the name needed and asks for it.
  client.resume(2);
  for (const std::string& line : toClient) receive(line);
  EXPECT_TRUE(netTransfer.namesComplete);
  ASSERT_EQ(chunkSync.files.size(), 1u);
  EXPECT_TRUE(chunkSync.files[0].needed);
  netAdvanceChunkSync(true);
  std::vector<std::string> toHost = takeLines(netSession.outgoingLines);
  EXPECT_EQ(toHost, (std::vector<std::string>{"rskelcomplete", "lml webfile ", "lmlc 1"}));
  client.keep();

  // The host sends the downloaded bytes as the piece's chunk data.
  host.resume(1);
  for (const std::string& line : toHost) receive(line);
  netAdvanceChunkSync(false);
  toClient = takeLines(netSession.outgoingLines);
  std::vector<std::string> data = takeLines(netPump.requests.levelBulkOutbox);
  ASSERT_EQ(toClient, (std::vector<std::string>{crt::format("lhead 0 %zu webfile", packed.size())}));
  EXPECT_EQ(data.size(), (packed.size() - 1) / 1000 + 1);
  EXPECT_EQ(netSession.event, 0);
  host.keep();

  client.resume(2);
  for (const std::string& line : toClient) receive(line);
  for (const std::string& piece : data) receive(piece);
  EXPECT_EQ(levelPlan.runPieces[0].chunkData, std::string(packed.begin(), packed.end()));
  toHost = takeLines(netSession.outgoingLines);
  EXPECT_EQ(toHost, (std::vector<std::string>{"lcomplete 0", "lsyncdone"}));
  EXPECT_EQ(netSession.event, 0);
  client.keep();

  host.resume(1);
  for (const std::string& line : toHost) receive(line);
  EXPECT_TRUE(netTransfer.syncDone);
  EXPECT_FALSE(sent("neterror 0"));
}

// A room object that records the channels it is switched with and answers
// one of them.
class SwitchedObject : public sUnit {
 public:
  SwitchedObject(b2World* world, int objectKind, int answersTo)
      : sUnit(world, b2_staticBody, 12, 10, 1, 1), answersTo_(answersTo) {
    kind = objectKind;
  }
  int onSwitch(int channel) override {
    channels.push_back(channel);
    return channel == answersTo_ ? 2 : 0;
  }
  void draw(double, int) override {}
  void setup() override {}
  std::vector<int> channels;

 private:
  int answersTo_;
};

// The animations a player's picture was asked to play.
class PlayedAnimations : public spineDraw::GameDrawable {
 public:
  explicit PlayedAnimations(std::vector<int>& played) : played_(played) {}
  bool playAnimationIndex(int number, bool, unsigned) override {
    played_.push_back(number);
    return true;
  }

 private:
  std::vector<int>& played_;
};

// A shockwave the host sends turns a stunned player's stun into its knock,
// with the knock's picture; a unit of the peer's keeps the picture the peer
// gives it.
TEST_F(NetBinding, AShockwaveShowsTheKnockOnAStunnedPlayerButNotOnThePeersUnit) {
  const platform_testing::Restore<std::int32_t, std::int32_t> ranks{local->unitRank, remote->unitRank};
  std::vector<int> ownPlayed, peersPlayed;
  const platform_testing::AtScopeEnd unhooked([&] {  // before the lists they fill
    local->drawable.reset();
    remote->drawable.reset();
  });
  local->drawable = std::make_unique<PlayedAnimations>(ownPlayed);
  remote->drawable = std::make_unique<PlayedAnimations>(peersPlayed);
  local->unitRank = 0;
  remote->unitRank = 1;
  for (sPlayer* p : {local, remote}) p->setStatus(3, 5000);
  receive("tbdsp 0 0 1");
  for (sPlayer* p : {local, remote}) EXPECT_EQ(p->status, 4);
  EXPECT_NE(std::find(ownPlayed.begin(), ownPlayed.end(), 1), ownPlayed.end());
  EXPECT_EQ(std::find(peersPlayed.begin(), peersPlayed.end(), 1), peersPlayed.end());
}

// A room switch records its two channels with both of its flags; a
// shockwave clears the second, even without a room at its cell, and leaves
// the request for the arena's groups standing.
TEST_F(NetBinding, AShockwaveClearsTheRoomSwitchsSecondFlagOnly) {
  const struct { const char* shockwave; } cases[] = {{"tbdsp 0 0 1"}, {"tbdsp 7 7 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shockwave);
    worldQueues.roomSpawnRequest = {};
    receive("tbsp 0 0 120 7");
    EXPECT_TRUE(worldQueues.roomSpawnRequest.set);
    EXPECT_TRUE(worldQueues.roomSpawnRequest.switchedOn);
    receive(c.shockwave);
    EXPECT_FALSE(worldQueues.roomSpawnRequest.switchedOn);
    EXPECT_TRUE(worldQueues.roomSpawnRequest.set);
    EXPECT_EQ(worldQueues.roomSpawnRequest.first, 120);
    EXPECT_EQ(worldQueues.roomSpawnRequest.second, 7);
  }
}

TEST_F(NetBinding, TheHostsRoomEventsSignalsAndChallengeEventsReachTheGame) {
  auto* lamp = new SwitchedObject(physicsWorld, 185, 5);
  auto* crate = new SwitchedObject(physicsWorld, 7, -1);
  const platform_testing::AtScopeEnd cleanUp([&] {
    room->objects[0].clear();
    room->objects[1].clear();
    delete lamp;
    delete crate;
    signalDisplay.signals.clear();
    levelChallenge.choose(0, 0, 0);
    levelChallenge.failed = levelChallenge.ended = levelChallenge.breachPending = false;
  });
  room->objects[0] = {lamp};
  room->objects[1] = {crate};
  const std::size_t effects = worldLists.effectsFront.size();

  // A room switch with a negative channel tries channel 0, then the other;
  // an object that answers shows effect 73.
  receive("tbsp 0 0 -3 5");
  EXPECT_EQ(lamp->channels, (std::vector<int>{0, 5}));
  EXPECT_EQ(crate->channels, (std::vector<int>{0, 5}));
  ASSERT_EQ(worldLists.effectsFront.size(), effects + 1);
  EXPECT_EQ(dynamic_cast<FX*>(worldLists.effectsFront.back())->effectId, 73);
  receive("tbsp 7 7 1 2");  // no room there
  EXPECT_EQ(lamp->channels.size(), 2u);

  // The boss room's phase switch reaches only its kind-185 objects.
  receive("actph 3");
  EXPECT_EQ(lamp->channels.size(), 2u);  // not a boss room yet
  room->chunkId = 398;
  receive("actph 3");
  EXPECT_EQ(lamp->channels.back(), 3);
  EXPECT_EQ(crate->channels.size(), 2u);

  // The shockwave knocks every player the flag's way and ends the shots.
  auto* crystal = new TargetUnit(physicsWorld, 77);
  crystal->kind = 34;
  room->units.push_back(std::unique_ptr<sUnit>(crystal));
  worldLists.playerShots.emplace_back<sBullet>(physicsWorld, local, 5, -1, 0, gameClocks.gameClock);
  receive("tbdsp 0 0 1");
  EXPECT_EQ(crystal->hp, -1);
  EXPECT_TRUE(worldLists.playerShots.back()->dead);
  for (sPlayer* p : {local, remote}) {
    EXPECT_EQ(p->status, 4);
    ASSERT_NE(p->body, nullptr);
    EXPECT_FLOAT_EQ(p->body->GetLinearVelocity().x, 60.0f);
    EXPECT_FLOAT_EQ(p->body->GetLinearVelocity().y, 10.0f);
  }
  receive("tbdsp 0 0 0");
  EXPECT_FLOAT_EQ(remote->body->GetLinearVelocity().x, -60.0f);

  // A signal marker of a known kind joins the signals.
  signalDisplay.signals.clear();
  receive("sigs 1.5 2.5 3");
  receive("sigs nan 2.5 3");
  ASSERT_EQ(signalDisplay.signals.size(), 1u);
  EXPECT_EQ(signalDisplay.signals[0].kind, 3);
  EXPECT_FLOAT_EQ(signalDisplay.signals[0].x, 1.5f);

  // The limit-jumps challenge: the peer's jump is counted on this machine's
  // next check; the peer's failure fails it here.
  levelChallenge.choose(6, 0, 1);
  levelChallenge.jumpsLeft = 0;
  receive("cju");
  EXPECT_TRUE(levelChallenge.breachPending);
  EXPECT_FALSE(levelChallenge.breachLocal);
  receive("cfail");
  EXPECT_EQ(levelChallenge.jumpsLeft, -1);
  EXPECT_TRUE(levelChallenge.failed);
  EXPECT_FALSE(levelChallenge.breachPending);

  // The host's pulse dismisses the boss bar here too.
  worldLists.hud.bossBar.exiting = false;
  receive("trighp");
  EXPECT_TRUE(worldLists.hud.bossBar.exiting);
}

TEST_F(NetBinding, ThePeersEnemiesShotsAndMachinesAreMadeInTheRoom) {
  netSession.role = 2;
  receive("e 1500 300 2 2 5 321 0 0 0 0 0 0 0 0 ");
  ASSERT_EQ(room->units.size(), 1u);
  sUnit* rolly = room->units[0];
  EXPECT_EQ(rolly->unitNumber, 321);
  receive("e 1500 300 2 2 5 321 0 0 0 0 0 0 0 0 ");  // a repeat makes no second one
  receive("e nan 300 2 2 5 322 0 0 0 0 0 0 0 0 ");
  EXPECT_EQ(room->units.size(), 1u);

  // The peer's player shot: a copy whose hits take no hit points.
  receive("ap 1 6 10 3 0 1 321 0 0 7 0 900 0 0 0 0 0 0 0 0 0 0");
  ASSERT_EQ(worldLists.playerShots.size(), 1u);
  sBullet* shot = worldLists.playerShots[0];
  EXPECT_EQ(shot->unitNumber, 900);
  EXPECT_EQ(shot->ownerId, 1);
  EXPECT_FALSE(shot->isLocal);
  EXPECT_EQ(shot->target, rolly);
  EXPECT_EQ(shot->attackId, 7);
  EXPECT_FLOAT_EQ(shot->getPosition().x, 6);
  receive("ap 1 6 10 nan 0 1 321 0 0 7 0 901 0 0 0 0 0 0 0 0 0 0");
  receive("ap 0 6 10 3 0 1 321 0 0 7 0 902 0 0 0 0 0 0 0 0 0 0");  // the local player's own
  EXPECT_EQ(worldLists.playerShots.size(), 1u);

  // The unit's shot aims at the player of the number and takes hit points.
  receive("ae 321 15 3 -2 0 1 0 0 0 0 0 903 0 0 0 0 0 0 0 0 0 0");
  ASSERT_EQ(enemyShots.size(), 1u);
  EXPECT_EQ(enemyShots[0]->unitNumber, 903);
  EXPECT_EQ(enemyShots[0]->ownerId, 321);
  EXPECT_EQ(enemyShots[0]->target, local);
  EXPECT_TRUE(enemyShots[0]->isLocal);

  // The host's machines: a hidden choice ball in its room, once.
  receive("om 10 14 0 3 34 4242 0 0 0 0 0 0 0 0");
  receive("om 10 14 0 3 34 4242 0 0 0 0 0 0 0 0");
  ASSERT_EQ(worldLists.machines.size(), 1u);
  auto* ball = dynamic_cast<ChoiceBall*>(worldLists.machines[0]);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->machineId, 4242);
  EXPECT_FALSE(ball->visible);
  EXPECT_NE(std::find(room->objects[0].begin(), room->objects[0].end(), ball), room->objects[0].end());
  receive("om 10 14 0 3 3 4243 0 5 100 200 300 400 300 400");
  ASSERT_EQ(worldLists.machines.size(), 2u);
  auto* vending = dynamic_cast<Machine*>(worldLists.machines[1]);
  EXPECT_EQ(vending->machineKind, 3);
  EXPECT_EQ(vending->pairSide, 5);
  EXPECT_EQ(vending->partnerPoint, b2Vec2(3, 4));
  EXPECT_TRUE(vending->remote);
}

TEST_F(NetBinding, TheHostsLevelStateBossFightAndRunStateReachTheGame) {
  // The fight, the score and the run's part of the resync, as the test found them.
  const platform_testing::Restore<double, RunScore, std::int64_t, double, decltype(runValues.runItemFlags),
                                  std::uint32_t, bool, MaskedCounter, MaskedCounter, std::int32_t, double>
      kept{bossStageTimes.bossFightStart,
           runScore,
           runCourse.runSeed,
           gameClocks.runClock,
           runValues.runItemFlags,
           musicProgress.levelProgress,
           musicProgress.levelProgressChanged,
           runCounters[4],
           runCounters[5],
           secondCounterExtra,
           levelValues.bossTransitionTime};
  netSession.role = 2;
  auto* boss = new TargetUnit(physicsWorld, 60);
  boss->unitRank = 3;
  boss->setHp(4000);
  room->units.push_back(std::unique_ptr<sUnit>(boss));
  const platform_testing::Restore defeated(runValues.defeatedBosses);
  const std::size_t kills = runValues.defeatedBosses.size();
  receive("gs 8 1234.5");
  EXPECT_EQ(currentLevel.levelStage, 8);
  EXPECT_DOUBLE_EQ(gameClocks.stageClock, 1234.5);
  EXPECT_EQ(boss->getHp(), 10000);
  gameClocks.gameClock = 1900;  // the client's own clock differs from the host's time
  receive("gs 9 2000");
  EXPECT_EQ(runValues.defeatedBosses.size(), kills + 1) << "the stage's boss is down";
  EXPECT_EQ(currentLevel.levelStage, 9);
  EXPECT_DOUBLE_EQ(gameClocks.stageClock, 2000);
  EXPECT_DOUBLE_EQ(levelValues.bossTransitionTime, 1900);  // the client's own defeat keeps its own time
  receive("gs 9 2500");                                    // already defeated: no second defeat
  EXPECT_EQ(runValues.defeatedBosses.size(), kills + 1);
  EXPECT_DOUBLE_EQ(levelValues.bossTransitionTime, 1900);

  runScore = {};
  receive("bts 5000 1200");
  EXPECT_EQ(runScore.value(), 1200);
  receive("bts 0 1200");  // the same score adds nothing
  EXPECT_EQ(runScore.value(), 1200);

  // The run's part of a resync: counters, seed, clock, item flags (mask 1
  // bit 6 is item 70) and the level's progress.
  runValues.runItemFlags = {};
  const int mode = playMode.gameMode;
  receive("gseri 40 30 12345 6000 0 64 0 0 0 0 0 0 0 " + std::to_string(mode) + " 3");
  EXPECT_EQ(firstCounterValue(), 40);
  EXPECT_EQ(secondCounterValue(), 30);
  EXPECT_EQ(runCourse.runSeed, 12345);
  EXPECT_DOUBLE_EQ(gameClocks.runClock, 60);
  EXPECT_TRUE(runValues.runItemFlags[70]);
  EXPECT_EQ(std::count(runValues.runItemFlags.begin(), runValues.runItemFlags.end(), true), 1);
  EXPECT_EQ(musicProgress.levelProgress, 3u);
}

TEST_F(NetBinding, TheCampaignMapMirrorsTheHostsInSlotThree) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    campaignMap.cells.clear();
    campaignMap.cellCounter = 0;
    campaignMap.campaignMapColumns = 3;
    campaign.slots[3] = {};
    campaign.currentSlot = -1;
    menuContainer.currentPage = 0;
  });
  netSession.role = 2;
  receive("csresp 3 9 10 0 11 1 12 0");
  EXPECT_EQ(campaign.currentSlot, 3);
  ASSERT_EQ(campaignMap.cells.size(), 3u);
  EXPECT_EQ(campaignMap.campaignMapColumns, 6);  // clamped to 3-6
  EXPECT_EQ(campaignMap.cells[1].kind, 11);
  EXPECT_TRUE(campaignMap.cells[1].cleared);
  EXPECT_FALSE(campaignMap.cells[2].cleared);
  ASSERT_EQ(campaign.slots[3].mapRecords.size(), 3u);
  EXPECT_EQ(campaign.slots[3].mapRecords[2].kind, 12);
  EXPECT_EQ(menuContainer.currentPage, 80);
  // A second map replaces the first.
  receive("csresp 1 2 13 0");
  ASSERT_EQ(campaignMap.cells.size(), 1u);
  EXPECT_EQ(campaignMap.cells[0].kind, 13);
  EXPECT_EQ(campaignMap.campaignMapColumns, 3);
  EXPECT_EQ(campaign.slots[3].mapRecords.size(), 1u);
}

TEST_F(NetBinding, SkeletonRecordsSetTheRunsSkullsAndStages) {
  for (StageRecord& r : runStages.stageRecords) r = {};  // a level of an earlier test leaves its stage
  for (Skull& s : runMarks.skulls) s.level = 1;
  applySkeletonLine("sk 1 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -3");
  EXPECT_EQ(runMarks.skulls[0].level, 1);
  EXPECT_EQ(runMarks.skulls[1].level, runMarks.skulls[1].maxLevel);  // held to its maximum
  EXPECT_EQ(runMarks.skulls[2].level, 0);
  EXPECT_EQ(runMarks.skulls[16].level, 0);
  // Record 7 is written as record 3.
  applySkeletonLine("li 7 5 12 1 0 1 0 0 0 0 0 1");
  EXPECT_EQ(runStages.stageRecords[3].stageId, 12);
  EXPECT_EQ(runStages.stageRecords[3].theme, 5);
  EXPECT_EQ(runStages.stageRecords[3].flags[0], 1);
  EXPECT_EQ(runStages.stageRecords[3].flags[1], 0);
  EXPECT_EQ(runStages.stageRecords[3].flags[2], 1);
  EXPECT_EQ(runStages.stageRecords[3].flags[8], 1);
  EXPECT_EQ(runStages.stageRecords[0].stageId, 0);
  for (Skull& s : runMarks.skulls) s.level = 0;
  for (StageRecord& r : runStages.stageRecords) r = {};
}

// A client that loads its host's level starts the toxin clock on the level's
// time under the toxin skull, and no clock without it.
TEST_F(NetBinding, TheClientsLevelFromTheSkeletonRunsTheToxinOnTheLevelsTime) {
  netSession.role = 2;
  // The load moves the level's stage on: a later frame would draw as in a level.
  const platform_testing::Restore<int, int> level(currentLevel.levelNumber, currentLevel.levelStage);
  const platform_testing::AtScopeEnd cleanUp([&] {
    clearSkulls();
    bonusTimerDisplay = {};
  });
  currentLevel.levelNumber = 1;
  for (const bool toxin : {true, false}) {
    SCOPED_TRACE(toxin);
    setSkullsFromMask(toxin ? 1u << 7 : 0);
    bonusTimerDisplay = {};
    bonusTimerDisplay.remaining = -5000;
    bonusTimerDisplay.kind = BonusTimerDisplay::kNone;
    levelLoad.bonusTime = 0;
    netWorld->loadLevelFromSkeleton();
    ASSERT_GT(levelLoad.bonusTime, 0.0);  // the load gave the level its time
    EXPECT_EQ(bonusTimerDisplay.remaining, toxin ? levelLoad.bonusTime : -5000.0);
    EXPECT_EQ(bonusTimerDisplay.kind, toxin ? BonusTimerDisplay::kToxin : BonusTimerDisplay::kNone);
  }
}

TEST_F(NetBinding, APlayersFallsWeaponsStatsAndRevivalFollowThePeer) {
  platform_testing::Restore<double> clock{gameClocks.gameClock};
  // A fall is applied once per state-line counter: each applied one starts
  // the pull back to the respawn point anew.
  receive("tf 1 50");
  EXPECT_EQ(remote->status, 11);
  remote->status = 0;
  receive("tf 1 50");
  receive("tf 1 49");
  EXPECT_EQ(remote->status, 0);
  EXPECT_EQ(local->status, 0);
  receive("tf 1 51");
  EXPECT_EQ(remote->status, 11);
  remote->status = 0;
  EXPECT_EQ(remote->getHp(), 100000);  // the copy's health comes with the peer's stats
  // A fall of this machine's own player costs a thousand a stage of eight levels.
  currentLevel.levelNumber = 9;
  receive("tf 0 52");
  EXPECT_EQ(local->getHp(), 98000);
  EXPECT_EQ(runRules.runTally[9].value, 221u);
  // The hazard modifier's first level makes the fall three times as costly
  // (a fall after the window that the last one's hit opened).
  local->setHp(100000);
  runMarks.skulls[kHazardModifier].level = 1;
  gameClocks.gameClock += 2000;
  receive("tf 0 53");
  EXPECT_EQ(local->getHp(), 94000);
  clearSkulls();
  currentLevel.levelNumber = -1;
  local->setHp(100000);

  remote->weaponSlots = {5, 0, 0, 9};
  receive("sw 1 0 3");
  EXPECT_EQ(remote->weaponSlots[0], 9);
  EXPECT_EQ(remote->weaponSlots[3], 5);
  receive("sw 1 0 11");  // past the list: nothing
  EXPECT_EQ(remote->weaponSlots[0], 9);

  // The peer's stats line: a drop of hit points shows as a hit.
  remote->userId = 77;
  remote->setLastHitTime(0, 0);
  receive("pe 77 50000 1000 120000 2000 3 40 30 2");
  EXPECT_EQ(remote->getHp(), 50000);
  EXPECT_EQ(remote->maxHp, 120000);
  EXPECT_EQ(remote->shield, 3);  // the armour points
  EXPECT_DOUBLE_EQ(remote->lastHitTimeOf(0), gameClocks.gameClock);
  EXPECT_EQ(local->getHp(), 100000);

  // A team revive moves the fallen team-mate to the point.
  remote->active = false;
  receive("re 0 20 5");
  EXPECT_EQ(remote->returnPoint, b2Vec2(20, 5));
  EXPECT_EQ(remote->getPosition(), b2Vec2(20, 5));
  EXPECT_EQ(remote->status, 6);
  EXPECT_NE(local->getPosition(), b2Vec2(20, 5));
}

TEST_F(NetBinding, AReceivedFallPullsEitherPlayerHomeAndIsNotSentBack) {
  netSession.role = 2;  // in a session, so that a fall of our own would be sent
  for (auto [player, line] : {std::pair{remote, "tf 1 60"}, std::pair{local, "tf 0 61"}}) {
    SCOPED_TRACE(line);
    player->setPosition(b2Vec2(4, 30));
    player->returnPoint = b2Vec2(12, 6);
    netSession.outgoingLines.clear();
    receive(line);
    EXPECT_EQ(player->status, 11);  // being pulled
    EXPECT_EQ(player->pullFrom, b2Vec2(4, 30));
    EXPECT_EQ(player->pullTo, b2Vec2(12, 6));
    for (const std::string& sent : netSession.outgoingLines) EXPECT_NE(sent.rfind("tf ", 0), 0u) << sent;
  }
}

TEST_F(NetBinding, ThePrototypeOfferAndTheLotusPointReachTheirObjects) {
  room->kind = 14;
  ProtoScreen screen;
  room->objects[0].push_back(&screen);
  // An id past the table is no item, a bonus kind past the list none.
  receive("protosyn 5000 12 9 1");
  EXPECT_EQ(screen.topItem, 12);
  EXPECT_EQ(screen.middleItem, 0);
  EXPECT_EQ(screen.bonusIcon, 0);
  EXPECT_EQ(screen.bonusText, u"+1 ");
  room->objects[0].clear();

  // The level's shop flags reach the shop pads, those built later too.
  auto* pad = new ShopTeleporter(1, 35, true, rect(10, 0, 4, 3));
  zarn::testing::ownAll(worldLists.machines, pad);
  applySkeletonLine("lsti 1 0");
  EXPECT_TRUE(pad->hasShop);
  EXPECT_FALSE(pad->hasRandomShop);
  netSession.role = 2;
  receive("om 20 24 0 3 35 777 0 0 0 0 0 0 0 0");
  ASSERT_EQ(worldLists.machines.size(), 2u);
  auto* later = dynamic_cast<ShopTeleporter*>(worldLists.machines[1]);
  ASSERT_NE(later, nullptr);
  EXPECT_TRUE(later->hasShop);
  levelMarks.fixedShopPlaced = levelMarks.chanceShopPlaced = false;

  const int point = LotusBoss::initialPoint;
  const platform_testing::AtScopeEnd cleanUp([&] { LotusBoss::initialPoint = point; });
  applySkeletonLine("lbscp 4");
  EXPECT_EQ(LotusBoss::initialPoint, 4);
}

TEST_F(NetBinding, TheHostsStartLineStartsTheLevelOnceLoaded) {
  // The run's first level also raises the run-start flag, resets the camera
  // and ends the lobby's ready marks; every level sets the clocks, clears the
  // challenge's failure and shows the stage's banner.
  struct Case {
    int level;
    bool first;
  } cases[] = {{1, true}, {0, true}, {3, false}};
  // What the cases and the start line set, as the test found it.
  const platform_testing::Restore<int, bool, float, float, double, double, double, bool, NetLevelSync,
                                  std::int32_t, bool, int>
      kept{currentLevel.levelNumber, currentLevel.levelLive,        camera.zoom,
           camera.eyeDistance,       gameClocks.runStartClock,      gameClocks.levelStartTime,
           gameClocks.gameClock,     levelChallenge.failed,         netLevelSync,
           netSession.syncPhase,     gameGlobals.teleportInPending, menuContainer.currentPage};
  const platform_testing::Restore<float, std::int32_t> banner{bossBanner.startTime, bossBanner.stage};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    netSession.role = 2;
    netLevelSync = {};
    netSession.syncPhase = 8;
    currentLevel.levelNumber = c.level;
    gameGlobals.teleportInPending = false;
    menuContainer.currentPage = 153;
    currentLevel.levelLive = false;
    camera.zoom = 40;
    camera.eyeDistance = -40;
    local->ready = remote->ready = 1;
    gameClocks.runStartClock = 0;
    levelChallenge.failed = true;
    bossBanner.startTime = -1e9f, bossBanner.stage = -1;  // ended long ago, for no stage
    receive("g 5000.0000");
    EXPECT_EQ(netSession.syncPhase, 9);
    EXPECT_DOUBLE_EQ(gameClocks.gameClock, 5000);
    EXPECT_DOUBLE_EQ(gameClocks.levelStartTime, 5000);
    EXPECT_DOUBLE_EQ(gameClocks.runStartClock, 5000);
    EXPECT_FALSE(levelChallenge.failed);
    EXPECT_GT(bossBanner.startTime, -1e9f);  // shown again
    EXPECT_NE(bossBanner.stage, -1);
    EXPECT_FALSE(local->visible);
    EXPECT_FALSE(remote->visible);
    EXPECT_TRUE(gameGlobals.teleportInPending);
    EXPECT_EQ(menuContainer.currentPage, 0);
    EXPECT_EQ(currentLevel.levelLive, c.first);
    EXPECT_EQ(camera.zoom, c.first ? 27.159903f : 40.0f);
    EXPECT_EQ(camera.eyeDistance, c.first ? -27.159903f : -40.0f);
    EXPECT_EQ(local->ready, c.first ? 0 : 1);
    EXPECT_EQ(remote->ready, c.first ? 0 : 1);
  }
}

TEST_F(NetBinding, TheHostsChallengeEndClosesTheChallengePrompts) {
  const platform_testing::AtScopeEnd ended([] { levelChallenge.quit(); });
  netSession.role = 2;
  auto* challenge = new Machine(physicsWorld, 1, 36, false, kBox);
  challenge->openPrompt();
  zarn::testing::ownAll(worldLists.machines, challenge);
  levelChallenge.failed = false;
  levelChallenge.ended = false;
  receive("gs 4 3000");
  EXPECT_EQ(currentLevel.levelStage, 4);
  EXPECT_TRUE(levelChallenge.ended);
  EXPECT_FALSE(challenge->promptOpen);
  // A client is not rewarded and announces nothing.
  EXPECT_EQ(std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), "ccomplete"), 0);
}

// The challenge room of the level: a target, a plain enemy, a player in it.
struct ChallengeRoomUnits {
  TargetUnit* target;
  TargetUnit* plain;
};
ChallengeRoomUnits fillChallengeRoom(Room& room) {
  room.kind = 17;
  auto* target = new TargetUnit(physicsWorld, 71);
  target->motionFlags = 0x40000;
  target->visible = false;
  if (target->body)
    for (b2Fixture* f = target->body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, 0);
  auto* plain = new TargetUnit(physicsWorld, 72);
  zarn::testing::ownAll(room.units, target, plain);
  return {target, plain};
}

std::vector<std::u16string> worldTextLines() {
  std::vector<std::u16string> lines;
  for (const auto& e : worldLists.worldTexts.entries)
    if (e.text) lines.push_back(e.text->text);
  return lines;
}

// A level whose challenge room holds a target and a plain enemy; the
// challenge and the level state are left as every other test expects them.
class ChallengeEnd : public NetBinding {
 protected:
  void SetUp() override {
    NetBinding::SetUp();
    const auto units = fillChallengeRoom(*room);
    target = units.target;
    plain = units.plain;
    worldLists.worldTexts.clear();
    runValues.challengesCompleted = 0;  // an earlier test's completed challenges are not this run's
  }
  void TearDown() override {
    worldLists.worldTexts.clear();
    levelChallenge.choose(0, 0, 0);
    levelChallenge.quit();
    NetBinding::TearDown();
  }
  TargetUnit* target = nullptr;
  TargetUnit* plain = nullptr;
  platform_testing::Restore<std::int32_t> completed_{runValues.challengesCompleted};
};

// The host's target line shows the targets of the rooms the players stand
// in, each flash linked to its target, so that it goes with the unit.
TEST_F(ChallengeEnd, TheHostsTargetLineLinksEachTargetsFlashToIt) {
  const platform_testing::AtScopeEnd unlinked([] { linkMap1.clear(); });
  local->room = room;
  linkMap1.clear();
  receive("dtrig");
  EXPECT_TRUE(target->visible);
  ASSERT_EQ(linkMap1.size(), 1u);
  EXPECT_EQ(linkMap1.begin()->second, target);
  EXPECT_EQ(linkMap1.begin()->first, worldLists.effectsFront.back());
}

// A kept challenge ended on the host: the level moves to state 4, the peers
// hear of it, the targets of the challenge room show, what else stands there
// dies, and the run pays and counts it.
TEST_F(ChallengeEnd, TheHostsKeptChallengeShowsItsTargetsPaysAndCountsIt) {
  netSession.role = 1;
  auto* other = new Room();  // targets elsewhere stay hidden
  auto* elsewhere = new TargetUnit(physicsWorld, 73);
  elsewhere->motionFlags = 0x40000;
  elsewhere->visible = false;
  zarn::testing::ownAll(other->units, elsewhere);
  roomGrid.own({1, 0, 1, 1, other});
  worldLists.worldTexts.clear();
  const std::size_t effects = worldLists.effectsFront.size();
  const int mode = playMode.gameMode;
  const platform_testing::AtScopeEnd cleanUp([&] {
    playMode.gameMode = mode;
    currentLevel.levelNumber = -1;
    runScore = {};
    levelValues.challengeCompleted = false;
    runValues.challengesCompleted = 0;
  });
  const struct Row {
    const char* name;
    int mode;
    int score;  // ten a level in the challenge modes
  } rows[] = {{"a challenge mode", 6, 40}, {"mode 11", 11, 40}, {"the campaign", 5, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    playMode.gameMode = row.mode;
    currentLevel.levelNumber = 4;
    runScore = {};
    levelValues.challengeCompleted = false;
    runValues.challengesCompleted = 2;
    worldLists.worldTexts.clear();
    netSession.outgoingLines.clear();
    target->visible = false;
    plain->killRequest = false;
    plain->hp = 10000;
    levelChallenge.choose(2, 0, 0);
    levelChallenge.announce();

    completeChallenge();

    EXPECT_EQ(currentLevel.levelStage, 4);
    EXPECT_EQ(std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), "ccomplete"), 1);
    EXPECT_TRUE(levelValues.challengeCompleted);
    EXPECT_EQ(runValues.challengesCompleted, 3);
    EXPECT_EQ(runScore.value(), row.score);
    if (row.score > 0)
      EXPECT_EQ(worldTextLines(), std::vector<std::u16string>{::textById(563) + u" +40"});
    else
      EXPECT_TRUE(worldTextLines().empty());
    EXPECT_TRUE(target->visible);
    EXPECT_FALSE(target->killRequest);
    EXPECT_FALSE(elsewhere->visible);
    EXPECT_TRUE(plain->killRequest);
    EXPECT_EQ(plain->hp, 0);
  }
  ASSERT_GT(worldLists.effectsFront.size(), effects);
  const auto* flash = dynamic_cast<const FX*>(worldLists.effectsFront.back());
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->effectId, 73);
  EXPECT_EQ(flash->owner, target);
  ASSERT_NE(target->body, nullptr);
  for (b2Fixture* f = target->body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_EQ(fixtureMask(f), 0xFFFFFFFFu);
  // No rgp outside the loadout variant.
  EXPECT_EQ(std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), "rgp"), 0);

  // The loadout variant hands every player's own stats back, one "rgp" each.
  netSession.outgoingLines.clear();
  levelChallenge.choose(2, 4, 0);
  levelChallenge.announce();
  completeChallenge();
  EXPECT_EQ(std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), "rgp"), 2);
}

// A client hears of a loss twice: the peer's "cfail", then the host's state
// 4. The players pay once: the exemption used up by the first does not let
// the second punish the exempt player, and one taunt shows.
TEST_F(ChallengeEnd, AClientPunishesALostChallengeOnce) {
  netSession.role = 2;
  levelChallenge.choose(2, 0, 0);
  levelChallenge.announce();
  for (sPlayer* p : worldLists.players) p->status = 0;
  remote->challengeExempt = true;

  receive("cfail");
  EXPECT_TRUE(levelChallenge.failed);
  EXPECT_TRUE(local->punished);
  EXPECT_EQ(local->punishedTime, gameClocks.gameClock);
  EXPECT_EQ(local->lastHitTimeOf(0), gameClocks.gameClock + 2000);
  EXPECT_FALSE(remote->punished);
  EXPECT_FALSE(remote->challengeExempt);
  EXPECT_EQ(worldTextLines().size(), 1u);
  EXPECT_TRUE(plain->killRequest);
  EXPECT_EQ(plain->hp, 0);
  EXPECT_FALSE(target->killRequest);

  gameClocks.gameClock += 100;
  receive("gs 4 3000");
  EXPECT_EQ(currentLevel.levelStage, 4);
  EXPECT_FALSE(remote->punished);
  EXPECT_EQ(local->punishedTime, gameClocks.gameClock - 100);
  EXPECT_EQ(worldTextLines().size(), 1u);
  // A client pays nothing and counts nothing.
  EXPECT_EQ(runValues.challengesCompleted, 0);
  EXPECT_TRUE(netSession.outgoingLines.empty());

  // The next challenge can be lost and paid for again.
  levelChallenge.choose(3, 0, 0);
  levelChallenge.announce();
  local->punished = false;
  receive("cfail");
  EXPECT_TRUE(local->punished);
  EXPECT_EQ(worldTextLines().size(), 2u);
}

TEST_F(NetBinding, SkeletonRoomLinesBuildTheClientsRoomsOnce) {
  const platform_testing::AtScopeEnd cleanUp([&] { levelRoomState.currentRoom = nullptr; });
  netSession.role = 2;
  levelRoomState.currentRoom = nullptr;
  const std::size_t rooms = roomGrid.size();
  for (const char* line :
       {"r 3 0 100000 1 1 0 20 1 2 0 0 -1 notDynamic", "r 3 0 0 1 1 0 20 1 2 0 0 -1 notDynamic",
        "r 5000 0 1 1 1 0 20 1 2 0 0 -1 notDynamic"}) {
    applySkeletonLine(line);
    EXPECT_EQ(roomGrid.size(), rooms) << line;
  }
  EXPECT_EQ(levelRoomState.currentRoom, nullptr);
  EXPECT_FALSE(netWorld->hasCurrentRoom());
  applySkeletonLine("r    3    0    1    1    1    0   20    1    2    0    0   -1 notDynamic");
  ASSERT_EQ(roomGrid.size(), rooms + 1);
  Room* built = getRoom(3, 0);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->kind, 20);
  EXPECT_EQ(levelRoomState.currentRoom, built);  // the first room applied becomes the current one
  // A taken cell builds nothing, and the current room stays.
  applySkeletonLine("r 3 0 1 1 1 0 20 1 2 0 0 -1 notDynamic");
  applySkeletonLine("r 0 0 1 1 1 0 20 1 2 0 0 -1 notDynamic");
  EXPECT_EQ(roomGrid.size(), rooms + 1);
  EXPECT_EQ(levelRoomState.currentRoom, built);
  // A client's room is tagged as the host's are, and its layout takes the
  // host's variant bits from the line, as the host's room has them.
  EXPECT_EQ(built->creatorTag, kCreatorHost);
  applySkeletonLine("r 6 0 1 1 1 256 20 1 2 0 0 -1 notDynamic");
  Room* varied = getRoom(6, 0);
  ASSERT_NE(varied, nullptr);
  ASSERT_NE(varied->layout, nullptr);
  EXPECT_EQ(varied->layout->variantBits, 256u);
}

TEST_F(NetBinding, ARoomLineWhoseRunPieceIsMissingLeavesNoRoomBehind) {
  netSession.role = 2;
  levelRoomState.currentRoom = nullptr;
  levelPlan.runPieces.resize(1);  // the tear-down empties the run's pieces
  const std::size_t rooms = roomGrid.size();
  for (const char* line : {"r 3 0 1 1 1 0 0 1 2 0 0 5 notDynamic", "r 3 0 1 1 1 0 0 1 2 0 0 -1 notDynamic"}) {
    applySkeletonLine(line);
    EXPECT_EQ(roomGrid.size(), rooms) << line;
    EXPECT_EQ(getRoom(3, 0), nullptr) << line;
    // The room that was not built is gone, so it cannot be the current one.
    EXPECT_EQ(levelRoomState.currentRoom, nullptr) << line;
  }
}

TEST_F(NetBinding, AfterARoomLineThatBuildsNoRoomTheNextBuiltRoomIsCurrent) {
  netSession.role = 2;
  levelRoomState.currentRoom = nullptr;
  levelPlan.runPieces.resize(1);  // the tear-down empties the run's pieces
  const std::size_t rooms = roomGrid.size();
  applySkeletonLine("r 3 0 1 1 1 0 0 1 2 0 0 5 notDynamic");  // its run piece is missing
  EXPECT_FALSE(netWorld->hasCurrentRoom());
  applySkeletonLine("r 4 0 1 1 1 0 20 1 2 0 0 -1 notDynamic");
  ASSERT_EQ(roomGrid.size(), rooms + 1);
  EXPECT_EQ(getRoom(3, 0), nullptr);
  Room* built = getRoom(4, 0);
  ASSERT_NE(built, nullptr);
  // The level starts in the room that was built, not in the one that was not.
  EXPECT_EQ(levelRoomState.currentRoom, built);
  EXPECT_TRUE(netWorld->hasCurrentRoom());
}

// The host's rolly boss, sized by its placement, reaches the client at that
// size through the host's own skeleton line.
TEST_F(NetBinding, TheHostsRollyBossIsBuiltAtTheHostsSizeOnTheClient) {
  for (const std::uint16_t placement : {0, 1, 2, 4}) {
    SCOPED_TRACE(placement);
    netSession.role = 1;
    sUnit* host = spawnEnemy(worldLists, 138, 15, 6, 0, 0, 0, 0, 0, placement, false);
    ASSERT_NE(host, nullptr);
    const std::string line = host->spawnCommand();
    const float width = host->width, height = host->height;
    b2AABB hostBox = fixtureBox(*host);
    room->units.erase(host);  // the host's machine keeps it; this one plays the client next
    netSession.role = 2;
    applySkeletonLine(line);
    ASSERT_EQ(room->units.size(), 1u) << line;
    sUnit* client = room->units[0];
    EXPECT_EQ(client->kind, 138);
    EXPECT_FLOAT_EQ(client->width, width);
    EXPECT_FLOAT_EQ(client->height, height);
    const b2AABB clientBox = fixtureBox(*client);
    EXPECT_FLOAT_EQ(clientBox.upperBound.x - clientBox.lowerBound.x,
                    hostBox.upperBound.x - hostBox.lowerBound.x);
    EXPECT_FLOAT_EQ(clientBox.upperBound.y - clientBox.lowerBound.y,
                    hostBox.upperBound.y - hostBox.lowerBound.y);
    room->units.erase(client);
  }
}

// A rolly boss the host built at a size its stage value does not give
// arrives at that size: the line's whole-number size builds the client's
// body and its wall sensors. A size no placement can give is not built.
TEST_F(NetBinding, AHostsRollyBossOfAnotherSizeArrivesAtThatSize) {
  struct Case {
    float hostSize;
    int stage, variant;
    float clientSize;  // 0: the host's
  };
  const Case cases[] = {
      {4, 0, 0, 0},     // the stage value gives 9
      {9, 1, 0, 0},     // the stage value gives 6.3
      {2, 3, 6, 0},     // doubled to 4 by the variant on both machines; the stage value gives 6.174
      {0.5f, 0, 0, 9},  // nothing a placement makes: the stage value's size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostSize);
    netSession.role = 1;
    sUnit* host = room->units.push_back(std::make_unique<RollyBoss>(
        138, 15, 6, c.hostSize, c.hostSize, std::vector<double>{0.1, double(c.stage), 0}));
    host->setup();
    host->unitNumber = 77;
    host->setVariant(c.variant);
    const std::string line = host->spawnCommand();
    const float width = host->width;
    const b2AABB hostBox = fixtureBox(*host);
    room->units.erase(host);  // the host's machine keeps it; this one plays the client next
    netSession.role = 2;
    applySkeletonLine(line);
    ASSERT_EQ(room->units.size(), 1u) << line;
    sUnit* client = room->units[0];
    EXPECT_EQ(client->kind, 138);
    if (c.clientSize == 0) {
      EXPECT_FLOAT_EQ(client->width, width) << line;
      EXPECT_FLOAT_EQ(client->height, width);
      const b2AABB clientBox = fixtureBox(*client);
      EXPECT_FLOAT_EQ(clientBox.upperBound.x - clientBox.lowerBound.x,
                      hostBox.upperBound.x - hostBox.lowerBound.x);
      EXPECT_FLOAT_EQ(clientBox.upperBound.y - clientBox.lowerBound.y,
                      hostBox.upperBound.y - hostBox.lowerBound.y);
    } else {
      EXPECT_FLOAT_EQ(client->width, c.clientSize) << line;
    }
    room->units.erase(client);
  }
}

// The host's machine can come before the room its centre lies in: it waits
// for that room, and once the room is built it is stepped and drawn with it.
TEST_F(NetBinding, AMachineBeforeItsRoomIsSteppedAndDrawnOnceTheRoomComes) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    levelRoomState.currentRoom = nullptr;
    pendingMachines.clear();
  });
  const platform_testing::Restore<bool, ViewBox> kept{worldPass.anyPlayerAlive, cameraState.viewBoxes[0]};
  netSession.role = 2;
  // A slot machine whose centre (97, 4) lies in cell (3, 0), where no room stands yet.
  applySkeletonLine("om 95 99 2 6 4 5001 0 0 0 0 0 0 0 0");
  // A fight shrine beside it, which keeps the room its waves come from.
  applySkeletonLine("om 105 109 2 6 46 5002 0 0 0 0 0 0 0 0");
  ASSERT_EQ(worldLists.machines.size(), 2u);
  sObj* slot = worldLists.machines[0];
  auto* shrine = dynamic_cast<FightShrine*>(worldLists.machines[1]);
  ASSERT_NE(shrine, nullptr);
  EXPECT_EQ(shrine->room, nullptr);
  auto art = std::make_unique<enemy_testing::RecordingDrawable>();
  auto* seen = art.get();
  slot->drawable = std::move(art);
  ASSERT_EQ(getRoom(3, 0), nullptr);
  // The later skeleton brings the room.
  applySkeletonLine("r 3 0 1 1 1 0 20 1 2 0 0 -1 notDynamic");
  Room* arrived = getRoom(3, 0);
  ASSERT_NE(arrived, nullptr);
  levelRoomState.roomBlock = {arrived};
  worldPass.anyPlayerAlive = true;
  cameraState.viewBoxes[0] = {24, 90, 0, 120};
  cameraState.viewBoxCount = 1;
  for (int frame = 0; frame < 2; ++frame) {
    runObjectSection();
    arrived->drawObjectList1();
  }
  EXPECT_FLOAT_EQ(seen->timeScale, 0.002f);  // the slot machine's step ran
  EXPECT_EQ(seen->draws, 2);
  // Filed once, it waits no more.
  EXPECT_TRUE(pendingMachines.empty());
  EXPECT_EQ(std::count(arrived->objects[0].begin(), arrived->objects[0].end(), slot), 1);
  EXPECT_EQ(shrine->room, arrived);
}

TEST_F(NetBinding, TheHostsNewLevelLineClearsTheWorldForTheLevelsData) {
  // What the new level's line and its level clear set, as the test found it.
  const platform_testing::Restore<int, int, int, std::int32_t, NetLevelSync, std::int64_t, int, bool,
                                  decltype(menuContainer.seedText), int>
      kept{
          gameGlobals.difficulty, saveRecords.statisticsBlock, playMode.gameMode,        netSession.syncPhase,
          netLevelSync,           runCourse.runSeed,           currentLevel.levelNumber, runState.coop,
          menuContainer.seedText, menuContainer.currentPage};
  zarn::testing::LevelClearRestore levelClear;
  netSession.role = 2;
  netLevelSync = {};
  netLevelSync.lastSkeletonSerial = 6;
  runState.coop = false;
  receive("rh 0 1 3 2 7 zz");
  room = nullptr;  // the line's level clear deleted the fixture's room
  EXPECT_EQ(netSession.syncPhase, 6);
  EXPECT_EQ(currentLevel.levelNumber, 2);
  EXPECT_EQ(runCourse.runSeed, 35 * 36 + 35);
  EXPECT_EQ(menuContainer.seedText, "zz");
  EXPECT_TRUE(roomGrid.empty());  // the old level's rooms are gone
  EXPECT_EQ(menuContainer.currentPage, 153);
  EXPECT_TRUE(runState.coop);
  EXPECT_EQ(gameGlobals.difficulty, 2);
}

// The client's loading screen while it rebuilds the host's new level shows
// the party running, and the background and colour of its own player's
// character, which plays first here.
TEST_F(NetBinding, AClientsRebuildShowsThePartyAndItsOwnCharacter) {
  const platform_testing::Restore<int, int, int, std::int32_t, NetLevelSync, std::int64_t, int, bool,
                                  decltype(menuContainer.seedText), int, sPlayer*>
      kept{
          gameGlobals.difficulty, saveRecords.statisticsBlock, playMode.gameMode,        netSession.syncPhase,
          netLevelSync,           runCourse.runSeed,           currentLevel.levelNumber, runState.coop,
          menuContainer.seedText, menuContainer.currentPage,   worldLists.firstPlayer};
  const platform_testing::Restore<bool, bool, bool, int, bool, int, std::u16string> screen{
      loadingScreen.finishing,      loadingScreen.started,     loadingScreen.justBegun,
      loadingScreen.characterIndex, loadingScreen.showCounter, loadingScreen.count,
      loadingScreen.counterText};
  const platform_testing::AtScopeEnd noRunners([] { loadingScreen.setRunners(nullptr, nullptr); });
  zarn::testing::LevelClearRestore levelClear;
  netSession.role = 2;
  netLevelSync = {};
  netLevelSync.lastSkeletonSerial = 6;
  currentLevel.levelNumber = 1;
  local->character = 1;
  remote->character = 4;
  local->drawable = std::make_unique<spineDraw::GameDrawable>();
  remote->drawable = std::make_unique<spineDraw::GameDrawable>();
  worldLists.firstPlayer = local;
  loadingScreen.finishing = true;  // the last level's loading screen is over
  loadingScreen.characterIndex = 0;
  loadingScreen.setRunners(nullptr, nullptr);
  receive("rh 0 1 3 2 7 zz");
  room = nullptr;  // the line's level clear deleted the fixture's room
  ASSERT_EQ(menuContainer.currentPage, 153);
  EXPECT_FALSE(loadingScreen.finishing);
  EXPECT_EQ(loadingScreen.characterIndex, 1);
  EXPECT_NE(loadingScreen.runnerA, nullptr);
  EXPECT_NE(loadingScreen.runnerB, nullptr);
}

}  // namespace

TEST_F(NetBinding, AHostWithADownedPlayerPlacesAReviveMachineAfterItsBossRoom) {
  Room* afterBoss = hostWithARoomAfterTheBoss();
  afterBoss->startPoint = {40, 8};
  std::string line;
  EXPECT_FALSE(netWorld->placeRevive(line));  // everyone alive: none
  EXPECT_TRUE(worldLists.looseObjects.empty());

  remote->dead = true;
  receive("respls");
  ASSERT_EQ(worldLists.looseObjects.size(), 1u);
  auto* revive = dynamic_cast<Revive*>(worldLists.looseObjects[0]);
  const auto cleanUp = reviveGoesFrom(afterBoss);
  ASSERT_NE(revive, nullptr);
  EXPECT_EQ(revive->machineId, 9001);
  EXPECT_EQ(revive->machineKind, 14);
  EXPECT_EQ(afterBoss->objects[0], std::vector<sObj*>{revive});
  EXPECT_EQ(afterBoss->objects[4], std::vector<sObj*>{revive});
  ASSERT_EQ(netSession.outgoingLines.size(), 1u);
  // Its line: the box of (-1, 0) to (1, 6) about the room's start point, kind 14, id 9001.
  const auto [word, values] = wordAndNumbers(netSession.outgoingLines[0], 6);
  EXPECT_EQ(word, "om");
  EXPECT_EQ(values, (std::vector<int>{39, 41, 8, 14, 14, 9001}));

  // Downed in a room with no boss room after it: nothing is placed.
  remote->room = afterBoss;
  afterBoss->kind = 3;
  EXPECT_FALSE(netWorld->placeRevive(line));
  EXPECT_EQ(worldLists.looseObjects.size(), 1u);
}

// The chunk marks where a player comes back: a RESURRECT or PLAYERSPAWN
// marker of the room after the boss room is where the revive machine rises.
TEST_F(NetBinding, TheReviveMachineRisesOnTheMarkerOfTheRoomAfterTheBossRoom) {
  const platform_testing::Restore<float, float, bool> start{levelLoad.startX, levelLoad.startY,
                                                            levelLoad.explicitStart};
  Room* afterBoss = hostWithARoomAfterTheBoss();
  struct Case {
    int markerKind;
    float x, y;  // the marker's tile; the machine stands on the middle of its bottom edge
    int left, right, bottom;
  };
  for (const Case c : {Case{377, 51.5f, 10, 51, 53, 10}, Case{58, 46.5f, 16, 46, 48, 16}}) {
    SCOPED_TRACE(c.markerKind);
    WorldLists built;
    std::vector<EnemySpawn> spawns;
    buildObject(zarn::testing::objectEntry(c.markerKind, c.x, c.y), afterBoss, built, false, false, spawns);
    netSession.outgoingLines.clear();
    remote->dead = true;
    receive("respls");
    const auto cleanUp = reviveGoesFrom(afterBoss);
    ASSERT_EQ(worldLists.looseObjects.size(), 1u);
    ASSERT_EQ(netSession.outgoingLines.size(), 1u);
    const auto [word, values] = wordAndNumbers(netSession.outgoingLines[0], 3);
    EXPECT_EQ(word, "om");
    EXPECT_EQ(values, (std::vector<int>{c.left, c.right, c.bottom}));
  }
}

namespace {

// The game's receivers of the calls the handlers make where no single line
// shows them: one row each, run against the test room.
TEST_F(NetBinding, TheWorldCallsReachTheRunsCountersPickupsUnitsAndPages) {
  const platform_testing::Restore tally(runRules.runTally, runStatistics, loopRunRecord);
  const platform_testing::AtScopeEnd cleanUp([&] {
    netQuitToHub = nullptr;
    remote->room = nullptr;
    currentLevel.levelNumber = -1;
    menuContainer.currentPage = 0;
  });
  auto* boss = new TargetUnit(physicsWorld, 60);
  boss->unitRank = 3;
  auto* target = new TargetUnit(physicsWorld, 61);
  target->motionFlags = 0x40000;
  target->visible = false;
  if (target->body)
    for (b2Fixture* f = target->body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, 0);
  auto* plain = new TargetUnit(physicsWorld, 62);
  plain->visible = false;
  plain->kindValue = 3;
  zarn::testing::ownAll(room->units, boss, target, plain);
  remote->room = room;
  static int hubReturns = 0;
  hubReturns = 0;
  netQuitToHub = [] { ++hubReturns; };

  const struct Row {
    const char* name;
    void (*call)();
    void (*check)(sPlayer& local, sPlayer& remote, TargetUnit& boss, TargetUnit& target, TargetUnit& plain);
  } rows[] = {
      {"the peer's damage joins the tally and both damage counters",
       [] {
         runDamageA = runDamageB = 0;
         runRules.runTally[7].value = 0;
         netWorld->addRunDamageTaken(7);
       },
       [](sPlayer&, sPlayer&, TargetUnit&, TargetUnit&, TargetUnit&) {
         EXPECT_EQ(runDamageA, 7);
         EXPECT_EQ(runDamageB, 7);
         EXPECT_EQ(runRules.runTally[7].value, 7u);
       }},
      {"the host's run total", [] { netWorld->setRunDamageTaken(1234); },
       [](sPlayer&, sPlayer&, TargetUnit&, TargetUnit&, TargetUnit&) {
         EXPECT_EQ(runDamageB, 1234);
         EXPECT_EQ(runDamageA, 7);
       }},
      {"the last damage source names the killer", [] { netWorld->setLastDamageSource(221); },
       [](sPlayer&, sPlayer&, TargetUnit&, TargetUnit&, TargetUnit&) {
         EXPECT_EQ(runRules.runTally[9].value, 221u);
       }},
      {"the boss transition time", [] { netWorld->setBossTransitionTime(4321); },
       [](sPlayer&, sPlayer&, TargetUnit&, TargetUnit&, TargetUnit&) {
         EXPECT_EQ(levelValues.bossTransitionTime, 4321);
       }},
      {"the last bank gain", [] { netWorld->setLastBankGain(987); },
       [](sPlayer&, sPlayer&, TargetUnit&, TargetUnit&, TargetUnit&) {
         EXPECT_EQ(currencyHud.flashStart, 987);
       }},
      {"the challenge loadout flag, cleared by the challenge's end",
       [] { netWorld->setChallengeLoadoutFlag(); },
       [](sPlayer&, sPlayer&, TargetUnit&, TargetUnit&, TargetUnit&) {
         EXPECT_TRUE(runValues.challengeLoadoutFlag);
         netWorld->endChallenge();
         EXPECT_FALSE(runValues.challengeLoadoutFlag);
       }},
      {"the pickup notice", [] { netWorld->showPickup(14, false, 0); },
       [](sPlayer&, sPlayer&, TargetUnit&, TargetUnit&, TargetUnit&) {
         EXPECT_EQ(pickupDisplay.shownItem, 14);
       }},
      {"units of kind value 3 take the boost and lose it once, a boss of another kind value not",
       [] { netWorld->boostKindThreeUnits(true); },
       [](sPlayer&, sPlayer&, TargetUnit& b, TargetUnit&, TargetUnit& p) {
         EXPECT_EQ(p.maxHp, 15000);
         EXPECT_EQ(b.maxHp, 10000);
         netWorld->boostKindThreeUnits(true);
         EXPECT_EQ(p.maxHp, 15000);
         netWorld->boostKindThreeUnits(false);
         EXPECT_EQ(p.maxHp, 10000);
         EXPECT_EQ(b.maxHp, 10000);
       }},
      {"the challenge targets in a shown player's room show and collide",
       [] { netWorld->revealChallengeTargets(); },
       [](sPlayer&, sPlayer&, TargetUnit&, TargetUnit& t, TargetUnit& p) {
         EXPECT_TRUE(t.visible);
         EXPECT_FALSE(p.visible);
         ASSERT_NE(t.body, nullptr);
         for (b2Fixture* f = t.body->GetFixtureList(); f; f = f->GetNext())
           EXPECT_EQ(fixtureMask(f), 0xFFFFFFFFu);
         ASSERT_FALSE(worldLists.effectsFront.empty());
         const auto* flash = dynamic_cast<const FX*>(worldLists.effectsFront.back());
         ASSERT_NE(flash, nullptr);
         EXPECT_EQ(flash->effectId, 73);
         EXPECT_EQ(flash->owner, &t);
       }},
      {"a failed challenge punishes the players not exempt",
       [] {
         for (sPlayer* p : worldLists.players) p->status = 0;
         worldLists.players[0]->challengeExempt = true;
         levelChallenge.penaltyApplied = false;
         netWorld->punishChallengeFailure();
       },
       [](sPlayer& l, sPlayer& r, TargetUnit&, TargetUnit&, TargetUnit&) {
         EXPECT_FALSE(l.punished);
         EXPECT_FALSE(l.challengeExempt);  // the exemption is used up
         EXPECT_TRUE(r.punished);
         EXPECT_EQ(r.punishedTime, gameClocks.gameClock);
         EXPECT_EQ(r.statusDuration, 2000);  // status 5, as the unit keeps it
         EXPECT_EQ(r.lastHitTimeOf(0), gameClocks.gameClock + 2000);
       }},
      {"the run ends won on the results page",
       [] {
         currentLevel.levelNumber = 4;
         loopRunRecord.runFinished = false;  // a run in play
         netWorld->completeRun();
       },
       [](sPlayer&, sPlayer&, TargetUnit&, TargetUnit&, TargetUnit&) {
         EXPECT_EQ(menuContainer.currentPage, 35);
         EXPECT_EQ(runRules.runTally[0].value, 4u);  // the summary's level
       }},
      {"the party goes back to the hub", [] { netWorld->returnToHub(); },
       [](sPlayer&, sPlayer&, TargetUnit&, TargetUnit&, TargetUnit&) {
         EXPECT_EQ(hubReturns, 1);
         EXPECT_EQ(menuContainer.currentPage, 0);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.call();
    row.check(*local, *remote, *boss, *target, *plain);
  }
}

TEST_F(NetBinding, RerollsAndTransmutesChangeTheHostsPickups) {
  auto* basic = new Pickup(physicsWorld, 1, 3, 3);
  auto* item = new Pickup(physicsWorld, 14, 6, 3);
  auto* bank = new Pickup(physicsWorld, 7, 9, 3);
  worldLists.pickups.clear();
  for (Pickup* p : {basic, item, bank}) worldLists.pickups.push_back(std::unique_ptr<Pickup>(p));
  const std::size_t effects = worldLists.effectsFront.size();

  // The host's reroll: the first pickup of the id takes the kind and value.
  EXPECT_TRUE(netWorld->rerollPickup(item->pickupId, 160, 77));
  EXPECT_EQ(item->itemId, 160);
  EXPECT_EQ(item->category, 2);
  EXPECT_EQ(item->value, 77);
  EXPECT_EQ(worldLists.effectsFront.size(), effects + 1);
  EXPECT_FALSE(netWorld->rerollPickup(999999, 1, 0));

  // Without rerolls left a client's request is refused.
  runValues.rerollCount = 0;
  receive(crt::format("rerollreq %d", basic->pickupId));
  EXPECT_EQ(netSession.outgoingLines,
            std::vector<std::string>{crt::format("rerolldeny %d", basic->pickupId)});
  netSession.outgoingLines.clear();

  // Only the basic pickups change, each told to the peers by the host.
  netSession.role = 1;
  receive("transreq");
  const std::vector<int> basics = {1, 2, 3, 4, 5, 6, 851, 8};
  EXPECT_NE(std::find(basics.begin(), basics.end(), basic->itemId), basics.end());
  EXPECT_EQ(item->itemId, 160);
  EXPECT_EQ(bank->itemId, 7);
  EXPECT_EQ(netSession.outgoingLines,
            std::vector<std::string>{crt::format("transmute %d %d", basic->pickupId, basic->itemId)});
}

// A client's reroll request on the host: a new kind from the pool of the
// pickup's category, announced; the pickup's free rerolls pay first, then the
// run's; with none left in the run (though the pickup has free ones of its
// own) or no such pickup it is refused.
TEST_F(NetBinding, TheHostRerollsAClientsPickupFromItsCategorysPoolAndPaysForIt) {
  platform_testing::Restore<decltype(itemPool.pools), std::int32_t, MaskedCounter, std::vector<std::string>>
      restore{itemPool.pools, runValues.rerollCount, runCounters[2], netPump.requests.levelOutbox};
  itemPool.pools[0] = {400, 401};  // general items
  itemPool.pools[2] = {160};       // powers
  netSession.role = 1;
  const struct Row {
    const char* name;
    int item, category;  // the test's item table leaves the items' categories to the rows
    int freeRerolls, rerolls;
    int kind;  // what the pickup becomes; 0: refused
    int freeLeft, rerollsLeft;
  } rows[] = {
      {"an item becomes the other item, paid by the run", 400, 1, 0, 2, 401, 0, 1},
      {"a free reroll pays first", 401, 1, 1, 2, 400, 0, 2},
      {"a power stays a power, even the same one", 160, 2, 0, 1, 160, 0, 0},
      {"no rerolls left", 400, 1, 1, 0, 0, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto ownedPickup = std::make_unique<Pickup>(physicsWorld, row.item, 3, 3);
    Pickup* pickup = ownedPickup.get();
    pickup->category = row.category;
    pickup->freeRerolls = row.freeRerolls;
    pickup->value = 5;
    worldLists.pickups.push_back(std::move(ownedPickup));
    runValues.rerollCount = row.rerolls;
    runCounters[2].set(row.rerolls);
    netSession.outgoingLines.clear();

    receive(crt::format("rerollreq %d", pickup->pickupId));

    // The announcement leaves at once, ahead of whatever the next line answers.
    EXPECT_TRUE(netPump.requests.levelOutbox.empty());
    if (row.kind == 0) {
      EXPECT_EQ(pickup->itemId, row.item);
      EXPECT_EQ(netSession.outgoingLines,
                std::vector<std::string>{crt::format("rerolldeny %d", pickup->pickupId)});
    } else {
      EXPECT_EQ(pickup->itemId, row.kind);
      EXPECT_EQ(pickup->category, ::itemCategory(row.kind));
      EXPECT_EQ(netSession.outgoingLines,
                std::vector<std::string>{crt::format("reroll %d %d %d", pickup->pickupId, row.kind, 5)});
    }
    EXPECT_EQ(pickup->freeRerolls, row.freeLeft);
    EXPECT_EQ(runValues.rerollCount, row.rerollsLeft);
    EXPECT_EQ(runCounters[2].value(), row.rerollsLeft);
  }
  // A pickup that is not there is refused too.
  runValues.rerollCount = 3;
  netSession.outgoingLines.clear();
  receive("rerollreq 999999");
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"rerolldeny 999999"});
  EXPECT_EQ(runValues.rerollCount, 3);
}

// A client's use of a machine that the host decides: the host pays and
// rewards as for its own player and tells the peers; a peer's "ama" only
// repeats what shows.
TEST_F(NetBinding, TheHostUsesAMachineForAClientsPlayerAndTellsThePeers) {
  const platform_testing::Restore<MaskedCounter> currency{runCounters[4]};
  netSession.role = 1;
  const struct Row {
    const char* name;
    int kind;
    int currency;
    int currencyAfter;
    bool answered;  // an "ama" goes to the peers
  } rows[] = {
      {"a chest of three pays three", 1, 3, 0, true},
      {"short of its price nothing happens", 1, 2, 2, false},
      {"a machine without a price is used", 7, 0, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* m = new Machine(1, row.kind);
    m->machineId = 77;
    zarn::testing::ownAll(worldLists.machines, m);
    restoreFirstCounter(row.currency);
    netSession.outgoingLines.clear();

    receive(crt::format("amr 1 %d", m->machineId));

    EXPECT_EQ(firstCounterValue(), row.currencyAfter);
    const std::string ama = crt::format("ama 1 %d %d 0", m->machineId, m->used ? 1 : 0);
    EXPECT_EQ(std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), ama),
              row.answered ? 1 : 0);
    worldLists.machines.clear();
  }
}

// A partner's energy spend takes the run's currency down to its floor and
// no further, whatever amount its line names.
TEST_F(NetBinding, APartnersSpendOfAnyAmountStopsAtTheCurrencysEnds) {
  const platform_testing::Restore<MaskedCounter> currency{runCounters[4]}, second{runCounters[5]};
  const struct Row {
    const char* line;
    int before, after;
  } rows[] = {
      {"memen 3", 5, 2},
      {"memen 9", 5, 0},
      {"memen 2147483647", -5, 0},
      {"memen -2147483648", 5, 2147483647},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    restoreFirstCounter(row.before);
    receive(row.line);
    EXPECT_EQ(firstCounterValue(), row.after);
  }
}

// What a partner's line gives back counts as the run block's refund
// (record 22) in the statistics file, apart from what it spends (record 11).
TEST_F(NetBinding, APartnersRefundCountsInTheStatisticsFile) {
  const platform_testing::Restore<MaskedCounter> currency{runCounters[4]}, second{runCounters[5]};
  const platform_testing::Restore<decltype(saveRecords.statistics), int, bool> stats{
      saveRecords.statistics, saveRecords.statisticsBlock, runMarks.achievementConditionFlags[0]};
  zarn::testing::CoreFolder folder;
  clearStatValues();
  setStatsPath();
  ASSERT_TRUE(loadStats_Check());
  loadStats();  // no file yet: the values stay cleared
  saveRecords.statisticsBlock = 2;
  restoreFirstCounter(20);
  receive("memen -30");
  receive("memen 5");
  saveStats();
  const std::string file = win32::testing::TestFolder::read(folder.folder.path() / "docs/Zarn/keltv90.stat");
  ASSERT_EQ(file.size(), 1004u);
  const auto value = [&](int block, int record) {
    return zarn::testing::statisticInFile(file, block, record);
  };
  EXPECT_EQ(value(2, 22), 30u);
  EXPECT_EQ(value(2, 11), 5u);
  EXPECT_EQ(value(0, 22), 0u);
  EXPECT_EQ(firstCounterValue(), 45);
}

// The level's end: a client asks the host with the exit machine's id (or
// none); the host, and a game without a lobby, start the next level for
// everyone, and the host tells the clients a new level comes.
TEST_F(NetBinding, ALevelExitIsAskedForByAClientAndCarriedOutByTheHost) {
  auto* exit = new Machine(1, 6);
  exit->machineId = 88;
  zarn::testing::ownAll(worldLists.machines, exit);
  const std::string exitId = std::to_string(exit->machineId);
  // The run, the level's end and the serials the exits count go back
  // however the checks went.
  const platform_testing::Restore<int, int, std::int64_t, std::int32_t> runKept{
      currentLevel.levelNumber, playMode.gameMode, runCourse.runSeed, netSession.skeletonSerial};
  const platform_testing::Restore<bool, double, std::array<std::int32_t, 7>, std::vector<std::string>> ending{
      newLevelPending, menuFlags.nextLevelTime, saveRecords.deferredActions, netSession.outgoingLinesB};
  currentLevel.levelNumber = 3, playMode.gameMode = 2, runCourse.runSeed = 35 * 36 + 35;
  const struct Row {
    const char* name;
    int role;
    std::string line;  // received, or empty: this machine's own exit
    bool withMachine;
    std::vector<std::string> sent;
    bool ends;
    bool tellsANewLevel;
  } rows[] = {
      {"a client's exit through a machine", 2, "", true, {"aml " + exitId}, false, false},
      {"a client's exit without one", 2, "", false, {"amle"}, false, false},
      {"the host hears of one", 1, "aml " + exitId, true, {}, true, true},
      {"the host hears of one without a machine", 1, "amle", false, {}, true, true},
      {"an unknown machine ends nothing", 1, "aml 999999", true, {}, false, false},
      {"a game without a lobby", 0, "", true, {}, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    netSession.role = row.role;
    netSession.outgoingLines.clear();
    netSession.outgoingLinesB.clear();
    newLevelPending = false;
    menuFlags.nextLevelTime = 0;
    const std::int32_t serial = netSession.skeletonSerial;

    if (!row.line.empty())
      receive(row.line);
    else
      netWorld->exitLevel(row.withMachine ? gameNetWorld().view(exit) : nullptr);

    EXPECT_EQ(netSession.outgoingLines, row.sent);
    EXPECT_EQ(newLevelPending, row.ends);
    EXPECT_EQ(menuFlags.nextLevelTime, row.ends ? gameClocks.gameClock + 1900 : 0);
    if (row.tellsANewLevel) {
      EXPECT_EQ(netSession.skeletonSerial, serial + 1);
      EXPECT_EQ(netSession.outgoingLinesB,
                std::vector<std::string>{crt::format("rh 0 1 2 3 %d zz", netSession.skeletonSerial)});
      // A second exit while the first one's level change waits adds nothing.
      receive(row.line);
      EXPECT_EQ(netSession.outgoingLinesB.size(), 1u);
    } else {
      EXPECT_TRUE(netSession.outgoingLinesB.empty());
      EXPECT_EQ(netSession.skeletonSerial, serial);
    }
  }
  // In a campaign the host's level end takes the campaign's step too.
  playMode.gameMode = 5;
  currentLevel.levelNumber = 0;  // no level bit to mark
  netSession.role = 1;
  newLevelPending = false;
  saveRecords.deferredActions.fill(0);
  receive("amle");
  EXPECT_TRUE(newLevelPending);
  EXPECT_EQ(saveRecords.deferredActions[6], 1);
}

// A stage selector's exit leads to the stage it offers on every machine: a
// lone game's and the host's own use pick it as they end the level, and a
// client's use names the selector to the host, whose end picks the same.
// The exit pad's sound and notice come once: from the level's end, or on a
// client from the pad itself.
TEST_F(NetBinding, AStageSelectorsAndAnExitPadsEndsAreTheLevelsEndOnce) {
  const platform_testing::Restore<int, bool, double, int, double> keep{
      levelPlan.pickedChoice, newLevelPending, menuFlags.nextLevelTime, currentLevel.levelNumber,
      machineTeleports.exitNoticeEnd};
  const platform_testing::AtScopeEnd cleanUp([] {
    runState.warpPending = false;
    netSession.outgoingLinesB.clear();
    SoundSystem::resetState();
  });
  currentLevel.levelNumber = 3;
  SpawnEntry box;
  box.isObject = 1;
  box.outline = {{10, 3}, {10, 0}, {13, 0}, {13, 3}};
  box.param = 2;  // the second stage offered
  auto* selector = new Machine(physicsWorld, 1, 49, false, box);
  zarn::testing::ownAll(worldLists.machines, selector);
  const b2Fixture& zone = *selector->getBody()->GetFixtureList();
  const auto exitSounds = [] {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == 166 ? 1 : 0;
    return n;
  };
  const struct Row {
    const char* name;
    int role;
    bool received;  // the host hears the client's line
    std::vector<std::string> sent;
    int picked;
  } rows[] = {
      {"a lone game's use", 0, false, {}, 2},
      {"the host's own use", 1, false, {}, 2},
      {"a client's use asks the host", 2, false, {"aml " + std::to_string(selector->machineId)}, 1},
      {"the host hears the client", 1, true, {}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    netSession.role = row.role;
    netSession.outgoingLines.clear();
    levelPlan.pickedChoice = 1;
    newLevelPending = false;
    SoundSystem::resetState();
    if (row.received) {
      receive("aml " + std::to_string(selector->machineId));
    } else {
      local->interactPressed = true;
      touchMachine(*local, *selector, zone);
    }
    EXPECT_EQ(netSession.outgoingLines, row.sent);
    EXPECT_EQ(levelPlan.pickedChoice, row.picked);
    EXPECT_EQ(newLevelPending, row.role != 2);
  }

  SpawnEntry pad;
  pad.isObject = 1;
  pad.outline = {{20, 1}, {20, 0}, {22, 0}, {22, 1}};
  for (const int role : {0, 1, 2}) {
    SCOPED_TRACE(role);
    Teleporter exitPad(0x20000, 9, 22, 0, pad);
    netSession.role = role;
    newLevelPending = false;
    runState.warpPending = false;
    machineTeleports.exitNoticeEnd = 0;
    SoundSystem::resetState();
    teleporterRule(*local, exitPad);
    EXPECT_EQ(exitSounds(), 1);
    EXPECT_EQ(newLevelPending, role != 2);
  }
}

// The resyncs' and the host's run state that had no place in the game: the
// mode's variant, the slot machines' spin count, a rejoin, the challenge
// modes' level record and the boss fight's stamp.
TEST_F(NetBinding, TheHostsRunStateLinesReachTheGame) {
  netSession.role = 2;
  const int mode = playMode.gameMode, stage = runCourse.runStageNumber, level = currentLevel.levelNumber;
  const platform_testing::AtScopeEnd cleanUp([&] {
    netSession.outgoingLines.clear();
    gameNetWorld().setRejoin(false);
    runValues.resumedRun = false;
    gameNetWorld().setGameModeVariant(0);
    SlotMachine::spinNumber = 0;
    ::slotPrizes.clear();
    netSession.outgoingReliable.clear();
    playMode.gameMode = mode, runCourse.runStageNumber = stage, currentLevel.levelNumber = level;
    currentLevel.levelStage = 12, gameClocks.stageClock = 0;
    bossStageTimes.bossFightStart = 0;
  });
  const struct Row {
    const char* name;
    std::function<void()> arrange;
    std::string line;
    std::function<void()> check;
  } rows[] = {
      {"the mode's variant goes back out with the next resync", [] {}, "gseri 0 0 0 0 0 0 0 0 0 0 0 0 7 3 0",
       [] {
         EXPECT_EQ(netWorld->gameModeVariant(), 7);
         netSession.outgoingReliable.clear();
         sendRunResync();
         ASSERT_FALSE(netSession.outgoingReliable.empty());
         EXPECT_TRUE(netSession.outgoingReliable[0].ends_with(" 7 3 " +
                                                              std::to_string(netWorld->levelProgressState())))
             << netSession.outgoingReliable[0];
       }},
      {"the slot machines' spin count", [] { SlotMachine::spinNumber = 0; }, "gslot 42 1 5 3",
       [] {
         EXPECT_EQ(SlotMachine::spinNumber, 42);
         EXPECT_EQ(netWorld->slotSpinCounter(), 42);
       }},
      {"a rejoin keeps the run's pieces for the level that follows", [] { runValues.resumedRun = false; },
       "reconn 3 1",
       [] {
         EXPECT_EQ(currentLevel.levelNumber, 3);
         EXPECT_TRUE(gameNetWorld().rejoinFlag());
         EXPECT_TRUE(netWorld->resumedRun());
       }},
      {"a challenge mode's level record, with our own character", [] { playMode.gameMode = 6; },
       "updl 4 100 60 1 3 0 1",
       [] {
         const auto& r = gameNetWorld().levelUpdate();
         EXPECT_EQ(r.level, 4);
         EXPECT_EQ(r.score, 100);
         EXPECT_EQ(r.seconds, 60);
         EXPECT_TRUE(r.end);
         EXPECT_EQ(r.character, worldLists.players[0]->character);
         EXPECT_TRUE(r.twoPlayers);
       }},
      {"the timed run stage stamps its fight",
       [] { runCourse.runStageNumber = 2, bossStageTimes.bossFightStart = 5; }, "gs 8 100",
       [] { EXPECT_EQ(bossStageTimes.bossFightStart, gameClocks.gameClock); }},
      {"another stage leaves the stamp",
       [] { runCourse.runStageNumber = 1, bossStageTimes.bossFightStart = 5; }, "gs 8 100",
       [] { EXPECT_EQ(bossStageTimes.bossFightStart, 5); }},
  };
  gameClocks.gameClock = 1234;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.arrange();
    receive(row.line);
    row.check();
  }
  // The game's own record on the host of a challenge mode: kept and sent.
  netSession.role = 1;
  playMode.gameMode = 7;
  netSession.outgoingLines.clear();
  sendLevelUpdate(5, 200, 70, 0, 1, 1, 0);
  EXPECT_EQ(gameNetWorld().levelUpdate().level, 5);
  EXPECT_FALSE(gameNetWorld().levelUpdate().end);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"updl 5 200 70 0 1 0 1"});
}

// A campaign client asks for the campaign's state as it joins; the host's
// answer reaches it as packets, and its first player, the campaign's second,
// takes the partner's powers before its items: its HUD shows them.
TEST_F(NetBinding, ACampaignClientsHudShowsTheSecondPlayersPowersTheHostSent) {
  WireOfTwo wire;
  const SessionRestore session;
  const RestoreAtEnd<sessionMember<&NetSession::lobby>, sessionMember<&NetSession::incomingLines>> lobby;
  const platform_testing::Restore<int, decltype(campaign.slots), int> run{playMode.gameMode, campaign.slots,
                                                                          campaign.currentSlot};
  PlayerHud hud;
  const platform_testing::AtScopeEnd cleanUp([&hud] {
    hud.clear();
    // Loaded here with no loader: the next HUD loads its own.
    PlayerHud::releaseTextures();
    uiDrawRecording.recordDraws = false;
    netSession.lobby = nullptr;
    netSession.markRolesDirty();
  });
  netSession.lobby = std::shared_ptr<MatchLobby>(&wire, [](MatchLobby*) {});
  netSession.peers = {NetPeer{1, u"host"}, NetPeer{2, u"guest"}};
  netSession.hostUserId = 1;
  playMode.gameMode = kGameModeCampaign;
  PlayerDetails second;
  second.character = 2;
  second.powers = {161, 162, 163, 164, 0, 0, 0, 0, 0, 0, 0, 0};
  second.takenItems = {400};
  campaign.currentSlot = 0;
  campaign.slots[0].players = {PlayerDetails{}, second};

  // The client joins and asks.
  wire.local = 2;
  WireOfTwo::begin();
  ASSERT_TRUE(netSession.isClient());
  netSession.queueMessage("ncjs");
  netSession.flushChannel(1);
  // The host answers.
  wire.cross();
  ASSERT_TRUE(netSession.isHost());
  netSession.receivePackets();
  handleNetCommands();
  netSession.flushChannel(1);
  // The client takes the answer into its own player.
  wire.cross();
  local->powerList = {};
  local->character = 0;
  netSession.receivePackets();
  handleNetCommands();

  EXPECT_EQ(local->character, 2);
  EXPECT_EQ(local->powerList, (std::array<std::int32_t, 12>{161, 162, 163, 164}));
  EXPECT_EQ(local->items, std::vector<int>{400});
  hud.setup(1920, 1080, std::vector<sPlayer*>{local});
  uiDrawRecording.recordDraws = true;
  hud.drawPlayer(1920, 1080, std::vector<sPlayer*>{local}, -1, 0, 0);
  // The three power slots, by their kinds.
  std::map<int, int> shown;
  for (const auto& d : hud.drawnElements)
    if (d.kind >= 30 && d.kind <= 32) shown[d.kind] = d.icon;
  EXPECT_EQ(shown, (std::map<int, int>{{30, 161}, {31, 162}, {32, 163}}));
}

TEST_F(NetBinding, ThePeersDashShieldSpecialStateAndEquipmentReachItsPlayer) {
  const auto state = [](int shield, int value, int special) {
    return "pc 1 12.5 7.25 1 0 0 18 a b c d e 0 " + std::to_string(shield) + " " + std::to_string(value) +
           " " + std::to_string(special);
  };
  gameClocks.gameClock = 300;
  const std::size_t alerts = worldLists.attackPoints.size();
  receive(state(1, 7, 1));
  EXPECT_TRUE(remote->dashShield);
  EXPECT_EQ(remote->dashShieldEvent, 1);
  EXPECT_EQ(remote->actionValue, 7);
  EXPECT_EQ(worldLists.attackPoints.size(), alerts + 1);
  EXPECT_EQ(remote->specialMove[0], 1);
  EXPECT_EQ(remote->specialMoveTime[0], 300);
  gameClocks.gameClock = 400;
  receive(state(0, 3, 1));
  EXPECT_FALSE(remote->dashShield);
  EXPECT_EQ(remote->dashShieldEvent, 2);
  EXPECT_EQ(remote->actionValue, 7);
  EXPECT_EQ(remote->specialMoveTime[0], 300);  // still the same special move
  receive(state(0, 3, 0));
  EXPECT_EQ(remote->dashShieldEvent, 2);  // an ended shield ends once
  EXPECT_EQ(remote->specialMove[0], 0);
  // The local player's state is its own.
  receive("pc 0 12.5 7.25 1 0 0 18 a b c d e 0 1 7 1");
  EXPECT_FALSE(local->dashShield);

  NetPlayer* view = gameNetWorld().view(remote);
  view->setAttackLevel(3);
  view->setMoveFlag();
  view->equipNow(5, 41);
  EXPECT_EQ(remote->attackLevel, 3);
  EXPECT_TRUE(remote->moveFlag);
  EXPECT_EQ(remote->equipment[5], 41);
}

}  // namespace

// A word's real writer, from the state of the sending machine's objects, and
// the real reader on the peer: the peer's copies start as the peer has them
// (told nothing yet) and end with every field the sender had.
TEST_F(NetBinding, EachWordsWriterIsReadBackFieldByFieldOnThePeer) {
  platform_testing::Restore<int, std::vector<std::pair<int, int>>, std::vector<int>, decltype(itemPool.pools),
                            std::int32_t, MaskedCounter, std::vector<std::string>>
      restore{SlotMachine::spinNumber,
              SlotMachine::schedule,
              ::slotPrizes,
              itemPool.pools,
              runValues.rerollCount,
              runCounters[2],
              netPump.requests.levelOutbox};
  platform_testing::Restore<MaskedCounter, MaskedCounter, std::int32_t, std::int64_t, double,
                            decltype(runValues.runItemFlags), decltype(runValues.runItemCounters), int,
                            std::uint32_t, bool>
      restoreRun{runCounters[4],
                 runCounters[5],
                 secondCounterExtra,
                 runCourse.runSeed,
                 gameClocks.runClock,
                 runValues.runItemFlags,
                 runValues.runItemCounters,
                 playMode.gameMode,
                 musicProgress.levelProgress,
                 musicProgress.levelProgressChanged};
  platform_testing::Restore<decltype(campaign.slots), int> restoreCampaign{campaign.slots,
                                                                           campaign.currentSlot};
  // The rows set the role and the menu's hook and page as the machines had them.
  platform_testing::Restore<int, decltype(openChoiceMenu), int> restoreSession{
      netSession.role, openChoiceMenu, menuContainer.currentPage};
  // The skeleton's writer and reader: the level's set-up, the session's
  // transfer state and the client's collection.
  platform_testing::Restore<decltype(runMarks.skulls), bool, bool, std::vector<std::string>,
                            std::vector<std::string>, std::int32_t, bool, NetSkeletonCollection, NetLevelSync,
                            StageLoadStatus, double>
      restoreSkeleton{runMarks.skulls,
                      levelMarks.fixedShopPlaced,
                      levelMarks.chanceShopPlaced,
                      levelPlan.setupLines,
                      netSession.lastSkeleton,
                      netSession.syncPhase,
                      netSession.skeletonSendAllowed,
                      netSkeleton,
                      netLevelSync,
                      stageLoadStatus,
                      gameClocks.gameClock};
  std::array<StageRecord, 4> stagesBefore{};
  std::copy(std::begin(runStages.stageRecords), std::end(runStages.stageRecords), stagesBefore.begin());
  const platform_testing::AtScopeEnd restoreStages(
      [&] { std::copy(stagesBefore.begin(), stagesBefore.end(), std::begin(runStages.stageRecords)); });
  PlayerDetails second;
  const platform_testing::AtScopeEnd cleanUp([] {
    gameNetWorld().setGameModeVariant(0);
    netSession.outgoingReliable.clear();
  });
  // The lines a writer left on the session's queues (the skeleton's side list
  // among them) and the level's outbox, in that order.
  const auto takeLines = [] {
    std::vector<std::string> out;
    for (auto* queue : {&netSession.outgoingLines, &netSession.outgoingReliable, &netSession.outgoingLinesB,
                        &netPump.requests.levelOutbox}) {
      out.insert(out.end(), queue->begin(), queue->end());
      queue->clear();
    }
    return out;
  };
  const auto linesOf = [](const std::vector<std::string>& lines, const std::string& word) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.starts_with(word + " ")) out.push_back(l);
    return out;
  };

  ChoiceBall* ball = nullptr;
  std::vector<int> ballItems;
  static int opened = -1;
  Pickup* hostPickup = nullptr;
  struct PickupFields {
    int pickupId, itemId, category, value, price, group;
    std::int64_t reservedFor;
    bool personal;
  } sentPickup{};
  decltype(SlotMachine::schedule) sentSchedule;

  struct SentPlayer {
    int number = 0, character = 0, weapon = 0;
    std::array<std::int64_t, 7> totals{};
    std::array<std::int32_t, 12> equipment{};
    std::int64_t hp = 0, energy = 0, armour = 0;
    b2Vec2 at{};
    std::vector<int> items;
  } sentPlayer;

  Machine* vending = nullptr;
  struct DroppedPickup {
    int pickupId, itemId;
    b2Vec2 at;
  };
  std::vector<DroppedPickup> dropped;
  SlotMachine* slot = nullptr;
  int slotAnimation = -1;
  std::vector<std::string> skeletonLines;
  std::array<StageRecord, 4> sentStages{};
  std::array<int, 17> sentSkulls{};
  struct {
    std::int32_t weapon = 0;
    std::array<std::int32_t, 12> powers{};
    std::int64_t maxHp = 0, maxEnergy = 0;
  } swapped;

  const struct Row {
    const char* name;
    std::vector<std::string> words;  // the words read on the peer; a line of the first must be written
    std::function<void()> write;     // the sender's state and its writer
    std::function<void()> forget;    // the peer as it was before the lines
    std::function<void()> check;     // after the lines were read there
  } rows[] = {
      {"the slot machines' schedule: long enough for a second line",
       {"gslot", "gslotb"},
       [&] {
         SlotMachine::spinNumber = 3;
         SlotMachine::schedule.clear();
         for (int j = 0; j < 130; ++j)
           SlotMachine::schedule.emplace_back(j * 3 / 4, j % 5 == 0 ? 851 : j % 7);
         sentSchedule = SlotMachine::schedule;
         sendRunResync();
       },
       [] {
         SlotMachine::spinNumber = 0;
         SlotMachine::schedule = {{0, 14}};
       },
       [&] {
         EXPECT_EQ(SlotMachine::spinNumber, 3);
         EXPECT_EQ(SlotMachine::schedule, sentSchedule);
       }},
      {"the host's choice ball: its items, in order",
       {"cballact"},
       [&] {
         netSession.role = 1;
         ball = new ChoiceBall(physicsWorld, 1, kBox);
         zarn::testing::ownAll(worldLists.machines, ball);
         for (int item : {161, 150, 152}) ball->addOption(ChoiceOption(item));
         ballItems = {161, 150, 152};
         netWorld->answerMachineUse(remote->index, ball->machineId);
       },
       [&] {
         netSession.role = 2;
         ball->clearOptions();
       },
       [&] {
         ASSERT_EQ(ball->optionCount(), 3);
         for (std::size_t i = 0; i < ballItems.size(); ++i) EXPECT_EQ(ball->optionId(i), ballItems[i]) << i;
         EXPECT_EQ(opened, remote->index);
       }},
      {"the host's pickup and its reroll",
       {"reroll", "ci"},
       [&] {
         netSession.role = 1;
         itemPool.pools[0] = {400, 401};
         hostPickup = new Pickup(physicsWorld, 400, 3.5f, -2.25f);
         hostPickup->category = 1;  // the test's item table leaves the category to us
         hostPickup->value = 7;
         hostPickup->setPrice(30);
         hostPickup->group = 4;
         hostPickup->personal = true;
         hostPickup->setReservedFor(9999);
         worldLists.pickups.clear();
         for (Pickup* p : {hostPickup}) worldLists.pickups.push_back(std::unique_ptr<Pickup>(p));
         runValues.rerollCount = 1;
         netSession.queueMessage(hostPickup->spawnCommand());
         receive("rerollreq " + std::to_string(hostPickup->pickupId));
         sentPickup = {hostPickup->pickupId,    hostPickup->itemId,  hostPickup->category,
                       hostPickup->value,       hostPickup->price,   hostPickup->group,
                       hostPickup->reservedFor, hostPickup->personal};
       },
       [&] {
         netSession.role = 2;
         worldLists.pickups.clear();
       },
       [&] {
         ASSERT_EQ(worldLists.pickups.size(), 1u);
         const Pickup& copy = *worldLists.pickups[0];
         EXPECT_EQ(copy.pickupId, sentPickup.pickupId);
         EXPECT_EQ(copy.itemId, sentPickup.itemId);
         EXPECT_EQ(copy.itemId, 401);
         EXPECT_EQ(copy.category, ::itemCategory(401));
         EXPECT_EQ(copy.value, sentPickup.value);
         EXPECT_EQ(copy.price, sentPickup.price);
         EXPECT_EQ(copy.group, sentPickup.group);
         EXPECT_EQ(copy.reservedFor, sentPickup.reservedFor);
         EXPECT_EQ(copy.personal, sentPickup.personal);
       }},
      {"the run's counters, seed, time, item tables and mode",
       {"gseri", "gf1seri", "gf2seri"},
       [] {
         restoreFirstCounter(340);
         restoreSecondCounter(12);
         runCourse.runSeed = 987654321012LL;
         gameClocks.runClock = 4321.25;
         runValues.runItemFlags = {};
         for (int item : {0, 70, 511}) runValues.runItemFlags[static_cast<std::size_t>(item)] = true;
         runValues.runItemCounters = {};
         runValues.runItemCounters[5] = 3, runValues.runItemCounters[300] = 255,
         runValues.runItemCounters[511] = 1;
         gameNetWorld().setGameModeVariant(2);
         playMode.gameMode = 6;
         musicProgress.levelProgress = 4;
         sendRunResync();
       },
       [] {
         restoreFirstCounter(0);
         restoreSecondCounter(0);
         runCourse.runSeed = 0, gameClocks.runClock = 0;
         runValues.runItemFlags = {};
         runValues.runItemFlags[71] = true;  // the peer's own, which the masks clear
         runValues.runItemCounters = {};
         gameNetWorld().setGameModeVariant(0);
         playMode.gameMode = 0;
         musicProgress.levelProgress = 0;
       },
       [] {
         EXPECT_EQ(firstCounterValue(), 340);
         EXPECT_EQ(secondCounterValue(), 12);
         EXPECT_EQ(runCourse.runSeed, 987654321012LL);
         EXPECT_DOUBLE_EQ(gameClocks.runClock, 4321.25);
         for (int item = 0; item < 512; ++item)
           EXPECT_EQ(runValues.runItemFlags[static_cast<std::size_t>(item)],
                     item == 0 || item == 70 || item == 511)
               << item;
         for (int item = 0; item < 512; ++item)
           EXPECT_EQ(runValues.runItemCounters[static_cast<std::size_t>(item)], item == 5     ? 3
                                                                                : item == 300 ? 255
                                                                                : item == 511 ? 1
                                                                                              : 0)
               << item;
         EXPECT_EQ(netWorld->gameModeVariant(), 2);
         EXPECT_EQ(playMode.gameMode, 6);
         EXPECT_EQ(musicProgress.levelProgress, 4u);
       }},
      {"a player's stats raised with their maxima, and the run's counters",
       {"pe"},
       [&] {
         local->userId = 11, remote->userId = 22;
         local->setMaxHpRaw(150000);
         local->setMaxEnergy(70000);
         local->hp = 150000, local->energy = 70000, local->shield = 3000;
         runCounters[4].set(44), runCounters[5].set(55), runCounters[2].set(2);
         runSecondPlayerPass();
       },
       [&] {
         // The peer's copy of that player is its host's first player.
         local->userId = 22, remote->userId = 11;
         local->setNumber(1), remote->setNumber(0);
         remote->setMaxHpRaw(100000);
         remote->setMaxEnergy(50000);
         remote->hp = 100000, remote->energy = 50000, remote->shield = 0;
         runCounters[4].set(0), runCounters[5].set(0), runCounters[2].set(0);
         runValues.rerollCount = 0;
       },
       [&] {
         EXPECT_EQ(remote->maxHp, 150000);
         EXPECT_EQ(remote->maxEnergy, 70000);
         EXPECT_EQ(remote->hp, 150000);
         EXPECT_EQ(remote->energy, 70000);
         EXPECT_EQ(remote->shield, 3000);
         EXPECT_EQ(runCounters[4].value(), 44);
         EXPECT_EQ(runCounters[5].value(), 55);
         EXPECT_EQ(runCounters[2].value(), 2);
         EXPECT_EQ(runValues.rerollCount, 2);
       }},
      {"the campaign's second player, to the client's own player",
       {"mmsyncps"},
       [&] {
         second.character = 3;
         second.powers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
         second.takenItems = {400, 401};
         second.ownedItems = {{402, true}};
         second.stats.values = {2000, 1000, 3000000000, 4, 5, 6, 7};  // a counter past 32 bits goes out cut
         campaign.currentSlot = 1;
         campaign.slots[1].players = {PlayerDetails{}, second};
         netSession.queueMessage(campaign.buildPlayerSyncMessage());
       },
       [&] {
         local->character = 0;
         local->items.clear();
         local->powerList = {};
         local->bonusStats = {};
         local->bonusCounter = 0;
       },
       [&] {
         EXPECT_EQ(local->character, second.character);
         EXPECT_EQ(local->builtCharacter, second.character);
         for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(local->powerList[i], second.powers[i]) << i;
         EXPECT_EQ(local->items, (std::vector<int>{400, 401, 402}));
         for (std::size_t i = 0; i < 4; ++i)
           EXPECT_EQ(local->bonusStats[i], static_cast<std::int32_t>(second.stats.values[i + 2])) << i;
         EXPECT_EQ(local->bonusStats[0], -1294967296);
         EXPECT_EQ(local->bonusCounter, second.stats.values[6]);
         EXPECT_EQ(remote->items, std::vector<int>{}) << "only the player list's first player";
       }},
      {"the partner's character after its swap, and the loadout it swapped to",
       {"cc", "ccw"},
       [&] {
         local->userId = 11, remote->userId = 22;
         local->character = 0, remote->character = 0;
         // Weapon slots 1-3 apart from the power slots: the loadout names the powers.
         local->weaponSlots = {155, 161, 162, 163, 0, 0, 0, 0, 0, 0, 0};
         local->powerList = {150, 151, 152, 153, 0, 0, 0, 0, 0, 0, 0, 0};
         local->startCharacterSwap(2, local->x(), local->y());
         gameClocks.gameClock = local->swapTime + 1;
         runFirstPlayerPass(false);
         ASSERT_EQ(local->character, 2);
         swapped = {local->weaponSlots[0], local->powerList, local->maxHp, local->maxEnergy};
       },
       [&] {
         local->userId = 22, remote->userId = 11;
         local->character = 3, remote->character = 0;
         remote->weaponSlots[0] = 0;
         remote->powerList = {7, 8, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
         remote->setMaxHpRaw(swapped.maxHp + 7000);
         remote->setMaxEnergy(swapped.maxEnergy + 3000);
         remote->hp = 1000, remote->energy = 100;
       },
       [&] {
         EXPECT_EQ(remote->character, 2);
         EXPECT_EQ(local->character, 3);
         EXPECT_EQ(remote->weaponSlots[0], swapped.weapon);
         for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(remote->powerList[i], swapped.powers[i]) << i;
         EXPECT_EQ(remote->maxHp, swapped.maxHp);
         EXPECT_EQ(remote->hp, swapped.maxHp);
         EXPECT_EQ(remote->maxEnergy, swapped.maxEnergy);
         EXPECT_EQ(remote->energy, swapped.maxEnergy);
       }},
      {"the partner's loadout: its weapon, the power slots its HUD panel shows and its maxima",
       {"ccw"},
       [&] {
         local->userId = 11, remote->userId = 22;
         local->character = 0;
         local->weaponSlots[0] = 155;
         local->powerList = {150, 151, 152, 153};
         local->setMaxHpRaw(150000);
         local->setMaxEnergy(70000);
         sendPlayerStatus();
       },
       [&] {
         local->userId = 22, remote->userId = 11;
         remote->character = 0;
         remote->weaponSlots[0] = 0;
         remote->powerList = {0, 0, 0, 9};  // the slots the line does not name stay
         remote->setMaxHpRaw(100000);
         remote->hp = 40000;
         remote->setMaxEnergy(50000);
         remote->energy = 100;
       },
       [&] {
         EXPECT_EQ(remote->weaponSlots[0], 155);
         EXPECT_EQ(remote->powerList, (std::array<std::int32_t, 12>{150, 151, 152, 9}));
         EXPECT_EQ(remote->maxHp, 150000);
         EXPECT_EQ(remote->hp, 150000);
         EXPECT_EQ(remote->maxEnergy, 70000);
         EXPECT_EQ(remote->energy, 70000);
         // The peer's HUD shows the partner's three power slots.
         for (int k = 30; k <= 32; ++k)
           EXPECT_EQ(PlayerHud::slotPickup(k, remote->character, 0, remote->powerList, remote->slotItems),
                     150 + k - 30)
               << k;
       }},
      {"a character-1 partner's power slots, which its panel takes three entries apart",
       {"ccw"},
       [&] {
         local->userId = 11, remote->userId = 22;
         local->character = 1;
         local->powerList = {160, 0, 0, 161, 0, 0, 162, 0, 0};
         sendPlayerStatus();
       },
       [&] {
         local->userId = 22, remote->userId = 11;
         remote->character = 1;
         remote->powerList = {};
       },
       [&] {
         for (int k = 30; k <= 32; ++k)
           EXPECT_EQ(PlayerHud::slotPickup(k, remote->character, 0, remote->powerList, remote->slotItems),
                     160 + k - 30)
               << k;
       }},
      {"a vending machine the host's void shot smashed, and the pickups it dropped",
       {"ci", "amt"},
       [&] {
         netSession.role = 1;
         worldLists.pickups.clear();
         vending = new Machine(physicsWorld, 0, 7, false, {{12, 8}, {8, 8}, {8, 12}, {12, 12}});
         vending->machineId = 44;
         worldLists.machines.push_back(std::unique_ptr<Machine>(vending));
         sBullet shot(physicsWorld, local, 156, -1, 2, gameClocks.gameClock);
         shot.body->SetTransform(b2Vec2(10, 10), 0);
         physicsWorld->Step(0.0001f, 1, 1);
         bulletContactRule(shot);
         ASSERT_TRUE(vending->disabled);
         dropped.clear();
         for (const Pickup* p : worldLists.pickups)
           dropped.push_back({p->pickupId, p->itemId, p->getPosition()});
       },
       [&] {
         netSession.role = 2;
         worldLists.pickups.clear();
         vending->disabled = vending->broken = false;
       },
       [&] {
         EXPECT_TRUE(vending->broken);
         ASSERT_EQ(worldLists.pickups.size(), dropped.size());
         ASSERT_FALSE(dropped.empty());
         for (std::size_t i = 0; i < dropped.size(); ++i) {
           const Pickup& copy = *worldLists.pickups[i];
           EXPECT_EQ(copy.pickupId, dropped[i].pickupId) << i;
           EXPECT_EQ(copy.itemId, dropped[i].itemId) << i;
           EXPECT_NEAR(copy.getPosition().x, dropped[i].at.x, 0.01f) << i;
           EXPECT_NEAR(copy.getPosition().y, dropped[i].at.y, 0.01f) << i;
         }
         worldLists.pickups.clear();
       }},
      {"a slot machine's animation",
       {"smst"},
       [&] {
         slot = new SlotMachine(physicsWorld, 4, {{2, 8}, {0, 8}, {0, 12}, {2, 12}});
         slot->machineId = 45;
         worldLists.machines.push_back(std::unique_ptr<SlotMachine>(slot));
         ASSERT_TRUE(slot->drawable);
         slot->drawable->playAnimationIndex(2, false, 0);
         slotAnimation = slot->drawable->currentAnimation(0);
         netSession.queueMessage(slot->stateLine());
       },
       [&] { slot->drawable->playAnimationIndex(1, false, 0); },
       [&] {
         EXPECT_EQ(slotAnimation, 2);
         EXPECT_EQ(slot->drawable->currentAnimation(0), slotAnimation);
       }},
      {"a challenge mode's level record, with the peer's own character",
       {"updl"},
       [&] {
         netSession.role = 1;
         playMode.gameMode = 7;
         sendLevelUpdate(5, 200, 70, 1, 2, 1, 0);
       },
       [&] {
         netSession.role = 2;
         gameNetWorld().setLevelUpdate(0, 0, 0, false, 0, false);
         local->character = 3;
       },
       [&] {
         const auto& r = gameNetWorld().levelUpdate();
         EXPECT_EQ(r.level, 5);
         EXPECT_EQ(r.score, 200);
         EXPECT_EQ(r.seconds, 70);
         EXPECT_TRUE(r.end);
         EXPECT_EQ(r.character, 3);
         EXPECT_TRUE(r.twoPlayers);
       }},
      {"the level's skeleton: stages, modifiers, shop flags and pickups, each piece whole",
       {"lskel"},
       [&] {
         netSession.role = 1;
         for (int i = 0; i < 4; ++i) {
           runStages.stageRecords[i].stageId = 10 + i, runStages.stageRecords[i].theme = 20 + i;
           for (int f = 0; f < 9; ++f) runStages.stageRecords[i].flags[f] = (f + i) % 2;
           sentStages[static_cast<std::size_t>(i)] = runStages.stageRecords[i];
         }
         for (std::size_t i = 0; i < runMarks.skulls.size(); ++i)
           runMarks.skulls[i].level = static_cast<int>(i % 3);
         for (std::size_t i = 0; i < runMarks.skulls.size(); ++i) sentSkulls[i] = runMarks.skulls[i].level;
         levelMarks.fixedShopPlaced = true, levelMarks.chanceShopPlaced = false;
         hostPickup = new Pickup(physicsWorld, 401, 6.5f, -3.25f);
         hostPickup->setPrice(12);
         hostPickup->group = 3;
         hostPickup->setReservedFor(9999);
         worldLists.pickups.clear();
         for (Pickup* p : {hostPickup}) worldLists.pickups.push_back(std::unique_ptr<Pickup>(p));
         sentPickup = {
             hostPickup->pickupId,    hostPickup->itemId,  0, 0, hostPickup->price, hostPickup->group,
             hostPickup->reservedFor, hostPickup->personal};
         writeSetupLines(&levelPlan.setupLines);
         writeShopFlagsLine(levelPlan.setupLines);
         skeletonLines = levelPlan.setupLines;
         netSession.sendLevelSkeleton(levelPlan.setupLines);
       },
       [&] {
         netSession.role = 2;
         netSkeleton = {};
         for (StageRecord& r : runStages.stageRecords) r = {};
         for (Skull& k : runMarks.skulls) k.level = 0;
         levelMarks.fixedShopPlaced = levelMarks.chanceShopPlaced = true;
         worldLists.pickups.clear();
       },
       [&] {
         ASSERT_TRUE(netSkeleton.complete);
         EXPECT_EQ(netSkeleton.pieces, skeletonLines);
         // The rooms' lines need the run's chunks to build from; the rest is applied here.
         for (const std::string& piece : netSkeleton.pieces)
           if (!piece.starts_with("r ")) applySkeletonLine(piece);
         for (std::size_t i = 0; i < 4; ++i) {
           EXPECT_EQ(runStages.stageRecords[i].stageId, sentStages[i].stageId) << i;
           EXPECT_EQ(runStages.stageRecords[i].theme, sentStages[i].theme) << i;
           for (int f = 0; f < 9; ++f)
             EXPECT_EQ(runStages.stageRecords[i].flags[f], sentStages[i].flags[f]) << i << " " << f;
         }
         for (std::size_t i = 0; i < runMarks.skulls.size(); ++i)
           EXPECT_EQ(runMarks.skulls[i].level, sentSkulls[i]) << i;
         EXPECT_TRUE(levelMarks.fixedShopPlaced);
         EXPECT_FALSE(levelMarks.chanceShopPlaced);
         ASSERT_EQ(worldLists.pickups.size(), 1u);
         const Pickup& copy = *worldLists.pickups[0];
         EXPECT_EQ(copy.pickupId, sentPickup.pickupId);
         EXPECT_EQ(copy.itemId, sentPickup.itemId);
         EXPECT_EQ(copy.price, sentPickup.price);
         EXPECT_EQ(copy.group, sentPickup.group);
         EXPECT_EQ(copy.reservedFor, sentPickup.reservedFor);
         EXPECT_NEAR(copy.getPosition().x, 6.5f, 0.01f);
         EXPECT_NEAR(copy.getPosition().y, -3.25f, 0.01f);
       }},
      // Last: the records renumber the players.
      {"a rejoining player's record and items",
       {"pseris", "pserip"},
       [&] {
         netSession.role = 1;
         local->userId = 11, remote->userId = 22;
         local->character = 2;
         local->statBonus = {5000, 3000, 1, 2, 3, 4, 0};
         local->weaponSlots[0] = 155;
         local->equipment = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
         local->hp = 42000, local->energy = 17000, local->shield = 2000;
         local->setPosition(b2Vec2(30.25f, 12.5f));
         local->items = {400, 401};
         sentPlayer = {local->index,         local->character, local->weaponSlots[0], local->statBonus,
                       local->equipment,     local->hp,        local->energy,         local->shield,
                       local->getPosition(), local->items};
         remote->equipment[8] = 80;  // the peer's own slot, which the record leaves
         sendRejoinResync();
       },
       [&] {
         netSession.role = 2;
         // The peer's copy of the rejoining player is the second player here.
         local->userId = 22, remote->userId = 11;
       },
       [&] {
         EXPECT_EQ(remote->index, sentPlayer.number);
         EXPECT_EQ(remote->character, sentPlayer.character);
         EXPECT_EQ(remote->weaponSlots[0], sentPlayer.weapon);
         for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(remote->statBonus[i], sentPlayer.totals[i]) << i;
         for (std::size_t i = 0; i < 12; ++i)
           EXPECT_EQ(remote->equipment[i], i == 8 ? 80 : sentPlayer.equipment[i]) << i;
         EXPECT_EQ(remote->hp, sentPlayer.hp);
         EXPECT_EQ(remote->energy, sentPlayer.energy);
         EXPECT_EQ(remote->shield, sentPlayer.armour);
         EXPECT_EQ(remote->getPosition(), sentPlayer.at);
         EXPECT_EQ(remote->items, sentPlayer.items);
       }},
  };
  openChoiceMenu = [](ChoiceBall&, int who) { opened = who; };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    netSession.role = 0;
    takeLines();
    row.write();
    const std::vector<std::string> lines = takeLines();
    EXPECT_FALSE(linesOf(lines, row.words[0]).empty()) << "no " << row.words[0] << " line";
    row.forget();
    for (const std::string& line : lines) {
      const std::string word = line.substr(0, line.find(' '));
      if (std::find(row.words.begin(), row.words.end(), word) == row.words.end()) continue;
      // Skeleton pieces come by the side list, which the pump reads itself.
      if (word == "lskel")
        handleSkeletonPiece(line, gameClocks.gameClock);
      else
        receive(line);
    }
    row.check();
    takeLines();
  }
}
