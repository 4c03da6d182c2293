/*
 * Does the angle, blending and random-offset arithmetic in degrees and wraps vsnprintf for
 * variadic callers, with crt::rand as the one piece of shared state it advances.
 */
#include "game/core/math_util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/win32/crt.h"

namespace MathUtil {

Vec2 rotate(float angle, float x, float y) {
  const float a = angle / 180.0f * kPi;
  const float c = std::cos(a), s = std::sin(a);
  return {c * x - s * y, s * x + c * y};
}

float lerpClamped(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return (1.0f - t) * a + t * b;
}

float randomSpread(float v) {
  // r runs from 0 to 200, so the factor runs from 1 down to -1; 150 gives -0.5.
  const int r = crt::rand() % 201;
  return static_cast<float>(100 - r) / 100.0f * v;
}

float angleBetween(float ax, float ay, float bx, float by) {
  const float la = std::sqrt(ax * ax + ay * ay);
  if (la >= kEpsilon) ax /= la, ay /= la;
  const float lb = std::sqrt(bx * bx + by * by);
  if (lb >= kEpsilon) bx /= lb, by /= lb;
  // Rounding can push the dot product of two unit vectors past 1, where acos
  // gives NaN; the clamp keeps parallel vectors at 0 and 180.
  const float dot = std::clamp(ax * bx + ay * by, -1.0f, 1.0f);
  return std::acos(dot) * 180.0f / kPi;
}

int wrapDegrees(int a) {
  if (a >= 0) return a % 360;
  // Adding 1 before negating keeps the lowest int from overflowing: -725 gives 724, remainder 4,
  // and 359 - 4 = 355.
  return (359 - ((-(a + 1)) % 360)) % 360;
}

}  // namespace MathUtil

int formatString(char* buffer, std::size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  return n;
}
