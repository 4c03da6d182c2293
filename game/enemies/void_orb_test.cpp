/*
 * Checks the orbs and their doors in a small physics world, where run advances a unit together
 * with the game clock and a direct think call tests a single instant. Units made here are handed
 * to the base fixture through keep, while orbs let out by a door first arrive in the global
 * pendingNewUnits list and are collected by release. Expected values are written out as numbers,
 * so a change of a delay, speed or mask in the orb code has to be made here too.
 */
#include "game/enemies/void_orb.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/render_state.h"
#include "game/world/object_links.h"
#include "game/world/world_lists.h"

namespace {

using enemy_testing::EnemyWorld;

class VoidOrbTest : public EnemyWorld {
 protected:
  // A leftover pending orb would make the next test's release return at once with the wrong orb.
  void TearDown() override {
    pendingNewUnits.clear();
    EnemyWorld::TearDown();
  }
  VoidOrb& orb(std::int16_t level = 0) {
    auto* o = keep(new VoidOrb(10, 10, 2, 2, 0.1f, level, 1.0f));
    o->setup();
    return *o;
  }
  static int fixturesOfKind(const sUnit& u, int kind) {
    int n = 0;
    for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) n += fixtureKind(f) == kind;
    return n;
  }
  // Runs the spawner until it lets out an orb (taken from the new-unit list).
  VoidOrb* release(VoidSpawner& s, double ms = 8000) {
    // The target passed to run does not matter, as a door's think and act ignore it. The default
    // 8000 ms leave room for the longest cooldown of 3000 and the opening animation; a null result
    // means that no orb came out in the whole time.
    for (double t = 0; t < ms && pendingNewUnits.empty(); t += gameClocks.frameStep)
      run(s, {0, 0}, gameClocks.frameStep);
    if (pendingNewUnits.empty()) return nullptr;
    return keep(static_cast<VoidOrb*>(pendingNewUnits.takeBack().release()));
  }
};

TEST_F(VoidOrbTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    std::int64_t hp;
    std::uint32_t mask;
  } cases[] = {{0, 500, 0x81b}, {1, 500, 0x81a}, {2, 1500, 0x81a}};
  for (const auto& c : cases) {
    VoidOrb& o = orb(c.level);
    EXPECT_EQ(o.kind, 106);
    EXPECT_EQ(o.maxHp, c.hp);
    EXPECT_EQ(fixturesOfKind(o, 10), 1);
    EXPECT_EQ(fixturesOfKind(o, 11), 1);
    // Box2D puts new fixtures at the head of the list, so the third one is the first made, the
    // solid core; the two side sensors come before it.
    EXPECT_EQ(fixtureMask(o.body->GetFixtureList()->GetNext()->GetNext()), c.mask);
    EXPECT_EQ(o.animationName(), "seek");
    EXPECT_EQ(o.voidDrawable->currentAnimationName(), "off");
  }
}

