/*
 * Checks that a seed makes the draws repeat and that each function keeps to its range, with fixed
 * seeds where draws are compared or counted.
 */
#include "platform/gamemaker/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace gm {
namespace {

TEST(RandomTest, SeedFixesTheSequence) {
  random_set_seed(1234);
  EXPECT_EQ(random_get_seed(), 1234);
  std::vector<double> first;
  for (int i = 0; i < 5; ++i) first.push_back(random(1));
  random_set_seed(1234);
  for (double expected : first) EXPECT_EQ(random(1), expected);
  // A negative seed wraps modulo 2^32, so -1 reads back as the largest 32-bit number.
  random_set_seed(-1);
  EXPECT_EQ(random_get_seed(), 4294967295.0);
  const double seed = randomize();
  EXPECT_EQ(random_get_seed(), seed);
}

TEST(RandomTest, BoundsOverAFixedSeed) {
  random_set_seed(42);
  int seen[4] = {};
  for (int i = 0; i < 2000; ++i) {
    const double r = irandom(3);
    ASSERT_TRUE(r == 0 || r == 1 || r == 2 || r == 3) << r;
    ++seen[static_cast<int>(r)];
    const double n = irandom(-2);
    ASSERT_TRUE(n == 0 || n == -1 || n == -2) << n;
    const double k = irandom_range(5, 3);
    ASSERT_TRUE(k >= 3 && k <= 5 && k == static_cast<int>(k)) << k;
    ASSERT_LE(irandom(2.9), 2);  // the bound is truncated
    const double u = random(10);
    ASSERT_TRUE(u >= 0 && u < 10) << u;
    const double v = random_range(-1, 1);
    ASSERT_TRUE(v >= -1 && v < 1) << v;
  }
  // 2000 draws over four values average 500 each, so 400 leaves room for chance; the fixed seed
  // makes the counts the same in each run.
  for (int count : seen) EXPECT_GT(count, 400);  // both ends are reached, evenly
  EXPECT_EQ(irandom(0), 0);
}

}  // namespace
}  // namespace gm
