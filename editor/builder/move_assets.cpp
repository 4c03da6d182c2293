/*
 * Drags placed objects and tiles with the mouse, from the press that grabs them to the drop or
 * deletion that ends the move. One run of builderHandleMoveAssets may grab, then moves and tests
 * whatever is being dragged, and then may drop or delete it. Between runs the state lives in
 * objBuilderGlobal: the moving flag, the pointer offsets, the selection list and the start
 * positions. A drop relies on the drag of the same run, which has just written the positions, tile
 * offsets and validity that the drop reads.
 */
#include "editor/builder/move_assets.h"

#include <cmath>
#include <string>
#include <vector>

#include "editor/builder/asset_bar.h"
#include "editor/builder/autotiler.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/delete_assets.h"
#include "editor/builder/move_object_data.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/placement_rules.h"
#include "editor/builder/selection.h"
#include "editor/builder/tile_layers.h"
#include "editor/builder/undo.h"
#include "editor/builder/undo_reverts.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/common/array_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

constexpr double kControlKey = 17;

double num(const gm::Value& v) { return v.isNumber() ? v.asReal() : 0; }
// Slots past the end and values that are not numbers read as 0, so a short entry yields zeros
// instead of failing.
double el(const gm::Value& a, std::size_t i) { return i < a.arrayLength() ? num(a.at(i)) : 0; }

double gridOf(const gm::Value& entry) {
  return el(entry, 0) == 1 ? builderView.bgTileGrid : builderView.tileGrid;
}

// A selection entry with slot 1 set names a grid cell, as [bg, 1, column, row]. With slot 1 clear
// it is a pasted tile that is not in the grid yet and carries its own data in 16 slots.
bool inGridEntry(const gm::Value& entry) {
  return entry.arrayLength() > 1 && entry.at(std::size_t{1}).truthy();
}

bool differs(double a, double b) { return gm::Value(a) != gm::Value(b); }

void shiftBorder(objBuilderGlobal& b, double dx, double dy) {
  b.multiSelectBorderLeft += dx;
  b.multiSelectBorderRight += dx;
  b.multiSelectBorderTop += dy;
  b.multiSelectBorderBottom += dy;
}

// --- The grab ---------------------------------------------------------------

bool maySelectAlone(const objBuilderGlobal& b, const objBuilderPlacedObject& o) {
  const double record = getAssetPropertiesMap(o.category, o.categorySelection);
  // A record without the key counts as selectable; the key has to be there and false to block the
  // object.
  if (recordHas(record, "selectable") && !recordValue(record, "selectable").truthy()) return false;
  if (gm::keyboard_check(kControlKey) || !b.canSelectAsset) return false;
  if (b.brushEnabled && b.brushSize > 1) return false;
  if (b.mouseOnBar || b.mouseOnBrushMenu || mouseOnBuilderPanels(b)) return false;
  // While one of these tutorial flags is set, a single kind of asset can be picked: category 2
  // with selection 10, or category 3 with selection 16. With both set nothing passes.
  if (b.tutorialCanSelectPlacedShieldFace && !(o.category == 2 && o.categorySelection == 10)) return false;
  if (b.tutorialCanSelectPlacedLava && !(o.category == 3 && o.categorySelection == 16)) return false;
  return true;
}

void grabSingle(objBuilderGlobal& b, objBuilderPlacedObject& o, double mx, double my) {
  builderDeselectMultiAssets();
  playSFX(kGrabSound);
  b.selectedMultiAssetsThroughDuplication = false;
  b.selectedObject = 1;
  b.selectedObjectID = o.id();
  // In this tutorial step the object becomes selected but no move begins.
  if (b.tutorialCanSelectPlacedShieldFace) return;
  b.movingObject = true;
  b.movingObjectID = o.id();
  b.movingObjectOrigX = o.x;
  b.movingObjectOrigY = o.y;
  // For a single object the offset is the distance from its position to the pointer. Grabbed at
  // 167 while standing at 160, it is 7, and the drag subtracts it to get back to the position.
  b.movingObjectXOffset = mx - o.x;
  b.movingObjectYOffset = my - o.y;
}

