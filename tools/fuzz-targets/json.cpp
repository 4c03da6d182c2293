// json_decode over any text: a map or -1, never a crash; what it makes can be
// written back and freed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The form that tells a repeated key takes the same road as the plain one.
  std::string repeated;
  const double map = gm::json_decode(std::string_view(reinterpret_cast<const char*>(data), size), repeated);
  if (map >= 0) {
    (void)gm::json_encode(map);
    gm::ds_map_destroy(map);
  }
  return 0;
}
