// The JSON library's parse stack adds an offset to its null start before its
// first allocation, which the sanitizer's pointer-overflow check reports;
// this file is built without that one check (see the folder's CMakeLists.txt).
#include "platform/win32/bounded_parse.h"

namespace win32 {

BoundedParse parseBoundedJson(rapidjson::Document& document, std::string_view text, JsonExtent extent) {
  if (jsonNestingDepth(text) > kMaxNesting) {
    document.SetNull();
    return BoundedParse::TooDeep;
  }
  if (extent == JsonExtent::FirstValue)
    document.Parse<rapidjson::kParseStopWhenDoneFlag>(text.data(), text.size());
  else
    document.Parse(text.data(), text.size());
  return document.HasParseError() ? BoundedParse::Malformed : BoundedParse::Parsed;
}

}  // namespace win32
