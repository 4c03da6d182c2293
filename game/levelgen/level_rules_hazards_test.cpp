/*
 * Checks the hazard rules against real room objects in a small Box2D world without gravity. The
 * fixture registers one room in the global grid and lends it plain pointers to objects the fixture
 * owns; shots go to the global shot list, which owns them. A contact test places its bodies, steps
 * the world to create the contacts, then calls the rule by hand. The game clock stands still
 * unless a test moves it, and the lines meant for peers are read from the session's outgoing
 * queue.
 */
#include "game/levelgen/level_rules_hazards.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/level/level_services.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/player/player_services.h"
#include "game/world/contact_listener.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {
// Builds an entry from its lower left corner and size, so the centre lies half a size further in:
// box(10, 5, 1, 1) gives the point 10.5, 5.5 that the strike lines below carry.
SpawnEntry box(float x, float y, float w, float h, int group = 0, int channel = 0) {
  SpawnEntry e;
  e.outline = {{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}};
  e.isObject = 1;
  e.param = group;
  e.channel = channel;
  return e;
}

class HazardRules : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetContactFilter(&filter);
    world.SetDestructionListener(&reaper);
    physicsWorld = &world;
    gameClocks.gameClock = 10000;
    SoundSystem::resetState();
    // The queues are global and tests count their lines, so leftovers of an earlier test must go.
    netSession.outgoingLines.clear();
    netSession.outgoingUnreliable.clear();
    room = new Room();
    roomGrid.own({0, 0, 1, 1, room});
  }
  void TearDown() override {
    // The room's lists hold plain pointers to objects in owned, so they are emptied before the
    // room goes and before the objects are freed.
    for (auto& l : room->objects) l.clear();
    roomGrid.clear();
    for (auto* list : {&worldLists.playerShots, &enemyShots, &pendingEnemyShots, &pendingPlayerShots})
      list->clear();
    owned.clear();
    netSession.outgoingLines.clear();
    netSession.outgoingUnreliable.clear();
  }
  template <class T>
  T* add(int list, std::unique_ptr<T> object) {
    T* raw = object.get();
    room->addObject(raw, list);
    owned.push_back(std::move(object));
    return raw;
  }
  // A player's shot standing at the point.
  sBullet* shot(b2Vec2 at, int kind = 14) {
    auto ownedB = std::make_unique<sBullet>(&world, &shooter, kind, -1, 0, gameClocks.gameClock);
    sBullet* b = ownedB.get();
    b->body->SetTransform(at, 0);
    worldLists.playerShots.push_back(std::move(ownedB));
    return b;
  }
  // Declared first and so destroyed last: the shooter and the objects built on this world go
  // before it.
  b2World world{b2Vec2(0, 0)};
  WorldContactFilter filter;
  FixtureTagReaper reaper;
  platform_testing::Restore<b2World*, double> kept_{physicsWorld, gameClocks.gameClock};
  Room* room = nullptr;
  sPlayer shooter{&world, 0, 20, 0.1f, 1, -1, 0};
  std::vector<std::unique_ptr<sObj>> owned;
};

TEST_F(HazardRules, AShotOnAnActivatorEndsAndLightsItsRoomsBlocks) {
  auto* orb = add(5, std::make_unique<StrikeActivator>(1, box(10, 5, 1, 1)));
  auto* sibling = add(5, std::make_unique<StrikeActivator>(1, box(20, 5, 1, 1)));
  // After the strike the orb's index is 1, so the block of group 1 is asked to appear and the one
  // of group 2 is not.
  auto* lit = add(1, std::make_unique<StrikeBlock>(1, box(12, 8, 3, 1, 1)));
  auto* other = add(1, std::make_unique<StrikeBlock>(1, box(12, 10, 3, 1, 2)));
  sBullet* first = shot({10.5f, 5.5f});
  // The rules read touching contacts, which Box2D updates during a step. One this short does that
  // while moving a shot at speed 10 by only 0.001.
  world.Step(0.0001f, 1, 1);
  runHazardShots();
  EXPECT_TRUE(first->dead);
  EXPECT_EQ(orb->index, 1);
  EXPECT_EQ(sibling->index, 1);  // the room's orbs turn together
  EXPECT_TRUE(lit->appearRequested);
  EXPECT_FALSE(other->appearRequested);
  ASSERT_EQ(netSession.outgoingUnreliable.size(), 1u);
  EXPECT_EQ(netSession.outgoingUnreliable[0], "sact 10.5000 5.5000 1 1");

  // 400 ms later the orb is still cooling down: the shot ends, nothing is sent.
  gameClocks.gameClock += 400;
  sBullet* second = shot({10.5f, 5.5f});
  world.Step(0.0001f, 1, 1);
  runHazardShots();
  EXPECT_TRUE(second->dead);
  EXPECT_EQ(orb->index, 1);
  EXPECT_EQ(netSession.outgoingUnreliable.size(), 1u);

  // A shot elsewhere strikes nothing.
  gameClocks.gameClock += 1000;
  sBullet* wide = shot({15, 15});
  world.Step(0.0001f, 1, 1);
  runHazardShots();
  EXPECT_FALSE(wide->dead);
}

