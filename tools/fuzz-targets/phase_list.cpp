// The phase-list reader over any bytes: a theme's list read and its lines
// taken as the chunk catalogue takes them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/level/chunk_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto entries = parsePhaseList(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const PhaseEntry& e : entries) {
    for (std::int32_t tier = 0; tier < 4; ++tier)
      if (roomCountAt(e, tier) < 0 || roomCountAt(e, tier) > 999) __builtin_trap();
    std::int32_t difficulty = 0;
    std::string base;
    (void)readChunkFileName(e.name, difficulty, base);
  }
  return 0;
}
