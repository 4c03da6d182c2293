#include "editor/builder/autotiler.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/obj_tile.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/builder/undo.h"
#include "platform/gamemaker/ds.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

// Arrays compare by content, and show it when they differ.
#define EXPECT_SAME(a, b) EXPECT_EQ(gm::string(Value(a)), gm::string(Value(b)))

Value tileCell(double c, double r, double category, double selection, double hidden = 0) {
  return Value::array({c * 16, r * 16, category, selection, 0, 0, 7, 0, 0, 0, hidden, 0, 0, 0});
}
// An object entry cell of a slope of kind s ("lu" 0, "ru" 1, "ld" 2, "rd" 3) at its column and row.
Value entryCell(double c, double r, double category, double selection, double s, double ec, double er) {
  return Value::array({c * 16, r * 16, category, selection, 0, 0, -1, 0, 0, 0, 1, s, ec, er});
}
Value piece(double grid, double c, double r) {
  const Value cell = gm::ds_grid_get(grid, c, r);
  return cell.isArray() ? Value::array({cell.at(std::size_t{4}), cell.at(std::size_t{5})}) : Value(-4);
}

class Autotiler : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    enterBuilder();
    solid = std::make_unique<testsupport::TestRecord>(0, 900, Keys{{"autotilable", 1}, {"sprite", 7}});
    other = std::make_unique<testsupport::TestRecord>(0, 901, Keys{{"autotilable", 1}, {"sprite", 8}});
    background = std::make_unique<testsupport::TestRecord>(
        1, 900, Keys{{"autotilable", 1}, {"sprite", 9}, {"isBackgroundTile", 1}});
    resize(2, 2);
  }
  void TearDown() override {
    solid.reset();
    other.reset();
    background.reset();
    BuilderFixture::TearDown();
  }
  using Keys = std::initializer_list<std::pair<const char*, Value>>;
  static void resize(double width, double height) {
    chunkHeader.chunkWidth = width;
    chunkHeader.chunkHeight = height;
    initBuilderGrid();
  }
  static bool insideChunk(double c, double r) {
    return c >= 0 && c < chunkHeader.chunkWidth * 30 && r >= 1 && r <= chunkHeader.chunkHeight * 24;
  }
  std::unique_ptr<testsupport::TestRecord> solid, other, background;
};

// A 5 x 5 window as text around the centre tile '@' at (column, row):
//   '#' a tile of the asset, '.' empty, 'o' a tile of another asset,
//   '-' a position outside the chunk (the fixture checks that it is),
//   's' an object entry cell of the asset that counts (a "ru" slope's cell at its column 0, row 0),
//   'S' one its diagonal cuts away (the same slope's cell at its column 1, row 0).
struct Pattern {
  const char* rule;
  std::array<const char*, 5> rows;
  double column, row;
  double tileX, tileY;  // the piece with its quarter
};

void putPattern(const Pattern& p, double grid, double category) {
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const char ch = p.rows[dy + 2][dx + 2];
      const double c = p.column + dx, r = p.row + dy;
      const bool inside =
          c >= 0 && c < chunkHeader.chunkWidth * 30 && r >= 1 && r <= chunkHeader.chunkHeight * 24;
      ASSERT_EQ(ch == '-', !inside) << p.rule << ": position " << dx << "," << dy;
      if (ch == '#' || ch == '@') gm::ds_grid_set(grid, c, r, tileCell(c, r, category, 900));
      if (ch == 'o') gm::ds_grid_set(grid, c, r, tileCell(c, r, category, 901));
      if (ch == 's') gm::ds_grid_set(grid, c, r, entryCell(c, r, category, 900, 1, 0, 0));
      if (ch == 'S') gm::ds_grid_set(grid, c, r, entryCell(c, r, category, 900, 1, 1, 0));
    }
  }
}