TEST_F(HazardRules, StrikePlatformsSignalTheirGroupAndPeersLinesAreApplied) {
  auto* platform = add(5, std::make_unique<StrikeActivator>(0, box(10, 5, 1, 1, 3)));
  auto* block = add(1, std::make_unique<StrikeBlock>(0, box(12, 8, 3, 1, 3)));
  strikeActivator(platform);
  EXPECT_TRUE(block->appearRequested);
  EXPECT_EQ(netSession.outgoingUnreliable.back(), "sact 10.5000 5.5000 3 0");
  block->appearRequested = false;
  // 400 ms is enough here, though the same wait leaves an orb still cooling down.
  gameClocks.gameClock += 400;
  strikeActivator(platform);  // silent, but the group is struck again
  EXPECT_TRUE(block->appearRequested);

  block->appearRequested = false;
  // The clock has not moved since the last strike: a peer's line goes straight to the room's group
  // and asks no activator.
  receiveActivatorStrike(12, 8, 3, false);
  EXPECT_TRUE(block->appearRequested);
  block->appearRequested = false;
  receiveActivatorStrike(500, 8, 3, false);  // no room there
  EXPECT_FALSE(block->appearRequested);
}

TEST_F(HazardRules, APeersPrototypeOfferIsCheckedBeforeTheScreensShowIt) {
  room->kind = 14;
  auto* screen = add(1, std::make_unique<ProtoScreen>(box(4, 2, 3, 2)));
  // An item of -7, an item of 2000 and a bonus kind of 11 are all refused, which leaves zeros on
  // the screen.
  receiveProtoSync(-7, 2000, 11, 3);
  EXPECT_EQ(screen->topItem, 0);
  EXPECT_EQ(screen->middleItem, 0);
  EXPECT_EQ(screen->bonusIcon, 0);
  receiveProtoSync(12, 30, 0, 3);
  EXPECT_EQ(screen->topItem, 30);
  EXPECT_EQ(screen->middleItem, 12);
  EXPECT_EQ(screen->bonusIcon, 406);
}

TEST_F(HazardRules, ShotsOfTheBreakingKindsTurnOffABoltPair) {
  SpawnEntry e = box(10, 5, 1, 1);
  e.period = 2000;
  // The counter is global, so it is set back to make the pairing of the next two posts independent
  // of earlier tests.
  nextBoltPairId = 0;
  auto* first = add(5, std::make_unique<BoltPair>(1, e));
  e.pathPoints = {6, 0, 0};
  auto* owner = add(5, std::make_unique<BoltPair>(1, e));
  ASSERT_EQ(owner->partner, first);
  // An ordinary shot passes a post by.
  shot({10.5f, 5.5f}, 14);
  world.Step(0.0001f, 1, 1);
  runHazardShots();
  EXPECT_FALSE(first->permanentlyOff);
  // The posts' group lets these kinds reach them: both posts go off.
  shot({10.5f, 5.5f}, 160);
  world.Step(0.0001f, 1, 1);
  runHazardShots();
  // shotRules turns off one post per shot and run; the partner goes off with it.
  EXPECT_TRUE(first->permanentlyOff);
  EXPECT_TRUE(owner->permanentlyOff);
}

