/*
 * Exercises the spike in a physics world, from construction through beam, fall, landing and last
 * draw, and across the sync line. step moves the shared game clock on by one frame and runs think
 * before act, the order in which a trigger becomes a fall and the fall gets its speed. It does not
 * advance the physics: tests that need motion or contacts step the world themselves and then call
 * fallspikeContactRule, which ends the fall.
 */
#include "game/enemies/fallspike.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/unit_contacts.h"
#include "game/fx/shatter_effect.h"
#include "game/render/drawable.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

using enemy_testing::EnemyWorld;

class FallspikeTest : public EnemyWorld {
 protected:
  Fallspike& spike(double drop = 0, float x = 10, float y = 20) {
    auto* s = keep(new Fallspike(x, y, 1, 1, 0.1f, 0, drop));
    s->setup();
    return *s;
  }
  // Finds the beam by fixture kind 15, the value of kBeamKind in the implementation; null means
  // that the spike has none.
  static const b2Fixture* beam(const Fallspike& s) {
    for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 15) return f;
    return nullptr;
  }
  void step(Fallspike& s) {
    gameClocks.gameClock += gameClocks.frameStep;
    s.think(0, 0, gameClocks.gameClock);
    s.act(0, 0, gameClocks.gameClock);
  }
  int sounds(int id) const {
    int n = 0;
    // The comparison adds 1 or 0, so this tallies the queued requests with that id.
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == id;
    return n;
  }
};

TEST_F(FallspikeTest, ItHangsWithThreeFixturesAndAHomeBelowIt) {
  Fallspike& s = spike(0);
  EXPECT_EQ(s.kind, 91);
  EXPECT_EQ(s.maxHp, 500);
  EXPECT_EQ(s.hp, 500);
  EXPECT_EQ(s.attackPower, 1000);
  EXPECT_EQ(s.knockOutSound, 575);
  EXPECT_EQ(s.actionDelay(), 2000);
  EXPECT_EQ(s.dropDistance, 15);  // a placed 0 gives the full beam
  EXPECT_EQ(s.home, b2Vec2(10, 5));
  EXPECT_EQ(s.animationName(), "idle");
  // Fixture rows (newest first): bottom, top, kind, category, mask, group.
  const struct {
    float bottom, top;
    int kind;
    std::uint32_t category, mask;
    std::int16_t group;
  } rows[] = {
      {-1.6f, -1.4f, 3, 0x1, 0x810, 0}, {-1.5f, 0.8f, 1, 0x9, 0x808, 0}, {-0.8f, 0.8f, 1, 0x9, 0x1B, -1}};
  const b2Fixture* f = s.body->GetFixtureList();
  for (const auto& r : rows) {
    ASSERT_NE(f, nullptr);
    // The spike stands at y 20, so taking 20 off gives the box's own coordinates. The tolerance
    // leaves room for the thin skin Box2D keeps around polygons.
    EXPECT_NEAR(f->GetAABB(0).lowerBound.y - 20, r.bottom, 0.02);
    EXPECT_NEAR(f->GetAABB(0).upperBound.y - 20, r.top, 0.02);
    EXPECT_EQ(fixtureKind(f), r.kind);
    EXPECT_EQ(fixtureCategory(f), r.category);
    EXPECT_EQ(fixtureMask(f), r.mask);
    EXPECT_EQ(fixtureGroup(f), r.group);
    EXPECT_FALSE(f->IsSensor());
    f = f->GetNext();
  }
  EXPECT_EQ(f, nullptr);
  EXPECT_TRUE(s.getDrops({}).empty());
}

