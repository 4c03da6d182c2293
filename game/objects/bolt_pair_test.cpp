/*
 * Tests of the paired posts, run on a Box2D world of their own with a drawable that records what
 * is played and drawn. The game clock is set by hand and each post ticked directly, so a cycle can
 * be checked at exact times. The tests move the tile from its tell to "beamtile" themselves, since
 * the owner waits for that before it raises the beam. They cover pairing, the cycle's timing,
 * drawing, contacts with a player, and turning off.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/level_object.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/platform_rules.h"
#include "game/objects/room_objects.h"
#include "game/render/fx_registry.h"
#include "game/world/contact_listener.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
using objects_testing::NamedDrawable;
using objects_testing::rect;

// The posts read global state (clock, pair id, waiting list, physics world), so it is put in a
// known condition before each test and the physics world is given back afterwards.
class BoltPairs : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetContactFilter(&filter);
    world.SetDestructionListener(&reaper);
    savedWorld = physicsWorld;
    physicsWorld = &world;
    gameClocks.gameClock = 0;
    nextBoltPairId = 0;
    // Pair ids start again at 0, so a pointer left waiting here could be matched by the next
    // test's first post.
    pendingBoltPosts.clear();
    SoundSystem::resetState();
    fxRegistry.prototypes[339] = std::make_unique<NamedDrawable>();
  }
  void TearDown() override {
    fxRegistry.prototypes[339].reset();
    // The posts go while the world they have bodies in still exists; their destructors also take
    // them off the waiting list.
    posts.clear();
    pendingBoltPosts.clear();
    players.clear();
    physicsWorld = savedWorld;
  }
  // A pair as the room population builds it: the first post one unit
  // right of the entry, the owner `distance` further along the angle.
  BoltPair& pair(double period, int offset = 0, float distance = 6, int direction = 0) {
    SpawnEntry e = rect(0, 0, 1, 1);
    e.value = distance;
    e.period = period;
    e.param = offset;
    e.channel = direction;
    e.pathPoints = {1, 0, 0};
    posts.push_back(std::make_unique<BoltPair>(1, e));
    const double a = direction * 3.14159265358979 / 180;
    float dx = static_cast<float>(distance * std::cos(a)), dy = static_cast<float>(distance * std::sin(a));
    if (std::fabs(dx) < 0.5f) dx = 0;
    // The cast drops fractions, so posts stand on whole units; the outline's centre adds the half
    // seen in positions such as 1.5 and 7.5.
    e.pathPoints = {static_cast<std::int32_t>(1 + dx), static_cast<std::int32_t>(dy), 0};
    posts.push_back(std::make_unique<BoltPair>(1, e));
    posts.back()->setup();
    // The id moves on only after both posts are built, because they find each other by reading the
    // same value.
    ++nextBoltPairId;
    return *posts.back();
  }
  // The unchecked cast relies on SetUp, which installs a NamedDrawable as the prototype the posts
  // copy.
  static NamedDrawable& named(const std::unique_ptr<spineDraw::GameDrawable>& d) {
    return static_cast<NamedDrawable&>(*d);
  }
  static int beams(const BoltPair& post) {
    int n = 0;
    for (const b2Fixture* f = post.body->GetFixtureList(); f; f = f->GetNext()) n += fixtureKind(f) == 15;
    return n;
  }
  int queued(int sound) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == sound ? 1 : 0;
    return n;
  }
  // Ticks both posts at the time (the sheet's own hand-over from the tell
  // to the beam tile is the test's to make).
  int tickAt(BoltPair& owner, double t) {
    // The owner needs a partner here. Both posts tick at the same time, but only the owner's
    // result comes back.
    gameClocks.gameClock = t;
    owner.partner->tick();
    return owner.tick();
  }
  b2World world{b2Vec2(0, 0)};
  WorldContactFilter filter;
  FixtureTagReaper reaper;
  b2World* savedWorld = nullptr;
  // Holding pointers keeps each post at its address when the vector grows, so references from
  // pair() and the posts' partner pointers stay valid.
  std::vector<std::unique_ptr<BoltPair>> posts;
};

TEST_F(BoltPairs, PairingAnglesAndTheBeamsGeometry) {
  BoltPair& owner = pair(2000);
  BoltPair& first = *owner.partner;
  EXPECT_TRUE(owner.isOwner);
  EXPECT_FALSE(first.isOwner);
  EXPECT_EQ(first.partner, &owner);
  EXPECT_TRUE(pendingBoltPosts.empty());
  EXPECT_FLOAT_EQ(first.getPosition().x, 1.5f);
  EXPECT_FLOAT_EQ(owner.getPosition().x, 7.5f);
  // The partner lies to the left, so the direction is (-1, 0): 0 - 90 = -90, then 360 + 90 = 450.
  // The partner gets 180 more.
  EXPECT_FLOAT_EQ(owner.angle, 450);
  EXPECT_FLOAT_EQ(first.angle, 630);
  EXPECT_EQ(static_cast<std::uint32_t>(owner.motionFlags), 0x1000001u);
  ASSERT_TRUE(owner.tileDrawable && owner.endDrawable);
  EXPECT_EQ(first.tileDrawable, nullptr);
  EXPECT_FLOAT_EQ(named(first.drawable).root, 630);
  // The posts themselves collide with nothing.
  const b2Fixture* postFixture = first.body->GetFixtureList();
  EXPECT_EQ(fixtureCategory(postFixture), 0u);
  EXPECT_EQ(fixtureMask(postFixture), 0u);
  EXPECT_EQ(fixtureGroup(postFixture), 4);

  // Before the first beam the tell segments stand at the owner's centre.
  EXPECT_EQ(owner.segmentCount, 4);
  tickAt(owner, 1000);
  owner.draw(1000, 1);
  // Four segments less the two at the ends leave two. The beam's direction is still zero, so both
  // are drawn at 7.5.
  EXPECT_EQ(named(owner.tileDrawable).drawnAt.size(), 2u);
  EXPECT_FLOAT_EQ(named(owner.tileDrawable).drawnAt[0].first, 7.5f);

  owner.tileDrawable->playAnimation("beamtile", false);
  EXPECT_EQ(tickAt(owner, 1100), 1);
  EXPECT_EQ(owner.segmentCount, 6);
  EXPECT_FLOAT_EQ(owner.endAngle, 90);
  named(owner.tileDrawable).drawnAt.clear();
  owner.draw(1100, 1);
  std::vector<float> xs;
  for (const auto& p : named(owner.tileDrawable).drawnAt) xs.push_back(p.first);
  EXPECT_EQ(xs, (std::vector<float>{6.0f, 5.0f, 4.0f, 3.0f}));  // 1.5 to 4.5 units towards the partner

  // 90 degrees, 4 units: straight up.
  BoltPair& up = pair(2000, 0, 4, 90);
  EXPECT_FLOAT_EQ(up.getPosition().x, up.partner->getPosition().x);
  EXPECT_FLOAT_EQ(up.getPosition().y - up.partner->getPosition().y, 4);
  // A 13-unit beam is never culled.
  BoltPair& longBeam = pair(2000, 0, 13);
  EXPECT_FLOAT_EQ(longBeam.floatValue50, 999);
  EXPECT_FLOAT_EQ(longBeam.partner->floatValue50, 999);
  EXPECT_FLOAT_EQ(owner.floatValue50, 50);
}

TEST_F(BoltPairs, ACycleOfTwoSecondsHumsTellsRaisesAndEnds) {
  BoltPair& owner = pair(2000);
  BoltPair& first = *owner.partner;
  // The warning test adds a quarter period: 100 + 500 = 600 is below the half period of 1000, so
  // the post stays idle. At 600 the sum is 1100 and the warning starts.
  EXPECT_EQ(tickAt(owner, 100), 0);
  EXPECT_EQ(named(owner.drawable).current, "idle");
  EXPECT_EQ(owner.loopSound, 0);
  EXPECT_EQ(tickAt(owner, 600), 0);
  EXPECT_EQ(named(owner.drawable).current, "turnon");
  EXPECT_NE(owner.loopSound, 0);
  EXPECT_NE(first.loopSound, 0);
  const std::int32_t hum = owner.loopSound;
  // The hum is sound 530, played at the post.
  int hums = 0;
  for (const PositionalSound& s : SoundSystem::positionalSounds())
    if (s.handle == hum) hums += s.request.index == 530 ? 1 : 0;
  EXPECT_EQ(hums, 1);
  tickAt(owner, 700);
  EXPECT_EQ(owner.loopSound, hum);  // one hum per cycle
  EXPECT_EQ(tickAt(owner, 1000), 0);
  EXPECT_TRUE(owner.beamLive);
  EXPECT_EQ(named(owner.drawable).current, "on");
  EXPECT_EQ(named(owner.tileDrawable).current, "beamtelltile");
  EXPECT_EQ(beams(owner), 0);
  EXPECT_EQ(tickAt(owner, 1200), 0);  // the tell still shows
  owner.tileDrawable->playAnimation("beamtile", false);
  EXPECT_EQ(tickAt(owner, 1300), 1);
  EXPECT_EQ(beams(owner), 1);
  // The tile still plays "beamtile", but the raised flag keeps a second fixture from being added.
  EXPECT_EQ(tickAt(owner, 1400), 0);
  EXPECT_EQ(beams(owner), 1);
  // 2050 mod 2000 is 50, below 1000, so the live half is over.
  EXPECT_EQ(tickAt(owner, 2050), 2);
  EXPECT_FALSE(owner.beamLive);
  EXPECT_EQ(beams(owner), 0);
  EXPECT_EQ(named(owner.drawable).current, "turnoff");
  EXPECT_EQ(named(owner.tileDrawable).current, "beamoutrotile");
  EXPECT_EQ(named(owner.endDrawable).current, "beamoutroend");
  EXPECT_EQ(owner.loopSound, 0);
  EXPECT_EQ(queued(531), 2);  // each post's tail
  // The tick that ended the cycle returned before the raised flag could be cleared; this one
  // clears it.
  tickAt(owner, 2100);
  EXPECT_FALSE(owner.beamRaised);
}

TEST_F(BoltPairs, OffsetsPeriodsAndTheAlwaysOnTint) {
  struct Case {
    double period;
    int offset;
    double time;
    bool live;
  };
  // With period 2000 the beam is live while (time + offset) mod 2000 is at least 1000. Offset 500
  // moves the live span: 1499 gives 1999 and is live, 1500 gives 0 and is not. Periods of 0 and
  // below are always on.
  const Case cases[] = {
      {2000, 0, 900, false},   {2000, 0, 1000, true},    {2000, 500, 400, false}, {2000, 500, 500, true},
      {2000, 500, 1499, true}, {2000, 500, 1500, false}, {0, 0, 0, true},         {-5, 0, 123, true},
  };
  for (const Case& c : cases) {
    BoltPair& owner = pair(c.period, c.offset);
    tickAt(owner, c.time);
    EXPECT_EQ(owner.beamLive, c.live) << c.period << " " << c.offset << " " << c.time;
  }
  BoltPair& fast = pair(500);
  // Below 1000 ms the scale is 1 / period, here 1 / 500 = 0.002; a period of 2000 keeps the
  // sheet's 0.001.
  EXPECT_FLOAT_EQ(named(fast.drawable).timeScale, 0.002f);
  EXPECT_FLOAT_EQ(named(fast.tileDrawable).timeScale, 0.002f);
  EXPECT_FLOAT_EQ(named(pair(2000).drawable).timeScale, 0.001f);

  BoltPair& steady = pair(0);
  tickAt(steady, 0);
  steady.tileDrawable->playAnimation("beamtile", false);
  EXPECT_EQ(tickAt(steady, 17), 1);
  // An always-on beam is raised once and never ends, so a much later tick reports nothing new.
  EXPECT_EQ(tickAt(steady, 100000), 0);
  EXPECT_TRUE(steady.beamLive);
  steady.draw(100000, 1);
  // Its ends are tinted (0.9, 0.61, 0.21, alpha 0.7); its segments are not.
  EXPECT_EQ(named(steady.endDrawable).drawTints, (std::vector<bool>{true, true}));
  // Six segments draw four tiles, and they come before the tint is set.
  EXPECT_EQ(named(steady.tileDrawable).drawTints, (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(drawState.tintOn);
  EXPECT_EQ(named(pair(2000).drawable).drawTints, std::vector<bool>{});
}

TEST_F(BoltPairs, TheBeamHurtsPlayersOnlyWhileRaised) {
  BoltPair& owner = pair(2000);
  // Halfway between the posts at 1.5 and 7.5, so only the beam can reach the player.
  auto* p = new sPlayer(&world, 4.5f, 0.5f, 1, 0, 0, 0);
  players.push_back(std::unique_ptr<sPlayer>(p));
  b2PolygonShape shape;
  shape.SetAsBox(0.3f, 0.3f);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  addFixture(p->body, def, 1, 0x2, 0xFFFFFFFF);
  p->hp = p->maxHp = 10000;
  const auto touching = [&] {
    // The step is tiny: it updates the contacts without moving anything noticeably.
    world.Step(0.0001f, 1, 1);
    bool touched = false;
    // Box2D lists a contact as soon as the bounding boxes overlap, so IsTouching is needed as
    // well.
    for (b2ContactEdge* e = p->body->GetContactList(); e; e = e->next)
      touched = touched || (e->other == owner.body && e->contact->IsTouching());
    return touched;
  };
  EXPECT_FALSE(touching());
  tickAt(owner, 1000);
  owner.tileDrawable->playAnimation("beamtile", false);
  tickAt(owner, 1100);
  ASSERT_TRUE(touching());
  // Box2D puts a new fixture at the head of the list, so the beam comes before the post's own
  // fixture.
  const b2Fixture* beam = owner.body->GetFixtureList();
  EXPECT_TRUE(beam->IsSensor());
  EXPECT_EQ(fixtureCategory(beam), 0x10u);
  EXPECT_EQ(fixtureMask(beam), 0x2u);
  applyPlatformContacts(*p);
  EXPECT_EQ(p->hp, 10000 - hazardRules.hazardDamage);
  tickAt(owner, 2050);
  EXPECT_FALSE(touching());
}

TEST_F(BoltPairs, TurningOffIsForGoodAndAPostThatGoesLeavesTheWaitingList) {
  BoltPair& owner = pair(2000);
  tickAt(owner, 600);
  ASSERT_NE(owner.loopSound, 0);
  // The call goes to the partner to show that turning off spreads to the owner, whose own call
  // then returns false.
  EXPECT_TRUE(owner.partner->turnOff());
  EXPECT_TRUE(owner.permanentlyOff);
  EXPECT_EQ(owner.loopSound, 0);
  EXPECT_FALSE(owner.turnOff());
  // 1000 would start the beam in a normal cycle.
  EXPECT_EQ(tickAt(owner, 1000), 0);
  EXPECT_FALSE(owner.beamLive);

  // A lone post waits; once deleted, a later post of its id waits too
  // instead of pairing with the deleted one.
  SpawnEntry e = rect(0, 0, 1, 1);
  e.period = 2000;
  nextBoltPairId = 7;
  auto lone = std::make_unique<BoltPair>(1, e);
  EXPECT_EQ(pendingBoltPosts, std::vector<BoltPair*>{lone.get()});
  lone.reset();
  EXPECT_TRUE(pendingBoltPosts.empty());
  BoltPair later(1, e);
  EXPECT_FALSE(later.isOwner);
  EXPECT_EQ(later.partner, nullptr);
  // A partner that goes is forgotten.
  BoltPair& other = pair(2000);
  posts.erase(posts.end() - 2);
  EXPECT_EQ(other.partner, nullptr);
  other.draw(0, 1);
}

TEST_F(BoltPairs, ACompletedChallengeTurnsOffTheListedPosts) {
  BoltPair& owner = pair(2000);
  BoltPair& elsewhere = pair(2000);
  // Both posts of one pair are listed, so the second is already off when its turn comes.
  std::vector<sObj*> list = {owner.partner, &owner};
  turnOffBoltPosts(list);
  EXPECT_TRUE(owner.permanentlyOff && owner.partner->permanentlyOff);
  EXPECT_FALSE(elsewhere.permanentlyOff);
}

// The posts never touch anything; the beam's sensor takes players only, and
// only while the beam is raised.
TEST_F(BoltPairs, ContactsOfThePostsAndTheRaisedBeam) {
  using objects_testing::contactRow;
  BoltPair& owner = pair(2000);
  BoltPair& first = *owner.partner;
  // Searches afresh at each call, because the beam's fixture is destroyed when the cycle ends and
  // a kept pointer would dangle.
  const auto beam = [&]() -> const b2Fixture* {
    for (const b2Fixture* f = owner.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 15) return f;
    return nullptr;
  };
  EXPECT_EQ(contactRow(world, first.body->GetFixtureList(), first.getPosition()), "0000");
  EXPECT_EQ(contactRow(world, owner.body->GetFixtureList(), owner.getPosition()), "0000");
  tickAt(owner, 1000);  // the tell: no beam yet
  EXPECT_EQ(beam(), nullptr);
  owner.tileDrawable->playAnimation("beamtile", false);
  tickAt(owner, 1300);
  ASSERT_NE(beam(), nullptr);
  EXPECT_EQ(fixtureCategory(beam()), 0x10u);
  EXPECT_EQ(contactRow(world, beam(), {4.5f, 0.5f}), "1000");
  tickAt(owner, 2050);
  EXPECT_EQ(beam(), nullptr);
}
}  // namespace