// Every rule of the piece table, in its order; then parity, the chunk's
// edges and object entry cells. The centre is at column 10, row 10 unless
// a case says otherwise (even column and row: no quarter offset).
const Pattern kPatterns[] = {
    {"top-left corner", {".....", ".....", "..@#.", "..##.", "....."}, 10, 10, 0, 64},
    {"top-right corner", {".....", ".....", ".#@..", ".##..", "....."}, 10, 10, 128, 64},
    {"bottom-left corner", {".....", "..##.", "..@#.", ".....", "....."}, 10, 10, 0, 192},
    {"bottom-right corner", {".....", ".##..", ".#@..", ".....", "....."}, 10, 10, 128, 192},
    {"top edge", {".....", ".....", ".#@#.", ".###.", "....."}, 10, 10, 64, 64},
    {"bottom edge", {".....", ".###.", ".#@#.", ".....", "....."}, 10, 10, 64, 192},
    {"inner, second from the top", {".....", "#####", "##@##", "#####", "....."}, 10, 10, 64, 96},
    {"inner, second from the bottom", {".###.", "#####", "##@##", "#####", "....."}, 10, 10, 64, 160},
    {"left edge, second from the top", {".....", "..##.", "..@#.", "..##.", "....."}, 10, 10, 0, 96},
    {"left edge, second from the bottom", {"..#..", "..##.", "..@#.", "..##.", "....."}, 10, 10, 0, 160},
    {"left edge", {"..#..", "..##.", "..@#.", "..##.", "..#.."}, 10, 10, 0, 128},
    {"second column, second row", {".....", ".###.", ".#@#.", ".###.", "....."}, 10, 10, 32, 96},
    {"second column, second row from the bottom",
     {".###.", ".###.", ".#@#.", ".###.", "....."},
     10,
     10,
     32,
     160},
    {"second column", {".###.", ".###.", ".#@#.", ".###.", ".###."}, 10, 10, 32, 128},
    {"right edge, second from the top", {".....", ".##..", ".#@..", ".##..", "....."}, 10, 10, 128, 96},
    {"right edge, second from the bottom", {"..#..", ".##..", ".#@..", ".##..", "....."}, 10, 10, 128, 160},
    {"right edge", {"..#..", ".##..", ".#@..", ".##..", "..#.."}, 10, 10, 128, 128},
    {"second column from the right, second row",
     {".....", "####.", "##@#.", "####.", "....."},
     10,
     10,
     96,
     96},
    {"second column from the right, second row from the bottom",
     {".###.", "####.", "##@#.", "####.", "....."},
     10,
     10,
     96,
     160},
    {"second column from the right", {".###.", "####.", "##@#.", "####.", ".###."}, 10, 10, 96, 128},
    {"inner corner NW", {"#####", "#.###", "##@##", "#####", "#####"}, 10, 10, 224, 32},
    {"inner corner NE", {"#####", "###.#", "##@##", "#####", "#####"}, 10, 10, 192, 32},
    {"inner corner SW", {"#####", "#####", "##@##", "#.###", "#####"}, 10, 10, 224, 0},
    {"inner corner SE", {"#####", "#####", "##@##", "###.#", "#####"}, 10, 10, 192, 0},
    {"far corner NW2", {".####", "#####", "##@##", "#####", "#####"}, 10, 10, 224, 96},
    {"far corner NE2", {"####.", "#####", "##@##", "#####", "#####"}, 10, 10, 192, 96},
    {"far corner SW2", {"#####", "#####", "##@##", "#####", ".####"}, 10, 10, 224, 64},
    {"far corner SE2", {"#####", "#####", "##@##", "#####", "####."}, 10, 10, 192, 64},
    {"full interior", {"#####", "#####", "##@##", "#####", "#####"}, 10, 10, 64, 128},
    {"full interior, two far corners clear", {".###.", "#####", "##@##", "#####", "#####"}, 10, 10, 64, 128},
    {"horizontal strip, left end", {".....", ".....", "..@#.", ".....", "....."}, 10, 10, 0, 288},
    {"horizontal strip, second from the left",
     {".....", ".....", ".#@#.", ".....", "....."},
     10,
     10,
     32,
     288},
    {"horizontal strip, right end", {".....", ".....", ".#@..", ".....", "....."}, 10, 10, 128, 288},
    {"horizontal strip, second from the right",
     {".....", ".....", "##@#.", ".....", "....."},
     10,
     10,
     96,
     288},
    {"horizontal strip, middle", {".....", ".....", "##@##", ".....", "....."}, 10, 10, 64, 288},
    {"vertical strip, top end", {".....", ".....", "..@..", "..#..", "....."}, 10, 10, 160, 64},
    {"vertical strip, second from the top", {".....", "..#..", "..@..", "..#..", "....."}, 10, 10, 160, 96},
    {"vertical strip, bottom end", {".....", "..#..", "..@..", ".....", "....."}, 10, 10, 160, 192},
    {"vertical strip, second from the bottom",
     {"..#..", "..#..", "..@..", "..#..", "....."},
     10,
     10,
     160,
     160},
    {"vertical strip, middle", {"..#..", "..#..", "..@..", "..#..", "..#.."}, 10, 10, 160, 128},
    {"single tile", {".....", ".....", "..@..", ".....", "....."}, 10, 10, 160, 288},
    {"plus: four sides, no diagonal", {".....", "..#..", ".#@#.", "..#..", "....."}, 10, 10, 160, 288},
    {"left edge without NE", {".....", "..#..", "..@#.", "..##.", "....."}, 10, 10, 160, 288},
    {"tiles of another asset do not count", {"ooooo", "ooooo", "oo@oo", "ooooo", "ooooo"}, 10, 10, 160, 288},
    // The quarter: odd column adds 16 across, odd row 16 down.
    {"single tile, odd column", {".....", ".....", "..@..", ".....", "....."}, 11, 10, 176, 288},
    {"single tile, odd row", {".....", ".....", "..@..", ".....", "....."}, 10, 11, 160, 304},
    {"top-left corner, odd column and row", {".....", ".....", "..@#.", "..##.", "....."}, 11, 11, 16, 80},
    // Positions outside the chunk count as tiles of the asset.
    {"left column: W is outside", {"--...", "--...", "--@..", "--...", "--..."}, 0, 10, 128, 288},
    {"second column: W2 is outside", {"-....", "-....", "-#@#.", "-....", "-...."}, 1, 10, 112, 288},
    {"top-left tile (0, 16)", {"-----", "-----", "--@#.", "--##.", "--..."}, 0, 1, 96, 176},
    {"top row: row 0 above the chunk is outside",
     {"-----", "-----", "..@..", "..#..", "....."},
     10,
     1,
     160,
     176},
    {"bottom row", {".....", ".....", "..@..", "-----", "-----"}, 10, 48, 160, 64},
    {"rightmost column", {"...--", "...--", "..@--", "..#--", "...--"}, 59, 10, 16, 64},
    // Object entry cells of a slope: the two cells its diagonal cuts do not join.
    {"entry cell that counts", {".....", ".....", ".#@s.", ".....", "....."}, 10, 10, 32, 288},
    {"entry cell cut by the slope", {".....", ".....", ".#@S.", ".....", "....."}, 10, 10, 128, 288},
};

