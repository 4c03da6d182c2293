/*
 * Drives a Room's object steps and signals by hand and checks the flags, sounds, animations and
 * player positions that result. The fixture owns a Box2D world without gravity, a room and the
 * objects; add() builds an object and files it in a list, settle() makes the contacts, and
 * objectPass() then runs one frame for one list. Pushes span two passes: the first makes a block
 * solid and the second moves the players, with a world step between them where contacts matter.
 * Clock, level theme and sound queue are shared global state, set by the tests and put back
 * afterwards.
 */
#include "game/levelgen/room_object_pass.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/fx/fx_test_support.h"
#include "game/level/level_services.h"
#include "game/levelgen/test_support.h"
#include "game/objects/blocks.h"
#include "game/objects/object_services.h"
#include "game/objects/platforms.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/world/contact_listener.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {
using zarn::testing::objectEntry;

// A drawable that only remembers what it was told to play.
class NamedDrawable : public spineDraw::GameDrawable {
 public:
  // The name and the index are kept apart: playing by name leaves the index alone and the reverse,
  // so a test sets up the one its code reads.
  explicit NamedDrawable(std::string shown = {}, int index = 0) : name(std::move(shown)), current(index) {}
  bool playAnimation(std::string n, bool) override {
    name = std::move(n);
    return true;
  }
  bool playAnimationIndex(int n, bool, unsigned) override {
    current = n;
    return true;
  }
  int currentAnimation(unsigned) override { return current; }
  std::string currentAnimationName() override { return name; }
  std::string name;
  int current = 0;
};

// A player as the push-out sees it: object type 3 with a sensor of fixture kind 4.
class TestPlayer : public sObj {
 public:
  // The fixture kind can be changed to build a player that the push-out must ignore.
  TestPlayer(b2World& world, b2Vec2 at, int fixture = 4) {
    kind = 3;
    this->world = &world;
    body = makeObjectBody(&world, b2_dynamicBody, at, this);
    b2PolygonShape box;
    box.SetAsBox(0.2f, 0.2f);
    b2FixtureDef def;
    def.shape = &box;
    // A sensor reports contacts but is not moved by the solver, so a change of position comes from
    // the push-out.
    def.isSensor = true;
    addFixture(body, def, fixture, 0x2, 0x10);
  }
  void draw(double, int) override {}
  void setup() override {}
};

// A solid box of the given half width at a point, as a block's body.
class TestBlock : public sObj {
 public:
  TestBlock(b2World& world, int type, b2Vec2 at, float halfWidth) {
    kind = type;
    this->world = &world;
    // Stores the half width because ejectPlayersFromObject takes the width as the distance from
    // centre to edge.
    width = halfWidth;
    body = makeObjectBody(&world, b2_kinematicBody, at, this);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, 0.5f);
    b2FixtureDef def;
    def.shape = &box;
    // Kept so that a test can name it as the one fixture to push through.
    fixture = addFixture(body, def, -1, 0x10, 0xFFFFFFFF);
  }
  void draw(double, int) override {}
  void setup() override {}
  b2Fixture* fixture = nullptr;
};

// Returns a result chosen by the test in place of the real step, so the room's reaction to each
// result can be checked without flying the platform.
class ScriptedWindPlat : public WindPlat {
 public:
  using WindPlat::WindPlat;
  int tick() override { return result; }
  int result = 0;
};

class RoomObjectPass : public fx_testing::WithArt {
 protected:
  void SetUp() override {
    physics.SetContactFilter(&filter);
    // Code that reads the global world must see this fixture's one; kept_ puts the old pointer
    // back.
    physicsWorld = &physics;
    gameClocks.gameClock = 1000;
    gameClocks.frameStep = 1000.0 / 60;
    SoundSystem::resetState();
  }
  void TearDown() override {
    // The room's lists hold plain pointers, so they are emptied before owned frees the objects.
    for (auto& l : room.objects) l.clear();
    owned.clear();
    SoundSystem::resetState();
    WithArt::TearDown();
  }
  // Lists are numbered from 1, so list 5 is objects[4], the one objectPass(1) walks. List 0 leaves
  // the object unfiled, for tests that file it themselves. The object stays in owned either way.
  template <class T, class... Args>
  T* add(int list, Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    owned.push_back(std::move(object));
    if (list) room.addObject(raw, list);
    return raw;
  }
  // Counts positional requests only; sounds queued without a place, such as those of the combat
  // gates, need their own count.
  static int queued(int sound) {
    const auto& q = SoundSystem::queued();
    return static_cast<int>(std::count_if(
        q.begin(), q.end(), [&](const SoundRequest& r) { return r.index == sound && r.positional; }));
  }
  // Lets the world make the contacts of the bodies as they stand.
  void settle() { physics.Step(0.0001f, 1, 1); }

