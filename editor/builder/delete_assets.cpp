/*
 * Turns the delete input of a step into deletions and gathers them into one undo entry per
 * gesture. builderHandleDeleteAssets runs either the pointer deletion or the brush, and both
 * append their undo actions to the builder's undoDeletedAssetsList in the order of deletion,
 * objects before tiles. The first step without delete input passes that list to the undo stack and
 * starts a new one. A held brush also keeps its last square in prevBrushBorders, so that the next
 * step handles just the newly covered part.
 */
#include "editor/builder/delete_assets.h"

#include <algorithm>
#include <array>

#include "editor/builder/asset_bar.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/selection.h"
#include "editor/builder/tile_layers.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/common/array_helpers.h"
#include "editor/common/number_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/random.h"

namespace morvick {
namespace {

constexpr double kEraseKey = 'E';

// A missing layer array or an index past its end counts as switched off.
bool layerOn(std::size_t layer) {
  return assetCatalogue.layerEnabled.isArray() && layer < assetCatalogue.layerEnabled.arrayLength() &&
         assetCatalogue.layerEnabled.at(layer).truthy();
}

// Solid tiles follow layer 0 and background tiles layer 1. A cell that holds no array has no tile,
// which is how callers may ask about positions that turn out empty.
bool deletableTile(double column, double row, bool background) {
  return layerOn(background ? 1 : 0) &&
         tileGridCell(background ? builderView.bgTileGrid : builderView.tileGrid, column, row).isArray();
}

// Reads anything that is not a number as 0.
double num(const gm::Value& v) { return v.isNumber() ? v.asReal() : 0; }

// The pointer's pick: an object, a tile of the selection or nothing.
gm::Value pointerTarget(const objBuilderGlobal& b, double mx, double my, bool deletePressed) {
  // Without a multi-selection the Delete key goes by the selected object, and the other inputs by
  // what lies under the pointer.
  if (!b.selectedMultiAssets)
    return deletePressed ? gm::Value(b.selectedObjectID) : findBuilderPlacedObject(mx, my);
  // The first entry stands for the whole selection, since the caller goes through the full list
  // once it has a target. The entry can be a tile's array as well as an object's id.
  if (deletePressed) {
    return gm::ds_list_empty(b.multiSelectAssetList) ? gm::Value(-4)
                                                     : gm::ds_list_find_value(b.multiSelectAssetList, 0);
  }
  gm::Value target = findBuilderPlacedObject(mx, my);
  const bool insideBorder = gm::Value(mx) >= gm::Value(b.multiSelectBorderLeft) &&
                            gm::Value(mx) <= gm::Value(b.multiSelectBorderRight) &&
                            gm::Value(my) >= gm::Value(b.multiSelectBorderTop) &&
                            gm::Value(my) <= gm::Value(b.multiSelectBorderBottom);
  // Inside the border a tile can be hit too. Its height is passed one tile further down, matching
  // the row numbering: with 16-pixel tiles (85, 70) asks for (80, 80).
  if (target == gm::Value(-4) && insideBorder)
    return checkTile(scriptDiv(mx, assetCatalogue.tileWidth) * assetCatalogue.tileWidth,
                     (scriptDiv(my, assetCatalogue.tileHeight) + 1) * assetCatalogue.tileHeight);
  // An object outside the selection counts as nothing, so the selection stays and the tile under
  // the pointer is taken instead.
  if (gm::ds_list_find_index(b.multiSelectAssetList, target) < 0) return -4;
  return target;
}

// Steps of the pointer deletion: the target, the selection's objects and
// tiles, or the tiles under the pointer.
void pointerDeletion(objBuilderGlobal& b, bool deletePressed) {
  const double mx = getXInResizedSurface(gm::mouse_x()), my = getYInResizedSurface(gm::mouse_y());
  const double list = b.undoDeletedAssetsList;
  bool deselect = false;
  const gm::Value target = pointerTarget(b, mx, my, deletePressed);
  // An id other than -4 is an object even if its instance is gone; the instance check follows
  // separately.
  const bool isObject = !target.isArray() && target.isNumber() && target != gm::Value(-4);
  if (target.isArray() || (isObject && gm::instance_exists(gm::Value(std::trunc(target.asReal()))))) {
    if (b.selectedMultiAssets) {
      for (double i = 0, n = gm::ds_list_size(b.multiSelectAssetList); i < n; ++i) {
        const gm::Value e = gm::ds_list_find_value(b.multiSelectAssetList, i);
        // Tile entries are skipped here because the pass over the box takes the tiles. An object
        // that already went as a dependant of an earlier one adds just an empty array.
        if (!e.isArray()) builderDeleteAssetInto(list, num(e));
      }
    } else if (placedObjectAllowedOnLayer(std::trunc(target.asReal()))) {
      builderDeleteAssetInto(list, std::trunc(target.asReal()));
    }
    deselect = true;
  }
  // An object under the pointer protects the tile below it for this step, even if its layer kept
  // it from being deleted. A stale id also ends up here as false, so nothing is taken.
  bool tileOrNothing = target.isArray() || target == gm::Value(-4);
  if (b.selectedMultiAssets) {
    const double cl = getChunkLeft(), cr = getChunkRight(), ct = getChunkTop(), cb = getChunkBottom();
    const double left = scriptDiv(gm::clamp(b.multiSelectBorderLeft, cl, cr), assetCatalogue.tileWidth);
    const double right = scriptDiv(gm::clamp(b.multiSelectBorderRight, cl, cr), assetCatalogue.tileWidth);
    const double top = scriptDiv(gm::clamp(b.multiSelectBorderTop, ct, cb), assetCatalogue.tileHeight);
    // The limit is one tile lower than the chunk because rows are numbered from one higher. With
    // 16-pixel tiles and a chunk 384 high, the last row is 24, and an exclusive end of 25 needs
    // 400.
    const double bottom = scriptDiv(gm::clamp(b.multiSelectBorderBottom, ct, cb + assetCatalogue.tileHeight),
                                    assetCatalogue.tileHeight);
    // A right press takes the box's tiles if it hit a selected object or a tile within the hit
    // rectangle. Without a press in this step they go wherever the pointer is.
    if (gm::mouse_check_button_pressed(gm::mb_right)) {
      if (mouseInsideSection(getXInBuilderSurface(left * assetCatalogue.tileWidth),
                             getYInBuilderSurface((top - 1) * assetCatalogue.tileHeight),
                             getXInBuilderSurface(right * assetCatalogue.tileWidth),
                             getYInBuilderSurface(bottom * assetCatalogue.tileHeight))) {
        const double cx = scriptDiv(getXInResizedSurface(gm::mouse_x()), assetCatalogue.tileWidth);
        const double cy =
            std::max(scriptDiv(getYInResizedSurface(gm::mouse_y()), assetCatalogue.tileHeight) + 1, 0.0);
        if (tileGridCell(builderView.tileGrid, cx, cy).isArray() ||
            tileGridCell(builderView.bgTileGrid, cx, cy).isArray())
          tileOrNothing = false;
      }
    } else {
      tileOrNothing = false;
    }
    if (!tileOrNothing) {
      // The solid tile goes before the background tile of the same cell, and columns are the outer
      // loop; the undo entry keeps this order.
      for (double c = left; c < right; ++c) {
        for (double r = top; r < bottom; ++r) {
          builderTakeTile(list, c, r, false);
          builderTakeTile(list, c, r, true);
        }
      }
      deselect = true;
    }
  }
  if (tileOrNothing) {
    const double tx = scriptDiv(mx, assetCatalogue.tileWidth),
                 ty = scriptDiv(my, assetCatalogue.tileHeight) + 1;
    const double px = tx * assetCatalogue.tileWidth, py = (ty - 1) * assetCatalogue.tileHeight;
    // The tile's corner is tested, not the pointer. Division drops the fraction towards zero, so
    // with the chunk starting at 0 and 16-pixel tiles, x = -8 gives column 0 and passes, while -17
    // gives column -1 and fails.
    if (gm::Value(px) >= gm::Value(getChunkLeft()) && gm::Value(px) < gm::Value(getChunkRight()) &&
        gm::Value(py) >= gm::Value(getChunkTop()) && gm::Value(py) < gm::Value(getChunkBottom())) {
      builderTakeTile(list, tx, ty, false);
      builderTakeTile(list, tx, ty, true);
    }
  }
  // Left until the end because the steps above still read the selection's list and border.
  if (deselect) builderDeselectMultiAssets();
}

struct Rect {
  double left, right, top, bottom;
};

// Visits the tile positions of [left, right) x [top, bottom), columns outer.
template <class Visit>
void forEachPosition(const Rect& r, Visit&& visit) {
  // Positions are pixels and the visitor gets cells: with 16-pixel tiles, y = 0 is row 1 and y =
  // 32 is row 3.
  for (double x = r.left; gm::Value(x) < gm::Value(r.right); x += assetCatalogue.tileWidth)
    for (double y = r.top; gm::Value(y) < gm::Value(r.bottom); y += assetCatalogue.tileHeight)
      visit(scriptDiv(x, assetCatalogue.tileWidth), scriptDiv(y, assetCatalogue.tileHeight) + 1);
}

// Appends [column, row, flag] unless an equal triple is there (when unique).
void addCandidate(double list, double column, double row, bool background, bool unique) {
  // The flag is part of the triple, so the solid and background tile of one cell are separate
  // candidates.
  const gm::Value triple = gm::Value::array({column, row, background ? 1 : 0});
  if (!deletableTile(column, row, background) || (unique && dsListContainsArray(list, triple))) return;
  gm::ds_list_add(list, triple);
}

// The objects the density picks from the found list, in deletion order.
std::vector<double> pickObjects(double found, double density) {
  // Below one expected object, each gets its own chance, so a lone object at density 0.5 goes
  // about half the time. Otherwise the number is fixed by rounding: three objects at 0.5 give
  // round(1.5) = 2.
  std::vector<double> picked;
  const double n = gm::ds_list_size(found);
  if (gm::Value(n * density) < gm::Value(1)) {
    for (double i = 0; i < n; ++i)
      if (chance(density)) picked.push_back(num(gm::ds_list_find_value(found, i)));
    return picked;
  }
  for (double k = 0, count = gm::round(n * density); k < count; ++k) {
    const double i = gm::irandom(gm::ds_list_size(found) - 1);
    picked.push_back(num(gm::ds_list_find_value(found, i)));
    // Removing the picked entry keeps an object from being picked twice. The caller's list is used
    // up by this.
    gm::ds_list_delete(found, i);
  }
  return picked;
}

// The brush square around the pointer: only what the last brush step's
// square did not cover, thinned by the density. False when the square has
// not moved (nothing to do, not even the sound).
bool brushDeletion(objBuilderGlobal& b, double s) {
  const double mx =
      gm::round(getXInResizedSurface(gm::mouse_x()) / assetCatalogue.tileWidth) * assetCatalogue.tileWidth;
  const double my =
      gm::round(getYInResizedSurface(gm::mouse_y()) / assetCatalogue.tileHeight) * assetCatalogue.tileHeight;
  // The half size is rounded to whole tiles. With 16-pixel tiles, size 3 at grid point 32 gives 32
  // - 2 * 16 = 0 up to 48.
  const double left = mx - gm::round(s / 2) * assetCatalogue.tileWidth,
               right = left + s * assetCatalogue.tileWidth;
  const double top = my - gm::round(s / 2) * assetCatalogue.tileHeight,
               bottom = top + s * assetCatalogue.tileHeight;
  std::array<gm::Value, 4> p;
  for (std::size_t i = 0; i < 4; ++i) p[i] = b.prevBrushBorders.at(i);
  const double pL = num(p[0]), pR = num(p[1]), pT = num(p[2]), pB = num(p[3]);
  const auto eq = [](double a, double c) { return gm::Value(a) == gm::Value(c); };
  const auto lt = [](double a, double c) { return gm::Value(a) < gm::Value(c); };
  if (eq(left, pL) && eq(right, pR) && eq(top, pT) && eq(bottom, pB)) return false;
  Rect fresh{left, right, top, bottom};
  // A previous left side of -1000 leaves the whole square as the fresh area. Otherwise, moving
  // from [0, 48) to [16, 64) leaves [48, 64), while an axis without movement keeps its full
  // extent.
  if (!eq(pL, -1000)) {
    fresh.left = lt(pR, right) ? std::max(left, pR) : std::min(left, pL);
    fresh.right = lt(right, pR) ? std::min(right, pL) : std::max(right, pR);
    fresh.top = lt(pB, bottom) ? std::max(top, pB) : std::min(top, pT);
    fresh.bottom = lt(bottom, pB) ? std::min(bottom, pT) : std::max(bottom, pB);
  }
  // Movement along one axis uncovers a single rectangle. Any other change is handled as two,
  // full-height columns and full-width rows, which overlap in the corner.
  const bool single = (eq(left, pL) && eq(right, pR)) || (eq(top, pT) && eq(bottom, pB));
  const Rect columns{fresh.left, fresh.right, top, bottom}, rows{left, right, fresh.top, fresh.bottom};
  const double hw = assetCatalogue.tileWidth / 2, hh = assetCatalogue.tileHeight / 2;
  const PlacedObjectCondition onLayer = [](double id) { return placedObjectAllowedOnLayer(id); };
  const auto search = [&](const Rect& r, double into) {
    // The search area is drawn in by half a tile on each side, so objects that merely touch the
    // square from outside are not found. One fresh column [48, 64) becomes a line at x = 56.
    findBuilderPlacedObjectRectangleListCondition(r.left + hw, r.top + hh, r.right - hw, r.bottom - hh, into,
                                                  onLayer);
  };
  const double found = gm::ds_list_create();
  if (single) {
    search(fresh, found);
  } else {
    search(columns, found);
    const double more = gm::ds_list_create();
    search(rows, more);
    for (double i = 0, n = gm::ds_list_size(more); i < n; ++i) {
      const gm::Value id = gm::ds_list_find_value(more, i);
      // An object in the overlap of both areas is found twice and must count once, or the density
      // would favour it.
      if (gm::ds_list_find_index(found, id) < 0) gm::ds_list_add(found, id);
    }
    gm::ds_list_destroy(more);
  }
  const double d = b.brushDensity, list = b.undoDeletedAssetsList;
  // The picks are complete before the first deletion, so dependants that vanish on the way cannot
  // upset the choice.
  for (double id : pickObjects(found, d)) builderDeleteAssetInto(list, id);
  gm::ds_list_destroy(found);
  builderDeselectMultiAssets();

  const bool thinned = gm::Value(d) < gm::Value(1);
  if (!thinned && single) {
    forEachPosition(fresh, [&](double c, double r) {
      builderTakeTile(list, c, r, false);
      builderTakeTile(list, c, r, true);
    });
  } else {
    const double candidates = gm::ds_list_create();
    // The thinned pass looks at the background first; the full pass keeps the solid tile first.
    const auto collect = [&](const Rect& r, bool unique) {
      forEachPosition(r, [&](double c, double row) {
        addCandidate(candidates, c, row, thinned, unique);
        addCandidate(candidates, c, row, !thinned, unique);
      });
    };
    if (single) {
      collect(fresh, false);
    } else {
      collect(columns, false);
      // Only the second rectangle can repeat a triple, so the search for duplicates is spared for
      // the first.
      collect(rows, true);
    }
    const auto take = [&](const gm::Value& t) {
      const bool background = num(t.at(std::size_t{2})) == 1;
      builderTakeTile(list, num(t.at(std::size_t{0})), num(t.at(std::size_t{1})), background);
    };
    if (thinned) {
      // Tiles have no chance of their own when few are found: a single candidate at density 0.5
      // gives round(0.5) = 0 and stays.
      for (double k = 0, count = gm::round(gm::ds_list_size(candidates) * d); k < count; ++k) {
        const double i = gm::irandom(gm::ds_list_size(candidates) - 1);
        take(gm::ds_list_find_value(candidates, i));
        gm::ds_list_delete(candidates, i);
      }
    } else {
      for (double i = 0, n = gm::ds_list_size(candidates); i < n; ++i)
        take(gm::ds_list_find_value(candidates, i));
    }
    gm::ds_list_destroy(candidates);
  }
  // Stored even if nothing was deleted, so a brush held still does not draw the density again over
  // the same square.
  b.prevBrushBorders = gm::Value::array({left, right, top, bottom});
  return true;
}

}  // namespace

// Takes one tile and records it; an empty cell or a layer switched off adds nothing. The undo
// action is built before deleteTile, while the cell still holds the tile.
void builderTakeTile(double list, double column, double row, bool background) {
  if (!deletableTile(column, row, background)) return;
  const gm::Value action = getTileUndoArray(column, row, background);
  deleteTile(column, row, background);
  gm::ds_list_add(list, action);
}

void builderHandleDeleteAssets() {
  objBuilderGlobal* b = builder();
  if (!b) return;
  const bool gateOpen = builderSession.canUseEditor || b->tutorialCanDelete ||
                        (b->tutorialCanMultiSelect && b->selectedMultiAssets);
  // Returns before the closing branch below, so a gesture interrupted by a closed gate or by a
  // panel keeps its list until a later step gets through.
  if (!gateOpen || !b->canDrawSelectedAsset || mouseOnBuilderPanels(*b)) return;
  const bool deletePressed = gm::keyboard_check_pressed(kDeleteKey);
  const bool active =
      (gm::mouse_check_button(gm::mb_right) || deletePressed || gm::keyboard_check(kEraseKey)) &&
      !b->movingObject;
  if (!active) {
    // An empty list is kept for the next gesture, so idle steps add no undo entries.
    if (gm::listFromHandle(b->undoDeletedAssetsList) && !gm::ds_list_empty(b->undoDeletedAssetsList)) {
      addListToUndoStack(b->undoDeletedAssetsList);
      // The stack has been given the old list, so the next gesture needs one of its own; appending
      // to the old one would change a recorded entry.
      b->undoDeletedAssetsList = gm::ds_list_create();
    }
    return;
  }
  const double before = gm::ds_list_size(b->undoDeletedAssetsList);
  const double size = b->brushEnabled ? b->brushSize : 1;
  // A multi-selection takes precedence over the brush, and a brush of size 1 behaves like the
  // plain pointer.
  if (gm::Value(size) == gm::Value(1) || b->selectedMultiAssets) {
    pointerDeletion(*b, deletePressed);
  } else if (!brushDeletion(*b, size)) {
    return;
  }
  // Growth of the list decides, so a step that deletes many things makes one sound and a step that
  // finds nothing makes none.
  if (gm::ds_list_size(b->undoDeletedAssetsList) > before) playSFX(kDeleteSound);
}

}  // namespace morvick
