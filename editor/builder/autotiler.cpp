/*
 * Turns the arrangement of equal assets in the tile grids into the piece each tile shows, and sets
 * the frame of slopes beside them. scanWindow walks offsets around a pixel position,
 * tileNeighbourBits packs the 5 x 5 window into 24 bits, autotilerPieceForFlags matches them
 * against an ordered rule table, and pieceAt adds the quarter. The retiling functions write the
 * result into elements 4 and 5 of cells in builderView's grids, the state shared here. A piece
 * depends on which cells hold the asset, never on their pieces, so the grid must hold its final
 * tiles before retiling, but the order of retiling does not matter.
 */
#include "editor/builder/autotiler.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/move_object_data.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/obj_tile.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/array_helpers.h"
#include "editor/common/chunk_format.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

// A step in whole tiles, not pixels; scanWindow multiplies it by the catalogue's tile size.
struct Offset {
  int dx, dy;
};

// Rows from the top, left to right within a row, the centre left out.
constexpr std::array<Offset, 24> kWindow5 = {{{-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {-2, -1},
                                              {-1, -1}, {0, -1},  {1, -1}, {2, -1}, {-2, 0}, {-1, 0},
                                              {1, 0},   {2, 0},   {-2, 1}, {-1, 1}, {0, 1},  {1, 1},
                                              {2, 1},   {-2, 2},  {-1, 2}, {0, 2},  {1, 2},  {2, 2}}};
constexpr std::array<Offset, 8> kWindow3 = {
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
// The result's index follows these lists: the vertical one gives the row above as 0 to 2 and the
// row below as 3 to 5, while the horizontal one runs down the left column first and then down the
// right one.
constexpr std::array<Offset, 6> kVertical = {{{-1, -2}, {0, -2}, {1, -2}, {-1, 2}, {0, 2}, {1, 2}}};
constexpr std::array<Offset, 6> kHorizontal = {{{-2, -1}, {-2, 0}, {-2, 1}, {2, -1}, {2, 0}, {2, 1}}};
constexpr std::array<Offset, 4> kFarCorners = {{{-2, -2}, {2, -2}, {-2, 2}, {2, 2}}};

double number(const gm::Value& v) { return v.isNumber() ? v.asReal() : 0; }

// A truth value of the runtime: above 0.5.
bool flagSet(const std::vector<gm::Value>& cell, std::size_t i) {
  // A cell too short to have the element reads as not set. A hidden tile's -1 in element 10 is not
  // above 0.5 either, so hidden tiles are still handled as tiles and not as object entry cells.
  return i < cell.size() && cell[i].isNumber() && cell[i].asReal() > 0.5;
}

// Elements 2 and 3 of a cell are its category and selection. A true result also guarantees an
// array of at least four elements, which callers rely on when they read elements() without
// checking again.
bool holdsAsset(const gm::Value& v, double category, double categorySelection) {
  if (!v.isArray()) return false;
  const std::vector<gm::Value>& e = v.elements();
  return e.size() >= 4 && e[2].isNumber() && e[3].isNumber() && tolEq(e[2].asReal(), category) &&
         tolEq(e[3].asReal(), categorySelection);
}

// Calls visit(k, nx, ny, cell) for each offset in order: cell is null when
// the position lies outside the chunk, and points at an undefined value when
// the grid does not reach it (so it never matches).
template <std::size_t N, class Visit>
void scanWindow(double grid, double x, double y, const std::array<Offset, N>& offsets, Visit&& visit) {
  // Static, so that the pointer handed to visit stays valid; undefined is not an array, so
  // holdsAsset refuses it.
  static const gm::Value kAbsent;
  gm::Grid* g = gm::gridFromHandle(grid);
  const double right = getChunkRight(), bottom = getChunkBottom();
  for (std::size_t k = 0; k < N; ++k) {
    const double nx = x + offsets[k].dx * assetCatalogue.tileWidth,
                 ny = y + offsets[k].dy * assetCatalogue.tileHeight;
    // The ranges differ by axis: x runs from 0 up to but not including right, y from above 0 up to
    // and including bottom. With 16-pixel tiles, y = 0 is outside and y = 16, row 1, is the first
    // row inside.
    if (tolLess(nx, 0) || !tolLess(nx, right) || !tolLess(0, ny) || tolLess(bottom, ny)) {
      visit(k, nx, ny, static_cast<gm::Value*>(nullptr));
      continue;
    }
    // Positions need not be aligned: x = 20 with 16-pixel tiles gives 1.25, so column 1.
    const double c = std::trunc(nx / assetCatalogue.tileWidth),
                 r = std::trunc(ny / assetCatalogue.tileHeight);
    // The chunk can be larger than its grid, so being inside the chunk does not prove that the
    // cell exists. The comparison is made on doubles because converting a negative or huge value
    // to size_t first would not be defined.
    if (!g || c < 0 || r < 0 || c >= static_cast<double>(g->width()) ||
        r >= static_cast<double>(g->height())) {
      // The const is dropped only to fit the visitor's parameter. This value is shared by all
      // calls of the same instantiation, so a visitor must check holdsAsset before it writes
      // through the pointer.
      visit(k, nx, ny, const_cast<gm::Value*>(&kAbsent));
      continue;
    }
    visit(k, nx, ny, &g->at(static_cast<std::size_t>(c), static_cast<std::size_t>(r)));
  }
}

// The flag queries of tileGrid: 1 at a match, 0 elsewhere and outside.
template <std::size_t N>
gm::Value matchFlags(double x, double y, double category, double categorySelection,
                     const std::array<Offset, N>& offsets) {
  std::vector<gm::Value> out(N, gm::Value(0));
  // An outside position arrives as null and keeps its 0, the opposite of tileNeighbourBits. Object
  // entry cells count here whichever part of the slope they belong to, since entryCounts is not
  // asked.
  scanWindow(builderView.tileGrid, x, y, offsets, [&](std::size_t k, double, double, const gm::Value* cell) {
    if (cell && holdsAsset(*cell, category, categorySelection)) out[k] = 1;
  });
  return gm::Value::array(std::move(out));
}

// Whether an object entry cell counts in the solid layer: a slope's diagonal
// cuts two of its cells away from the tiles beside them.
bool entryCounts(const std::vector<gm::Value>& cell) {
  // Elements 11 to 13 hold the slope's kind and the cell's column and row within its mask, so the
  // caller must have checked for 14 elements. Kinds 0 and 1 lose two cells of row 0, kinds 2 and 3
  // two cells of row 1. Kind 1 at column 1, row 0 does not count, but at column 0, row 0 it does.
  // A kind outside 0 to 3 counts everywhere.
  const double kind = number(cell[11]), column = number(cell[12]), row = number(cell[13]);
  const auto is = [](double v, double w) { return tolEq(v, w); };
  if (is(kind, 0)) return !(is(row, 0) && (is(column, 0) || is(column, 1)));
  if (is(kind, 1)) return !(is(row, 0) && (is(column, 1) || is(column, 2)));
  if (is(kind, 2)) return !(is(row, 1) && (is(column, 0) || is(column, 1)));
  if (is(kind, 3)) return !(is(row, 1) && (is(column, 1) || is(column, 2)));
  return true;
}

// Flag names of the 5 x 5 window, by index.
enum : std::uint32_t {
  // Bit k stands for kWindow5[k], so the two orders must change together or every rule tests the
  // wrong cells. A 2 follows the direction that is two cells away: N2W is (-1, -2) and W2N is (-2,
  // -1).
  NW2 = 1u << 0,
  N2W = 1u << 1,
  N2 = 1u << 2,
  N2E = 1u << 3,
  NE2 = 1u << 4,
  W2N = 1u << 5,
  NW = 1u << 6,
  N = 1u << 7,
  NE = 1u << 8,
  E2N = 1u << 9,
  W2 = 1u << 10,
  W = 1u << 11,
  E = 1u << 12,
  E2 = 1u << 13,
  W2S = 1u << 14,
  SW = 1u << 15,
  S = 1u << 16,
  SE = 1u << 17,
  E2S = 1u << 18,
  SW2 = 1u << 19,
  S2W = 1u << 20,
  S2 = 1u << 21,
  S2E = 1u << 22,
  SE2 = 1u << 23,
};
constexpr std::uint32_t kSides = N | S | W | E;
constexpr std::uint32_t kEight = kSides | NW | NE | SW | SE;
// Each triple is the middle three cells of one outer edge of the window. The far corners belong to
// none of them, and no two triples share a bit, which lets ruleHolds pick them out of one mask.
constexpr std::uint32_t kTop = N2W | N2 | N2E, kBottom = S2W | S2 | S2E;
constexpr std::uint32_t kLeft = W2N | W2 | W2S, kRight = E2N | E2 | E2S;
// The outer edges without far corners and without N2, S2, W2 and E2. The far-corner rules can
// leave those four out: with all eight inner cells held, a window missing one of them has already
// matched an earlier rule with a short triple.
constexpr std::uint32_t kRing = N2W | N2E | S2W | S2E | W2N | W2S | E2N | E2S;

// One row of the table. All bits of set must be present and none of clear; a 0 in any mask asks
// nothing. Bits named in no mask are free, so several rows can fit one window and their order
// decides, with narrower rows placed before broader ones such as the one that asks only for
// kEight.
struct PieceRule {
  std::uint32_t set, clear;
  std::uint32_t full;                   // triples that must be full
  std::array<std::uint32_t, 2> short_;  // triples that must each miss a cell (0: none)
  int tileX, tileY;
};

// In order; the first rule that holds gives the piece, the single tile otherwise.
constexpr std::array<PieceRule, 39> kPieceRules = {{
    {E | S, W | N, 0, {0, 0}, 0, 64},
    {W | S, E | N, 0, {0, 0}, 128, 64},
    {E | N, W | S, 0, {0, 0}, 0, 192},
    {W | N, E | S, 0, {0, 0}, 128, 192},
    {W | E | S, N, 0, {0, 0}, 64, 64},
    {W | E | N, S, 0, {0, 0}, 64, 192},
    {kSides | NW | NE, 0, kLeft | kRight, {kTop, 0}, 64, 96},
    {kSides | SW | SE, 0, kLeft | kRight, {kBottom, 0}, 64, 160},
    {N | S | E | NE | SE, W | N2, 0, {0, 0}, 0, 96},
    {N | S | E | NE | SE, W | S2, 0, {0, 0}, 0, 160},
    {N | S | E | NE | SE, W, 0, {0, 0}, 0, 128},
    {kEight, 0, 0, {kLeft, kTop}, 32, 96},
    {kEight, 0, 0, {kLeft, kBottom}, 32, 160},
    {kEight, 0, kTop | kBottom, {kLeft, 0}, 32, 128},
    {N | S | W | NW | SW, E | N2, 0, {0, 0}, 128, 96},
    {N | S | W | NW | SW, E | S2, 0, {0, 0}, 128, 160},
    {N | S | W | NW | SW, E, 0, {0, 0}, 128, 128},
    {kEight, 0, 0, {kRight, kTop}, 96, 96},
    {kEight, 0, 0, {kRight, kBottom}, 96, 160},
    {kEight, 0, kTop | kBottom, {kRight, 0}, 96, 128},
    {kSides | NE | SW | SE, NW, 0, {0, 0}, 224, 32},
    {kSides | NW | SW | SE, NE, 0, {0, 0}, 192, 32},
    {kSides | NW | NE | SE, SW, 0, {0, 0}, 224, 0},
    {kSides | NW | NE | SW, SE, 0, {0, 0}, 192, 0},
    {kEight | kRing | NE2 | SW2 | SE2, NW2, 0, {0, 0}, 224, 96},
    {kEight | kRing | NW2 | SW2 | SE2, NE2, 0, {0, 0}, 192, 96},
    {kEight | kRing | NW2 | NE2 | SE2, SW2, 0, {0, 0}, 224, 64},
    {kEight | kRing | NW2 | NE2 | SW2, SE2, 0, {0, 0}, 192, 64},
    {kEight, 0, 0, {0, 0}, 64, 128},
    {E, W | N | S, 0, {0, 0}, 0, 288},
    {W | E, W2 | N | S, 0, {0, 0}, 32, 288},
    {W, E | N | S, 0, {0, 0}, 128, 288},
    {W | E, E2 | N | S, 0, {0, 0}, 96, 288},
    {W | E, N | S, 0, {0, 0}, 64, 288},
    {S, W | E | N, 0, {0, 0}, 160, 64},
    {N | S, W | E | N2, 0, {0, 0}, 160, 96},
    {N, W | E | S, 0, {0, 0}, 160, 192},
    {N | S, W | E | S2, 0, {0, 0}, 160, 160},
    {N | S | N2 | S2, W | E, 0, {0, 0}, 160, 128},
}};

constexpr bool ruleHolds(const PieceRule& rule, std::uint32_t f) {
  if ((f & rule.set) != rule.set || (f & rule.clear) != 0) return false;
  // full may name several triples joined together, so each one it touches is tested for all three
  // of its cells.
  for (std::uint32_t t : {kLeft, kRight, kTop, kBottom})
    if ((rule.full & t) && (f & t) != t) return false;
  // Unused entries are 0 and must be skipped: (f & 0) == 0 always holds and would reject every
  // rule. A triple with one or two cells held is still short.
  for (std::uint32_t t : rule.short_)
    if (t && (f & t) == t) return false;
  return true;
}

// The piece with its quarter, from the tile's layer.
std::pair<double, double> pieceAt(double x, double y, double category, double categorySelection,
                                  bool background) {
  // The neighbourhood picks the top-left corner of a 32 x 32 piece; the position then picks one of
  // its four quarters.
  auto [tx, ty] = autotilerPieceForFlags(tileNeighbourBits(x, y, category, categorySelection, background));
  double px = tx, py = ty;
  // Parity comes from the position, not from a stored column. With 16-pixel tiles, a single tile
  // at (176, 160) starts from (160, 288); 176 mod 32 is 16, so x becomes 176, while 160 mod 32 is
  // 0 and y stays 288.
  if (!tolEq(gm::mod_(x, 2 * assetCatalogue.tileWidth), 0)) px += assetCatalogue.tileWidth;
  if (!tolEq(gm::mod_(y, 2 * assetCatalogue.tileHeight), 0)) py += assetCatalogue.tileHeight;
  return {px, py};
}

// The cell must already be an array. One with only a position and an asset is grown to six
// elements, with zeros as filling; elements other than 4 and 5 keep their values.
void writePiece(gm::Value& cell, std::pair<double, double> piece) {
  std::vector<gm::Value>& e = cell.mutableElements();
  if (e.size() < 6) e.resize(6, gm::Value(0));
  e[4] = piece.first;
  e[5] = piece.second;
}

// The cell of a grid by position, null outside it.
gm::Value* gridCell(double grid, double column, double row) {
  // Written as !(column >= 0) so that a NaN is refused too; column < 0 would let it through to the
  // conversion.
  gm::Grid* g = gm::gridFromHandle(grid);
  if (!g || !(column >= 0) || !(row >= 0) || column >= static_cast<double>(g->width()) ||
      row >= static_cast<double>(g->height()))
    return nullptr;
  return &g->at(static_cast<std::size_t>(column), static_cast<std::size_t>(row));
}

// The slopes among the placed objects whose box holds an object entry cell's
// corner and that autotile around the cell's asset.
void autotileSlopesAt(const std::vector<gm::Value>& cell) {
  // The cell needs at least four elements: its position finds the objects and its asset is
  // compared with their pairs. The temporary list belongs to this function, so the loop skips
  // objects with continue and has no return that would miss the destroy.
  const double list = gm::ds_list_create();
  findBuilderPlacedObjectList(number(cell[0]), number(cell[1]), list);
  const gm::Value asset = gm::Value::array({cell[2], cell[3]});
  for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
    const gm::Value id = gm::ds_list_find_value(list, i);
    const auto* o = gm::instance<objBuilderPlacedObject>(id);
    if (!o) continue;
    const double record = placedObjectRecord(*o);
    if (recordHas(record, "autotileSurrounding") &&
        arrayContainsArray(autotileSurroundingPairs(record), asset))
      autotileSlope(id.asReal());
  }
  gm::ds_list_destroy(list);
}

}  // namespace

