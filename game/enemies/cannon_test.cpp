/*
 * Drives real cannons through frames and checks what they build, when they fire and what they
 * send. The helper cannon() constructs and sets one up, and fireWithin then steps the shared game
 * clock, calling draw, think and act in that order, because the hit shape appears only with a
 * draw. Since gameClocks is shared, a second fireWithin in a test carries on from the time at
 * which the first one stopped.
 */
#include "game/enemies/cannon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;

class CannonTest : public EnemyWorld {
 protected:
  Cannon& cannon(std::int16_t level = 0, std::uint32_t flags = 0x8000) {
    auto* c = keep(new Cannon(10, 10, 1.6f, 1.6f, 0.1f, flags, level));
    c->setup();
    c->setActionTime(0);
    return *c;
  }
  // Walks the body's whole fixture list: every fixture must carry mask 0xa, but only those of kind
  // 1 are counted in the result.
  static int hurtFixtures(const Cannon& c) {
    int n = 0;
    for (const b2Fixture* f = c.body->GetFixtureList(); f; f = f->GetNext()) {
      EXPECT_EQ(fixtureMask(f), 0xau);
      n += fixtureKind(f) == 1;
    }
    return n;
  }
  // Runs until act returns a shot code; 0 when none came in the time.
  int fireWithin(Cannon& c, b2Vec2 target, double ms) {
    // The clock moves before the three calls, so each pass sees a new time. The first non-zero
    // code ends the run, leaving the cannon as it was at the shot for the caller to inspect.
    for (double t = 0; t < ms; t += gameClocks.frameStep) {
      gameClocks.gameClock += gameClocks.frameStep;
      c.draw(gameClocks.gameClock, 1);
      c.think(target.x, target.y, gameClocks.gameClock);
      if (const int code = c.act(target.x, target.y, gameClocks.gameClock)) return code;
    }
    return 0;
  }
};

// Delay is 2000 / (1 + 0.35 * level), doubled from level 2 on: level 2 gives 2000 / 1.7 * 2, about
// 2353. Size grows once, from 1.6 to 1.92, at level 1.
TEST_F(CannonTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    float size;
    std::int64_t hp;
    double delay;
    float speed;
  } cases[] = {{0, 1.6f, 5000, 2000, 0.0005f},
               {1, 1.92f, 8000, 2000 / 1.35, 0.000675f},
               {2, 1.92f, 13000, 2000 / 1.7 * 2, 0.00085f},
               {3, 1.92f, 16000, 2000 / 2.05 * 2, 0.001025f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Cannon& k = cannon(c.level);
    EXPECT_EQ(k.kind, 33);
    EXPECT_NEAR(k.width, c.size, 1e-5);
    EXPECT_EQ(k.maxHp, c.hp);
    EXPECT_NEAR(k.actionInterval, c.delay, 0.1);
    EXPECT_NEAR(k.fireSpeedFactor * 0.0005f, c.speed, 1e-7);
    EXPECT_EQ(k.body->GetFixtureList(), nullptr);  // fixtures come with the draw
    EXPECT_EQ(k.drawable->currentAnimation(0), 1);
    EXPECT_EQ(k.aimAnimation, 11);
    EXPECT_FALSE(k.secondVisible);
  }
}

TEST_F(CannonTest, TheDrawBuildsTheHitShapeFromTheSkeleton) {
  Cannon& c = cannon();
  c.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(hurtFixtures(c), 2);
  c.draw(gameClocks.gameClock + 16, 1);
  EXPECT_EQ(hurtFixtures(c), 2);  // rebuilt, not added to
  c.dead = true;
  c.draw(gameClocks.gameClock + 32, 1);
  EXPECT_EQ(c.body->GetFixtureList(), nullptr);
}

TEST_F(CannonTest, ItSleepsUntilAPlayerComesNearOrItIsHurt) {
  Cannon& c = cannon();
  EXPECT_EQ(fireWithin(c, {30, 10}, 5000), 0);  // 20 away: asleep
  EXPECT_FALSE(c.secondVisible);
  c.hp -= 1;  // hurt from afar
  // The target is now 45 away, farther than the 20 at which it slept, so the lost hit point must
  // be what woke it.
  EXPECT_EQ(fireWithin(c, {55, 10}, 5000), 108);
  EXPECT_TRUE(c.secondVisible);
  EXPECT_EQ(fireWithin(c, {61, 10}, 5000), 0);  // 51 away: out of range
}

