// Plays the built game headless as a person would, from the title through
// the tutorial run and the hub into a first level, and looks at the frames. Hundreds of frames: slow, so it
// runs alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/level/theme_sheets.h"
#include "game/platform/options_image_test_support.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/win32/test_folder.h"
#include "tools/data_gen/level_chunks.h"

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

  // An options file as the game writes it, with its defaults but for the
  // level load type, whose values 0 to 7 start every level in one stage.
  void writeOptions(int levelLoadType) {
    folder.write("docs/Zarn/Zarn_opt001.opt", zarn::testing::defaultOptionsImage({{39, levelLoadType}}));
  }

  int run(const std::string& args) {
    const std::string command = "cd '" + (folder / "game").string() + "' && XDG_DOCUMENTS_DIR='" +
                                (folder / "docs").string() + "' LOCALAPPDATA='" + (folder / "lad").string() +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./zarn " + args + " >'" +
                                (folder / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A run that keeps each of `frames` as "N.png" in the folder. It holds when
  // the game ended with 0 and every one of them is there: a fatal error, a
  // quit or a termination request ends the game early, some of them with 0
  // too. Else it says what the game printed and what its log ends with.
  ::testing::AssertionResult played(const std::string& args, const std::vector<int>& frames) {
    std::string shots;
    for (const int f : frames)
      shots += " --screenshot-at " + std::to_string(f) + " '" +
               (folder / (std::to_string(f) + ".png")).string() + "'";
    const int code = run(args + shots);
    std::string missing;
    for (const int f : frames)
      if (!fs::is_regular_file(folder / (std::to_string(f) + ".png"))) missing += " " + std::to_string(f);
    if (code == 0 && missing.empty()) return ::testing::AssertionSuccess();
    const std::vector<std::string> log = logMessages(TestFolder::read(folder / "game/log.txt"));
    std::string last;
    for (std::size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i) last += log[i] + "\n";
    return ::testing::AssertionFailure()
           << "the game ended with " << code << (missing.empty() ? "" : ", without frames" + missing)
           << "; it printed:\n"
           << TestFolder::read(folder / "out.txt") << "its log ends:\n"
           << last;
  }

  struct Rect {
    int left, top, right, bottom;
  };

  // Where the figure may be drawn: the whole view but the HUD's bars along
  // its top and its counters at the bottom left, which show the figure's
  // colour too. The room's edges hold the view: standing by a room's wall
  // the figure is drawn off the middle, out towards that side, and on a
  // room's floor low in the frame, down to its bottom rows.
  static std::array<Rect, 2> viewOutsideTheHud(const raster::Image& frame) {
    const int w = frame.width(), h = frame.height();
    return {{{0, h / 5, w, h * 3 / 5}, {w / 5, h * 3 / 5, w, h}}};
  }

  // The pixels of rectangles of the frame (clipped to it; rectangles that
  // do not overlap) that `match` takes, and their mean position (-1 when
  // there are none), where asked.
  template <class Match>
  static std::size_t pixelsWhere(const raster::Image& frame, std::span<const Rect> where, const Match& match,
                                 double* centreX, double* centreY) {
    std::size_t n = 0;
    double xs = 0, ys = 0;
    for (const Rect& r : where)
      for (int y = std::max(r.top, 0); y < std::min(r.bottom, frame.height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, frame.width()); ++x) {
          if (!match(frame.at(x, y))) continue;
          ++n;
          xs += x;
          ys += y;
        }
    if (centreX) *centreX = n ? xs / static_cast<double>(n) : -1;
    if (centreY) *centreY = n ? ys / static_cast<double>(n) : -1;
    return n;
  }
  template <class Match>
  static std::size_t pixelsWhere(const raster::Image& frame, int left, int top, int right, int bottom,
                                 const Match& match, double* centreX, double* centreY) {
    const Rect where[] = {{left, top, right, bottom}};
    return pixelsWhere(frame, where, match, centreX, centreY);
  }

  // The pixels whose colour points the way of `base` (at any brightness: the
  // post effects brighten, the tiles are shaded) inside a rectangle of the
  // frame (clipped to it), and their mean position.
  static std::size_t pixelsAlong(const raster::Image& frame, raster::Pixel base, std::span<const Rect> where,
                                 double* centreX = nullptr, double* centreY = nullptr) {
    const double br = raster::red(base), bg = raster::green(base), bb = raster::blue(base);
    const double bl = std::sqrt(br * br + bg * bg + bb * bb);
    return pixelsWhere(
        frame, where,
        [&](raster::Pixel p) {
          const double r = raster::red(p), g = raster::green(p), b = raster::blue(p);
          const double l = std::sqrt(r * r + g * g + b * b);
          return !(l < 60 || (r * br + g * bg + b * bb) / (l * bl) < 0.995);
        },
        centreX, centreY);
  }
  static std::size_t pixelsAlong(const raster::Image& frame, raster::Pixel base, int left, int top, int right,
                                 int bottom, double* centreX = nullptr, double* centreY = nullptr) {
    const Rect where[] = {{left, top, right, bottom}};
    return pixelsAlong(frame, base, where, centreX, centreY);
  }

  // A colour's hue in degrees and its chroma (its largest channel less its
  // smallest): brightening, dimming and a wash of white keep the hue.
  static double hueOf(raster::Pixel p, double* chroma) {
    const double r = raster::red(p), g = raster::green(p), b = raster::blue(p);
    const double hi = std::max({r, g, b}), c = hi - std::min({r, g, b});
    *chroma = c;
    if (c <= 0) return 0;
    const double h = hi == r ? (g - b) / c : hi == g ? (b - r) / c + 2 : (r - g) / c + 4;
    return std::fmod(h * 60 + 360, 360);
  }

  // The share of the view below and right of the HUD that the level's tiles
  // take: every pixel of the tiles' hue (the post effects brighten, the
  // tiles are shaded), so that the floor's lit top and the ground under it
  // count, and the background's sky and hills (whose hues lie far from the
  // tiles') do not; nor the walls behind the room, drawn in the same hue at
  // under a third of the ground's brightness: a pixel counts from half of
  // it up. Greys and near-blacks have no hue to go by.
  static double tileShare(const raster::Image& frame, raster::Pixel base) {
    double baseChroma = 0;
    const double baseHue = hueOf(base, &baseChroma);
    const double baseValue = std::max({raster::red(base), raster::green(base), raster::blue(base)});
    const int left = frame.width() / 5, top = frame.height() / 5;
    std::size_t n = 0;
    for (int y = top; y < frame.height(); ++y)
      for (int x = left; x < frame.width(); ++x) {
        const raster::Pixel p = frame.at(x, y);
        double chroma = 0;
        const double off = std::abs(hueOf(p, &chroma) - baseHue);
        const double value = std::max({raster::red(p), raster::green(p), raster::blue(p)});
        if (chroma >= 12 && std::min(off, 360 - off) <= 12 && value >= 0.5 * baseValue) ++n;
      }
    return static_cast<double>(n) / (static_cast<double>(frame.width() - left) * (frame.height() - top));
  }

  // How far the world in `after` stands right of where it stood in `before`
  // (pixels, negative when the camera went right): the shift that best lays
  // the frames' column brightness profiles over each other, below the HUD.
  // The shifts tried reach a sixth of the width, and a level's tiles repeat:
  // the frames must lie a few frames apart, not seconds (a running camera
  // goes further than that in a second, and the best fit is then a repeat).
  static double scrolled(const raster::Image& before, const raster::Image& after) {
    const int left = before.width() / 5, top = before.height() / 5;
    const auto profile = [&](const raster::Image& frame) {
      std::vector<double> columns(static_cast<std::size_t>(frame.width() - left), 0);
      for (int y = top; y < frame.height(); ++y)
        for (int x = left; x < frame.width(); ++x) {
          const raster::Pixel p = frame.at(x, y);
          columns[static_cast<std::size_t>(x - left)] += raster::red(p) + raster::green(p) + raster::blue(p);
        }
      double mean = 0;
      for (const double c : columns) mean += c / static_cast<double>(columns.size());
      for (double& c : columns) c -= mean;
      return columns;
    };
    const std::vector<double> a = profile(before), b = profile(after);
    const int w = static_cast<int>(a.size());
    int best = 0;
    double bestScore = -1e300;
    for (int shift = -w / 6; shift <= w / 6; ++shift) {
      double score = 0;
      for (int x = std::max(0, shift); x < std::min(w, w + shift); ++x)
        score += a[static_cast<std::size_t>(x - shift)] * b[static_cast<std::size_t>(x)];
      score /= w - std::abs(shift);
      if (score > bestScore) bestScore = score, best = shift;
    }
    return best;
  }

  raster::Image picture(const fs::path& path) {
    const std::string bytes = TestFolder::read(path);
    auto image =
        raster::decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(image) << path;
    return image ? *image : raster::Image(1, 1);
  }

  // The colour of a theme's ground tile in its installed sheet (cells of 24
  // texels in a texture padded to powers of two, at the scale it was drawn),
  // in the row the theme's rooms draw from or in `row`.
  raster::Pixel groundColour(int theme, int row = -1) {
    for (const ThemeSheet& s : kThemeSheets) {
      if (s.theme != theme) continue;
      const raster::Image sheet = picture(folder / "game" / s.path);
      int padded = 1;
      while (padded < s.columns * 24) padded *= 2;
      const double cell = sheet.width() * 24.0 / padded;
      return sheet.at(static_cast<int>((kStandInTileColumn + 1.5) * cell),
                      static_cast<int>(((row < 0 ? standInTileRow(theme) : row) + 0.5) * cell));
    }
    ADD_FAILURE() << "no sheet for theme " << theme;
    return 0;
  }

  // The player figure's stand-in colour: its sheet's frames are one colour
  // with dark marks.
  raster::Pixel playerColour() {
    return picture(folder / "game/data/spriteexports/zidi/zidi2_sprites.png").at(8, 14);
  }

  // The pixels of a struck figure's body inside a rectangle of the frame
  // (clipped to it), and their mean position: its two reds, which the post
  // effects brighten to a full red with green and blue alike (the levels'
  // red floors and hazes are darker, their oranges and pinks unalike).
  static std::size_t struckAlong(const raster::Image& frame, int left, int top, int right, int bottom,
                                 double* centreX, double* centreY) {
    return pixelsWhere(
        frame, left, top, right, bottom,
        [](raster::Pixel p) {
          const int r = raster::red(p), g = raster::green(p), b = raster::blue(p);
          return !(r < 250 || std::abs(g - b) > 4 || g * 4 > r * 3);
        },
        centreX, centreY);
  }

  // The figure's pixels and their mean position: those of its stand-in
  // colour close around (nearX, nearY) when that holds the figure, else
  // inside rectangles of the frame, and, while a foe's hit stuns it,
  // those of its struck picture's two reds close around (nearX, nearY),
  // where it stood, and above its feet (the floor under it may be red too);
  // with no such point given, around where its colour lies. `struck`, when
  // asked, says how many of those there were.
  std::size_t figureAlong(const raster::Image& frame, raster::Pixel player, std::span<const Rect> where,
                          double* centreX, double* centreY, std::size_t* struck = nullptr, double nearX = -1,
                          double nearY = -1) {
    std::size_t n = 0;
    // Close around where it stood first: a level object of a like colour
    // may stand a little way off.
    if (nearX >= 0) {
      const int sideNear = frame.height() / 32, upDown = frame.height() / 24;
      const auto cx = static_cast<int>(nearX), cy = static_cast<int>(nearY);
      n = pixelsAlong(frame, player, cx - sideNear, cy - upDown, cx + sideNear, cy + upDown, centreX,
                      centreY);
    }
    if (n < 200) n = pixelsAlong(frame, player, where, centreX, centreY);
    if (struck) *struck = 0;
    if (nearX < 0) nearX = *centreX, nearY = *centreY;
    if (nearX < 0) return n;
    const int side = frame.height() / 24, above = frame.height() / 16, below = frame.height() / 64;
    const auto cx = static_cast<int>(nearX), cy = static_cast<int>(nearY);
    double x = 0, y = 0;
    const std::size_t m = struckAlong(frame, cx - side, cy - above, cx + side, cy + below, &x, &y);
    if (struck) *struck = m;
    if (m == 0) return n;
    const double before = static_cast<double>(n), all = before + static_cast<double>(m);
    *centreX = n ? (*centreX * before + x * static_cast<double>(m)) / all : x;
    *centreY = n ? (*centreY * before + y * static_cast<double>(m)) / all : y;
    n += m;
    return n;
  }

  // The figure's way through the level over the kept frames, in order (each
  // a few frames after the one before): how far it went right on screen less
  // how far the camera scrolled the world, step by step. The figure is the
  // blob of its colours near where it stood in the frame before (elsewhere in
  // the view other things may share them); it starts at `at`. A step that
  // starts or ends on the struck picture is a hit's knock-back, not the
  // walk: the figure is followed through it, but the step is not counted.
  struct Way {
    double pixels = 0;         // the sum of the steps
    double roundedBy = 0;      // how far the whole-pixel scrolls may have rounded that sum
    std::size_t lastBlob = 0;  // the figure's pixels in the last frame it was found in
    bool followed = false;     // found in every kept frame, or hidden in one by a light in front
    int struckSteps = 0;       // steps not counted: the figure was struck
    int hiddenFrames = 0;      // kept frames in which something in front hid it
  };
  Way wayThroughTheLevel(const std::vector<int>& kept, raster::Pixel player, double at, double atY) {
    raster::Image before = picture(folder / (std::to_string(kept.front()) + ".png"));
    const int reach = before.height() / 8;
    // A struck figure shows a body of its reds, not a stray pixel or two.
    constexpr std::size_t kStruckShown = 40;
    Way way;
    std::size_t struckBefore = 0;
    bool hiddenBefore = false;
    {
      double x = 0, y = 0;
      const auto cx = static_cast<int>(at), cy = static_cast<int>(atY);
      const Rect around[] = {{cx - reach, cy - reach, cx + reach, cy + reach}};
      figureAlong(before, player, around, &x, &y, &struckBefore, at, atY);
    }
    for (std::size_t i = 1; i < kept.size(); ++i) {
      raster::Image frame = picture(folder / (std::to_string(kept[i]) + ".png"));
      double x = 0, y = 0;
      std::size_t struck = 0;
      const auto cx = static_cast<int>(at), cy = static_cast<int>(atY);
      const Rect around[] = {{cx - reach, cy - reach, cx + reach, cy + reach}};
      way.lastBlob = figureAlong(frame, player, around, &x, &y, &struck, at, atY);
      // Something bright drawn in front of the world (a spark, a shot, its
      // glow) may hide the figure in one kept frame: where it stood the frame
      // shows that light, not the level behind a figure that is not drawn.
      // It is lost when it is not found again in the next. The step then
      // runs from the frame before.
      if (way.lastBlob <= 200 || x < 0) {
        const int side = frame.height() / 32, upDown = frame.height() / 24;
        const std::size_t light = pixelsWhere(
            frame, cx - side, cy - upDown, cx + side, cy + upDown,
            [](raster::Pixel p) {
              return std::min({raster::red(p), raster::green(p), raster::blue(p)}) >= 200;
            },
            nullptr, nullptr);
        EXPECT_GE(light, 100u) << "the figure not drawn on frame " << kept[i] << " near " << at << " " << atY
                               << ", and nothing in front of it";
        EXPECT_FALSE(hiddenBefore) << "the figure lost on frames " << kept[i - 1] << " and " << kept[i]
                                   << " near " << at << " " << atY;
        if (hiddenBefore || light < 100) return way;
        hiddenBefore = true;
        ++way.hiddenFrames;
        continue;
      }
      hiddenBefore = false;
      if (struck >= kStruckShown || struckBefore >= kStruckShown) {
        ++way.struckSteps;
      } else {
        way.pixels += x - at - scrolled(before, frame);
        way.roundedBy += 0.5;
      }
      at = x, atY = y;
      struckBefore = struck;
      before = std::move(frame);
    }
    way.followed = true;
    return way;
  }

  TestFolder folder;
};

// The levels a log loaded, in order: each one's level number and the theme
// of its first room.
std::vector<std::pair<int, int>> loadedLevels(const std::vector<std::string>& log) {
  std::vector<std::pair<int, int>> out;
  for (const std::string& m : log) {
    if (m.starts_with("LOADLEVEL: ")) out.emplace_back(std::atoi(m.c_str() + 11), -1);
    if (m.starts_with("roomload: theme:") && !out.empty() && out.back().second < 0)
      out.back().second = std::atoi(m.c_str() + 16);
  }
  return out;
}

// The first frame (counted from 1, as the kept frames are) whose menu
// record line has the level and theme given behind it, or -1.
int firstFrameIn(const std::string& record, int level, int theme) {
  const std::string mark = " level " + std::to_string(level) + " theme " + std::to_string(theme);
  for (std::size_t at = 0; at < record.size();) {
    const std::size_t end = std::min(record.find('\n', at), record.size());
    const std::string line = record.substr(at, end - at);
    at = end + 1;
    if (line.starts_with("frame ") && line.ends_with(mark)) return std::atoi(line.c_str() + 6) + 1;
  }
  return -1;
}

// A person's road on a new save: A leaves the title, Space plays (the
// tutorial run), Right runs through it with a jump (Space) every few steps
// over its walls and up its ledges, Up at its stage selector leads to the
// hub; Right runs to the hub's run machine, Up there starts a run at its
// first level. Up is pressed every few frames on the way, as a person who
// looks for the machine does.
std::string roadScript() {
  std::string s = "5 key 30 down\n6 key 30 up\n110 key 57 down\n111 key 57 up\n210 key 205 down\n";
  std::vector<std::pair<int, std::string>> presses;
  // The jumps start after the tutorial's running frame, where the figure is
  // followed along the floor.
  for (int f = 340; f < 1500; f += 45) {
    presses.emplace_back(f, "key 57 down");
    presses.emplace_back(f + 14, "key 57 up");
  }
  for (int f = 700; f < 1500; f += 8) {
    presses.emplace_back(f, "key 200 down");
    presses.emplace_back(f + 3, "key 200 up");
  }
  std::stable_sort(presses.begin(), presses.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [f, press] : presses) s += std::to_string(f) + " " + press + "\n";
  const auto pulses = [&](int from, int to) {
    for (int f = from; f < to; f += 8)
      s += std::to_string(f) + " key 200 down\n" + std::to_string(f + 3) + " key 200 up\n";
  };
  s += "1500 key 205 up\n1800 key 205 down\n";
  pulses(1900, 3200);
  s += "3200 key 205 up\n3450 key 205 down\n";
  return s;
}

TEST_F(PlayedFrames, TheRoadFromTheTitleThroughTheTutorialAndTheHubIntoAFirstLevelIsDrawnAndWalked) {
  folder.write("script.txt", roadScript());
  // The run's first level is in the first stage (theme 1), whatever the
  // clock seeds the run with.
  writeOptions(0);
  // At each stop a frame of the player standing, and one a moment after
  // Right went down.
  const struct Stop {
    const char* name;
    int level, standing, running;
  } stops[] = {{"tutorial", 0, 200, 330}, {"hub", 0, 1790, 1880}, {"first level", 1, 3420, 3520}};
  // Frames every so often over the time the hub may start in, after the
  // tutorial's stage selector; the record says which frame it started on.
  constexpr int kEvery = 20;
  std::vector<int> frames;
  for (int f = 1100; f < 2000; f += kEvery) frames.push_back(f);
  // And from each stop's standing frame to its running one, every few
  // frames: the camera's scroll is followed step by step.
  constexpr int kStep = 4;
  const auto wayFrames = [&](const Stop& stop) {
    std::vector<int> kept;
    for (int f = stop.standing; f < stop.running; f += kStep) kept.push_back(f);
    kept.push_back(stop.running);
    return kept;
  };
  for (const Stop& stop : stops)
    for (const int f : wayFrames(stop)) frames.push_back(f);
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  ASSERT_TRUE(played("--headless --frames 3520 --input-script '" + (folder / "script.txt").string() +
                         "' --menu-record '" + (folder / "record.txt").string() + "'",
                     frames));

  // The title (-1), the tutorial (level 0, theme 14), the hub (level 0 again,
  // theme 10), then level 1 of a themed stage.
  const auto levels = loadedLevels(logMessages(TestFolder::read(folder / "game/log.txt")));
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels[0].first, -1);
  EXPECT_EQ(levels[1], std::make_pair(0, 14));
  EXPECT_EQ(levels[2], std::make_pair(0, 10));
  EXPECT_EQ(levels[3], std::make_pair(1, 1));
  // The floor each stop shows: the tutorial's, the hub's own, the level's.
  const std::pair<int, int> floors[] = {{14, -1}, {10, kHubTileRow}, {1, -1}};

  const raster::Pixel player = playerColour();
  for (std::size_t i = 0; i < std::size(stops); ++i) {
    const Stop& stop = stops[i];
    SCOPED_TRACE(stop.name);
    const raster::Image standing = picture(folder / (std::to_string(stop.standing) + ".png"));
    const raster::Image running = picture(folder / (std::to_string(stop.running) + ".png"));
    const raster::Pixel tiles = groundColour(floors[i].first, floors[i].second);
    // A fair share of each frame is the level's tiles: a floor three rows
    // deep across the view below the HUD's bars is a sixth of it, and the
    // room's bottom edge holds the view at the floor's foot, so that little
    // ground shows under it.
    EXPECT_GT(tileShare(standing, tiles), 0.12);
    EXPECT_GT(tileShare(running, tiles), 0.12);
    // The standing player's figure is drawn in the view, where the room's
    // edges let the camera put it, and still drawn a moment after Right went
    // down.
    double at = 0, atY = 0;
    EXPECT_GT(figureAlong(standing, player, viewOutsideTheHud(standing), &at, &atY), 200u);
    ASSERT_GT(at, 0) << "no figure";
    // The figure moves right through the level, followed as its blob up to
    // the running frame, where it is still drawn; the move is counted beyond
    // what the whole-pixel scrolls may have added.
    const Way way = wayThroughTheLevel(wayFrames(stop), player, at, atY);
    EXPECT_TRUE(way.followed);
    EXPECT_GT(way.lastBlob, 200u) << "the figure hidden in the running frame";
    // Hidden now and then, not for a good part of the walk.
    EXPECT_LE(way.hiddenFrames * 5, static_cast<int>(wayFrames(stop).size()))
        << way.hiddenFrames << " hidden";
    EXPECT_GT(way.pixels - way.roundedBy, 20) << way.struckSteps << " steps struck";
  }
  // The player who took the stage selector standing enters the hub drawn, a
  // second and three seconds in, as one who walked onto an exit pad does,
  // and the frames show the hub's ground (a loading frame draws the players
  // too, on no tiles).
  const int hubStart = firstFrameIn(TestFolder::read(folder / "record.txt"), 0, 10);
  ASSERT_GE(hubStart, frames.front()) << "the hub started before the frames kept";
  for (const int after : {60, 180}) {
    // The first frame kept at or after that time.
    const int f = frames.front() + (hubStart + after - frames.front() + kEvery - 1) / kEvery * kEvery;
    ASSERT_LT(f, 2000) << "the hub started after the frames kept, on frame " << hubStart;
    SCOPED_TRACE(f);
    const raster::Image frame = picture(folder / (std::to_string(f) + ".png"));
    EXPECT_GT(pixelsAlong(frame, player, viewOutsideTheHud(frame)), 200u);
    EXPECT_GT(tileShare(frame, groundColour(10, kHubTileRow)), 0.15);
  }
}