std::uint32_t tileNeighbourBits(double x, double y, double category, double categorySelection,
                                bool isBackground) {
  std::uint32_t bits = 0;
  scanWindow(isBackground ? builderView.bgTileGrid : builderView.tileGrid, x, y, kWindow5,
             [&](std::size_t k, double, double, const gm::Value* cell) {
               // Outside the chunk counts as held, so tiles at the chunk's edge are drawn as if
               // the asset went on beyond it. A lone tile in column 0 therefore gets W and W2 and
               // becomes the right end of a horizontal strip, x = 128, y = 288.
               if (!cell) {
                 bits |= 1u << k;
                 return;
               }
               if (!holdsAsset(*cell, category, categorySelection)) return;
               const std::vector<gm::Value>& e = cell->elements();
               // Only a complete entry cell in the solid layer can be refused. The length test
               // must come before entryCounts, which reads up to element 13 unchecked; a shorter
               // entry cell counts as held.
               if (isBackground || !flagSet(e, 10) || e.size() < 14 || entryCounts(e)) bits |= 1u << k;
             });
  return bits;
}

// With only E and S set the first rule holds and gives (0, 64). With all 24 bits set, the rules
// that need a clear bit or a short triple fail, as do the far-corner ones, and the plain kEight
// rule gives (64, 128).
std::pair<int, int> autotilerPieceForFlags(std::uint32_t flags) {
  for (const PieceRule& rule : kPieceRules)
    if (ruleHolds(rule, flags)) return {rule.tileX, rule.tileY};
  // Also the answer for windows that no rule describes, such as four sides held with no diagonal.
  return {160, 288};
}

