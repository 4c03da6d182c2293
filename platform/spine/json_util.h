// Small helpers shared by the atlas and skeleton readers.
#pragma once

#include <optional>
#include <string>

#include <rapidjson/document.h>

namespace spine::detail {

std::optional<std::string> readWholeFile(const char* path);

inline float numberOr(const rapidjson::Value& object, const char* key, float fallback) {
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsNumber() ? it->value.GetFloat() : fallback;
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
