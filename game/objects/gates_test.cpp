/*
 * Checks boss, miniboss and combat gates, the force wall and the end trigger against a real Box2D
 * world rather than a mocked one. The fixture points the global physicsWorld at its own world and
 * resets the clock, sounds and counters. Cases then build objects from spawn entries, place
 * players by coordinates and step the world so that contacts exist. After that they call the
 * game's own functions and read back flags, fixture masks, queued sounds and outgoing network
 * lines. The network cases play client and host in one process by switching netSession.role and
 * feeding in the other side's messages by hand.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/test_support.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/net/wire_lobby_fake.h"
#include "game/objects/boss_gate.h"
#include "game/objects/bullet.h"
#include "game/objects/bullet_rules.h"
#include "game/objects/gate_rules.h"
#include "game/objects/level_object.h"
#include "game/objects/object_services.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/room_objects.h"
#include "game/render/fx_registry.h"
#include "game/run/run_rules.h"
#include "game/world/contact_listener.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {
using objects_testing::rect;

// Fills in the two overrides with empty bodies so that a case can hold an sUnit and call rayClear
// on it.
class Looker : public sUnit {
 public:
  void draw(double, int) override {}
  void setup() override {}
};

// The world is a member, so it outlives the objects a case declares locally: those are destroyed
// when the case body returns, before TearDown runs and before the world goes.
class Gates : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetContactFilter(&filter);
    world.SetDestructionListener(&reaper);
    savedWorld = physicsWorld;
    // The gate constructors take no world argument; their bodies land in the test world through
    // this global, so it has to be set before a case builds anything.
    physicsWorld = &world;
    gameClocks.gameClock = 0;
    currentLevel.levelStage = 12;
    SoundSystem::resetState();
    runState.bossGatesOpened = 0;
  }
  void TearDown() override {
    players.clear();
    // The gates registered by a case were its local variables and are already destroyed here, so
    // the list's entries for them are stale and must not be used.
    worldLists.machines.letGo();  // the cases' own gates
    bossGatePush = {};
    netSession.role = 0;
    physicsWorld = savedWorld;
  }
  // Counts requests still in the queue. No case empties it, so the expected numbers are running
  // totals since SetUp, not the sounds of the last call.
  int queued(int sound) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == sound ? 1 : 0;
    return n;
  }
  // A probe box of the category at the point, solid against everything.
  b2Body* probe(b2Vec2 at, std::uint32_t category) {
    b2Body* b = makeObjectBody(&world, b2_dynamicBody, at, nullptr);
    b2PolygonShape shape;
    shape.SetAsBox(0.3f, 0.3f);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    // The full mask keeps the probe's own mask from excluding anything, so differences between
    // probes come from their categories and the target's fixtures.
    addFixture(b, def, -1, category, 0xFFFFFFFF);
    return b;
  }
  // Which probes (0x2, 0x1, 0x4, 0x8 in that order) a solid fixture of the
  // target stops after a physics step.
  std::string stopRow(b2Vec2 at, const b2Body* target) {
    // Each character answers for one category in the loop's order: "1100" means that 0x2 and 0x1
    // are stopped while 0x4 and 0x8 pass.
    std::string row;
    for (const std::uint32_t c : {0x2u, 0x1u, 0x4u, 0x8u}) {
      b2Body* p = probe(at, c);
      // A step of 0.1 ms is enough for Box2D to create and update contacts, yet too short to move
      // the probe noticeably.
      world.Step(0.0001f, 1, 1);
      bool stopped = false;
      // Sensors report touching as well, so a contact counts only if neither fixture is a sensor.
      // Comparing with the target matters because several gates in a case may occupy the same
      // spot.
      for (b2ContactEdge* e = p->GetContactList(); e; e = e->next)
        stopped =
            stopped || (e->other == target && e->contact->IsTouching() &&
                        !e->contact->GetFixtureA()->IsSensor() && !e->contact->GetFixtureB()->IsSensor());
      row += stopped ? '1' : '0';
      // Removed before the next round, or the next probe would appear on top of this one.
      world.DestroyBody(p);
    }
    return row;
  }
  // A player standing at the point with a solid body fixture of tag kind 1.
  sPlayer* player(b2Vec2 at, int index) { return objects_testing::levelPlayer(world, at, index); }
  void step() {
    // Box2D takes seconds while the game clock runs in milliseconds. The clock moves on after the
    // physics, so code called after step() sees the new time together with the new contacts.
    world.Step(1.0f / 60, 1, 1);
    gameClocks.gameClock += 1000.0 / 60;
  }
  // Without gravity, players and probes do not fall away from the spot where a case puts them.
  b2World world{b2Vec2(0, 0)};
  WorldContactFilter filter;
  FixtureTagReaper reaper;
  b2World* savedWorld = nullptr;
};

SpawnEntry gateEntry(int kind, int param = 0) {
  // Position 10, 0 and size 2 by 6 make the gate cover x 10 to 12 and y 0 to 6. Hence 11, 3 is its
  // middle, and a player at x 9.6 pushes against its left edge.
  SpawnEntry e = rect(10, 0, 2, 6);
  e.kind = kind;
  e.param = param;
  return e;
}

TEST_F(Gates, FixturesAndWhatEachGateStops) {
  BossGate boss(0x1, gateEntry(30, 3));
  ASSERT_TRUE(boss.body);
  // The two masks complement each other: 0x2 on the switch fixture and the remaining bits on the
  // next one. Opening turns only the switch fixture into a sensor, which is why the row changes
  // from "1111" to "0111".
  const b2Fixture* sw = gateSwitchFixture(boss);
  ASSERT_TRUE(sw && sw->GetNext());
  EXPECT_EQ(fixtureCategory(sw), 0x10u);
  EXPECT_EQ(fixtureMask(sw), 0x2u);
  EXPECT_EQ(fixtureCategory(sw->GetNext()), 0x10u);
  EXPECT_EQ(fixtureMask(sw->GetNext()), 0xFFFFFFFDu);
  EXPECT_EQ(boss.gateParam, 3);
  const b2Vec2 inside(11, 3);
  EXPECT_EQ(stopRow(inside, boss.body), "1111");
  ASSERT_TRUE(boss.open(0));
  EXPECT_EQ(stopRow(inside, boss.body), "0111");  // players pass, enemies and shots do not

  MinibossGate mini(0, gateEntry(34));
  CombatGate combat(0, gateEntry(36));
  // These two kinds start open, so nothing is stopped before close(). The mask 0x3 on the switch
  // fixture is what yields "1100" afterwards.
  for (sObj* gate : {static_cast<sObj*>(&mini), static_cast<sObj*>(&combat)}) {
    const b2Fixture* f = gateSwitchFixture(*gate);
    ASSERT_TRUE(f);
    EXPECT_EQ(fixtureMask(f), 0x3u);
    EXPECT_TRUE(f->GetNext()->IsSensor());
    EXPECT_EQ(stopRow(inside, gate->body), "0000");
  }
  EXPECT_TRUE(mini.close(5));
  EXPECT_TRUE(combat.close(5));
  EXPECT_EQ(stopRow(inside, mini.body), "1100");  // never projectiles
  EXPECT_EQ(stopRow(inside, combat.body), "1100");

  BossGate defeated(0x40000, gateEntry(31));
  // openDefeatedBossGates takes no gate, so this one has to be in the machine list first.
  zarn::testing::showAll(worldLists.machines, &defeated);
  openDefeatedBossGates();
  EXPECT_EQ(stopRow(inside, defeated.body), "0000");
  // An ordinary opening leaves the second fixture solid for the other categories; here both
  // fixtures lose their masks, so enemies and shots pass too.
  for (const b2Fixture* f = defeated.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_EQ(fixtureMask(f), 0u);
}

TEST_F(Gates, ShotsEndAtABossGateAndPassClosedCombatGates) {
  // The pending shot lists are global. The guard empties them even when an ASSERT leaves the case
  // early.
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (auto* list : {&pendingEnemyShots, &pendingPlayerShots}) list->clear();
  });
  BossGate boss(0x1, gateEntry(30, 3));
  CombatGate combat(0, gateEntry(36, 0));
  // Both gates come from the same rectangle, so the combat gate is moved up by 40. Its middle is
  // then at 11, 43, where the last row fires.
  combat.body->SetTransform(b2Vec2(0, 40), 0);
  combat.close(0);
  sPlayer* shooter = player(b2Vec2(0, 80), 0);
  struct Case {
    const char* name;
    b2Vec2 at;
    bool openBoss, ends;
  };
  const Case cases[] = {
      {"a closed boss gate", {11, 3}, false, true},
      {"an open boss gate still stops shots", {11, 3}, true, true},
      {"a closed combat gate lets them through", {11, 43}, false, false},
  };
  for (const Case& c : cases) {
    // The rows share one boss gate, and nothing closes it again, so the row that needs it closed
    // has to come first.
    if (c.openBoss) boss.open(0);
    sBullet shot(&world, shooter, 14, -1, 0, gameClocks.gameClock);
    ASSERT_TRUE(shot.body) << c.name;
    // The shot is put straight into the gate. The short step then creates the contact before the
    // rule is run by hand.
    shot.body->SetTransform(c.at, 0);
    world.Step(0.0001f, 1, 1);
    bulletContactRule(shot);
    EXPECT_EQ(shot.dead, c.ends) << c.name;
  }
}

TEST_F(Gates, TheCombatGateAloneIsDrawnWithRedAndBlueExchangedAndEveryGateInBatchGroupThree) {
  // Gates take their drawable while being constructed, so the recording prototype has to be
  // registered before the three constructors and can be dropped right after them.
  fxRegistry.prototypes[6] = std::make_unique<objects_testing::NamedDrawable>();
  BossGate boss(0x1, gateEntry(30));
  CombatGate combat(0, gateEntry(36));
  MinibossGate mini(0, gateEntry(42));
  fxRegistry.prototypes[6].reset();
  ASSERT_TRUE(boss.drawable && combat.drawable && mini.drawable);
  boss.draw(0, 1);
  combat.draw(0, 1);
  mini.draw(0, 1);
  EXPECT_EQ(static_cast<objects_testing::NamedDrawable&>(*boss.drawable).drawShifts, std::vector<int>{0});
  EXPECT_EQ(static_cast<objects_testing::NamedDrawable&>(*combat.drawable).drawShifts, std::vector<int>{1});
  // The exchange is a global draw state, so the combat gate has to put it back or whatever is
  // drawn next would inherit it.
  EXPECT_EQ(drawState.colorShift, 0);
  for (sObj* gate : std::initializer_list<sObj*>{&boss, &combat, &mini})
    EXPECT_EQ(static_cast<objects_testing::NamedDrawable&>(*gate->drawable).drawLayers, std::vector<int>{3});
  EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0);
}

TEST_F(Gates, OnlyAClosedGateBlocksLineOfSight) {
  Looker eye;
  eye.world = &world;
  CombatGate gate(0, gateEntry(36));
  world.Step(0.0001f, 1, 1);
  EXPECT_TRUE(eye.rayClear(5, 3, 15, 3));
  gate.close(0);
  EXPECT_FALSE(eye.rayClear(5, 3, 15, 3));
  BossGate boss(0x1, gateEntry(30));
  // Opening the combat gate leaves the boss gate as the only possible obstacle on the ray.
  gate.open(0);
  EXPECT_FALSE(eye.rayClear(5, 3, 15, 3));  // a closed boss gate
  boss.open(0);
  // An open boss gate still has a solid fixture against enemies and shots, yet that one does not
  // block sight.
  EXPECT_TRUE(eye.rayClear(5, 3, 15, 3));
}

TEST_F(Gates, BossGateOpensOnceAndClosesBehindThePlayers) {
  BossGate gate(0x1, gateEntry(30));
  EXPECT_TRUE(gate.open(100));
  EXPECT_EQ(queued(253), 1);
  EXPECT_FALSE(gate.open(500));  // open already: restarts its 3000 ms
  EXPECT_EQ(gate.motionOrigin, 500);
  // Counted from the first opening at 100, the gate would be closed since 3100. Still being open
  // at 3400 and closed at 3501 shows that the 3000 ms run from 500.
  gate.draw(3400, 1);
  EXPECT_TRUE(gateSwitchFixture(gate)->IsSensor());
  gate.draw(3501, 1);
  EXPECT_FALSE(gateSwitchFixture(gate)->IsSensor());
  EXPECT_EQ(gate.animationIndex, 10);
  EXPECT_EQ(queued(254), 1);
  // A further draw after the closing must not queue the closing sound again.
  gate.draw(4000, 1);
  EXPECT_EQ(queued(254), 1);
  EXPECT_FALSE(gate.dead);
  // A gate without a body neither opens nor closes.
  SpawnEntry plain = gateEntry(30);
  plain.isObject = 0;
  BossGate bodiless(0x1, plain);
  EXPECT_FALSE(bodiless.open(0));
  MinibossGate mini(0, plain);
  EXPECT_FALSE(mini.close(0));
}

TEST_F(Gates, EntranceGatesOpenAtTheLevelStart) {
  // Of the three, only kind 30 with param 0 opens by itself. The second differs in its param; the
  // third differs in both flags and kind.
  BossGate entrance(0x1, gateEntry(30)), paired(0x1, gateEntry(30, 2)), challenge(0x40001, gateEntry(32));
  zarn::testing::showAll(worldLists.machines, &entrance, &paired, &challenge);
  gameClocks.gameClock = 50;
  openEntranceGates();
  EXPECT_TRUE(entrance.opened);
  EXPECT_FALSE(paired.opened);
  EXPECT_FALSE(challenge.opened);
}

TEST_F(Gates, ALevelCountsOnlyItsOwnOpenedBossGates) {
  BossGate gate(0x1, gateEntry(30, 4));
  zarn::testing::showAll(worldLists.machines, &gate);
  player({9.6f, 3}, 0);
  openEntranceGates();  // the level's start
  step();
  activatebossgate();
  ASSERT_TRUE(gate.opened);
  EXPECT_EQ(runState.bossGatesOpened, 1);
  // The next level's start: its boss piece waits for gates of its own.
  openEntranceGates();
  EXPECT_EQ(runState.bossGatesOpened, 0);
}

TEST_F(Gates, PairedGateOpensOnlyWhileEveryLivingPlayerPushes) {
  BossGate gate(0x1, gateEntry(30, 4));
  zarn::testing::showAll(worldLists.machines, &gate);
  sPlayer* a = player({9.6f, 3}, 0);
  sPlayer* b = player({2, 3}, 1);
  for (int i = 0; i < 5; ++i) {
    step();
    activatebossgate();
  }
  EXPECT_FALSE(gate.opened);  // one of two pushes
  // Now both players touch the left edge, one above the other, and a single pass is enough.
  b->setPositionXY(9.6f, 2);
  step();
  activatebossgate();
  EXPECT_TRUE(gate.opened);
  EXPECT_EQ(runState.bossGatesOpened, 1);
  EXPECT_EQ(queued(253), 1);
  EXPECT_EQ(a->status, 15);
  EXPECT_EQ(b->status, 15);
  EXPECT_DOUBLE_EQ(b->statusDuration, 1500);
  // Pushing an opened gate only closes it behind once its time is up.
  for (int i = 0; i < 200; ++i) {
    step();
    activatebossgate();
  }
  EXPECT_EQ(runState.bossGatesOpened, 1);
  EXPECT_FALSE(gateSwitchFixture(gate)->IsSensor());
  EXPECT_EQ(queued(254), 0);  // no sound without the draw
}

TEST_F(Gates, AClientReportsItsPushingAndTheHostAnswers) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    netSession.peers.clear();
    netSession.hostUserId = 0;
  });
  BossGate gate(0x1, gateEntry(30, 4)), other(0x1, gateEntry(30, 7));
  zarn::testing::showAll(worldLists.machines, &gate, &other);
  sPlayer* p = player({9.6f, 3}, 0);
  // The host's player, away from the gate: the client reports its own push alone.
  sPlayer* peer = player({2, 3}, 1);
  peer->local = false;
  netSession.role = 2;
  netSession.outgoingLines.clear();
  // 70 steps cover about 1167 ms, which leaves room for one report at the start and one more 1000
  // ms later.
  for (int i = 0; i < 70; ++i) {
    step();
    activatebossgate();
  }
  EXPECT_FALSE(gate.opened);
  std::vector<std::string> lines(netSession.outgoingLines.begin(), netSession.outgoingLines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"br 0 1", "br 0 1"}));  // at most once per 1000 ms
  p->setPositionXY(2, 3);
  // These steps fall less than 1000 ms after the second report, so letting go is reported without
  // waiting for the limit, and only once in three passes.
  for (int i = 0; i < 3; ++i) {
    step();
    activatebossgate();
  }
  lines.assign(netSession.outgoingLines.begin(), netSession.outgoingLines.end());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "br 0 0");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "br 0 0"), 1);
  // The peer's own pushing is the peer's to report.
  netSession.outgoingLines.clear();
  peer->setPositionXY(9.6f, 3);
  for (int i = 0; i < 3; ++i) {
    step();
    activatebossgate();
  }
  EXPECT_TRUE(netSession.outgoingLines.empty());
  // Kind and param name the gate. Both gates stand in the same place, so only param 7 tells the
  // other one apart, and it opens although the client's own player has stepped away.
  readBossGateOpen(30, 7);
  EXPECT_FALSE(other.opened);  // on the next pass
  activatebossgate();
  EXPECT_TRUE(other.opened);
  EXPECT_FALSE(gate.opened);
  EXPECT_FALSE(bossGatePush.openRequested);

  netSession.role = 1;
  netSession.outgoingLines.clear();
  p->status = peer->status = 0;  // the opening's status 15 has worn off
  p->setPositionXY(9.6f, 3);
  // The host waits for the peer's own word that its players are at a gate.
  netSession.hostUserId = 5;
  netSession.peers.assign(2, NetPeer{});
  netSession.peers[0].userId = 5;
  netSession.peers[1].userId = 77;
  // The remote player was placed at the gate above, but the host does not go by that body; it
  // waits for the word of user 77.
  step();
  activatebossgate();
  EXPECT_FALSE(gate.opened);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  netSession.setPeerAtBossGate(77, true);
  p->setPositionXY(9.6f, 3);
  peer->setPositionXY(9.6f, 3);
  step();
  activatebossgate();
  EXPECT_TRUE(gate.opened);
  ASSERT_FALSE(netSession.outgoingLines.empty());
  // The line carries the gate's kind and param, the same pair readBossGateOpen takes on a client.
  EXPECT_EQ(netSession.outgoingLines.back(), "bo 30 4");
}

// A member that arrives during the level and is refused is no member of the
// party: the host opens the gate on its partner's word alone. Once the member
// comes back as a rejoin, the host waits for its word too.
TEST_F(Gates, TheHostsGateWaitsForItsPartyNotForAMemberItRefused) {
  // Declared before the restore guard so that it is destroyed after it: netSession.lobby gets its
  // old value back while this object still exists.
  WireLobbyFake lobby;
  const SessionRestore session;
  const platform_testing::Restore kept(netSession.lobby, netSession.incomingLines, currentLevel.levelNumber,
                                       currentLevel.levelStage, coopState.joinAllowed);
  // The lobby lives on the stack, so the shared pointer gets a deleter that does nothing.
  netSession.lobby = std::shared_ptr<MatchLobby>(&lobby, [](MatchLobby*) {});
  // Replaces the whole member list and runs one update, so peers and keptPeers already reflect the
  // change when the call returns.
  const auto members = [&](std::vector<LobbyEntry> list) {
    lobby.members = std::move(list);
    lobby.membersChanged = true;
    netSession.markRolesDirty();
    netSession.update();
  };
  // The host (user 1) and its partner (2), and user 3, who left during the level.
  netSession.peers = {NetPeer{1, u"host"}, NetPeer{2, u"guest"}, NetPeer{3, u"other"}};
  netSession.hostUserId = 1;
  currentLevel.levelNumber = 3;
  coopState.joinAllowed = true;
  // User 3 is missing from this list and moves to keptPeers, which lets a later return be
  // recognised.
  members({{1, u"host"}, {2, u"guest"}});
  ASSERT_EQ(netSession.keptPeers.size(), 1u);
  // It comes back while a gate counts down: refused.
  members({{1, u"host"}, {2, u"guest"}, {3, u"other"}});
  ASSERT_EQ(netSession.peers.size(), 3u);
  ASSERT_TRUE(netSession.peers[2].rejected);
  ASSERT_TRUE(netSession.isHost());

  // This gate covers x -10 to -8, so x -10.4 below is the same 0.4 outside the left edge as 9.6 is
  // at the first gate.
  SpawnEntry across = rect(-10, 0, 2, 6);  // a second gate, clear of the first
  across.kind = 30;
  across.param = 7;
  BossGate gate(0x1, gateEntry(30, 4)), next(0x1, across);
  zarn::testing::showAll(worldLists.machines, &gate, &next);
  sPlayer* own = player({9.6f, 3}, 0);
  sPlayer* partner = player({9.6f, 2}, 10);
  partner->local = false;
  netSession.outgoingLines.clear();
  netSession.setPeerAtBossGate(2, true);  // the partner's "br 10 1"
  step();
  activatebossgate();
  EXPECT_TRUE(gate.opened) << "the host waited for the member it refused";
  EXPECT_EQ(std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), "bo 30 4"), 1);

  // It leaves and comes back in play: a rejoin.
  members({{1, u"host"}, {2, u"guest"}});
  // The same list led to a refusal at the stage set by SetUp, so the stage has to change before
  // the member returns.
  currentLevel.levelStage = kLevelStagePlay;
  members({{1, u"host"}, {2, u"guest"}, {3, u"other"}});
  ASSERT_FALSE(netSession.peers[2].rejected);
  own->status = partner->status = 0;  // the opening's status 15 has worn off
  own->setPositionXY(-10.4f, 3);
  partner->setPositionXY(-10.4f, 2);
  netSession.setPeerAtBossGate(2, true);
  netSession.outgoingLines.clear();
  step();
  activatebossgate();
  // User 3 has no player object in this case. What holds the gate is its entry among the peers,
  // since both players push and the partner's word is in.
  EXPECT_FALSE(next.opened) << "the rejoined member's word was not waited for";
  netSession.setPeerAtBossGate(3, true);
  step();
  activatebossgate();
  EXPECT_TRUE(next.opened);
}

TEST_F(Gates, AClientWithTwoLocalPlayersReportsOnceBothPush) {
  BossGate gate(0x1, gateEntry(30, 4));
  zarn::testing::showAll(worldLists.machines, &gate);
  player({9.6f, 3}, 0);
  sPlayer* second = player({2, 3}, 1);
  netSession.role = 2;
  netSession.outgoingLines.clear();
  step();
  activatebossgate();
  EXPECT_TRUE(netSession.outgoingLines.empty());  // one of its two players
  // Once the second player pushes too, one line goes out for the pair, carrying the first player's
  // index.
  second->setPositionXY(9.6f, 2);
  step();
  activatebossgate();
  EXPECT_EQ(std::vector<std::string>(netSession.outgoingLines.begin(), netSession.outgoingLines.end()),
            std::vector<std::string>{"br 0 1"});
}

TEST_F(Gates, MinilockClosesOnceWithOneSound) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    currentLevel.themeNumber = 17;
    musicProgress.levelProgress = 0;
    musicProgress.levelProgressChanged = false;
  });
  MinibossGate a(0, gateEntry(34)), b(0, gateEntry(34));
  lockMinibossGates(1);
  // The repeated lock meets gates that are already closed and must add no sound, so the total
  // below stays at two.
  lockMinibossGates(1);
  EXPECT_TRUE(a.closed && b.closed);
  EXPECT_EQ(queued(254), 2);  // one per gate
  lockMinibossGates(0);
  EXPECT_FALSE(a.closed);
  EXPECT_EQ(queued(253), 2);
  // The peer's opening line in theme 6 also steps the level's progress.
  for (const int theme : {5, 6}) {
    SCOPED_TRACE(theme);
    currentLevel.themeNumber = theme;
    musicProgress.levelProgress = 0;
    musicProgress.levelProgressChanged = false;
    receiveMinibossLock(1);
    EXPECT_TRUE(a.closed);
    // Closing leaves the progress alone in both themes; only the opening call with 0 may step it,
    // and only in theme 6.
    EXPECT_EQ(musicProgress.levelProgress, 0u);
    receiveMinibossLock(0);
    EXPECT_FALSE(b.closed);
    EXPECT_EQ(musicProgress.levelProgress, theme == 6 ? 3u : 0u);
    EXPECT_EQ(musicProgress.levelProgressChanged, theme == 6);
  }
}

TEST_F(Gates, ForceWallIsAPlayersOnlyBoxAndLimitsItsEffectsPerPlayer) {
  ForceWall wall(false, rect(20, 0, 1, 3));
  ASSERT_TRUE(wall.body);
  EXPECT_EQ(wall.kind, 190);
  EXPECT_FALSE(wall.visible);
  const b2Fixture* f = wall.body->GetFixtureList();
  EXPECT_EQ(fixtureCategory(f), 0x10u);
  EXPECT_EQ(fixtureMask(f), 0x2u);
  EXPECT_FALSE(f->IsSensor());
  // The wall is not sized by its rectangle: from the middle at 20.5 it reaches 4 to each side,
  // 16.5 to 24.5, and up to 1000. The tolerance covers the thin skin Box2D adds around polygons.
  const b2AABB box = f->GetAABB(0);
  EXPECT_NEAR(box.lowerBound.x, 20.5f - 4, 0.02f);
  EXPECT_NEAR(box.upperBound.x, 20.5f + 4, 0.02f);
  EXPECT_NEAR(box.upperBound.y, 1000, 0.02f);
  EXPECT_EQ(stopRow({17, 2}, wall.body), "1000");

  // The players stand 0.3 outside the two faces, one on each side, so each touches the wall on its
  // own.
  sPlayer* a = player({16.2f, 2}, 0);
  player({24.8f, 2}, 1);
  worldLists.worldTexts.clear();
  int frames = 0;
  // Four hits per player in 3500 ms fit one at the start and one after each further 1000 ms,
  // although touchBarriers runs at every step. The players' limits must not share a timer, or the
  // counts would drop.
  while (gameClocks.gameClock < 3500) {
    step();
    touchBarriers(*players[0]);
    touchBarriers(*players[1]);
    ++frames;
  }
  int first = 0, second = 0;
  for (const ForceWall::Hit& h : wall.hits) (h.playerId == 0 ? first : second) += 1;
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, 4);
  // The effect appears one unit from the player towards the wall, which lies to the right of
  // player 0.
  EXPECT_FLOAT_EQ(wall.hits[0].x, a->x() + 1);
  ASSERT_EQ(worldLists.worldTexts.entries.size(), 8u);
  // Colour kind 1 in style 2.
  const FloatingText& t = *worldLists.worldTexts.entries[0].text;
  EXPECT_EQ((std::array<int, 3>{t.red, t.green, t.blue}), (std::array<int, 3>{255, 92, 92}));
  EXPECT_EQ(t.fontKind, 2);
  EXPECT_DOUBLE_EQ(t.duration, 1000);
}

TEST_F(Gates, TwoPlayersReachingTheEndEndTheRunOnce) {
  Endgame end(rect(30, 0, 1, 3));
  ASSERT_TRUE(end.body);
  EXPECT_EQ(end.kind, 191);
  EXPECT_TRUE(end.body->GetFixtureList()->IsSensor());
  EXPECT_EQ(fixtureMask(end.body->GetFixtureList()), 0x2u);
  player({30.5f, 2}, 0);
  player({30.2f, 3}, 1);
  // The statistics are global and may already hold a count, so the case compares with the value
  // read beforehand.
  const int won = getStat(1, saveRecords.statisticsBlock);
  step();
  // Three rounds with two players make six touches of the trigger, of which only the first may
  // count as a won run.
  for (int i = 0; i < 3; ++i) {
    for (sPlayer* p : players) touchBarriers(*p);
    step();
  }
  EXPECT_EQ(getStat(1, saveRecords.statisticsBlock), won + 1) << "one won run counted";
}

}  // namespace
