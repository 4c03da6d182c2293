/*
 * Sets the panther up in one situation at a time and checks what a single think or draw leaves
 * behind: its speed, its animation, its pace and whether it is awake. Recording art stands in for
 * the real drawable, so tests choose the current track and read back what was played. The fading
 * test instead runs the unit over time, and the last one passes a state line from one panther to
 * another.
 */
#include "game/enemies/panther.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;

class PantherTest : public EnemyWorld {
 protected:
  // Setup leaves it asleep in the run state with a time scale of 0, the start the tests then
  // change as needed.
  Panther& panther(std::int16_t level = 0) {
    auto* p = keep(new Panther(10, 10, 3, 2.4f, 0.1f, level));
    p->setup();
    return *p;
  }
};

TEST_F(PantherTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    std::int64_t hp, damage;
  } cases[] = {{0, 2000, 1000}, {1, 4000, 1000}, {2, 6000, 2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Panther& p = panther(c.level);
    EXPECT_EQ(p.kind, 22);
    EXPECT_EQ(p.maxHp, c.hp);
    EXPECT_EQ(p.attackPower, c.damage);
    EXPECT_DOUBLE_EQ(p.actionInterval, 5000);
    EXPECT_FLOAT_EQ(p.body->GetGravityScale(), 3);
    EXPECT_TRUE(p.body->IsFixedRotation());
    ASSERT_NE(p.drawable, nullptr);
    EXPECT_FALSE(p.secondVisible);
    EXPECT_FLOAT_EQ(p.opacity, 0.4f);
    EXPECT_EQ(p.animState, Panther::kRun);
    EXPECT_FLOAT_EQ(p.drawable->getTimeScale(0), 0);  // asleep: a still frame
    int body = 0, feet = 0;
    for (const b2Fixture* f = p.body->GetFixtureList(); f; f = f->GetNext()) {
      body += fixtureKind(f) == 1 && !f->IsSensor() && fixtureMask(f) == 0xc1a;
      feet += fixtureKind(f) == 3 && f->IsSensor() && fixtureMask(f) == 0xc1a;
      EXPECT_FLOAT_EQ(f->GetFriction(), 1.0f);
    }
    // One solid box gives 10 and one foot sensor 1, so any missing or extra fixture shows in the
    // sum.
    EXPECT_EQ(body * 10 + feet, 11);
  }
}

