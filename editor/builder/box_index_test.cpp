/*
 * Checks BoxIndex against a plain walk over all the boxes. Both sides apply the same exact test,
 * holds for points and overlaps for rectangles, and the index merely chooses which boxes are
 * tested. Comparing whole vectors also catches a wrong order or a box reported twice. One test
 * uses chosen edge cases at several cell sizes, the other a field of generated boxes.
 */
#include "editor/builder/box_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "editor/builder/placed_object_lookups.h"

namespace morvick {
namespace {

using Box = BoxIndex::Box;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Edges count as inside, within the tolerance, so a point on a shared edge belongs to both boxes.
bool holds(const Box& b, double px, double py) {
  return tolLessEq(b.left, px) && tolLessEq(px, b.right) && tolLessEq(b.top, py) && tolLessEq(py, b.bottom);
}
// Edges that merely touch do not overlap. Turned-over corners are used as given, without swapping.
bool overlaps(const Box& b, double x1, double y1, double x2, double y2) {
  return tolLess(x1, b.right) && tolLess(b.left, x2) && tolLess(y1, b.bottom) && tolLess(b.top, y2);
}

// What the lookups found before the index: every box tested in order.
std::vector<std::size_t> walkPoint(const std::vector<Box>& boxes, double px, double py) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (holds(boxes[i], px, py)) out.push_back(i);
  return out;
}
std::vector<std::size_t> walkRectangle(const std::vector<Box>& boxes, double x1, double y1, double x2,
                                       double y2) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (overlaps(boxes[i], x1, y1, x2, y2)) out.push_back(i);
  return out;
}

// The candidates may include boxes that miss the point, so each is tested as in the walk.
std::vector<std::size_t> indexedPoint(const BoxIndex& index, const std::vector<Box>& boxes, double px,
                                      double py) {
  std::vector<std::size_t> near, out;
  index.candidates(px, py, near);
  for (std::size_t i : near)
    if (holds(boxes[i], px, py)) out.push_back(i);
  return out;
}
std::vector<std::size_t> indexedRectangle(const BoxIndex& index, const std::vector<Box>& boxes, double x1,
                                          double y1, double x2, double y2) {
  std::vector<std::size_t> near, out;
  index.candidates(x1, y1, x2, y2, near);
  for (std::size_t i : near)
    if (overlaps(boxes[i], x1, y1, x2, y2)) out.push_back(i);
  return out;
}

// Boxes that overlap, share edges on cell lines, are empty or turned inside
// out (a negative mask size), reach far or are not finite, and the same box twice.
const std::vector<Box> kBoxes = {
    {0, 0, 16, 16},
    {16, 0, 32, 16},
    {0, 0, 16, 16},
    {8, 8, 40, 24},
    {32, 32, 32, 32},
    {48, 16, 40, 8},
    {31.999995, 0, 48, 16},
    {-16, -16, 0, 0},
    {-1e7, 100, 1e7, 116},
    {0, -kInf, 16, kInf},
    {kNaN, 0, 16, 16},
    {64, 64, 64.000004, 80},
    {1e12, 1e12, 1e12 + 16, 1e12 + 16},
    {-48, 200, -32, 216},
    {0.5, 0.5, 15.5, 15.5},
};

TEST(BoxIndex, FindsWhatTheWalkFoundInTheSameOrder) {
  // 0 and NaN fall back to a side of 1. At 1e9 the box at 1e12 fits the cell limits but stretches
  // the region to about 1000 cells each way, past the table's limit, so all boxes are then tested.
  for (const double cell : {32.0, 1.0, 0.0, kNaN, 1e9}) {
    const BoxIndex index(kBoxes, cell);
    // Some points sit just inside or outside the 0.00001 tolerance: 16.000005 still counts as on
    // an edge at 16, while 32.00002 is already off the one at 32.
    const double points[][2] = {{0, 0},       {16, 0},    {16.000005, 8}, {32, 32},     {32.00002, 32},
                                {44, 12},     {-16, -16}, {1e6, 108},     {8, 1e300},   {64.000009, 70},
                                {1e12, 1e12}, {-40, 208}, {kNaN, 0},      {kInf, kInf}, {31.999992, 4}};
    for (const auto& p : points)
      EXPECT_EQ(indexedPoint(index, kBoxes, p[0], p[1]), walkPoint(kBoxes, p[0], p[1]))
          << "cell " << cell << " point " << p[0] << "," << p[1];
    // Includes rectangles with swapped corners, without a size and with infinite or NaN sides, and
    // one so wide that at the smaller cells it passes the lookup limit and takes every box.
    const double rectangles[][4] = {
        {0, 0, 16, 16},       {15.99999, 0, 16.00001, 16},
        {40, 24, 8, 8},       {-1e9, -1e9, 1e9, 1e9},
        {33, 33, 31, 31},     {32, 32, 32, 32},
        {-kInf, 0, kInf, 16}, {0, kNaN, 16, 16},
        {47, 9, 49, 15},      {-50, 190, -30, 220},
    };
    for (const auto& r : rectangles)
      EXPECT_EQ(indexedRectangle(index, kBoxes, r[0], r[1], r[2], r[3]),
                walkRectangle(kBoxes, r[0], r[1], r[2], r[3]))
          << "cell " << cell << " rectangle " << r[0] << "," << r[1] << "," << r[2] << "," << r[3];
  }
}

// A crowded field of tile-sized and larger boxes, many on top of one
// another, probed at and around their edges.
TEST(BoxIndex, AgreesWithTheWalkOnACrowdedField) {
  // The fixed seed gives the same boxes and probes in each run, so a failure can be repeated.
  std::mt19937 random(11);
  std::vector<Box> boxes;
  for (int i = 0; i < 400; ++i) {
    const double x = static_cast<double>(random() % 40) * 8, y = static_cast<double>(random() % 30) * 8;
    // A height of 0 is possible, so the field also holds empty boxes.
    const double w = static_cast<double>(random() % 4 + 1) * 16, h = static_cast<double>(random() % 3) * 16;
    boxes.push_back({x, y, x + w, y + h});
  }
  const BoxIndex index(boxes, 32);
  for (int i = 0; i < 2000; ++i) {
    // About a third of the points are shifted by 0.000004, less than the tolerance, so they must
    // still match an edge they stood on. The range starts at -8, outside the field.
    const double px = static_cast<double>(random() % 700) * 0.5 - 8 + (random() % 3 == 0 ? 0.000004 : 0);
    const double py = static_cast<double>(random() % 520) * 0.5 - 8;
    ASSERT_EQ(indexedPoint(index, boxes, px, py), walkPoint(boxes, px, py)) << px << "," << py;
    // Sizes run from -8 to 55; the negative ones turn the rectangle over.
    const double w = static_cast<double>(random() % 64) - 8, h = static_cast<double>(random() % 64) - 8;
    ASSERT_EQ(indexedRectangle(index, boxes, px, py, px + w, py + h),
              walkRectangle(boxes, px, py, px + w, py + h))
        << px << "," << py << " " << w << "x" << h;
  }
}

}  // namespace
}  // namespace morvick
