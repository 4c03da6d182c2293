/*
 * Undoes single actions of the builder's undo stack: undoLastAction passes them one at a time to
 * revertUndoAction, which reads the kind in element 0 and hands the rest of the array to the
 * matching revert. Objects, grid cells and options are changed at once. Work that must wait for
 * the whole entry is queued in the shared UndoRun: retile for objects that came back or moved,
 * tileRestore for moved tiles. The caller works through both lists after the last action, so a
 * revert run without that follow-up leaves its moved tiles off the grid.
 */
#include "editor/builder/undo_reverts.h"

#include <cmath>

#include "editor/builder/asset_snapshot.h"
#include "editor/builder/autotiler.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/move_object_data.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/selection.h"
#include "editor/builder/tile_layers.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

double num(const gm::Value& v) { return v.isNumber() ? v.asReal() : 0; }
// Short arrays read as 0 here and as an empty value in at(), so the reverts can read optional
// elements without checking the length first.
double el(const gm::Value& a, std::size_t i) { return i < a.arrayLength() ? num(a.at(i)) : 0; }
gm::Value at(const gm::Value& a, std::size_t i) { return i < a.arrayLength() ? a.at(i) : gm::Value(); }

// A propertiesMap of -4 means the object has no map of its own, so the handle is tested before any
// lookup.
bool recordHolds(const objBuilderPlacedObject& o, const char* key) {
  return o.propertiesMap != -4 && recordHas(o.propertiesMap, key);
}

// --- Whole placed objects ----------------------------------------------------

void revertPlaced(double instance) {
  // The selection is let go while the instance still exists, so neither the single nor the
  // multiple selection goes on naming a deleted object.
  if (objBuilderGlobal* b = builder()) {
    if (gm::Value(b->selectedObject).truthy() && b->selectedObjectID == instance) {
      b->selectedObject = 0;
      b->selectedObjectID = -4;
    } else if (b->selectedMultiAssets && gm::listFromHandle(b->multiSelectAssetList) &&
               gm::ds_list_find_index(b->multiSelectAssetList, instance) >= 0) {
      builderDeselectMultiAssets();
    }
  }
  // Deleting yields a fresh undo action of its own. An undo is not recorded, so that action is
  // freed here with whatever it owns.
  freeUndoAction(builderDeleteAsset(instance));
}

// Every action on the stack that named the deleted object names the new one.
void repoint(double old, double replacement) {
  // The walk includes the entry being undone, which is still on the stack during the run. If
  // object 100 was moved, then deleted, and comes back as 105, the older move action must name 105
  // or undoing it would find no object.
  for (double e = 0, entries = gm::ds_list_size(builderSession.undoStack); e < entries; ++e) {
    const gm::Value entry = gm::ds_list_find_value(builderSession.undoStack, e);
    if (!entry.isNumber() || !gm::listFromHandle(entry.asReal())) continue;
    const double list = entry.asReal();
    for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
      gm::Value action = gm::ds_list_find_value(list, i);
      if (!action.isArray() || action.arrayLength() < 2 || action.at(std::size_t{1}) != gm::Value(old))
        continue;
      action.setAt(1, replacement);
      // The changed array is written back to its slot, so a caller that reads the list again gets
      // the new instance.
      gm::ds_list_replace(list, i, action);
    }
  }
}

void revertDeleted(UndoRun& run, const gm::Value& action) {
  const double replacement =
      placeAssetSnapshot(el(action, 2), el(action, 3), el(action, 4), el(action, 5), el(action, 6), true);
  if (objBuilderGlobal* b = builder()) b->selectedObject = 0;
  // A place that no longer takes the asset leaves nothing to point at.
  auto* o = gm::instance<objBuilderPlacedObject>(replacement);
  if (!o) return;
  // The object has not moved, so its present position stands where revertMoved gives the position
  // left behind.
  run.retile.push_back(gm::Value::array({replacement, o->x, o->y}));
  repoint(el(action, 1), replacement);
}