// Each situation: what think sees, then the state it leaves and its sign.
TEST_F(PantherTest, StatesAndLifecycle) {
  const struct {
    const char* situation;
    bool awake, ready, grounded;
    int anim;
    float vx, vy, tx;  // target on the panther's line (y 10)
    bool hurt;
    // expected
    bool awakeAfter;
    int played;  // the animation think played on track 0 (0 none)
    // A scale of 0 covers both a pace set to 0, as beyond 26, and one think didn't touch, as when
    // it runs on.
    float vxAfter, scale;
  } cases[] = {
      {"asleep, player at 7.9", false, true, true, 1, 0, 0, 17.9f, false, true, 0, 0, 0.001f},
      {"asleep, player at 8", false, true, true, 1, 0, 0, 18, false, false, 0, 0, 0},
      {"asleep and hurt, player at 20", false, true, true, 1, 0, 0, 30, true, false, 0, 0, 0},
      {"running, near and ready: crouch", true, true, true, 1, 6, 0, 15, false, true, Panther::kCrouch, 0,
       0.001f},
      {"still, near but not ready: runs at it", true, false, true, 1, 0, 0, 15, false, true, 0, 6, 0.001f},
      {"running right, player 10 behind: runs on", true, false, true, 1, 6, 0, 0, false, true, 0, 6, 0},
      {"running right, player 10.5 behind: turns", true, false, true, 1, 6, 0, -0.5f, false, true, 0, -6,
       0.001f},
      {"running left, player 10.5 behind: turns", true, false, true, 1, -6, 0, 20.5f, false, true, 0, 6,
       0.001f},
      {"beyond 26: frozen in place", true, true, true, 1, 6, 0, 36.5f, false, true, 0, 0, 0},
      {"in the air, landed and falling: lands", true, true, true, Panther::kAir, 3, -1, 15, false, true,
       Panther::kLand, 0, 0},
      {"in the air, still rising: flies on", true, true, true, Panther::kAir, 3, 1, 15, false, true, 0, 3, 0},
      {"in the air, not on the ground", true, true, false, Panther::kAir, 3, -1, 15, false, true, 0, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    // A new panther for each row, since waking and the action time would carry over.
    Panther& p = panther();
    RecordingDrawable* art = enemy_testing::recordArt(p);
    p.secondVisible = c.awake;
    p.animState = c.anim;
    art->tracks[0] = c.anim;
    p.grounded = c.grounded;
    if (c.hurt) p.hp = p.maxHp - 1;
    // Ten seconds back is past the 5000 ms interval; an action time of now leaves the wait still
    // running one frame later.
    p.setActionTime(c.ready ? gameClocks.gameClock - 10000 : gameClocks.gameClock);
    p.body->SetGravityScale(0);
    p.body->SetLinearVelocity(b2Vec2(c.vx, c.vy));
    gameClocks.gameClock += gameClocks.frameStep;
    p.think(c.tx, 10, gameClocks.gameClock);
    EXPECT_EQ(p.secondVisible, c.awakeAfter);
    // Only the last animation played counts, and an empty record reads as 0, the table's sign for
    // none.
    EXPECT_EQ(art->played.empty() ? 0 : art->played.back(), c.played);
    EXPECT_NEAR(p.body->GetLinearVelocity().x, c.vxAfter, 1e-4);
    EXPECT_FLOAT_EQ(art->timeScale, c.scale);
  }
}

TEST_F(PantherTest, ItFadesInAfterWakingAndNeverSleepsAgain) {
  Panther& p = panther();
  // The player is 7 away, inside the waking range of 8. Think returns right after waking, before
  // the fade.
  run(p, {17, 10}, gameClocks.frameStep);  // wakes; the waking frame adds nothing
  ASSERT_TRUE(p.secondVisible);
  EXPECT_FLOAT_EQ(p.opacity, 0.4f);
  run(p, {40, 10}, 200);  // far away: frozen, yet awake and fading in at 1.8 a second
  EXPECT_TRUE(p.secondVisible);
  // 200 ms at 1.8 a second adds 0.36. The tolerance allows for about a frame more or less, which
  // is worth 0.03 at 60 frames a second.
  EXPECT_NEAR(p.opacity, 0.4f + 0.36f, 0.04f);
  run(p, {40, 10}, 200);
  // Another 0.36 would make 1.12, so this also checks the cap at 1.
  EXPECT_FLOAT_EQ(p.opacity, 1);
}

// Art whose crouch runs into the pounce on its next advance.
struct CrouchRunsOn : RecordingDrawable {
  // Changes the track inside update, just before draw compares it with animState, so one draw sees
  // the crouch turn into the pounce.
  bool update(double) override {
    if (tracks[0] == Panther::kCrouch) tracks[0] = Panther::kPounce;
    return false;
  }
};

TEST_F(PantherTest, ThePounceGoesTheWayItCrouched) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right);
    Panther& p = panther();
    auto art = std::make_unique<CrouchRunsOn>();
    art->tracks[0] = Panther::kCrouch;
    p.drawable = std::move(art);
    p.secondVisible = true;
    // Set by hand as the crouch would leave it, since no think runs in this test.
    p.facing = right ? MathUtil::kPi : 0;
    // Matches the track, so the replay at the start of draw finds nothing changed and the crouch
    // is still the state when update moves on.
    p.animState = Panther::kCrouch;
    const float y0 = p.getPosition().y;
    p.draw(gameClocks.gameClock, 1);
    const b2Vec2 v = p.body->GetLinearVelocity();
    EXPECT_FLOAT_EQ(v.x, right ? 12 : -12);
    EXPECT_FLOAT_EQ(v.y, 6);
    EXPECT_NEAR(p.getPosition().y, y0 + 0.8f, 1e-5);
    EXPECT_EQ(p.flipped, right);
    p.draw(gameClocks.gameClock, 1);  // the pounce is now its state: no second impulse
    EXPECT_EQ(p.animState, Panther::kPounce);
    // A second leap would have raised it by another 0.8, to 1.6 above the start.
    EXPECT_NEAR(p.getPosition().y, y0 + 0.8f, 1e-5);
  }
}

TEST_F(PantherTest, ThePlainUnitStateLineRoundTrips) {
  Panther& a = panther();
  RecordingDrawable* art = enemy_testing::recordArt(a);
  // Differs from the run state that setup leaves, so finding it on the peer's track shows that the
  // line carried the animation.
  art->tracks[0] = Panther::kAir;
  a.body->SetTransform(b2Vec2(12.5f, 7.25f), 0);
  a.facing = MathUtil::kPi;
  a.angle = 0;
  const std::string line = a.writeSync();
  ASSERT_EQ(line.rfind("pse ", 0), 0u);
  Panther& b = panther();
  RecordingDrawable* peerArt = enemy_testing::recordArt(b);
  // The reader starts after the first two fields, so they are cut off here.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  b.readSync(&cursor);
  ASSERT_FALSE(b.trail.empty());  // the peer glides to where the line says
  EXPECT_NEAR(b.trail.front().x, 12.5f, 1e-3);
  EXPECT_NEAR(b.trail.front().y, 7.25f, 1e-3);
  EXPECT_FLOAT_EQ(b.facing, MathUtil::kPi);
  EXPECT_FLOAT_EQ(b.angle, 0);
  EXPECT_EQ(peerArt->tracks[0], Panther::kAir);
}

}  // namespace
