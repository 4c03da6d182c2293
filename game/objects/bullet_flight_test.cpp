// Flight, impact, aiming and the four object-like kinds over stepped frames.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/objects/objects_test_support.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {
constexpr float kPi = 3.14159265f;

// The least that makes a concrete unit: it draws and sets up nothing, and serves as an owner or a
// target.
class Unit : public sUnit {
 public:
  Unit(b2World* w, float x, float y) : sUnit(w, b2_dynamicBody, x, y, 1, 1) {}
  void draw(double, int) override {}
  void setup() override {}
};

// A drawable that plays what the test says and notes how it was drawn.
class Probe : public spineDraw::GameDrawable {
 public:
  int currentAnimation(unsigned) override { return playing; }
  std::string currentAnimationName() override { return name; }
  void setRootRotation(float degrees) override { root = degrees; }
  bool playAnimationIndex(int number, bool, unsigned) override {
    playing = number;
    return true;
  }
  // Copies the batch layer and the tint while the draw is running, because the caller may put
  // these globals back before a test can look.
  spineDraw::Vec2 draw(float, float, bool, bool, bool, float, bool, bool, bool, float, int) override {
    ++draws;
    layer = spineDraw::quadBatching.drawLayer;
    tinted = drawState.tintOn;
    tint = drawState.tint;
    return {};
  }
  // Starts in animation 1 as a shot in plain flight; layer -1 means it has not been drawn yet.
  int playing = 1, draws = 0, layer = -1;
  std::string name;
  float root = 0;
  bool tinted = false;
  std::array<float, 5> tint{};
};

// Swaps the bullet's own look for a probe. The bullet owns it, so the reference holds only while
// the bullet keeps that drawable.
Probe& probe(sBullet& b) {
  auto p = std::make_unique<Probe>();
  Probe& r = *p;
  b.drawable = std::move(p);
  return r;
}

// Counts the requests for one sound. The fixture does not empty the queue, so tests compare with a
// count taken beforehand.
int soundsQueued(int id) {
  int n = 0;
  for (const SoundRequest& r : SoundSystem::queued()) n += r.index == id ? 1 : 0;
  return n;
}

// Gives each test a world without gravity, a clock at 10000 ms and a fixed random seed, so that
// speeds change only by the flight rules and rolls repeat from run to run.
class Flight : public ::testing::Test {
 protected:
  void SetUp() override {
    gameClocks.gameClock = 10000;
    gameClocks.frameStep = 17;
    crt::srand(11);
    world.SetGravity(b2Vec2(0, 0));
    // The filter is the game's own, so contacts in these tests are decided as they are in play.
    world.SetContactFilter(&worldLists.contactFilter);
  }
  void TearDown() override {
    // The shots have bodies in this fixture's world, so the lists are emptied here, while that
    // world still exists.
    for (auto* list : {&pendingEnemyShots, &pendingPlayerShots, &enemyShots, &worldLists.playerShots})
      list->clear();
    worldLists.effectsFront.clear();
    netSession.outgoingLines.clear();
    worldLists.attackPoints.clear();
    // One test raises this global; left as it was, it would scale the damage in later ones.
    bulletRules.runDamageMultiplier = 0;
  }
  // Steps the world and the bullet by `ms` in frames of `step`.
  void fly(sBullet& b, double ms, double step, float ownerX = 0, float ownerY = 0) {
    // The clock moves first, then the physics, then the bullet, so each flight step sees the new
    // time and position. The small slack keeps rounding from adding a frame: 289 ms in frames of
    // 17 is exactly 17 steps.
    for (double t = 0; t < ms - 1e-9; t += step) {
      gameClocks.gameClock += step;
      gameClocks.frameStep = step;
      world.Step(static_cast<float>(step / 1000), 8, 3);
      b.flightStep(step, ownerX, ownerY);
    }
  }
  // Declared before the units so that it is destroyed after them; their bodies live in it.
  b2World world{b2Vec2(0, 0)};
  Unit enemy{&world, 0, 0};
  sPlayer player{&world, 0, 0, 0.1f, 1, -1, 0};
};

// At 720 degrees a second, 17 ms turn the shot by 12.24 degrees and 50 ms by 36; 200 ms still give
// 36. The cap is on the turn alone: braking uses the whole step, so 200 ms would take off 30 and
// the speed of 10 ends at zero.
TEST_F(Flight, HomingTurnsAt720DegreesASecondWithALongFrameCountedAs50Ms) {
  const struct {
    double step;
    float turned;
  } cases[] = {{17, 12.24f}, {50, 36}, {200, 36}};
  Unit target(&world, 0, 100);  // straight above: 90 degrees away from heading 0
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    sBullet b(&world, &enemy, 223, -1, 0, gameClocks.gameClock);
    b.setBodyVelocity(10, 0);
    b.angle = 0;
    b.target = &target;
    b.flightStep(c.step, 0, 0);
    EXPECT_NEAR(b.angle, c.turned, 1e-3f);
    // It loses 150 units per second of speed per second while it turns.
    EXPECT_NEAR(b.velocity().Length(), std::max(0.0, 10 - c.step / 1000 * 150), 1e-3);
  }
  // A lock-on kind whose target lies in its heading locks at once and stops.
  Unit ahead(&world, 50, 0);
  sBullet lock(&world, &enemy, 237, -1, 0, gameClocks.gameClock);
  lock.setBodyVelocity(5, 0);
  lock.angle = 0;
  lock.target = &ahead;
  lock.flightStep(17, 0, 0);
  EXPECT_TRUE(lock.secondPhase);
  EXPECT_FLOAT_EQ(lock.velocity().Length(), 0);
}

