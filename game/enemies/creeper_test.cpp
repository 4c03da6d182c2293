/*
 * Tests the creeper's decisions apart from their effects. The large table sets tracks, flags and
 * velocity by hand, calls think once and reads the request and state it leaves; another test feeds
 * requests straight to act and checks the returned codes. The remaining tests cover construction
 * by level, the walk through think and act together, and a state line written by one creeper and
 * read by another. A recording drawable holds the track indices, so no real animation has to play.
 */
#include "game/enemies/creeper.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;

class CreeperTest : public EnemyWorld {
 protected:
  // Construction and setup both run, since setup puts the dormant animation on track 0 and scales
  // the art. The place (10, 10) is the origin for the distances in the tests below.
  Creeper& creeper(std::int16_t level = 0) {
    auto* c = keep(new Creeper(10, 10, 2, 2, 0.1f, level));
    c->setup();
    return *c;
  }
  Creeper& withArt(std::int16_t level, RecordingDrawable*& art) {
    Creeper& c = creeper(level);
    art = enemy_testing::recordArt(c);
    // The recording drawable takes the place of the one setup prepared, so track 0 is set to
    // dormant again by hand.
    art->tracks[0] = Creeper::kDormant;
    return c;
  }
};

// Level 3 is in the table to show that size, gravity, walking speed and art stop changing at level
// 2 while the hit points go on to 10000.
TEST_F(CreeperTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    std::int64_t hp;
    float size, minWalk, gravity;
    int fx;
  } cases[] = {{0, 2000, 2, 2.5f, 2.5f, 317},
               {1, 4000, 2.5f, 6.5f, 2.5f, 318},
               {2, 8000, 2.75f, 6.5f, 5, 319},
               {3, 10000, 2.75f, 6.5f, 5, 319}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Creeper& u = creeper(c.level);
    EXPECT_EQ(u.kind, 27);
    EXPECT_EQ(u.maxHp, c.hp);
    EXPECT_EQ(u.attackPower, 1000);
    EXPECT_FLOAT_EQ(u.width, c.size);
    EXPECT_FLOAT_EQ(u.height, c.size);
    // The walking speed has a random part one unit wide, so it is checked as a range, with a small
    // margin for float rounding.
    EXPECT_GE(u.walkSpeed, c.minWalk - 1e-5f);
    EXPECT_LE(u.walkSpeed, c.minWalk + 1 + 1e-5f);
    EXPECT_FLOAT_EQ(u.body->GetGravityScale(), c.gravity);
    EXPECT_DOUBLE_EQ(u.actionInterval, 4000);
    EXPECT_DOUBLE_EQ(u.getActionTime(), gameClocks.gameClock);
    EXPECT_TRUE(u.body->IsFixedRotation());
    ASSERT_NE(u.drawable, nullptr);
    EXPECT_EQ(u.drawable->currentAnimation(0), Creeper::kDormant);
    int body = 0, feet = 0;
    for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) {
      EXPECT_EQ(fixtureGroup(f), -5);
      body += fixtureKind(f) == 1 && !f->IsSensor() && fixtureCategory(f) == 0x41 && fixtureMask(f) == 0xc5a;
      feet += fixtureKind(f) == 3 && f->IsSensor() && fixtureCategory(f) == 0x1 && fixtureMask(f) == 0xc1b;
    }
    // Packs two counts into one number: 11 stands for one body and one feet fixture. A fixture
    // with a wrong mask, category or sensor flag is not counted and changes the sum.
    EXPECT_EQ(body * 10 + feet, 11);
  }
}