void grab(objBuilderGlobal& b, double mx, double my) {
  const double hit = gm::ds_list_create();
  findBuilderPlacedObjectList(mx, my, hit);
  bool selectionHit = false;
  // The list's order decides: the loop stops at the first object that either belongs to the
  // selection or may be selected alone. Ones that fail both are passed over, so an object further
  // down the list can still be grabbed.
  for (double i = 0, n = gm::ds_list_size(hit); i < n; ++i) {
    const double id = num(gm::ds_list_find_value(hit, i));
    if (id < 0 || !placedObjectAllowedOnLayer(id)) continue;
    // A selected object carries the whole selection, whatever else holds.
    if (b.selectedMultiAssets && gm::ds_list_find_index(b.multiSelectAssetList, id) != -1) {
      selectionHit = true;
      break;
    }
    auto* o = gm::instance<objBuilderPlacedObject>(id);
    if (!o || !maySelectAlone(b, *o)) continue;
    grabSingle(b, *o, mx, my);
    break;
  }
  // A tile of row r is drawn from one tile above r times the tile height, hence the + 1. With
  // 16-pixel tiles a pointer at y 75 gives 4 + 1, and row 5 covers 64 to 80.
  const double column = scriptDiv(mx, assetCatalogue.tileWidth),
               row = scriptDiv(my, assetCatalogue.tileHeight) + 1;
  if (b.selectedMultiAssets && !selectionHit &&
      mouseInsideSection(getXInBuilderSurface(b.multiSelectBorderLeft),
                         getYInBuilderSurface(b.multiSelectBorderTop - assetCatalogue.tileHeight),
                         getXInBuilderSurface(b.multiSelectBorderRight),
                         getYInBuilderSurface(b.multiSelectBorderBottom)) &&
      isTileMultiSelected(column, row))
    selectionHit = true;
  // For a group the offsets are the pointer's own coordinates, so subtracting them later gives the
  // distance travelled rather than a position as for a single object.
  if (selectionHit) {
    b.movingObject = true;
    b.movingObjectXOffset = mx;
    b.movingObjectYOffset = my;
    b.selectedMultiAssetsThroughDuplication = false;
  }
  // The group is let go when the press meets no object at all and no selected tile. An object that
  // was hit but refused leaves the selection standing.
  if (gm::ds_list_empty(hit) && !b.mouseOnCopyIcon && b.selectedMultiAssets &&
      !isTileMultiSelected(column, row))
    builderDeselectMultiAssets();
  gm::ds_list_destroy(hit);
}

// --- The drag ---------------------------------------------------------------

struct Step {
  // Without a group, count is 1 and asset() ignores its index.
  bool multi;
  double count;
  double mx, my;
  double left, right, top, bottom;  // the chunk
  // A Step is built anew for each run, so one bad position does not outlast the run it was found
  // in.
  bool valid = true;

  gm::Value asset(const objBuilderGlobal& b, double i) const {
    return multi ? gm::ds_list_find_value(b.multiSelectAssetList, i) : gm::Value(b.movingObjectID);
  }
};

// ANDs the step's validity with a test that runs only while it still holds.
template <class Test>
void require(Step& s, Test&& test) {
  // Tests after the first failure are skipped. Anything that must happen regardless, such as
  // moving the asset, therefore belongs outside the test.
  if (s.valid) s.valid = test();
}