TEST_F(Flight, BoomerangFliesOutTurnsAndComesBackAtItsLaunchSpeed) {
  // Facing 0 throws to the left here, hence the negative auxX below.
  player.facing = 0;
  sBullet b(&world, &player, 61, 0, 0, gameClocks.gameClock);
  ASSERT_EQ(b.target, &player);
  EXPECT_TRUE(b.secondPhase);
  EXPECT_FLOAT_EQ(b.auxX, -33.75f);
  // 17 frames end at 289 ms, just short of the 300 at which the turn begins.
  fly(b, 289, 17);
  EXPECT_NEAR(b.velocity().x, -33.75f, 1e-2f);  // still flying out
  // Now 629 ms after the launch, past the 600 at which the half turn is complete.
  fly(b, 340, 17);
  // Turned over 300 ms: it flies straight back at 33.75.
  EXPECT_NEAR(b.velocity().Length(), 33.75f, 1e-2f);
  // The way home as a unit vector; its dot product with the unit velocity is 1 only when both
  // point the same way.
  b2Vec2 home = b2Vec2(0, 1) - b.getPosition(), v = b.velocity();
  home.Normalize();
  v.Normalize();
  EXPECT_NEAR(b2Dot(home, v), 1, 1e-2f);  // straight at the point above its owner
  EXPECT_FALSE(b.blockedByTerrain);
  // Far more time than the way back needs at 33.75 units a second.
  fly(b, 2000, 17);
  EXPECT_TRUE(b.dead);  // within 0.5 of the point a unit above its owner
}

TEST_F(Flight, ATornadoChildCirclesItsOwnerOncePerSecond) {
  // This weapon together with this augment makes the shot a tornado child, which the assertion
  // below confirms before the circling is tested.
  player.equippedWeapons = {160, 0, 0};
  player.equippedAugments = {175, 0, 0};
  sBullet b(&world, &player, 160, 0, 0, gameClocks.gameClock);
  ASSERT_TRUE(b.isTornadoChild());
  const float startAngle = b.angle;
  const float ox = 4, oy = 2;
  // Four quarter turns: ten frames of 25 ms turn it by 9 degrees each. The distance is checked
  // after every quarter, against a centre one unit above the owner.
  for (int i = 0; i < 4; ++i) {
    fly(b, 250, 25, ox, oy);
    const b2Vec2 at = b.getPosition();
    EXPECT_NEAR(b2Distance(at, b2Vec2(ox, oy + 1)), 3, 1e-3f);
  }
  // The angle is not wrapped, so a full turn shows as a difference of 360 instead of vanishing.
  EXPECT_NEAR(b.angle, startAngle - 360, 1e-2f);
  // It follows a moving owner.
  fly(b, 25, 25, ox + 10, oy);
  EXPECT_NEAR(b2Distance(b.getPosition(), b2Vec2(ox + 10, oy + 1)), 3, 1e-3f);
}

TEST_F(Flight, Kind177KeepsItsSpeedAndEndsBelowHalfAUnit) {
  sBullet b(&world, &enemy, 177, -1, 0, gameClocks.gameClock);
  // Half its launch speed of 10, so the step must bring it back up.
  b.setBodyVelocity(-5, 0);
  b.flightStep(17, 0, 0);
  EXPECT_NEAR(b.velocity().Length(), 10, 1e-4f);  // back up to its launch speed
  // Below the limit of 0.5 the shot is not sped up but ended: its lifetime of 5000 ms comes off
  // the expiry.
  b.setBodyVelocity(0.2f, 0);
  const double expiry = b.expiryTime;
  b.flightStep(17, 0, 0);
  EXPECT_FLOAT_EQ(b.lifetime, 0);
  EXPECT_DOUBLE_EQ(b.expiryTime, expiry - 5000);
}

TEST_F(Flight, RecordsOfTheTenfoldShotsAndPoweredDamage) {
  sBullet b(&world, &enemy, 14, -1, 0, gameClocks.gameClock);
  // With this flag about one hit in ten does ten times the damage. Of 1000 rolls some 100 are
  // expected, and the bounds of 60 and 140 lie about four standard deviations away.
  b.modifierFlags = 0x800;
  int tenfold = 0;
  for (int i = 0; i < 1000; ++i) {
    const HitInfo r = b.makeDamage(HitInfo{}, false);
    ASSERT_TRUE(r.amount == 1000 || r.amount == 10000);
    tenfold += r.amount == 10000 ? 1 : 0;
  }
  EXPECT_GT(tenfold, 60);
  EXPECT_LT(tenfold, 140);
  // These two bits together must give status 2 for 30 seconds, along with the bullet's kind and
  // its owner's id.
  b.modifierFlags = 0x20 | 0x8;
  HitInfo frozen = b.makeDamage(HitInfo{}, false);
  EXPECT_EQ(frozen.statusCode, 2);
  EXPECT_DOUBLE_EQ(frozen.statusDuration, 30000);
  EXPECT_EQ(frozen.damageKind, 14);
  EXPECT_EQ(frozen.source, b.ownerId);
  // The multiplier is added on top of the base and only when the second argument is true: 1000 *
  // (1 + 2) = 3000, otherwise 1000.
  bulletRules.runDamageMultiplier = 2;
  b.modifierFlags = 0;
  EXPECT_EQ(b.makeDamage(HitInfo{}, false).amount, 1000);
  EXPECT_EQ(b.makeDamage(HitInfo{}, true).amount, 3000);

  sBullet plain(&world, &enemy, 14, -1, 0, gameClocks.gameClock);
  // One level raises 1000 to 1500 and marks the shot as powered.
  plain.applyPowerLevel(1);
  EXPECT_EQ(plain.attackPower, 1500);
  EXPECT_TRUE(plain.powered);
  sBullet power(&world, &enemy, 152, -1, 0, gameClocks.gameClock);  // a power attack keeps its damage
  power.applyPowerLevel(1);
  EXPECT_EQ(power.attackPower, 700);

  // Kind 163's fan: four directions 45 degrees apart, each at half damage.
  float last = 0;
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    sBullet fan(&world, &enemy, 163, -1, 0, gameClocks.gameClock);
    fan.setBodyVelocity(-5, 0);
    fan.applyPowerLevel(level);
    EXPECT_EQ(fan.attackPower, 1250);
    const b2Vec2 v = fan.velocity();
    const float a = std::atan2(v.y, v.x) * 180 / kPi;
    if (level > 0) {
      // The remainder brings the difference into -180 to 180, so a step across the seam of atan2
      // still counts as 45: from -135 to 180 the plain difference is -315.
      EXPECT_NEAR(std::remainder(last - a, 360.0f), 45, 1e-3f);
    }
    last = a;
  }
}