// Each situation: the tracks, the flags and where the player is; then the
// request think leaves and the state.
TEST_F(CreeperTest, StatesAndLifecycle) {
  // Several rows come in pairs that differ in one condition, such as 14 against 16 away, or
  // grounded against in the air, so a failing row points to the rule that broke. The columns
  // ready, exploding, leapTell and leaping preset what earlier frames would have left behind.
  const struct {
    const char* situation;
    std::int16_t level;
    int track0, track1;
    bool grounded, hurt, ready, exploding, leapTell, leaping;
    float vx, vy, tx;  // the player on its line (y 10.5) unless far
    // expected
    int request, track0After;
    bool leapTellAfter, leapingAfter;
    float vxAfter, vyAfter;
  } cases[] = {
      {"walking, player beyond 30: dormant", 0, 2, 0, true, false, true, false, false, false, 3, 0, 41, 0, 1,
       false, false, 0, 0},
      {"lit, player beyond 30: not dormant", 0, 2, 10, true, false, true, true, false, false, 3, 0, 41, 0, 2,
       false, false, 3, 0},
      {"leaping, player beyond 30: not dormant", 2, 3, 0, false, false, true, false, false, true, 3, 1, 41, 0,
       3, false, true, 3, 1},
      {"dormant, player at 14, grounded: gets up", 0, 1, 0, true, false, false, false, false, false, 0, 0, 24,
       0, 12, false, false, 0, 0},
      {"dormant, player at 16, hurt, grounded: gets up", 0, 1, 0, true, true, false, false, false, false, 0,
       0, 26, 0, 12, false, false, 0, 0},
      {"dormant, hurt, in the air: stays", 0, 1, 0, false, true, false, false, false, false, 0, 0, 26, 0, 1,
       false, false, 0, 0},
      {"dormant, player at 16, not hurt: stays", 0, 1, 0, true, false, false, false, false, false, 0, 0, 26,
       0, 1, false, false, 0, 0},
      {"walking, stopped: walk request", 0, 2, 0, true, false, false, false, false, false, 0.1f, 0, 24, 1, 2,
       false, false, 0.1f, 0},
      {"walking, player at 5 in sight, ready: ignite", 0, 2, 0, true, false, true, false, false, false, 0.1f,
       0, 15, 3, 2, false, false, 0.1f, 0},
      {"walking, player at 5, not ready: walks", 0, 2, 0, true, false, false, false, false, false, 0.1f, 0,
       15, 1, 2, false, false, 0.1f, 0},
      {"lit, the fuse has run out: burst", 0, 2, 86, true, false, false, true, false, false, 0, 0, 15, 2, 2,
       false, false, 0, 0},
      {"lit, player far: the fuse still runs out", 0, 2, 86, true, false, false, true, false, false, 0, 0, 41,
       2, 2, false, false, 0, 0},
      {"level 2 walking, player at 10: leap tell", 2, 2, 0, true, false, false, false, false, false, 3, 0, 20,
       0, 11, true, false, 3, 0},
      {"level 1 walking, player at 10: no leap", 1, 2, 0, true, false, false, false, false, false, 8, 0, 20,
       0, 2, false, false, 8, 0},
      {"level 2 lit, player at 10: no leap", 2, 2, 10, true, false, false, true, false, false, 3, 0, 20, 0, 2,
       false, false, 3, 0},
      {"level 2 tell ran into the leap: leap request", 2, 3, 0, false, false, false, false, true, false, 0, 0,
       20, 4, 3, false, true, 0, 0},
      {"level 2 leaping, falling: descent", 2, 3, 0, false, false, false, false, false, true, 3, -1, 20, 0, 4,
       false, true, 3, -1},
      {"level 2 landed back in the walk: leap over", 2, 2, 0, true, false, false, false, false, true, 3, 0,
       40, 0, 2, false, false, 3, 0},
      {"level 0 falling at 20: held at 15", 0, 12, 0, false, false, false, false, false, false, 0, -20, 20, 0,
       12, false, false, 0, -15},
      {"level 2 falling at 30: held at 25", 2, 12, 0, false, false, false, false, false, false, 0, -30, 26, 0,
       12, false, false, 0, -25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    RecordingDrawable* art = nullptr;
    Creeper& u = withArt(c.level, art);
    art->tracks[0] = c.track0;
    art->tracks[1] = c.track1;
    // animState is set to the same index as track 0, so that the unit starts the case with both in
    // agreement.
    u.animState = c.track0;
    u.grounded = c.grounded;
    if (c.hurt) u.hp = u.maxHp - 1;
    // 10000 ms ago is well past the interval of 4000, so a ready creeper may ignite at once;
    // otherwise the wait has just begun.
    u.setActionTime(c.ready ? gameClocks.gameClock - 10000 : gameClocks.gameClock);
    u.exploding = c.exploding;
    u.leapTell = c.leapTell;
    u.leaping = c.leaping;
    // A leap 5000 ms ago is past the pause of 1000, so in these rows the cooldown never prevents a
    // leap.
    u.lastLeapTime = static_cast<float>(gameClocks.gameClock - 5000);
    // Replaces the random speed, so the expected velocities are exact: the pace is 3, and 3 is
    // above the 2.4 at which think would correct it.
    u.walkSpeed = 3;
    u.body->SetGravityScale(0);
    u.body->SetLinearVelocity(b2Vec2(c.vx, c.vy));
    // A player at x 41 is also moved up to y 40, which makes the distance about 43. At x 40 on the
    // normal line it is 30.004, just beyond 30; in that row the leaping flag is still set when the
    // far check runs, so the creeper does not lie down and its leap ends right after.
    const float ty = c.tx > 40 ? 40.0f : 10.5f;
    u.think(c.tx, ty, gameClocks.gameClock);
    EXPECT_EQ(u.actionRequest, c.request);
    EXPECT_EQ(art->tracks[0], c.track0After);
    EXPECT_EQ(u.leapTell, c.leapTellAfter);
    EXPECT_EQ(u.leaping, c.leapingAfter);
    EXPECT_NEAR(u.body->GetLinearVelocity().x, c.vxAfter, 1e-4);
    EXPECT_NEAR(u.body->GetLinearVelocity().y, c.vyAfter, 1e-4);
  }
}

// Covers both ways the walk gets its speed. From a standstill think leaves a request and act sets
// the velocity; when slowed, think sets the velocity itself, which is why the second speed is
// checked before act is called. The player at x 5 is within burst range, but the creeper was made
// at this same clock value, so it is not ready and walks.
TEST_F(CreeperTest, WalkingKeepsItsSpeedTowardsThePlayer) {
  RecordingDrawable* art = nullptr;
  Creeper& u = withArt(0, art);
  art->tracks[0] = Creeper::kWalk;
  u.walkSpeed = 3;
  u.body->SetGravityScale(0);
  u.think(5, 10.5f, gameClocks.gameClock);  // standing: the walk starts to the left
  EXPECT_EQ(u.act(5, 10.5f, gameClocks.gameClock), 0);
  EXPECT_FLOAT_EQ(u.body->GetLinearVelocity().x, -3);
  EXPECT_FLOAT_EQ(u.facing, 0);
  u.direction = 1;
  u.body->SetLinearVelocity(b2Vec2(2.3f, 0));  // slowed under 0.8 of its pace
  u.think(20, 10.5f, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(u.body->GetLinearVelocity().x, 3);
  u.act(20, 10.5f, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(u.facing, MathUtil::kPi);
}

// Requests are written by hand, so each code is tied to act alone and not to the conditions in
// think. Ignition comes first in the loop, as it does in play, and the burst last, because it
// takes the hit points.
TEST_F(CreeperTest, TheActsAndTheirCodes) {
  for (const std::int16_t level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    RecordingDrawable* art = nullptr;
    Creeper& u = withArt(level, art);
    u.direction = -1;
    u.actionRequest = Creeper::kIgniteRequest;
    EXPECT_EQ(u.act(0, 0, gameClocks.gameClock), 59);
    EXPECT_TRUE(u.exploding);
    EXPECT_EQ(art->tracks[1], Creeper::kFuse);
    u.actionRequest = Creeper::kLeapRequest;
    EXPECT_EQ(u.act(0, 0, gameClocks.gameClock), 63);
    EXPECT_EQ(art->tracks[0], Creeper::kLeap);
    // The leap goes to the left because direction is -1; its upward speed does not depend on the
    // direction.
    EXPECT_FLOAT_EQ(u.body->GetLinearVelocity().x, -10);
    EXPECT_FLOAT_EQ(u.body->GetLinearVelocity().y, 25);
    u.actionRequest = Creeper::kBurstRequest;
    // Levels 0, 1 and 2 give 60, 61 and 62.
    EXPECT_EQ(u.act(0, 0, gameClocks.gameClock), 60 + level);
    EXPECT_EQ(u.hp, -1);  // the burst is the kill
    EXPECT_EQ(u.actionRequest, 0);
  }
  RecordingDrawable* art = nullptr;
  Creeper& survivor = withArt(0, art);
  // Variant 5 reports the same code but keeps its hit points, and both tracks go to the walk.
  survivor.variant = 5;
  survivor.actionRequest = Creeper::kBurstRequest;
  EXPECT_EQ(survivor.act(0, 0, gameClocks.gameClock), 60);
  EXPECT_EQ(survivor.hp, survivor.maxHp);
  EXPECT_EQ(art->tracks[0], Creeper::kWalk);
  EXPECT_EQ(art->tracks[1], Creeper::kWalk);
}

// One creeper writes, a second reads, and the values chosen differ from those of a fresh unit, so
// a field that was skipped or read out of order shows up as a mismatch.
TEST_F(CreeperTest, TheStateLineCarriesBothTracks) {
  RecordingDrawable* art = nullptr;
  Creeper& a = withArt(0, art);
  art->tracks[0] = Creeper::kWalk;
  art->tracks[1] = Creeper::kFuse;
  a.body->SetTransform(b2Vec2(12.5f, 7.25f), 0);
  a.facing = MathUtil::kPi;
  a.flipped = true;
  const std::string line = a.writeSync();
  // Cuts off what stands before the position, since those leading fields are not checked here. The
  // 2 and the 10 in the middle are kWalk and kFuse, the two tracks.
  EXPECT_EQ(line.substr(line.find(' ', 4) + 1), "12.5000 7.2500 1 2 10 0.0000 1 0");
  RecordingDrawable* peerArt = nullptr;
  Creeper& b = withArt(0, peerArt);
  std::string rest = line.substr(line.find(' ', 4) + 1);
  // readSync takes a pointer to a char pointer, so the text has to be a writable string that
  // outlives the call.
  char* cursor = rest.data();
  b.readSync(&cursor);
  ASSERT_FALSE(b.trail.empty());
  // The received position is looked for in the trail, not in the body's position; the tolerance
  // covers the four decimals of the text.
  EXPECT_NEAR(b.trail.front().x, 12.5f, 1e-3);
  EXPECT_FLOAT_EQ(b.facing, MathUtil::kPi);
  EXPECT_EQ(peerArt->tracks[0], Creeper::kWalk);
  EXPECT_EQ(b.animState, Creeper::kWalk);
  EXPECT_EQ(peerArt->tracks[1], Creeper::kFuse);
  EXPECT_TRUE(b.flipped);
}

}  // namespace
