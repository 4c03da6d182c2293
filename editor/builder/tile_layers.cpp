/*
 * Places, deletes, hides, looks up and draws the tiles of the builder's solid and background
 * grids. A tile's stored position is its bottom-left corner, which is why rows are shifted by one
 * and a tile height is subtracted in several places below. Hiding changes element 10 of a cell,
 * and the drawing pass skips cells where it is not 0. During a drag, checkTile works out where
 * tiles stand from how far the leading placed object has moved, while builderDrawTiles uses the
 * drag offsets stored in the cells. Pasted tiles are read from the multi-selection's list, not
 * from a grid.
 */
#include "editor/builder/tile_layers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "editor/builder/autotiler.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/undo_reverts.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/array_helpers.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

// Fractions are cut toward zero, as the runtime's grid access does.
bool inGrid(double grid, double column, double row) {
  return dsGridHasCell(grid, std::trunc(column), std::trunc(row));
}

// Undefined for a position outside the grid keeps it distinct from -4, the empty cell. Callers
// that only ask isArray() treat the two alike.
gm::Value cellOf(double grid, double column, double row) {
  if (!inGrid(grid, column, row)) return gm::Value();
  return gm::ds_grid_get(grid, std::trunc(column), std::trunc(row));
}

// An absent or non-numeric element reads as 0, so short arrays need no separate check here.
double number(const gm::Value& cell, std::size_t i) {
  return i < cell.arrayLength() && cell.at(i).isNumber() ? cell.at(i).asReal() : 0;
}

// The link may be unset, and then nothing is counted. Callers test the builder's own
// tutorialCountTiles flag first.
void countTutorialTiles(double change) {
  if (builderLinks.tutorialCountTiles) builderLinks.tutorialCountTiles(change);
}

}  // namespace

// The divided position goes on unrounded and is truncated at the grid, while the cell keeps x and
// y as given: with 16-pixel tiles, (63, 47) lands in cell (3, 2) but stores 63 and 47.
void builderPlaceTile(double x, double y, double category, double categorySelection, double record,
                      bool applyOptions, double options) {
  // A taken cell keeps its tile, and a cell the grid lacks counts as taken.
  if (getCorrectTileGrid(x / assetCatalogue.tileWidth, y / assetCatalogue.tileHeight, record) !=
      gm::Value(-4))
    return;
  if (applyOptions && gm::mapFromHandle(options) && gm::ds_map_exists(options, "tileX") &&
      recordHas(record, "autotilable")) {
    // A piece given explicitly is kept as it is: no autotiling, no retiling.
    const gm::Value tileY = gm::ds_map_exists(options, "tileY") ? gm::ds_map_find_value(options, "tileY") : 0;
    // Decided at placing time, so a background tile put under a covering object starts out hidden
    // instead of waiting for the next hideTiles call.
    const double hidden = tileShouldBeHidden(x, y, record) ? -1 : 0;
    setCorrectTileGrid(
        x / assetCatalogue.tileWidth, y / assetCatalogue.tileHeight,
        gm::Value::array({x, y, category, categorySelection, gm::ds_map_find_value(options, "tileX"), tileY,
                          recordValue(record, "sprite"), 0, 0, 0, hidden, 0, 0, 0}),
        record);
  } else {
    autotileTile(x, y, category, categorySelection, false);
  }
  // Reached only when the cell was free, so a refused placement is not counted.
  const objBuilderGlobal* b = builder();
  if (b && b->tutorialCountTiles) countTutorialTiles(1);
}

void deleteTile(double column, double row, bool isBackground) {
  const double grid = isBackground ? builderView.bgTileGrid : builderView.tileGrid;
  const gm::Value cell = cellOf(grid, column, row);
  if (!cell.isArray()) return;
  // Read before the cell is emptied, because retiling the neighbours needs to know which asset
  // stood here.
  const double category = number(cell, 2), categorySelection = number(cell, 3);
  // The cell is emptied before the retiling, so that the neighbours are fitted to a grid without
  // this tile.
  gm::ds_grid_set(grid, std::trunc(column), std::trunc(row), -4);
  retileSurroundingTiles(std::trunc(column) * assetCatalogue.tileWidth,
                         std::trunc(row) * assetCatalogue.tileHeight, category, categorySelection);
  const objBuilderGlobal* b = builder();
  if (b && b->tutorialCountTiles) countTutorialTiles(-1);
}