TEST_F(FallspikeTest, HangingFallingAndLandedAsItsStatesSay) {
  Fallspike& s = spike(0);
  // Hanging, no beam, until the first think past the action delay.
  EXPECT_EQ(beam(s), nullptr);
  EXPECT_FALSE(s.secondVisible);
  step(s);
  // Hanging with its beam: a sensor 15 units down that meets players only.
  ASSERT_NE(beam(s), nullptr);
  EXPECT_TRUE(s.secondVisible);
  const b2Fixture* b = beam(s);
  EXPECT_TRUE(b->IsSensor());
  EXPECT_EQ(fixtureCategory(b), 0x10u);
  EXPECT_EQ(fixtureMask(b), 0x2u);
  EXPECT_EQ(fixtureGroup(b), -7);
  // The spike's height of 20 less the drop of 15.
  EXPECT_NEAR(b->GetAABB(0).lowerBound.y, 5, 0.02);
  EXPECT_NEAR(b->GetAABB(0).upperBound.x - b->GetAABB(0).lowerBound.x, 0.5f, 0.03);
  step(s);
  EXPECT_FALSE(s.falling);
  // Set off twice in one frame: one fall.
  s.triggered = true;
  gameClocks.gameClock += gameClocks.frameStep;
  s.think(0, 0, gameClocks.gameClock);
  // think leaves this second trigger unread because falling is already set, so it makes no new
  // request.
  s.triggered = true;
  s.think(0, 0, gameClocks.gameClock);
  EXPECT_EQ(s.act(0, 0, gameClocks.gameClock), 0);
  // The first act cleared actionRequest, so this one neither pushes the body nor queues another
  // sound.
  EXPECT_EQ(s.act(0, 0, gameClocks.gameClock), 0);
  EXPECT_TRUE(s.falling);
  EXPECT_EQ(s.getActionTime(), gameClocks.gameClock);
  EXPECT_EQ(beam(s), nullptr);
  EXPECT_EQ(s.animationName(), "fall");
  EXPECT_EQ(s.fallEvent, 1);
  EXPECT_EQ(s.body->GetLinearVelocity(), b2Vec2(0, -10));
  EXPECT_EQ(sounds(414), 1);
  // Falling it never builds its beam again.
  for (int i = 0; i < 200; ++i) step(s);
  EXPECT_EQ(beam(s), nullptr);
  // Landed: spent, shattering, meeting nothing; gone at its next draw.
  s.land();
  EXPECT_EQ(s.hp, 0);
  EXPECT_TRUE(s.dead);
  EXPECT_EQ(s.body->GetLinearVelocity(), b2Vec2(0, 0));
  EXPECT_EQ(s.animationName(), "destroy");
  for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(fixtureMask(f), 0u);
    EXPECT_NE(fixtureCategory(f), 0u);  // kept
  }
  s.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(s.deathTime, gameClocks.gameClock - 10000);
}

TEST_F(FallspikeTest, ItsStatesFollowOneAnotherAsTheTableSays) {
  Fallspike& s = spike(0);
  // dead is asked first because land leaves falling set; the other way round a landed spike would
  // still read as falling.
  const auto state = [&] {
    if (s.dead) return "landed";
    if (s.falling) return "falling";
    return s.secondVisible ? "hanging with beam" : "hanging";
  };
  // What happens -> the next state, and the sign of it.
  const struct {
    const char* event;
    std::function<void()> happen;
    const char* next;
    std::function<bool()> sign;
  } rows[] = {
      {"made", [] {}, "hanging", [&] { return beam(s) == nullptr; }},
      {"a frame past its delay", [&] { step(s); }, "hanging with beam", [&] { return beam(s) != nullptr; }},
      {"a frame with nobody under it", [&] { step(s); }, "hanging with beam", [&] { return !s.falling; }},
      {"set off", [&] { s.triggered = true, step(s); }, "falling",
       [&] { return beam(s) == nullptr && s.body->GetLinearVelocity() == b2Vec2(0, -10); }},
      {"set off again", [&] { s.triggered = true, step(s); }, "falling", [&] { return sounds(414) == 1; }},
      {"it meets the floor", [&] { s.land(); }, "landed",
       [&] { return s.hp == 0 && s.animationName() == "destroy"; }},
      {"its next draw", [&] { s.draw(gameClocks.gameClock, 1); }, "landed",
       [&] { return s.deathTime == gameClocks.gameClock - 10000; }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.event);
    r.happen();
    EXPECT_STREQ(state(), r.next);
    EXPECT_TRUE(r.sign());
  }
}

// secondVisible is set in every case, so the flag alone does not prove that a beam fixture exists.
// The limit itself is excluded: a drop of 1.0 makes none, 1.2 does.
TEST_F(FallspikeTest, ABeamWithinOneUnitIsNeverMade) {
  const struct {
    double drop;
    bool beam;
  } cases[] = {{0.5, false}, {1.0, false}, {1.2, true}, {6, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drop);
    Fallspike& s = spike(c.drop);
    step(s);
    EXPECT_TRUE(s.secondVisible);
    EXPECT_EQ(beam(s) != nullptr, c.beam);
  }
}

TEST_F(FallspikeTest, StoreHomeTakesTheSpikesPlaceNow) {
  Fallspike& s = spike(4);
  s.setPosition(b2Vec2(3, 12));
  // Moving the spike leaves home where construction put it, at 20 - 4 = 16. Only storeHome brings
  // it along, to 12 - 4 = 8.
  EXPECT_EQ(s.home, b2Vec2(10, 16));
  s.storeHome();
  EXPECT_EQ(s.home, b2Vec2(3, 8));
}

TEST_F(FallspikeTest, ASwitchEventEndsOnlyASpikeWithAChannel) {
  Fallspike& s = spike();
  s.onSwitch(101);
  EXPECT_EQ(s.hp, 500);
  s.switchChannel = 101;
  s.onSwitch(205);
  // The event number need not equal the channel. A switched-off spike ends at -1, while land
  // leaves 0.
  EXPECT_EQ(s.hp, -1);
}

