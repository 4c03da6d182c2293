/*
 * Turns the builder's selection into entries of a copy buffer kept in builderSession, and those
 * entries back into a dragged group. Copying reads objects through snapshots and tiles straight
 * from their grids. Pasting leaves the buffer as it is, so one copy can be pasted repeatedly.
 * Pasted objects exist in the room at once, while pasted tiles live only as records in the
 * multi-selection list. The buffer owns the options maps in its snapshots, so it must be emptied
 * through clearCopiedAssetList and not by clearing the list alone.
 */
#include "editor/builder/copy_paste.h"

#include <algorithm>
#include <vector>

#include "editor/builder/asset_snapshot.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/tile_layers.h"
#include "editor/builder/undo.h"
#include "editor/builder/undo_reverts.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

constexpr double kControlKey = 17;

double num(const gm::Value& v) { return v.isNumber() ? v.asReal() : 0; }
// An index past the end reads as 0, as does an element that is not a number, so short arrays need
// no check by the caller.
double el(const gm::Value& a, std::size_t i) { return i < a.arrayLength() ? num(a.at(i)) : 0; }

// The options map of an asset snapshot; tile entries own nothing.
void freeCopyEntry(const gm::Value& entry) {
  // An array in element 0 marks a tile entry, which holds no map to free.
  if (!entry.isArray() || entry.arrayLength() < 6 || entry.at(std::size_t{0}).isArray()) return;
  const gm::Value& map = entry.at(std::size_t{5});
  if (map.isNumber()) dsMapDestroySafe(map);
}

// The tile entry of a selected tile; an empty cell (a pasted tile whose
// source has gone) gives none, as it would read as an asset snapshot.
void copyTile(const gm::Value& reference) {
  // The reference is [layer, flag, column, row]. Pasted tile records start with the same four
  // places, so a group that is still being carried can be copied too.
  const gm::Value& layer = reference.at(std::size_t{0});
  const double grid = layer == gm::Value(1) ? builderView.bgTileGrid : builderView.tileGrid;
  const gm::Value cell = tileGridCell(grid, el(reference, 2), el(reference, 3));
  if (!cell.isArray()) return;
  gm::ds_list_add(builderSession.copiedAssetList, gm::Value::array({cell, layer}));
}

// A tile entry as a member of the pasted group: [layer, 0, column, row, the
// cell without its drag offsets, with the selected flag set].
gm::Value pastedTileRecord(const gm::Value& cell, const gm::Value& layer) {
  // Elements that a shorter cell lacks become 0, so the record has 16 elements whatever the cell's
  // length.
  const auto c = [&](std::size_t i) { return i < cell.arrayLength() ? cell.at(i) : gm::Value(0); };
  // Cell elements 7 to 9 are not carried over: the 1 stands in for element 7, and 10 to 13 follow
  // directly. With 16-pixel tiles, a cell at (112, 80) gives column 7 and row 5.
  return gm::Value::array({layer, 0, scriptDiv(el(cell, 0), assetCatalogue.tileWidth),
                           scriptDiv(el(cell, 1), assetCatalogue.tileHeight), c(0), c(1), c(2), c(3), c(4),
                           c(5), c(6), 1, c(10), c(11), c(12), c(13)});
}

void clearSelectedFlags() {
  // The size of tileGrid bounds the walk over both grids, so they have to be equally large for
  // each cell to be reached.
  const double width = gm::ds_grid_width(builderView.tileGrid),
               height = gm::ds_grid_height(builderView.tileGrid);
  for (const double grid : {builderView.bgTileGrid, builderView.tileGrid}) {
    for (double column = 0; column < width; ++column) {
      for (double row = 0; row < height; ++row) {
        gm::Value cell = tileGridCell(grid, column, row);
        // Element 7 is the selected flag; a shorter cell has none to clear.
        if (!cell.isArray() || cell.arrayLength() < 8) continue;
        cell.setAt(7, 0);
        gm::ds_grid_set(grid, column, row, cell);
      }
    }
  }
}

