// Plays the built game headless as a person would, from the title into the
// tutorial run, and looks at the frames. Hundreds of frames: slow, so it
// runs alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/level/theme_sheets.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/win32/test_folder.h"

namespace {
namespace fs = std::filesystem;
using win32::testing::TestFolder;

// The messages of a "log.txt", without their time stamps.
std::vector<std::string> logMessages(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const std::size_t bar = line.find(" | ");
    if (bar != std::string::npos) out.push_back(line.substr(bar + 3));
  }
  return out;
}

class PlayedFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder / "docs");  // the user's documents folder: a new save
    for (const auto& entry : fs::directory_iterator(ZARN_GAME_DIR)) {
      const auto name = entry.path().filename().string();
      if (name == "editor" || name == "log.txt" || name == "netlog.txt") continue;
      fs::create_directories(folder / "game");
      fs::copy(entry.path(), folder / ("game/" + name), fs::copy_options::recursive);
    }
  }

  int run(const std::string& args) {
    const std::string command = "cd '" + (folder / "game").string() + "' && XDG_DOCUMENTS_DIR='" +
                                (folder / "docs").string() + "' LOCALAPPDATA='" + (folder / "lad").string() +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./zarn " + args + " >'" +
                                (folder / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Pixels whose colour points the way of `base` (at any brightness: the
  // post effects brighten, the tiles are shaded): their share of the frame,
  // and the mean x of them.
  static double shareAlong(const raster::Image& frame, raster::Pixel base, double* centreX = nullptr) {
    const double br = raster::red(base), bg = raster::green(base), bb = raster::blue(base);
    const double bl = std::sqrt(br * br + bg * bg + bb * bb);
    std::size_t n = 0;
    double xs = 0;
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) {
        const raster::Pixel p = frame.at(x, y);
        const double r = raster::red(p), g = raster::green(p), b = raster::blue(p);
        const double l = std::sqrt(r * r + g * g + b * b);
        if (l < 60 || (r * br + g * bg + b * bb) / (l * bl) < 0.995) continue;
        ++n;
        xs += x;
      }
    if (centreX) *centreX = n ? xs / static_cast<double>(n) : -1;
    return static_cast<double>(n) / (static_cast<double>(frame.width()) * frame.height());
  }

  raster::Image picture(const fs::path& path) {
    const std::string bytes = TestFolder::read(path);
    auto image =
        raster::decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(image) << path;
    return image ? *image : raster::Image(1, 1);
  }

  // The colour of a theme's ground tile in its installed sheet (cells of 24
  // texels in a texture padded to powers of two, at the scale it was drawn).
  raster::Pixel groundColour(int theme) {
    for (const ThemeSheet& s : kThemeSheets) {
      if (s.theme != theme) continue;
      const raster::Image sheet = picture(folder / "game" / s.path);
      int padded = 1;
      while (padded < s.columns * 24) padded *= 2;
      const double cell = sheet.width() * 24.0 / padded;
      return sheet.at(static_cast<int>(1.5 * cell), static_cast<int>(4.5 * cell));
    }
    ADD_FAILURE() << "no sheet for theme " << theme;
    return 0;
  }

  // The player figure's stand-in colour: its sheet's frames are one colour
  // with dark marks.
  raster::Pixel playerColour() {
    return picture(folder / "game/data/spriteexports/zidi/zidi2_sprites.png").at(8, 14);
  }

  TestFolder folder;
};

TEST_F(PlayedFrames, TheTutorialRunDrawsItsTilesAndThePlayerMovesThroughThem) {
  // A (30) leaves the title, Space plays on the new save: the tutorial run;
  // right from frame 210.
  folder.write("script.txt",
               "5 key 30 down\n6 key 30 up\n110 key 57 down\n111 key 57 up\n210 key 205 down\n");
  std::string shots;
  for (const char* f : {"200", "330"})
    shots += std::string(" --screenshot-at ") + f + " '" +
             (folder / (std::string("f") + f + ".png")).string() + "'";
  ASSERT_EQ(run("--headless --frames 330 --input-script '" + (folder / "script.txt").string() + "'" + shots),
            0)
      << TestFolder::read(folder / "out.txt");

  // The tutorial (theme 14) is level 0 of the run.
  const auto all = logMessages(TestFolder::read(folder / "game/log.txt"));
  const auto tutorial = std::find(all.begin(), all.end(), "LOADLEVEL: 0");
  ASSERT_NE(tutorial, all.end());
  EXPECT_TRUE(std::any_of(tutorial, all.end(),
                          [](const std::string& m) { return m.starts_with("roomload: theme:14 "); }));

  const raster::Image standing = picture(folder / "f200.png"), running = picture(folder / "f330.png");
  const raster::Pixel tiles = groundColour(14), player = playerColour();
  // A fair share of each frame is tiles.
  EXPECT_GT(shareAlong(standing, tiles), 0.15);
  EXPECT_GT(shareAlong(running, tiles), 0.15);
  // The player's figure stands in the view, and running moves it on screen
  // (the camera follows it late).
  double at = 0, later = 0;
  const double area = static_cast<double>(standing.width()) * standing.height();
  EXPECT_GT(shareAlong(standing, player, &at) * area, 200);
  EXPECT_GT(shareAlong(running, player, &later) * area, 200);
  EXPECT_GT(at, standing.width() / 5.0);
  EXPECT_LT(at, standing.width() * 4 / 5.0);
  EXPECT_GT(std::abs(later - at), 20);
}
}  // namespace