gm::Value getSurroundingTiles(double x, double y, double category, double categorySelection) {
  return matchFlags(x, y, category, categorySelection, kWindow3);
}

gm::Value getSurroundingTilesOneAway(double x, double y, double category, double categorySelection,
                                     bool isBackground) {
  // Outside positions and slope cells follow the rules of tileNeighbourBits, so element 12 of the
  // result, for example, is its E bit.
  const std::uint32_t bits = tileNeighbourBits(x, y, category, categorySelection, isBackground);
  std::vector<gm::Value> out;
  out.reserve(24);
  for (int k = 0; k < 24; ++k) out.emplace_back((bits >> k) & 1u ? 1 : 0);
  return gm::Value::array(std::move(out));
}

gm::Value getSurroundingTileCoordinates(double x, double y, double category, double categorySelection) {
  // Slots without a match keep -4, so the index still tells the direction. The coordinates are
  // computed from (x, y) and the offset, not read from the neighbour's cell.
  std::vector<gm::Value> out(kWindow3.size(), gm::Value(-4));
  scanWindow(builderView.tileGrid, x, y, kWindow3,
             [&](std::size_t k, double nx, double ny, const gm::Value* cell) {
               if (cell && holdsAsset(*cell, category, categorySelection))
                 out[k] = gm::Value::array({nx, ny});
             });
  return gm::Value::array(std::move(out));
}