TEST_F(Flight, ReflectionTurnsTheVelocityOnceAndAlwaysSounds) {
  sBullet b(&world, &enemy, 223, -1, 0, gameClocks.gameClock);
  // Against the normal (0, 1) only the vertical part turns over: (3, -4) becomes (3, 4).
  b.setBodyVelocity(3, -4);
  const double expiry = b.expiryTime;
  const int before = soundsQueued(473);
  b.reflect(0, 1, 9);
  EXPECT_FLOAT_EQ(b.velocity().x, 3);
  EXPECT_FLOAT_EQ(b.velocity().y, 4);
  EXPECT_DOUBLE_EQ(b.expiryTime, expiry + 1000);
  // A reflected shot has changed whom it meets: every fixture must now have category bit 0x8 and
  // mask bit 0x1.
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_TRUE(fixtureCategory(f) & 0x8);
    EXPECT_TRUE(fixtureMask(f) & 0x1);
  }
  gameClocks.gameClock += 20;
  b.reflect(0, -1, 10);  // within 50 ms: refused
  EXPECT_FLOAT_EQ(b.velocity().y, 4);
  // The 50 ms are over by now, so it is the contact number 9, the same as in the last accepted
  // reflection, that refuses the next call.
  gameClocks.gameClock += 100;
  b.reflect(0, -1, 9);  // the same contact: refused
  EXPECT_FLOAT_EQ(b.velocity().y, 4);
  // A new contact after the wait is accepted and turns the shot down again.
  b.reflect(0, -1, 11);
  EXPECT_FLOAT_EQ(b.velocity().y, -4);
  // Four calls and four sounds, although two of them were refused.
  EXPECT_EQ(soundsQueued(473) - before, 4);
  // Kind 31 is not reflected at all, so it makes no sound either.
  sBullet never(&world, &enemy, 31, -1, 0, gameClocks.gameClock);
  never.reflect(0, 1, 1);
  EXPECT_EQ(soundsQueued(473) - before, 4);
}

TEST_F(Flight, Kind279SplitsOnceIntoTwoAtRightAngles) {
  sBullet b(&world, &enemy, 279, -1, 0, gameClocks.gameClock);
  // Only the direction of the stored launch velocity counts: from (2, 0) the children fly straight
  // up and down at 15.
  b.startVelX = 2, b.startVelY = 0;
  b.expire(true);
  ASSERT_EQ(pendingEnemyShots.size(), 2u);
  for (sBullet* child : pendingEnemyShots) {
    EXPECT_TRUE(child->secondPhase);
    EXPECT_NEAR(std::fabs(child->velocity().y), 15, 1e-4f);
    EXPECT_NEAR(child->velocity().x, 0, 1e-4f);
  }
  // The second phase marks a child, so when it ends in turn the list must still hold two.
  pendingEnemyShots[0]->expire(true);
  EXPECT_EQ(pendingEnemyShots.size(), 2u);  // children do not split again
}

