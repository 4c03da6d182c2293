// Searching, comparing and joining the editor's arrays. A value that is not
// an array behaves as an empty one; nothing here changes its arguments.
#pragma once

#include <initializer_list>
#include <span>

#include "platform/gamemaker/value.h"

namespace morvick {

// Some element equals `value` (the editor's tolerant value equality).
bool arrayContains(const gm::Value& array, const gm::Value& value);
// Some element equals one of `values`; false when there are none.
bool arrayContainsOneOf(const gm::Value& array, std::span<const gm::Value> values);
inline bool arrayContainsOneOf(const gm::Value& array, std::initializer_list<gm::Value> values) {
  return arrayContainsOneOf(array, std::span<const gm::Value>(values.begin(), values.size()));
}
// Index of the first element equal to `value`, else -4.
double arrayFindIndex(const gm::Value& array, const gm::Value& value);
// Some element is an array with the same contents as `array` (to any depth).
bool arrayContainsArray(const gm::Value& arrays, const gm::Value& array);
bool dsListContainsArray(double list, const gm::Value& array);
// A new array: `value`, then the elements of `array`.
gm::Value arrayAddAtStart(const gm::Value& value, const gm::Value& array);
// A new array: the elements of `first`, then those of `second`.
gm::Value combineArrays(const gm::Value& first, const gm::Value& second);

}  // namespace morvick
