/*
 * Checks the beam's geometry against hand-worked angles, then probes the sensor strip with points
 * just inside and outside its edges.
 */
#include "game/bosses/beam_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/world/world_object.h"
#include "platform/testing/restore.h"

namespace {

TEST(BeamSpan, TheArtTurnsFromUpwardsAndStretchesOverTheLengthLessItsEnds) {
  const struct {
    b2Vec2 a, b;
    float angle;
  } cases[] = {
      {{0, 0}, {0, 10}, 0},      // upwards: as drawn
      {{0, 0}, {10, 0}, -90},    // to the right
      {{0, 0}, {0, -10}, -180},  // downwards
      {{5, 5}, {-5, 5}, 450},    // to the left: 360 less the right-hand turn
      {{0, 0}, {-6, 8}, 360 - (53.130102f - 90)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.b.x << "," << c.b.y);
    const BeamSpan s = beamSpan(c.a, c.b);
    // For (-6, 8) the unit vector is (-0.6, 0.8): asin gives 53.13, less 90 is -36.87, and the
    // leftward turn makes it 360 + 36.87 = 396.87.
    EXPECT_NEAR(s.angle, c.angle, 1e-3);
    EXPECT_NEAR(s.stretch, ((c.b - c.a).Length() - 1) / 8.3f, 1e-5);
    EXPECT_EQ(s.midpoint, 0.5f * (c.a + c.b));
  }
  EXPECT_NEAR(beamSpan({1, 1}, {1, 1}).stretch, -1 / 8.3f, 1e-6);  // one point: no NaN
  EXPECT_FALSE(std::isnan(beamSpan({1, 1}, {1, 1}).angle));
}

TEST(BeamSpan, TheStripLiesAlongTheSpanAndAVanishingOneIsNotBuilt) {
  b2World world({0, 0});
  b2BodyDef def;
  b2Body* body = world.CreateBody(&def);
  b2Fixture* f = addBeamStrip(body, {1, 1}, {6, 8}, 15, 0x1, 0x2);
  // Declared after the world, so it runs while the body still exists, and also when the ASSERT
  // below leaves early.
  const platform_testing::AtScopeEnd cleanUp([&] { destroyFixture(body, f); });
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->IsSensor());
  EXPECT_EQ(fixtureKind(f), 15);
  EXPECT_EQ(fixtureCategory(f), 0x1u);
  EXPECT_EQ(fixtureMask(f), 0x2u);
  EXPECT_FLOAT_EQ(f->GetDensity(), 0);
  // Its ends at the two points, 0.5 wide.
  EXPECT_TRUE(f->TestPoint({1.1f, 1.1f}));
  EXPECT_TRUE(f->TestPoint({6.9f, 8.9f}));
  // The strip's centre is (4, 5) and (-0.8, 0.6) points straight across it: 0.2 that way is within
  // the half width of 0.25, 0.3 is not.
  EXPECT_TRUE(f->TestPoint({4 - 0.2f * 0.8f, 5 + 0.2f * 0.6f}));
  EXPECT_FALSE(f->TestPoint({4 - 0.3f * 0.8f, 5 + 0.3f * 0.6f}));
  // Half a unit beyond the far end at (7, 9).
  EXPECT_FALSE(f->TestPoint({7.3f, 9.4f}));
  EXPECT_EQ(addBeamStrip(body, {1, 1}, {0.005f, 0.005f}, 15, 0x1, 0x2), nullptr);
  EXPECT_EQ(addBeamStrip(nullptr, {1, 1}, {6, 8}, 15, 0x1, 0x2), nullptr);
}

}  // namespace
