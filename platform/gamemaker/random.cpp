/*
 * Draws every random number from one Mersenne Twister shared by the whole program. Each draw goes
 * through unit(), which takes two engine outputs whatever the range, so a seed fixes the sequence
 * across all the draw functions together. The seed is stored beside the engine, which cannot give
 * it back.
 */
#include "platform/gamemaker/random.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

namespace gm {

namespace {

constexpr std::uint32_t kStartSeed = 0;

struct Generator {
  std::uint32_t seed = kStartSeed;
  std::mt19937 engine{kStartSeed};
};

Generator& generator() {
  static Generator g;
  return g;
}

// Uniform in [0, 1) with 53 random bits.
double unit() {
  auto& e = generator().engine;
  const std::uint64_t a = e() >> 5, b = e() >> 6;
  // 27 bits and 26 bits join into a whole number below 2^53, which is scaled by 2^-53, so 1 is
  // never reached.
  return static_cast<double>(a * 67108864 + b) * (1.0 / 9007199254740992.0);
}

std::int64_t whole(double d) {
  // Negated so that NaN, which fails both comparisons, gives 0 too; the cast below then stays in
  // range.
  if (!(d > -9e15 && d < 9e15)) return 0;
  return static_cast<std::int64_t>(d);
}

// Uniform in [0, m] for m >= 0.
std::int64_t upTo(std::int64_t m) {
  // For m = 3, unit() * 4 is cut to 0, 1, 2 or 3. A very large m + 1 may round up as a double,
  // hence the limit below.
  const auto r = static_cast<std::int64_t>(unit() * static_cast<double>(m + 1));
  return r > m ? m : r;
}

}  // namespace

double randomize() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  const auto seed = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
  random_set_seed(seed);
  return seed;
}

void random_set_seed(double seed) {
  auto& g = generator();
  // Going through 64 bits makes a negative seed wrap: -1 becomes 4294967295.
  g.seed = static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole(seed)));
  g.engine.seed(g.seed);
}

double random_get_seed() { return generator().seed; }

double random(double n) { return unit() * n; }

double random_range(double a, double b) { return a + unit() * (b - a); }

double irandom(double n) {
  const std::int64_t m = whole(n);
  return static_cast<double>(m >= 0 ? upTo(m) : -upTo(-m));
}

double irandom_range(double a, double b) {
  std::int64_t lo = whole(a), hi = whole(b);
  if (lo > hi) std::swap(lo, hi);
  return static_cast<double>(lo + upTo(hi - lo));
}

}  // namespace gm
