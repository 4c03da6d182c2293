// Float helpers of the world objects and effects. Angles are degrees.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace MathUtil {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kEpsilon = 1.1920929e-7f;

struct Vec2 {
  float x = 0, y = 0;
};

Vec2 rotate(float angle, float x, float y);
float lerpClamped(float a, float b, float t);
// A value in [-v, v] in steps of v / 100, from one draw of the game's rand.
float randomSpread(float v);
// The angle between two vectors; vectors shorter than the float epsilon are
// used as they are.
float angleBetween(float ax, float ay, float bx, float by);
// The residue of a in 0..359.
int wrapDegrees(int a);

}  // namespace MathUtil

// A 32-bit total plus an amount, stopping at the ends of the range: a
// partner's line may carry any amount, and a total must not wrap round.
inline std::int32_t heldSum(std::int64_t total, std::int64_t amount) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  const std::int64_t t = std::clamp(total, lo, hi), a = std::clamp(amount, lo - hi, hi - lo);
  return static_cast<std::int32_t>(std::clamp(t + a, lo, hi));
}
inline void addHeld(std::int32_t& total, std::int64_t amount) { total = heldSum(total, amount); }
// A 64-bit stat plus an amount from a file or a partner's line, stopping at
// the ends of the range rather than overflowing.
inline std::int64_t addSaturated(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// printf-style formatting into the caller's buffer, cut to its size and
// ended with a zero byte; the result is the length of the whole text (or -1
// on a formatting error), as with vsnprintf.
int formatString(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
template <std::size_t N, typename... Args>
int formatString(char (&buffer)[N], const char* format, Args... args) {
  return formatString(buffer, N, format, args...);
}
