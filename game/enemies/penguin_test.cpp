/*
 * Checks the penguin's stats, tells, slides, state changes, pause drawing and state line. Most
 * tests set the fields that think or act would have left behind, make one call and compare the
 * result, so each transition is tried without playing through the ones before it. Recording art
 * stands in for the real drawable, and its track 0 is both the input think reads and the output
 * the tests check.
 */
#include "game/enemies/penguin.h"

#include <gtest/gtest.h>

#include <string>

#include <cmath>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;
constexpr float kPi = MathUtil::kPi;

class PenguinTest : public EnemyWorld {
 protected:
  Penguin& penguin(std::int16_t level = 0) {
    auto* p = keep(new Penguin(10, 10, 3, 3, 0.1f, level));
    p->setup();
    return *p;
  }
  // setup ran on the earlier art, so the recorder's track is set to idle by hand; without that
  // think would not see a waiting penguin. The caller gets the recorder through the reference,
  // while the penguin goes on drawing with it.
  Penguin& withArt(std::int16_t level, RecordingDrawable*& art) {
    Penguin& p = penguin(level);
    art = enemy_testing::recordArt(p);
    art->tracks[0] = Penguin::kIdle;
    return p;
  }
};

// Health is 2000 per level plus 3000, with 3000 more from level 2: level 3 gives 6000 + 3000 +
// 3000 = 12000. Size, damage and the slide limit also step up at level 2 and then stay the same.
TEST_F(PenguinTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    std::int64_t hp, damage;
    float size;
    std::uint32_t slides;
  } cases[] = {
      {0, 3000, 1000, 3, 3}, {1, 5000, 1000, 3, 3}, {2, 10000, 2000, 3.75f, 5}, {3, 12000, 2000, 3.75f, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Penguin& p = penguin(c.level);
    EXPECT_EQ(p.kind, 25);
    EXPECT_EQ(p.maxHp, c.hp);
    EXPECT_EQ(p.attackPower, c.damage);
    EXPECT_FLOAT_EQ(p.width, c.size);
    EXPECT_FLOAT_EQ(p.height, c.size);
    EXPECT_EQ(p.maxSlides, c.slides);
    EXPECT_EQ(p.lastDirection, Penguin::kNone);
    EXPECT_TRUE(p.centredOrigin);
    EXPECT_FLOAT_EQ(p.body->GetGravityScale(), 0);
    EXPECT_NEAR(p.actionInterval, 2000 / 1.1, 1e-6);  // difficulty step 1
    ASSERT_NE(p.drawable, nullptr);
    int body = 0, feet = 0;
    for (const b2Fixture* f = p.body->GetFixtureList(); f; f = f->GetNext()) {
      body += fixtureKind(f) == 1 && !f->IsSensor() && fixtureMask(f) == 0x81a;
      feet += fixtureKind(f) == 3 && f->IsSensor() && fixtureMask(f) == 0x81b;
      EXPECT_FLOAT_EQ(f->GetFriction(), 0);
    }
    // Packs both counts into one number: 11 stands for one solid body and one foot sensor.
    EXPECT_EQ(body * 10 + feet, 11);
    // A value of -1 must add bit 0x400 to the mask of both fixtures, and 0 must take it away
    // again.
    p.update(-1);  // floors too
    for (const b2Fixture* f = p.body->GetFixtureList(); f; f = f->GetNext())
      EXPECT_TRUE(fixtureMask(f) & 0x400);
    p.update(0);
    for (const b2Fixture* f = p.body->GetFixtureList(); f; f = f->GetNext())
      EXPECT_FALSE(fixtureMask(f) & 0x400);
  }
}