// Pictures of a first level of each stage, for a person to look at: the
// options' level load type starts every level in one stage, and the road
// above takes a new save into its first level. Only where ZARN_STAGE_SHOTS
// names a folder (each picture is written there, named by its stage and
// the theme it showed); without it nothing is played.
TEST_F(PlayedFrames, AFirstLevelOfEachStageIsPicturedWhereAsked) {
  const char* to = std::getenv("ZARN_STAGE_SHOTS");
  if (!to || !*to) GTEST_SKIP() << "ZARN_STAGE_SHOTS names no folder";
  fs::create_directories(to);
  folder.write("script.txt", roadScript());
  const raster::Pixel player = playerColour();
  for (int stage = 0; stage <= 7; ++stage) {
    SCOPED_TRACE(stage);
    // A new save each time, as the road needs.
    fs::remove_all(folder / "docs");
    fs::create_directories(folder / "docs");
    fs::remove(folder / "game/log.txt");
    writeOptions(stage);
    const fs::path shot = folder / "shot.png";
    ASSERT_EQ(run("--headless --frames 3430 --input-script '" + (folder / "script.txt").string() +
                  "' --screenshot-at 3420 '" + shot.string() + "'"),
              0)
        << TestFolder::read(folder / "out.txt");
    const auto levels = loadedLevels(logMessages(TestFolder::read(folder / "game/log.txt")));
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.back().first, 1);
    const int theme = levels.back().second;
    fs::copy_file(
        shot, fs::path(to) / ("stage-" + std::to_string(stage) + "-theme-" + std::to_string(theme) + ".png"),
        fs::copy_options::overwrite_existing);
    // The level's tiles fill a fair share of the view, and the figure stands
    // in it. The road holds Right past the load, so the picture may show a
    // climbing room's wall with little floor; a floor three rows deep across
    // the view is about 15 %, so a tenth is the share asked here.
    const raster::Image frame = picture(shot);
    EXPECT_GT(tileShare(frame, groundColour(theme)), 0.10);
    EXPECT_GT(pixelsAlong(frame, player, viewOutsideTheHud(frame)), 200u);
  }
}