  // The order of declaration sets the lifetimes: members go in reverse, so the objects go before
  // the world, and the world before the filter it points to.
  WorldContactFilter filter;
  b2World physics{b2Vec2(0, 0)};
  platform_testing::Restore<b2World*, double, double, int> kept_{
      physicsWorld, gameClocks.gameClock, gameClocks.frameStep, currentLevel.themeNumber};
  Room room;
  std::vector<std::unique_ptr<sObj>> owned;
};

TEST_F(RoomObjectPass, OnlyListOneStepsGearLogAndPendulumPlatforms) {
  auto* inFive = add<LogPlatform>(5, 0, 1, objectEntry(362, 10, 5));
  // Filed in list 1, this platform is ticked by selector 0 alone. The anchored flag shows whether
  // a tick has happened.
  auto* inOne = add<LogPlatform>(1, 0, 1, objectEntry(362, 20, 5));
  room.objectPass(1);
  EXPECT_FALSE(inFive->anchored);
  room.objectPass(2);
  EXPECT_FALSE(inOne->anchored);
  room.objectPass(0);
  EXPECT_TRUE(inOne->anchored);
  // A linear platform is stepped in whichever list it stands.
  auto* linear = add<LinearPlatform>(5, 0, objectEntry(64, 30, 5));
  room.objectPass(1);
  EXPECT_TRUE(linear->started);
}

TEST_F(RoomObjectPass, APathBlockPlaysItsSoundAtOnceAndLiftsThePlayerOnTheNextPass) {
  SpawnEntry e = objectEntry(82, 0, 0);
  e.outline = {{0, 1}, {0, 0}, {3, 0}, {3, 1}};
  e.period = 4000;
  auto* block = add<PathBlock>(1, 0, e);
  ASSERT_TRUE(block->drawable);
  const b2Vec2 home = block->getPosition();
  TestPlayer player(physics, home + b2Vec2(0.5f, 0.1f));
  int solidPass = -1;
  // 400 frames of 1000 / 60 ms are about 6667 ms, more than the block's period of 4000. The loop
  // ends in the pass that sets the pending push.
  for (int pass = 0; pass < 400 && solidPass < 0; ++pass) {
    gameClocks.gameClock += gameClocks.frameStep;
    settle();
    room.objectPass(0);
    block->drawable->update(gameClocks.gameClock);
    if (block->pushOutPending) solidPass = pass;
  }
  ASSERT_GE(solidPass, 0) << "the block never became solid";
  EXPECT_EQ(queued(203), 1);
  EXPECT_FLOAT_EQ(player.getPosition().y, home.y + 0.1f) << "no push in the pass that made it solid";
  // The player is still inside the block. This world step gives the contacts on which the next
  // pass's push works.
  gameClocks.gameClock += gameClocks.frameStep;
  settle();
  room.objectPass(0);
  EXPECT_FALSE(block->pushOutPending);
  // The block is of kind 186, so the way out is up: y reaches at least 0.5 above the block's
  // position and x does not change.
  EXPECT_GE(player.getPosition().y, home.y + 0.5f);
  EXPECT_FLOAT_EQ(player.getPosition().x, home.x + 0.5f);
}

