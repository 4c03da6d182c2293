/*
 * Turns a grid of family bit masks into tile quads and joins the edges of adjoining rooms. A
 * cell's 5 by 5 surroundings become a 24-bit word, the first fitting rule gives a piece offset,
 * and the offset becomes a tile id. The grid has a margin of two cells on each side:
 * shareAutotilerInfo fills it from a neighbour, and ConvertAutotilerInfo then tiles the real cells
 * that can see it, so sharing comes first. mergeTileQuadLists folds the separate quad lists
 * together.
 */
#include "game/level/autotiler.h"

#include <array>

#include "game/core/log.h"
#include "game/level/tile_layout.h"

namespace {
using namespace nb;

// A rule fits when all of occupied is set, all of empty is clear and neither notAll group is
// complete; positions it does not name are ignored.
struct Rule {
  std::uint32_t occupied, empty;
  std::array<std::uint32_t, 2> notAll;  // groups of which one position must be empty; 0 = none
  std::int16_t x, y;
};

constexpr std::uint32_t kCross = W | E | N | S;
constexpr std::uint32_t kRing = kCross | NW | NE | SW | SE;
constexpr std::uint32_t kLeftFar = W2 | NW2 | SW2, kRightFar = E2 | NE2 | SE2;
constexpr std::uint32_t kTopFar = N2W | N2 | N2E, kBottomFar = S2W | S2 | S2E;
constexpr std::uint32_t kFarRing = kRing | N2W | N2E | S2W | S2E | NW2 | NE2 | SW2 | SE2;

// The first fit wins, so narrow rules stand before the wider ones they overlap; the plain kRing
// rule placed earlier would swallow the far corners. With only W2 empty, both kRing rules at x 32
// fail because kTopFar and kBottomFar are complete, and the next gives (32, 128).
constexpr Rule kRules[] = {
    {E | S, W | N, {}, 0, 64},
    {W | S, E | N, {}, 128, 64},
    {E | N, W | S, {}, 0, 192},
    {W | N, E | S, {}, 128, 192},
    {W | E | S, N, {}, 64, 64},
    {W | E | N, S, {}, 64, 192},
    {kCross | NW | NE | kLeftFar | kRightFar, 0, {kTopFar, 0}, 64, 96},
    {kCross | SW | SE | kLeftFar | kRightFar, 0, {kBottomFar, 0}, 64, 160},
    {E | N | S | NE | SE, W | N2, {}, 0, 96},
    {E | N | S | NE | SE, W | S2, {}, 0, 160},
    {E | N | S | NE | SE, W, {}, 0, 128},
    {kRing, 0, {kLeftFar, kTopFar}, 32, 96},
    {kRing, 0, {kLeftFar, kBottomFar}, 32, 160},
    {kRing | kTopFar | kBottomFar, 0, {kLeftFar, 0}, 32, 128},
    {W | N | S | NW | SW, E | N2, {}, 128, 96},
    {W | N | S | NW | SW, E | S2, {}, 128, 160},
    {W | N | S | NW | SW, E, {}, 128, 128},
    {kRing, 0, {kRightFar, kTopFar}, 96, 96},
    {kRing, 0, {kRightFar, kBottomFar}, 96, 160},
    {kRing | kTopFar | kBottomFar, 0, {kRightFar, 0}, 96, 128},
    {kCross | NE | SW | SE, NW, {}, 224, 32},
    {kCross | NW | SW | SE, NE, {}, 192, 32},
    {kCross | NW | NE | SE, SW, {}, 224, 0},
    {kCross | NW | NE | SW, SE, {}, 192, 0},
    {kFarRing | N2E2 | S2W2 | S2E2, N2W2, {}, 224, 96},
    {kFarRing | N2W2 | S2W2 | S2E2, N2E2, {}, 192, 96},
    {kFarRing | N2W2 | N2E2 | S2E2, S2W2, {}, 224, 64},
    {kFarRing | N2W2 | N2E2 | S2W2, S2E2, {}, 192, 64},
    {kRing, 0, {}, 64, 128},
    {E, W | N | S, {}, 0, 288},
    {W | E, W2 | N | S, {}, 32, 288},
    {W, E | N | S, {}, 128, 288},
    {W | E, E2 | N | S, {}, 96, 288},
    {W | E, N | S, {}, 64, 288},
    {S, W | E | N, {}, 160, 64},
    {N | S, W | E | N2, {}, 160, 96},
    {N, W | E | S, {}, 160, 192},
    {N | S, W | E | S2, {}, 160, 160},
    {N | S | N2 | S2, W | E, {}, 160, 128},
};

bool occupiedAt(const AutotileGrid& grid, std::int64_t c, std::int64_t r, std::int32_t columns,
                std::int32_t rows, std::int32_t bit) {
  // Both the given size and the vectors' real sizes limit the lookup, so a short column reads as
  // empty. 64-bit positions keep i + dx from overflowing.
  if (c < 0 || r < 0 || c >= columns || r >= rows || c >= static_cast<std::int64_t>(grid.size()))
    return false;
  const auto& column = grid[static_cast<std::size_t>(c)];
  if (r >= static_cast<std::int64_t>(column.size())) return false;
  const std::int32_t v = column[static_cast<std::size_t>(r)];
  return v > 0 && (v & bit) != 0;
}
}  // namespace

