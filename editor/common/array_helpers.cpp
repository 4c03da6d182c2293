/*
 * Searches arrays and ds lists of values from the front, stopping at the first match, and builds
 * joined arrays in fresh storage. The plain searches use the value type's own equality, while the
 * two that look for an array go through equalArray, which compares contents. Each array's length
 * is read once, before its loop.
 */
#include "editor/common/array_helpers.h"

#include <vector>

#include "platform/gamemaker/ds.h"

namespace morvick {

bool arrayContains(const gm::Value& array, const gm::Value& value) {
  const std::size_t n = array.arrayLength();
  for (std::size_t i = 0; i < n; ++i) {
    // Under this equality an array matches only itself, not another array with the same contents;
    // arrayContainsArray is for that.
    if (array.at(i) == value) return true;
  }
  return false;
}

bool arrayContainsOneOf(const gm::Value& array, std::span<const gm::Value> values) {
  const std::size_t n = array.arrayLength();
  for (std::size_t i = 0; i < n; ++i) {
    const gm::Value& element = array.at(i);
    for (const gm::Value& v : values) {
      if (element == v) return true;
    }
  }
  return false;
}

double arrayFindIndex(const gm::Value& array, const gm::Value& value) {
  const std::size_t n = array.arrayLength();
  for (std::size_t i = 0; i < n; ++i) {
    if (array.at(i) == value) return static_cast<double>(i);
  }
  // Compare the result with -4 and do not test it as true or false, since 0 is a valid index.
  return gm::noone;
}

namespace {
bool equalArray(const gm::Value& element, const gm::Value& array) {
  // Callers always pass an array; anything else matches nothing.
  return element.isArray() && array.isArray() && gm::array_equals(element, array);
}
}  // namespace

bool arrayContainsArray(const gm::Value& arrays, const gm::Value& array) {
  const std::size_t n = arrays.arrayLength();
  for (std::size_t i = 0; i < n; ++i) {
    if (equalArray(arrays.at(i), array)) return true;
  }
  return false;
}

bool dsListContainsArray(double list, const gm::Value& array) {
  const double n = gm::ds_list_size(list);
  for (double i = 0; i < n; ++i) {
    if (equalArray(gm::ds_list_find_value(list, i), array)) return true;
  }
  return false;
}

// Only the outer array is new: nested arrays are shared with the source.
gm::Value arrayAddAtStart(const gm::Value& value, const gm::Value& array) {
  const std::size_t n = array.arrayLength();
  std::vector<gm::Value> out;
  out.reserve(n + 1);
  out.push_back(value);
  for (std::size_t i = 0; i < n; ++i) out.push_back(array.at(i));
  return gm::Value::array(std::move(out));
}

gm::Value combineArrays(const gm::Value& first, const gm::Value& second) {
  const std::size_t m = first.arrayLength(), n = second.arrayLength();
  std::vector<gm::Value> out;
  out.reserve(m + n);
  for (std::size_t i = 0; i < m; ++i) out.push_back(first.at(i));
  for (std::size_t i = 0; i < n; ++i) out.push_back(second.at(i));
  return gm::Value::array(std::move(out));
}

}  // namespace morvick
