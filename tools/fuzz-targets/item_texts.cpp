// The item, foe and run-modifier text readers over any file bytes, for a few
// languages; the modifiers' texts must stay within their records.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "game/run/item_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (int language : {0, 1, 9}) {
    std::map<int, ItemText> items, foes;
    parseItemTexts(bytes, language, false, items);
    parseItemTexts(bytes, language, true, foes);
    parseSkullTexts(bytes, language);
    for (const Skull& s : runMarks.skulls)
      if (s.name.size() >= 64 || s.description.size() >= 512) __builtin_trap();
  }
  return 0;
}