TEST_F(Flight, AimByInputAndFaceVelocity) {
  const struct {
    int kind;
    bool up, down, left, right, upRight;
    int spread;
    int code;
    bool changed;
  } cases[] = {
      {14, false, false, false, true, false, 1, 0, true},
      {14, true, false, false, false, false, 0, 1, true},
      {14, false, true, true, false, false, 0, 3, true},
      {150, false, false, false, true, false, 0, 0, false},
      {150, false, false, true, false, false, 0, 0, false},
      {150, false, false, false, false, true, 0, 1, true},
      {159, true, false, false, false, false, 0, 0, false},
      {159, true, false, false, true, false, 0, 2, true},
      {14, false, false, false, false, false, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.code);
    sBullet b(&world, &player, c.kind, 0, 0, gameClocks.gameClock);
    // The state before the input; a change in any of the three counts as aimed.
    const float vx = b.startVelX, vy = b.startVelY, a = b.angle;
    const int code = b.aimByInput(c.up, c.down, c.left, c.right, false, c.upRight, false, false, c.spread);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(b.startVelX != vx || b.startVelY != vy || b.angle != a, c.changed);
  }
  // Right alone with spread step 1: 45 degrees above the horizontal.
  sBullet fork(&world, &player, 14, 0, 0, gameClocks.gameClock);
  // The speed of 33.75 is kept and split evenly, about 23.86 each way. The angle comes out as -45
  // because it runs opposite to the direction of the velocity.
  fork.aimByInput(false, false, false, true, false, false, false, false, 1);
  EXPECT_NEAR(fork.startVelX, 33.75f * std::cos(kPi / 4), 1e-3f);
  EXPECT_NEAR(fork.startVelY, 33.75f * std::sin(kPi / 4), 1e-3f);
  EXPECT_NEAR(fork.angle, -45, 1e-3f);

  baseDirectionTable();
  sBullet flame(&world, &player, 150, 0, 0, gameClocks.gameClock);
  // Down and up both end at 90 degrees for this kind; only the aiming flag tells them apart.
  flame.setBodyVelocity(0, -10);
  flame.faceVelocity();
  EXPECT_NEAR(flame.angle, 90, 1e-4f);
  EXPECT_TRUE(flame.aiming);
  flame.setBodyVelocity(0, 10);
  flame.faceVelocity();
  EXPECT_NEAR(flame.angle, 90, 1e-4f);
  EXPECT_FALSE(flame.aiming);
  flame.setBodyVelocity(0, 0);
  flame.faceVelocity();  // at rest: the base turn alone
  EXPECT_NEAR(flame.angle, 90, 1e-4f);

  float rgb[3];
  // No turn and factors of 1 must give the colour back unchanged.
  hueShiftColour(0.2f, 0.4f, 0.6f, 0, 1, 1, rgb);
  EXPECT_NEAR(rgb[0], 0.2f, 1e-3f);
  EXPECT_NEAR(rgb[2], 0.6f, 1e-3f);
  // Turning pure red by 90 degrees leaves the range from 0 to 1 at both ends, and the result must
  // not be clamped.
  hueShiftColour(1, 0, 0, 90, 1, 1, rgb);
  EXPECT_NEAR(rgb[0], 0.467f, 1e-3f);
  EXPECT_NEAR(rgb[1], -0.029f, 1e-3f);
  EXPECT_NEAR(rgb[2], 1.549f, 1e-3f);
}

TEST_F(Flight, ClockLaserChargesThenFiresAlongItsAngle) {
  // The beam's tiles are drawn by a recording look.
  const platform_testing::AtScopeEnd cleanUp([] { fxRegistry.prototypes[354].reset(); });
  // Must be in the registry before the laser is built, so that its tile drawable is one that
  // records where it is drawn.
  fxRegistry.prototypes[354] = std::make_unique<objects_testing::NamedDrawable>();
  ClockLaser laser(&world, &enemy, gameClocks.gameClock);
  EXPECT_TRUE(laser.held);  // enemy-side: parked until released
  // Two calls in a row show that the angle is set and not added: the result is 180, not 270.
  laser.setAngle(90);
  laser.setAngle(180);
  EXPECT_FLOAT_EQ(laser.angle, 180);
  laser.hold(1000, true);
  // Held, it is not drawn; it charges from its release.
  gameClocks.gameClock += 1001;
  laser.flightStep(1001, 0, 0);
  ASSERT_FALSE(laser.held);
  ASSERT_TRUE(laser.tileDrawable);
  const auto& tiles = static_cast<objects_testing::NamedDrawable&>(*laser.tileDrawable).drawnAt;
  // The charge lasts 300 ms from the release, and the two draws lie one millisecond to either side
  // of it.
  laser.draw(gameClocks.gameClock + 299, 1);
  EXPECT_TRUE(tiles.empty());  // still charging
  EXPECT_FALSE(laser.secondPhase);
  laser.draw(gameClocks.gameClock + 301, 1);
  EXPECT_TRUE(laser.secondPhase);
  ASSERT_EQ(tiles.size(), 34u);
  const b2Vec2 at = laser.getPosition();
  // At 180 degrees the beam runs to the left, one tile per unit, with the first tile one unit out
  // from the centre.
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(tiles[i].first, at.x - static_cast<float>(i + 1), 1e-3f);
    EXPECT_NEAR(tiles[i].second, at.y, 1e-3f);
  }
  // Counted from the laser's creation 1001 ms ago: 500 ms of its own plus the 1000 it was held.
  EXPECT_DOUBLE_EQ(laser.expiryTime, gameClocks.gameClock - 1001 + 500 + 1000);
  laser.die(4);
  EXPECT_EQ(laser.state, 4);
  laser.die(4);  // a second die changes nothing
  EXPECT_EQ(laser.state, 4);
}

// A drawable that plays animations by name and reports "destroy" once it shows it.
class Exit : public spineDraw::GameDrawable {
 public:
  bool playAnimation(std::string n, bool) override {
    name = std::move(n);
    ++plays;
    return true;
  }
  std::string currentAnimationName() override { return name; }
  // Reports an end only for "destroy", so a test decides when the exit is over by setting the
  // name.
  bool update(double) override { return name == "destroy"; }
  // Notes the batch group in force at each draw, since the group changes between the tiles and the
  // centre.
  spineDraw::Vec2 draw(float, float, bool, bool, bool, float, bool, bool batched, bool, float, int) override {
    layers.push_back(spineDraw::quadBatching.drawLayer);
    batches += batched ? 1 : 0;
    return {};
  }
  std::string name;
  int plays = 0;
  // One entry per draw, so its size is also the number of draws.
  std::vector<int> layers;  // the batch group of each draw
  int batches = 0;          // draws queued in the sprite batch
};

