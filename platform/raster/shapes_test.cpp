/*
 * Draws shapes into small blank images and checks which pixels changed. Rectangles, lines and the
 * triangle are compared with text pictures, one string per row, where '#' marks a pixel that
 * differs from the blank background. Circles are compared pixel by pixel with a distance formula
 * worked out separately from the row spans. Apart from the outline test, which also checks exact
 * pixel values, the tests look at coverage and not at colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/raster/raster.h"
#include "platform/raster/test_util.h"

namespace raster {
namespace {

using testing::picture;
using Rows = std::vector<std::string>;

constexpr Color kRed{1, 0, 0, 1};

// Six columns by five rows, the size the picture strings are written for.
Image blank() { return Image(6, 5); }

TEST(ShapesTest, FilledRectangleIncludesBothCorners) {
  struct Case {
    float x1, y1, x2, y2;
    Rows want;
  };
  const Case cases[] = {
      {1, 1, 3, 2, {"......", ".###..", ".###..", "......", "......"}},
      {3, 2, 1, 1, {"......", ".###..", ".###..", "......", "......"}},  // corners in either order
      {2, 3, 2, 3, {"......", "......", "......", "..#...", "......"}},
      {-9, 3, 99, 99, {"......", "......", "......", "######", "######"}},
  };
  for (const Case& c : cases) {
    Image img = blank();
    Target t(img);
    fill_rectangle(t, c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_EQ(picture(img), c.want) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(ShapesTest, OutlineRectangleDrawsEachBorderPixelOnce) {
  struct Case {
    float x1, y1, x2, y2;
    Rows want;
  };
  const Case cases[] = {
      {0, 0, 4, 3, {"#####.", "#...#.", "#...#.", "#####.", "......"}},
      {1, 1, 1, 3, {"......", ".#....", ".#....", ".#....", "......"}},
      {1, 2, 4, 2, {"......", "......", ".####.", "......", "......"}},
  };
  for (const Case& c : cases) {
    Image img = blank();
    Target t(img);
    outline_rectangle(t, c.x1, c.y1, c.x2, c.y2, {1, 0, 0, 0.5f});
    EXPECT_EQ(picture(img), c.want);
    // Half-transparent red shows double drawing: a border pixel blended twice would reach an alpha
    // of about 192 instead of 128.
    for (Pixel p : img.pixels()) EXPECT_TRUE(p == 0 || p == rgba(128, 0, 0, 128));
  }
}

TEST(ShapesTest, Lines) {
  struct Case {
    Vec2 a, b;
    float width;
    LineCap cap;
    Rows want;
  };
  // Endpoints sit on pixel centres. The butt line spans x 0.5 to 3.5, and the centre at 3.5 lies
  // on its right edge, which owns no centres, so three pixels are drawn where the square cap gives
  // four.
  const Case cases[] = {
      {{0.5f, 1.5f}, {3.5f, 1.5f}, 1, LineCap::square, {"......", "####..", "......", "......", "......"}},
      {{3.5f, 1.5f}, {0.5f, 1.5f}, 1, LineCap::butt, {"......", "###...", "......", "......", "......"}},
      {{4.5f, 0.5f}, {4.5f, 3.5f}, 1, LineCap::square, {"....#.", "....#.", "....#.", "....#.", "......"}},
      {{1.5f, 2.5f}, {3.5f, 2.5f}, 3, LineCap::square, {"......", "#####.", "#####.", "#####.", "......"}},
      {{2.5f, 2.5f}, {2.5f, 2.5f}, 1, LineCap::square, {"......", "......", "..#...", "......", "......"}},
  };
  for (const Case& c : cases) {
    Image img = blank();
    Target t(img);
    draw_line(t, c.a, c.b, c.width, kRed, {}, c.cap);
    EXPECT_EQ(picture(img), c.want) << c.a.x << "," << c.a.y << " width " << c.width;
  }
  // A diagonal covers its own pixels and is symmetric about the diagonal.
  Image img(8, 8);
  Target t(img);
  draw_line(t, {0.5f, 0.5f}, {7.5f, 7.5f}, 1, kRed);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      if (x == y) {
        EXPECT_NE(img.at(x, y), 0u);
      }
      // Pixels one step off the diagonal are left unchecked; those farther away must stay blank.
      if (std::abs(x - y) > 1) {
        EXPECT_EQ(img.at(x, y), 0u);
      }
    }
}

TEST(ShapesTest, CirclesCoverCentresByDistance) {
  struct Case {
    Vec2 c;
    float r, width;  // width 0: filled
  };
  // Centres fall on pixel corners as well as pixel centres. In the last case the width exceeds the
  // diameter, so the outline has no hole.
  const Case cases[] = {{{8, 8}, 3, 0}, {{8.5f, 7.5f}, 5, 0}, {{8.5f, 8.5f}, 5, 0},
                        {{7, 9}, 4, 1}, {{8.5f, 8.5f}, 5, 2}, {{8, 8}, 0.5f, 3}};
  for (const Case& c : cases) {
    Image img(17, 17);
    Target t(img);
    if (c.width > 0)
      outline_circle(t, c.c, c.r, c.width, kRed);
    else
      fill_circle(t, c.c, c.r, kRed);
    // An inner radius of zero or less means no hole, hence -1 for filled circles.
    const double ro = c.r + c.width / 2.0, ri = c.width > 0 ? c.r - c.width / 2.0 : -1;
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 17; ++x) {
        const double d2 = std::pow(x + 0.5 - c.c.x, 2) + std::pow(y + 0.5 - c.c.y, 2);
        // The outer limit is exclusive and the inner one inclusive. For radius 5 about (8.5, 8.5),
        // the centre (3.5, 8.5) is exactly 5 away and must stay blank.
        const bool in = d2 < ro * ro && !(ri > 0 && d2 < ri * ri);
        ASSERT_EQ(img.at(x, y) != 0, in) << c.c.x << "," << c.c.y << " r " << c.r << " at " << x << "," << y;
      }
  }
}

TEST(ShapesTest, FilledTriangle) {
  Image img = blank();
  Target t(img);
  fill_triangle(t, {0, 0}, {6, 0}, {0, 5}, kRed);
  // The slanted edge crosses row 0's centre line at x = 6 * 0.9 = 5.4, so centres 0.5 to 4.5 are
  // in: five pixels.
  EXPECT_EQ(picture(img), (Rows{"#####.", "####..", "###...", "##....", "#....."}));
}

}  // namespace
}  // namespace raster
