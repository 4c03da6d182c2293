#include "game/level/autotiler.h"

#include <gtest/gtest.h>

#include "game/level/test_support.h"

using namespace nb;
using zarn::testing::LevelFolder;
using zarn::testing::prepareLayout;

namespace {
constexpr std::uint32_t kAll = (1u << 24) - 1;
std::pair<int, int> piece(std::uint32_t flags) {
  std::int32_t x = -1, y = -1;
  autotilePiece(flags, x, y);
  return {x, y};
}
}  // namespace

TEST(Autotiler, RulesPickThePieceOfTheFirstMatch) {
  struct Case {
    std::uint32_t flags;
    std::pair<int, int> piece;
  };
  const Case cases[] = {
      {0, {160, 288}},                            // lone tile
      {E | S, {0, 64}},                           // top-left corner
      {W | E | S, {64, 64}},                      // top edge
      {E | N | S | NE | SE, {0, 96}},             // left edge, second row from the top
      {E | N | S | NE | SE | N2 | S2, {0, 128}},  // left edge
      {E | N | S | SE, {160, 288}},               // left edge with NE empty: no rule
      {kAll, {64, 128}},                          // interior
      {kAll & ~S2E2, {192, 64}},                  // far inner corner, lower right
      {kAll & ~N2W2, {224, 96}},                  // far inner corner, upper left
      {kAll & ~W2, {32, 128}},                    // second column from the left
      {kAll & ~E2, {96, 128}},                    // second column from the right
      {kAll & ~NW, {224, 32}},                    // inner corner open to the upper left
      {kAll & ~N2, {64, 96}},                     // second row from the top
      {W | E | W2 | E2, {64, 288}},               // one-row strip, middle
      {W | E | E2, {32, 288}},                    // second from the left
      {N | S | N2 | S2, {160, 128}},              // one-column strip, middle
      {N, {160, 192}},                            // one-column strip, bottom end
  };
  for (const Case& c : cases) EXPECT_EQ(piece(c.flags), c.piece) << std::hex << c.flags;
}

TEST(Autotiler, NeighbourhoodFromTheGridAndTheQuarterOfOddCells) {
  AutotileGrid grid(7, std::vector<std::int32_t>(7, 0));
  grid[3][3] = 1;
  grid[4][3] = 1 | 2;
  grid[3][2] = 2;  // another family's tile below does not count
  grid[5][5] = 1;
  std::uint32_t flags = 0;
  gatherAutotileNeighbours(grid, flags, 3, 3, 7, 7, 1);
  EXPECT_EQ(flags, E | N2E2);
  gatherAutotileNeighbours(grid, flags, 3, 3, 7, 7, 2);
  EXPECT_EQ(flags, E | S);
  // Cells outside the grid are empty.
  gatherAutotileNeighbours(grid, flags, 0, 0, 7, 7, 1);
  EXPECT_EQ(flags, 0u);

  std::int32_t x = -1, y = -1;
  Autotiler(nullptr, 3, 3, 7, 7, 1, x, y);
  EXPECT_EQ(x, -1);
  grid.assign(7, std::vector<std::int32_t>(7, 0));
  grid[3][2] = grid[4][2] = grid[3][1] = grid[4][1] = 1;  // E and S of (3, 2)
  Autotiler(&grid, 3, 2, 7, 7, 1, x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(16, 64));  // odd column, even row
}

TEST(Autotiler, TileSetsAndPerspectiveTiles) {
  EXPECT_EQ(tileSetOfId("EC_SOUND_SPIKE"), 2);
  EXPECT_EQ(tileSetOfId("CZ_TOWER_SPIKE"), 1);
  EXPECT_EQ(tileSetOfId("BT_TEMPLEWALL"), 2);
  EXPECT_EQ(tileSetOfId("PN_META"), 1);  // too short for its prefix: no set named
  EXPECT_TRUE(isPerspectiveSheetTile(12, 17));
  EXPECT_FALSE(isPerspectiveSheetTile(13, 0));
  EXPECT_FALSE(isPerspectiveSheetTile(1, 4));
}

TEST(Autotiler, PlacedTilesTakeTheFamilyBlockAndPerspectiveTiles) {
  LevelFolder f;
  TileLayout l;
  prepareLayout(l, 1, 1);
  l.theme = 11;
  l.sheetColumns = 27;
  l.bandSize = 27 * 20;
  l.placeAutotileTile(64, 64, 2, 5, 5);
  ASSERT_EQ(l.currentQuads->size(), 3u);
  EXPECT_EQ((*l.currentQuads)[0].tiledId, 27u * (4 + 40 + 10) + 5);
  EXPECT_EQ((*l.currentQuads)[0].kind, 1);
  EXPECT_EQ((*l.currentQuads)[1].tiledId, 27u * (2 + 40 + 10) + 5);
  EXPECT_EQ((*l.currentQuads)[2].kind, 404);
  // A family-3 interior piece: one background quad, no perspective.
  l.placeAutotileTile(64, 128, 3, 5, 5);
  EXPECT_EQ(l.backgroundQuads->size(), 1u);
  EXPECT_EQ((*l.backgroundQuads)[0].kind, 402);
}