TEST_F(Flight, ClockLaserExitsThroughItsAnimationsAndGoesAtDestroy) {
  const platform_testing::Restore layer(spineDraw::quadBatching.drawLayer);
  // Which of the two drawables reaches "destroy" first.
  for (const bool tileFirst : {false, true}) {
    SCOPED_TRACE(tileFirst ? "tile first" : "centre first");
    ClockLaser laser(&world, &enemy, gameClocks.gameClock);
    auto centre = std::make_unique<Exit>(), tile = std::make_unique<Exit>();
    // References taken before the laser becomes the owner; they stay good while it keeps both
    // drawables.
    Exit &c = *centre, &t = *tile;
    laser.drawable = std::move(centre);
    laser.tileDrawable = std::move(tile);
    // A stale group that must reach neither the tiles nor the centre, and must not be there after
    // the draw.
    spineDraw::quadBatching.drawLayer = 3;  // left over from an earlier draw
    laser.draw(gameClocks.gameClock + 301, 1);
    EXPECT_EQ(c.name, "center");
    // All 35 draws go to the sprite batch: the tiles in group 0, the centre over them in group 1.
    EXPECT_EQ(c.layers, std::vector<int>{1});
    EXPECT_EQ(t.layers, std::vector<int>(34, 0));
    EXPECT_EQ(c.batches, 1);
    EXPECT_EQ(t.batches, 34);
    EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0);
    laser.die(4);
    EXPECT_EQ(laser.state, 4);
    EXPECT_EQ(c.name, "exitcenter");
    EXPECT_EQ(t.name, "exittile");
    EXPECT_FALSE(laser.dead);  // it waits for its exit
    laser.draw(gameClocks.gameClock + 320, 1);
    EXPECT_FALSE(laser.dead);
    // Both drawables are counted together, so one restart of the exit shows as two more plays.
    const int plays = c.plays + t.plays;
    laser.die(4);
    EXPECT_EQ(c.plays + t.plays, plays);  // a second die(4) changes nothing
    laser.die(2);
    EXPECT_EQ(c.plays + t.plays, plays + 2);  // another kind restarts the exit once
    // The restart by another kind of death does not change the state that the first one set.
    EXPECT_EQ(laser.state, 4);
    laser.die(4);
    EXPECT_EQ(c.plays + t.plays, plays + 2);
    (tileFirst ? t : c).name = "destroy";
    // Either drawable reaching its end is enough to remove the laser, whichever of the two it is.
    laser.draw(gameClocks.gameClock + 340, 1);
    EXPECT_TRUE(laser.dead);
  }
}

TEST_F(Flight, CloudPlatformLeavesNoBatchLayerAndGoesAtDestroy) {
  const platform_testing::Restore layer(spineDraw::quadBatching.drawLayer);
  CloudPlatform cloud(&world, &player, true, gameClocks.gameClock);
  auto art = std::make_unique<Exit>();
  Exit& a = *art;
  cloud.drawable = std::move(art);
  a.name = "idle";
  // Another stale group: the draw must leave 0 behind, not 2.
  spineDraw::quadBatching.drawLayer = 2;
  cloud.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0);
  // Dying only starts the despawn animation; the cloud stays until a draw finds it finished.
  cloud.die(4);
  EXPECT_EQ(a.name, "despawn");
  EXPECT_FALSE(cloud.dead);
  cloud.draw(gameClocks.gameClock + 10, 1);
  EXPECT_FALSE(cloud.dead);
  // Stands for the despawn animation having run out; the next draw must then remove the cloud.
  a.name = "destroy";
  cloud.draw(gameClocks.gameClock + 20, 1);
  EXPECT_TRUE(cloud.dead);
}

