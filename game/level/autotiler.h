// The game's autotiler rule: a tile's piece of its family's sheet block,
// chosen from the 24 cells of its 5 x 5 neighbourhood in the autotile grid.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

using AutotileGrid = std::vector<std::vector<std::int32_t>>;

// Bits of the neighbourhood word, rows from the bottom (dy -2) up, each row
// from the left (dx -2) to the right; the centre is left out.
namespace nb {
enum : std::uint32_t {
  S2W2 = 1u << 0,
  S2W = 1u << 1,
  S2 = 1u << 2,
  S2E = 1u << 3,
  S2E2 = 1u << 4,
  SW2 = 1u << 5,
  SW = 1u << 6,
  S = 1u << 7,
  SE = 1u << 8,
  SE2 = 1u << 9,
  W2 = 1u << 10,
  W = 1u << 11,
  E = 1u << 12,
  E2 = 1u << 13,
  NW2 = 1u << 14,
  NW = 1u << 15,
  N = 1u << 16,
  NE = 1u << 17,
  NE2 = 1u << 18,
  N2W2 = 1u << 19,
  N2W = 1u << 20,
  N2 = 1u << 21,
  N2E = 1u << 22,
  N2E2 = 1u << 23
};
}  // namespace nb

// The neighbourhood word of cell (i, j) for a family: a position counts when
// it lies in the grid and its cell has the family's bit.
void gatherAutotileNeighbours(const AutotileGrid& grid, std::uint32_t& flags, std::int32_t i, std::int32_t j,
                              std::int32_t columns, std::int32_t rows, std::int32_t family);
// The piece (pixel offsets into the family's block) of a neighbourhood word,
// before the quarter of an odd column or row is added.
void autotilePiece(std::uint32_t flags, std::int32_t& x, std::int32_t& y);
// The piece of grid cell (i, j), with the quarter its column and row take;
// with no grid nothing is written.
void Autotiler(const AutotileGrid* grid, std::int32_t i, std::int32_t j, std::int32_t columns,
               std::int32_t rows, std::int32_t family, std::int32_t& x, std::int32_t& y);

// Sheet column 1 to 12 and row 0 to 3 or 14 to 17: the perspective tiles
// above the top-surface pieces.
inline bool isPerspectiveSheetTile(std::int32_t a, std::int32_t b) {
  return a >= 1 && a <= 12 && ((b >= 0 && b <= 3) || (b >= 14 && b <= 17));
}
// The theme tile set an id names by its prefix; 1 for an id with none of them.
std::int32_t tileSetOfId(std::string_view id);