// A faith block that stood again just before its room was left pushes
// nobody out when the players come back into it.
TEST_F(RoomObjectPass, AFaithBlockPutBackOnLeavingItsRoomPushesNobodyOutOnTheReturn) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "room left" : "room kept");
    // The lists are emptied so that the first round's block is not stepped again; owned still
    // keeps it alive.
    for (auto& l : room.objects) l.clear();
    SpawnEntry e = objectEntry(365, 0, 0);
    e.outline = {{0, 1}, {0, 0}, {3, 0}, {3, 1}};
    auto* block = add<FaithBlock>(1, 0u, e);
    const b2Vec2 home = block->getPosition();
    TestPlayer player(physics, home + b2Vec2(0.5f, 0.1f));
    room.objectPass(0);  // group 0 stands at once
    ASSERT_TRUE(block->solid);
    settle();
    // Set by hand, because standing up does not leave a faith block with a push of its own.
    block->pushOutPending = true;
    // Leaving the room must drop the pending push; otherwise the pass below would lift the player
    // as it does in the round without it.
    if (left) LeaveRoom(&room);
    settle();
    room.objectPass(0);
    if (left)
      EXPECT_FLOAT_EQ(player.getPosition().y, home.y + 0.1f);
    else
      EXPECT_GE(player.getPosition().y, home.y + 0.5f);  // a pending push still happens in the room
  }
}

TEST_F(RoomObjectPass, PlayersArePushedOutOfTheNearerSideOrUp) {
  struct Case {
    int type;
    float margin, playerX, playerY;
    bool throughOnly, pushFixture;
    b2Vec2 expected;
  };
  // The block stands at (10, 5) with half width 1, so its edges are at 9 and 11, and a margin of
  // 0.5 lifts a player to 5.5. Kinds 120 and 1 cover both ways of choosing contacts: overlapping
  // is enough for 120, while 1 needs touching.
  const Case cases[] = {
      {120, 2, 9.5f, 5.2f, false, true, {9, 5.2f}},  // l = 0.5, r = 1.5
      {120, 2, 10.6f, 4.8f, false, true, {11, 5}},   // r = 0.4; y at least the block's
      {120, 0.5f, 10.2f, 5.1f, false, true, {10.2f, 5.5f}},
      {1, 0.5f, 10.2f, 5.3f, true, true, {10.2f, 5.5f}},    // through its own fixture
      {1, 0.5f, 10.2f, 5.1f, false, false, {10.2f, 5.1f}},  // not the push fixture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerX);
    TestBlock block(physics, c.type, b2Vec2(10, 5), 1);
    // A case with pushFixture false gets a player fixture of kind 1, which the push passes over.
    TestPlayer player(physics, b2Vec2(c.playerX, c.playerY), c.pushFixture ? 4 : 1);
    settle();
    ejectPlayersFromObject(&block, c.throughOnly ? block.fixture : nullptr, c.margin);
    EXPECT_NEAR(player.getPosition().x, c.expected.x, 1e-5);
    EXPECT_NEAR(player.getPosition().y, c.expected.y, 1e-5);
  }
  // Another fixture than the one named moves nobody.
  TestBlock block(physics, 1, b2Vec2(10, 5), 1);
  TestBlock other(physics, 1, b2Vec2(30, 5), 1);
  TestPlayer player(physics, b2Vec2(10.2f, 5.1f));
  settle();
  // The player touches block, but the fixture named belongs to the other one, far off at x 30, so
  // no contact matches.
  ejectPlayersFromObject(&block, other.fixture, 0.5f);
  EXPECT_FLOAT_EQ(player.getPosition().y, 5.1f);
}

