/*
 * Builds bullets straight in a small Box2D world and checks what their constructor, holds, flight
 * steps and expiry leave behind. A shared test fixture sets the clock, the random seed and the
 * rule flags before each test and empties the global shot lists afterwards. The tests make a
 * bullet for an owner and a kind, then read its fields, its Box2D fixtures or the words of its
 * spawn line. Many values are taken from the owner or from globals while the bullet is being
 * built, so a test must set those first; changing them later does not alter a bullet that already
 * exists.
 */
#include "game/objects/bullet.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/net/net_session.h"
#include "game/run/run_counters.h"
#include "game/run/run_values.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {
// The facing that means right; 0 means left, so a shot from an owner at 0 flies towards negative
// x.
constexpr float kPi = 3.14159265f;

// An enemy unit that shoots: team 6, facing left unless turned.
class Shooter : public sUnit {
 public:
  Shooter(b2World* w, float x, float y) : sUnit(w, b2_dynamicBody, x, y, 1, 1) {}
  void draw(double, int) override {}
  void setup() override {}
};

// The collision settings of one Box2D fixture, copied into plain values so that the expected rows
// can be written as brace lists and compared field by field.
struct Fixture {
  std::uint32_t category, mask;
  std::int16_t group;
  bool sensor;
};

// A missing body and a body without fixtures both give an empty list, so an empty result alone
// does not show that the body exists.
std::vector<Fixture> fixturesOf(const b2Body* body) {
  std::vector<Fixture> out;
  if (!body) return out;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    out.push_back({fixtureCategory(f), fixtureMask(f), fixtureGroup(f), f->IsSensor()});
  // Box2D keeps the newest fixture first; the build order reads better.
  return {out.rbegin(), out.rend()};
}

// Splits at any run of blanks, so a trailing space yields no extra word; a test that cares about
// that space has to look at the raw line.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Members are destroyed in reverse order of declaration, so the owned players and the enemy go
// before the world that holds their bodies. Keep the world declared first.
class Bullets : public ::testing::Test {
 protected:
  // The fixed clock makes expected expiry times plain sums, and the fixed seed makes random draws
  // repeatable. The slow-shot flag is global and scales enemy speeds, so it is cleared here for
  // each test.
  void SetUp() override {
    gameClocks.gameClock = 10000;
    gameClocks.frameStep = 17;
    bulletRules.slowShotsFlag = false;
    crt::srand(7);
    world.SetContactFilter(&worldLists.contactFilter);
  }
  // The shot lists are global and outlive the test, while their bullets have bodies in this test's
  // world. They must be emptied here, before the members and that world are destroyed.
  void TearDown() override {
    for (auto* list : {&pendingEnemyShots, &pendingPlayerShots, &enemyShots, &worldLists.playerShots})
      list->clear();
    netSession.outgoingLines.clear();
    worldLists.attackPoints.clear();
  }
  // The returned pointer is only borrowed: the player lives in the owned list until the test
  // object is destroyed, after TearDown has cleared the shots that may refer to it.
  sPlayer* newPlayer(float x = 5, float y = 5) {
    auto* p = new sPlayer(&world, x, y, 0.1f, 1, -1, 0);
    owned.emplace_back(p);
    return p;
  }
  b2World world{b2Vec2(0, -9.8f)};
  Shooter enemy{&world, 5, 5};
  std::vector<std::unique_ptr<sUnit>> owned;
};