void dragTiles(objBuilderGlobal& b, Step& s, double i, gm::Value entry) {
  // The travel is floored to whole tiles: with 16-pixel tiles, 20 pixels give 16 and -5 give -16.
  const double offX =
      gm::floor((s.mx - b.movingObjectXOffset) / assetCatalogue.tileWidth) * assetCatalogue.tileWidth;
  const double offY =
      gm::floor((s.my - b.movingObjectYOffset) / assetCatalogue.tileHeight) * assetCatalogue.tileHeight;
  const double left = el(entry, 2) * assetCatalogue.tileWidth + offX,
               top = el(entry, 3) * assetCatalogue.tileHeight + offY - assetCatalogue.tileHeight;
  if (inGridEntry(entry)) {
    const double grid = gridOf(entry);
    gm::Value cell = tileGridCell(grid, el(entry, 2), el(entry, 3));
    if (!cell.isArray()) return;
    // The tile stays in its old cell during the drag; slots 8 and 9 hold its pixel offset, which
    // dropGridTile later turns into a new cell.
    cell.setAt(8, offX);
    cell.setAt(9, offY);
    gm::ds_grid_set(grid, el(entry, 2), el(entry, 3), cell);
    require(s, [&] {
      return builderCheckCanPlaceObj(left, left + assetCatalogue.tileWidth, top,
                                     top + assetCatalogue.tileHeight, el(cell, 2), el(cell, 3));
    });
    return;
  }
  if (entry.arrayLength() < 16) return;
  // A pasted tile has no cell to hold an offset, so its entry keeps the target's left and top
  // edges in slots 4 and 5, worked out from its source cell in slots 2 and 3.
  entry.setAt(4, left);
  entry.setAt(5, top);
  gm::ds_list_set(b.multiSelectAssetList, i, entry);
  const bool before = s.valid;
  require(s, [&] {
    return builderCheckCanPlaceObj(left, left + assetCatalogue.tileWidth, top,
                                   top + assetCatalogue.tileHeight, el(entry, 6), el(entry, 7));
  });
  // Reported for the tile that turned the step invalid, not for those after it.
  if (before && !s.valid) {
    const gm::Value id = recordValue(getAssetPropertiesMap(el(entry, 6), el(entry, 7)), "id");
    gm::show_debug_message("Cannot place because of " + (id.isString() ? id.asString() : std::string()));
  }
}

void dragObject(objBuilderGlobal& b, Step& s, double i, objBuilderPlacedObject& o) {
  const double record = getAssetPropertiesMap(o.category, o.categorySelection);
  const double oldX = o.x, oldY = o.y;
  if (s.multi) {
    // Group positions are computed from where the move began, not from the last run, so rounding
    // does not build up. An asset without a start entry falls back to the single object's start.
    double startX = b.movingObjectOrigX, startY = b.movingObjectOrigY;
    if (i < gm::ds_list_size(b.multiSelectAssetOrigCoords)) {
      const gm::Value start = gm::ds_list_find_value(b.multiSelectAssetOrigCoords, i);
      startX = el(start, 0), startY = el(start, 1);
    }
    // Flooring matches dragTiles: for starts on the tile grid, objects and tiles of one group step
    // over at the same moment. From 160 with a travel of 20, 180 floors to 176, a step of 16 like
    // the tiles'. Rounding here would pull the group apart.
    o.x = gm::floor((s.mx - b.movingObjectXOffset + startX) / assetCatalogue.tileWidth) *
          assetCatalogue.tileWidth;
    o.y = gm::floor((s.my - b.movingObjectYOffset + startY) / assetCatalogue.tileHeight) *
          assetCatalogue.tileHeight;
  } else {
    // A lone object snaps to the nearest tile instead: a wanted x of 183 is 11.4 tiles and gives
    // 176, while 185 gives 192.
    o.x = gm::round((s.mx - b.movingObjectXOffset) / assetCatalogue.tileWidth) * assetCatalogue.tileWidth;
    o.y = gm::round((s.my - b.movingObjectYOffset) / assetCatalogue.tileHeight) * assetCatalogue.tileHeight;
  }
  // This is the step since the previous run, not the whole travel, because the anchor and path
  // points below have already followed the earlier steps.
  const double dx = o.x - oldX, dy = o.y - oldY;
  if (recordHas(record, "anchorPointType")) {
    o.anchorX += dx;
    o.anchorY += dy;
    require(s, [&] {
      return gm::Value(s.left) <= gm::Value(o.anchorX) && gm::Value(o.anchorX) <= gm::Value(s.right) &&
             gm::Value(s.top) <= gm::Value(o.anchorY) && gm::Value(o.anchorY) <= gm::Value(s.bottom);
    });
  }
  if (recordHas(record, "path") && gm::listFromHandle(o.path)) {
    for (double j = 0, n = gm::ds_list_size(o.path); j < n; ++j) {
      const gm::Value p = gm::ds_list_find_value(o.path, j);
      const double px = el(p, 0) + dx, py = el(p, 1) + dy;
      // The point is replaced before it is tested, so the whole path keeps its shape even when the
      // step is already invalid.
      gm::ds_list_replace(o.path, j, gm::Value::array({px, py}));
      require(s, [&] {
        // The vertical limits sit one tile lower than the chunk's edges. With 16-pixel tiles and
        // the chunk's top at 0, the smallest y allowed is 16. The point must leave room for the
        // object's full mask on the right and below.
        return gm::Value(px) >= gm::Value(s.left) &&
               gm::Value(px + o.maskWidth * assetCatalogue.tileWidth) <= gm::Value(s.right) &&
               gm::Value(py) >= gm::Value(s.top + assetCatalogue.tileHeight) &&
               gm::Value(py + o.maskHeight * assetCatalogue.tileHeight) <=
                   gm::Value(s.bottom + assetCatalogue.tileHeight);
      });
    }
  }
}

