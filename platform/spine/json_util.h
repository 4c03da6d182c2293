// Small helpers shared by the atlas and skeleton readers.
#pragma once

#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "platform/win32/bounded_parse.h"

namespace spine::detail {

std::optional<std::string> readWholeFile(const char* path);

inline float numberOr(const rapidjson::Value& object, const char* key, float fallback) {
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsNumber() ? it->value.GetFloat() : fallback;
}

// Whole numbers of pixels: a number past any real one is
// held at the bound, where a cast of it would be undefined.
inline int intOr(const rapidjson::Value& object, const char* key, int fallback) {
  auto it = object.FindMember(key);
  if (it == object.MemberEnd() || !it->value.IsNumber()) return fallback;
  const double v = it->value.GetDouble();
  constexpr double bound = static_cast<double>(win32::kMaxWholeNumber);
  return static_cast<int>(v < -bound ? -bound : v > bound ? bound : v);
}

inline std::string stringOr(const rapidjson::Value& object, const char* key, const std::string& fallback) {
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString()) : fallback;
}

inline bool boolOr(const rapidjson::Value& object, const char* key, bool fallback) {
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsBool() ? it->value.GetBool() : fallback;
}

}  // namespace spine::detail