void setCorrectTileGrid(double column, double row, const gm::Value& value, double record) {
  // The key's presence alone picks the background grid; a record holding "isBackgroundTile" with
  // the value 0 still goes there.
  const double grid = recordHas(record, "isBackgroundTile") ? builderView.bgTileGrid : builderView.tileGrid;
  if (!inGrid(grid, column, row)) return;
  gm::ds_grid_set(grid, std::trunc(column), std::trunc(row), value);
}

bool tileShouldBeHidden(double x, double y, double record) {
  if (!recordHas(record, "isBackgroundTile")) return false;
  const double list = gm::ds_list_create();
  // The probe is the tile's centre, half a tile right of and above its bottom-left corner: a
  // 16-pixel tile at (32, 48) is looked up at (40, 40).
  findBuilderPlacedObjectList(gm::round(x + assetCatalogue.tileWidth / 2),
                              gm::round(y - assetCatalogue.tileHeight / 2), list);
  bool hidden = false;
  // The first covering object ends the loop through its condition rather than a return, so that
  // the list is still destroyed below.
  for (double i = 0, n = gm::ds_list_size(list); i < n && !hidden; ++i) {
    const auto* o = gm::instance<objBuilderPlacedObject>(gm::ds_list_find_value(list, i));
    hidden = o && recordHas(placedObjectRecord(*o), "hideBGTilesAbove");
  }
  gm::ds_list_destroy(list);
  return hidden;
}

gm::Value getCorrectTileGrid(double column, double row, double record) {
  return cellOf(recordHas(record, "isBackgroundTile") ? builderView.bgTileGrid : builderView.tileGrid, column,
                row);
}

// Must be called before the cell changes, since it takes the values the cell holds now. Element k
// of the cell ends up at k + 1, behind the action's kind; an empty cell or one outside the grid
// gives an array with the kind alone.
gm::Value getTileUndoArray(double column, double row, bool background) {
  const gm::Value cell = cellOf(background ? builderView.bgTileGrid : builderView.tileGrid, column, row);
  std::vector<gm::Value> action{undoKindNumber(tileDeletedKind(background))};
  if (cell.isArray()) {
    for (const gm::Value& v : cell.elements()) action.push_back(v);
  }
  return gm::Value::array(std::move(action));
}

namespace {

// The cells inside a mask box: a cell's position is its tile's bottom-left corner.
struct Band {
  // Half-open ranges of columns and rows: c1 and r1 are the first ones past the box.
  double c0, c1, r0, r1;
  bool holds(double c, double r) const { return c0 <= c && c < c1 && r0 <= r && r < r1; }
};

// Rows are one higher than the pixel rows because a tile is filed under its bottom edge. With
// 16-pixel tiles, a box from 48 to 80 both ways gives columns 3 and 4 and rows 4 and 5. Division
// drops the remainder, so a right edge of 88 still ends before column 5, and a column covered in
// part at that edge is left out.
Band hiddenBand(double left, double right, double top, double bottom) {
  return {gm::div_(left, assetCatalogue.tileWidth), gm::div_(right, assetCatalogue.tileWidth),
          gm::div_(top, assetCatalogue.tileHeight) + 1, gm::div_(bottom, assetCatalogue.tileHeight) + 1};
}

// Calls change(hidden flag) for each background tile of the band and stores what it returns.
template <class Change>
void changeHiddenFlags(const Band& band, Change&& change) {
  gm::Grid* g = gm::gridFromHandle(builderView.bgTileGrid);
  if (!g) return;
  for (double c = band.c0; c < band.c1; ++c) {
    for (double r = band.r0; r < band.r1; ++r) {
      // A box may reach past the grid. This test also has to come before the casts below, which
      // need indices that are not negative.
      if (!inGrid(builderView.bgTileGrid, c, r)) continue;
      // A reference into the grid, so setAt below changes the stored cell without a separate
      // ds_grid_set.
      gm::Value& cell = g->at(static_cast<std::size_t>(c), static_cast<std::size_t>(r));
      if (!cell.isArray() || cell.arrayLength() < 11) continue;
      const double flag = number(cell, 10), changed = change(c, r, flag);
      if (changed != flag) cell.setAt(10, changed);
    }
  }
}

}  // namespace