TEST_F(Flight, CloudPlatformTellsDespawnsAndDropsItsRiders) {
  gameClocks.gameClock = 10000;
  CloudPlatform cloud(&world, &player, false, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(cloud.angle, 90);
  EXPECT_NEAR(cloud.body->GetAngle(), kPi / 2, 1e-5f);
  // 4000 ms after its creation at 10000.
  EXPECT_DOUBLE_EQ(cloud.expiryTime, 14000);
  EXPECT_EQ(cloud.attackPower, 0);
  ASSERT_NE(cloud.attachedBody, nullptr);
  cloud.die(4);
  // The riders stand on the attached body, so it is that body's fixtures that must lose bit 0x2,
  // and already at the death rather than at the end of the animation.
  for (const b2Fixture* f = cloud.attachedBody->GetFixtureList(); f; f = f->GetNext())
    EXPECT_FALSE(fixtureMask(f) & 0x2);  // a rider falls through at once
}

// With art each of these waits for its exit animation; without any there is
// none to wait for, so its death removes it at once, and only once.
TEST_F(Flight, WithoutArtTheLaserTheCloudAndTheBoltGoAtTheirDeath) {
  const struct {
    const char* what;
    // A factory instead of a finished shot, so that each case is built when its turn comes and
    // takes the clock of that moment.
    std::function<std::unique_ptr<sBullet>()> make;
  } cases[] = {
      {"clock laser",
       [&] {
         auto laser = std::make_unique<ClockLaser>(&world, &enemy, gameClocks.gameClock);
         // The laser has a second drawable beside the common one; left in place, it would give the
         // death an exit to wait for.
         laser->tileDrawable.reset();
         return std::unique_ptr<sBullet>(std::move(laser));
       }},
      {"cloud",
       [&] {
         return std::unique_ptr<sBullet>(new CloudPlatform(&world, &player, true, gameClocks.gameClock));
       }},
      {"bolt",
       [&] {
         auto bolt = std::make_unique<RaijinShot>(&world, &player, false, gameClocks.gameClock, 0, 0);
         // The bolt keeps its art in separate pieces, so all of them have to go.
         for (auto& piece : bolt->segments) piece.reset();
         return std::unique_ptr<sBullet>(std::move(bolt));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<sBullet> shot = c.make();
    // Takes away the drawable that all three have in common, after each factory has removed the
    // extra ones.
    shot->drawable.reset();
    shot->die(4);
    EXPECT_TRUE(shot->dead);
    EXPECT_DOUBLE_EQ(shot->deathTime, gameClocks.gameClock);
    EXPECT_EQ(shot->state, 4);
    // Moves the clock so that a second death, if it were counted, would show as a later deathTime.
    gameClocks.gameClock += 100;
    shot->die(4);
    EXPECT_DOUBLE_EQ(shot->deathTime, gameClocks.gameClock - 100);  // a second death changes nothing
    shot->draw(gameClocks.gameClock, 1);                            // nor does a draw without art
  }
}

TEST_F(Flight, FreezeWaveTrailAtMostEvery33Ms) {
  gameClocks.gameClock = 5000;
  FreezeWave wave(&world, &player, 0, gameClocks.gameClock);
  EXPECT_EQ(wave.kind, 176);
  EXPECT_EQ(wave.deathAnimation4, "outro");
  for (int i = 0; i < 10; ++i) {
    // Draws come 10 ms apart, so the gap first exceeds 33 ms at every fourth draw.
    gameClocks.gameClock += 10;
    wave.draw(gameClocks.gameClock, 1);
  }
  // At 5010, 5050 and 5090 (each more than 33 ms after the last).
  EXPECT_EQ(worldLists.effectsFront.size(), 3u);
  // The look mirrors with the sign of the horizontal speed, and it is the draw that updates it.
  wave.setBodyVelocity(-3, 0);
  wave.draw(gameClocks.gameClock, 1);
  EXPECT_TRUE(wave.flipped);
  wave.setBodyVelocity(3, 0);
  wave.draw(gameClocks.gameClock, 1);
  EXPECT_FALSE(wave.flipped);
}

TEST_F(Flight, RaijinPiecesTrailTheTipFiftyMsApart) {
  // Each piece gets art that records where it is drawn: tip, then each
  // trailing piece and its mirror, from the shot's position.
  const auto drawnOffsets = [](RaijinShot& shot, double clock) {
    // Plain pointers to the new art, which the shot owns. Each call puts in fresh pieces, so
    // earlier draws are not counted again.
    std::array<objects_testing::NamedDrawable*, 3> art{};
    for (std::size_t i = 0; i < art.size(); ++i) {
      auto d = std::make_unique<objects_testing::NamedDrawable>();
      art[i] = d.get();
      shot.segments[i] = std::move(d);
    }
    shot.draw(clock, 1);
    const b2Vec2 at = shot.getPosition();
    std::vector<b2Vec2> out;
    // Collects piece by piece, so the tip comes first and each trailing piece is followed by its
    // mirror.
    for (const auto* d : art)
      for (const auto& [x, y] : d->drawnAt) out.emplace_back(x - at.x, y - at.y);
    return out;
  };
  RaijinShot upright(&world, &player, false, 1000, 0, 0);
  EXPECT_TRUE(drawnOffsets(upright, 1000).empty());  // nothing at the time stamp itself
  // After 120 ms the pieces due at 50 and 100 ms are out, which makes the tip and two pairs.
  const std::vector<b2Vec2> drawn = drawnOffsets(upright, 1120);
  // Each pair lies 1.5 further behind the tip than the one before and 0.5 further out to either
  // side; the upright bolt trails upwards.
  const std::vector<b2Vec2> expected = {{0, 0}, {0.5f, 1.5f}, {-0.5f, 1.5f}, {1, 3}, {-1, 3}};
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-5f);
    EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-5f);
  }
  RaijinShot sideways(&world, &player, true, 1000, 0, 1);
  EXPECT_FLOAT_EQ(sideways.width, 3);
  // Flying to the right the trail lies to the left, and the pairs spread up and down instead of
  // sideways.
  sideways.setBodyVelocity(35, 0);
  const std::vector<b2Vec2> right = drawnOffsets(sideways, 1120);
  ASSERT_EQ(right.size(), 5u);
  EXPECT_NEAR(right[1].x, -1.5f, 1e-5f);
  EXPECT_NEAR(right[2].y, -0.5f, 1e-5f);
  sideways.setBodyVelocity(-35, 0);
  const std::vector<b2Vec2> left = drawnOffsets(sideways, 1120);
  ASSERT_EQ(left.size(), 5u);
  // Index 3 is the second pair, twice 1.5 behind, now on the right because the bolt flies left.
  EXPECT_NEAR(left[3].x, 3, 1e-5f);
  upright.die(4);
  EXPECT_EQ(upright.state, 4);
  upright.die(4);
  EXPECT_EQ(upright.state, 4);
}

