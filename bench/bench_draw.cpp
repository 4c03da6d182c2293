// The editor's drawing calls over a 1920 x 1080 application surface: placed
// objects drawn with draw_sprite_ext, and lines of text through the glyph cache.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "drawn_pixels.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"
#include "platform/raster/image.h"
#include "platform/raster/pool.h"
#include "thread_ratio.h"

namespace {

// Each benchmark builds its own Setup, which points the gm runtime at a temporary folder, sizes
// the surface and adds the sprite, then times one batch of drawing calls per iteration. The
// iteration ends by reading the frame's picture, so that the cost of finishing the draws is timed
// with them. After the loop the same picture is searched for drawn pixels, and a run that painted
// nothing reports an error instead of a speed.
constexpr int kW = 1920, kH = 1080;

// A 32 x 32 sprite with transparent corners, added from a PNG in a temporary folder.
double makeSprite(const std::filesystem::path& folder) {
  raster::Image img(32, 32);
  // The test is strict: in the middle row x = 0 gives 256 and stays clear, while x = 1 gives 225
  // and is painted.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      img.at(x, y) = (x - 16) * (x - 16) + (y - 16) * (y - 16) < 256 ? raster::rgba(200, 100, 50) : 0;
  raster::save_png(img, folder / "s.png");
  // The origin (16, 16) is the centre, so an x scale of -1 mirrors the sprite in place.
  return gm::sprite_add("s.png", 1, false, false, 16, 16);
}

struct Setup {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench-draw";
  double sprite = -1;
  Setup() {
    // The folder has to exist before makeSprite saves into it, and the program folder has to be
    // set before sprite_add is given the bare file name.
    std::filesystem::create_directories(folder);
    gm::setProgramFolder(folder.string());
    gm::setDataFolder((folder / "data").string());
    gm::graphics::reset(kW, kH);
    sprite = makeSprite(folder);
  }
  ~Setup() {
    gm::graphics::reset(1, 1);
    gm::resetFolders();
    std::filesystem::remove_all(folder);
  }
};

void BM_PlacedObjects(benchmark::State& state) {
  raster::set_worker_threads(static_cast<int>(state.range(1)));
  Setup setup;
  // The fixed seed gives the same places at every thread count, which keeps the rows comparable.
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> px(0, kW), py(0, kH);
  struct P {
    double x, y, xs;
  };
  if (setup.sprite < 0) return state.SkipWithError("the sprite did not load");
  std::vector<P> places(static_cast<std::size_t>(state.range(0)));
  // Even entries are mirrored and odd ones are not: i = 0 gets -1, i = 1 gets 1.
  for (std::size_t i = 0; i < places.size(); ++i)
    places[i] = {std::floor(px(rng)), std::floor(py(rng)), i % 2 ? 1.0 : -1.0};
  for (auto _ : state) {
    for (const P& p : places) gm::draw_sprite_ext(setup.sprite, 0, p.x, p.y, p.xs, 1, 0, gm::c_white, 1);
    benchmark::DoNotOptimize(gm::graphics::frameImage().data());  // the frame's picture, every draw made
  }
  if (bench::drawnPixels(gm::graphics::frameImage()) == 0) state.SkipWithError("the sprites show nowhere");
  state.counters["sprites/s"] = benchmark::Counter(static_cast<double>(state.iterations() * places.size()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlacedObjects)
    ->ArgNames({"sprites", "threads"})
    ->ArgsProduct({{5000}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_TextLines(benchmark::State& state) {
  raster::set_worker_threads(static_cast<int>(state.range(0)));
  Setup setup;
  gm::draw_set_font(-1);  // the default face
  gm::draw_set_colour(gm::c_white);
  for (auto _ : state) {
    // The last line starts at 20 + 39 * 24 = 956, so all 40 begin within the 1080 rows.
    for (int line = 0; line < 40; ++line)
      gm::draw_text(20, 20 + line * 24, "Chunk settings: width 5, height 3, difficulty 2");
    benchmark::DoNotOptimize(gm::graphics::frameImage().data());
  }
  if (bench::drawnPixels(gm::graphics::frameImage()) == 0) state.SkipWithError("the text shows nowhere");
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * 40), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextLines)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// The summary after the table gives each benchmark's ratio to one thread.
int main(int argc, char** argv) { return bench::runWithThreadRatios(argc, argv); }
