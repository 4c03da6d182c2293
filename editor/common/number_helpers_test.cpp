/*
 * Checks the number helpers with tables of inputs and expected results, many of them where the
 * runtime's tolerance or a clamp decides the outcome. Easing, wrapping and polar offsets depend on
 * their arguments alone. The chance test draws from the runtime's shared random generator and so
 * sets its seed first, and the mouse test needs a started runner and a camera before the mouse has
 * a known room position.
 */
#include "editor/common/number_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/gamemaker/input.h"
#include "platform/gamemaker/random.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/window.h"

namespace morvick {
namespace {

TEST(NumberHelpers, Ease) {
  struct Case {
    double value, target, fraction, step, expected;
  };
  // From 0 to 100 by 0.1 with step 1 gives 0 + 10 + 1 = 11. From 99.5 the sum is 100.55, held at
  // 100. With value and target both 5 the step alone would reach 7, and the clamp brings it back
  // to 5.
  const Case cases[] = {
      {0, 100, 0.1, 1, 11},  {100, 0, 0.1, 1, 89},     {99.5, 100, 0.1, 1, 100}, {5, 5, 0.5, 2, 5},
      {0, 100, 0.1, -1, 11}, {100, 0, 0.1, -1, 89},    {0, 100, 0, 3, 3},        {0, 100, 1, 0, 100},
      {0, 2, 0.2, 3, 2},     {10, 9.99, 0.2, 3, 9.99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " -> " << c.target);
    EXPECT_DOUBLE_EQ(ease(c.value, c.target, c.fraction, c.step), c.expected);
  }
}

TEST(NumberHelpers, WrapAngle) {
  struct Case {
    double angle, expected;
  };
  // Negative angles gain 360 until they are no longer below zero: -725 takes three turns to reach
  // 355. -0.000001 lies within the tolerance of zero, so it counts as not negative and comes back
  // unchanged.
  const Case cases[] = {
      {0, 0},         {360, 0}, {-360, 0},   {-3600, 0},     {450.5, 90.5},
      {-90, 270},     {725, 5}, {-725, 355}, {359.5, 359.5}, {-0.000001, -0.000001},
      {720.25, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_NEAR(wrapAngle(c.angle), c.expected, 1e-9);
  }
}

// Right angles give whole pixels exactly; other angles keep single precision.
TEST(NumberHelpers, PolarOffsetsAreTheRuntimesSinglePrecisionCut) {
  struct Case {
    double length, direction, x, y;
  };
  // Room y grows downwards, so direction 90 gives a negative y. At 1e8 the offsets are near
  // 7.07e7, where neighbouring single-precision numbers are 8 apart, so a result left in double
  // precision would fail.
  const Case cases[] = {
      {8, 0, 8, 0},
      {8, 90, 0, -8},
      {8, 180, -8, 0},
      {2, 270, 0, 2},
      {3, 30, static_cast<float>(3 * std::cos(M_PI / 6)), static_cast<float>(-3 * std::sin(M_PI / 6))},
      {1e8, 45, static_cast<float>(1e8 * std::cos(M_PI / 4)), static_cast<float>(-1e8 * std::sin(M_PI / 4))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    EXPECT_EQ(polarX(c.length, c.direction), c.x);
    EXPECT_EQ(polarY(c.length, c.direction), c.y);
  }
}

TEST(NumberHelpers, ChanceThresholdSitsJustBelowTheProbability) {
  gm::random_set_seed(12345);
  int zeroHits = 0, oneMisses = 0, bigMisses = 0, halfHits = 0;
  constexpr int kDraws = 20000;
  // A draw is never negative, so probability 0 cannot hit. 1.00002 less two tolerances is about 1,
  // which the draws stay below, so it cannot miss.
  for (int i = 0; i < kDraws; ++i) {
    zeroHits += chance(0) == 1;
    oneMisses += chance(1) == 0;
    bigMisses += chance(1.00002) == 0;
    halfHits += chance(0.5) == 1;
  }
  EXPECT_EQ(zeroHits, 0);
  EXPECT_LE(oneMisses, 5);  // about 2 in 100,000 miss
  EXPECT_EQ(bigMisses, 0);
  EXPECT_GT(halfHits, kDraws * 45 / 100);
  EXPECT_LT(halfHits, kDraws * 55 / 100);

  // The threshold sits 2 epsilon below the probability: a draw r fails
  // against r + 0.00001 (which a plain r < p would pass) and passes against
  // r + 0.00003.
  for (double seed : {1.0, 77.0, 4242.0}) {
    SCOPED_TRACE(seed);
    gm::random_set_seed(seed);
    const double r = gm::random(1);
    const std::pair<double, double> cases[] = {{r + 0.00001, 0}, {r + 0.000019, 0}, {r + 0.00003, 1}};
    for (auto [probability, expected] : cases) {
      // The same seed makes chance draw the very r that the probabilities were built from.
      gm::random_set_seed(seed);
      EXPECT_EQ(chance(probability), expected) << probability - r;
    }
  }
}

TEST(NumberHelpers, MouseInsideIncludesTheEdges) {
  gm::Runner runner;
  runner.start();
  gm::window_set_size(200, 100);
  // The view has the window's size and starts at the origin, so window and room coordinates agree.
  gm::view_set_camera(0, gm::camera_create_view(0, 0, 200, 100));
  gm::Value rect = gm::Value::newStruct();
  rect.setMember("left", 10);
  rect.setMember("top", 20);
  rect.setMember("right", 50);
  rect.setMember("bottom", 60);
  struct Case {
    double x, y, inside;
  };
  const Case cases[] = {{30, 40, 1}, {50, 60, 1}, {10, 20, 1}, {51, 40, 0},
                        {30, 61, 0}, {9, 40, 0},  {30, 19, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    runner.mouseMove(c.x, c.y);
    runner.step();
    // Makes sure the move has arrived after the step; otherwise the check below would judge
    // another point.
    ASSERT_DOUBLE_EQ(gm::mouse_x(), c.x);
    EXPECT_EQ(mouseInsideSectionStruct(rect), c.inside);
  }
  rect.setMember("right", 0);  // right of its left: holds no point
  EXPECT_EQ(mouseInsideSectionStruct(rect), 0);
}

}  // namespace
}  // namespace morvick