TEST_F(Flight, PlayerBeamsBrakeAndTurnBackThenFaceByTheirStoredVelocity) {
  sBullet beam(&world, &player, 152, -1, 0, gameClocks.gameClock);
  beam.motionFlags = static_cast<std::int32_t>(kPlayerSideBit);  // the table fixes 152 to the enemy side
  Probe& look = probe(beam);
  beam.startVelX = 20, beam.startVelY = 0;
  beam.startTime = gameClocks.gameClock;
  // The speed falls in a straight line from 20 to zero at 500 ms and on below it: 10 after 250 ms,
  // -10 after 750. The draw takes its time as an argument, so the game clock can stay put.
  beam.draw(gameClocks.gameClock + 250, 0);
  EXPECT_NEAR(beam.velocity().x, 10, 1e-3f);
  EXPECT_NEAR(beam.storedVelocity.x, 10, 1e-3f);
  beam.draw(gameClocks.gameClock + 750, 0);  // past the stop it flies back
  EXPECT_NEAR(beam.velocity().x, -10, 1e-3f);

  // Opened (animation 4): the speed stays, the look follows the stored velocity.
  const struct {
    // The angle is the direction of flight plus 180 and is not wrapped: (1, 1) gives 45 + 180 =
    // 225 and (-1, -1) gives 225 + 180 = 405. The offset is 0.3 against the horizontal direction,
    // and -0.5 upright only when flying up.
    float vx, vy, angle, ox, oy;
  } cases[] = {{1, 1, 225, -0.3f, -0.5f}, {1, -1, 135, -0.3f, 0},    {0, -1, 90, 0, 0},
               {0, 1, 270, 0, -0.5f},     {-1, 1, 315, 0.3f, -0.5f}, {-1, 0, 360, 0.3f, 0},
               {-1, -1, 405, 0.3f, 0},    {1, 0, 180, -0.3f, 0}};
  look.playing = 4;
  beam.animationIndex = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    beam.storedVelocity.Set(c.vx, c.vy);
    // Set beforehand so that the check below proves the draw clears it.
    beam.flipped = true;
    beam.draw(gameClocks.gameClock + 100, 0);
    EXPECT_EQ(beam.angle, c.angle);
    EXPECT_EQ(look.root, c.angle);
    EXPECT_FALSE(beam.flipped);
    EXPECT_FLOAT_EQ(look.offsetX, c.ox);
    EXPECT_FLOAT_EQ(look.offsetY, c.oy);
    // The draw reads the stored velocity but must not change it, or later frames would lose their
    // direction.
    EXPECT_FLOAT_EQ(beam.storedVelocity.x, c.vx);
  }

  // Kind 31 leaves the rules while it plays its outro.
  sBullet lance(&world, &player, 31, -1, 0, gameClocks.gameClock);
  lance.motionFlags = static_cast<std::int32_t>(kPlayerSideBit);
  Probe& outro = probe(lance);
  // During the outro the speed of 3 has to survive the draw; under the braking rule it would
  // become 10.
  outro.name = "outro";
  lance.startVelX = 20, lance.startTime = gameClocks.gameClock;
  lance.setBodyVelocity(3, 0);
  lance.draw(gameClocks.gameClock + 250, 0);
  EXPECT_NEAR(lance.velocity().x, 3, 1e-3f);
  // With any other name the rule applies again, and 250 ms bring the launch speed of 20 down to
  // 10.
  outro.name = "loop";
  lance.draw(gameClocks.gameClock + 250, 0);
  EXPECT_NEAR(lance.velocity().x, 10, 1e-3f);
}

TEST_F(Flight, EnemyBeamsGrowInPlaceThenSetOffStrikingPlayers) {
  sBullet beam(&world, &enemy, 152, -1, 0, gameClocks.gameClock);
  ASSERT_TRUE(beam.isEnemySide());
  ASSERT_FALSE(beam.isPlayerSide());
  Probe& look = probe(beam);
  beam.startVelX = -12, beam.startVelY = 0;
  beam.startTime = gameClocks.gameClock;
  beam.setBodyVelocity(-12, 0);
  std::vector<std::uint32_t> masks;
  // The masks before the launch, in fixture order, to compare with afterwards.
  for (b2Fixture* f = beam.body->GetFixtureList(); f; f = f->GetNext()) masks.push_back(fixtureMask(f));
  // At 250 ms the beam stands still at 0.6 of its full size, although it had been given a speed.
  beam.draw(gameClocks.gameClock + 250, 0);
  EXPECT_EQ(beam.velocity().Length(), 0);
  EXPECT_FLOAT_EQ(look.scaleX, beam.width * 0.6f);
  EXPECT_FLOAT_EQ(look.scaleY, beam.height * 0.6f);
  look.playing = 4;  // held still while it opens, whatever the time
  beam.draw(gameClocks.gameClock + 700, 0);
  EXPECT_EQ(beam.velocity().Length(), 0);
  EXPECT_FALSE(beam.secondPhase);
  // Out of animation 4, the same point in time now launches the beam at full size and with its
  // start velocity.
  look.playing = 2;
  beam.draw(gameClocks.gameClock + 700, 0);
  EXPECT_TRUE(beam.secondPhase);
  EXPECT_FLOAT_EQ(look.scaleX, beam.width);
  EXPECT_NEAR(beam.velocity().x, -12, 1e-3f);
  // Only the first fixture that has bit 8 gains bit 2.
  bool gained = false;
  std::size_t i = 0;
  for (b2Fixture* f = beam.body->GetFixtureList(); f; f = f->GetNext(), ++i) {
    // True for one fixture at most: the first in the list that had bit 8 before the launch. All
    // others must keep their masks unchanged.
    const bool first = !gained && (masks[i] & 8);
    EXPECT_EQ(fixtureMask(f), first ? masks[i] | 2 : masks[i]);
    gained = gained || first;
  }
  EXPECT_TRUE(gained);
  // Another speed than the launch speed, so that a second launch would be noticed.
  beam.setBodyVelocity(-3, 0);
  beam.draw(gameClocks.gameClock + 800, 0);  // once only
  EXPECT_NEAR(beam.velocity().x, -3, 1e-3f);
}

