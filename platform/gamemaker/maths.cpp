#include "platform/gamemaker/maths.h"

#include <limits>

#include "platform/gamemaker/error.h"

namespace gm {

namespace {

// As values convert to 64-bit integers: toward zero, 0 when out of range.
std::int64_t toInt64(double d) {
  if (!(d > -9.2e18 && d < 9.2e18)) return 0;
  return static_cast<std::int64_t>(d);
}

std::int64_t channel(double c, int shift) { return (toInt64(c) >> shift) & 255; }

// x clamped to [lo, hi], NaN counting as lo.
double within(double x, double lo, double hi) { return x >= lo ? (x <= hi ? x : hi) : lo; }

// The angle reduced to [0, 360), exactly.
double reduce(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r < 0) r += 360;
  return r == 360 ? 0 : r;
}

}  // namespace

double div_(double a, double b) {
  const std::int64_t x = toInt64(a);
  const std::int64_t y = toInt64(b);
  if (y == 0) throwError("DoDiv :: Divide by zero");
  // The one quotient that overflows wraps, as the integer division would.
  if (x == std::numeric_limits<std::int64_t>::min() && y == -1) return static_cast<double>(x);
  return static_cast<double>(x / y);
}

double mod_(double a, double b) {
  if (b == 0) throwError("DoMod :: Divide by zero");
  return std::fmod(a, b);
}

double dsin(double deg) {
  const double r = reduce(deg);
  if (r == 0 || r == 180) return 0;
  if (r == 90) return 1;
  if (r == 270) return -1;
  return std::sin(degtorad(r));
}

double dcos(double deg) {
  const double r = reduce(deg);
  if (r == 90 || r == 270) return 0;
  if (r == 0) return 1;
  if (r == 180) return -1;
  return std::cos(degtorad(r));
}

double point_distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double point_direction(double x1, double y1, double x2, double y2) {
  // y grows downwards, so "up" is a smaller y.
  double d = radtodeg(std::atan2(y1 - y2, x2 - x1));
  if (d < 0) d += 360;
  // A tiny negative angle can round up to a whole turn.
  if (d >= 360 || d == 0) return 0;
  return d;
}

double angle_difference(double a, double b) {
  const float x = static_cast<float>(a) - static_cast<float>(b);
  return std::fmod(std::fmod(x, 360.0f) + 540.0f, 360.0f) - 180.0f;
}

double make_colour_hsv(double h, double s, double v) {
  h = within(h, 0, 255);
  s = within(s, 0, 255) / 255;
  v = within(v, 0, 255) / 255;
  double sector = h / 255 * 6;
  if (sector >= 6) sector = 0;  // a full turn is red again
  const int i = static_cast<int>(sector);
  const double f = sector - i;
  const double p = v * (1 - s);
  const double q = v * (1 - s * f);
  const double t = v * (1 - s * (1 - f));
  double r, g, b;
  switch (i) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
  auto byte = [](double x) { return std::floor(x * 255 + 0.5); };
  return byte(r) + 256 * byte(g) + 65536 * byte(b);
}

double merge_colour(double a, double b, double amount) {
  const double t = within(amount, 0, 1);
  double out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double ca = static_cast<double>(channel(a, shift));
    const double cb = static_cast<double>(channel(b, shift));
    out += std::trunc(ca + (cb - ca) * t) * static_cast<double>(1 << shift);
  }
  return out;
}

double colour_get_red(double c) { return static_cast<double>(channel(c, 0)); }
double colour_get_green(double c) { return static_cast<double>(channel(c, 8)); }
double colour_get_blue(double c) { return static_cast<double>(channel(c, 16)); }

}  // namespace gm