// Hiding does not stack: a tile already at -1 stays at -1 under a second object. Overlaps are
// settled in showHiddenTiles, which looks for the objects that still cover a tile.
void hideTiles(double left, double right, double top, double bottom) {
  changeHiddenFlags(hiddenBand(left, right, top, bottom),
                    [](double, double, double flag) { return flag == 0 ? -1 : flag; });
}

// An object that gives up its tiles must be destroyed already or be passed as except; otherwise it
// is found here as a cover and its own tiles stay hidden.
void showHiddenTiles(double left, double right, double top, double bottom, double except) {
  const double list = gm::ds_list_create();
  findBuilderPlacedObjectRectangleList(left, top, right, bottom, list, except);
  std::vector<Band> still;
  for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
    const auto* o = gm::instance<objBuilderPlacedObject>(gm::ds_list_find_value(list, i));
    if (!o || !recordHas(placedObjectRecord(*o), "hideBGTilesAbove")) continue;
    // The mask offsets are in pixels but the mask size is in tiles, hence the multiplication
    // below.
    const double l = o->x + o->maskOriginXOffset, t = o->y + o->maskOriginYOffset;
    still.push_back(hiddenBand(l, l + o->maskWidth * assetCatalogue.tileWidth, t,
                               t + o->maskHeight * assetCatalogue.tileHeight));
  }
  gm::ds_list_destroy(list);
  // Say the first object covers 32 to 64 both ways and a second one 48 to 80. Showing the first
  // one's box visits columns 2 and 3, rows 3 and 4; cell (3, 4) lies in the second's band and
  // keeps its -1, while (2, 3) goes back to 0.
  changeHiddenFlags(hiddenBand(left, right, top, bottom), [&](double c, double r, double flag) {
    for (const Band& b : still)
      if (b.holds(c, r)) return flag;
    // Only negative flags move, one step toward 0, so a positive flag keeps its tile out of the
    // drawing.
    return flag < 0 ? flag + 1 : flag;
  });
}

bool isTileMultiSelected(double column, double row) {
  const objBuilderGlobal* b = builder();
  const gm::List* list = b ? gm::listFromHandle(b->multiSelectAssetList) : nullptr;
  if (!list) return false;
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Entries for grid tiles are [layer, 1, column, row]; a pasted tile has 0 in second place and
    // is passed over. The layer is not compared. Column and row are not truncated here, so callers
    // must give whole numbers.
    const gm::Value& e = (*list)[i];
    if (e.isArray() && e.arrayLength() >= 4 && e.at(std::size_t{1}).truthy() &&
        e.at(std::size_t{2}) == gm::Value(column) && e.at(std::size_t{3}) == gm::Value(row))
      return true;
  }
  return false;
}

gm::Value tileGridCell(double grid, double column, double row) { return cellOf(grid, column, row); }

bool tileIsBeingMoved(double column, double row, bool background) {
  const objBuilderGlobal* b = builder();
  if (!b || !b->selectedMultiAssets || !b->movingObject) return false;
  // The layer is part of the entry searched for: the background tile at (10, 3) is [1, 1, 10, 3],
  // and the solid cell with the same indices does not match it.
  return dsListContainsArray(b->multiSelectAssetList, gm::Value::array({background ? 1 : 0, 1, column, row}));
}