// Queues each cell the object's mask covered at its former position. The mask size counts tiles
// and the right and bottom edges are excluded: with a left edge of 48, a width of 2 and 16-pixel
// tiles, x takes 48 and 64 but not 80. The object has already moved when this runs, so the old
// position comes in as arguments.
void requeueCoveredCells(objBuilderGlobal& b, const objBuilderPlacedObject& o, double fromX, double fromY) {
  const double left = fromX + o.maskOriginXOffset, right = left + o.maskWidth * assetCatalogue.tileWidth;
  const double top = fromY + o.maskOriginYOffset, bottom = top + o.maskHeight * assetCatalogue.tileHeight;
  gm::Value category = o.category, selection = o.categorySelection;
  // An object with surrounding pairs queues the first pair's category and selection in place of
  // its own.
  if (recordHolds(o, "autotileSurrounding")) {
    const gm::Value pair = at(autotileSurroundingPairs(o.propertiesMap), 0);
    category = at(pair, 0);
    selection = at(pair, 1);
  }
  if (!gm::queueFromHandle(b.positionsToAutotileQueue)) return;
  for (double x = left; x < right; x += assetCatalogue.tileWidth) {
    for (double y = top; y < bottom; y += assetCatalogue.tileHeight) {
      gm::ds_queue_enqueue(b.positionsToAutotileQueue, gm::Value::array({x, y, category, selection}));
      b.alarm_set(1, 1);
    }
  }
}

void revertMoved(UndoRun& run, double instance, const gm::Value& action) {
  auto* o = gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return;
  // The present position is kept before it is overwritten: moveObjectData, the retile entry and
  // the offsets below all need the place being left.
  const double fromX = o->x, fromY = o->y;
  o->x = el(action, 2);
  o->y = el(action, 3);
  moveObjectData(fromX, fromY, instance, true);
  run.retile.push_back(gm::Value::array({instance, fromX, fromY}));
  // Anchor and path points are absolute, so they shift by the same offset as the object. Going
  // back from x 96 to 32 gives dx -64, and an anchor at 112 lands on 48.
  const double dx = o->x - fromX, dy = o->y - fromY;
  if (recordHolds(*o, "anchorPointType")) {
    o->anchorX += dx;
    o->anchorY += dy;
  }
  if (recordHolds(*o, "path") && gm::listFromHandle(o->path)) {
    for (double m = 0, n = gm::ds_list_size(o->path); m < n; ++m) {
      const gm::Value point = gm::ds_list_find_value(o->path, m);
      gm::ds_list_replace(o->path, m, gm::Value::array({el(point, 0) + dx, el(point, 1) + dy}));
    }
  }
  objBuilderGlobal* b = builder();
  if (b && recordHolds(*o, "addEntryForEachTile")) requeueCoveredCells(*b, *o, fromX, fromY);
  builderDeselectMultiAssets();
}

// --- Tiles -------------------------------------------------------------------

double gridOf(bool background) { return background ? builderView.bgTileGrid : builderView.tileGrid; }

void revertTilePlaced(const gm::Value& action, bool background) {
  const double column = el(action, 1), row = el(action, 2);
  objBuilderGlobal* b = builder();
  if (b && b->selectedMultiAssets && gm::listFromHandle(b->multiSelectAssetList)) {
    // The layer is not compared: a selected tile of either grid in the cell ends the selection.
    for (double i = 0, n = gm::ds_list_size(b->multiSelectAssetList); i < n; ++i) {
      const gm::Value member = gm::ds_list_find_value(b->multiSelectAssetList, i);
      if (member.isArray() && member.arrayLength() >= 4 && member.at(std::size_t{1}).truthy() &&
          member.at(std::size_t{2}) == gm::Value(column) && member.at(std::size_t{3}) == gm::Value(row)) {
        builderDeselectMultiAssets();
        break;
      }
    }
  }
  deleteTile(column, row, background);
}

// The action is the kind followed by the cell's own contents, so element k of the action is
// element k - 1 of the cell. Five elements are the least that yield the position and the category
// pair autotileTile needs.
void revertTileDeleted(const gm::Value& action, bool background) {
  if (action.arrayLength() < 5) return;
  std::vector<gm::Value> values(action.elements().begin() + 1, action.elements().end());
  if (values.size() > 7) values[7] = 0;
  const gm::Value cell = gm::Value::array(std::move(values));
  const double grid = gridOf(background);
  // The cell stores pixels while the grid is indexed by tile: x 48 with 16-pixel tiles is column
  // 3.
  const double column = std::trunc(el(cell, 0) / assetCatalogue.tileWidth),
               row = std::trunc(el(cell, 1) / assetCatalogue.tileHeight);
  if (!dsGridHasCell(grid, column, row)) return;
  gm::ds_grid_set(grid, column, row, cell);
  autotileTile(el(cell, 0), el(cell, 1), el(cell, 2), el(cell, 3), true);
}

