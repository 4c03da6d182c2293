// The chunk-file reader over any bytes: read from disk and generated, and the
// same bytes as a downloaded chunk's compressed data.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/level/tile_art.h"
#include "game/level/tile_layout.h"
#include "tools/fuzz-targets/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    // The game starts its clock before any level loads.
    FrameClock::restart();
    TileArt::registerTileArt();
    // The reader takes chunk files of the level folder only.
    std::filesystem::current_path(fuzzing::scratchFolder());
    return std::string("tmx/fuzz/chunk.zrlv");
  }();
  fuzzing::writeInput(fuzzing::scratchFolder() / path, data, size);
  const int theme = size > 0 ? (data[0] % 2 ? 1 : 10) : 5;
  currentLevel.themeNumber = theme;
  {
    TileLayout room(3, theme, 0, path, "", 0, 1, 1, 0, 0, 1, 0, true, false, 0, 0);
    room.mergeTileQuadLists();
  }
  TileLayout web(3, theme, 0, "webfile", std::string(reinterpret_cast<const char*>(data), size), 0, 1, 1, 0,
                 0, 1, 0, true, false, 0, 0);
  return 0;
}
