#include "editor/common/number_helpers.h"

#include <cmath>

#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/random.h"

namespace morvick {

namespace {
// The runtime's a < b: b exceeds a by more than the tolerance.
bool less(double a, double b) { return b - a > gm::kEpsilon; }
}  // namespace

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