TEST_F(PenguinTest, TheTellTakesTheDominantAxisAndATieIsVertical) {
  // A facing of -1 in a row means that act must leave the field alone. The diagonal rows and the
  // row with no distance at all are ties, so they go up or down by the sign of dy, with 0 counting
  // as up.
  const struct {
    float dx, dy;
    int direction, anim;
    float facing;
  } cases[] = {
      {4, 4, Penguin::kUp, Penguin::kTellUpDown, -1},    {-4, -4, Penguin::kDown, Penguin::kTellUpDown, -1},
      {4, -4, Penguin::kDown, Penguin::kTellUpDown, -1}, {0, 0, Penguin::kUp, Penguin::kTellUpDown, -1},
      {5, 1, Penguin::kRight, Penguin::kTellAcross, 0},  {-5, -1, Penguin::kLeft, Penguin::kTellAcross, kPi}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
    RecordingDrawable* art = nullptr;
    Penguin& p = withArt(0, art);
    p.facing = 1;  // neither: a vertical tell leaves it
    p.actionRequest = Penguin::kTellRequest;
    // The offsets are added to the spawn point (10, 10), as act measures from the penguin's own
    // position.
    EXPECT_EQ(p.act(10 + c.dx, 10 + c.dy, gameClocks.gameClock), 69);
    EXPECT_EQ(p.direction, c.direction);
    EXPECT_EQ(art->tracks[0], c.anim);
    EXPECT_EQ(p.animState, c.anim);
    EXPECT_FLOAT_EQ(p.facing, c.facing < 0 ? 1 : c.facing);
    EXPECT_EQ(p.actionRequest, 0);
  }
}

TEST_F(PenguinTest, EachSlideHasItsHeadingAndSpeed) {
  const struct {
    int direction;
    float angle, bodyAngle, vx, vy;
  } cases[] = {{Penguin::kLeft, 270, kPi / 2, -1, 0},
               {Penguin::kRight, 90, kPi / 2, 1, 0},
               {Penguin::kUp, 0, 0, 0, 1},
               {Penguin::kDown, 180, 0, 0, -1}};
  // Levels 0, 1 and 2 cover the three launch speeds; the rows hold unit headings that are
  // multiplied by the speed.
  for (const std::int16_t level : {0, 1, 2}) {
    const float speed = level == 0 ? 10 : level == 1 ? 15 : 16;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << level << " " << c.direction);
      RecordingDrawable* art = nullptr;
      Penguin& p = withArt(level, art);
      const b2Vec2 start = p.getPosition();
      p.direction = c.direction;
      p.actionRequest = Penguin::kSlideRequest;
      // The target (0, 0) plays no part here: a slide request uses only the heading chosen
      // earlier.
      EXPECT_EQ(p.act(0, 0, gameClocks.gameClock), 0);
      EXPECT_FLOAT_EQ(p.angle, c.angle);
      EXPECT_FLOAT_EQ(p.body->GetAngle(), c.bodyAngle);
      // Turning the body for the slide must not move it.
      EXPECT_NEAR((p.getPosition() - start).Length(), 0, 1e-6);
      EXPECT_NEAR(p.body->GetLinearVelocity().x, c.vx * speed, 1e-4);
      EXPECT_NEAR(p.body->GetLinearVelocity().y, c.vy * speed, 1e-4);
      EXPECT_EQ(art->tracks[0], Penguin::kSlide);
      EXPECT_EQ(p.lastDirection, c.direction);
      // The heading has moved to lastDirection, which marks the launch as done.
      EXPECT_EQ(p.direction, Penguin::kNone);
      EXPECT_EQ(p.slideCount, 1u);
      EXPECT_DOUBLE_EQ(p.getActionTime(), gameClocks.gameClock);
    }
  }
}