TEST_F(HazardRules, AMirrorBouncesShotsAndTurningShotsTurnIt) {
  SpawnEntry e = box(10, 5, 4, 4);
  e.flag = 1;
  auto* mirror = add(1, std::make_unique<Reflector>(e));
  sBullet* b = shot({12, 7});
  b->setVelocity({10, 0});
  world.Step(0.0001f, 1, 1);
  runHazardShots();
  EXPECT_FALSE(b->dead);
  // A unit normal of (-0.7071, 0.7071) gives this turn: the velocity (10, 0) has -7.071 along it,
  // and subtracting that part twice leaves (0, 10).
  EXPECT_NEAR(b->velocity().x, 0, 1e-4);
  EXPECT_NEAR(b->velocity().y, 10, 1e-4);
  EXPECT_EQ(static_cast<int>(mirror->turnPending), 0);
  // Still in the slab a frame later: turned once only.
  gameClocks.gameClock += 17;
  world.Step(0.0001f, 1, 1);
  runHazardShots();
  EXPECT_NEAR(b->velocity().y, 10, 1e-4);

  sBullet* turning = shot({12, 7}, 28);
  turning->setVelocity({10, 0});
  world.Step(0.0001f, 1, 1);
  runHazardShots();
  EXPECT_TRUE(turning->dead);
  EXPECT_TRUE(mirror->turnPending);
  // A request only marks the turn as pending, so the test carries it out itself; the next shot
  // then comes 100 ms after it.
  mirror->turn();
  gameClocks.gameClock += 100;
  sBullet* again = shot({12, 7}, 28);
  world.Step(0.0001f, 1, 1);
  runHazardShots();
  EXPECT_TRUE(again->dead);
  EXPECT_FALSE(mirror->turnPending);  // within 500 ms of the last turn

  // A local player at its use zone who presses use turns it.
  sPlayer* p = &shooter;
  p->interactPressed = true;
  p->setNumber(5);
  gameClocks.gameClock += 1000;
  touchReflector(*p, *mirror);
  EXPECT_TRUE(mirror->turnPending);
  EXPECT_EQ(mirror->touchingPlayerId, p->netId);
}

TEST_F(HazardRules, CloudAurasGrantAnAirJumpThroughTheirWideFilterWords) {
  auto* aura = add(2, std::make_unique<CloudAura>(1, box(10, 5, 5, 5)));
  const b2Fixture* zone = aura->body->GetFixtureList();
  EXPECT_TRUE(zone->IsSensor());
  // 0x10000 is bit 16, one beyond what Box2D's own 16-bit category word can hold, so the category
  // is read through fixtureCategory.
  EXPECT_EQ(fixtureCategory(zone), 0x10000u);
  b2PolygonShape shape;
  shape.SetAsBox(0.3f, 0.3f);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  // touchCloudAuras looks for a fixture of kind 2 on the player, and the mask has to include bit
  // 16 to meet the aura.
  addFixture(shooter.body, def, 2, 0x2, 0xFFFFFFFF);
  shooter.body->SetTransform(b2Vec2(12, 7), 0);
  shooter.setNumber(5);
  struct Case {
    bool onGround, jumpHeld;
    int remembered, granted, rememberedAfter;
  };
  const Case cases[] = {
      {false, false, 0, 1, aura->auraId},
      {false, true, aura->auraId, 0, aura->auraId},  // the same aura while the jump stays held
      {false, true, 99, 1, aura->auraId},            // another aura grants at once
      {true, false, aura->auraId, 0, 0},             // on the ground: forgotten
  };
  // One step serves every case: the contact lasts, and only the player's state changes between
  // them.
  world.Step(0.0001f, 1, 1);
  for (const Case& c : cases) {
    shooter.onGround = c.onGround;
    shooter.jumpHeld = c.jumpHeld;
    shooter.rememberedAura = c.remembered;
    shooter.airJumpsGranted = 0;
    touchCloudAuras(shooter);
    EXPECT_EQ(shooter.airJumpsGranted, c.granted) << c.onGround << c.jumpHeld << c.remembered;
    EXPECT_EQ(shooter.rememberedAura, c.rememberedAfter) << c.onGround << c.jumpHeld << c.remembered;
  }
  EXPECT_EQ(aura->touchingPlayerId, shooter.netId);
}

}  // namespace