TEST_F(VoidOrbTest, TheSteeringStepIsThreeOrFiveTimesTheTimeScale) {
  const struct {
    std::int16_t level;
    double scale;
    float vx;
  } cases[] = {{0, 1.0, 3}, {0, 1.5, 4.5f}, {1, 1.0, 5}, {1, 1.5, 7.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.scale);
    VoidOrb& o = orb(c.level);
    o.speedFactor = c.scale;
    o.found = true;  // already after the player: the first think steers
    gameClocks.gameClock += gameClocks.frameStep;
    // One call with no physics step shows the raw steering speed: 1.5 times 3 gives 4.5, above the
    // cap of 3 that a next think would apply first. decisionTime starts at 0, so the clock must
    // stand at 1000 or more for the call to steer.
    o.think(20, 10, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(o.velocity().x, c.vx);
  }
}

TEST_F(VoidOrbTest, AFarTargetLeavesItSeekingAndStill) {
  // Each target breaks one limit alone: 25.5 across against 25, then 12.5 up against 12.
  for (const b2Vec2 target : {b2Vec2(35.5f, 10), b2Vec2(10, 22.5f)}) {
    VoidOrb& o = orb();
    run(o, target, 1000);
    EXPECT_FALSE(o.found);
    EXPECT_EQ(o.animationName(), "seek");
    EXPECT_EQ(o.velocity(), b2Vec2(0, 0));
  }
}

TEST_F(VoidOrbTest, TheFieldComesThreeHundredMillisecondsAfterVoidOnAndAgainAfterAFreeze) {
  VoidOrb& o = orb();
  run(o, {20, 10}, gameClocks.frameStep);
  ASSERT_TRUE(o.found);
  EXPECT_EQ(o.animationName(), "found");
  EXPECT_EQ(o.voidDrawable->currentAnimationName(), "voidon");
  const double on = o.voidOnTime;
  EXPECT_NE(o.attachedSound, 0);
  // The field must stay away up to the 290 ms mark, and the 30 ms run afterwards carries the clock
  // past 300.
  while (gameClocks.gameClock < on + 290) {
    run(o, {20, 10}, gameClocks.frameStep);
    EXPECT_EQ(fixturesOfKind(o, 15), 0);
  }
  run(o, {20, 10}, 30);
  EXPECT_EQ(fixturesOfKind(o, 15), 1);
  EXPECT_EQ(o.burstEvent, 1);
  // Frozen: the field goes and stays gone while the freeze lasts.
  o.status = 2;
  o.switchOff();
  EXPECT_EQ(fixturesOfKind(o, 15), 0);
  EXPECT_FALSE(o.voidOn);
  // The status, and not a lack of time, is what keeps the void off here: without it the next think
  // would switch it on.
  run(o, {20, 10}, 500);
  EXPECT_FALSE(o.voidOn);
  o.status = 0;
  run(o, {20, 10}, gameClocks.frameStep);
  EXPECT_TRUE(o.voidOn);
  const double again = o.voidOnTime;
  while (gameClocks.gameClock < again + 290) {
    run(o, {20, 10}, gameClocks.frameStep);
    EXPECT_EQ(fixturesOfKind(o, 15), 0);
  }
  run(o, {20, 10}, 30);
  EXPECT_EQ(fixturesOfKind(o, 15), 1);
}

TEST_F(VoidOrbTest, AnOrbsShellStopsAnotherOrbWhoseBodyMeetsIt) {
  VoidOrb& o = orb();
  VoidOrb& other = orb();
  // Capped at 200 frames so that a field that never comes fails the assertion below and does not
  // hang the test.
  for (int n = 0; n < 200 && !o.burstDone; ++n) run(o, {20, 10}, gameClocks.frameStep);
  ASSERT_TRUE(o.burstDone);
  const b2Fixture* shell = nullptr;
  const b2Fixture* field = nullptr;
  for (const b2Fixture* f = o.body->GetFixtureList(); f; f = f->GetNext()) {
    if (fixtureKind(f) == 1) shell = f;
    if (fixtureKind(f) == 15) field = f;
  }
  ASSERT_TRUE(shell && field);
  // The other orb's body, the fixture that meets the terrain and the units.
  const b2Fixture* otherBody = nullptr;
  for (const b2Fixture* f = other.body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureMask(f) == 0x81b) otherBody = f;
  ASSERT_TRUE(otherBody);
  // Asks the filter itself, with no physics step. The core has group -6 and the shell group 0, so
  // under Box2D's usual rule the masks decide: both fixtures are category 0x1, and both masks
  // contain that bit.
  EXPECT_TRUE(worldLists.contactFilter.ShouldCollide(const_cast<b2Fixture*>(shell),
                                                     const_cast<b2Fixture*>(otherBody)));
}

TEST_F(VoidOrbTest, ALaunchedOrbPassesUnitsAndShotsAndExpires) {
  for (const bool longLife : {false, true}) {
    VoidOrb& o = orb(10);
    o.launch(30, 10, longLife);
    EXPECT_TRUE(o.invulnerable);
    EXPECT_EQ(o.kindWord, 10);
    for (const b2Fixture* f = o.body->GetFixtureList(); f; f = f->GetNext())
      EXPECT_EQ(fixtureMask(f) & 0x9u, 0u);
    // The target given here lies to the left and the launch point 20 units to the right, so a
    // positive speed proves which one it follows. At 6 units a second it covers about 3, well
    // short of arrival.
    run(o, {0, 0}, 500);
    EXPECT_NEAR(o.velocityX(), 6, 1e-4);  // steering at 6 towards its point, not the target
    EXPECT_EQ(o.facing, MathUtil::kPi);
    const double life = longLife ? 60000 : 30000;
    // The clock argument alone jumps, to 1 ms before the expiry and then 1 ms past it.
    o.think(0, 0, o.expiryTime - life + life - 1);
    EXPECT_GT(o.hp, 0);
    o.think(0, 0, o.expiryTime + 1);
    EXPECT_EQ(o.hp, -1);
  }
}

TEST_F(VoidOrbTest, ASpawnerHoldsOneOrbUntilItIsFarOrDeadThenWaitsItsCooldown) {
  auto& s = *keep(new VoidSpawner(10, 2, 3, 2, 0.1f, 0, 0));
  s.setup();
  EXPECT_EQ(s.cooldown, 3000);
  EXPECT_TRUE(s.invulnerable);
  EXPECT_EQ(fixtureCategory(s.body->GetFixtureList()), 0x10u);
  VoidOrb* first = release(s);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(soundQueued(491));
  EXPECT_EQ(s.currentOrb(), first);
  EXPECT_EQ(first->spawner(), &s);
  EXPECT_EQ(first->getPosition(), b2Vec2(10, 3.5f));
  EXPECT_EQ(first->glideDirection, b2Vec2(0, 1));
  EXPECT_TRUE(first->gliding);
  // Held: no second orb however long it waits.
  EXPECT_EQ(release(s, 6000), nullptr);
  EXPECT_EQ(s.animationName(), "idle");   // the door closed after the release
  first->setPosition(b2Vec2(10, 37.5f));  // 35.5 units away
  run(s, {0, 0}, gameClocks.frameStep);
  EXPECT_EQ(s.currentOrb(), nullptr);
  EXPECT_EQ(first->spawner(), nullptr);
  const double letGo = s.lastReleaseTime;
  VoidOrb* second = release(s);
  ASSERT_NE(second, nullptr);
  EXPECT_GE(gameClocks.gameClock - letGo, 3000);
  // A dead orb frees the spawner too.
  second->stopSound();
  EXPECT_EQ(s.currentOrb(), nullptr);
  EXPECT_EQ(s.lastReleaseTime, gameClocks.gameClock);
  // And so does a deleted one.
  VoidOrb* third = release(s);
  ASSERT_NE(third, nullptr);
  // Here the link is cut from outside, without stopSound, and the door must not keep a pointer to
  // the orb.
  unlinkObject(third);
  EXPECT_EQ(s.currentOrb(), nullptr);
}

TEST_F(VoidOrbTest, ALeftWallSpawnersOrbsGlideLeftSlowingToRest) {
  // Has to come before the door is made, since the constructor reads the difficulty when it picks
  // the cooldown of 2000.
  currentLevel.levelNumber = 3;
  auto& s = *keep(new VoidSpawner(10, 10, 3, 2, 0.1f, 0, 1));
  s.setup();
  EXPECT_EQ(s.cooldown, 2000);
  VoidOrb* o = release(s);
  ASSERT_NE(o, nullptr);
  const double start = o->glideBegin;
  o->think(0, 0, start);
  EXPECT_NEAR(o->velocityX(), -15, 1e-4);
  o->think(0, 0, start + 250);
  // Halfway through the 500 ms glide, half of the 15 is left.
  EXPECT_NEAR(o->velocityX(), -7.5f, 1e-3);
  EXPECT_TRUE(o->found);
  o->think(0, 0, start + 501);
  EXPECT_FALSE(o->gliding);
  EXPECT_TRUE(o->voidOn);
  std::istringstream line(s.spawnCommand());
  std::string word;
  std::vector<std::string> words;
  while (line >> word) words.push_back(word);
  ASSERT_EQ(words.size(), 15u);
  EXPECT_EQ(words[5], "110");
  // words[0] is the line's leading word, so the twelfth place, the direction code, has index 12.
  EXPECT_EQ(words[12], "1");
}

TEST_F(VoidOrbTest, TheStateLineCarriesEachEventOnce) {
  VoidOrb& host = orb();
  VoidOrb& peer = orb();
  run(host, {20, 10}, 400);
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  std::string line = host.writeSync();
  EXPECT_EQ(line.substr(line.size() - 4), " 1 1") << line;
  // Cutting at the first line's length works because the host has not moved between the two writes
  // and each event is one digit.
  EXPECT_EQ(host.writeSync().substr(line.size() - 4), " 0 0");
  std::string rest = line.substr(head.size());
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_TRUE(peer.voidOn);
  EXPECT_TRUE(peer.burstDone);
  EXPECT_EQ(fixturesOfKind(peer, 15), 1);
  EXPECT_EQ(peer.voidDrawable->currentAnimationName(), "voidon");
  host.switchOff();
  line = host.writeSync();
  rest = line.substr(head.size());
  cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_FALSE(peer.voidOn);
  EXPECT_EQ(fixturesOfKind(peer, 15), 0);
  EXPECT_EQ(peer.syncEvent, 0);  // the peer sends nothing back
}

TEST_F(VoidOrbTest, ARepeatedStateLineGivesThePeersOrbOneFieldOnly) {
  VoidOrb& host = orb();
  VoidOrb& peer = orb();
  run(host, {20, 10}, 400);
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  const std::string line = host.writeSync();
  ASSERT_EQ(line.substr(line.size() - 4), " 1 1") << line;
  int fixtures = 0;
  for (int i = 0; i < 20; ++i) {  // the same line again and again, as a hostile peer may send it
    std::string rest = line.substr(head.size());
    char* cursor = rest.data();
    peer.readSync(&cursor);
    // The count after the first line is the baseline that the other 19 must leave alone.
    if (i == 0)
      for (const b2Fixture* f = peer.body->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
  }
  int now = 0;
  for (const b2Fixture* f = peer.body->GetFixtureList(); f; f = f->GetNext()) ++now;
  EXPECT_EQ(now, fixtures);
  EXPECT_EQ(fixturesOfKind(peer, 15), 1);
}

TEST_F(VoidOrbTest, TheOrbDrawsInItsBatchRedWhileItsHitFlashLastsAndTheSpawnerInItsOwn) {
  // Situation -> the layer and red factor of both of the orb's draws.
  const struct {
    const char* name;
    bool gliding, flash;
    int layer;
    float red;
  } cases[] = {{"seeking", false, false, 2, 1}, {"gliding", true, false, 0, 1}, {"hit", false, true, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VoidOrb& o = orb();
    auto art = std::make_unique<enemy_testing::RecordingDrawable>();
    enemy_testing::RecordingDrawable* field = art.get();
    o.voidDrawable = std::move(art);
    // Without this the overlay would not be drawn and its recorder would stay empty.
    o.voidOn = true;
    enemy_testing::RecordingDrawable* body = enemy_testing::recordArt(o);
    o.gliding = c.gliding;
    drawPassState.flashActive = c.flash;
    o.draw(gameClocks.gameClock, 1);
    drawPassState.flashActive = 0;
    EXPECT_EQ(field->layers, std::vector<int>{c.layer});
    EXPECT_EQ(body->layers, std::vector<int>{c.layer});
    EXPECT_EQ(field->shiftRed, std::vector<float>{c.red});
    EXPECT_EQ(body->shiftRed, std::vector<float>{c.red});
    EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0);
    EXPECT_EQ(drawState.colorMode, 0);
  }
  auto& s = *keep(new VoidSpawner(10, 2, 3, 2, 0.1f, 0, 0));
  s.setup();
  enemy_testing::RecordingDrawable* art = enemy_testing::recordArt(s);
  s.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(art->layers, std::vector<int>{1});
  EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0);
}

}  // namespace
