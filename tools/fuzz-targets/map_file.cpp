// The map-file reader over any bytes: read, cached and generated as a room.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/core/platform.h"
#include "game/level/tile_art.h"
#include "game/level/tile_layout.h"
#include "tools/fuzz-targets/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    // The game starts its clock before any level loads.
    FrameClock::restart();
    TileArt::registerTileArt();
    std::filesystem::current_path(fuzzing::scratchFolder());
    std::filesystem::create_directories("img");  // the tile sheets' folder
    // The reader takes map files of the level folder only.
    return std::string("tmx/fuzz/map.tmx");
  }();
  fuzzing::writeInput(fuzzing::scratchFolder() / path, data, size);
  const std::uint32_t variants = size > 0 ? 0xFFFFFFFFu * (data[size - 1] & 1) : 0;
  TileLayout room(3, 5, 0, path, "", 0, 1, 1, 0, 0, size % 3, 0, true, size % 2 == 0, 0, variants);
  TileArt::clearMapFileCache();
  return 0;
}