// Only half of the move is undone here: the tile is lifted from its new cell, which gets back the
// contents held in element 5, or -4 without one. The old cell is filled later from tileRestore.
// Take A moved from column 4 to 5 and B from 5 to 6: writing B straight back to 5 would overwrite
// A before A was lifted.
void revertTileMoved(UndoRun& run, const gm::Value& action, bool background) {
  builderDeselectMultiAssets();
  const double grid = gridOf(background);
  const double newColumn = std::trunc(el(action, 3)), newRow = std::trunc(el(action, 4));
  if (!dsGridHasCell(grid, newColumn, newRow)) return;
  const gm::Value moved = gm::ds_grid_get(grid, newColumn, newRow);
  gm::ds_grid_set(grid, newColumn, newRow,
                  action.arrayLength() > 5 ? action.at(std::size_t{5}) : gm::Value(-4));
  run.tileRestore.push_back(gm::Value::array({background ? 1 : 0, el(action, 1), el(action, 2), moved}));
}

// --- Options, stretches, paths and peaks -------------------------------------

// The option variable a one-value kind restores, or null for the other kinds.
gm::Value* optionVariable(objBuilderPlacedObject& o, UndoKind kind) {
  switch (kind) {
    case UndoKind::alt: return &o.alt;
    case UndoKind::type: return &o._type;
    case UndoKind::alwaysSpawn: return &o.alwaysSpawn;
    case UndoKind::horDirection: return &o.horDirection;
    case UndoKind::verDirection: return &o.verDirection;
    case UndoKind::fourDirections: return &o.fourDirections;
    case UndoKind::eightDirections: return &o.eightDirections;
    case UndoKind::_speed: return &o._speed;
    case UndoKind::rotationSpeed: return &o.rotationSpeed;
    case UndoKind::duration: return &o.duration;
    case UndoKind::waitTime: return &o.waitTime;
    case UndoKind::frequency: return &o.frequency;
    case UndoKind::timeOffset: return &o.timeOffset;
    case UndoKind::number: return &o.number;
    case UndoKind::clockwise: return &o.clockwise;
    case UndoKind::mayBecomeBonusTeleporter: return &o.mayBecomeBonusTeleporter;
    case UndoKind::peak: return &o.peak;
    case UndoKind::distance: return &o.distance;
    default: return nullptr;
  }
}

// The first test relies on the numeric order of UndoKind: a kind inserted between duration and
// timeOffset would count as a slider kind too.
bool isSliderKind(UndoKind kind) {
  return (kind >= UndoKind::duration && kind <= UndoKind::timeOffset) || kind == UndoKind::distance;
}

// The sprite and frame of the restored "alt" (elements 1, 2) or "type" (3, 4) choice.
void showChoice(objBuilderPlacedObject& o, const char* key, const gm::Value& index, std::size_t first) {
  // An object without its own map takes the choices from the catalogue entry of its category and
  // selection.
  const double record =
      o.propertiesMap != -4 ? o.propertiesMap : getAssetPropertiesMap(o.category, o.categorySelection);
  const gm::Value choices = recordValue(record, key);
  // Negative indexes are turned away before the cast to an unsigned type. One past the end finds
  // no choice, and sprite and frame stay as they are.
  if (!index.isNumber() || index.asReal() < 0) return;
  const gm::Value choice = at(choices, static_cast<std::size_t>(std::trunc(index.asReal())));
  if (at(choice, first).isNumber()) o.sprite_index = at(choice, first).asReal();
  if (at(choice, first + 1).isNumber()) o.image_index = at(choice, first + 1).asReal();
}

bool differs(double a, double b) { return gm::Value(a) != gm::Value(b); }