namespace {

// The right edge is excluded but the bottom edge is included, because x is a tile's left side and
// y its bottom: the last row's tiles have y equal to the chunk's bottom.
bool insideChunk(double x, double y) {
  return !tolLess(x, getChunkLeft()) && tolLess(x, getChunkRight()) && !tolLess(y, getChunkTop()) &&
         !tolLess(getChunkBottom(), y);
}

// Where the dragged selection's tiles stand now: its pasted tiles and its
// grid tiles shifted by the leading placed object's drag. Empty when none of
// them stands there; a dragged tile whose old cell has emptied answers -4.
std::optional<gm::Value> draggedTileAt(const objBuilderGlobal& b, double x, double y, bool background,
                                       bool includePasted) {
  const gm::List* list = gm::listFromHandle(b.multiSelectAssetList);
  if (!list) return std::nullopt;
  // Tiles are arrays in this list and placed objects are ids, so the first entry that is neither
  // an array nor undefined is the leading object. A selection of tiles only has none, and then no
  // dragged position can be worked out.
  std::size_t lead = 0;
  while (lead < list->size() && ((*list)[lead].isArray() || (*list)[lead].isUndefined())) ++lead;
  const auto* o = lead < list->size() ? gm::instance<objBuilderPlacedObject>((*list)[lead]) : nullptr;
  // Both lists share their indices: the leading object's starting point is at the same index in
  // the coordinates list.
  if (!o || !gm::listFromHandle(b.multiSelectAssetOrigCoords) ||
      static_cast<double>(lead) >= gm::ds_list_size(b.multiSelectAssetOrigCoords))
    return std::nullopt;
  const gm::Value origin = gm::ds_list_find_value(b.multiSelectAssetOrigCoords, static_cast<double>(lead));
  // An object that started at x 400 and now stands at 432 gives a dx of 32.
  const double dx = o->x - number(origin, 0), dy = o->y - number(origin, 1);
  // Pasted tiles are tried first, so they win over a dragged grid tile held at the same place.
  // Their entries have 16 elements with 0 in second place, and their positions are compared as
  // stored, without the drag offset.
  if (includePasted) {
    for (const gm::Value& e : list->items()) {
      if (!e.isArray() || e.arrayLength() < 16 || e.at(std::size_t{1}).truthy()) continue;
      if (number(e, 0) != (background ? 1 : 0)) continue;
      // Elements 4 and 5 are the top-left corner, while y is a bottom edge, hence the -1: a pasted
      // tile stored at y 32 answers for y 48. The result is rearranged into a 14-element tile cell
      // with drag offsets of 0, and it keeps the stored top-left position.
      if (gm::div_(number(e, 4), assetCatalogue.tileWidth) == gm::div_(x, assetCatalogue.tileWidth) &&
          gm::div_(number(e, 5), assetCatalogue.tileHeight) == gm::div_(y, assetCatalogue.tileHeight) - 1)
        return gm::Value::array({e.at(std::size_t{4}), e.at(std::size_t{5}), e.at(std::size_t{6}),
                                 e.at(std::size_t{7}), e.at(std::size_t{8}), e.at(std::size_t{9}),
                                 e.at(std::size_t{10}), e.at(std::size_t{11}), 0, 0, e.at(std::size_t{12}),
                                 e.at(std::size_t{13}), e.at(std::size_t{14}), e.at(std::size_t{15})});
    }
  }
  // Works backward from the asked point to the cell the tile came from: with a dx of 32, asking at
  // x 96 looks for a selected tile at x 64.
  const double ox = x - dx, oy = y - dy;
  if (insideChunk(ox, oy) && tileIsBeingMoved(gm::div_(ox, assetCatalogue.tileWidth),
                                              gm::div_(oy, assetCatalogue.tileHeight), background)) {
    const gm::Value cell =
        cellOf(background ? builderView.bgTileGrid : builderView.tileGrid,
               gm::div_(ox, assetCatalogue.tileWidth), gm::div_(oy, assetCatalogue.tileHeight));
    // This -4 is an answer, unlike the empty optional: checkTile returns it and does not go on to
    // the tile standing in the grid.
    return cell.isArray() ? cell : gm::Value(-4);
  }
  return std::nullopt;
}

}  // namespace

gm::Value checkTile(double x, double y, bool background, bool includePasted) {
  // Only a cell's own corner names it, and only inside the chunk.
  if (!tolEq(gm::mod_(x, assetCatalogue.tileWidth), 0) || !tolEq(gm::mod_(y, assetCatalogue.tileHeight), 0) ||
      !insideChunk(x, y))
    return -4;
  const double column = gm::div_(x, assetCatalogue.tileWidth), row = gm::div_(y, assetCatalogue.tileHeight);
  // Tried before the test for vacated cells. At the start of a drag, with no offset yet, a dragged
  // tile is found here at its own cell, which the later test would report as empty.
  if (const objBuilderGlobal* b = builder(); b && b->selectedMultiAssets && b->movingObject) {
    if (std::optional<gm::Value> dragged = draggedTileAt(*b, x, y, background, includePasted))
      return *std::move(dragged);
  }
  // The tile of this cell has been dragged away and nothing dragged was found here.
  if (tileIsBeingMoved(column, row, background)) return -4;
  const gm::Value cell = cellOf(background ? builderView.bgTileGrid : builderView.tileGrid, column, row);
  return cell.isArray() ? cell : gm::Value(-4);
}