void gatherAutotileNeighbours(const AutotileGrid& grid, std::uint32_t& flags, std::int32_t i, std::int32_t j,
                              std::int32_t columns, std::int32_t rows, std::int32_t family) {
  // Families 1 to 4 test bits 1, 2, 4 and 8; family 0 gives bit 0, which no cell matches.
  const std::int32_t bit = family <= 1 ? family : 1 << (family - 1);
  flags = 0;
  int n = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      // The centre uses up no number, so n stays in step with the nb bits: with dy 0, dx -1 is bit
      // 11 (W) and dx 1 is bit 12 (E).
      if (dx == 0 && dy == 0) continue;
      if (occupiedAt(grid, std::int64_t(i) + dx, std::int64_t(j) + dy, columns, rows, bit)) flags |= 1u << n;
      ++n;
    }
}

void autotilePiece(std::uint32_t flags, std::int32_t& x, std::int32_t& y) {
  for (const Rule& rule : kRules) {
    if ((flags & rule.occupied) != rule.occupied || (flags & rule.empty) != 0) continue;
    // An unused group must be tested for zero, because (flags & 0) == 0 holds for each word and
    // would reject the rule.
    if ((rule.notAll[0] && (flags & rule.notAll[0]) == rule.notAll[0]) ||
        (rule.notAll[1] && (flags & rule.notAll[1]) == rule.notAll[1]))
      continue;
    x = rule.x;
    y = rule.y;
    return;
  }
  // Also the answer for shapes no rule fits, such as E, N, S and SE occupied and the rest empty.
  x = 160;
  y = 288;
}

void Autotiler(const AutotileGrid* grid, std::int32_t i, std::int32_t j, std::int32_t columns,
               std::int32_t rows, std::int32_t family, std::int32_t& x, std::int32_t& y) {
  if (!grid) return;
  std::uint32_t flags = 0;
  gatherAutotileNeighbours(*grid, flags, i, j, columns, rows, family);
  autotilePiece(flags, x, y);
  // A piece covers 2 by 2 cells of 16 pixels: piece (0, 64) at cell (3, 2) becomes (16, 64).
  if (i & 1) x += 16;
  if (j & 1) y += 16;
}

std::int32_t tileSetOfId(std::string_view id) {
  struct Prefix {
    std::string_view text;
    std::int32_t set;
  };
  static constexpr Prefix kPrefixes[] = {{"EC_CAVE", 1},  {"EC_SOUN", 2}, {"HV_DARK", 1},  {"HV_LIGH", 2},
                                         {"CZ_TOWER", 1}, {"CZ_MECH", 2}, {"BT_GRASS", 1}, {"BT_TEMPLE", 2},
                                         {"PN_STONE", 1}, {"PN_METAL", 2}};
  for (const Prefix& p : kPrefixes)
    if (id.starts_with(p.text)) return p.set;
  return 1;
}

