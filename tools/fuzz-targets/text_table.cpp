// The text-table reader over any table bytes, for a few language columns,
// with the registered keys so that both the id and the keyed storage fill.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/core/text_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    registerTextKeys();
    return true;
  }();
  (void)registered;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (int language : {0, 1, 9}) {
    TextTable table;
    table.keyIds = textTable.keyIds;
    parseTextTable(bytes, language, table);
  }
  return 0;
}