TEST_F(Flight, RunStateTintOfKind247AndExtrasInDrawMode1) {
  const struct {
    bool playerSide;
    int loops, mode;
    bool tinted;
    // An enemy shot is tinted only with two loops and mode 8 together; a player's shot has its own
    // tint in every case, even where the run tint would apply.
    float red;
  } cases[] = {{false, 2, 8, true, 1},
               {false, 1, 8, false, 0},
               {false, 2, 4, false, 0},
               {true, 0, 0, true, 0.847059f},
               {true, 2, 8, true, 0.847059f}};  // stage 3 replaces the run tint
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.playerSide << " " << c.loops << " " << c.mode);
    runValues.runLoopCount = c.loops;
    playMode.gameMode = c.mode;
    // The cast gives both sides of the choice one common type, which two different unit classes
    // would not have.
    sBullet b(&world, c.playerSide ? static_cast<sUnit*>(&player) : &enemy, 247, -1, 0, gameClocks.gameClock);
    Probe& look = probe(b);
    b.draw(gameClocks.gameClock, 0);
    EXPECT_EQ(look.tinted, c.tinted);
    if (c.tinted) {
      EXPECT_FLOAT_EQ(look.tint[0], c.red);
      EXPECT_FLOAT_EQ(look.tint[4], c.playerSide ? 2 : 4);
    }
  }
  // The fixture does not reset these two, so they are put back before the next shot is drawn.
  runValues.runLoopCount = 0;
  playMode.gameMode = 0;

  sBullet b(&world, &enemy, 171, -1, 0, gameClocks.gameClock);
  Probe& main = probe(b);
  auto extra = std::make_unique<Probe>();
  auto second = std::make_unique<Probe>();
  Probe &e = *extra, &s = *second;
  b.extraA = std::move(extra);
  b.iceDrawable = std::move(second);
  // The main look is drawn in group 0 and both extras in group 1, so they lie over it; afterwards
  // the group is 0 again.
  b.draw(gameClocks.gameClock, 0);
  EXPECT_EQ(main.layer, 0);
  EXPECT_EQ(e.layer, 1);
  EXPECT_EQ(s.layer, 1);
  EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0);
}

TEST_F(Flight, IceShotsWarnWithTheirIceBeforeTheyEnd) {
  for (const int kind : {171, 172}) {
    SCOPED_TRACE(kind);
    sBullet b(&world, &enemy, kind, -1, 0, gameClocks.gameClock);
    b.held = false;
    probe(b);
    auto ice = std::make_unique<Probe>();
    Probe& look = *ice;
    b.iceDrawable = std::move(ice);
    // Taken once, because the clock is then set backwards from this end for each case.
    const double end = b.expiryTime;
    // One millisecond to the far side of the 1000 ms mark leaves animation 1 alone; just inside it
    // comes 10, and just inside the last 500 ms comes 11.
    for (const auto& [at, animation] : std::vector<std::pair<double, int>>{{1001, 1}, {999, 10}, {499, 11}}) {
      gameClocks.gameClock = end - at;
      b.flightStep(1, 0, 0);
      EXPECT_EQ(look.playing, animation) << at;
    }
    b.draw(gameClocks.gameClock, 0);
    EXPECT_EQ(look.draws, 1);
  }
}

TEST_F(Flight, ChargedShotsSitAUnitAheadOnTheSideTheyFace) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    fxRegistry.unloadAll();
    player.facing = 0;
  });
  // Fills every slot, so that each kind under test finds a prototype to build its look from.
  for (auto& prototype : fxRegistry.prototypes) prototype = std::make_unique<spineDraw::GameDrawable>();
  for (const int kind : {28, 29, 65}) {
    // Collects which ways the shots faced. Without the count of two at the end, the offset check
    // could pass with both shots facing the same way.
    std::set<bool> sides;
    for (const float facing : {0.0f, 3.14159265f}) {
      SCOPED_TRACE(kind * 10 + int(facing));
      player.facing = facing;
      sBullet b(&world, &player, kind, 0, 0, gameClocks.gameClock);
      ASSERT_NE(b.drawable, nullptr);
      // One unit ahead is -1 for a mirrored shot and 1 otherwise.
      EXPECT_FLOAT_EQ(b.drawable->offsetX, b.flipped ? -1.0f : 1.0f);
      EXPECT_FLOAT_EQ(b.drawable->offsetY, 0);
      sides.insert(b.flipped);
    }
    EXPECT_EQ(sides.size(), 2u) << kind;
  }
}

TEST_F(Flight, OnlyAPlayersWaveHitsWithItsSound) {
  EXPECT_EQ(sBullet(&world, &player, 177, 0, 0, gameClocks.gameClock).hitSound, 155);
  EXPECT_EQ(sBullet(&world, &enemy, 177, -1, 0, gameClocks.gameClock).hitSound, 0);
}

TEST_F(Flight, KindsWithoutALookGetTheirUnitValue) {
  const struct {
    int kind;
    std::int32_t flags;
    int value;
  } cases[] = {{30, 0, 21}, {66, 0x200, 18}, {69, 0x204, 17}, {70, 0x1200, 21}, {999, 0, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    sBullet b(&world, &enemy, c.kind, -1, 0, gameClocks.gameClock);
    EXPECT_EQ(b.drawable, nullptr);
    // The flags are replaced after the construction, so the set-up has to run again for the value
    // to follow them.
    b.motionFlags = c.flags;
    b.setup();
    EXPECT_EQ(b.unitValue, c.value);
    b.draw(gameClocks.gameClock, 0);  // draws nothing
  }
}

}  // namespace
