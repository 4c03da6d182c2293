/*
 * Drives an Acolyte one call at a time and checks what that call leaves behind. The tests put the
 * unit into a state by setting its flags, action time and body position directly, then call think,
 * act or setGrounded once or a few times. A recording drawable stands in for the art: its current
 * name and first track are both the input that the unit reads and the record of what it played.
 * Shots and sounds collect in shared queues, so the tests look at what was added or reset the
 * queue between cases.
 */
#include "game/enemies/acolyte.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;
constexpr float kPi = MathUtil::kPi;

class AcolyteTest : public EnemyWorld {
 protected:
  // The spawn point is (10, 10), which the distances and muzzle positions in the tests below build
  // on.
  Acolyte& acolyte(std::int16_t level = 0) {
    auto* a = keep(new Acolyte(10, 10, 2, 3, 0.1f, level));
    a->setup();
    return *a;
  }
  Acolyte& withArt(std::int16_t level, RecordingDrawable*& art) {
    Acolyte& a = acolyte(level);
    art = enemy_testing::recordArt(a);
    art->current = "idle";
    // Index 1 is not one that act counts as busy, so the facing is free to change unless a test
    // picks another.
    art->tracks[0] = 1;
    return a;
  }
};

TEST_F(AcolyteTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    std::int64_t hp, damage;
    double hover;
    int fx;
  } cases[] = {{0, 8000, 1000, 250, 191},
               {1, 20000, 1000, 500, 192},
               {2, 47000, 2000, 250, 191},
               {10, 143000, 0, 250, 191}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Acolyte& a = acolyte(c.level);
    EXPECT_EQ(a.kind, 111);
    EXPECT_EQ(a.maxHp, c.hp);
    EXPECT_EQ(a.attackPower, c.damage);
    EXPECT_DOUBLE_EQ(a.hoverTime, c.hover);
    EXPECT_DOUBLE_EQ(a.actionInterval, 1000);
    EXPECT_TRUE(a.anchored);
    EXPECT_EQ(a.sizeClass, 1);
    EXPECT_FLOAT_EQ(a.riseHeight, 6);
    EXPECT_FLOAT_EQ(a.body->GetGravityScale(), 0);
    ASSERT_NE(a.drawable, nullptr);
    EXPECT_EQ(a.drawable->currentAnimationName(), "idle");
    int outer = 0, inner = 0, feet = 0;
    for (const b2Fixture* f = a.body->GetFixtureList(); f; f = f->GetNext()) {
      outer += fixtureKind(f) == 1 && fixtureMask(f) == 0xc18 && !f->IsSensor();
      inner += fixtureKind(f) == 1 && fixtureMask(f) == 0xc12 && !f->IsSensor();
      feet += fixtureKind(f) == 3 && fixtureMask(f) == 0xc12 && f->IsSensor();
    }
    // The three counts are read as digits, so 111 means exactly one fixture of each sort; a second
    // inner box would give 121. The unit's kind being 111 as well has no bearing on this.
    EXPECT_EQ(outer * 100 + inner * 10 + feet, 111);
  }
}

