// Float helpers of the world objects and effects. Angles are degrees.
#pragma once

#include <cstdarg>
#include <cstddef>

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

// printf-style formatting into the caller's buffer, cut to its size and
// ended with a zero byte; the result is the length of the whole text (or -1
// on a formatting error), as with vsnprintf.
int formatString(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
template <std::size_t N, typename... Args>
int formatString(char (&buffer)[N], const char* format, Args... args) {
  return formatString(buffer, N, format, args...);
}
