// What the main menu's files share: the art and sounds they name by number,
// and reading the phase tables.
#pragma once

#include <initializer_list>
#include <vector>

#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/value.h"

namespace morvick::menu_art {

inline constexpr double kLargeWindowSprite = 957;
inline constexpr double kBackdropSprite = 827;
inline constexpr double kBackSound = 6, kMoveSound = 8, kConfirmSound = 29;

// Element i of an array, undefined past its end or for no array: the phase
// tables have gaps.
inline gm::Value elementOr(const gm::Value& array, double index) {
  if (!array.isArray() || !(index >= 0) || index >= static_cast<double>(array.arrayLength())) return {};
  return array.at(index);
}

// The translations of the keys, as an array.
inline gm::Value translations(std::initializer_list<const char*> keys) {
  std::vector<gm::Value> texts;
  for (const char* k : keys) texts.emplace_back(getTranslation(k));
  return gm::Value::array(std::move(texts));
}

}  // namespace morvick::menu_art

namespace morvick::menu_values {

// A key of a result map, undefined when the map is gone.
inline gm::Value field(double map, const char* key) {
  return gm::mapFromHandle(map) ? gm::ds_map_find_value(map, key) : gm::Value();
}

inline double number(const gm::Value& v, double fallback) { return v.isNumber() ? v.asReal() : fallback; }

}  // namespace morvick::menu_values