bool tileShouldDrawPerspectiveTiles(double tileX, double tileY) {
  // The sheet's first twelve 16-pixel columns. With that tile size the rows are 64, 80, 288 and
  // 304, two neighbouring rows in each of two blocks.
  return !tolLess(tileX, 0) && !tolLess(176, tileX) &&
         (tolEq(tileY, 64) || tolEq(tileY, 64 + assetCatalogue.tileHeight) || tolEq(tileY, 288) ||
          tolEq(tileY, 288 + assetCatalogue.tileHeight));
}

bool tileIsPerspectiveTile(double tileX, double tileY) {
  // The four 16-pixel rows above each pair of top rows. They hold the pieces drawTile fetches: a
  // top piece at 80 uses rows 48 and 16, one at 304 uses 272 and 240.
  return !tolLess(tileX, 0) && tolLess(tileX, 192) &&
         ((!tolLess(tileY, 0) && tolLess(tileY, 64)) || (!tolLess(tileY, 224) && tolLess(tileY, 288)));
}

void drawTile(double x, double y, double sprite, double tileX, double tileY, bool isBackground) {
  const std::size_t layer = isBackground ? 1 : 0;
  // Handles mode 1 only; the other modes belong to builderDrawTiles. A layer that layerEnabled has
  // no element for counts as switched on.
  const bool off = gm::Value(editorSettings.advancedMode).truthy() &&
                   tolEq(editorSettings.disabledLayerMode, 1) && assetCatalogue.layerEnabled.isArray() &&
                   layer < assetCatalogue.layerEnabled.arrayLength() &&
                   !assetCatalogue.layerEnabled.at(layer).truthy();
  const double alpha = off ? editorSettings.disabledLayerAlpha : 1, z = builderView.builderViewZoom;
  gm::draw_sprite_part_ext(sprite, 0, tileX, tileY, assetCatalogue.tileWidth, assetCatalogue.tileHeight, x, y,
                           z, z, 16777215, alpha);
  if (!tileShouldDrawPerspectiveTiles(tileX, tileY)) return;
  // Sheet and surface steps differ: the piece two rows up on the sheet goes one tile up on the
  // surface, and the piece four rows up goes two tiles up. For tileY 288 these are 256 and then
  // 224. Only the surface steps are scaled by the zoom.
  gm::draw_sprite_part_ext(sprite, 0, tileX, tileY - 2 * assetCatalogue.tileHeight, assetCatalogue.tileWidth,
                           assetCatalogue.tileHeight, x, y - assetCatalogue.tileHeight * z, z, z, 16777215,
                           alpha);
  gm::draw_sprite_part_ext(sprite, 0, tileX, tileY - 4 * assetCatalogue.tileHeight, assetCatalogue.tileWidth,
                           assetCatalogue.tileHeight, x, y - 2 * assetCatalogue.tileHeight * z, z, z,
                           16777215, alpha);
}

namespace {

// Surface pixels with both ends included, ordered x1, x2, y1, y2 rather than by corner.
struct Highlight {
  double x1, x2, y1, y2, flag;
};

// A selected tile's fill, under the tile; its frame comes after the whole layer.
void fillHighlight(std::vector<Highlight>& marks, const objBuilderGlobal* b, double x1, double x2, double y1,
                   double y2, double flag) {
  // The colours come from the builder, so without one nothing is filled and no frame is recorded.
  if (!b) return;
  gm::draw_set_colour(tolEq(flag, 2) ? b->errorCol : b->assetIconSelectedCol);
  gm::draw_set_alpha(0.5);
  gm::draw_rectangle(x1, y1, x2, y2, false);
  marks.push_back({x1, x2, y1, y2, flag});
}

}  // namespace

