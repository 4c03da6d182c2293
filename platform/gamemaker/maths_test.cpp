/*
 * Checks the maths functions against tables of expected values, mostly with exact comparison,
 * since rounding, quarter turns and packed colours should come out without error. A tolerance
 * appears only where the result passes through a fractional remainder, an arc tangent or a sine or
 * cosine that is not at a quarter turn. The tests share no state.
 */
#include "platform/gamemaker/maths.h"

#include <gtest/gtest.h>

#include "platform/gamemaker/error.h"

namespace gm {
namespace {

TEST(MathsTest, RoundSendsHalvesToEven) {
  struct Case {
    double x, expected;
  };
  // 0.49999999999999994 is the largest double below a half; adding 0.5 and taking the floor would
  // give 1, so round compares the fraction instead. For -2.5 the floor is -3, which is odd, so the
  // result is -3 + 1 = -2.
  const Case cases[] = {
      {0.5, 0},       {1.5, 2},   {2.5, 2},    {3.5, 4},    {54.5, 54}, {-0.5, 0},
      {-1.5, -2},     {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {0.49999999999999994, 0},
      {1e300, 1e300},
  };
  for (const auto& c : cases) EXPECT_EQ(round(c.x), c.expected) << c.x;
}

TEST(MathsTest, SmallNumberFunctions) {
  EXPECT_EQ(frac(2.75), 0.75);
  EXPECT_EQ(frac(-2.75), -0.75);
  EXPECT_EQ(sign(-3), -1);
  EXPECT_EQ(sign(0), 0);
  EXPECT_EQ(sign(0.001), 1);
  EXPECT_EQ(min(3), 3);
  EXPECT_EQ(min(3, -1, 2), -1);
  EXPECT_EQ(max(3, 7.5, 2, 7), 7.5);
  EXPECT_EQ(clamp(5, 0, 3), 3);
  EXPECT_EQ(clamp(-1, 0, 3), 0);
  EXPECT_EQ(clamp(2, 0, 3), 2);
  EXPECT_EQ(lerp(10, 20, 0.25), 12.5);
  EXPECT_EQ(sqr(-3), 9);
}

TEST(MathsTest, DivAndMod) {
  struct Case {
    double a, b, quotient, remainder;
  };
  // div_ cuts its operands first, so 7.9 div 2.9 is 7 / 2 = 3, while mod_ keeps the fractions and
  // leaves 7.9 - 2 * 2.9 = 2.1.
  const Case cases[] = {
      {7, 2, 3, 1},       {-7, 2, -3, -1},     {7, -2, -3, 1},     {-7, -2, 3, -1},
      {7.9, 2.9, 3, 2.1}, {-7.9, 2, -3, -1.9}, {5.5, 2.5, 2, 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(div_(c.a, c.b), c.quotient) << c.a << " div " << c.b;
    EXPECT_NEAR(mod_(c.a, c.b), c.remainder, 1e-12) << c.a << " mod " << c.b;
  }
  EXPECT_THROW(div_(1, 0.5), RuntimeError);  // the divisor truncates to 0
  EXPECT_THROW(mod_(1, 0), RuntimeError);
}

TEST(MathsTest, PointDirectionQuadrants) {
  struct Case {
    double x2, y2, direction;
  };
  // From (10, 10); y grows downwards.
  const Case cases[] = {
      {20, 10, 0}, {10, 0, 90},  {0, 10, 180},  {10, 20, 270}, {20, 0, 45},
      {0, 0, 135}, {0, 20, 225}, {20, 20, 315}, {10, 10, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(point_direction(10, 10, c.x2, c.y2), c.direction, 1e-9) << c.x2 << "," << c.y2;
  }
  // The true angle is a hair below 360, and the nearest double to it is 360 itself, which the
  // half-open range leaves out.
  const double d = point_direction(0, 0, 1, 1e-20);  // just below the x axis
  EXPECT_GE(d, 0);
  EXPECT_LT(d, 360);
  EXPECT_EQ(point_distance(1, 2, 4, 6), 5);
}

TEST(MathsTest, LengthdirIsExactAtQuarterTurns) {
  EXPECT_EQ(lengthdir_x(10, 90), 0);
  EXPECT_EQ(lengthdir_y(10, 90), -10);
  EXPECT_EQ(lengthdir_x(10, 180), -10);
  EXPECT_EQ(lengthdir_y(10, 180), 0);
  EXPECT_EQ(lengthdir_y(10, -90), 10);
  EXPECT_EQ(lengthdir_x(10, 720), 10);
  EXPECT_NEAR(lengthdir_x(2, 60), 1, 1e-12);
  EXPECT_NEAR(lengthdir_y(2, 30), -1, 1e-12);
}

TEST(MathsTest, AngleDifference) {
  struct Case {
    double a, b, expected;
  };
  // For 10 against 350, -340 + 540 is 200, and less 180 that is 20. Opposite directions give -180
  // whichever comes first, as +180 is outside the range.
  const Case cases[] = {
      {10, 350, 20}, {350, 10, -20}, {0, 180, -180},  {180, 0, -180}, {270, 0, -90},
      {90, -270, 0}, {720, 0, 0},    {-540, 0, -180}, {45, 0, 45},    {0, 90, -90},
  };
  for (const auto& c : cases) EXPECT_EQ(angle_difference(c.a, c.b), c.expected) << c.a << "," << c.b;
  // Worked in single precision: 0.1 comes back as the float nearest to it.
  EXPECT_EQ(angle_difference(0.1, 0), static_cast<double>(0.1f + 540.0f - 540.0f));
  EXPECT_NE(angle_difference(0.1, 0), 0.1);
  // The difference is just under 360, where single-precision rounding could land on a bound.
  const double d = angle_difference(179.99999, -180);
  EXPECT_GE(d, -180);
  EXPECT_LT(d, 180);
}

TEST(MathsTest, Colours) {
  EXPECT_EQ(make_colour_rgb(255, 255, 255), c_white);
  EXPECT_EQ(make_color_rgb(0, 0, 0), c_black);
  EXPECT_EQ(make_colour_rgb(227, 60, 60), 227 + 256 * 60 + 65536 * 60);
  EXPECT_EQ(make_colour_rgb(1.9, 2.9, 3.9), 1 + 256 * 2 + 65536 * 3);
  EXPECT_EQ(make_colour_rgb(300, 0, 0), 300);  // not clamped
  EXPECT_EQ(colour_get_red(make_colour_rgb(10, 20, 30)), 10);
  EXPECT_EQ(color_get_green(make_colour_rgb(10, 20, 30)), 20);
  EXPECT_EQ(colour_get_blue(make_colour_rgb(10, 20, 30)), 30);

  struct Hsv {
    double h, s, v, colour;
  };
  // Hues 0 to 255 go once round the circle, so both ends are red, and 85 and 170 lie at a third
  // and two thirds. Saturation 0 or value 0 makes the hue irrelevant.
  const Hsv hsv[] = {
      {0, 255, 255, make_colour_rgb(255, 0, 0)},
      {85, 255, 255, make_colour_rgb(0, 255, 0)},
      {170, 255, 255, make_colour_rgb(0, 0, 255)},
      {255, 255, 255, make_colour_rgb(255, 0, 0)},
      {40, 0, 255, c_white},
      {40, 255, 0, c_black},
      {0, 255, 128, make_colour_rgb(128, 0, 0)},
  };
  for (const auto& c : hsv) EXPECT_EQ(make_color_hsv(c.h, c.s, c.v), c.colour) << c.h;

  EXPECT_EQ(merge_colour(c_black, c_white, 0), c_black);
  EXPECT_EQ(merge_color(c_black, c_white, 1), c_white);
  EXPECT_EQ(merge_colour(make_colour_rgb(0, 100, 200), make_colour_rgb(100, 0, 200), 0.5),
            make_colour_rgb(50, 50, 200));
  EXPECT_EQ(merge_colour(c_black, c_white, 2), c_white);  // amount clamped
}

}  // namespace
}  // namespace gm
