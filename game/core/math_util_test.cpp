/*
 * Checks the float helpers and formatString against worked values. The cases sit where the
 * arithmetic is fragile: rounding near parallel vectors, negative angles and full buffers. The
 * random test seeds the shared generator itself, so its result doesn't depend on earlier draws.
 */
#include "game/core/math_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/win32/crt.h"

namespace {

TEST(MathUtil, RotateAndLerp) {
  const auto r = MathUtil::rotate(90, 1, 0);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  const auto h = MathUtil::rotate(180, 2, 3);
  EXPECT_NEAR(h.x, -2, 1e-5);
  EXPECT_NEAR(h.y, -3, 1e-5);

  EXPECT_FLOAT_EQ(MathUtil::lerpClamped(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(MathUtil::lerpClamped(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(MathUtil::lerpClamped(2, 4, 0.25f), 2.5f);
}

TEST(MathUtil, AngleBetween) {
  struct Case {
    float ax, ay, bx, by, degrees;
  };
  // A zero vector is left unscaled, so its dot product is 0 and the angle comes out as 90.
  const Case cases[] = {
      {1, 0, 0, 1, 90},
      {1, 0, 0, 0, 90},
      {3, 0, -2, 0, 180},
      {1, 1, 2, 2, 0},
      {0.052f, 0.704f, 0.052f, 0.704f, 0},  // a dot product that rounds past 1
      {-0.3f, 0.9f, 0.3f, -0.9f, 180},
  };
  for (const auto& c : cases) {
    const float a = MathUtil::angleBetween(c.ax, c.ay, c.bx, c.by);
    EXPECT_FALSE(std::isnan(a));
    // acos is steep near 1: a dot product one float step below it already gives about 0.02
    // degrees, hence the wide tolerance.
    EXPECT_NEAR(a, c.degrees, 0.05) << c.ax << "," << c.ay << " " << c.bx << "," << c.by;
  }
}

TEST(MathUtil, WrapDegrees) {
  const int cases[][2] = {{0, 0},    {359, 359}, {360, 0},    {720, 0},   {725, 5},
                          {-1, 359}, {-360, 0},  {-361, 359}, {-725, 355}};
  for (const auto& c : cases) EXPECT_EQ(MathUtil::wrapDegrees(c[0]), c[1]) << c[0];
}

TEST(MathUtil, RandomSpreadTakesOneDrawInSteps) {
  crt::srand(77);
  const int r = crt::rand() % 201;
  // Seeding again replays the draw just taken, so the expected value uses the same r.
  crt::srand(77);
  EXPECT_FLOAT_EQ(MathUtil::randomSpread(10), (100 - r) / 100.0f * 10);
  for (int i = 0; i < 200; ++i) {
    const float v = MathUtil::randomSpread(5);
    EXPECT_LE(std::fabs(v), 5);
    // For 5 the step is 0.05, so v * 20 must be a whole number.
    EXPECT_NEAR(v * 20, std::round(v * 20), 1e-3);
  }
}

TEST(FormatString, FormatsWithinTheBuffer) {
  char buffer[16];
  EXPECT_EQ(formatString(buffer, "%d-%s", 42, "ok"), 5);
  EXPECT_STREQ(buffer, "42-ok");
  // Too long for the buffer: cut, ended, and the full length reported.
  EXPECT_EQ(formatString(buffer, "%s", "a text of thirty chars exactly"), 30);
  EXPECT_EQ(std::string(buffer), "a text of thirt");
  char small[4];
  // The whole text is "1.50": 4 is reported although only 3 characters fit before the zero byte.
  EXPECT_EQ(formatString(small, sizeof small, "%4.2f", 1.5), 4);
  EXPECT_STREQ(small, "1.5");
}

}  // namespace