gm::Value getSurroundingTileCoordinatesOneAway(double x, double y, double category, double categorySelection,
                                               bool isBackground) {
  // An outside position stays -4 here although getSurroundingTilesOneAway reports 1 for it: there
  // is no cell to return.
  std::vector<gm::Value> out(kWindow5.size(), gm::Value(-4));
  scanWindow(isBackground ? builderView.bgTileGrid : builderView.tileGrid, x, y, kWindow5,
             [&](std::size_t k, double nx, double ny, const gm::Value* cell) {
               if (cell && holdsAsset(*cell, category, categorySelection))
                 out[k] = gm::Value::array({nx, ny, *cell});
             });
  return gm::Value::array(std::move(out));
}

gm::Value getVerticalOneBlockAwayTiles(double x, double y, double category, double categorySelection) {
  return matchFlags(x, y, category, categorySelection, kVertical);
}

gm::Value getHorizontalOneBlockAwayTiles(double x, double y, double category, double categorySelection) {
  return matchFlags(x, y, category, categorySelection, kHorizontal);
}

gm::Value getDiagonalTwoBlocksAwayTiles(double x, double y, double category, double categorySelection) {
  return matchFlags(x, y, category, categorySelection, kFarCorners);
}

gm::Value autotilerCalculateTile(double x, double y, double category, double categorySelection,
                                 double record) {
  // The record only chooses the layer; the asset looked for is the category and selection passed
  // in.
  const auto [px, py] = pieceAt(x, y, category, categorySelection, recordHas(record, "isBackgroundTile"));
  return gm::Value::array({px, py});
}

