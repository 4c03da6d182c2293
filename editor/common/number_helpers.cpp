#include "editor/common/number_helpers.h"

#include <cmath>

#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/random.h"

namespace morvick {

namespace {
// The runtime's a < b: b exceeds a by more than the tolerance.
bool less(double a, double b) { return b - a > gm::kEpsilon; }

// The runtime keeps polar offsets in single precision and cuts a tiny
// fraction, so that right angles land on whole pixels.
double singlePrecisionCut(double value) {
  const double v = static_cast<float>(value);
  const double whole = std::trunc(v);
  return std::fabs(v - whole) < 0.0001 ? whole : v;
}
}  // namespace

double polarX(double length, double direction) {
  return singlePrecisionCut(gm::lengthdir_x(length, direction));
}
double polarY(double length, double direction) {
  return singlePrecisionCut(gm::lengthdir_y(length, direction));
}

double ease(double value, double target, double fraction, double minStep) {
  const double distance = target - value;
  if (gm::sign(distance) == -1) return gm::max(value + distance * fraction - gm::abs(minStep), target);
  return gm::min(value + distance * fraction + gm::abs(minStep), target);
}

double chance(double probability) {
  const double r = gm::random(1);
  return less(r - probability, -gm::kEpsilon) ? 1 : 0;
}

double wrapAngle(double angle) {
  if (!less(angle, 0)) return std::fmod(angle, 360.0);
  while (less(angle, 0)) angle += 360;
  return angle;
}

double mouseInsideSectionStruct(const gm::Value& rect) {
  const gm::Value mx = gm::mouse_x(), my = gm::mouse_y();
  return mx >= rect.member("left") && my >= rect.member("top") && mx <= rect.member("right") &&
                 my <= rect.member("bottom")
             ? 1
             : 0;
}

void handleFrameSkip() {}
void macros() {}
void initEnums() {}

}  // namespace morvick
