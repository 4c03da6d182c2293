// The text-table reader over any table text, for each language column.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/saves/saves.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int language = 0; language < 3; ++language) {
    TextTable texts;
    std::vector<std::string> keys;
    readTextTable(text, language, texts, keys);
  }
  return 0;
}