gm::Value autotileTile(double x, double y, double category, double categorySelection, bool update) {
  const double record = getAssetPropertiesMap(category, categorySelection);
  const bool background = recordHas(record, "isBackgroundTile");
  gm::Value result = -4;
  if (update) {
    // An empty position has nothing to update; an object entry cell keeps its piece.
    gm::Value* cell =
        gridCell(background ? builderView.bgTileGrid : builderView.tileGrid,
                 std::trunc(x / assetCatalogue.tileWidth), std::trunc(y / assetCatalogue.tileHeight));
    // Three cases leave the result at -4: a position outside the grid, one without a tile, and an
    // object entry cell, whose elements belong to the object. The piece is worked out from the
    // category and selection passed in, which must be those of the tile in the cell.
    if (cell && cell->isArray() && !flagSet(cell->elements(), 10)) {
      const auto piece = pieceAt(x, y, category, categorySelection, background);
      writePiece(*cell, piece);
      // A tile dragged out from under a cover, or in under one, is shown or
      // hidden by where it stands now, as a tile placed there would be.
      const double hidden = tileShouldBeHidden(x, y, record) ? -1 : 0;
      // A cell of ten elements or fewer has no place for the hidden mark and is not grown for it.
      if (cell->arrayLength() > 10) cell->setAt(10, hidden);
      result = gm::Value::array({piece.first, piece.second});
    }
  } else {
    // The piece can be computed before the cell is written because the window leaves out its
    // centre.
    const auto piece = pieceAt(x, y, category, categorySelection, background);
    const double hidden = tileShouldBeHidden(x, y, record) ? -1 : 0;
    // The full layout of a tile cell: position, asset, piece, sprite at 6, the hidden mark at 10
    // (0 or -1), and at 11 to 13 the slope data, which mean something only when element 10 is 1.
    setCorrectTileGrid(x / assetCatalogue.tileWidth, y / assetCatalogue.tileHeight,
                       gm::Value::array({x, y, category, categorySelection, piece.first, piece.second,
                                         recordValue(record, "sprite"), 0, 0, 0, hidden, 0, 0, 0}),
                       record);
    result = gm::Value::array({piece.first, piece.second});
  }
  // Last, so that the neighbours already see a newly written cell. It runs even when nothing was
  // updated, so a call on an object entry cell still refreshes the tiles around it.
  retileSurroundingTiles(x, y, category, categorySelection);
  return result;
}