// A chunk saved as the editor saves it: its entries under "Data", numbers
// as floats, the floors an autotile family's tile group right under the
// start and the end area (at the room's edges, where the autotiler draws
// them) and in the middle, each a one-row strip with its two perspective
// tiles above; an enemy and a level object.
std::string editorChunk() {
  return R"({ "Data": [ { "difficulty": 1.0, "yEnter": 0.0, "phase": "LEFTRIGHTFLAT", "author": "Ada",)"
         R"( "authorIcon": 3.0, "yExit": 0.0, "chunk-width": 1.0, "xEnter": 0.0, "xExit": 0.0,)"
         R"( "chunk-height": 1.0, "theme": "REVURAZA", "name": "Road" }, { "tc": 1.0, "cat": "t", "tXY": {)"
         R"( "96,304": [ [ 0.0, 208.0 ] ], "96,240": [ [ 0.0, 176.0 ] ], "0,240": [ [ 448.0, 176.0 ] ],)"
         R"( "144,272": [ [ 16.0, 192.0 ] ], "176,304": [ [ 208.0, 208.0 ], [ 240.0, 208.0 ] ],)"
         R"( "48,272": [ [ 464.0, 192.0 ] ], "0,304": [ [ 448.0, 208.0 ] ],)"
         R"( "176,240": [ [ 208.0, 176.0 ], [ 240.0, 176.0 ] ], "48,240": [ [ 464.0, 176.0 ] ],)"
         R"( "144,304": [ [ 16.0, 208.0 ] ], "176,272": [ [ 208.0, 192.0 ], [ 240.0, 192.0 ] ],)"
         R"( "0,272": [ [ 448.0, 192.0 ] ], "48,304": [ [ 464.0, 208.0 ] ], "144,240": [ [ 16.0, 176.0 ] ],)"
         R"( "96,272": [ [ 0.0, 192.0 ] ] }, "id": "PN_STONE", "coll": "s" },)"
         R"( { "cat": "e", "x": 240.0, "id": "ROLLY", "y": 144.0 },)"
         R"( { "cat": "o", "x": 400.0, "id": "HEALTHMACHINE", "y": 160.0 } ] })";
}