TEST_F(Bullets, SideFiltersAndTheKindsFixtureRowsAndTheFoot) {
  sPlayer* player = newPlayer();
  // Read the numbers as bits: 10 is 8 + 2 and 5 is 4 + 1. An enemy shot (4) and a player's shot
  // (8) therefore name each other in their masks, while two enemy shots do not, since 4 & 10 is 0.
  // Rows list fixtures in build order, the main shape before the foot.
  const struct Case {
    int kind;
    bool byPlayer;
    std::vector<Fixture> expected;
  } cases[] = {
      // owner side: enemy 4/10, player 8/5; the foot is solid with mask 16
      {14, false, {{4, 10, 0, true}, {4, 16, 0, false}}},
      {14, true, {{8, 5, 0, true}, {8, 16, 0, false}}},
      // both sides 12/15 (kind 185 is fixed to the enemy side on top of the owner's)
      {185, true, {{12, 15, 0, true}, {12, 16, 0, true}}},
      // no side: 0/0, and a foot that meets nothing
      {200, false, {{0, 0, 0, true}, {0, 0, 0, false}}},
      {175, true, {{8, 5 | 0x10, 0, true}, {8, 16, 0, true}}},
      {152, false, {{4, 8, 0, true}, {4, 16, 0, false}}},
      {31, false, {{4, 10 | 0x20, -7, true}, {4, 16, -7, false}}},
      {154, false, {{4, 10, 2, true}, {4, 16, 0, true}}},
      {159, false, {{4, 10, 1, true}, {4, 16, 0, false}}},
      {264, false, {{4, 10, 3, true}, {4, 16, 0, false}}},
      {160, true, {{8, 5, 4, true}, {8, 16, 0, true}}},
      {243, false, {{4, 10, -1, true}, {4, 16, -1, false}, {4, 0x810, 0, false}}},
      {226, false, {{4, 10, -5, true}, {4, 16, -5, false}}},
      {30, false, {{4, 1, 0, true}}},
      {229, false, {{4, 8, 0, true}, {4, 16, 0, false}}},
      {223, false, {{4, 10, 0, true}, {4, 16, 0, true}}},
      {156, false, {{4, 10, 0, true}}},
      {41, true, {{8, 5, 0, true}, {8, 16, 0, false}}},
      // moving terrain: everything but player-side bullets
      {171, false, {{16, 0xFFFFFFF7u, 0, false}}},
      {177, true, {{8, 5, 0, true}, {8, 16, 0, false}, {8, 16, 0, true}}},
      {161, true, {{8, 5, 0, true}, {8, 16, 0, false}, {8, 0x410, 0, false}}},
      {276, false, {{4, 10, 0, true}, {4, 16, 0, false}, {4, 0x410, 0, false}}},
  };
  for (const Case& c : cases) {
    // Packs kind and side into one number for the failure message: kind 185 by a player shows as
    // 1851.
    SCOPED_TRACE(c.kind * 10 + c.byPlayer);
    // The cast gives both branches a common type; sPlayer and Shooter pointers do not convert to
    // each other.
    sBullet b(&world, c.byPlayer ? static_cast<sUnit*>(player) : &enemy, c.kind, -1, 0, gameClocks.gameClock);
    const auto got = fixturesOf(b.body);
    // Stops the test on a count mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].category, c.expected[i].category);
      EXPECT_EQ(got[i].mask, c.expected[i].mask);
      EXPECT_EQ(got[i].group, c.expected[i].group);
      EXPECT_EQ(got[i].sensor, c.expected[i].sensor);
    }
    // Bullets are nearly massless.
    if (c.kind != 171) {
      // The tolerance is a hundredth of the usual mass, so a body with mass 0 would fail here too.
      EXPECT_NEAR(b.body->GetMass(), c.kind == 31 || c.kind == 152 ? 0.1f : 1e-7f, 1e-9f);
    }
    // The bullet's own kind hides the base class's field of the same name. Through the base, every
    // bullet reads 173, whichever shot kind it is.
    EXPECT_EQ(static_cast<const sObj&>(b).kind, 173);
  }
}