void autotileTile() {}

void retileSurroundingTiles(double x, double y, double category, double categorySelection) {
  const double record = getAssetPropertiesMap(category, categorySelection);
  const bool background = recordHas(record, "isBackgroundTile");
  // The window's tiles first: only pieces and frames change below, never which cells hold the asset.
  struct Found {
    // The pointer leads into the grid itself, so nothing in the second loop may resize or replace
    // the grid.
    double nx, ny;
    gm::Value* cell;
  };
  // As many slots as kWindow5 has offsets, so count cannot run past the end. The centre is not
  // among them; its piece is the caller's business.
  std::array<Found, 24> found;
  std::size_t count = 0;
  scanWindow(background ? builderView.bgTileGrid : builderView.tileGrid, x, y, kWindow5,
             [&](std::size_t, double nx, double ny, gm::Value* cell) {
               if (cell && holdsAsset(*cell, category, categorySelection)) found[count++] = {nx, ny, cell};
             });
  for (std::size_t i = 0; i < count; ++i) {
    gm::Value& cell = *found[i].cell;
    // An entry cell has no piece of its own to refresh; the slope that owns it gets its frame
    // again instead.
    if (flagSet(cell.elements(), 10)) {
      // The temporary Value lives until the call has ended, so the reference to its elements stays
      // valid throughout.
      if (cell.arrayLength() >= 4) autotileSlopesAt(gm::Value(cell).elements());
    } else {
      writePiece(cell, pieceAt(found[i].nx, found[i].ny, category, categorySelection, background));
    }
  }
}

namespace {

// Whether tiling a solid-grid tile in turn could write elsewhere than its
// own cell: its position names another cell, or its asset's tiles live in the
// background grid. Object entry cells are not tiled.
bool anyTileTilesAwayFromItsCell(gm::Grid& g) {
  // Neighbouring cells often share an asset, so the last one looked up is kept and the catalogue
  // is asked again only when the pair changes.
  double category = 0, selection = 0;
  bool known = false, background = false;  // the last asset looked up
  for (std::size_t c = 0, width = g.width(); c < width; ++c) {
    for (std::size_t r = 0; r < g.height(); ++r) {
      const gm::Value& cell = g.at(c, r);
      if (!cell.isArray()) continue;
      const std::vector<gm::Value>& e = cell.elements();
      // Must skip the same cells as retileAllTiles does, as the answer is about the tiles which
      // that loop will write.
      if (e.size() < 4 || flagSet(e, 10)) continue;
      // A tile keeps the position it was placed with: one at x = 20 sits in column 1, whose left
      // edge is 16, so its piece would be worked out from a position that is not the cell's.
      if (!tolEq(number(e[0]), static_cast<double>(c) * assetCatalogue.tileWidth) ||
          !tolEq(number(e[1]), static_cast<double>(r) * assetCatalogue.tileHeight))
        return true;
      if (!known || number(e[2]) != category || number(e[3]) != selection) {
        category = number(e[2]), selection = number(e[3]), known = true;
        background = recordHas(getAssetPropertiesMap(category, selection), "isBackgroundTile");
      }
      // autotileTile would look this asset up in bgTileGrid and write there, not in the solid cell
      // being visited.
      if (background) return true;
    }
  }
  return false;
}

}  // namespace

