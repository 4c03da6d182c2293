#include "editor/common/chunk_names.h"

#include <string>
#include <vector>

namespace morvick {

gm::Value getLevelNameDisallowedCharacters() {
  std::vector<gm::Value> characters;
  characters.reserve(41);
  for (int code = 0; code < 32; ++code) characters.emplace_back(std::string(1, static_cast<char>(code)));
  for (const char* c : {"<", ">", ":", "\"", "/", "\\", "|", "?", "*"}) characters.emplace_back(c);
  return gm::Value::array(std::move(characters));
}

std::string fileSafeName(const std::string& name) {
  const gm::Value refused = getLevelNameDisallowedCharacters();
  std::string out;
  for (char c : name) {
    bool bad = false;
    for (const gm::Value& r : refused.elements()) bad |= r.asString()[0] == c;
    out += bad ? '_' : c;
  }
  return out.empty() ? "Unnamed" : out;
}

bool isChunkID(const gm::Value& text) {
  if (!text.isString() || text.asString().size() != 8) return false;
  for (unsigned char c : text.asString()) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

}  // namespace morvick
