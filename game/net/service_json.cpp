// The JSON library's parse stack adds an offset to its null start before its
// first allocation, which the sanitizer's pointer-overflow check reports;
// this file is built without that one check (see the folder's CMakeLists.txt).
#include "game/net/service_json.h"

bool parseServiceJson(rapidjson::Document& document, std::string_view text) {
  return !document.Parse(text.data(), text.size()).HasParseError();
}