// Every piece depends only on which cells hold tiles, which retiling never
// changes, so one piece per tile and one frame per slope give what tiling
// each tile with its neighbourhood in turn gives, unless some cell tiles away
// from itself: then each tile is tiled with its neighbourhood in turn.
void retileAllTiles() {
  gm::Grid* g = gm::gridFromHandle(builderView.tileGrid);
  // Without a grid the tiles are skipped, but the slopes below still get their frames.
  if (g) {
    const bool inTurn = anyTileTilesAwayFromItsCell(*g);
    for (std::size_t c = 0, width = g->width(); c < width; ++c) {
      for (std::size_t r = 0; r < g->height(); ++r) {
        const gm::Value& cell = g->at(c, r);
        if (!cell.isArray()) continue;
        const std::vector<gm::Value>& e = cell.elements();
        if (e.size() < 4 || flagSet(e, 10)) continue;
        // Copied out before anything is written, because the calls below change the elements that
        // e refers to.
        const double x = number(e[0]), y = number(e[1]);
        if (inTurn) {
          autotileTile(x, y, number(e[2]), number(e[3]), true);
        } else {
          // The layer can be fixed to solid because the scan has found no tile of a background
          // asset.
          writePiece(g->at(c, r), pieceAt(x, y, number(e[2]), number(e[3]), false));
        }
      }
    }
  }
  // Collects every placed object without sorting out the slopes; autotileSlope returns at once for
  // the others.
  std::vector<double> placed;
  gm::detail::forEachLive(objBuilderPlacedObject::type(), [&](gm::Instance& i) { placed.push_back(i.id()); });
  for (double id : placed) autotileSlope(id);
}

gm::Value autotileSurroundingPairs(double record) {
  if (!recordHas(record, "autotileSurrounding")) return gm::Value::array();
  const gm::Value v = recordValue(record, "autotileSurrounding");
  // A new outer array, so that pushing onto the result, as autotileSlope does, leaves the record's
  // own array at its length.
  if (v.isArray()) return gm::Value::array(v.elements());
  std::vector<gm::Value> pairs;
  // The pairs may also be kept in a list, with the record holding its handle. A number that is no
  // list's handle gives an empty array.
  if (v.isNumber() && gm::listFromHandle(v.asReal()))
    for (double i = 0, n = gm::ds_list_size(v.asReal()); i < n; ++i)
      pairs.push_back(gm::ds_list_find_value(v.asReal(), i));
  return gm::Value::array(std::move(pairs));
}