TEST_F(Bullets, TheFootReachesAThirdDownButAtMostOneUnit) {
  // Kind 14 is 0.24 high, and a third of that is 0.08. Kinds 175 and 44 stop at the limit of 1,
  // and kind 257 differs: its foot reaches equally far above and below the body's origin.
  const struct {
    int kind;
    float bottom, top;
  } cases[] = {{14, -0.08f, 0}, {175, -1, 0}, {257, -0.4f, 0.4f}, {44, -1, 0}};
  sPlayer* player = newPlayer();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    sBullet b(&world, player, c.kind, -1, 0, gameClocks.gameClock);
    const b2Fixture* foot = nullptr;
    // The mask has to equal 16 exactly. The main shape of a player's 175 has mask 5 | 16 = 21,
    // which contains that bit as well and would be taken for the foot by a bit test.
    for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureMask(f) == 16) foot = f;
    ASSERT_NE(foot, nullptr);
    const auto* shape = static_cast<const b2PolygonShape*>(foot->GetShape());
    // The bounds start far outside any shape, so the first vertex replaces both. Vertices are in
    // body coordinates, which keeps the bullet's place in the world out of the result.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < shape->m_count; ++i) {
      lo = std::min(lo, shape->m_vertices[i].y);
      hi = std::max(hi, shape->m_vertices[i].y);
    }
    EXPECT_NEAR(lo, c.bottom, 1e-4f);
    EXPECT_NEAR(hi, c.top, 1e-4f);
  }
}

TEST_F(Bullets, RidingBodiesAndHeldBulletsWithoutFixtures) {
  sPlayer* player = newPlayer();
  for (const int kind : {262, 172}) {
    SCOPED_TRACE(kind);
    sBullet b(&world, player, kind, -1, 0, gameClocks.gameClock);
    ASSERT_NE(b.attachedBody, nullptr);
    EXPECT_EQ(b.attachedBody->GetType(), b2_kinematicBody);
    // The second body leads back to the same bullet, so a contact with either body finds it.
    EXPECT_EQ(bodyObject(b.attachedBody), &b);
    const auto riding = fixturesOf(b.attachedBody);
    ASSERT_EQ(riding.size(), 1u);
    EXPECT_EQ(riding[0].category, 16u);
    // Mask 2 is the category of players, so among the shots and units only players can stand on or
    // bump into this solid shape.
    EXPECT_EQ(riding[0].mask, 2u);
    EXPECT_FALSE(riding[0].sensor);
    EXPECT_TRUE(b.motionFlags & 0x10);
  }
  // Enemy-side 175 and 227 and any 275 start held, with no fixtures.
  for (const int kind : {175, 227, 275}) {
    SCOPED_TRACE(kind);
    sBullet b(&world, &enemy, kind, -1, 0, gameClocks.gameClock);
    EXPECT_TRUE(b.held);
    EXPECT_TRUE(fixturesOf(b.body).empty());
    // Release also builds the fixtures, so until this first step the bullet cannot touch anything.
    b.flightStep(17, 0, 0);  // released at the first update
    EXPECT_FALSE(b.held);
    EXPECT_FALSE(fixturesOf(b.body).empty());
  }
  // The same kind made by a player is not held: for 175 the side decides, not the kind alone.
  sBullet playerSide(&world, player, 175, -1, 0, gameClocks.gameClock);
  EXPECT_FALSE(playerSide.held);
}

TEST_F(Bullets, OwnerIdsAndTheStandIn) {
  sBullet orphan(&world, nullptr, 223, -1, 0, gameClocks.gameClock);
  ASSERT_NE(unitStandin, nullptr);
  EXPECT_EQ(unitStandin->team, 6);
  EXPECT_EQ(orphan.ownerId, unitStandin->unitNumber);
  EXPECT_TRUE(orphan.isEnemySide());
  EXPECT_FLOAT_EQ(orphan.x(), 0);  // the stand-in's place plus the kind's offset (0, 0)
  sBullet mine(&world, &enemy, 223, -1, 0, gameClocks.gameClock);
  EXPECT_EQ(mine.ownerId, enemy.unitNumber);
  // The fourth argument is the owner's number: -1 takes it from the owning unit, as above, and
  // another value such as 42 replaces it.
  sBullet given(&world, &enemy, 223, 42, 0, gameClocks.gameClock);
  EXPECT_EQ(given.ownerId, 42);
}

