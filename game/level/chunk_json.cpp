// The one place that parses chunk text. The JSON library's parse stack adds
// an offset to its null start before its first allocation, which the
// sanitizer's pointer-overflow check reports; this file is built without that
// one check (see the folder's CMakeLists.txt).
#include "game/level/piece_text.h"

bool parseChunkJson(rapidjson::Document& document, const char* text) {
  return !document.Parse<rapidjson::kParseStopWhenDoneFlag>(text).HasParseError();
}