// Moves and tests every dragged asset, then marks them all by the outcome.
void drag(objBuilderGlobal& b, Step& s) {
  for (double i = 0; i < s.count; ++i) {
    const gm::Value a = s.asset(b, i);
    if (a.isArray()) {
      dragTiles(b, s, i, a);
    } else if (auto* o = gm::instance<objBuilderPlacedObject>(a)) {
      dragObject(b, s, i, *o);
    }
  }
  // Objects are tested in a second pass, once the whole group has moved; testing in the first pass
  // would run while later members still stood at their previous places.
  for (double i = 0; i < s.count; ++i) {
    auto* o = gm::instance<objBuilderPlacedObject>(s.asset(b, i));
    if (!o) continue;
    const double left = o->x + o->maskOriginXOffset, top = o->y + o->maskOriginYOffset;
    require(s, [&] {
      return builderCheckCanPlaceObj(left, left + o->maskWidth * assetCatalogue.tileWidth, top,
                                     top + o->maskHeight * assetCatalogue.tileHeight, o->category,
                                     o->categorySelection, o->id());
    });
  }
  // One verdict covers the group, so the marks wait until every test is done: a single misplaced
  // asset marks all of them as 2. Cells keep the mark in slot 7, pasted tiles in slot 11.
  const double state = s.valid ? 1 : 2;
  for (double i = 0; i < s.count; ++i) {
    gm::Value a = s.asset(b, i);
    if (a.isArray()) {
      if (inGridEntry(a)) {
        gm::Value cell = tileGridCell(gridOf(a), el(a, 2), el(a, 3));
        if (!cell.isArray()) continue;
        cell.setAt(7, state);
        gm::ds_grid_set(gridOf(a), el(a, 2), el(a, 3), cell);
      } else if (a.arrayLength() >= 16) {
        a.setAt(11, state);
        gm::ds_list_set(b.multiSelectAssetList, i, a);
      }
    } else if (auto* o = gm::instance<objBuilderPlacedObject>(a)) {
      o->drawBackgroundMask = true;
      o->drawBackgroundMaskColor = s.valid ? b.assetIconSelectedCol : b.errorCol;
      o->drawBackgroundMaskOutlineColor = s.valid ? b.assetIconSelectedColDark : b.errorColDark;
      o->drawBackgroundMaskAlpha = 0.5;
    }
  }
}

// --- The drop ---------------------------------------------------------------

// Per dragged asset: where it stood (pixels for an object, the cell for a
// tile) and what it is now (the instance, or [bg, in grid, column, row] of
// the cell it took); -4 for a grid tile entry whose cell is empty.
struct Dropped {
  std::vector<double> origX, origY;
  std::vector<gm::Value> asset;
  std::vector<gm::Value> movedTiles;  // [bg, new column, new row, cell, old column, old row, replaced]
  // The handle of a ds list that collectDrop creates; commitDrop either gives it to the undo stack
  // or destroys it.
  double undoEntry = -1;
};

bool pasted(const objBuilderGlobal& b) {
  return b.selectedMultiAssets && b.selectedMultiAssetsThroughDuplication;
}

void dropSound(const objBuilderGlobal& b, const Step& s) {
  bool play = b.selectedMultiAssetsThroughDuplication;
  const gm::Value first = s.asset(b, 0);
  if (!s.multi) {
    const auto* o = gm::instance<objBuilderPlacedObject>(first);
    play = play || (o && (differs(o->x, b.movingObjectOrigX) || differs(o->y, b.movingObjectOrigY)));
  } else if (!first.isArray() && gm::ds_list_size(b.multiSelectAssetOrigCoords) > 0) {
    const auto* o = gm::instance<objBuilderPlacedObject>(first);
    const gm::Value start = gm::ds_list_find_value(b.multiSelectAssetOrigCoords, 0);
    play = play || (o && (differs(o->x, el(start, 0)) || differs(o->y, el(start, 1))));
  }
  if (play) playSFX(kDropSound);
}

