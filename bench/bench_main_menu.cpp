// The menu room's frame: the main menu's draw event on the main menu page
// (the animated background, the version label and the button column), with
// pictures of the bundled sizes, and the background's own work without any
// picture to fill.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "drawn_pixels.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/text/translations.h"
#include "editor_menu_state.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/sprite.h"
#include "platform/raster/image.h"

namespace {

namespace fs = std::filesystem;
using morvick::objMainMenu;

// One row of the sprite table. A picture holds its frames side by side, so its strip is width *
// frames wide.
struct Sprite {
  int index, width, height, xorigin, yorigin, frames;
};
// The sizes the editor's stand-in data gives them.
constexpr Sprite kSprites[] = {
    {787, 640, 360, 0, 0, 1},    {788, 640, 360, 0, 0, 1},   {789, 640, 360, 0, 0, 1},
    {791, 640, 360, 0, 0, 1},    {793, 640, 360, 0, 0, 1},   {832, 400, 40, 0, 0, 1},
    {834, 400, 40, 0, 0, 1},     {836, 400, 40, 0, 0, 1},    {837, 400, 40, 0, 0, 1},
    {839, 400, 40, 0, 0, 1},     {840, 400, 40, 0, 0, 1},    {842, 400, 40, 0, 0, 1},
    {826, 200, 120, 100, 60, 1}, {828, 300, 64, 150, 32, 2}, {829, 300, 64, 150, 32, 1}};

// A temporary program folder with the sprite table, and the gm state set up over it. Make it
// before the menu instance and let it outlive that instance, since the destructor removes the
// folder. With `pictures` false the table is still written, but no PNG files.
struct Program {
  fs::path root;
  explicit Program(bool pictures) {
    std::string pattern = (fs::temp_directory_path() / "bench-menu-XXXXXX").string();
    // mkdtemp writes the new name over the X's in place, so pattern holds the real path
    // afterwards; if it fails, a fixed name is used.
    root = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "bench-menu";
    fs::create_directories(root / "program" / "Sprites");
    std::ofstream table(root / "program" / "Sprites" / "sprites.txt");
    for (const Sprite& s : kSprites) {
      // The file's order differs from the struct's: the frame count comes second, so sprite 828 is
      // written as 828 2 300 64 150 32.
      table << s.index << ' ' << s.frames << ' ' << s.width << ' ' << s.height << ' ' << s.xorigin << ' '
            << s.yorigin << '\n';
      if (!pictures) continue;
      // The cast keeps the low byte of the index as red: 787 gives 19 and 842 gives 74, so no two
      // sprites here share a colour.
      raster::Image strip(s.width * s.frames, s.height,
                          raster::rgba(static_cast<std::uint8_t>(s.index), 90, 40));
      raster::save_png(strip, root / "program" / "Sprites" / (std::to_string(s.index) + ".png"));
    }
    // Closing flushes the buffered rows, so the table is complete on disk before gm is pointed at
    // the folder.
    table.close();
    gm::setConsoleSink([](const std::string&) {});  // no music, and no pictures in one case
    gm::setProgramFolder((root / "program").string());
    gm::setDataFolder((root / "data").string());
    gm::graphics::reset(1280, 720);
    gm::sprites::reset();
    bench::setUpEditorMenuState();
  }
  ~Program() {
    gm::resetFolders();
    gm::setConsoleSink({});
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

void BM_MainMenuFrame(benchmark::State& state) {
  Program program(true);
  objMainMenu& menu = gm::instance_create_depth<objMainMenu>(0, 0, 0);
  // The timing loop sits inside a single gm::with, so entering it is not paid again for every
  // frame.
  gm::with(menu, [&](gm::Instance&) {
    for (auto _ : state) {
      gm::graphics::beginFrame();
      menu.draw();
      benchmark::DoNotOptimize(menu.bgY[0]);
    }
  });
  // Looks at the last frame only, after the loop, so that counting pixels is not timed.
  if (bench::drawnPixels(gm::graphics::frameImage()) == 0) state.SkipWithError("the menu shows nothing");
  gm::instance_destroy(menu);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);

void BM_MenuBackgroundWithoutPictures(benchmark::State& state) {
  Program program(false);
  objMainMenu& menu = gm::instance_create_depth<objMainMenu>(0, 0, 0);
  for (auto _ : state) {
    menu.menuDrawBackground();
    benchmark::DoNotOptimize(menu.carX[0]);
  }
  gm::instance_destroy(menu);
}
BENCHMARK(BM_MenuBackgroundWithoutPictures);

}  // namespace

BENCHMARK_MAIN();