TEST_F(RoomObjectPass, ActivatorStrikesFromThePeerStopAtTheFirstMismatch) {
  const SpawnEntry e = objectEntry(367, 10, 5);
  // The order of adding matters: the relay goes through list 5 from the front and stops at the
  // first activator that disagrees.
  auto* first = add<StrikeActivator>(5, 1, e);
  auto* second = add<StrikeActivator>(5, 1, e);
  SpawnEntry orb = objectEntry(366, 12, 5, 2);
  auto* block = add<StrikeBlock>(1, 1, orb);
  first->index = 1;   // (1 + 1) mod 3 = 2
  second->index = 2;  // 0
  // A hit taken stamps the activator with the clock.
  const auto hitNow = [](const StrikeActivator* a) { return a->lastHitTime == gameClocks.gameClock; };
  // With the clock at 1000 this puts the last hit 2000 ms back, well outside the cool-down, so a
  // hit that arrives is taken.
  first->lastHitTime = second->lastHitTime = -1000;
  room.relayActivatorStrike(2);
  EXPECT_TRUE(hitNow(first));
  EXPECT_EQ(first->index, 2) << "an orb activator turns to its next colour";
  EXPECT_FALSE(hitNow(second));
  // The mismatch ends the relay before it gets to the blocks, although the first activator has
  // already been hit.
  EXPECT_FALSE(block->appearRequested);
  EXPECT_EQ(std::count_if(SoundSystem::queued().begin(), SoundSystem::queued().end(),
                          [](const SoundRequest& r) { return r.index == 226; }),
            1);

  // When all agree the orb blocks of the colour appear, with their sound and a push next pass.
  first->index = second->index = 1;
  // The first activator was hit at 1000. At 1600 its cool-down of 500 ms is over and it can take
  // the next hit.
  gameClocks.gameClock += 600;
  room.relayActivatorStrike(2);
  EXPECT_TRUE(hitNow(first));
  EXPECT_TRUE(hitNow(second));
  EXPECT_TRUE(block->appearRequested);
  room.objectPass(0);
  EXPECT_TRUE(block->solid);
  EXPECT_TRUE(block->pushOutPending);
  EXPECT_EQ(queued(203), 1);
  // The second pass runs the pending push and clears the flag; without a player there is nobody to
  // move.
  room.objectPass(0);
  EXPECT_FALSE(block->pushOutPending);

  // A second hit inside the activator's 500 ms cool-down is not taken.
  gameClocks.gameClock += 100;
  // The last hit taken was at 1600 and the clock reads 1700, so the stamp must still be 1600.
  first->hit();
  EXPECT_DOUBLE_EQ(first->lastHitTime, gameClocks.gameClock - 100);
}

TEST_F(RoomObjectPass, AStrikeOfAGroupLaunchesItsLaunchersAndStepsTheirActivators) {
  auto* launcher = add<WindLauncher>(1, 0u, objectEntry(357, 10, 5, 3));
  auto* sameGroup = add<WindLauncher>(1, 0u, objectEntry(357, 20, 5, 3));
  // Channel 4 against 3 for the others: this launcher shows that neither the strike nor the step
  // leaves its group.
  auto* otherGroup = add<WindLauncher>(1, 0u, objectEntry(357, 30, 5, 4));
  sameGroup->drawable = std::make_unique<NamedDrawable>("2idlemiddle");
  otherGroup->drawable = std::make_unique<NamedDrawable>("2idlemiddle");
  auto* activator = add<StrikeActivator>(1, 2, objectEntry(358, 12, 5, 3));
  activator->drawable = std::make_unique<NamedDrawable>("windlauncheridle");
  // Same group and variant as the activator above, but not idle, so the relayed step must leave
  // its animation alone.
  auto* busy = add<StrikeActivator>(1, 2, objectEntry(358, 14, 5, 3));
  busy->drawable = std::make_unique<NamedDrawable>("windlauncherhit");
  // Stands in list 5, where signalStrikeGroup looks for activators to hit. The two above are in
  // list 1 and get the relayed step instead.
  auto* platformActivator = add<StrikeActivator>(5, 0, objectEntry(354, 16, 5, 3));
  platformActivator->lastHitTime = -1000;  // a hit taken stamps it with the clock
  auto* block = add<StrikeBlock>(1, 0, objectEntry(355, 18, 5, 3));

  room.signalStrikeGroup(3, false);
  EXPECT_TRUE(launcher->strikeTrigger && sameGroup->strikeTrigger);
  EXPECT_FALSE(otherGroup->strikeTrigger);
  EXPECT_TRUE(block->appearRequested);
  EXPECT_DOUBLE_EQ(platformActivator->lastHitTime, -1000) << "activators are hit only when asked";

  // Struck, the launchers start; a player stepping on an idle one steps the group.
  room.objectPass(0);
  EXPECT_EQ(launcher->launchState, 1);
  // Two sounds, one from each of the two launchers struck in channel 3.
  const auto& sounds = SoundSystem::queued();
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const SoundRequest& r) { return r.index == 463; }),
            2);
  // This launcher has just been struck, so it is put back to an idle animation before the step is
  // relayed to it.
  sameGroup->drawable = std::make_unique<NamedDrawable>("2idlemiddle");
  auto* stoodOn = add<WindLauncher>(1, 0u, objectEntry(357, 40, 5, 3));
  stoodOn->drawable = std::make_unique<NamedDrawable>("2idlemiddle");
  // Takes the place of a real contact. The launcher's tick turns it into steppedOn, and the relay
  // clears that again in the same pass.
  stoodOn->touchingPlayerId = 0;
  room.objectPass(0);
  EXPECT_FALSE(stoodOn->steppedOn);
  const auto name = [](sObj* o) { return static_cast<NamedDrawable*>(o->drawable.get())->name; };
  // The idle part of the name is replaced and the text around it stays, as it does for the
  // activator's "windlauncherstep".
  EXPECT_EQ(name(sameGroup), "2stepmiddle");
  EXPECT_EQ(name(otherGroup), "2idlemiddle");
  EXPECT_EQ(name(activator), "windlauncherstep");
  EXPECT_EQ(name(busy), "windlauncherhit");

  room.signalStrikeGroup(3, true);
  // This activator is of variant 0: the signal hits it whatever its variant, where the relayed
  // step asks for variant 2.
  EXPECT_DOUBLE_EQ(platformActivator->lastHitTime, gameClocks.gameClock);
}