// Positions checked here: word 0 is the side, 4 and 5 the velocity, 7 the target, 13 and 14 the
// hold, and 15 to 22 the peer values. Inserting a word would shift all that follow it.
TEST_F(Bullets, SpawnLine) {
  sPlayer* player = newPlayer();
  sBullet shot(&world, player, 14, 0, 0, gameClocks.gameClock);
  auto w = words(shot.spawnCommand());
  ASSERT_EQ(w.size(), 23u);
  EXPECT_EQ(w[0], "ap");
  EXPECT_EQ(w[7], "99999.0000");  // no target
  for (std::size_t i = 15; i < 23; ++i) EXPECT_EQ(w[i], "0000");
  EXPECT_EQ(shot.spawnCommand().back(), ' ');

  sBullet cloud(&world, player, 262, 0, 0, gameClocks.gameClock);
  EXPECT_EQ(words(cloud.spawnCommand())[0], "ae");  // a player-side cloud still writes "ae "

  sBullet held(&world, &enemy, 223, -1, 0, gameClocks.gameClock);
  held.setBodyVelocity(3, -4);
  // The fraction tells cutting from rounding: 750.6 has to be written as 750, where rounding would
  // give 751. The line also keeps the velocity from before the hold (3, -4), although the body
  // itself is at rest.
  held.hold(750.6, true);
  w = words(held.spawnCommand());
  EXPECT_EQ(w[0], "ae");
  EXPECT_EQ(w[4], "3.0000");
  EXPECT_EQ(w[5], "-4.0000");
  EXPECT_EQ(w[13], "3.0000");    // held and visible while held
  EXPECT_EQ(w[14], "750.0000");  // the remaining hold in whole ms
  EXPECT_FLOAT_EQ(held.velocity().x, 0);
  // The first value of this array is written as word 19, after the four words 15 to 18.
  held.peerValuesB[0] = 1500;
  held.target = player;
  w = words(held.spawnCommand());
  EXPECT_EQ(w[7], "0.0000");  // a player target by its number in an "ae " line
  EXPECT_EQ(w[19], "1500");
}

