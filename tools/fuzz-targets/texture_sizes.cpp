// The texture size table's reader over any file, through the checked file
// opening path.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "game/fx/texture_sizes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzzing::scratchFolder() / "data/dims.bin";
  fuzzing::writeInput(file, data, size);
  TextureSizeTable.clear();
  loadTextureSizeTable(file.string());
  return 0;
}