// The smallest rectangle around the boxes added so far. It starts inside out, so the first add
// sets all four sides; this holds for coordinates within a million either way.
struct Border {
  double left = 1000000, right = -1000000, top = 1000000, bottom = -1000000;
  void add(double l, double r, double t, double b) {
    left = std::min(left, l), right = std::max(right, r);
    top = std::min(top, t), bottom = std::max(bottom, b);
  }
};

}  // namespace

void clearCopiedAssetList() {
  gm::List* buffer = gm::listFromHandle(builderSession.copiedAssetList);
  if (!buffer) return;
  // The maps go first, since clearing the list drops the only handles the buffer has to them.
  for (std::size_t i = 0, n = buffer->size(); i < n; ++i) freeCopyEntry((*buffer)[i]);
  gm::ds_list_clear(builderSession.copiedAssetList);
}

void destroyCopiedAssetList() {
  clearCopiedAssetList();
  dsListDestroySafe(builderSession.copiedAssetList);
  builderSession.copiedAssetList = -1;
}

void copySelectedAssets() {
  const objBuilderGlobal* b = builder();
  // This check comes before the clearing below, so pressing copy with nothing selected keeps the
  // earlier copy. A multi-selection with an empty list does pass and empties the buffer.
  if (!b || (!gm::Value(b->selectedObject).truthy() && !b->selectedMultiAssets)) return;
  if (!gm::listFromHandle(builderSession.copiedAssetList)) return;
  clearCopiedAssetList();
  std::vector<gm::Value> members;
  if (b->selectedMultiAssets) {
    for (double i = 0, n = gm::ds_list_size(b->multiSelectAssetList); i < n; ++i)
      members.push_back(gm::ds_list_find_value(b->multiSelectAssetList, i));
  } else {
    members.emplace_back(b->selectedObjectID);
  }
  for (const gm::Value& member : members) {
    if (member.isArray()) {
      if (member.arrayLength() >= 4) copyTile(member);
      continue;
    }
    const gm::Value snapshot = getDeletedAssetPropertiesArray(num(member));
    // Pasting and freeing both read the map in element 5, so only a complete snapshot is stored.
    if (snapshot.arrayLength() == 6) gm::ds_list_add(builderSession.copiedAssetList, snapshot);
  }
}