TEST_F(Autotiler, PieceTableFromTextGrids) {
  for (const Pattern& p : kPatterns) {
    SCOPED_TRACE(p.rule);
    initBuilderGrid();
    putPattern(p, builderView.tileGrid, 0);
    const Value got = autotilerCalculateTile(p.column * 16, p.row * 16, 0, 900, solid->map);
    EXPECT_SAME(got, Value::array({p.tileX, p.tileY}));
  }
}

TEST_F(Autotiler, TheBackgroundLayerCountsItsOwnTilesAndEveryEntryCell) {
  // The cut entry cell counts on the background layer.
  const Pattern p{"", {".....", ".....", ".#@S.", ".....", "....."}, 10, 10, 0, 0};
  putPattern(p, builderView.bgTileGrid, 1);
  EXPECT_SAME(autotilerCalculateTile(160, 160, 1, 900, background->map), Value::array({32, 288}));
  // Solid tiles around a background tile do not count, and the reverse.
  const Pattern full{"", {"#####", "#####", "##@##", "#####", "#####"}, 10, 10, 0, 0};
  putPattern(full, builderView.tileGrid, 1);
  EXPECT_SAME(autotilerCalculateTile(160, 160, 1, 900, background->map), Value::array({32, 288}));
  EXPECT_SAME(autotilerCalculateTile(160, 160, 1, 900, solid->map), Value::array({64, 128}));
}