namespace {
bool hasBadDims(const TileLayout& l) {
  return !l.isChunkFile || l.properties.mapWidth <= 0 || l.properties.mapHeight <= 0;
}
// ORs one cell of the other grid into this grid when both cells exist.
void orCell(AutotileGrid& to, std::int64_t tc, std::int64_t tr, const AutotileGrid& from, std::int64_t fc,
            std::int64_t fr) {
  if (tc < 0 || fc < 0 || tr < 0 || fr < 0) return;
  if (tc >= static_cast<std::int64_t>(to.size()) || fc >= static_cast<std::int64_t>(from.size())) return;
  auto& target = to[static_cast<std::size_t>(tc)];
  const auto& source = from[static_cast<std::size_t>(fc)];
  if (tr >= static_cast<std::int64_t>(target.size()) || fr >= static_cast<std::int64_t>(source.size()))
    return;
  target[static_cast<std::size_t>(tr)] |= source[static_cast<std::size_t>(fr)];
}
}  // namespace

// Changes only this room's margin, so each of two neighbours needs its own call.
void TileLayout::shareAutotilerInfo(const TileLayout& other) {
  if (hasBadDims(*this) || hasBadDims(other)) {
    logLine("ERROR: One or more inputs to shareAutotilerInfo has bad dims");
    return;
  }
  const TileLayout& b = other;
  const std::int64_t ax = originX / 30, ay = originY / 24, bx = b.originX / 30, by = b.originY / 24;
  const std::int64_t aw = properties.mapWidth, ah = properties.mapHeight;
  const std::int64_t bw = b.properties.mapWidth, bh = b.properties.mapHeight;
  const std::int64_t aRows = ah * 24 + 4, bRows = bh * 24 + 4, bColumns = bw * 30 + 4;
  const auto copyColumns = [&](std::int64_t fromColumn, std::int64_t toColumn) {
    for (std::int64_t k = 0; k < 2; ++k)
      for (std::int64_t m = 2; m <= bRows - 3; ++m) {
        // Puts b's row into this grid's numbering: with b one cell higher, row 2 becomes 26.
        const std::int64_t target = m - (ay - by) * 24;
        if (target >= 0 && target < aRows)
          orCell(autotileGrid, toColumn + k, target, b.autotileGrid, fromColumn + k, m);
      }
  };
  if (bx < ax && bx + bw == ax) {
    // Equality passes, so rooms meeting only at a corner share its 2 by 2 cells. They reach
    // copyRows as well, which ORs in the same bits and changes nothing.
    if (by > ay + ah || by + bh < ay) return;
    copyColumns(bw * 30, 0);
  } else if (bx > ax && ax + aw == bx) {
    if (by > ay + ah || by + bh < ay) return;
    copyColumns(2, aw * 30 + 2);
  }
  const std::int64_t aColumns = aw * 30 + 4;
  const auto copyRows = [&](std::int64_t fromRow, std::int64_t toRow) {
    for (std::int64_t k = 0; k < 2; ++k)
      for (std::int64_t c = 2; c <= bColumns - 3; ++c) {
        const std::int64_t target = c + (bx - ax) * 30;
        if (target >= 0 && target < aColumns)
          orCell(autotileGrid, target, toRow + k, b.autotileGrid, c, fromRow + k);
      }
  };
  if (by < ay) {
    if (by + bh != ay) return;
    if (bx > ax + aw || bx + bw < ax) return;
    // A lower y lies below: b's top two real rows fill rows 0 and 1.
    copyRows(bRows - 4, 0);
  } else if (by > ay) {
    if (ay + ah != by) return;
    if (bx > ax + aw || bx + bw < ax) return;
    copyRows(2, ah * 24 + 2);
  }
}

