// json_decode over any text, in both its forms: a map or -1, never a crash;
// what it makes can be written back and freed, and telling the repeated key
// changes nothing of what is read; a text that gives no map tells no key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double plain = gm::json_decode(text);
  std::string repeated;
  const double told = gm::json_decode(text, repeated);
  if ((plain >= 0) != (told >= 0)) std::abort();
  if (told < 0 && !repeated.empty()) std::abort();  // no map, no key
  if (plain >= 0) {
    if (gm::json_encode(plain) != gm::json_encode(told)) std::abort();
    gm::ds_map_destroy(plain);
    gm::ds_map_destroy(told);
  }
  return 0;
}