TEST_F(Autotiler, NeighbourQueriesKeepTheirOrderAndEdges) {
  for (const auto& [c, r] : {std::pair{10.0, 7.0}, {11.0, 6.0}, {9.0, 6.0}, {10.0, 8.0}, {12.0, 6.0}})
    gm::ds_grid_set(builderView.tileGrid, c, r, tileCell(c, r, 0, 900));
  gm::ds_grid_set(builderView.tileGrid, 8.0, 6.0, tileCell(8, 6, 0, 901));  // another asset
  // Centre (160, 96): column 10, row 6.
  EXPECT_SAME(getSurroundingTiles(160, 96, 0, 900), Value::array({0, 0, 0, 1, 1, 0, 1, 0}));
  const Value five = getSurroundingTilesOneAway(160, 96, 0, 900, false);
  std::vector<Value> expected(24, Value(0));
  expected[11] = expected[12] = expected[13] = expected[16] = expected[21] = 1;
  EXPECT_SAME(five, Value::array(expected));
  const Value coords = getSurroundingTileCoordinatesOneAway(160, 96, 0, 900, false);
  EXPECT_SAME(coords.at(std::size_t{12}).at(std::size_t{0}), Value(176));
  EXPECT_SAME(coords.at(std::size_t{12}).at(std::size_t{2}), gm::ds_grid_get(builderView.tileGrid, 11, 6));
  EXPECT_SAME(coords.at(std::size_t{10}), Value(-4));
  EXPECT_SAME(getSurroundingTileCoordinates(160, 96, 0, 900).at(std::size_t{4}), Value::array({176, 96}));
  EXPECT_SAME(getVerticalOneBlockAwayTiles(160, 96, 0, 900), Value::array({0, 0, 0, 0, 1, 0}));
  EXPECT_SAME(getHorizontalOneBlockAwayTiles(160, 96, 0, 900), Value::array({0, 0, 0, 0, 1, 0}));
  EXPECT_SAME(getDiagonalTwoBlocksAwayTiles(160, 96, 0, 900), Value::array({0, 0, 0, 0}));
  // At the chunk's top-left tile the 5 x 5 flags outside are 1, the coordinates -4,
  // the 3 x 3 flags 0.
  initBuilderGrid();
  const Value corner = getSurroundingTilesOneAway(0, 16, 0, 900, false);
  const Value cornerCoords = getSurroundingTileCoordinatesOneAway(0, 16, 0, 900, false);
  for (std::size_t k = 0; k < 24; ++k) {
    const bool outside = k <= 11 || k == 14 || k == 15 || k == 19 || k == 20;
    EXPECT_SAME(corner.at(k), Value(outside ? 1 : 0)) << k;
    EXPECT_SAME(cornerCoords.at(k), Value(-4)) << k;
  }
  EXPECT_SAME(getSurroundingTiles(0, 16, 0, 900), Value::array({0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Autotiler, NeighbourQueriesFromPositionsOffTheGridReadNothingOutsideIt) {
  // Fractional, negative and far positions: nothing fails, and cells the grid
  // lacks (a chunk larger than its grid) read as empty.
  for (const auto& [x, y] : {std::pair{-1000.0, -1000.0}, {5.5, 20.25}, {1e9, 1e9}, {-16.0, 16.0}}) {
    EXPECT_SAME(getSurroundingTilesOneAway(x, y, 0, 900, false).arrayLength(), 24u);
    EXPECT_SAME(getSurroundingTileCoordinatesOneAway(x, y, 0, 900, true).arrayLength(), 24u);
    autotileTile(x, y, 0, 900, true);
    retileSurroundingTiles(x, y, 0, 900);
  }
  chunkHeader.chunkWidth = 20;  // the grid stays sized for 2 x 2
  EXPECT_SAME(getSurroundingTilesOneAway(1280, 160, 0, 900, false), Value::array(std::vector<Value>(24, 0)));
  autotileTile(1280, 160, 0, 900, false);  // outside the grid: nothing written
  chunkHeader.chunkWidth = 2;
}

TEST_F(Autotiler, UpdateAndCreateModes) {
  gm::ds_grid_set(builderView.tileGrid, 10, 10, tileCell(10, 10, 0, 900));
  gm::ds_grid_set(builderView.tileGrid, 11, 10, tileCell(11, 10, 0, 900));
  Value cell = gm::ds_grid_get(builderView.tileGrid, 10, 10);
  cell.setAt(7, 1);
  cell.setAt(8, 32);
  gm::ds_grid_set(builderView.tileGrid, 10, 10, cell);
  // Update mode: only elements 4 and 5 change; the neighbour is retiled too.
  EXPECT_SAME(autotileTile(160, 160, 0, 900), Value::array({0, 288}));
  Value expected = cell;
  expected.setAt(4, 0);
  expected.setAt(5, 288);
  EXPECT_SAME(gm::ds_grid_get(builderView.tileGrid, 10, 10), expected);
  EXPECT_SAME(piece(builderView.tileGrid, 11, 10), Value::array({144, 288}));
  // An object entry cell keeps its piece, but the window is retiled.
  gm::ds_grid_set(builderView.tileGrid, 12, 10, entryCell(12, 10, 0, 900, 0, 1, 1));
  EXPECT_SAME(autotileTile(192, 160, 0, 900, true), Value(-4));
  EXPECT_SAME(piece(builderView.tileGrid, 12, 10), Value::array({0, 0}));
  EXPECT_SAME(piece(builderView.tileGrid, 11, 10), Value::array({48, 288}));
  // An empty position: nothing to update.
  EXPECT_SAME(autotileTile(320, 320, 0, 900, true), Value(-4));
  EXPECT_SAME(gm::ds_grid_get(builderView.tileGrid, 20, 20), Value(-4));
  // Create mode replaces what is there with a fresh cell.
  EXPECT_SAME(autotileTile(160, 160, 0, 900, false), Value::array({0, 288}));
  EXPECT_SAME(gm::ds_grid_get(builderView.tileGrid, 10, 10),
              Value::array({160, 160, 0, 900, 0, 288, 7, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Autotiler, RetilingReachesTwoCellsAndOnlyTheAsset) {
  for (double c : {10, 11, 12, 13}) gm::ds_grid_set(builderView.tileGrid, c, 6, tileCell(c, 6, 0, 900));
  gm::ds_grid_set(builderView.tileGrid, 10, 7, tileCell(10, 7, 0, 901));
  gm::ds_grid_set(builderView.bgTileGrid, 11, 6, tileCell(11, 6, 1, 900, -1));
  gm::ds_grid_set(builderView.bgTileGrid, 12, 6, tileCell(12, 6, 1, 900));
  deleteTile(10, 6, false);
  EXPECT_SAME(piece(builderView.tileGrid, 11, 6), Value::array({16, 288}));
  EXPECT_SAME(piece(builderView.tileGrid, 12, 6), Value::array({32, 288}));
  EXPECT_SAME(piece(builderView.tileGrid, 13, 6), Value::array({0, 0}));    // three cells away
  EXPECT_SAME(piece(builderView.tileGrid, 10, 7), Value::array({0, 0}));    // another asset
  EXPECT_SAME(piece(builderView.bgTileGrid, 11, 6), Value::array({0, 0}));  // another layer
  // A hidden background tile is retiled and stays hidden.
  retileSurroundingTiles(160, 96, 1, 900);
  EXPECT_SAME(piece(builderView.bgTileGrid, 11, 6), Value::array({16, 288}));
  EXPECT_SAME(gm::ds_grid_get(builderView.bgTileGrid, 11, 6).at(std::size_t{10}), Value(-1));
}

TEST_F(Autotiler, PlacingAutotilesOrKeepsAGivenPiece) {
  builderPlaceTile(160, 160, 0, 900, solid->map);
  builderPlaceTile(176, 160, 0, 900, solid->map);
  EXPECT_SAME(piece(builderView.tileGrid, 10, 10), Value::array({0, 288}));
  EXPECT_SAME(piece(builderView.tileGrid, 11, 10), Value::array({144, 288}));
  // A taken cell keeps its tile.
  builderPlaceTile(160, 160, 0, 901, other->map);
  EXPECT_SAME(gm::ds_grid_get(builderView.tileGrid, 10, 10).at(std::size_t{3}), Value(900));
  // Given pieces: kept as they are, and the neighbours are not retiled.
  const double options = gm::ds_map_create();
  gm::ds_map_set(options, "tileX", 64);
  gm::ds_map_set(options, "tileY", 32);
  builderPlaceTile(192, 160, 0, 900, solid->map, true, options);
  EXPECT_SAME(piece(builderView.tileGrid, 12, 10), Value::array({64, 32}));
  EXPECT_SAME(piece(builderView.tileGrid, 11, 10), Value::array({144, 288}));
  // Without useOptions, or for a record that is not autotilable, the tile is autotiled.
  builderPlaceTile(224, 160, 0, 900, solid->map, false, options);
  EXPECT_SAME(piece(builderView.tileGrid, 14, 10), Value::array({160, 288}));
  testsupport::TestRecord plain(0, 902, {{"sprite", 3}});
  builderPlaceTile(320, 320, 0, 902, plain.map, true, options);
  EXPECT_SAME(piece(builderView.tileGrid, 20, 20), Value::array({160, 288}));
  gm::ds_map_destroy(options);
  // Fractional, negative and out-of-grid positions: nothing is written out of bounds.
  for (const auto& [x, y] : {std::pair{20.0, 16.0}, {-16.0, 16.0}, {16.0, -0.5}, {1e7, 16.0}, {16.0, 1e7}})
    builderPlaceTile(x, y, 0, 900, solid->map);
  EXPECT_SAME(gm::ds_grid_get(builderView.tileGrid, 1, 1).at(std::size_t{0}), Value(20));  // column 1, x kept
  for (const auto& [c, r] : {std::pair{-1.0, 1.0}, {1.0, -1.0}, {1e6, 1.0}}) {
    deleteTile(c, r, false);
    setCorrectTileGrid(c, r, tileCell(0, 0, 0, 900), solid->map);
    EXPECT_FALSE(getCorrectTileGrid(c, r, solid->map).isArray());
  }
}

// Retiling around each change keeps every tile of the chunk as a retile of
// the whole chunk leaves it. Exceptions: a piece given explicitly (not
// placed here), and tiles outside the chunk (row 0 and the spare room
// beyond its right and bottom edges), which no change's window reaches but
// the whole-chunk pass does; the comparison leaves those out.
TEST_F(Autotiler, RetilingAroundEachChangeMatchesRetilingTheWholeChunk) {
  resize(10, 10);
  const double records[] = {solid->map, other->map};
  std::mt19937 random(1907);
  // Dense clusters at the four corners and the middle, so that edges and every rule come up.
  const int areas[][2] = {{0, 0}, {288, 0}, {0, 229}, {288, 229}, {140, 110}};
  const gm::Grid& g = *gm::gridFromHandle(builderView.tileGrid);
  int differences = 0, tiles = 0;
  for (int edit = 0; edit < 400; ++edit) {
    const auto& area = areas[random() % 5];
    const double c = area[0] + random() % 21, r = area[1] + random() % 21;
    const std::size_t asset = random() % 6 == 0 ? 1 : 0;
    if (random() % 4 == 0) {
      deleteTile(c, r, false);
    } else {
      builderPlaceTile(c * 16, r * 16, 0, 900 + asset, records[asset]);
    }
    // Pieces as the change's own retiling left them; -1 for no tile.
    std::vector<std::pair<double, double>> before;
    const auto pieceOf = [](const Value& cell) {
      return cell.isArray() ? std::pair{cell.at(std::size_t{4}).asReal(), cell.at(std::size_t{5}).asReal()}
                            : std::pair{-1.0, -1.0};
    };
    for (std::size_t i = 0; i < g.width(); ++i)
      for (std::size_t j = 0; j < g.height(); ++j) before.push_back(pieceOf(g.at(i, j)));
    retileAllTiles();
    std::size_t k = 0;
    tiles = 0;
    for (std::size_t i = 0; i < g.width(); ++i) {
      for (std::size_t j = 0; j < g.height(); ++j, ++k) {
        if (!insideChunk(i, j)) continue;
        tiles += g.at(i, j).isArray();
        if (pieceOf(g.at(i, j)) != before[k]) ++differences;
      }
    }
    // Put back what the change's own retiling gave, so the next edit starts from it.
    k = 0;
    for (std::size_t i = 0; i < g.width(); ++i)
      for (std::size_t j = 0; j < g.height(); ++j, ++k)
        if (before[k].first >= 0 && pieceOf(g.at(i, j)) != before[k]) {
          Value cell = g.at(i, j);
          cell.setAt(4, before[k].first);
          cell.setAt(5, before[k].second);
          gm::ds_grid_set(builderView.tileGrid, i, j, cell);
        }
  }
  EXPECT_SAME(differences, 0);
  EXPECT_GT(tiles, 150);
  // The tiles outside the chunk do differ: a tile in row 0 keeps the piece
  // it was created with until a whole-chunk pass.
  initBuilderGrid();
  builderPlaceTile(160, 0, 0, 900, solid->map);
  builderPlaceTile(160, 16, 0, 900, solid->map);
  const std::string created = gm::string(piece(builderView.tileGrid, 10, 0));
  retileAllTiles();
  EXPECT_NE(gm::string(piece(builderView.tileGrid, 10, 0)), created);
}

// The whole-chunk pass gives every tile the piece that its own calculation
// gives, on a chunk of both assets with hidden tiles, slope entry cells that
// count and ones that do not, short cells, cells no array and tiles in the
// grid's margin beyond the chunk.
TEST_F(Autotiler, TheWholeChunkPassGivesEveryTileItsOwnCalculatedPiece) {
  resize(3, 2);
  std::mt19937 random(31);
  gm::Grid& g = *gm::gridFromHandle(builderView.tileGrid);
  for (std::size_t c = 0; c < g.width(); ++c)
    for (std::size_t r = 0; r < g.height(); ++r) {
      const unsigned kind = random() % 12;
      const double selection = random() % 5 == 0 ? 901 : 900;
      if (kind < 4) continue;  // empty
      if (kind < 9) {
        g.at(c, r) = tileCell(double(c), double(r), 0, selection, kind == 8 ? 1 : 0);
      } else if (kind == 9) {
        g.at(c, r) = entryCell(double(c), double(r), 0, selection, random() % 4, random() % 3, random() % 2);
      } else if (kind == 10) {
        g.at(c, r) = Value::array({c * 16.0, r * 16.0, 0, selection});
      } else {
        g.at(c, r) = Value(7);
      }
    }
  const double records[] = {solid->map, other->map};
  std::vector<std::pair<std::size_t, Value>> want;
  for (std::size_t c = 0; c < g.width(); ++c)
    for (std::size_t r = 0; r < g.height(); ++r) {
      const Value cell = g.at(c, r);
      if (!cell.isArray() || cell.arrayLength() < 4) continue;
      if (cell.arrayLength() > 10 && cell.at(std::size_t{10}).asReal() > 0.5) continue;  // hidden: kept
      const double selection = cell.at(std::size_t{3}).asReal();
      want.emplace_back(r * g.width() + c, autotilerCalculateTile(c * 16.0, r * 16.0, 0, selection,
                                                                  records[selection == 901 ? 1 : 0]));
    }
  retileAllTiles();
  int checked = 0;
  for (const auto& [at, expected] : want) {
    const Value cell = g.at(at % g.width(), at / g.width());
    EXPECT_SAME(Value::array({cell.at(std::size_t{4}), cell.at(std::size_t{5})}), expected)
        << "cell " << at % g.width() << "," << at / g.width();
    ++checked;
  }
  EXPECT_GT(checked, 1000);
}

// The whole-chunk pass tiles each solid-grid tile through its own asset's
// grid: a stray tile of a background asset in the solid grid keeps its
// piece and has the background tiles at its place retiled instead; with no
// such stray, background tiles keep whatever pieces they hold.
TEST_F(Autotiler, TheWholeChunkPassTilesAStrayBackgroundTileInItsOwnGrid) {
  for (double c : {4, 5, 6}) gm::ds_grid_set(builderView.bgTileGrid, c, 5, tileCell(c, 5, 1, 900));
  gm::ds_grid_set(builderView.bgTileGrid, 20, 5, tileCell(20, 5, 1, 900));  // beyond the stray's window
  for (double c : {10, 11}) gm::ds_grid_set(builderView.tileGrid, c, 8, tileCell(c, 8, 0, 900));
  const auto stale = [] { return Value::array({0, 0}); };
  retileAllTiles();
  for (double c : {4, 5, 6, 20}) EXPECT_SAME(piece(builderView.bgTileGrid, c, 5), stale()) << c;
  const Value solidPiece = piece(builderView.tileGrid, 10, 8);
  EXPECT_SAME(solidPiece, autotilerCalculateTile(160, 128, 0, 900, solid->map));

  gm::ds_grid_set(builderView.tileGrid, 5, 5, tileCell(5, 5, 1, 900));  // the stray
  gm::ds_grid_set(builderView.tileGrid, 10, 8, tileCell(10, 8, 0, 900));
  retileAllTiles();
  EXPECT_SAME(piece(builderView.tileGrid, 5, 5), stale());
  for (double c : {4, 5, 6})
    EXPECT_SAME(piece(builderView.bgTileGrid, c, 5),
                autotilerCalculateTile(c * 16, 80, 1, 900, background->map))
        << c;
  EXPECT_SAME(piece(builderView.bgTileGrid, 20, 5), stale());
  EXPECT_SAME(piece(builderView.tileGrid, 10, 8), solidPiece);  // the solid tiles as before
}

class SlopeFrames : public Autotiler {
 protected:
  // A slope placed as the builder does it: a 3 x 2 mask whose top-left corner is at (left, top).
  double placeSlope(const char* kind, double left, double top) {
    slope = std::make_unique<testsupport::TestRecord>(
        0, 910,
        Keys{{"collisionType", kind},
             {"maskWidth", 3},
             {"maskHeight", 2},
             {"addEntryForEachTile", 1},
             {"autotileSurrounding", Value::array({Value::array({0, 900})})}});
    double id = -4;
    gm::with(*builder_, [&](gm::Instance&) { id = builderPlaceAsset(left, top, 0, 910, false); });
    return id;
  }
  void removeSlopes() {
    gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
    slope.reset();
  }
  void TearDown() override {
    removeSlopes();
    Autotiler::TearDown();
  }
  std::unique_ptr<testsupport::TestRecord> slope;
};

TEST_F(SlopeFrames, ProbesBesideTheMask) {
  struct Case {
    const char* kind;
    bool tileAtLeftTop, tileAtLeftBottom, tileAtRightTop, tileAtRightBottom;
    double frame;
  };
  // Mask (160, 96)-(208, 128): the probes are (144, 112) or (144, 128) on the left, (208, 112) or
  // (208, 128) on the right, by the kind.
  const Case cases[] = {
      {"ru", false, false, false, true, 2}, {"ru", true, false, false, true, 0},
      {"ru", true, false, false, false, 1}, {"ru", false, true, true, false, 1},
      {"lu", false, true, false, false, 2}, {"lu", false, true, true, false, 0},
      {"lu", false, false, true, false, 1}, {"ld", true, false, false, false, 2},
      {"ld", true, false, false, true, 0},  {"rd", false, false, true, false, 2},
      {"rd", false, true, true, false, 0},  {"rd", false, false, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.tileAtLeftTop) +
                 std::to_string(c.tileAtLeftBottom) + std::to_string(c.tileAtRightTop) +
                 std::to_string(c.tileAtRightBottom));
    initBuilderGrid();
    if (c.tileAtLeftTop) gm::ds_grid_set(builderView.tileGrid, 9, 7, tileCell(9, 7, 0, 900));
    if (c.tileAtLeftBottom) gm::ds_grid_set(builderView.tileGrid, 9, 8, tileCell(9, 8, 0, 900));
    if (c.tileAtRightTop) gm::ds_grid_set(builderView.tileGrid, 13, 7, tileCell(13, 7, 0, 900));
    if (c.tileAtRightBottom) gm::ds_grid_set(builderView.tileGrid, 13, 8, tileCell(13, 8, 0, 900));
    const double id = placeSlope(c.kind, 160, 96);
    ASSERT_NE(id, -4);
    EXPECT_SAME(gm::instance<objBuilderPlacedObject>(id)->image_index, c.frame);
    removeSlopes();
  }
}

TEST_F(SlopeFrames, RetilingATileBesideASlopeSetsItsFrame) {
  const double id = placeSlope("ru", 160, 96);
  auto& o = *gm::instance<objBuilderPlacedObject>(id);
  EXPECT_SAME(o.image_index, 1);
  // The slope's entry cells carry the solid tile's asset and keep their pieces.
  Value entry = entryCell(10, 7, 0, 900, 1, 0, 0);
  entry.setAt(6, 7);  // the solid tile's sprite
  EXPECT_SAME(gm::ds_grid_get(builderView.tileGrid, 10, 7), entry);
  builderPlaceTile(208, 128, 0, 900, solid->map);
  EXPECT_SAME(o.image_index, 2);
  builderPlaceTile(144, 112, 0, 900, solid->map);
  EXPECT_SAME(o.image_index, 0);
  deleteTile(13, 8, false);
  EXPECT_SAME(o.image_index, 1);
  // The entry cells count as the tile's neighbours, except the two the diagonal cuts.
  EXPECT_SAME(getSurroundingTilesOneAway(144, 112, 0, 900, false).at(std::size_t{12}), Value(1));
  // A tile of another asset beside it fails the probe; the record's list never grows.
  builderPlaceTile(208, 128, 0, 901, other->map);
  retileAllTiles();
  EXPECT_SAME(o.image_index, 1);
  EXPECT_SAME(gm::ds_map_find_value(slope->map, "autotileSurrounding").arrayLength(), 1u);
  // Not a slope: the frame stays.
  o.image_index = 5;
  gm::ds_map_set(slope->map, "collisionType", "s");
  autotileSlope(id);
  EXPECT_SAME(o.image_index, 5);
}

class TilesBehindSlopes : public Autotiler {
 protected:
  void SetUp() override {
    Autotiler::SetUp();
    const auto add = [&](double category, double index, const char* id, Keys keys) {
      records.push_back(std::make_unique<testsupport::TestRecord>(category, index, keys));
      gm::ds_map_set(records.back()->map, "id", id);
    };
    add(0, 920, "BT_GRASS_SLOPE_RIGHT", {{"maskWidth", 2}, {"maskHeight", 2}, {"collisionType", "ru"}});
    add(0, 921, "BT_GRASS_SLOPE_UP_RIGHT", {{"collisionType", "rd"}});
    add(1, 922, "PN_BGWALL_SLOPE_UP_LEFT", {});
    add(2, 923, "TEST_ENEMY", {});
    add(0, 930, "TEST_TILE", {});
  }
  void TearDown() override {
    gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
    records.clear();
    Autotiler::TearDown();
  }
  double place(double category, double index, double x, double y) {
    double id = -4;
    gm::with(*builder_, [&](gm::Instance&) { id = builderPlaceAsset(x, y, category, index, false); });
    return id;
  }
  // A tile of the older scheme: a 1 x 1 placed instance at (x, y).
  static double instanceTile(double x, double y) {
    auto& t = gm::instance_create_depth<objTile>(x, y, 0);
    t.category = 0;
    t.categorySelection = 930;
    return t.id();
  }
  static bool exists(double id) { return gm::instance_exists(Value(id)); }
  static double yOf(double id) { return gm::instance<objBuilderPlacedObject>(id)->y; }
  std::vector<std::unique_ptr<testsupport::TestRecord>> records;
};

TEST_F(TilesBehindSlopes, InstanceTilesInsideASlopesMaskGoAndCeilingSlopesRiseFirst) {
  const platform_testing::AtScopeEnd cleanUp([&] { builderLinks.tutorialUncountAsset = nullptr; });
  const double inside = instanceTile(80, 112), right = instanceTile(96, 96), above = instanceTile(64, 80);
  const double enemy = place(2, 923, 64, 96);
  gm::ds_grid_set(builderView.tileGrid, 5, 7, tileCell(5, 7, 0, 900));
  removeTilesBehindSlopes();  // no slopes yet: nothing changes
  EXPECT_EQ(gm::instance_number<objTile>(), 3);

  // A 2 x 2 slope over [64, 96) x [96, 128) and a second one overlapping it.
  const double slope = place(0, 920, 64, 96), second = place(0, 920, 80, 112);
  const double underSecond = instanceTile(96, 128);
  // Ceiling slopes rise one tile and are cleared in their raised masks.
  const double ceiling = place(0, 921, 160, 96), wall = place(1, 922, 240, 96);
  const double raisedInto = instanceTile(160, 80), leftBelow = instanceTile(160, 96);
  const double behindWall = instanceTile(240, 80);
  // One in the chunk's top row would leave the chunk: it is left as it is.
  const double top = place(0, 921, 320, 0), atTop = instanceTile(320, 0);
  for (double id : {slope, second, ceiling, wall, top}) ASSERT_NE(id, -4);
  const double undoEntries = gm::ds_list_size(builderSession.undoStack);

  removeTilesBehindSlopes();
  for (double id : {inside, underSecond, raisedInto, behindWall}) EXPECT_FALSE(exists(id)) << id;
  // Touching the mask is not inside it; other placed objects and tile cells stay.
  for (double id : {right, above, leftBelow, atTop, enemy, slope, second}) EXPECT_TRUE(exists(id)) << id;
  EXPECT_TRUE(gm::ds_grid_get(builderView.tileGrid, 5, 7).isArray());
  EXPECT_EQ(yOf(ceiling), 80);
  EXPECT_EQ(yOf(wall), 80);
  EXPECT_EQ(yOf(top), 0);
  EXPECT_EQ(yOf(slope), 96);
  // The raised slope's grid entry followed it; no undo entry was recorded.
  EXPECT_EQ(gm::ds_list_size(gm::ds_grid_get(builderView.builderGrid, 10, 6).asReal()), 0);
  EXPECT_EQ(gm::ds_list_size(gm::ds_grid_get(builderView.builderGrid, 10, 5).asReal()), 1);
  EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), undoEntries);

  removeTilesBehindSlopes();  // each run raises them again
  EXPECT_EQ(yOf(ceiling), 64);
  EXPECT_EQ(yOf(slope), 96);

  // The deletions run as the caller: the tutorial counts them only when that is the builder.
  static int uncounted;
  uncounted = 0;
  builderLinks.tutorialUncountAsset = [] { ++uncounted; };
  builder_->tutorialCountAssets = true;
  const double again = instanceTile(80, 112);
  removeTilesBehindSlopes();
  EXPECT_FALSE(exists(again));
  EXPECT_EQ(uncounted, 0);
  instanceTile(80, 112);
  gm::with(*builder_, [](gm::Instance&) { removeTilesBehindSlopes(); });
  EXPECT_EQ(uncounted, 1);
}

}  // namespace
}  // namespace morvick
