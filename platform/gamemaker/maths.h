// Number, angle and colour functions of the editor's runtime. Every number is
// a double, as in the editor's scripts. Angles are in degrees, counter-
// clockwise, with y growing downwards.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <numbers>

namespace gm {

// Rounds to the nearest whole number, a half to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
inline double round(double x) {
  const double f = std::floor(x);
  const double d = x - f;  // exact
  if (d > 0.5) return f + 1;
  if (d < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

inline double floor(double x) { return std::floor(x); }
inline double ceil(double x) { return std::ceil(x); }
// The part after the point, with the sign of x.
inline double frac(double x) { return x - std::trunc(x); }
inline double abs(double x) { return std::fabs(x); }
inline double sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// The smallest / largest of any number of arguments, compared exactly.
template <typename... Rest>
requires(std::convertible_to<Rest, double>&&...) constexpr double min(double first, Rest... rest) {
  double m = first;
  ((m = static_cast<double>(rest) < m ? static_cast<double>(rest) : m), ...);
  return m;
}
template <typename... Rest>
requires(std::convertible_to<Rest, double>&&...) constexpr double max(double first, Rest... rest) {
  double m = first;
  ((m = static_cast<double>(rest) > m ? static_cast<double>(rest) : m), ...);
  return m;
}

inline double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double sqr(double x) { return x * x; }
inline double sqrt(double x) { return std::sqrt(x); }
inline double power(double x, double n) { return std::pow(x, n); }

// The script operators `div` and `mod` (their names clash with the C library,
// hence the underscore).
// div_: both operands cut to 64-bit integers toward zero, then a truncating
// division; a divisor that cuts to 0 is a runtime error.
double div_(double a, double b);
// mod_: the floating remainder, with the sign of the dividend; a divisor of 0
// is a runtime error.
double mod_(double a, double b);

inline double degtorad(double deg) { return deg * (std::numbers::pi / 180); }
inline double radtodeg(double rad) { return rad * (180 / std::numbers::pi); }
// Exact at multiples of 90 degrees, so that a quarter turn gives 0, not 6e-17.
double dsin(double deg);
double dcos(double deg);
inline double dtan(double deg) { return std::tan(degtorad(deg)); }
// The angle in degrees of the vector (x, y), in (-180, 180].
inline double darctan2(double y, double x) { return radtodeg(std::atan2(y, x)); }

double point_distance(double x1, double y1, double x2, double y2);
// Direction from the first point to the second, in [0, 360); 0 for
// coincident points.
double point_direction(double x1, double y1, double x2, double y2);
inline double lengthdir_x(double len, double dir) { return len * dcos(dir); }
inline double lengthdir_y(double len, double dir) { return -len * dsin(dir); }
// The signed turn from b to a: ((a - b) mod 360 + 540) mod 360 - 180, worked
// in single precision as the editor's data expects; in [-180, 180).
double angle_difference(double a, double b);

// Colours are packed numbers: red + 256 * green + 65536 * blue.
inline constexpr double c_black = 0;
inline constexpr double c_white = 16777215;

// Each component is truncated toward zero and not clamped.
inline double make_colour_rgb(double r, double g, double b) {
  return std::trunc(r) + 256 * std::trunc(g) + 65536 * std::trunc(b);
}
inline double make_color_rgb(double r, double g, double b) { return make_colour_rgb(r, g, b); }
// Hue, saturation and value each from 0 to 255 (clamped).
double make_colour_hsv(double h, double s, double v);
inline double make_color_hsv(double h, double s, double v) { return make_colour_hsv(h, s, v); }
// The colour `amount` (clamped to 0..1) of the way from a to b, per component.
double merge_colour(double a, double b, double amount);
inline double merge_color(double a, double b, double amount) { return merge_colour(a, b, amount); }

double colour_get_red(double c);
double colour_get_green(double c);
double colour_get_blue(double c);
inline double color_get_red(double c) { return colour_get_red(c); }
inline double color_get_green(double c) { return colour_get_green(c); }
inline double color_get_blue(double c) { return colour_get_blue(c); }

}  // namespace gm