// Width and height actions hold a size and one coordinate; the combined kind holds both sizes,
// then both coordinates. With 2 and 64 stored for an object now 3 wide at x 48, the width becomes
// 2 and the object goes from 48 to 64.
void revertStretch(objBuilderPlacedObject& o, double instance, UndoKind kind, const gm::Value& action) {
  const double prevX = o.x, prevY = o.y;
  double toX = o.x, toY = o.y;
  if (kind == UndoKind::stretchWidth) {
    o.maskWidth = el(action, 2);
    toX = el(action, 3);
  } else if (kind == UndoKind::stretchHeight) {
    o.maskHeight = el(action, 2);
    toY = el(action, 3);
  } else {
    o.maskWidth = el(action, 2);
    o.maskHeight = el(action, 3);
    toX = el(action, 4);
    toY = el(action, 5);
  }
  // A stretch that left the position alone needs no moveObjectData call. The axis an action does
  // not store keeps its present value and so compares equal.
  if (!differs(toX, prevX) && !differs(toY, prevY)) return;
  o.x = toX;
  o.y = toY;
  moveObjectData(prevX, prevY, instance);
}

// The points are copied into a new list that the object then owns, and its former list is
// destroyed. Anything but an array gives an empty path.
void revertPath(objBuilderPlacedObject& o, const gm::Value& points) {
  const double path = gm::ds_list_create();
  for (std::size_t i = 0, n = points.isArray() ? points.arrayLength() : 0; i < n; ++i) {
    const gm::Value& p = points.at(i);
    gm::ds_list_add(path, gm::Value::array({at(p, 0), at(p, 1)}));
  }
  dsListDestroySafe(o.path);
  o.path = path;
}

void revertOption(double instance, UndoKind kind, const gm::Value& action) {
  auto* o = gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return;
  // Kinds with a single value are restored from element 2 and finish here; a null pointer sends
  // the others to the switch below.
  if (gm::Value* variable = optionVariable(*o, kind)) {
    *variable = at(action, 2);
    if (kind == UndoKind::alt) showChoice(*o, "alt", *variable, 1);
    if (kind == UndoKind::type) showChoice(*o, "type", *variable, 3);
    // No slider stays marked as dragged once its value has been replaced.
    if (isSliderKind(kind))
      if (objBuilderGlobal* b = builder()) b->draggingObjectOptionsSliderIndex = -4;
    return;
  }
  switch (kind) {
    case UndoKind::anchor:
      o->anchorX = el(action, 2);
      o->anchorY = el(action, 3);
      break;
    case UndoKind::fourPlatforms: {
      const gm::Value flags = at(action, 2);
      o->fourPlatforms = gm::Value::array({at(flags, 0), at(flags, 1), at(flags, 2), at(flags, 3)});
      break;
    }
    case UndoKind::stretchWidth:
    case UndoKind::stretchHeight:
    case UndoKind::stretchBoth: revertStretch(*o, instance, kind, action); break;
    case UndoKind::path: revertPath(*o, at(action, 2)); break;
    default: break;
  }
}

}  // namespace

// The range is checked before the cast, because converting an out-of-range double to int is
// undefined. A kind of 2.5 or 33 gives no result, and neither does NaN, which is unequal to
// itself.
std::optional<UndoKind> undoKindOf(const gm::Value& action) {
  if (!action.isArray() || action.arrayLength() == 0 || !action.at(std::size_t{0}).isNumber()) return {};
  const double kind = action.at(std::size_t{0}).asReal();
  // A fraction names no kind, though it would round to one.
  if (kind != std::trunc(kind) || kind < undoKindNumber(UndoKind::placed) ||
      kind > undoKindNumber(UndoKind::distance))
    return {};
  return static_cast<UndoKind>(static_cast<int>(kind));
}

void revertUndoAction(UndoRun& run, const gm::Value& action) {
  const std::optional<UndoKind> kind = undoKindOf(action);
  if (!kind) return;
  // For the tile kinds element 1 is a column, so this value is passed on only by the object and
  // option branches.
  const double instance = el(action, 1);
  switch (*kind) {
    case UndoKind::placed: revertPlaced(instance); break;
    case UndoKind::deleted: revertDeleted(run, action); break;
    case UndoKind::moved: revertMoved(run, instance, action); break;
    case UndoKind::solidTilePlaced:
    case UndoKind::backgroundTilePlaced:
      revertTilePlaced(action, *kind == UndoKind::backgroundTilePlaced);
      break;
    case UndoKind::solidTileDeleted:
    case UndoKind::backgroundTileDeleted:
      revertTileDeleted(action, *kind == UndoKind::backgroundTileDeleted);
      break;
    case UndoKind::solidTileMoved:
    case UndoKind::backgroundTileMoved:
      revertTileMoved(run, action, *kind == UndoKind::backgroundTileMoved);
      break;
    default: revertOption(instance, *kind, action); break;
  }
}

}  // namespace morvick
