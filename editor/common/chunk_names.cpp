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

}  // namespace morvick