void autotileSlope(double instance) {
  auto* o = gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return;
  const double record = placedObjectRecord(*o);
  const gm::Value type = recordValue(record, "collisionType");
  if (!recordHas(record, "collisionType") ||
      !arrayContains(
          gm::Value::array({chunkformat::kCollision.slopeLeft, chunkformat::kCollision.slopeRight,
                            chunkformat::kCollision.slopeUpLeft, chunkformat::kCollision.slopeUpRight}),
          type))
    return;
  const std::string& kind = type.asString();
  // The mask's box in pixels, its size given in tiles. A 3 x 2 mask at (160, 96) with 16-pixel
  // tiles reaches to right = 208 and bottom = 128.
  const double left = o->x + o->maskOriginXOffset, top = o->y + o->maskOriginYOffset;
  const double right = left + o->maskWidth * assetCatalogue.tileWidth,
               bottom = top + o->maskHeight * assetCatalogue.tileHeight;
  // A private copy: the record's own list never grows.
  gm::Value accepted = autotileSurroundingPairs(record);
  // A cell carrying the slope's own asset is accepted as well, so slopes of one kind can adjoin
  // each other.
  accepted.push(gm::Value::array({o->category, o->categorySelection}));
  // The two probes lie on different rows, along the slope's diagonal. A tile row's y is one tile
  // below the top of the mask row it matches, so the mask from 96 to 128 is probed at y = 112 and
  // y = 128. For "ru" these are (144, 112) and (208, 128); for "lu", (144, 128) and (208, 112).
  const bool leftTopRow =
      kind == chunkformat::kCollision.slopeRight || kind == chunkformat::kCollision.slopeUpLeft;
  const gm::Value leftCell =
      checkTile(left - assetCatalogue.tileWidth, leftTopRow ? top + assetCatalogue.tileHeight : bottom);
  const gm::Value rightCell = checkTile(right, leftTopRow ? bottom : top + assetCatalogue.tileHeight);
  const auto passes = [&](const gm::Value& cell) {
    return cell.isArray() && cell.arrayLength() >= 4 &&
           arrayContainsArray(accepted, gm::Value::array({cell.at(std::size_t{2}), cell.at(std::size_t{3})}));
  };
  const bool leftPasses = passes(leftCell), rightPasses = passes(rightCell);
  // kind matched one of the four slope strings above, so it is a string and its first letter gives
  // the side.
  const bool facingLeft = kind[0] == 'l';
  const bool facing = facingLeft ? leftPasses : rightPasses, other = facingLeft ? rightPasses : leftPasses;
  // The facing side decides first: without it the frame is 1 whatever the other side holds. For
  // "ru", a tile only at the right probe gives 2, only at the left probe gives 1, and both give 0.
  o->image_index = !facing ? 1 : !other ? 2 : 0;
}

namespace {

void clearBehindSlopes() {
  // Each placed object once, as they stood when the pass began.
  std::vector<double> placed;
  // Ids are gathered first because the loop below moves and deletes placed objects; each is looked
  // up again when its turn comes.
  gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) { placed.push_back(o.id()); });
  for (const double id : placed) {
    auto* o = gm::instance<objBuilderPlacedObject>(id);
    if (!o) continue;  // an instance tile that an earlier slope took
    const gm::Value assetId = recordValue(placedObjectRecord(*o), "id");
    if (!assetId.isString() || assetId.asString().find("SLOPE") == std::string::npos) continue;
    // This test is also what limits raising to ceiling slopes. Nothing records that a slope was
    // raised, so each run lifts it again: from y = 96 to 80, then to 64.
    if (assetId.asString().find("SLOPE_UP") != std::string::npos) {
      // Above the chunk's top the slope would leave the chunk.
      if (tolLess(o->y - assetCatalogue.tileHeight + o->maskOriginYOffset, getChunkTop())) continue;
      // moveObjectData needs the place the object left, so y is saved before it changes; x stays
      // the same.
      const double oldY = o->y;
      o->y -= assetCatalogue.tileHeight;
      // As the builder object, whose records of the object follow it.
      if (objBuilderGlobal* b = builder(); b && gm::self() != b) {
        gm::with(*b, [&](gm::Instance&) { moveObjectData(o->x, oldY, id); });
      } else {
        moveObjectData(o->x, oldY, id);
      }
    }
    // Measured after the raise, so tiles are cleared where a ceiling slope now stands and not
    // where it was.
    const double left = o->x + o->maskOriginXOffset, top = o->y + o->maskOriginYOffset;
    const double right = left + o->maskWidth * assetCatalogue.tileWidth,
                 bottom = top + o->maskHeight * assetCatalogue.tileHeight;
    const double list = gm::ds_list_create();
    // One pixel in from every side, so tiles that merely touch the mask are not found: a mask from
    // x = 64 to 96 is searched from 65 to 95, and a tile starting at 96 stays.
    findBuilderPlacedObjectRectangleList(left + 1, top + 1, right - 1, bottom - 1, list, id);
    for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
      const gm::Value found = gm::ds_list_find_value(list, i);
      const gm::Instance* tile = gm::instance(found);
      // The search finds placed objects of other kinds too; only instances whose object is objTile
      // itself are deleted, so enemies and overlapping slopes stay.
      if (tile && tile->object_index() == objTile::index())
        freeUndoAction(builderDeleteAsset(found.asReal()));
    }
    gm::ds_list_destroy(list);
  }
}

}  // namespace

// The deletions run as the caller, as any deletion does.
void removeTilesBehindSlopes() { clearBehindSlopes(); }

}  // namespace morvick