void pasteCopiedAssets() {
  objBuilderGlobal* b = builder();
  if (!b || !gm::listFromHandle(builderSession.copiedAssetList) ||
      gm::ds_list_empty(builderSession.copiedAssetList))
    return;
  // A paste sets this flag itself, so a second paste has to wait until the first group is dropped.
  if (b->movingObject) return;
  std::vector<gm::Value> pasted;
  for (double i = 0, n = gm::ds_list_size(builderSession.copiedAssetList); i < n; ++i) {
    const gm::Value e = gm::ds_list_find_value(builderSession.copiedAssetList, i);
    if (!e.isArray() || e.arrayLength() < 2) continue;
    if (e.at(std::size_t{0}).isArray()) {
      pasted.push_back(pastedTileRecord(e.at(std::size_t{0}), e.at(std::size_t{1})));
      continue;
    }
    if (e.arrayLength() < 6) continue;
    // A place the chunk no longer has (made smaller since the copy) takes nothing.
    const double placed = placeAssetSnapshot(el(e, 1), el(e, 2), el(e, 3), el(e, 4), el(e, 5), false);
    // Only ids of objects that exist are collected; the loops below dereference them.
    if (gm::instance_exists(placed)) pasted.emplace_back(placed);
  }
  // Nothing that could be pasted: no empty group is carried.
  if (pasted.empty()) return;
  // The old selection is given up only here, once something was pasted, so a paste that yields
  // nothing leaves it intact.
  gm::ds_list_clear(b->multiSelectAssetList);
  gm::ds_list_clear(b->multiSelectAssetOrigCoords);
  // Objects are listed before tiles because only objects get an origin. Index i in
  // multiSelectAssetOrigCoords then belongs to index i in multiSelectAssetList.
  for (const gm::Value& a : pasted) {
    if (a.isArray()) continue;
    const auto* o = gm::instance<objBuilderPlacedObject>(a);
    gm::ds_list_add(b->multiSelectAssetList, a);
    gm::ds_list_add(b->multiSelectAssetOrigCoords, gm::Value::array({o->x, o->y}));
  }
  for (const gm::Value& a : pasted)
    if (a.isArray()) gm::ds_list_add(b->multiSelectAssetList, a);
  gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { o.drawBackgroundMask = false; });
  clearSelectedFlags();
  // The single selection is dropped, since the pasted group replaces it.
  b->selectedObject = 0;
  b->selectedObjectID = -4;
  b->selectedMultiAssets = true;
  b->selectedMultiAssetsThroughDuplication = true;
  Border border;
  for (const gm::Value& a : pasted) {
    if (a.isArray()) {
      const double left = el(a, 2) * assetCatalogue.tileWidth, top = el(a, 3) * assetCatalogue.tileHeight;
      border.add(left, left + assetCatalogue.tileWidth, top, top + assetCatalogue.tileHeight);
    } else if (const auto* o = gm::instance<objBuilderPlacedObject>(a)) {
      // An object's box starts at its mask, which may be offset from its position, and is measured
      // in whole tiles.
      const double left = o->x + o->maskOriginXOffset, top = o->y + o->maskOriginYOffset;
      border.add(left, left + o->maskWidth * assetCatalogue.tileWidth, top,
                 top + o->maskHeight * assetCatalogue.tileHeight);
    }
  }
  b->multiSelectBorderLeft = border.left, b->multiSelectBorderRight = border.right;
  b->multiSelectBorderTop = border.top, b->multiSelectBorderBottom = border.bottom;
  b->movingObject = true;
  const double mx = gm::round(getXInResizedSurface(gm::mouse_x()));
  const double my = gm::round(getYInResizedSurface(gm::mouse_y()));
  const double cx = border.left + (border.right - border.left) / 2;
  const double cy = border.top + (border.bottom - border.top) / 2;
  // The shift from the group's centre to the mouse is rounded to whole tiles, so the group stays
  // aligned to the grid. With a border from 64 to 80 and the mouse at 200, the centre is 72, the
  // shift 128 and the offset below 72.
  const double sx = gm::round((mx - cx) / assetCatalogue.tileWidth) * assetCatalogue.tileWidth;
  const double sy = gm::round((my - cy) / assetCatalogue.tileHeight) * assetCatalogue.tileHeight;
  // Taking this offset from the mouse position gives back the whole-tile shift. The objects
  // themselves are not moved here.
  b->movingObjectXOffset = mx - sx;
  b->movingObjectYOffset = my - sy;
  const double entry = gm::ds_list_create();
  // Pasted tiles are not yet in a grid, so they add nothing to the undo entry.
  for (const gm::Value& a : pasted)
    if (!a.isArray()) gm::ds_list_add(entry, gm::Value::array({undoKindNumber(UndoKind::placed), a}));
  if (gm::ds_list_empty(entry)) {
    // With tiles alone the list would be an empty undo step, so it is destroyed instead of pushed.
    gm::ds_list_destroy(entry);
  } else {
    addListToUndoStack(entry);
    builderSession.pasteUndoEntry = entry;
  }
  b->didPaste = true;
}

void builderHandleDuplicate() {
  // Control may be held for any length of time, but the letter counts only in the step it goes
  // down, so holding both does not repeat the action.
  if (!builderSession.canUseEditor || !gm::keyboard_check(kControlKey)) return;
  if (gm::keyboard_check_pressed('C')) {
    copySelectedAssets();
  } else if (gm::keyboard_check_pressed('V')) {
    pasteCopiedAssets();
  }
}

}  // namespace morvick