TEST_F(RoomObjectPass, FaithBlocksCycleByGroupAndCombatGatesFollowTheFight) {
  SpawnEntry second = objectEntry(365, 10, 5);
  // The parameter is the block's group: this one is in group 1, which the call below selects, and
  // the other stays in group 0.
  second.param = 1;
  auto* shown = add<FaithBlock>(1, 0u, second);
  auto* fading = add<FaithBlock>(1, 0u, objectEntry(365, 12, 5));
  // Puts the block by hand into the state of one that has finished appearing, so that choosing
  // another group has something to take away.
  fading->solid = true;
  fading->appearRequested = false;
  room.cycleFaithBlocks(-4);  // k = (0 + 1) mod 3
  EXPECT_TRUE(shown->appearRequested);
  EXPECT_TRUE(fading->disappearRequested);
  // The fade is timed from the clock at the moment of the call, which is 1000 here.
  EXPECT_DOUBLE_EQ(fading->disappearStart, 1000);
  room.objectPass(0);
  EXPECT_TRUE(shown->solid);
  EXPECT_TRUE(fading->vanishing);
  // A faith block sounds for itself and pushes nobody out.
  EXPECT_FALSE(shown->pushOutPending);
  EXPECT_EQ(queued(203), 0);
  // The block queues sound 492 itself. Sound 203 comes from stepBlock when a tick returns 1, and
  // its absence shows that this did not happen.
  EXPECT_EQ(queued(492), 1);

  auto* gate = add<CombatGate>(1, 0u, objectEntry(36, 20, 5));
  // Stands in list 5, which the gate signal does not reach, so it stays open.
  auto* elsewhere = add<CombatGate>(5, 0u, objectEntry(36, 30, 5));
  EXPECT_FALSE(gate->closed);
  room.setCombatGates(true);
  EXPECT_TRUE(gate->closed);
  EXPECT_FALSE(elsewhere->closed);
  // The gates' sounds are not positional.
  const auto plain = [](int sound) {
    const auto& q = SoundSystem::queued();
    return std::count_if(q.begin(), q.end(),
                         [&](const SoundRequest& r) { return r.index == sound && !r.positional; });
  };
  EXPECT_EQ(plain(254), 1);
  // Moves the clock away from its starting value, so the opening's time stamp can be told from one
  // left by the closing.
  gameClocks.gameClock = 3000;
  room.setCombatGates(false);
  EXPECT_FALSE(gate->closed);
  EXPECT_DOUBLE_EQ(gate->motionOrigin, 3000);
  EXPECT_EQ(plain(253), 1);
}