void builderDrawTiles(bool background, bool withMarks) {
  // The fills and frames below change the draw colour and alpha; the guard puts the caller's
  // values back on return.
  const DrawColourGuard drawColour;
  const double grid = background ? builderView.bgTileGrid : builderView.tileGrid;
  const gm::Grid* g = gm::gridFromHandle(grid);
  const objBuilderGlobal* b = builder();
  const double z = builderView.builderViewZoom;
  const double L = std::max(0.0, gm::div_(getXInResizedSurface(builderView.viewX), assetCatalogue.tileWidth) *
                                     assetCatalogue.tileWidth);
  const double T =
      std::max(0.0, gm::div_(getYInResizedSurface(builderView.viewY), assetCatalogue.tileHeight) *
                        assetCatalogue.tileHeight);
  const double R = std::min(
      getChunkRight(), (gm::div_(builderView.viewX + builderView.viewWidth, assetCatalogue.tileWidth) + 1) *
                           assetCatalogue.tileWidth);
  // Three rows further than the view because tiles reach upward. With 16-pixel tiles and a view
  // ending at 128, B is 176; a top piece filed there is drawn from 160 to 176, and its strips
  // reach up to 128.
  const double B =
      std::min(getChunkBottom(),
               (gm::div_(builderView.viewY + builderView.viewHeight, assetCatalogue.tileHeight) + 3) *
                   assetCatalogue.tileHeight);
  // A band's walk starts and ends on the whole walk's rows, with rows to spare for tiles drawn
  // above or below their cells (the perspective strips, a dragged piece's offset).
  constexpr double kBandSpare = 8;
  // Counted in whole rows, so the shortened walk stays aligned with the full one. With T at 0,
  // 16-pixel rows and a band top of 800, 50 - 8 = 42 rows are skipped and the walk ends at 672.
  // The default band gives a huge negative number, which becomes 0.
  const double skipTop =
      std::max(0.0, std::floor((tileBand.top - T) / assetCatalogue.tileHeight) - kBandSpare);
  const double skipBottom =
      std::max(0.0, std::floor((B - tileBand.bottom) / assetCatalogue.tileHeight) - kBandSpare);
  const double bandT = T + skipTop * assetCatalogue.tileHeight,
               bandB = B - skipBottom * assetCatalogue.tileHeight;
  const std::size_t layer = background ? 1 : 0;
  const bool layerOff =
      gm::Value(editorSettings.advancedMode).truthy() && assetCatalogue.layerEnabled.isArray() &&
      layer < assetCatalogue.layerEnabled.arrayLength() && !assetCatalogue.layerEnabled.at(layer).truthy();
  // Mode 2 drops the grid walk and the frames, but the selection walk further down still draws its
  // tiles.
  const bool drawLayer = !(layerOff && tolEq(editorSettings.disabledLayerMode, 2));
  // Without a compiled shader the layer is drawn in its normal colours.
  const bool grey =
      layerOff && tolEq(editorSettings.disabledLayerMode, 0) && gm::shader_is_compiled(gm::shGreyscale);
  if (grey) gm::shader_set(gm::shGreyscale);
  std::vector<Highlight> marks;
  // Right to left and bottom to top, so that the tile above and to the left covers the strip below it.
  if (drawLayer && g) {
    const double stepX = assetCatalogue.tileWidth * z, stepY = assetCatalogue.tileHeight * z;
    double sx = getXInBuilderSurface(R);
    for (double x = R, c = std::trunc(R / 16); !tolLess(x, L);
         x -= assetCatalogue.tileWidth, --c, sx -= stepX) {
      // Starts one tile height above the cell's position, since drawTile wants the top-left
      // corner.
      double sy = getYInBuilderSurface(bandB - assetCatalogue.tileHeight);
      for (double y = bandB, r = std::trunc(bandB / 16); !tolLess(y, bandT);
           y -= assetCatalogue.tileHeight, --r, sy -= stepY) {
        // The loop headers step the room position, the cell index and the surface position
        // together, so skipping a cell here keeps all three matched.
        if (!inGrid(grid, c, r)) continue;
        const gm::Value& cell = g->at(static_cast<std::size_t>(c), static_cast<std::size_t>(r));
        if (!cell.isArray() || cell.arrayLength() < 11 || number(cell, 10) != 0) continue;
        // Drag offsets are in room pixels, so they are added before the conversion to the surface
        // for the fill and multiplied by the zoom for the tile.
        const double dx = number(cell, 8), dy = number(cell, 9), flag = number(cell, 7);
        if (flag > 0 && withMarks)
          fillHighlight(marks, b, getXInBuilderSurface(x + dx),
                        getXInBuilderSurface(x + dx + assetCatalogue.tileWidth) - 1,
                        getYInBuilderSurface(y + dy - assetCatalogue.tileHeight),
                        getYInBuilderSurface(y + dy) - 1, flag);
        drawTile(sx + dx * z, sy + dy * z, number(cell, 6), number(cell, 4), number(cell, 5), background);
      }
    }
  }
  // Dragged tiles whose cells lie outside the walked window, and pasted tiles.
  const double list = b ? b->multiSelectAssetList : -1;
  if (b && b->selectedMultiAssets && gm::listFromHandle(list)) {
    const double n = gm::ds_list_size(list);
    // The list's leading entries are the ones with starting coordinates, so the walk begins after
    // them. Tile entries have to stand behind them to be drawn.
    const double first = gm::listFromHandle(b->multiSelectAssetOrigCoords)
                             ? gm::ds_list_size(b->multiSelectAssetOrigCoords)
                             : 0;
    for (double i = first; i < n; ++i) {
      const gm::Value e = gm::ds_list_find_value(list, i);
      if (!e.isArray() || e.arrayLength() < 4) continue;
      if (tolEq(number(e, 0), background ? 0 : 1)) continue;
      const double w = assetCatalogue.tileWidth * z - 1, h = assetCatalogue.tileHeight * z - 1;
      if (e.at(std::size_t{1}).truthy()) {
        const gm::Value cell = cellOf(grid, number(e, 2), number(e, 3));
        if (!cell.isArray() || cell.arrayLength() < 10) continue;
        const double cx = number(cell, 0), cy = number(cell, 1);
        // The grid walk covers this cell already. Drawing it again would show on half-transparent
        // pieces.
        if (tolLessEq(L, cx) && tolLessEq(cx, R) && tolLessEq(T, cy) && tolLessEq(cy, B)) continue;
        // The drag can bring a far tile into view: a cell at (320, 64) with an offset of -192 is
        // drawn at (128, 48).
        const double x = cx + number(cell, 8), y = cy - assetCatalogue.tileHeight + number(cell, 9);
        if (tolLessEq(x, builderView.viewX - assetCatalogue.tileWidth) ||
            tolLessEq(y, builderView.viewY - assetCatalogue.tileHeight) ||
            !tolLess(x, builderView.viewX + builderView.viewWidth) ||
            !tolLess(y, builderView.viewY + builderView.viewHeight))
          continue;
        const double px = getXInBuilderSurface(x), py = getYInBuilderSurface(y);
        // Fills in this walk do not depend on withMarks; only the frames do.
        if (number(cell, 7) > 0) fillHighlight(marks, b, px, px + w, py, py + h, number(cell, 7));
        drawTile(px, py, number(cell, 6), number(cell, 4), number(cell, 5), background);
      } else if (e.arrayLength() >= 12) {
        // A pasted entry stores its top-left corner, so no tile height is taken off. It gets its
        // fill even when its selected flag is 0.
        const double px = getXInBuilderSurface(number(e, 4)), py = getYInBuilderSurface(number(e, 5));
        fillHighlight(marks, b, px, px + w, py, py + h, number(e, 11));
        drawTile(px, py, number(e, 10), number(e, 8), number(e, 9), background);
      }
    }
  }
  // Frames wait until all tiles are down, because tiles drawn later would cover parts of them.
  if (drawLayer && withMarks && b) {
    constexpr double w = 2;
    for (const Highlight& m : marks) {
      gm::draw_set_colour(tolEq(m.flag, 2) ? b->errorColDark : b->assetIconSelectedColDark);
      gm::draw_set_alpha(1);
      // The side bars include the corners, and the top and bottom bars fit between them. A fill
      // from 48 to 63 gets bars at 46 to 47 and 64 to 65, whatever the zoom.
      gm::draw_rectangle(m.x1 - w, m.y1 - w, m.x1 - 1, m.y2 + w, false);
      gm::draw_rectangle(m.x2 + 1, m.y1 - w, m.x2 + w, m.y2 + w, false);
      gm::draw_rectangle(m.x1, m.y1 - w, m.x2, m.y1 - 1, false);
      gm::draw_rectangle(m.x1, m.y2 + 1, m.x2, m.y2 + w, false);
    }
  }
  // Pairs with shader_set above. Nothing in between returns early, and a return added there would
  // leave later drawing grey.
  if (grey) gm::shader_reset();
}

}  // namespace morvick