TEST_F(HazardRules, AnAttackStrikesActivatorsAndRevealsAndTurnsFaithBlocksOnce) {
  // The fixture does not restore this global, so it is cleared on leaving the test, even after a
  // failed ASSERT.
  const platform_testing::AtScopeEnd cleanUp([&] { faithReveal.faithRevealActive = false; });
  auto* platform = add(5, std::make_unique<StrikeActivator>(0, box(11, 20, 1, 1, 2)));
  auto* block = add(1, std::make_unique<StrikeBlock>(0, box(4, 8, 3, 1, 2)));
  SpawnEntry second = box(9, 19, 3, 1, 1);
  auto* faith = add(1, std::make_unique<FaithBlock>(0, second));
  sPlayer attacker(&world, 10, 20, 0.1f, 1, -1, 0);
  attacker.facing = 3.14159f;  // facing right, towards both
  attacker.character = 0;
  attacker.attacking = true;
  attacker.attackStart = gameClocks.gameClock;
  ASSERT_EQ(attacker.faithValue, -1);  // a new player carries none
  attackObjectRule(attacker);
  // The strike gives the player its first group value, which turns the room to group 1.
  EXPECT_EQ(attacker.faithValue, 0);
  EXPECT_DOUBLE_EQ(attacker.faithTime, gameClocks.gameClock);
  EXPECT_DOUBLE_EQ(platform->lastHitTime, gameClocks.gameClock);  // the activator took the hit
  EXPECT_TRUE(block->appearRequested);
  ASSERT_EQ(netSession.outgoingUnreliable.size(), 1u);
  EXPECT_EQ(netSession.outgoingUnreliable[0].rfind("sact ", 0), 0u);
  EXPECT_TRUE(faithReveal.faithRevealActive);
  EXPECT_DOUBLE_EQ(faithReveal.faithRevealEnd, gameClocks.gameClock + kFaithRevealMs);
  EXPECT_TRUE(faith->appearRequested);
  // The same attack a frame later strikes nothing again.
  faith->appearRequested = false;
  // attackStart is unchanged, and that alone holds the strike back: the next attack, at this same
  // clock, does hit the platform.
  gameClocks.gameClock += 600;
  attackObjectRule(attacker);
  EXPECT_DOUBLE_EQ(platform->lastHitTime, gameClocks.gameClock - 600);
  EXPECT_FALSE(faith->appearRequested);
  // The next attack moves the player's value on: the room turns to group 2.
  attacker.attackStart = gameClocks.gameClock;
  // Cleared so that the check below shows this attack setting it, not the earlier one.
  faithReveal.faithRevealActive = false;
  attackObjectRule(attacker);
  EXPECT_TRUE(faithReveal.faithRevealActive);
  EXPECT_EQ(attacker.faithValue, 1);
  EXPECT_FALSE(faith->appearRequested);
  EXPECT_DOUBLE_EQ(platform->lastHitTime, gameClocks.gameClock);
  // Once the reveal of the last strike has run out, the value starts again.
  gameClocks.gameClock += kFaithRevealMs + 1;
  attacker.attackStart = gameClocks.gameClock;
  attackObjectRule(attacker);
  EXPECT_EQ(attacker.faithValue, 0);
  EXPECT_TRUE(faith->appearRequested);
}

TEST(FaithValue, EachStrikeMovesItOnAndAnExpiredRevealStartsItAgain) {
  sPlayer p(nullptr, 0, 0, 0.1f, 1, -1, 0);
  // With a window of 5000 the values run 0, 1, 2 and back to 0: 7000 comes 4000 after 3000, so
  // that step wraps and does not expire. 12000 is exactly 5000 later and still counts on to 1,
  // while 17001 is 5001 later and starts again at 0.
  const struct {
    double at;
    int value;
  } strikes[] = {{1000, 0}, {2000, 1}, {3000, 2}, {7000, 0}, {12000, 1}, {17001, 0}};
  for (const auto& s : strikes) {
    advanceFaithValue(p, s.at, 5000);
    EXPECT_EQ(p.faithValue, s.value) << s.at;
    EXPECT_DOUBLE_EQ(p.faithTime, s.at);
  }
}

TEST_F(HazardRules, AnAttackPassesOverActivatorsAndFaithBlocksSwitchedOff) {
  const platform_testing::AtScopeEnd cleanUp([&] { faithReveal.faithRevealActive = false; });
  // Both are on channel 105 and start switched off, yet lie within the attack's reach, as the
  // second half shows.
  auto* platform = add(5, std::make_unique<StrikeActivator>(0, box(11, 20, 1, 1, 2, 105)));
  auto* faith = add(1, std::make_unique<FaithBlock>(0, box(9, 19, 3, 1, 1, 105)));
  ASSERT_FALSE(platform->switchActive);
  ASSERT_FALSE(faith->switchActive);
  platform->lastHitTime = -1000;  // a hit taken stamps it with the clock
  sPlayer attacker(&world, 10, 20, 0.1f, 1, -1, 0);
  attacker.facing = 3.14159f;
  attacker.character = 0;
  attacker.attacking = true;
  attacker.attackStart = gameClocks.gameClock;
  attacker.faithValue = 0;
  faithReveal.faithRevealActive = false;
  attackObjectRule(attacker);
  EXPECT_DOUBLE_EQ(platform->lastHitTime, -1000);
  EXPECT_TRUE(netSession.outgoingUnreliable.empty());
  EXPECT_FALSE(faithReveal.faithRevealActive);
  // Switched on, the next attack reaches both.
  platform->onSwitch(105);
  faith->onSwitch(105);
  attacker.attackStart = gameClocks.gameClock += 10;
  attackObjectRule(attacker);
  EXPECT_DOUBLE_EQ(platform->lastHitTime, gameClocks.gameClock);
  EXPECT_TRUE(faithReveal.faithRevealActive);
}