// The game's side of the editor's play-test road as a person takes it: on a
// save whose tutorial is complete the main menu's editor row starts the
// editor (a stand-in that only starts) and waits on its page; the editor's
// play request names the saved chunk, which the game answers and builds as
// its test level. The room record, taken once the level is built, holds
// every tile, enemy and object of the file; the frames a few seconds into
// the level show the chunk's tiles and the player standing on them.
TEST_F(PlayedFrames, TheEditorsChunkIsBuiltIntoTheTestLevelWithEveryTileEnemyAndObject) {
  std::string save(1794, '\0');
  save[3] = 4;
  save[36] = 1;  // the tutorial is complete
  folder.write("docs/Zarn/Zarnv001.sav", save);
  folder.write("game/editor/morvick", "#!/bin/sh\nexit 0\n");
  fs::permissions(folder / "game/editor/morvick", fs::perms::owner_all);
  folder.write("lad/Morvick/levelpieces/Road.zrlv", editorChunk());
  folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/Road.zrlv\r\nREVURAZA");
  // A key leaves the title; the selection goes down past "Play", the
  // settings and the tutorial to the editor row, which is chosen.
  folder.write("script.txt",
               "5 key 30 down\n6 key 30 up\n65 key 208 down\n66 key 208 up\n70 key 208 down\n71 key 208 up\n"
               "75 key 208 down\n76 key 208 up\n80 key 57 down\n81 key 57 up\n");
  ASSERT_TRUE(played("--headless --frames 400 --input-script '" + (folder / "script.txt").string() +
                         "' --room-record '" + (folder / "rooms.txt").string() + "'",
                     {300, 399}));
  EXPECT_EQ(TestFolder::read(folder / "lad/Morvick/communication/game_playresponse.comm"), "loadsuccess");
  EXPECT_EQ(TestFolder::read(folder / "game/tmx/test/Road.zrlv"), editorChunk());

  std::string line;
  const std::string rooms = TestFolder::read(folder / "rooms.txt");
  for (std::size_t at = 0; at < rooms.size();) {
    const std::size_t end = std::min(rooms.find('\n', at), rooms.size());
    if (rooms.compare(at, 24, "room tmx/test/Road.zrlv ") == 0) line = rooms.substr(at, end - at);
    at = end + 1;
  }
  ASSERT_FALSE(line.empty()) << rooms << TestFolder::read(folder / "out.txt");
  // Each entry made its kind: the floors' group tiles, the enemy an enemy,
  // the machine a level object; and the built room holds them all.
  const auto number = [&](const std::string& word) {
    const std::size_t at = line.find(" " + word);
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 1 + word.size());
  };
  EXPECT_NE(line.find(" t:PN_STONE=tx1 "), std::string::npos) << line;
  EXPECT_NE(line.find(" e:ROLLY=ex1 "), std::string::npos) << line;
  EXPECT_NE(line.find(" o:HEALTHMACHINE=ox1 "), std::string::npos) << line;
  EXPECT_GE(number("drawn:"), 16) << line;  // the floors' 16 tiles, the edges' drawn by the autotiler
  EXPECT_EQ(number("units:"), 1) << line;
  EXPECT_GE(number("objects:"), 1) << line;

  // The player stands where it started, on the floor under the start area,
  // in the camera's view: its figure is drawn, and right under it lie the
  // floor's tiles (three tiles deep, two wide).
  const raster::Pixel tiles = groundColour(6), player = playerColour();
  for (const int f : {300, 399}) {
    SCOPED_TRACE(f);
    const raster::Image frame = picture(folder / (std::to_string(f) + ".png"));
    const int h = frame.height();
    double x = 0, y = 0;
    // Where the room's left wall lets the camera put it, out of the middle.
    EXPECT_GT(pixelsAlong(frame, player, viewOutsideTheHud(frame), &x, &y), 200u);
    const int unit = h / 27;  // the camera shows 27 units of height
    const auto cx = static_cast<int>(x), cy = static_cast<int>(y);
    EXPECT_GT(pixelsAlong(frame, tiles, cx - unit, cy, cx + unit, cy + 3 * unit),
              static_cast<std::size_t>(unit * unit * 2))
        << "the player's figure at " << x << " " << y;
  }
}

