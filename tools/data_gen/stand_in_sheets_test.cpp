// The game's stand-in tile sheets against the catalogue: every sheet cell a
// piece of a theme names holds that piece's picture, a block for a tile or a
// wall piece, a ramp over its three columns for a slope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/tables/bgfg_table_rows.h"
#include "editor/catalogue/tables/tile_table_rows.h"
#include "game/level/autotiler.h"
#include "game/level/decor_sizes.h"
#include "game/level/theme_sheets.h"
#include "game/level/tile_layout.h"
#include "platform/gamemaker/value.h"
#include "platform/raster/image.h"
#include "tools/data_gen/level_chunks.h"

namespace morvick {
namespace {

using tables::Record;

// A piece's sheet cell (16-pixel columns and rows) and its collision letter.
struct NamedCell {
  std::string id, coll;
  int column, row;
};

// The tile, background and foreground tables of the theme a game sheet serves.
std::vector<std::span<const Record>> tablesOf(std::int32_t theme) {
  using namespace tables;
  switch (theme) {
    case 1: return {zozazarOzerevTileRecords(), zozazarOzerevRecords()};
    case 5:
    case 14: return {vadudiviTileRecords(), vadudiviRecords()};
    case 6:
    case 8:
    case 9: return {revurazaTileRecords(), revurazaRecords()};
    case 7: return {rovarorevTileRecords(), rovarorevRecords()};
    case 10: return {zezeziduzTileRecords(), zezeziduzRecords(), labRecords()};
    case 11: return {vazazidorTileRecords(), vazazidorRecords()};
    default: return {};
  }
}

// The (x, y) pairs of a record's tileX and tileY, which are a number each,
// a list of numbers or a list of such lists (one per type).
void pairsOf(const gm::Value& xs, const gm::Value& ys, std::vector<std::pair<int, int>>& out) {
  if (xs.isNumber() && ys.isNumber()) {
    out.emplace_back(static_cast<int>(xs.asReal()), static_cast<int>(ys.asReal()));
  } else if (xs.isArray() && ys.isArray()) {
    for (std::size_t i = 0; i < xs.arrayLength() && i < ys.arrayLength(); ++i)
      pairsOf(xs.at(i), ys.at(i), out);
  }
}

std::vector<NamedCell> namedCells(std::int32_t theme) {
  std::vector<NamedCell> out;
  for (const auto table : tablesOf(theme))
    for (const Record& record : table) {
      std::string id, coll;
      gm::Value xs, ys;
      for (const tables::Field& f : record.fields) {
        const std::string_view key = f.key;
        if (key == "id") id = f.value.make().asString();
        if (key == "collisionType") coll = f.value.make().asString();
        if (key == "tileX") xs = f.value.make();
        if (key == "tileY") ys = f.value.make();
      }
      std::vector<std::pair<int, int>> pairs;
      pairsOf(xs, ys, pairs);
      for (const auto& [x, y] : pairs) out.push_back({id, coll, x / 16, y / 16});
    }
  return out;
}

std::optional<raster::Image> sheetPicture(const char* path) {
  std::ifstream in(std::filesystem::path(ZARN_GAME_DIR) / path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return raster::decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

int paddedTexels(int used) {
  int n = 1;
  while (n < used) n *= 2;
  return n;
}

// A sheet read as the game reads it: cells of 24 texels whose inner 16 it
// draws, in a picture that may be stored at another scale.
class Sheet {
 public:
  Sheet(const ThemeSheet& s, raster::Image picture)
      : columns_(s.columns),
        picture_(std::move(picture)),
        texel_(static_cast<double>(picture_.width()) / paddedTexels(s.columns * 24)) {}

  // The share of mostly opaque texels of a cell's inner part: its columns
  // from `from` to `to` and rows from `top` to `bottom` (fractions of a cell).
  double opaque(int column, int row, double from = 0, double to = 1, double top = 0,
                double bottom = 1) const {
    const double left = (column * 24 + 4) * texel_, up = (row * 24 + 4) * texel_, size = 16 * texel_;
    int count = 0, all = 0;
    for (int y = static_cast<int>(up + top * size); y < static_cast<int>(up + bottom * size); ++y)
      for (int x = static_cast<int>(left + from * size); x < static_cast<int>(left + to * size); ++x, ++all)
        count += raster::alpha(picture_.at(x, y)) >= 128;
    return all == 0 ? 0 : static_cast<double>(count) / all;
  }
  int columns() const { return columns_; }

 private:
  int columns_;
  raster::Image picture_;
  double texel_;
};

// Each distinct sheet once, with the first theme that draws from it.
std::vector<ThemeSheet> distinctSheets() {
  std::vector<ThemeSheet> out;
  for (const ThemeSheet& s : kThemeSheets) {
    bool seen = false;
    for (const ThemeSheet& o : out) seen = seen || std::string_view(o.path) == s.path;
    if (!seen) out.push_back(s);
  }
  return out;
}

// The cells of the four tiles the game's own stand-in rooms are built of
// and the row under them (a drop-through ledge's lower tile), in any of the
// rows the rooms of a theme or the hub draw from.
bool isStandInRoomCell(int column, int row) {
  return column >= kStandInTileColumn && column < kStandInTileColumn + 4 &&
         std::ranges::any_of(kStandInTileRows, [row](int r) { return row == r || row == r + 1; });
}

bool isFloorSlope(const std::string& coll) { return coll == "lu" || coll == "ru"; }
bool isCeilingSlope(const std::string& coll) { return coll == "ld" || coll == "rd"; }

using Cell = std::pair<int, int>;

// The sheet cells the game draws a piece from: a slope's 3 x 4 or 3 x 2
// ramp, a drop-through piece's cell and the one under it, a piece with a
// footprint the whole block of it (columns to the right, rows down from its
// cell), the wall tower its three column pieces; decorations and the skipped
// wall armour read none.
std::vector<Cell> drawnCells(const NamedCell& c) {
  static const auto footprints = [] {
    std::map<std::string, Cell, std::less<>> out;
    for (const DecorSize& d : kDecorSizes) out.emplace(d.word, Cell{d.width, d.height});
    return out;
  }();
  const bool decor = c.id == "BT_BANNER_LARGE" || c.id == "EC_SPEAKER" ||
                     (c.id.starts_with("EC_CYLINDER") &&
                      ((c.column == 0 && (c.row == 9 || c.row == 6)) || (c.column == 3 && c.row == 6)));
  if (decor || c.id == "BT_WALLARMOR") return {};
  std::vector<Cell> out;
  const auto block = [&](int left, int top, int columns, int rows) {
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < columns; ++i) out.emplace_back(left + i, top + j);
  };
  if (isFloorSlope(c.coll)) {
    block(c.column, c.row, 3, 4);
  } else if (isCeilingSlope(c.coll)) {
    block(c.column, c.row, 3, 2);
  } else if (c.coll == "d") {
    block(c.column, c.row, 1, 2);
  } else if (c.id == "BT_BRICKTOWER") {
    for (const int piece : {0, 2, 4}) block(11 + piece, 0, 1, 3);
  } else if (const auto it = footprints.find(c.id); it != footprints.end()) {
    block(c.column, c.row, it->second.first, it->second.second);
  } else {
    block(c.column, c.row, 1, 1);
  }
  return out;
}

// A piece that is no slope (a block face, a wall piece, a pole...) draws as
// a block: every cell the game draws it from is ground it can show, unless
// it is also a slope's cell, which the slope test checks. No piece draws
// from the stand-in rooms' tiles, which would show a ledge or a back wall.
TEST(StandInSheets, EveryPieceOfEveryThemeDrawsWhereTheCatalogueSaysIt) {
  for (const ThemeSheet& s : distinctSheets()) {
    SCOPED_TRACE(::testing::Message() << s.path << " theme " << s.theme);
    auto picture = sheetPicture(s.path);
    ASSERT_TRUE(picture);
    const Sheet sheet(s, std::move(*picture));
    const std::vector<NamedCell> pieces = namedCells(s.theme);
    ASSERT_FALSE(pieces.empty());
    std::set<Cell> slopeCells;
    for (const NamedCell& c : pieces)
      if (isFloorSlope(c.coll) || isCeilingSlope(c.coll))
        for (const Cell& cell : drawnCells(c)) slopeCells.insert(cell);
    int checked = 0;
    for (const NamedCell& c : pieces) {
      const bool slope = isFloorSlope(c.coll) || isCeilingSlope(c.coll);
      for (const auto& [column, row] : drawnCells(c)) {
        EXPECT_FALSE(isStandInRoomCell(column, row))
            << c.id << " draws from the stand-in rooms' cell " << column << ", " << row;
        if (slope || slopeCells.contains({column, row})) continue;
        ASSERT_LT(column, sheet.columns()) << c.id;
        EXPECT_GE(sheet.opaque(column, row), 0.95) << c.id << " (named at " << c.column << ", " << c.row
                                                   << ") at sheet column " << column << ", row " << row;
        ++checked;
      }
    }
    EXPECT_GT(checked, 0);
  }
}

// Every piece the autotiler can choose, in each family of each theme with
// the theme's family offsets, and the perspective tiles it brings along:
// none is a stand-in room's cell, which would draw a hole or a dark square
// at a block's corner.
TEST(StandInSheets, NoAutotilePieceOfAnyThemeDrawsFromTheStandInRoomsCells) {
  std::set<Cell> pieces;
  for (std::uint32_t flags = 0; flags < (1u << 24); ++flags) {
    std::int32_t x = 0, y = 0;
    autotilePiece(flags, x, y);
    pieces.emplace(x, y);
  }
  ASSERT_GT(pieces.size(), 20u);
  for (const ThemeSheet& s : kThemeSheets) {
    SCOPED_TRACE(::testing::Message() << "theme " << s.theme);
    TileLayout layout;
    layout.theme = s.theme;
    layout.sheetColumns = s.columns;
    layout.bandSize = s.columns * 20;
    layout.currentQuads = layout.newQuadList();
    layout.backgroundQuads = layout.newQuadList();
    for (std::int32_t family = 1; family <= 4; ++family)
      for (const auto& [x, y] : pieces)
        for (const int quarter : {0, 16})  // an odd grid column or row takes the piece's other half
          for (const int other : {0, 16}) layout.placeAutotileTile(x + quarter, y + other, family, 5, 5);
    std::size_t drawn = 0;
    for (const QuadList* list : {layout.currentQuads, layout.backgroundQuads})
      for (const SpawnEntry& q : *list) {
        const auto cell = static_cast<int>(q.tiledId) - 1;
        EXPECT_FALSE(isStandInRoomCell(cell % s.columns, cell / s.columns))
            << "tile id " << q.tiledId << " at sheet column " << cell % s.columns << ", row "
            << cell / s.columns;
        ++drawn;
      }
    EXPECT_GE(drawn, 4 * 4 * pieces.size());
  }
}

// Every slope piece shows its ramp: a floor slope's row over the ramp is
// clear, the ramp's row is ground under a diagonal rising the slope's way
// ("lu" to the right, "ru" to the left) and the two rows below are ground;
// a ceiling slope's top row is ground and the row under it is ground over a
// diagonal that hangs lowest at one end ("ld" the right, "rd" the left).
TEST(StandInSheets, EverySlopePieceOfEveryThemeShowsItsRamp) {
  for (const ThemeSheet& s : distinctSheets()) {
    auto picture = sheetPicture(s.path);
    ASSERT_TRUE(picture) << s.path;
    const Sheet sheet(s, std::move(*picture));
    int slopes = 0;
    for (const NamedCell& c : namedCells(s.theme)) {
      const bool floor = isFloorSlope(c.coll);
      if (!floor && !isCeilingSlope(c.coll)) continue;
      SCOPED_TRACE(::testing::Message() << s.path << " " << c.id << " (" << c.coll << ") at sheet column "
                                        << c.column << ", row " << c.row);
      ++slopes;
      const int ramp = c.row + 1;
      for (int i = 0; i < 3; ++i) {
        if (floor) {
          EXPECT_LE(sheet.opaque(c.column + i, c.row), 0.3) << "over the ramp, column " << i;
          EXPECT_GE(sheet.opaque(c.column + i, c.row + 2), 0.95) << "under the ramp, column " << i;
          EXPECT_GE(sheet.opaque(c.column + i, c.row + 3), 0.95) << "under the ramp, column " << i;
        } else {
          EXPECT_GE(sheet.opaque(c.column + i, c.row), 0.95) << "over the ramp, column " << i;
        }
      }
      // Along the ramp, in sixths of its width: the fill grows from the low
      // (or shallow) end to the other, and at each sixth the ground lies on
      // the side of the diagonal the slope gives (under it for a floor).
      const bool toRight = c.coll == "lu" || c.coll == "ld";
      double previous = -1;
      for (int k = 0; k < 6; ++k) {
        const int step = toRight ? k : 5 - k, cell = step / 2;
        const double from = (step % 2) * 0.5, to = from + 0.5;
        const double fill = sheet.opaque(c.column + cell, ramp, from, to);
        const double upper = sheet.opaque(c.column + cell, ramp, from, to, 0, 0.5),
                     lower = sheet.opaque(c.column + cell, ramp, from, to, 0.5, 1);
        EXPECT_GT(fill, previous) << "the fill does not grow at sixth " << step;
        previous = fill;
        if (k > 0 && k < 5) {
          EXPECT_GT(floor ? lower : upper, floor ? upper : lower) << "at sixth " << step;
        }
      }
      EXPECT_LE(sheet.opaque(c.column + (toRight ? 0 : 2), ramp), 0.3) << "the ramp's low end";
      EXPECT_GE(sheet.opaque(c.column + (toRight ? 2 : 0), ramp), 0.7) << "the ramp's high end";
    }
    EXPECT_GE(slopes, 8) << s.path;
  }
}

// The editor's picture of each slope piece shows the ramp the game draws
// from the theme's sheet, cell for cell: a floor's ramp row and the two rows
// of ground under it (the game's row over the ramp stays clear and is left
// out of the editor's picture), a ceiling's ground and the ramp under it.
TEST(StandInSheets, TheEditorsSlopePicturesShowTheRampsTheGameDraws) {
  // The editor's sprite table: index, frames, width, height.
  std::map<int, std::pair<int, int>> sizes;
  {
    std::ifstream table(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt");
    ASSERT_TRUE(table) << "no editor sprite table";
    std::string line;
    while (std::getline(table, line)) {
      int index = 0, frames = 0, width = 0, height = 0;
      if (std::sscanf(line.c_str(), "%d %d %d %d", &index, &frames, &width, &height) == 4)
        sizes[index] = {width, height};
    }
  }
  int checked = 0;
  for (const ThemeSheet& s : distinctSheets()) {
    auto picture = sheetPicture(s.path);
    ASSERT_TRUE(picture) << s.path;
    const Sheet sheet(s, std::move(*picture));
    for (const auto table : tablesOf(s.theme))
      for (const Record& record : table) {
        std::string id, coll;
        gm::Value xs, ys;
        int sprite = -1;
        for (const tables::Field& f : record.fields) {
          const std::string_view key = f.key;
          if (key == "id") id = f.value.make().asString();
          if (key == "collisionType") coll = f.value.make().asString();
          if (key == "sprite") sprite = static_cast<int>(f.value.make().asReal());
          if (key == "tileX") xs = f.value.make();
          if (key == "tileY") ys = f.value.make();
        }
        const bool floor = isFloorSlope(coll);
        if ((!floor && !isCeilingSlope(coll)) || !xs.isArray() || !ys.isArray()) continue;
        SCOPED_TRACE(::testing::Message() << s.path << " " << id << " (" << coll << "), sprite " << sprite);
        ASSERT_TRUE(sizes.count(sprite));
        std::ifstream in(
            std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / (std::to_string(sprite) + ".png"),
            std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto strip = raster::decode_image(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(strip);
        const auto [width, height] = sizes.at(sprite);
        ASSERT_EQ(width, 48);
        ASSERT_EQ(height, floor ? 48 : 32) << "a floor's ramp row over its two rows of ground";
        // The share of mostly opaque pixels of a half cell of frame 0.
        const auto editorOpaque = [&](int i, int j, double from) {
          int count = 0;
          for (int y = j * 16; y < j * 16 + 16; ++y)
            for (int x = i * 16 + static_cast<int>(from * 16); x < i * 16 + static_cast<int>(from * 16) + 8;
                 ++x)
              count += raster::alpha(strip->at(x, y)) >= 128;
          return count / 128.0;
        };
        const int column = static_cast<int>(xs.at(std::size_t{0}).asReal()) / 16,
                  row = static_cast<int>(ys.at(std::size_t{0}).asReal()) / 16 + (floor ? 1 : 0);
        for (int j = 0; j < (floor ? 3 : 2); ++j)
          for (int i = 0; i < 3; ++i)
            for (double from : {0.0, 0.5})
              EXPECT_NEAR(editorOpaque(i, j, from), sheet.opaque(column + i, row + j, from, from + 0.5), 0.15)
                  << "column " << i << ", row " << j << ", half " << from;
        ++checked;
      }
  }
  EXPECT_GE(checked, 8);
}

// The hue (degrees) of a colour with some chroma, or -1 for a grey.
double hueOf(raster::Pixel p) {
  const double r = raster::red(p), g = raster::green(p), b = raster::blue(p);
  const double hi = std::max({r, g, b}), c = hi - std::min({r, g, b});
  if (c < 12) return -1;
  const double h = hi == r ? (g - b) / c : hi == g ? (b - r) / c + 2 : (r - g) / c + 4;
  return std::fmod(h * 60 + 360, 360);
}

// The colour of the floor a written piece shows: the middle of the sheet
// cell of its first solid tile group, in the sheet of its theme.
raster::Pixel floorColourOf(const std::string& piece, const ThemeSheet& sheet) {
  std::ifstream in(std::filesystem::path(ZARN_GAME_DIR) / "tmx" / piece, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string mark = R"("cat": "t", "id": "GROUND", "tXY": {")";
  const std::size_t at = text.find(mark);
  EXPECT_NE(at, std::string::npos) << piece << " has no solid tiles";
  if (at == std::string::npos) return 0;
  int x = 0, y = 0;
  EXPECT_EQ(std::sscanf(text.c_str() + at + mark.size(), "%d,%d", &x, &y), 2) << piece;
  auto picture = sheetPicture(sheet.path);
  EXPECT_TRUE(picture) << sheet.path;
  if (!picture) return 0;
  const double texel = static_cast<double>(picture->width()) / paddedTexels(sheet.columns * 24);
  return picture->at(static_cast<int>(((x / 16) * 24 + 12) * texel),
                     static_cast<int>(((y / 16) * 24 + 12) * texel));
}

// Each theme a level is played in shows a floor of its own hue, and the hub
// one unlike them all, so that a person knows where they are; hues closer
// than a frame's tile check tells apart would read as one floor, or as the
// player's figure.
TEST(StandInSheets, EveryThemeOfTheLevelsAndTheHubShowsAFloorOfItsOwnHue) {
  const auto sheetOf = [](std::int32_t theme) {
    for (const ThemeSheet& s : kThemeSheets)
      if (s.theme == theme) return s;
    ADD_FAILURE() << "no sheet for theme " << theme;
    return kThemeSheets[0];
  };
  const struct {
    const char* name;
    std::int32_t theme;
    const char* piece;
  } kFloors[] = {
      {"theme 1", 1, "bt/std/start.zrlv"},
      {"theme 5", 5, "vadudivi/std/start.zrlv"},
      {"theme 6", 6, "revuraza/std/start.zrlv"},
      {"theme 7", 7, "rovarorev/std/start.zrlv"},
      {"theme 8", 8, "dustria/std/start.zrlv"},
      {"theme 9", 9, "watergrav/std/start.zrlv"},
      {"theme 10", 10, "zezeziduz/std/start.zrlv"},
      {"theme 11", 11, "vazazidor/std/start.zrlv"},
      {"the tutorial", 14, "tutorial/std/start.zrlv"},
      {"the hub", 10, "zezeziduz/std/hq_hk.zrlv"},
  };
  // The player's figure is one colour, which no floor may be read as.
  auto figure = sheetPicture("data/spriteexports/zidi/zidi2_sprites.png");
  ASSERT_TRUE(figure);
  std::vector<std::pair<const char*, double>> hues = {{"the player's figure", hueOf(figure->at(8, 14))}};
  for (const auto& f : kFloors) {
    const double hue = hueOf(floorColourOf(f.piece, sheetOf(f.theme)));
    EXPECT_GE(hue, 0) << f.name << "'s floor is grey";
    for (const auto& [other, otherHue] : hues) {
      const double off = std::abs(hue - otherHue);
      EXPECT_GT(std::min(off, 360 - off), 15) << f.name << " (hue " << hue << ") and " << other << " (hue "
                                              << otherHue << ") show one floor colour";
    }
    hues.emplace_back(f.name, hue);
  }
}

}  // namespace
}  // namespace morvick
