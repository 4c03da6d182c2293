// The box a drawing covers, for tests that compare what is drawn with the
// body it stands for.
#pragma once

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>

namespace zarn::testing {

struct DrawnBox {
  float left = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest(), top = std::numeric_limits<float>::lowest();
  bool empty() const { return left > right; }
  void add(float x, float y) {
    left = std::min(left, x), right = std::max(right, x);
    bottom = std::min(bottom, y), top = std::max(top, y);
  }
  float width() const { return right - left; }
  float height() const { return top - bottom; }
  float midX() const { return (left + right) / 2; }
  float midY() const { return (bottom + top) / 2; }
};

inline std::string describe(const DrawnBox& b) {
  std::ostringstream out;
  out << b.width() << " x " << b.height() << " at (" << b.midX() << ", " << b.midY() << ")";
  return out.str();
}

}  // namespace zarn::testing