// The attack key on the road a person takes: in the tutorial, standing, D
// swings, and the frames after the press show the swing's slash in front of
// the figure on the side it faces, and nothing new behind it; turned left
// with a tap of Left, the next swing shows on the left. The slash's pixels
// are its pale blue and white, where the frame before the press showed
// something else.
TEST_F(PlayedFrames, TheAttackKeySwingsASlashInFrontOfTheFigureOnTheSideItFaces) {
  writeOptions(0);
  // A leaves the title, Space plays (the tutorial run); D at 250 while the
  // player stands facing right, Left for a few frames at 280, D again at 310.
  folder.write("script.txt",
               "5 key 30 down\n6 key 30 up\n110 key 57 down\n111 key 57 up\n250 key 32 down\n253 key 32 up\n"
               "280 key 203 down\n283 key 203 up\n310 key 32 down\n313 key 32 up\n");
  const struct Swing {
    int before, press;
    bool right;  // the side the figure faces, where the slash shows
  } swings[] = {{249, 250, true}, {309, 310, false}};
  constexpr int kAfter = 14;  // frames looked at after each press
  std::vector<int> frames;
  for (const Swing& s : swings)
    for (int f = s.before; f <= s.press + kAfter; ++f) frames.push_back(f);
  ASSERT_TRUE(played("--headless --frames " + std::to_string(swings[1].press + kAfter + 1) +
                         " --input-script '" + (folder / "script.txt").string() + "'",
                     frames));
  const raster::Pixel player = playerColour();
  const auto slashColoured = [](raster::Pixel p) {
    const int r = raster::red(p), g = raster::green(p), b = raster::blue(p);
    return b >= 200 && g >= 170 && r >= 100 && b + 10 >= r;
  };
  for (const Swing& s : swings) {
    SCOPED_TRACE(s.press);
    const raster::Image before = picture(folder / (std::to_string(s.before) + ".png"));
    const int w = before.width(), h = before.height();
    const int unit = h / 27;  // the camera shows 27 units of height
    double x = 0, y = 0;
    ASSERT_GT(pixelsAlong(before, player, viewOutsideTheHud(before), &x, &y), 200u) << "no figure";
    const auto cx = static_cast<int>(x), cy = static_cast<int>(y);
    // The slash's new pixels in a box beside the figure, three units out and
    // from a unit below its middle to two above, on one side.
    const auto newSlash = [&](const raster::Image& frame, bool right) {
      const int left = right ? cx + unit / 2 : cx - 3 * unit, far = right ? cx + 3 * unit : cx - unit / 2;
      std::size_t n = 0;
      for (int py = std::max(cy - 2 * unit, 0); py < std::min(cy + unit, h); ++py)
        for (int px = std::max(left, 0); px < std::min(far, w); ++px) {
          const raster::Pixel p = frame.at(px, py), was = before.at(px, py);
          const int change = std::abs(raster::red(p) - raster::red(was)) +
                             std::abs(raster::green(p) - raster::green(was)) +
                             std::abs(raster::blue(p) - raster::blue(was));
          n += slashColoured(p) && change > 60;
        }
      return n;
    };
    std::size_t front = 0, behind = 0;
    for (int f = s.press + 1; f <= s.press + kAfter; ++f) {
      const raster::Image frame = picture(folder / (std::to_string(f) + ".png"));
      front = std::max(front, newSlash(frame, s.right));
      behind = std::max(behind, newSlash(frame, !s.right));
    }
    EXPECT_GT(front, static_cast<std::size_t>(unit * unit / 4))
        << "no slash in front of the figure at " << x << " " << y;
    EXPECT_LT(behind * 5, front) << "a slash behind the figure";
  }
}
}  // namespace
