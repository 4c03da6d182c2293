// The tip file's reader over any decoded text, for several language cells;
// every tip is then wrapped and cut for the tip box.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/menus/menu_container.h"
#include "platform/win32/crt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = crt::widen(std::string_view(reinterpret_cast<const char*>(data), size));
  TipBox box;
  box.layout(1920, 1080);
  for (int language : {0, 1, 9}) {
    loadingTips.tips = readTips(text, language);
    for (std::size_t i = 0; i < loadingTips.tips.size() && i < 64; ++i) {
      box.index = static_cast<std::uint32_t>(i);
      if (box.shownText().size() > 249) __builtin_trap();
    }
  }
  loadingTips.tips.clear();
  return 0;
}