void dropGridTile(objBuilderGlobal& b, Dropped& d, std::size_t i, const gm::Value& e) {
  const double grid = gridOf(e), c = el(e, 2), r = el(e, 3);
  gm::Value cell = tileGridCell(grid, c, r);
  if (!cell.isArray()) {
    d.asset[i] = -4;
    return;
  }
  // The drag offset is turned into cells and cleared, or the next drag would start from it. From
  // column 10 with an offset of 32 and 16-pixel tiles, the tile lands in column 12.
  const double dx = el(cell, 8), dy = el(cell, 9);
  cell.setAt(8, 0);
  cell.setAt(9, 0);
  const double nc = c + scriptDiv(dx, assetCatalogue.tileWidth),
               nr = r + scriptDiv(dy, assetCatalogue.tileHeight);
  cell.setAt(0, nc * assetCatalogue.tileWidth);
  cell.setAt(1, nr * assetCatalogue.tileHeight);
  if (i == 0 && (differs(nc, c) || differs(nr, r))) playSFX(kDropSound);
  d.origX[i] = c, d.origY[i] = r;
  d.asset[i] = gm::Value::array({e.at(std::size_t{0}), 1, nc, nr});
  const gm::Value replaced = tileGridCell(grid, nc, nr);
  // The old cell is emptied now, but the new one is filled only in commitDrop. Suppose a group
  // moves one column right, with tiles in columns 5 and 6: writing the first into 6 at once would
  // overwrite the second before its turn came.
  gm::ds_grid_set(grid, c, r, -4);
  d.movedTiles.push_back(gm::Value::array(
      {e.at(std::size_t{0}), nc, nr, cell, c, r, replaced.isArray() ? replaced : gm::Value(-4)}));
  gm::ds_list_set(b.multiSelectAssetList, static_cast<double>(i),
                  gm::Value::array({e.at(std::size_t{0}), 1, nc, nr}));
  // The border follows the first asset alone, as the group moves as one; shifting it per asset
  // would add the same distance several times.
  if (i == 0) shiftBorder(b, (nc - c) * assetCatalogue.tileWidth, (nr - r) * assetCatalogue.tileHeight);
}

void dropPastedTile(objBuilderGlobal& b, Dropped& d, std::size_t i, const gm::Value& e) {
  const double grid = gridOf(e), background = el(e, 0) == 1 ? 1 : 0;
  // Slot 5 is the top edge, one tile above the row's own y. A top of 64 with 16-pixel tiles gives
  // y 80 and so row 5.
  const double x = el(e, 4), y = el(e, 5) + assetCatalogue.tileHeight;
  const double category = el(e, 6), selection = el(e, 7);
  const double column = scriptDiv(x, assetCatalogue.tileWidth), row = scriptDiv(y, assetCatalogue.tileHeight);
  // Must be read before the tile is placed, since it is what undo needs to bring back the tile
  // that stood there.
  const gm::Value previous = tileGridCell(grid, column, row);
  builderPlaceTile(x, y, category, selection, getAssetPropertiesMap(category, selection));
  // Slots 13 to 15 carry over to the placed cell only when slot 12 is set; the cell is read again
  // because the placement has just filled it.
  if (e.at(std::size_t{12}).truthy()) {
    gm::Value cell = tileGridCell(grid, column, row);
    if (cell.isArray() && cell.arrayLength() >= 14) {
      cell.setAt(10, 1);
      cell.setAt(11, e.at(std::size_t{13}));
      cell.setAt(12, e.at(std::size_t{14}));
      cell.setAt(13, e.at(std::size_t{15}));
      gm::ds_grid_set(grid, column, row, cell);
    }
  }
  gm::ds_list_add(d.undoEntry, gm::Value::array({undoKindNumber(tilePlacedKind(background)), column, row}));
  if (previous.isArray())
    gm::ds_list_add(d.undoEntry, arrayAddAtStart(undoKindNumber(tileDeletedKind(background)), previous));
  d.origX[i] = el(e, 2), d.origY[i] = el(e, 3);
  // Slot 1 is 0 here but 1 in the selection entry below. The 0 tells commitDrop that no movedTiles
  // record belongs to this tile, while the selection must treat it as a grid tile from now on.
  d.asset[i] = gm::Value::array({e.at(std::size_t{0}), 0, column, row});
  gm::ds_list_set(b.multiSelectAssetList, static_cast<double>(i),
                  gm::Value::array({e.at(std::size_t{0}), 1, column, row}));
  gm::Value cell = tileGridCell(grid, column, row);
  if (cell.isArray()) {
    cell.setAt(7, 1);
    gm::ds_grid_set(grid, column, row, cell);
  }
  if (i == 0)
    shiftBorder(b, (column - el(e, 2)) * assetCatalogue.tileWidth,
                (row - el(e, 3)) * assetCatalogue.tileHeight);
}