TEST_F(CannonTest, ShotCodesByLevelWithTheMuzzleAndAPointAlongTheBarrel) {
  const struct {
    std::int16_t level;
    std::uint32_t flags;
    int code;
  } cases[] = {{0, 0x8000, 108}, {1, 0x8000, 109}, {2, 0x8000, 110}, {3, 0xc000, 110}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Cannon& k = cannon(c.level, c.flags);
    ASSERT_EQ(fireWithin(k, {12, 10}, 6000), c.code);
    const bool mirrored = c.flags & 0x4000;
    EXPECT_EQ(k.mirrored, mirrored);
    EXPECT_NE(k.aimOffset.x, 0);
    EXPECT_EQ(k.aimOffset.x < 0, !mirrored);
    const b2Vec2 along = k.targetPoint - (k.getPosition() + k.aimOffset);
    EXPECT_NEAR(along.Length(), 1, 1e-4);
    const float r = k.drawable->getBoneRotation("Cannon_0007_Layer-1---7", mirrored, false);
    // The barrel angle is the bone rotation plus 10 degrees, negated and put in radians. A bone at
    // -10 gives d = 0, so the point lies one unit to the left of the muzzle, or to the right when
    // mirrored.
    const double d = -(r + 10) * std::numbers::pi / 180;
    EXPECT_NEAR(along.x, std::cos(d) * (mirrored ? 1 : -1), 1e-4);
    EXPECT_NEAR(along.y, std::sin(d), 1e-4);
    EXPECT_FALSE(k.firePending);
  }
}

TEST_F(CannonTest, AMirroredCannonsShapeAndSpawnLineAreMirrored) {
  Cannon& plain = cannon(0, 0x8000);
  Cannon& mirrored = cannon(0, 0xc000);
  plain.draw(gameClocks.gameClock, 1);
  mirrored.draw(gameClocks.gameClock, 1);
  const b2AABB a = plain.body->GetFixtureList()->GetAABB(0), b = mirrored.body->GetFixtureList()->GetAABB(0);
  // Both stand at x = 10, so a left edge at 9 on one must match a right edge at 11 on the other.
  EXPECT_NEAR(a.lowerBound.x - 10, -(b.upperBound.x - 10), 1e-4);
  std::istringstream line(mirrored.spawnCommand());
  std::vector<std::string> words;
  for (std::string w; line >> w;) words.push_back(w);
  ASSERT_EQ(words.size(), 11u);
  EXPECT_EQ(words[9], "1");
  EXPECT_EQ(words[5], "33");
}

TEST_F(CannonTest, WithoutArtItNeverGetsFixturesOrFires) {
  Cannon& c = cannon(0, 0x8400);
  EXPECT_EQ(c.drawable, nullptr);
  EXPECT_EQ(fireWithin(c, {12, 10}, 5000), 0);
  EXPECT_EQ(c.body->GetFixtureList(), nullptr);
}

TEST_F(CannonTest, TheStateLineCarriesTheTrackAndTheMirror) {
  Cannon& host = cannon(0, 0xc000);
  Cannon& peer = cannon(0, 0x8000);
  // At 20 away the host stays asleep, so the line carries its idle track, animation 1.
  fireWithin(host, {30, 10}, 300);
  const std::string line = host.writeSync();
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  ASSERT_EQ(line.rfind(head, 0), 0u);
  std::string rest = line.substr(head.size());
  char* cursor = rest.data();
  peer.readSync(&cursor);
  // The peer was built without the 0x4000 bit, so its mirror can only have come from the line.
  EXPECT_TRUE(peer.mirrored);
  EXPECT_EQ(peer.angle, 0);
  EXPECT_EQ(peer.drawable->currentAnimation(0), 1);
}

}  // namespace
