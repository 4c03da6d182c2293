#include "editor/common/chunk_names.h"

#include <string>
#include <string_view>
#include <vector>

namespace morvick {

gm::Value getLevelNameDisallowedCharacters() {
  std::vector<gm::Value> characters;
  characters.reserve(41);
  for (int code = 0; code < 32; ++code) characters.emplace_back(std::string(1, static_cast<char>(code)));
  for (const char* c : {"<", ">", ":", "\"", "/", "\\", "|", "?", "*"}) characters.emplace_back(c);
  return gm::Value::array(std::move(characters));
}

bool isLevelNameDisallowedCharacter(char c) {
  return static_cast<unsigned char>(c) < 32 ||
         std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

std::string fileSafeName(const std::string& name) {
  std::string out;
  for (char c : name) out += isLevelNameDisallowedCharacter(c) ? '_' : c;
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