// Owners put their muzzle on the side they face; a kind whose offset does
// not turn starts its shot there for both facings.
TEST_F(Bullets, AMuzzleSetByTheOwnersFacingIsNotTurnedAgain) {
  const platform_testing::Restore<float, b2Vec2> kept{enemy.facing, enemy.aimOffset};
  const struct {
    const char* name;
    int kind;
    float facing, muzzleX, offsetX;
  } cases[] = {
      {"the zen boss's dash shot facing left", 256, 0, -2, -2},
      {"the zen boss's dash shot facing right", 256, kPi, 2, 2},
      {"the wide spit facing left", 255, 0, -2, -2},
      {"the wide spit facing right", 255, kPi, 2, 2},
      {"a turning kind facing right", 14, kPi, 0.5f, -0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enemy.facing = c.facing;
    enemy.aimOffset = b2Vec2(c.muzzleX, 2);
    sBullet shot(&world, &enemy, c.kind, -1, 0, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(shot.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(shot.offsetY, 2);
    // The offset is added to the owner's place: with the enemy at x 5, an offset of -2 starts the
    // shot at 3.
    EXPECT_FLOAT_EQ(shot.x(), enemy.x() + c.offsetX);
  }
}

// The nut bonus adds a twentieth of the run's nuts to the bonus of the
// shots and of the power attacks alike, in tenths of the damage.
TEST_F(Bullets, TheNutBonusAddsATwentiethOfTheRunsNutsToTheShotsBonus) {
  const platform_testing::Restore<MaskedCounter> nuts{runCounters[4]};
  sPlayer* player = newPlayer();
  // The division drops the remainder: 59 nuts give 2 tenths, so 1000 becomes 1200, while 19 nuts
  // give 0. 200 nuts give 10 tenths and double the damage, and a negative count such as -5 takes
  // nothing away.
  const struct {
    bool item;
    std::int32_t nuts;
    std::int64_t shot;  // a plain shot of 1000
  } cases[] = {{false, 59, 1000}, {true, 59, 1200}, {true, 19, 1000}, {true, 200, 2000}, {true, -5, 1000}};
  player->nutBonus = false;
  restoreFirstCounter(0);
  // The power attack's base damage is measured with the bonus off and no nuts, so the loop can
  // check the ratio without knowing the kind's own number.
  const std::int64_t power = sBullet(&world, player, 225, -1, 0, gameClocks.gameClock).attackPower;
  ASSERT_GT(power, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nuts);
    player->nutBonus = c.item;
    restoreFirstCounter(c.nuts);
    EXPECT_EQ(sBullet(&world, player, 14, -1, 0, gameClocks.gameClock).attackPower, c.shot);
    // Multiplying before dividing keeps the fraction: dividing 1200 by 1000 first would give 1 and
    // lose the bonus.
    EXPECT_EQ(sBullet(&world, player, 225, -1, 0, gameClocks.gameClock).attackPower, power * c.shot / 1000)
        << "a power attack";
  }
}

TEST_F(Bullets, KindTableEdgeCases) {
  sPlayer* player = newPlayer();
  enemy.aimOffset = b2Vec2(0.5f, 0.25f);
  {
    // Facing left is the unturned case: the muzzle offset is used as given and the speed is
    // negative. Turning right flips the sign of both, so the shot starts at 5 - 0.5 = 4.5.
    sBullet left(&world, &enemy, 14, -1, 0, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(left.width, 0.4f);
    EXPECT_FLOAT_EQ(left.height, 0.24f);
    EXPECT_FLOAT_EQ(left.startVelX, -33.75f);
    EXPECT_FLOAT_EQ(left.lifetime, 500);
    EXPECT_EQ(left.attackPower, 1000);
    EXPECT_EQ(left.kindFlags, kEnemySideBit);
    EXPECT_FLOAT_EQ(left.offsetX, 0.5f);
    enemy.facing = kPi;
    sBullet right(&world, &enemy, 14, -1, 0, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(right.startVelX, 33.75f);
    EXPECT_FLOAT_EQ(right.offsetX, -0.5f);
    EXPECT_FLOAT_EQ(right.x(), 4.5f);
    enemy.facing = 0;
  }
  // A value of 2 doubles the speed, from 33.75 to 67.5, while 0 leaves it unchanged. That is why
  // it goes back to 0 afterwards and not to 1.
  player->shotValues.shotSpeed = 2;
  {
    sBullet up(&world, player, 75, -1, 0, gameClocks.gameClock);  // only vx is scaled
    EXPECT_FLOAT_EQ(up.startVelX, 0);
    EXPECT_FLOAT_EQ(up.startVelY, 33.75f);
    sBullet ahead(&world, player, 14, -1, 0, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(std::fabs(ahead.startVelX), 67.5f);
  }
  player->shotValues.shotSpeed = 0;
  // Each positive step adds a tenth, so 5 gives 1500. Negative steps weigh less: -10 halves the
  // damage instead of removing it, and even -30 leaves 100, a tenth of the base.
  const struct {
    int bonus;
    std::int64_t damage;
  } bonuses[] = {{0, 1000}, {5, 1500}, {-30, 100}, {-10, 500}};
  for (const auto& c : bonuses) {
    SCOPED_TRACE(c.bonus);
    player->shotValues.shotDamage = c.bonus;
    sBullet b(&world, player, 14, -1, 0, gameClocks.gameClock);
    EXPECT_EQ(b.attackPower, c.damage);
  }
  player->shotValues.shotDamage = 0;
  {
    // One kind number can stand for two quite different shots: size, speed, piercing, lifetime and
    // damage of 151 all depend on the owner's side.
    sBullet byEnemy(&world, &enemy, 151, -1, 0, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(byEnemy.startVelY, 0);
    EXPECT_FLOAT_EQ(byEnemy.width, 1.5f);
    EXPECT_TRUE(byEnemy.pierces);
    EXPECT_FLOAT_EQ(byEnemy.lifetime, 6000);
    EXPECT_EQ(byEnemy.attackPower, 1000);
    sBullet byPlayer(&world, player, 151, -1, 0, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(byPlayer.startVelY, 30);
    EXPECT_FLOAT_EQ(byPlayer.width, 1.6f);
    EXPECT_FLOAT_EQ(byPlayer.height, 3.24f);
    EXPECT_FALSE(byPlayer.pierces);
    EXPECT_FLOAT_EQ(byPlayer.lifetime, 3000);
    EXPECT_EQ(byPlayer.attackPower, 5000);
  }
  // Augments are read from the player while the shot is built, so both lists must be filled before
  // the shots below. The 156 shot then stands still, and the 160 shot lasts 1099900 ms, about 18
  // minutes.
  player->equippedWeapons = {156, 160, 0};
  player->equippedAugments = {175, 175, 0};
  {
    sBullet still(&world, player, 156, -1, 0, gameClocks.gameClock);
    EXPECT_EQ(still.augmentKind, 175);
    EXPECT_FLOAT_EQ(still.startVelX, 0);
    EXPECT_FLOAT_EQ(still.width, 6);
    EXPECT_TRUE(still.pierces);
    EXPECT_FLOAT_EQ(still.lifetime, 5000);
    EXPECT_EQ(still.lightMode, 0);
    EXPECT_TRUE(still.isTornadoChild());
    sBullet orbit(&world, player, 160, -1, 0, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(orbit.lifetime, 1099900);
  }
  bulletRules.slowShotsFlag = true;
  {
    sBullet slow(&world, &enemy, 223, -1, 0, gameClocks.gameClock);
    slow.setBodyVelocity(0, 0);
    // The flag slows enemy shots to two thirds, about 22.5 instead of 33.75, and leaves the
    // player's at full speed.
    sBullet enemyShot(&world, &enemy, 14, -1, 0, gameClocks.gameClock);
    EXPECT_NEAR(enemyShot.startVelX, -33.75f * 0.6667f, 1e-3f);
    sBullet playerShot(&world, player, 14, -1, 0, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(std::fabs(playerShot.startVelX), 33.75f);
  }
  bulletRules.slowShotsFlag = false;
  {
    // A kind without values of its own is still built, with everything at zero. A lifetime of 0
    // puts its expiry at the moment it was made.
    sBullet inert(&world, &enemy, 999, -1, 0, gameClocks.gameClock);
    EXPECT_FLOAT_EQ(inert.width, 0);
    EXPECT_FLOAT_EQ(inert.lifetime, 0);
    EXPECT_EQ(inert.attackPower, 0);
    EXPECT_DOUBLE_EQ(inert.expiryTime, gameClocks.gameClock);
    EXPECT_TRUE(fixturesOf(inert.body).empty());  // no size, no shapes: it meets nothing
  }
}

TEST_F(Bullets, HoldsMoveTheExpiryAndReleaseRebuildsTheFixtures) {
  sPlayer* player = newPlayer();
  for (const int kind : {36, 256, 14}) {
    SCOPED_TRACE(kind);
    sBullet b(&world, player, kind, -1, 0, gameClocks.gameClock);
    const double expiry = b.expiryTime;
    // The velocity must be set before the hold, which stops the body and stores this value for the
    // release.
    b.setBodyVelocity(-7, 2);
    b.hold(500, false);
    // The expiry moves back by the length of the hold, so waiting costs the bullet none of its
    // flight time.
    EXPECT_DOUBLE_EQ(b.expiryTime, expiry + 500);
    EXPECT_FLOAT_EQ(b.velocity().x, 0);
    // Steps use up the hold: 500 - 300 leaves 200, so the bullet is still held, and the next step
    // of 200 reaches zero and releases it.
    b.flightStep(300, 0, 0);
    EXPECT_TRUE(b.held);
    // A direct rebuild must respect the hold as well, or a waiting bullet could strike something.
    b.buildFixtures();
    EXPECT_TRUE(fixturesOf(b.body).empty());  // no fixtures while held
    b.flightStep(200, 0, 0);
    EXPECT_FALSE(b.held);
    EXPECT_FALSE(fixturesOf(b.body).empty());
    if (kind == 14) {
      EXPECT_FLOAT_EQ(b.velocity().x, 0);  // other kinds stay at rest after a hold
    } else {
      EXPECT_FLOAT_EQ(b.velocity().x, -7);
      EXPECT_FLOAT_EQ(b.velocity().y, 2);
    }
  }
  // This kind is already held when made, and a further hold still adds its full time: 10000 + 2000
  // + 500 = 12500.
  sBullet late(&world, &enemy, 275, -1, 0, gameClocks.gameClock);
  late.storedVelocity = b2Vec2(-4, 0);
  late.hold(500, false);
  EXPECT_DOUBLE_EQ(late.expiryTime, gameClocks.gameClock + 2000 + 500);
}

TEST_F(Bullets, ExpireSparesAPiercingBulletThatPassesTerrainUnlessForced) {
  sPlayer* player = newPlayer();
  sBullet wave(&world, player, 87, -1, 0, gameClocks.gameClock);  // pierces, passes terrain
  // The contact rule calls expire(false) at terrain and after strikes, so this is what lets the
  // wave travel on. Passing true ends it regardless, as when another shot clears it away.
  wave.expire(false);
  EXPECT_FALSE(wave.dead);
  wave.expire(true);
  EXPECT_TRUE(wave.dead);
  EXPECT_TRUE(wave.contactFlag);
  sBullet plain(&world, player, 14, -1, 0, gameClocks.gameClock);
  plain.expire(false);
  EXPECT_TRUE(plain.dead);
  EXPECT_FLOAT_EQ(plain.velocity().x, 0);
}

TEST_F(Bullets, HitListsForgetAfterTheFrameExceptForTheOnceKinds) {
  sPlayer* player = newPlayer();
  for (const int kind : {87, 96, 176, 488, 14, 28}) {
    SCOPED_TRACE(kind);
    sBullet b(&world, player, kind, -1, 0, gameClocks.gameClock);
    // Only the number is stored, so no unit 77 has to exist.
    b.recordHit(77);
    EXPECT_TRUE(b.hitSomething);
    EXPECT_TRUE(b.inHitList(77));
    // Clearing the flag stands for the end of a frame. The contact rule skips units in the list,
    // so kinds that keep it strike a unit once, while the others may strike it again if they are
    // still alive.
    b.setHitFlag(false);
    const bool keeps = kind == 87 || kind == 96 || kind == 176 || kind == 488;
    EXPECT_EQ(b.inHitList(77), keeps);
  }
}

TEST_F(Bullets, ExpiryAtAContactSpawnsTheFollowUp) {
  sPlayer* player = newPlayer();
  sBullet shield(&world, player, 161, 0, 0, gameClocks.gameClock);
  ASSERT_EQ(shield.followUpKind, 202);
  shield.expire(true);
  // The follow-up waits in the enemy pending list although a player made the shield, and it keeps
  // the shield's owner number. The size check also guards the indexing below.
  ASSERT_EQ(pendingEnemyShots.size(), 1u);
  EXPECT_EQ(pendingEnemyShots[0]->kind, 202);
  EXPECT_EQ(pendingEnemyShots[0]->ownerId, shield.ownerId);
  ASSERT_FALSE(netSession.outgoingLines.empty());
  // Word 6 of a spawn line is the shot's kind, written with four decimals like the other numbers.
  EXPECT_EQ(words(netSession.outgoingLines.back())[6], "202.0000");
}

TEST_F(Bullets, AShieldsBurstsKeepThePlayersPowerDamage) {
  sPlayer* player = newPlayer();
  sBullet plainShield(&world, player, 161, 0, 0, gameClocks.gameClock);
  // The baseline has to be measured before the bonus is set, and through a shield, because a burst
  // gets its damage by way of the bullet that set it off.
  const std::int64_t plain = sBullet(&world, &plainShield, 202, 0, 0, gameClocks.gameClock).kindDamage;
  player->shotValues.powerDamage = 10;  // +100 %
  sBullet shield(&world, player, 161, 0, 0, gameClocks.gameClock);
  sBullet burst(&world, &shield, 202, 0, 0, gameClocks.gameClock);
  sBullet next(&world, &burst, 202, 0, 0, gameClocks.gameClock);
  EXPECT_EQ(burst.kindDamage, 2 * plain);
  // The bonus is passed along but not applied again: the burst of a burst has twice the plain
  // damage, not four times.
  EXPECT_EQ(next.kindDamage, 2 * plain);
}

TEST_F(Bullets, UnlinkingAUnitClearsTheBulletsThatHomeOnIt) {
  // Made without an owner object because the test deletes it halfway, while the bullet is still
  // flying.
  auto* target = new Shooter(&world, 20, 5);
  auto ownedHoming = std::make_unique<sBullet>(&world, newPlayer(), 14, -1, 0, gameClocks.gameClock);
  // The list takes over ownership below, so this plain pointer is how the test still reaches the
  // bullet.
  sBullet* homing = ownedHoming.get();
  homing->target = target;
  worldLists.playerShots.push_back(std::move(ownedHoming));
  // Unlinking comes before the delete; in the other order the bullet would be left pointing at
  // freed memory.
  unlinkObject(target);
  delete target;
  EXPECT_EQ(homing->target, nullptr);
  homing->flightStep(17, 0, 0);  // flies on without touching the gone unit
}

}  // namespace

// In the weekly boss fight a shot made within 6 units of the boss's absorb
// shield carries the owner tag; without a shield, or in another fight, none
// does, wherever it is made.
TEST_F(Bullets, ShotsMadeNearTheAbsorbShieldCarryTheOwnerTag) {
  // These are globals that other tests read as well; the guard puts them back even if the test
  // stops early.
  platform_testing::Restore guard(absorbShieldCentre, playMode.gameMode, currentLevel.levelStage);
  // Owners 2 units away are inside the limit of 6 and those 10 away are outside. The centre
  // (-9999, -9999) means no shield, so an owner at the origin is not taken to be near one.
  const struct Case {
    const char* what;
    int mode, stage;
    b2Vec2 shield, owner;
    bool tagged;
  } cases[] = {
      {"beside the shield", kGameModeWeekly, kLevelStageBossHealthFill, {10, 10}, {12, 10}, true},
      {"far from the shield", kGameModeWeekly, kLevelStageBossHealthFill, {10, 10}, {20, 10}, false},
      {"no shield, at the origin", kGameModeWeekly, kLevelStageBossHealthFill, {-9999, -9999}, {0, 0}, false},
      {"another game mode", kGameModeStandard, kLevelStageBossHealthFill, {10, 10}, {12, 10}, false},
      {"another level state", kGameModeWeekly, 0, {10, 10}, {12, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playMode.gameMode = c.mode;
    currentLevel.levelStage = c.stage;
    // Mode, stage and shield centre must be in place before the shot is made, since the tag is
    // read straight after construction.
    absorbShieldCentre = c.shield;
    Shooter owner(&world, c.owner.x, c.owner.y);
    sBullet shot(&world, &owner, 14, -1, 0, gameClocks.gameClock);
    EXPECT_EQ(shot.ownerTag, c.tagged);
  }
}