// Each situation: what the art plays, the flags, the height above the spawn
// point and the player; then the state think leaves.
TEST_F(AcolyteTest, StatesAndLifecycle) {
  // The unit stands at x 10, so tx 24.9 is 14.9 away and 25 is exactly 15, which no longer counts
  // as near. The expected speeds follow think's formulas: at height 3 the rise is 10 * (3 / 6 +
  // 0.5) = 10, and 750 after the throw the sinking is 10 * (750 - 250) / 1000 = 5.
  const struct {
    const char* situation;
    std::int16_t level;
    const char* playing;
    bool ascending, apex, hovering, ready, hurt;
    float above, tx;  // the player on the spawn line
    double sinceThrow;
    // expected
    const char* playingAfter;
    bool ascendingAfter, apexAfter;
    int request;
    float vy, aboveAfter;
  } cases[] = {
      {"idle, player at 14.9, ready: rises", 0, "idle", false, false, false, true, false, 0, 24.9f, 0, "jump",
       true, false, 0, 5, 0},
      {"idle, hurt, player at 30: rises", 0, "idle", false, false, false, true, true, 0, 40, 0, "jump", true,
       false, 0, 5, 0},
      {"idle, player at 15: stays", 0, "idle", false, false, false, true, false, 0, 25, 0, "idle", false,
       false, 0, 0, 0},
      {"idle, player near, not ready: stays", 0, "idle", false, false, false, false, false, 0, 12, 0, "idle",
       false, false, 0, 0, 0},
      {"rising halfway: at 10", 0, "jump", true, false, false, true, false, 3, 12, 0, "jump", true, false, 0,
       10, 3},
      {"rising past the top: apex, set back on it", 0, "jump", true, false, false, true, false, 6.2f, 12, 0,
       "jumptransition", false, true, 0, 0, 6},
      {"apex, the sheet reached the throw: throw request", 0, "throw", false, true, false, true, false, 6, 12,
       0, "throw", false, false, 2, 0, 6},
      {"hovering: held", 0, "jump", false, false, true, true, false, 6, 12, 200, "jump", false, false, 0, 0,
       6},
      {"hovering over: sinks", 0, "jump", false, false, true, true, false, 6, 12, 750, "jump", false, false,
       0, -5, 6},
      {"level 1 hovering over: sinks at 20", 1, "jump", false, false, true, true, false, 6, 12, 600, "jump",
       false, false, 0, -20, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    RecordingDrawable* art = nullptr;
    Acolyte& a = withArt(c.level, art);
    art->current = c.playing;
    a.ascending = c.ascending;
    a.atApex = c.apex;
    a.hovering = c.hovering;
    // One lost point is enough to count as hurt.
    if (c.hurt) a.hp = a.maxHp - 1;
    // The one action time serves two purposes: for hovering rows it is the moment of the throw,
    // for the others the start of the wait. 5000 back is past the delay, while the present moment
    // is not, as think asks for a clock strictly later.
    a.setActionTime(c.hovering ? gameClocks.gameClock - c.sinceThrow
                    : c.ready  ? gameClocks.gameClock - 5000
                               : gameClocks.gameClock);
    a.body->SetTransform(a.home + b2Vec2(0, c.above), 0);
    a.think(c.tx, a.home.y, gameClocks.gameClock);
    EXPECT_EQ(art->current, c.playingAfter);
    EXPECT_EQ(a.ascending, c.ascendingAfter);
    EXPECT_EQ(a.atApex, c.apexAfter);
    EXPECT_EQ(a.actionRequest, c.request);
    EXPECT_NEAR(a.body->GetLinearVelocity().y, c.vy, 1e-4);
    // The world is not stepped, so the height can change only where think moves the body itself,
    // as in the row that goes from 6.2 back to 6.
    EXPECT_NEAR(a.getPosition().y - a.home.y, c.aboveAfter, 1e-4);
    // The sound belongs to the start of the rise, so rows that begin already rising must not queue
    // it.
    EXPECT_EQ(soundQueued(484), c.ascendingAfter && !c.ascending);
    // Without this, a sound queued by one row would still be found by the next.
    SoundSystem::resetState();
  }
}

TEST_F(AcolyteTest, TheThrowIsLobbedAtThePlayerWithItsSpeedCapped) {
  // The muzzle is 0.5 to the side faced, so facing 0 throws from x 9.5 and a target at 4 is 5.5
  // away. A target at 60 would need a speed of about 38.8 and is held to 8. At ty 45 the flight
  // time is (10 - 45 + 30) / 23.52, below zero, so just the side of the target counts.
  const struct {
    float tx, ty, facing, vx;
  } cases[] = {{13.5f, 10, kPi, 3 * 23.52f / 30},  // from the muzzle at x 10.5, over a flight of 30 / 23.52 s
               {4, 10, 0, -5.5f * 23.52f / 30},
               {60, 10, kPi, 8},
               {-40, 10, 0, -8},
               {10.5f, 45, kPi, 0},  // 30 or more above: no flight time, nothing to the side
               {30, 45, kPi, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tx << " " << c.ty);
    RecordingDrawable* art = nullptr;
    Acolyte& a = withArt(0, art);
    a.facing = c.facing;
    // The first act call turns the unit even while it is busy, which would overwrite the facing
    // set by the row.
    a.firstAct = false;
    art->tracks[0] = 10;  // busy: the facing stays
    a.actionRequest = Acolyte::kThrowRequest;
    // Shots of earlier rows stay in the list, so the row is judged by what was added after this
    // count.
    const std::size_t before = pendingEnemyShots.size();
    EXPECT_EQ(a.act(c.tx, c.ty, gameClocks.gameClock), 0);
    const auto shots = shotsSince(before);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->kind, Acolyte::kShotKind);
    const b2Vec2 v = shots[0]->body->GetLinearVelocity();
    EXPECT_NEAR(v.x, c.vx, 1e-3);
    EXPECT_FLOAT_EQ(v.y, 15);
    EXPECT_FLOAT_EQ(a.aimOffset.x, c.facing == kPi ? 0.5f : -0.5f);
    EXPECT_FLOAT_EQ(a.aimOffset.y, 2);
    EXPECT_EQ(art->current, "throwrecover");
    EXPECT_TRUE(a.hovering);
    EXPECT_TRUE(soundQueued(497) && soundQueued(485));
    SoundSystem::resetState();
  }
}