TEST(Autotiler, RoomsShareTheirEdgesAndTheBandIsRetiled) {
  LevelFolder f;
  TileLayout a, b, below, map;
  prepareLayout(a, 1, 1, 30, 0);
  prepareLayout(b, 1, 1, 0, 0);
  prepareLayout(below, 1, 1, 60, -24);
  for (TileLayout* l : {&a, &b, &below}) l->sheetColumns = 21, l->bandSize = 420, l->theme = 5;
  // B's last two real columns, rows 2 to 6.
  for (int r = 2; r <= 6; ++r) b.autotileGrid[30][r] = b.autotileGrid[31][r] = 1;
  below.autotileGrid[2][24] = below.autotileGrid[2][25] = 1;
  a.shareAutotilerInfo(b);
  EXPECT_EQ(a.autotileGrid[0][4], 1);
  EXPECT_EQ(a.autotileGrid[1][6], 1);
  EXPECT_EQ(a.autotileGrid[1][7], 0);
  // Touching only at a corner: the corner cells of the margin.
  a.shareAutotilerInfo(below);
  EXPECT_EQ(a.autotileGrid[32][0], 1);
  EXPECT_EQ(a.autotileGrid[32][1], 1);
  map.properties.mapWidth = map.properties.mapHeight = 1;
  a.shareAutotilerInfo(map);
  EXPECT_TRUE(f.log.contains("ERROR: One or more inputs to shareAutotilerInfo has bad dims"));
  map.ConvertAutotilerInfo();
  EXPECT_TRUE(f.log.contains("ERROR: ConvertAutotilerInfo has bad dims (prob share does too)"));

  // A's first two columns join B's tiles: no left edge pieces.
  for (int r = 2; r <= 6; ++r) a.autotileGrid[2][r] = a.autotileGrid[3][r] = 1;
  a.ConvertAutotilerInfo();
  ASSERT_FALSE(a.currentQuads->empty());
  // Corner cell (2, 2) lies in the band twice: two identical quads there.
  int atCorner = 0;
  for (const SpawnEntry& q : *a.currentQuads) {
    EXPECT_NE((q.tiledId - 420 - 1) % 21, 0u) << "no left-edge piece";
    if (q.outline[0] == TilePoint{30, 1}) ++atCorner;
  }
  EXPECT_EQ(atCorner, 2);
}

TEST(Autotiler, MergeFoldsTheExtraQuadLists) {
  LevelFolder f;
  TileLayout l;
  prepareLayout(l, 1, 1);
  l.addQuad(6, 5, 5, 6, 1, 0, 0);
  l.addQuad(6, 5, 5, 6, 2, 398, 0);
  l.addQuad(6, 5, 5, 6, 3, 402, 0);
  l.spareQuads->push_back(SpawnEntry{});
  l.mergeTileQuadLists();
  ASSERT_EQ(l.currentQuads->size(), 3u);
  EXPECT_EQ((*l.currentQuads)[0].tiledId, 0u);  // the spare quads lead
  EXPECT_EQ((*l.currentQuads)[2].tiledId, 2u);  // the foreground quads follow
  ASSERT_EQ(l.nearBackgroundLayers.size(), 1u);
  EXPECT_EQ(l.nearBackgroundLayers[0].quads.get(), l.backgroundQuads);
  EXPECT_EQ(l.foregroundQuads, nullptr);
  EXPECT_EQ(l.spareQuads, nullptr);
}

TEST(Autotiler, SharingOnTheRightAndAboveAndBelow) {
  LevelFolder f;
  struct Case {
    const char* what;
    int otherX, otherY, ownY;  // origins in level tiles
    int fromColumn, fromRow, toColumn, toRow;
  };
  const Case cases[] = {
      {"right: its first real column into the right margin", 30, 0, 0, 2, 5, 32, 5},
      {"right: its second real column", 30, 0, 0, 3, 9, 33, 9},
      {"below: its top real row into the bottom margin", 0, 0, 24, 5, 24, 5, 0},
      {"below: its second highest row", 0, 0, 24, 6, 25, 6, 1},
      {"above: its bottom real row into the top margin", 0, 24, 0, 7, 2, 7, 26},
      {"above: its second row", 0, 24, 0, 8, 3, 8, 27},
      {"above and to the right: the corner", 30, 24, 0, 2, 2, 32, 26},
  };
  for (const Case& c : cases) {
    TileLayout own, other;
    prepareLayout(own, 1, 1, 0, c.ownY);
    prepareLayout(other, 1, 1, c.otherX, c.otherY);
    other.autotileGrid[static_cast<std::size_t>(c.fromColumn)][static_cast<std::size_t>(c.fromRow)] = 4;
    own.shareAutotilerInfo(other);
    int marked = 0;
    for (const auto& column : own.autotileGrid)
      for (int cell : column) marked += cell != 0;
    EXPECT_EQ(marked, 1) << c.what;
    EXPECT_EQ(own.autotileGrid[static_cast<std::size_t>(c.toColumn)][static_cast<std::size_t>(c.toRow)], 4)
        << c.what;
  }
}