TEST_F(FallspikeTest, TheStateLineCarriesTheFallOnce) {
  Fallspike& host = spike();
  Fallspike& peer = spike();
  step(host);
  host.triggered = true;
  step(host);
  const std::string line = host.writeSync();
  EXPECT_NE(line.find(" fall "), std::string::npos) << line;
  // The fall event is the line's last field. Writing the line clears it, so the second line ends
  // in 0.
  EXPECT_EQ(line.substr(line.size() - 2), " 1") << line;
  const std::string again = host.writeSync();
  EXPECT_EQ(again.substr(again.size() - 2), " 0");
  // Both flags are set beforehand so that the checks below show the received event clearing them.
  peer.secondVisible = peer.triggered = true;
  std::string rest = line.substr(line.find(' ', 4) + 1);
  // readSync moves a cursor through the text, so it gets a pointer into a string of its own.
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.fallEvent, 1);
  EXPECT_FALSE(peer.secondVisible);
  EXPECT_FALSE(peer.triggered);
  EXPECT_EQ(peer.animationName(), "fall");
}

}  // namespace

// What touched the spike as it began to fall is passed over only while it
// still touches: met again later, it ends the fall like anything else.
TEST_F(FallspikeTest, WhatTouchedItAtTheFallEndsItOnlyWhenMetAgain) {
  Fallspike& s = spike(0);
  b2Body* ceiling = terrain(10, 21, 2, 0.25f);  // overlapping its top
  const auto stepWorld = [&] {
    step(s);
    // The frame step is in milliseconds, while Box2D takes seconds; 8 and 3 are its velocity and
    // position iterations.
    physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
    fallspikeContactRule(s);
  };
  // This step makes the contact with the ceiling. Without it the fall would start with an empty
  // list and the test would have nothing to pass over.
  physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
  s.triggered = true;
  step(s);
  ASSERT_TRUE(s.falling);
  ASSERT_FALSE(s.fallContacts.empty());
  // The spike needs some frames to clear the ceiling; the bound of 60 keeps a stuck one from
  // looping for ever.
  for (int i = 0; i < 60 && !s.fallContacts.empty(); ++i) {
    stepWorld();
    ASSERT_GT(s.hp, 0) << "ended by the ceiling it fell from, frame " << i;
  }
  ASSERT_TRUE(s.fallContacts.empty());  // it has let go
  // The same body is put onto the spike, so the fixture met is one that was excused before and no
  // longer is.
  ceiling->SetTransform(s.getPosition(), 0);
  stepWorld();
  EXPECT_EQ(s.hp, 0);
  // 575 is the knockOutSound set in the constructor.
  EXPECT_EQ(sounds(575), 1);
}

// A spike that lands on the floor breaks there: one burst of its own debris,
// thrown upwards, which the world update puts among the effects in front.
TEST_F(FallspikeTest, ALandingSpikeBreaksIntoItsOwnDebris) {
  // newEffects is shared by the whole program, so it is emptied even when an assertion leaves the
  // test early.
  platform_testing::AtScopeEnd clearEffects([] { newEffects.clear(); });
  Fallspike& s = spike(0);
  terrain(10, 10, 3, 0.5f);
  step(s);
  s.triggered = true;
  step(s);
  ASSERT_TRUE(s.falling);
  // Stops at the landing, or after 300 frames if the spike never meets the floor; the check on hp
  // below tells the two apart.
  for (int i = 0; i < 300 && s.hp > 0; ++i) {
    EXPECT_EQ(newEffects.size(), 0u) << "debris before the landing, frame " << i;
    step(s);
    physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
    fallspikeContactRule(s);
  }
  ASSERT_EQ(s.hp, 0);
  ASSERT_EQ(newEffects.size(), 1u);
  // The cast gives null for any other sort of effect, so the next check also proves the effect's
  // type.
  auto* debris = dynamic_cast<ShatterEffect*>(newEffects[0]);
  ASSERT_NE(debris, nullptr);
  EXPECT_EQ(debris->debrisKind, kDebrisFallSpike);
  EXPECT_EQ(debris->pieces.size(), 6u);
  EXPECT_FLOAT_EQ(debris->impulseX, 0);
  EXPECT_FLOAT_EQ(debris->impulseY, -10);
  const b2Vec2 at = s.getPosition();
  EXPECT_NEAR(debris->pieces[0].startX, at.x, 3);
  EXPECT_NEAR(debris->pieces[0].startY, at.y, 3);
  // Once landed it breaks no more.
  fallspikeContactRule(s);
  EXPECT_EQ(newEffects.size(), 1u);
}