// The drop's first half: every old tile cell emptied, pasted tiles placed,
// the selection's entries, start positions and border at the new place.
Dropped collectDrop(objBuilderGlobal& b, const Step& s) {
  const auto n = static_cast<std::size_t>(s.count);
  Dropped d{
      std::vector<double>(n), std::vector<double>(n), std::vector<gm::Value>(n), {}, gm::ds_list_create()};
  const double m = gm::ds_list_size(b.multiSelectAssetOrigCoords);
  for (std::size_t i = 0; i < n; ++i) {
    const double index = static_cast<double>(i);
    // These defaults serve a single object and group members without a start entry; the tile
    // helpers replace them with cell coordinates.
    d.origX[i] = b.movingObjectOrigX, d.origY[i] = b.movingObjectOrigY;
    if (s.multi && index < m) {
      const gm::Value start = gm::ds_list_find_value(b.multiSelectAssetOrigCoords, index);
      d.origX[i] = el(start, 0), d.origY[i] = el(start, 1);
    }
    const gm::Value e = s.asset(b, index);
    d.asset[i] = e;
    if (!s.multi) {
      // A single object that vanished during the drag becomes -4, which commitDrop passes over.
      if (!gm::instance_exists(e)) d.asset[i] = -4;
      continue;
    }
    if (e.isArray()) {
      if (inGridEntry(e)) {
        dropGridTile(b, d, i, e);
      } else if (e.arrayLength() >= 16) {
        dropPastedTile(b, d, i, e);
      } else {
        d.asset[i] = -4;
      }
      continue;
    }
    const auto* o = gm::instance<objBuilderPlacedObject>(e);
    if (!o) {
      d.asset[i] = -4;
      continue;
    }
    // The old start was copied into d above; overwriting it lets the next drag of this group begin
    // from the new place.
    if (index < m) gm::ds_list_set(b.multiSelectAssetOrigCoords, index, gm::Value::array({o->x, o->y}));
    if (i == 0) shiftBorder(b, o->x - d.origX[0], o->y - d.origY[0]);
  }
  return d;
}

