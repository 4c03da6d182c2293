#include "editor/builder/undo.h"

#include <cmath>
#include <vector>

#include "editor/builder/autotiler.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/tile_layers.h"
#include "editor/builder/undo_reverts.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/instance.h"

namespace morvick {
namespace {

// Empty actions, those of no known kind, and those whose object has gone
// since, are passed over.
bool revertible(const gm::Value& action) {
  const std::optional<UndoKind> kind = undoKindOf(action);
  if (!kind) return false;
  if (!namesPlacedObject(*kind) || *kind == UndoKind::deleted) return true;
  if (action.arrayLength() < 2) return false;
  const gm::Value& instance = action.at(std::size_t{1});
  return instance == gm::Value(-1) || gm::instance_exists(instance);
}

double num(const gm::Value& v) { return v.isNumber() ? v.asReal() : 0; }

// The moved tiles go back only once every action has run: a group shifted
// along itself finds each tile where the move put it.
void restoreTiles(const UndoRun& run) {
  for (const gm::Value& item : run.tileRestore) {
    const double grid = num(item.at(std::size_t{0})) == 1 ? builderView.bgTileGrid : builderView.tileGrid;
    const double column = std::trunc(num(item.at(std::size_t{1}))),
                 row = std::trunc(num(item.at(std::size_t{2})));
    gm::Value cell = item.at(std::size_t{3});
    if (!dsGridHasCell(grid, column, row)) continue;
    // The drop wrote the new place into the cell: it goes back with its old one.
    if (cell.isArray() && cell.arrayLength() >= 2) {
      cell.setAt(0, column * assetCatalogue.tileWidth);
      cell.setAt(1, row * assetCatalogue.tileHeight);
    }
    gm::ds_grid_set(grid, column, row, cell);
    if (cell.isArray() && cell.arrayLength() >= 4)
      autotileTile(column * assetCatalogue.tileWidth, row * assetCatalogue.tileHeight,
                   num(cell.at(std::size_t{2})), num(cell.at(std::size_t{3})), true);
  }
}

}  // namespace

void destroyUndoEntry(double entry) {
  gm::List* actions = gm::listFromHandle(entry);
  if (!actions) return;
  for (std::size_t i = 0, n = actions->size(); i < n; ++i) freeUndoAction((*actions)[i]);
  gm::ds_list_destroy(entry);
}

void destroyUndoStack() {
  // Each slot is taken out before its entry goes: the stack would destroy the
  // entries without what their actions own.
  while (gm::listFromHandle(builderSession.undoStack) && !gm::ds_list_empty(builderSession.undoStack)) {
    const double last = gm::ds_list_size(builderSession.undoStack) - 1;
    const gm::Value entry = gm::ds_list_find_value(builderSession.undoStack, last);
    gm::ds_list_delete(builderSession.undoStack, last);
    if (entry.isNumber()) destroyUndoEntry(entry.asReal());
  }
  dsListDestroySafe(builderSession.undoStack);
  builderSession.undoStack = -1;
  builderSession.pasteUndoEntry = -1;
}

void clearUndoStack() {
  destroyUndoStack();
  builderSession.undoStack = gm::ds_list_create();
}

void addListToUndoStack(double list) {
  if (!gm::listFromHandle(list) || gm::ds_list_empty(list)) return;
  if (!gm::listFromHandle(builderSession.undoStack)) {
    destroyUndoEntry(list);
    return;
  }
  gm::ds_list_add(builderSession.undoStack, list);
  gm::ds_list_mark_as_list(builderSession.undoStack, gm::ds_list_size(builderSession.undoStack) - 1);
  if (gm::ds_list_size(builderSession.undoStack) > builderSession.undoStackSize) {
    // Deleting the slot only hands the entry back: it is destroyed here.
    const gm::Value oldest = gm::ds_list_find_value(builderSession.undoStack, 0);
    gm::ds_list_delete(builderSession.undoStack, 0);
    if (oldest.isNumber()) destroyUndoEntry(oldest.asReal());
  }
}

void withdrawPasteEntry() {
  const double entry = builderSession.pasteUndoEntry;
  builderSession.pasteUndoEntry = -1;
  if (entry < 0 || !gm::listFromHandle(builderSession.undoStack) || !gm::listFromHandle(entry)) return;
  const double at = gm::ds_list_find_index(builderSession.undoStack, entry);
  if (at < 0) return;
  gm::ds_list_delete(builderSession.undoStack, at);
  destroyUndoEntry(entry);
}

bool undoLastAction() {
  if (!gm::listFromHandle(builderSession.undoStack) || gm::ds_list_empty(builderSession.undoStack))
    return false;
  const gm::Value newest =
      gm::ds_list_find_value(builderSession.undoStack, gm::ds_list_size(builderSession.undoStack) - 1);
  const double entry = newest.isNumber() ? newest.asReal() : -1;
  UndoRun run;
  if (gm::listFromHandle(entry)) {
    const double n = gm::ds_list_size(entry);
    // When the edit placed something, the tiles it removed come back after the
    // rest: an object placed over them empties their cells again when its
    // placement is undone. Otherwise the entry runs in its order, so a deleted
    // object comes back after the wall it was turned by.
    bool placedSomething = false;
    for (double i = 0; i < n && !placedSomething; ++i) {
      const gm::Value action = gm::ds_list_find_value(entry, i);
      placedSomething = revertible(action) && undoKindOf(action) == UndoKind::placed;
    }
    std::vector<double> restoredLast;
    for (double i = 0; i < n; ++i) {
      // Read afresh: the revert of a deletion re-points the actions in place.
      const gm::Value action = gm::ds_list_find_value(entry, i);
      if (!revertible(action)) continue;
      const std::optional<UndoKind> kind = undoKindOf(action);
      if (placedSomething && kind && restoresDeletedTile(*kind)) {
        restoredLast.push_back(i);
        continue;
      }
      revertUndoAction(run, action);
    }
    for (const double i : restoredLast) revertUndoAction(run, gm::ds_list_find_value(entry, i));
  }
  // One list for the whole undo: an instance tile collected around one
  // object is not collected again around the next.
  const double retiled = gm::ds_list_create();
  for (const gm::Value& item : run.retile)
    retileTileWhenMoved(num(item.at(std::size_t{0})), num(item.at(std::size_t{1})),
                        num(item.at(std::size_t{2})), retiled);
  gm::ds_list_destroy(retiled);
  restoreTiles(run);
  if (entry == builderSession.pasteUndoEntry) builderSession.pasteUndoEntry = -1;
  const double at = gm::ds_list_find_index(builderSession.undoStack, newest);
  if (at >= 0) gm::ds_list_delete(builderSession.undoStack, at);
  destroyUndoEntry(entry);
  return true;
}

}  // namespace morvick
