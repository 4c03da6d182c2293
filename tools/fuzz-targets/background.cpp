// The background file reader over any bytes: loaded as a theme's background
// over a few phase regions, its quads built and its sets drawn.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/background_set.h"
#include "game/render/texture.h"
#include "tools/fuzz-targets/fuzz_support.h"

namespace {
// Stands in for a loaded texture, so that every layer goes through the whole
// draw (its missing mesh then counts as a draw failure).
class StandInTexture : public Texture {
 public:
  bool create(int, int, int, int) override { return true; }
  std::uint8_t* lock(int) override { return nullptr; }
  void unlock(int) override {}
  void getSize(int& width, int& height) override { width = height = 1; }
  void setDynamic(bool) override {}
  void onDeviceLost() override {}
  void onDeviceReset() override {}
};
}  // namespace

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
  const auto texture = std::make_shared<StandInTexture>();
  for (auto& set : bg.sets)
    for (auto& layer : set.layers)
      if (!layer.texture) layer.texture = texture;
  // Later real clocks move the layers that run with it (id 6's falling layers).
  for (double clock : {0.0, 1234.5}) {
    gameClocks.realClock = clock;
    for (float x : {-50.0f, 50.0f, 150.0f, 1e9f})
      for (bool front : {false, true}) bg.draw(nullptr, nullptr, x, 10, front);
  }
  gameClocks.realClock = 0;
  return 0;
}