// The drop's second half: tiles into their new cells, the objects' data, one
// undo entry, and the tiles retiled at both places.
void commitDrop(objBuilderGlobal& b, Dropped& d) {
  // By now every old cell has been emptied, so tiles may land in cells that other members of the
  // group have left.
  for (const gm::Value& r : d.movedTiles)
    gm::ds_grid_set(el(r, 0) == 1 ? builderView.bgTileGrid : builderView.tileGrid, std::trunc(el(r, 1)),
                    std::trunc(el(r, 2)), r.at(std::size_t{3}));
  const bool fromPaste = pasted(b);
  // k advances only for assets with slot 1 set, and dropGridTile adds one record for exactly
  // those, so the two lists stay in step. A new kind of asset must keep that pairing.
  std::size_t k = 0;
  for (std::size_t i = 0; i < d.asset.size(); ++i) {
    const gm::Value& a = d.asset[i];
    if (a.isArray()) {
      if (!inGridEntry(a)) continue;
      const gm::Value& r = d.movedTiles[k++];
      if (!fromPaste)
        gm::ds_list_add(d.undoEntry,
                        gm::Value::array({undoKindNumber(tileMovedKind(el(r, 0) == 1)), r.at(std::size_t{4}),
                                          r.at(std::size_t{5}), r.at(std::size_t{1}), r.at(std::size_t{2}),
                                          r.at(std::size_t{6})}));
    } else if (a != gm::Value(-4)) {
      // For a pasted group the data still moves, but no move is recorded, as there is no earlier
      // place to return to.
      moveObjectData(d.origX[i], d.origY[i], num(a), true);
      if (!fromPaste)
        gm::ds_list_add(d.undoEntry,
                        gm::Value::array({undoKindNumber(UndoKind::moved), a, d.origX[i], d.origY[i]}));
    }
  }
  // Whether the drop moved anything is the first asset's to say (one whose empty cell was skipped has no
  // say).
  bool moved = false;
  for (std::size_t i = 0; i < d.asset.size(); ++i) {
    const gm::Value& a = d.asset[i];
    if (a == gm::Value(-4)) continue;
    if (a.isArray()) {
      moved = differs(d.origX[i], el(a, 2)) || differs(d.origY[i], el(a, 3));
    } else {
      const auto* o = gm::instance<objBuilderPlacedObject>(a);
      // An object that no longer exists counts as moved.
      moved = !o || differs(d.origX[i], o->x) || differs(d.origY[i], o->y);
    }
    break;
  }
  // A pasted group's entry holds its tiles' placements: it counts wherever the group lands.
  if ((moved || fromPaste) && !gm::ds_list_empty(d.undoEntry)) {
    addListToUndoStack(d.undoEntry);
  } else {
    gm::ds_list_destroy(d.undoEntry);
  }
  // Retiling waits for the grid to be complete, so that pieces are chosen from the final
  // neighbours. The new cell is done first, then the surroundings of the place the tile came from,
  // whose coordinates are cells and are scaled to pixels here.
  for (std::size_t i = 0; i < d.asset.size(); ++i) {
    const gm::Value& a = d.asset[i];
    if (!a.isArray()) continue;
    const gm::Value cell = tileGridCell(gridOf(a), el(a, 2), el(a, 3));
    if (!cell.isArray()) continue;
    const double category = el(cell, 2), selection = el(cell, 3);
    autotileTile(std::trunc(el(a, 2)) * assetCatalogue.tileWidth,
                 std::trunc(el(a, 3)) * assetCatalogue.tileHeight, category, selection, true);
    retileSurroundingTiles(d.origX[i] * assetCatalogue.tileWidth, d.origY[i] * assetCatalogue.tileHeight,
                           category, selection);
  }
}

void drop(objBuilderGlobal& b, const Step& s) {
  // Has to run before collectDrop, which overwrites the start positions this compares with.
  dropSound(b, s);
  // The hook may be unset, so it is tested before being called.
  if (builderLinks.tutorialExists && builderLinks.tutorialExists() && b.selectedMultiAssets)
    b.tutorialMovedMultiAssets = true;
  Dropped d = collectDrop(b, s);
  commitDrop(b, d);
}

// --- Deleting during a move -------------------------------------------------