TEST_F(AcolyteTest, FacingAndTheLevel10Acolyte) {
  RecordingDrawable* art = nullptr;
  Acolyte& a = withArt(0, art);
  a.act(5, 10, gameClocks.gameClock);  // the first call faces whatever plays
  EXPECT_FLOAT_EQ(a.facing, 0);
  // Level 0 has no turn animation to wait for and faces the player within the same call.
  a.act(15, 10, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(a.facing, kPi);
  // From level 2 it turns with its art: the flip comes when the turn reaches index 4.
  Acolyte& b = withArt(2, art);
  // The player is to the right while the unit faces left, so this call starts the turn but leaves
  // the facing alone.
  b.act(15, 10, gameClocks.gameClock);
  EXPECT_TRUE(b.turning);
  EXPECT_EQ(art->tracks[0], Acolyte::kTurn);
  EXPECT_FLOAT_EQ(b.facing, 0);
  b.act(15, 10, gameClocks.gameClock);  // still turning
  EXPECT_FLOAT_EQ(b.facing, 0);
  art->tracks[0] = 4;
  // Index 4 is not busy, so act gets past its check with turning still set, flips the facing and
  // clears the flag in this one call.
  b.act(15, 10, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(b.facing, kPi);
  EXPECT_FALSE(b.turning);
  // Level 10 never turns nor throws.
  Acolyte& c = withArt(10, art);
  c.actionRequest = Acolyte::kThrowRequest;
  const std::size_t before = pendingEnemyShots.size();
  // The player changes sides between calls, which would turn a lower level, and a throw request is
  // waiting; act returns before it looks at either.
  for (const float tx : {15.0f, 5.0f, 15.0f}) EXPECT_EQ(c.act(tx, 10, gameClocks.gameClock), 0);
  EXPECT_FLOAT_EQ(c.facing, 0);
  EXPECT_EQ(pendingEnemyShots.size(), before);
}

TEST_F(AcolyteTest, OnlyAHoveringAcolyteLandsAndLevel1ScattersFive) {
  for (const std::int16_t level : {0, 1}) {
    SCOPED_TRACE(level);
    RecordingDrawable* art = nullptr;
    Acolyte& a = withArt(level, art);
    art->current = "jump";
    a.ascending = true;
    // The feet may still touch the ground as the rise begins; taking that for a landing would cut
    // the rise short.
    a.setGrounded(true);  // rising: ignored
    EXPECT_FALSE(a.grounded);
    EXPECT_EQ(art->current, "jump");
    a.ascending = false;
    a.hovering = true;
    // The unit is given a fall speed so that the zero checked later shows the landing stopped it.
    a.body->SetLinearVelocity(b2Vec2(0, -10));
    const std::size_t before = pendingEnemyShots.size();
    a.setGrounded(true);
    EXPECT_TRUE(a.grounded);
    EXPECT_FALSE(a.hovering);
    EXPECT_EQ(art->current, "idle");
    EXPECT_DOUBLE_EQ(a.getActionTime(), gameClocks.gameClock);
    EXPECT_FLOAT_EQ(a.body->GetLinearVelocity().y, 0);
    const auto shots = shotsSince(before);
    ASSERT_EQ(shots.size(), level == 1 ? 5u : 0u);
    for (std::size_t i = 0; i < shots.size(); ++i) {
      EXPECT_EQ(shots[i]->kind, Acolyte::kShotKind);
      // Shots are queued from left to right: index 0 has -8, index 2 goes straight up and index 4
      // has 8.
      EXPECT_FLOAT_EQ(shots[i]->body->GetLinearVelocity().x, 4.0f * (static_cast<float>(i) - 2));
      EXPECT_FLOAT_EQ(shots[i]->body->GetLinearVelocity().y, 15);
    }
  }
}

TEST_F(AcolyteTest, ThePlainUnitStateLineRoundTrips) {
  Acolyte& a = acolyte();
  a.body->SetTransform(b2Vec2(12.5f, 7.25f), 0);
  a.facing = kPi;
  const std::string line = a.writeSync();
  ASSERT_EQ(line.rfind("pse ", 0), 0u);
  Acolyte& b = acolyte();
  RecordingDrawable* peerArt = enemy_testing::recordArt(b);
  // Drops "pse " and the word after it, as readSync is given the line from there on. The search
  // starts at 4 to skip the space that ends "pse ".
  std::string rest = line.substr(line.find(' ', 4) + 1);
  // readSync takes the address of a char pointer, so the text sits in a local string that stays
  // alive through the call.
  char* cursor = rest.data();
  b.readSync(&cursor);
  // The received position is looked for in the trail, not on the peer's body.
  ASSERT_FALSE(b.trail.empty());
  EXPECT_NEAR(b.trail.front().x, 12.5f, 1e-3);
  EXPECT_NEAR(b.trail.front().y, 7.25f, 1e-3);
  EXPECT_FLOAT_EQ(b.facing, kPi);
  EXPECT_EQ(peerArt->current, "idle");  // the sheet's state by name
}

}  // namespace