void TileLayout::ConvertAutotilerInfo() {
  if (hasBadDims(*this)) {
    logLine("ERROR: ConvertAutotilerInfo has bad dims (prob share does too)");
    return;
  }
  const auto columns = static_cast<std::int32_t>(autotileGrid.size());
  if (columns <= 4) return;
  const auto rows = static_cast<std::int32_t>(autotileGrid[0].size());
  // The neighbourhood reaches two cells, so margin cells can affect only the two outermost real
  // columns and rows. Cells in both bands, such as (2, 2), get their quads twice.
  for (std::int32_t i : {2, 3, columns - 4, columns - 3})
    for (std::int32_t j = 2; j <= rows - 3; ++j) autotileCell(i, j);
  for (std::int32_t j : {2, 3, rows - 4, rows - 3})
    for (std::int32_t i = 2; i <= columns - 3; ++i) autotileCell(i, j);
}

void TileLayout::autotileCell(std::int32_t i, std::int32_t j) {
  if (i < 0 || j < 0 || i >= static_cast<std::int32_t>(autotileGrid.size())) return;
  const auto& column = autotileGrid[static_cast<std::size_t>(i)];
  if (j >= static_cast<std::int32_t>(column.size())) return;
  const std::int32_t mask = column[static_cast<std::size_t>(j)];
  if (mask == 0) return;
  const std::int32_t columns = properties.mapWidth * 30 + 4, rows = properties.mapHeight * 24 + 4;
  // Each family in the mask gets its own piece: mask 5 places families 1 and 3.
  for (std::int32_t family = 1; family <= 4; ++family) {
    if (!(mask & (1 << (family - 1)))) continue;
    std::int32_t x = 0, y = 0;
    Autotiler(&autotileGrid, i, j, columns, rows, family, x, y);
    placeAutotileTile(x, y, family, i - 2, j - 2);
  }
}

int TileLayout::placeAutotileTile(std::int32_t px, std::int32_t py, std::int32_t family, std::int32_t tx,
                                  std::int32_t ty) {
  const std::int32_t c = px / 16 + 1, r = py / 16;
  // Sheet columns count from 1. With sheetColumns 27, bandSize 540 and family 2, (64, 64) gives 27
  // * 4 + 5 + 1080 = 1193 before familyOffset.
  const std::int32_t id = sheetColumns * r + c + bandSize * family + familyOffset(theme, family);
  addQuad(ty + 1, tx, ty, tx + 1, static_cast<std::uint32_t>(id), family == 3 ? 402 : 1, 0);
  // The pieces at y 64 and 288 get two tiles above them, taken two and four sheet rows earlier.
  // The column limit keeps out the far inner corners at x 192 and 224, which share y 64.
  if (px / 16 <= 11 && (r == 4 || r == 5 || r == 18 || r == 19)) {
    addQuad(ty + 2, tx, ty + 1, tx + 1, static_cast<std::uint32_t>(id - 2 * sheetColumns), 404, 0);
    addQuad(ty + 3, tx, ty + 2, tx + 1, static_cast<std::uint32_t>(id - 4 * sheetColumns), 404, 0);
  }
  return 0;
}

void TileLayout::mergeTileQuadLists() {
  if (!currentQuads) return;
  if (backgroundQuads) {
    if (auto owned = releaseQuadList(backgroundQuads)) nearBackgroundLayers.push_back({std::move(owned), 0});
  }
  // The current list must not be inserted into itself or released.
  if (foregroundQuads && foregroundQuads != currentQuads) {
    currentQuads->insert(currentQuads->end(), std::make_move_iterator(foregroundQuads->begin()),
                         std::make_move_iterator(foregroundQuads->end()));
    releaseQuadList(foregroundQuads);
  }
  foregroundQuads = nullptr;
  if (spareQuads && spareQuads != currentQuads) {
    // Spare quads go in front, giving the order spare, current, foreground.
    currentQuads->insert(currentQuads->begin(), std::make_move_iterator(spareQuads->begin()),
                         std::make_move_iterator(spareQuads->end()));
    releaseQuadList(spareQuads);
  }
  spareQuads = nullptr;
}