// The moved assets go, each object first put back where the move began
// (with its anchor and path points), as one undo entry.
void deleteMoved(objBuilderGlobal& b, const Step& s) {
  const double list = gm::ds_list_create();
  bool metObject = false;
  for (double i = 0; i < s.count; ++i) {
    const gm::Value a = s.asset(b, i);
    if (a.isArray()) {
      // Pasted tiles were never put into the grid, so there is nothing to delete or record.
      if (!inGridEntry(a)) continue;
      const bool background = el(a, 0) == 1;
      const double grid = background ? builderView.bgTileGrid : builderView.tileGrid;
      gm::Value cell = tileGridCell(grid, el(a, 2), el(a, 3));
      if (!cell.isArray()) continue;
      // The drag offset is cleared before the undo record is taken, and the record before the tile
      // goes; otherwise undo would bring back a shifted tile or find an empty cell.
      cell.setAt(8, 0);
      cell.setAt(9, 0);
      gm::ds_grid_set(grid, el(a, 2), el(a, 3), cell);
      const gm::Value action = getTileUndoArray(el(a, 2), el(a, 3), background);
      deleteTile(el(a, 2), el(a, 3), background);
      gm::ds_list_add(list, action);
      continue;
    }
    if (a == gm::Value(-4)) continue;  // no instance: nothing to put back or record
    metObject = true;
    if (auto* o = gm::instance<objBuilderPlacedObject>(a)) {
      double toX = b.movingObjectOrigX, toY = b.movingObjectOrigY;
      if (s.multi && i < gm::ds_list_size(b.multiSelectAssetOrigCoords)) {
        const gm::Value orig = gm::ds_list_find_value(b.multiSelectAssetOrigCoords, i);
        toX = el(orig, 0), toY = el(orig, 1);
      }
      // Taken before the position is reset. An object dragged from 160 to 192 gives -32, which
      // returns the anchor and path points along with it.
      const double dx = toX - o->x, dy = toY - o->y;
      if (o->hasAnchor) {
        o->anchorX += dx;
        o->anchorY += dy;
      }
      if (o->hasPath && gm::listFromHandle(o->path)) {
        for (double j = 0, n = gm::ds_list_size(o->path); j < n; ++j) {
          const gm::Value p = gm::ds_list_find_value(o->path, j);
          gm::ds_list_replace(o->path, j, gm::Value::array({el(p, 0) + dx, el(p, 1) + dy}));
        }
      }
      o->x = toX, o->y = toY;
    }
    // Runs after the object is back at its start, so that what goes into the list describes that
    // place and not the one under the pointer.
    builderDeleteAssetInto(list, num(a));
  }
  if (!gm::ds_list_empty(list)) playSFX(kDeleteSound);
  // Deleting a paste is not an action to undo, as the group was never dropped, so the collected
  // list is discarded.
  if (pasted(b)) {
    gm::ds_list_destroy(list);
    // The paste's own entry goes with it, unless it has left the stack.
    if (metObject) withdrawPasteEntry();
  } else if (gm::ds_list_empty(list)) {
    gm::ds_list_destroy(list);
  } else {
    addListToUndoStack(list);
  }
  b.movingObject = false;
  // The list is cleared while the flag still says that a group is selected; the flag is reset
  // last.
  if (b.selectedMultiAssets) gm::ds_list_clear(b.multiSelectAssetList);
  b.selectedObject = 0;
  b.selectedMultiAssets = false;
}

}  // namespace

void builderHandleMoveAssets() {
  objBuilderGlobal* b = builder();
  if (!b) return;
  // Tutorial steps may open moving while the editor is otherwise locked.
  if (!(builderSession.canUseEditor || (b->tutorialCanMultiSelect && b->selectedMultiAssets) ||
        b->tutorialCanSelectPlacedShieldFace || b->tutorialCanSelectPlacedLava))
    return;
  const double mx = gm::round(getXInResizedSurface(gm::mouse_x()));
  const double my = gm::round(getYInResizedSurface(gm::mouse_y()));
  // The grab is tried before the drop. The press that drops a pasted group finds movingObject
  // still true, so it cannot grab something in the same run.
  if (!b->movingObject && gm::mouse_check_button_pressed(gm::mb_left)) grab(*b, mx, my);
  if (b->movingObject) {
    b->canDrawSelectedAsset = false;
    Step s{b->selectedMultiAssets,
           b->selectedMultiAssets ? gm::ds_list_size(b->multiSelectAssetList) : 1,
           mx,
           my,
           getChunkLeft(),
           getChunkRight(),
           getChunkTop(),
           getChunkBottom()};
    drag(*b, s);
    // A paste follows the pointer with no button held and lands on a press; an ordinary drag lands
    // when the button is up. Let go over an invalid place, the asset stays attached and drops in
    // the first run that finds it valid, unless it is deleted before that.
    const bool ends =
        pasted(*b) ? gm::mouse_check_button_pressed(gm::mb_left) : !gm::mouse_check_button(gm::mb_left);
    if (ends && s.valid) {
      // Cleared before the drop; drop itself reads the selection and paste flags, which are left
      // as they were.
      b->movingObject = false;
      drop(*b, s);
    } else if (gm::mouse_check_button_pressed(gm::mb_right) || gm::keyboard_check_pressed(kDeleteKey)) {
      deleteMoved(*b, s);
    }
  }
  // A false value therefore blocks grabbing for one full run at most, and has to be set again to
  // go on blocking.
  b->canSelectAsset = true;
}

}  // namespace morvick
