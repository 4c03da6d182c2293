// The builder canvas's per-frame work: the magnified grab of the view, the
// section grid and the parallax background, at each zoom.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/builder/background_handler.h"
#include "editor/builder/builder_canvas.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/backgrounds.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/sprite.h"
#include "platform/raster/image.h"

namespace {

namespace fs = std::filesystem;

// A program folder with the five grid images and three background layers.
struct Program {
  fs::path root;
  Program() {
    // mkdtemp rewrites the X's in place, so afterwards the pattern holds the folder's real name;
    // if it fails, a fixed name is used and create_directories makes that folder.
    std::string pattern = (fs::temp_directory_path() / "bench-canvas-XXXXXX").string();
    root = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "bench-canvas";
    fs::create_directories(root / "program" / "Sprites");
    std::ofstream table(root / "program" / "Sprites" / "sprites.txt");
    // Adds one sprite in both places at once, a row in the table and a PNG named after the index,
    // so the sizes in the two agree.
    const auto sprite = [&](int index, int w, int h, raster::Pixel colour) {
      table << index << " 1 " << w << " " << h << " 0 0\n";
      raster::save_png(raster::Image(w, h, colour),
                       root / "program" / "Sprites" / (std::to_string(index) + ".png"));
    };
    // Each grid image is one 480 x 384 section scaled by its zoom, so index 50 at 1.5 is 720 x
    // 576.
    for (auto [index, zoom] : {std::pair{48, 1.0}, {50, 1.5}, {52, 2.0}, {53, 2.5}, {54, 3.0}})
      sprite(index, int(480 * zoom), int(384 * zoom), raster::rgba(200, 200, 200, 60));
    // The cast keeps the low eight bits, so 800, 801 and 802 give blue values of 32, 33 and 34.
    for (int index : {800, 801, 802}) sprite(index, 400, 300, raster::rgba(40, 60, std::uint8_t(index), 255));
    // Closing writes out the buffered rows, so the table is complete on disk before the sprite
    // calls below.
    table.close();
    gm::setProgramFolder((root / "program").string());
    gm::setDataFolder((root / "data").string());
    gm::graphics::reset(1280, 720);
    gm::sprites::reset();
    morvick::editorSettings.resolutions = gm::Value::array({gm::Value::array({1280, 720})});
    morvick::editorSettings.selectedResolution = 0;
    // At 480 x 384 a section, this chunk is 2400 x 1152 pixels.
    morvick::chunkHeader.chunkWidth = 5, morvick::chunkHeader.chunkHeight = 3;
    // The first two entries are plain zeros, so selectedTheme must be 2 to reach the layers; each
    // layer starts with the index of a sprite made above.
    morvick::themeCatalogue.backgroundInfo =
        gm::Value::array({0, 0,
                          gm::Value::array({gm::Value::array({800, 0, 1}), gm::Value::array({801, 0, 0.85}),
                                            gm::Value::array({802, 0, 0.73})})});
    morvick::themeCatalogue.selectedTheme = 2, morvick::themeCatalogue.selectedPhase = 0;
  }
  ~Program() {
    gm::resetFolders();
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

void view(double zoom) {
  morvick::builderView.builderViewZoom = zoom;
  morvick::builderView.builderViewWidth = 1280, morvick::builderView.builderViewHeight = 720;
  // The view covers less of the chunk as the zoom grows: 1280 x 720 at zoom 1, 640 x 360 at zoom
  // 2. From (700, 300) even the largest ends at (1980, 1020), inside the chunk.
  morvick::builderView.viewWidth = 1280 / zoom, morvick::builderView.viewHeight = 720 / zoom;
  morvick::builderView.viewX = 700, morvick::builderView.viewY = 300;
}

void BM_ResizedSurface(benchmark::State& state) {
  // Built before the loop, so writing the files isn't timed.
  Program program;
  // Arguments are whole numbers in half steps of zoom: 2, 4 and 6 give 1, 2 and 3.
  view(static_cast<double>(state.range(0)) / 2);
  for (auto _ : state) {
    morvick::builderDrawResizedSurface();
    // Flushed within the loop, so that draws still queued count towards the iteration that made
    // them.
    gm::graphics::flushDraws();
  }
}
BENCHMARK(BM_ResizedSurface)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_BuilderDrawGrid(benchmark::State& state) {
  Program program;
  view(static_cast<double>(state.range(0)) / 2);
  // Program leaves this global alone, so it is set here.
  morvick::editorSettings.gridEnabled = 1;
  for (auto _ : state) {
    morvick::builderDrawGrid();
    gm::graphics::flushDraws();
  }
}
BENCHMARK(BM_BuilderDrawGrid)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_BackgroundHandlerDraw(benchmark::State& state) {
  Program program;
  view(static_cast<double>(state.range(0)) / 2);
  morvick::editorSettings.backgroundDrawMode = 0;
  for (auto _ : state) {
    morvick::builderDrawBackground(false, false);
    gm::graphics::flushDraws();
  }
}
BENCHMARK(BM_BackgroundHandlerDraw)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
