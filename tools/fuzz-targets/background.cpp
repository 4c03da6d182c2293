// The background file reader over any bytes: loaded as a theme's background
// over a few phase regions, its quads built and its sets drawn.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/background_set.h"
#include "tools/fuzz-targets/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    FrameClock::restart();
    std::filesystem::current_path(fuzzing::scratchFolder());
    return true;
  }();
  (void)ready;
  static const int ids[] = {1, 5, 6, 7, 10, 11, 12};
  const int id = ids[size % 7];
  fuzzing::writeInput(fuzzing::scratchFolder() / BackgroundSet::fileOf(id), data, size);
  const std::vector<BackgroundRegion> regions = {{0, 0, 100, 50, "open"}, {100, 0, 200, 50, "temple"}};
  BackgroundSet bg;
  bg.load(id, &regions);
  for (float x : {-50.0f, 50.0f, 150.0f, 1e9f})
    for (bool front : {false, true}) bg.draw(nullptr, nullptr, x, 10, front);
  return 0;
}