// Each situation: the track, the speed, the clock since the last slide began
// and where the player is; then the state think leaves.
TEST_F(PenguinTest, StatesAndLifecycle) {
  // Many rows come in pairs on either side of a limit: 999 and 1000 ms before a slow slide ends,
  // 250 and 251 ms of pause, 0.4 and 0.6 off the line for a redirect. Moving a limit in think, or
  // swapping a strict comparison for an inclusive one, should break one of them.
  const struct {
    const char* situation;
    std::int16_t level;
    int anim, direction, lastDirection;
    unsigned slides;
    bool paused;
    // One think takes off 10 * 16.667 / 1000, about 0.167, so a fast row that slides on is left
    // with 9.833 and the slow one with 0.333.
    float speed;  // along the last heading
    double sinceSlide, sincePause;
    float tx, ty;
    // expected
    int request, anim2;
    bool paused2;
    int direction2;
    float speed2;
  } cases[] = {
      {"idle, player in sight within 15, ready: the tell", 0, 1, 0, 5, 0, false, 0, 1e5, 0, 20, 15, 1, 1,
       false, 0, 0},
      {"idle, player 15.1 away: nothing", 0, 1, 0, 5, 0, false, 0, 1e5, 0, 25.1f, 10, 0, 1, false, 0, 0},
      {"idle, in sight but not ready: nothing", 0, 1, 0, 5, 0, false, 0, 1000, 0, 20, 10, 0, 1, false, 0, 0},
      {"the tell ran into the slide: slide", 0, 11, 1, 5, 0, false, 0, 500, 0, 20, 10, 2, 11, false, 1, 0},
      {"slow, 999 ms after the slide began: slides on", 0, 11, 5, 1, 1, false, 0.5f, 999, 0, 20, 10, 0, 11,
       false, 5, 0.5f - 10 * 16.667f / 1000},
      {"slow, 1000 ms after the slide began: idle", 0, 11, 5, 1, 1, false, 0.5f, 1000, 0, 20, 10, 0, 1, false,
       5, 0},
      {"fast, level 0, player lined up above: no redirect", 0, 11, 5, 1, 1, false, 10, 100, 0, 10, 20, 0, 11,
       false, 5, 10 - 10 * 16.667f / 1000},
      {"fast, level 1, player lined up above: pause", 1, 11, 5, 1, 1, false, 10, 100, 0, 10.4f, 20, 0, 11,
       true, 2, 0},
      {"fast, level 1, player lined up below: pause", 1, 11, 5, 0, 1, false, 10, 100, 0, 9.6f, 0, 0, 11, true,
       3, 0},
      {"fast, level 1, player 0.6 off the line: none", 1, 11, 5, 1, 1, false, 10, 100, 0, 10.6f, 20, 0, 11,
       false, 5, 10 - 10 * 16.667f / 1000},
      {"fast, level 1, player straight ahead: none", 1, 11, 5, 1, 1, false, 10, 100, 0, 20, 10, 0, 11, false,
       5, 10 - 10 * 16.667f / 1000},
      {"fast, level 1, sliding up, player lined up right: pause", 1, 11, 5, 2, 1, false, 10, 100, 0, 20,
       10.5f, 0, 11, true, 1, 0},
      {"fast, level 1, three slides done: none", 1, 11, 5, 1, 3, false, 10, 100, 0, 10, 20, 0, 11, false, 5,
       10 - 10 * 16.667f / 1000},
      {"fast, level 2, three slides done: pause", 2, 11, 5, 1, 3, false, 10, 100, 0, 10, 20, 0, 11, true, 2,
       0},
      {"paused 250 ms: still", 1, 11, 2, 1, 1, true, 0, 300, 250, 10, 20, 0, 11, true, 2, 0},
      {"paused 251 ms: the next slide", 1, 11, 2, 1, 1, true, 0, 300, 251, 10, 20, 2, 11, false, 2, 0},
      {"a tell 5000 ms after the last slide: idle", 0, 12, 1, 1, 1, false, 0, 5000, 0, 20, 10, 0, 1, false, 1,
       0},
      {"sliding 5000 ms: idle at once", 0, 11, 5, 1, 1, false, 10, 5000, 0, 20, 10, 0, 1, false, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    RecordingDrawable* art = nullptr;
    Penguin& p = withArt(c.level, art);
    // The track and animState are set alike, as act leaves them after a tell or a launch.
    art->tracks[0] = c.anim;
    p.animState = c.anim;
    p.direction = c.direction;
    p.lastDirection = c.lastDirection;
    p.slideCount = c.slides;
    p.paused = c.paused;
    // Moves the clock far enough on for the times below, up to 100000 ms back, not to fall before
    // the starting clock.
    gameClocks.gameClock += 100000;
    p.setActionTime(gameClocks.gameClock - c.sinceSlide);
    p.pauseStart = gameClocks.gameClock - c.sincePause;
    // One frame ago, so that the slowing is that of a single 16.667 ms step.
    p.lastThinkTime = gameClocks.gameClock - 16.667;
    // Rows without a last direction fall through to the downward heading, which does no harm
    // because their speed is 0.
    const b2Vec2 heading = c.lastDirection == Penguin::kLeft    ? b2Vec2(-1, 0)
                           : c.lastDirection == Penguin::kRight ? b2Vec2(1, 0)
                           : c.lastDirection == Penguin::kUp    ? b2Vec2(0, 1)
                                                                : b2Vec2(0, -1);
    p.body->SetLinearVelocity(c.speed * heading);
    p.think(c.tx, c.ty, gameClocks.gameClock);
    EXPECT_EQ(p.actionRequest, c.request);
    EXPECT_EQ(art->tracks[0], c.anim2);
    EXPECT_EQ(p.paused, c.paused2);
    EXPECT_EQ(p.direction, c.direction2);
    EXPECT_NEAR(p.body->GetLinearVelocity().Length(), c.speed2, 1e-3);
    // Only for rows that came back to idle from another track. A slide that ran out clears the
    // count, whereas the 5000 ms limit leaves it as it was.
    if (c.anim2 == Penguin::kIdle && c.anim != Penguin::kIdle) {
      EXPECT_FLOAT_EQ(p.angle, 0);
      EXPECT_FLOAT_EQ(p.body->GetAngle(), 0);
      EXPECT_EQ(p.slideCount, c.anim == Penguin::kSlide && c.sinceSlide < 5000 ? 0u : c.slides);
    }
  }
}

TEST_F(PenguinTest, ThePauseShakesOnlyTheDrawing) {
  RecordingDrawable* art = nullptr;
  Penguin& p = withArt(1, art);
  p.paused = true;
  const b2Vec2 at = p.getPosition();
  float most = 0;
  // One draw could happen to give no shift at all, so the largest one over 50 is kept and must be
  // above 0.
  for (int i = 0; i < 50; ++i) {
    p.draw(gameClocks.gameClock, 1);
    const float dx = art->drawnAt.x - at.x, dy = art->drawnAt.y - at.y;
    EXPECT_LE(std::abs(dx), 0.25f);
    EXPECT_LE(std::abs(dy), 0.25f);
    most = std::max(most, std::abs(dx) + std::abs(dy));
  }
  EXPECT_GT(most, 0);
  // The body has to stay put, or the shake would move the place the next slide starts from.
  EXPECT_NEAR((p.getPosition() - at).Length(), 0, 1e-6);
  p.paused = false;
  p.draw(gameClocks.gameClock, 1);
  EXPECT_FLOAT_EQ(art->drawnAt.x, at.x);
  EXPECT_FLOAT_EQ(art->drawnAt.y, at.y);
}

TEST_F(PenguinTest, ThePlainUnitStateLineRoundTrips) {
  Penguin& a = penguin();
  RecordingDrawable* art = enemy_testing::recordArt(a);
  art->tracks[0] = Penguin::kSlide;
  // Position, facing, angle and track all get values that a new penguin does not have, so a field
  // missing from the line would show up in the peer.
  a.body->SetTransform(b2Vec2(12.5f, 7.25f), 0);
  a.facing = MathUtil::kPi;
  a.angle = 90;
  const std::string line = a.writeSync();
  ASSERT_EQ(line.rfind("pse ", 0), 0u);
  Penguin& b = penguin();
  RecordingDrawable* peerArt = enemy_testing::recordArt(b);
  // The search starts at 4, just past "pse ", and so finds the space after the unit number;
  // readSync gets what follows it.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  b.readSync(&cursor);
  ASSERT_FALSE(b.trail.empty());  // the peer glides to where the line says
  EXPECT_NEAR(b.trail.front().x, 12.5f, 1e-3);
  EXPECT_NEAR(b.trail.front().y, 7.25f, 1e-3);
  EXPECT_FLOAT_EQ(b.facing, MathUtil::kPi);
  EXPECT_FLOAT_EQ(b.angle, 90);
  EXPECT_EQ(peerArt->tracks[0], Penguin::kSlide);
}

}  // namespace