// Gives a bodiless block a solid box body, as its full class will have.
void giveBody(b2World& world, sObj& o, b2Vec2 at, float halfWidth, float halfHeight) {
  o.world = &world;
  o.body = makeObjectBody(&world, b2_kinematicBody, at, &o);
  b2PolygonShape box;
  box.SetAsBox(halfWidth, halfHeight);
  b2FixtureDef def;
  def.shape = &box;
  // Same category and mask as TestBlock, so TestPlayer's sensor meets this body in the same way.
  addFixture(o.body, def, -1, 0x10, 0xFFFFFFFF);
}

TEST_F(RoomObjectPass, BlocksTurningSolidSoundAtOnceAndPushOutByHalfTheirHeightOnTheNextPass) {
  // A block 3 wide and 2 high: the margin is 1, and a player 0.4 inside its
  // left edge goes out to that edge.
  SpawnEntry e = objectEntry(355, 0, 0);
  // The outline is 3 wide and 2 high. Half the height is 1, the smallest margin that pushes
  // sideways instead of up.
  e.outline = {{0, 2}, {0, 0}, {3, 0}, {3, 2}};
  const b2Vec2 at(1.5f, 1);
  enum Kind { kStrike, kLimitedStrike };
  const struct {
    Kind kind;
    bool pushed;
  } cases[] = {{kStrike, true}, {kLimitedStrike, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    SoundSystem::resetState();
    // Takes the earlier round's block out of the pass, so its sounds and pushes do not mix with
    // this round's.
    for (auto& l : room.objects) l.clear();
    auto* strike = add<StrikeBlock>(1, 0, e);
    // A block limited to no appearance may still appear, but pushes nobody.
    strike->cycleLimited = c.kind == kLimitedStrike;
    // Asks the block to appear. The appearance itself happens in the next pass, and for the
    // limited block it takes the cycle count past the limit.
    strike->onStrike(0, false);
    bool* refilter = &strike->pushOutPending;
    sObj* block = strike;
    ASSERT_FLOAT_EQ(block->height, 2);
    giveBody(physics, *block, at, 3, 1);
    // The body's edges are 3 from its centre. The player at -2.6 has l = 0.4 and r = 5.6, and 0.4
    // is below the margin of 1, so it goes out to -3.
    TestPlayer player(physics, b2Vec2(at.x - 2.6f, at.y + 0.2f));
    settle();
    room.objectPass(0);
    EXPECT_EQ(queued(203), 1);
    EXPECT_TRUE(*refilter);
    EXPECT_FLOAT_EQ(player.getPosition().x, at.x - 2.6f) << "no push in the pass that made it solid";
    settle();
    room.objectPass(0);
    EXPECT_EQ(queued(203), 1);
    // stepBlock clears the flag only when it pushes, so for the limited block it is still set
    // after the second pass.
    EXPECT_EQ(*refilter, !c.pushed);
    EXPECT_NEAR(player.getPosition().x, c.pushed ? at.x - 3 : at.x - 2.6f, 1e-5);
    // The player is above the block's centre, so the sideways push keeps its height.
    EXPECT_NEAR(player.getPosition().y, at.y + 0.2f, 1e-5);
  }
}

TEST_F(RoomObjectPass, EachListStepsItsOwnReflectorsUpwindsAndTeleporters) {
  auto* reflector = add<Reflector>(2, objectEntry(1, 10, 5));
  // Reflector and upwind stand in lists 2 and 5, so selectors 2 and 1 step them and selector 0
  // reaches neither.
  auto* upwind = add<Upwind>(5, &room);
  reflector->turnPending = true;
  const std::int32_t before = reflector->orientation;
  gameClocks.gameClock = 2500;
  room.objectPass(0);  // list 1 holds neither
  EXPECT_EQ(reflector->orientation, before);
  EXPECT_DOUBLE_EQ(upwind->lastSpawn, 0);
  room.objectPass(2);
  EXPECT_NE(reflector->orientation, before);
  EXPECT_FALSE(reflector->turnPending);
  const std::int32_t turned = reflector->orientation;
  room.objectPass(2);  // the turn ended: no further update
  EXPECT_EQ(reflector->orientation, turned);
  room.objectPass(1);
  // The upwind is given the game clock, and its stamp of 2500 shows that the pass for list 5
  // reached it.
  EXPECT_DOUBLE_EQ(upwind->lastSpawn, 2500);

  auto* teleporter = add<Teleporter>(1, 0u, 1, 0, 0, objectEntry(23, 20, 5));
  auto* unlisted = add<Teleporter>(5, 0u, 2, 0, 0, objectEntry(23, 30, 5));
  // A touch is only noted here. The step handles it, starts a cool-down for that player and
  // empties the list of touches.
  teleporter->touch(7);
  unlisted->touch(7);
  room.stepKind175(static_cast<float>(gameClocks.frameStep));
  ASSERT_EQ(teleporter->cooldowns.size(), 1u);
  EXPECT_EQ(teleporter->cooldowns[0].playerId, 7);
  EXPECT_TRUE(teleporter->touches.empty());
  EXPECT_FALSE(unlisted->touches.empty());  // only list 1 is ticked
}

TEST_F(RoomObjectPass, WindPlatformsSoundTheirLaunchAndLanding) {
  auto* plat = add<ScriptedWindPlat>(1, 1u, objectEntry(92, 10, 5));
  plat->result = 1;
  room.objectPass(0);
  EXPECT_EQ(queued(200), 1);
  plat->result = 2;
  room.objectPass(0);
  EXPECT_EQ(queued(201), 1);
  plat->result = 0;
  room.objectPass(0);
  // Still the two sounds from before: result 0 adds nothing, and the landing, which also pushes,
  // queues just one.
  EXPECT_EQ(SoundSystem::queued().size(), 2u);
}

TEST_F(RoomObjectPass, SkullMachinesShowTheCountOfActiveSkulls) {
  // The machines live on the stack and each dies at the end of its round. The list must let go of
  // the last one before the fixture is torn down, also when an assertion fails.
  const platform_testing::AtScopeEnd cleanUp([&] { room.objects[0].clear(); });
  struct Case {
    unsigned skulls;
    int before, after;
  };
  // The first two cases both have no skulls: a shrine at 11 keeps its animation and one at 10
  // returns to 1. The others take a step up, for example 5 skulls from 10 to 11.
  const Case cases[] = {{0, 11, 11}, {0, 10, 1}, {2, 1, 10}, {5, 10, 11}, {9, 11, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skulls);
    Machine machine(180, 47);
    machine.drawable = std::make_unique<NamedDrawable>("", c.before);
    room.objects[0] = {&machine};
    room.showSkullCount(c.skulls);
    EXPECT_EQ(machine.drawable->currentAnimation(0), c.after);
  }
}

TEST_F(RoomObjectPass, TrackPlatformsTravelTheNodesOfTheirGroup) {
  SpawnEntry e = objectEntry(90, 10, 5, 7);  // track 7
  e.period = 1000;                           // a segment a second
  SpawnEntry node = objectEntry(91, 20, 5, 7);
  // Puts this node second on the track, after the platform's own starting place. The path then
  // runs from x 10 to x 20.
  node.value = 1;
  // Built with list 0, so add() does not file it. The loop below registers it with its track group
  // first and then files it in list 1.
  auto* platform = add<TrackPlat>(0, 1, false, e);
  auto* marker = add<TrackPlat>(0, 1, true, node);
  for (TrackPlat* t : {platform, marker}) {
    room.registerTrackPlatform(t, t->trackNumber, t->startNode, t->startPosition);
    room.addObject(t, 1);
  }
  ASSERT_EQ(room.trackGroups.at(7).nodes.size(), 2u);
  const b2Vec2 start = platform->getPosition();
  // Runs before the clock moves, so the time added next is the whole of the travel measured.
  room.stepDecorations();
  gameClocks.gameClock += 500;
  room.stepDecorations();
  // 500 of the 1000 ms for a segment 10 long is half the way, 5; the next 500 ms bring it to the
  // second node.
  EXPECT_NEAR(platform->getPosition().x, start.x + 5, 1e-3);
  gameClocks.gameClock += 500;
  room.stepDecorations();
  EXPECT_NEAR(platform->getPosition().x, start.x + 10, 1e-3);
}

TEST_F(RoomObjectPass, BossWindowsBreakInTheirThemeAndClocksStopInTheirs) {
  // fxId 123 with a draw order of 1 makes this the window. The plain piece has the same fxId but
  // keeps order 0, so it is skipped.
  auto* window = add<IdleDoodad>(2, 1u, 123, 0, objectEntry(302, 10, 5));
  window->drawable = std::make_unique<NamedDrawable>("bossbgglasswindow");
  window->drawOrder = 1;
  auto* plain = add<IdleDoodad>(2, 1u, 123, 0, objectEntry(303, 12, 5));
  plain->drawable = std::make_unique<NamedDrawable>("bossbgtopleft");
  auto* clock = add<IdleDoodad>(2, 1u, 121, 0, objectEntry(247, 14, 5));
  clock->drawable = std::make_unique<NamedDrawable>("idle");
  const auto name = [](sObj* o) { return static_cast<NamedDrawable*>(o->drawable.get())->name; };

  // Theme 5 belongs to neither effect, so both calls must return without touching anything.
  currentLevel.themeNumber = 5;
  room.advanceBossWindows();
  room.deactivateClockDoodads();
  EXPECT_EQ(window->drawOrder, 1);
  EXPECT_EQ(name(clock), "idle");

  currentLevel.themeNumber = 6;
  room.advanceBossWindows();
  EXPECT_EQ(name(window), "bossbgglasswindowcol");
  room.advanceBossWindows();
  EXPECT_EQ(name(window), "bossbgglasswindowbreakflash");
  // One step for each call, from 1 through 2 to 3; the call under theme 5 did not count.
  EXPECT_EQ(window->drawOrder, 3);
  EXPECT_EQ(name(plain), "bossbgtopleft");

  currentLevel.themeNumber = 11;
  room.deactivateClockDoodads();
  EXPECT_EQ(name(clock), "deactive");
}

TEST_F(RoomObjectPass, PrototypeOffersReachTheScreensOfPrototypeRooms) {
  // The rooms are declared before the screens, so the screens go first and each room outlives what
  // it lists only by pointer.
  Room prototypeRoom, shopRoom;
  prototypeRoom.kind = 14;
  shopRoom.kind = 15;
  ProtoScreen a, b;
  prototypeRoom.addObject(&a, 1);
  shopRoom.addObject(&b, 1);
  roomGrid.show({0, 0, 1, 1, &prototypeRoom});
  roomGrid.show({1, 0, 1, 1, &shopRoom});
  setProtoScreenOffers(310, 300, 2, 3);
  // The grid is global and points to rooms on this stack, so it is emptied before they go out of
  // scope.
  roomGrid.clear();
  // The prototype room's screen shows the two items and the bonus; the shop's shows nothing.
  EXPECT_EQ(a.topItem, 310);
  EXPECT_EQ(a.middleItem, 300);
  // rfind with position 0 finds the text only at the very start, so this checks the beginning and
  // leaves the rest of the wording open.
  EXPECT_EQ(a.bonusText.rfind(u"+2 ", 0), 0u) << "a difference of 2 in bonus kind 3";
  EXPECT_EQ(b.topItem, 0);
  EXPECT_EQ(b.middleItem, 0);
  EXPECT_TRUE(b.bonusText.empty());
}

TEST_F(RoomObjectPass, PhaseBlocksTakeTheirPulseFromListFive) {
  SpawnEntry e = objectEntry(81, 10, 5);
  e.channel = 150;
  auto* block = add<PhaseBlock>(5, 0, e);
  auto* listOne = add<PhaseBlock>(1, 0, e);
  // A pulse with the block's own channel, 150, switches it on, and another value, 120, switches it
  // off again.
  room.pulsePhaseBlocks(150);
  EXPECT_EQ(block->switchActive, 1);
  room.pulsePhaseBlocks(120);
  EXPECT_EQ(block->switchActive, 0);
  room.pulsePhaseBlocks(150);
  EXPECT_EQ(block->switchActive, 1);
  // Set to 0 first, so that a pulse of its own channel would show if it reached list 1.
  listOne->switchActive = 0;
  room.pulsePhaseBlocks(150);
  EXPECT_EQ(listOne->switchActive, 0) << "list 1 is not pulsed";
}
}  // namespace
