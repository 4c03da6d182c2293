#include "editor/builder/undo.h"

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

void clearUndoStack() {
  dsListDestroySafe(undoStack);
  undoStack = gm::ds_list_create();
}

void addListToUndoStack(double list) {
  if (!gm::listFromHandle(list)) return;
  if (gm::ds_list_empty(list) || !gm::listFromHandle(undoStack)) {
    gm::ds_list_destroy(list);
    return;
  }
  gm::ds_list_add(undoStack, list);
  gm::ds_list_mark_as_list(undoStack, gm::ds_list_size(undoStack) - 1);
  if (gm::ds_list_size(undoStack) > undoStackSize) {
    // Deleting the slot only hands the entry back: it is destroyed here.
    const gm::Value oldest = gm::ds_list_find_value(undoStack, 0);
    gm::ds_list_delete(undoStack, 0);
    if (oldest.isNumber()) gm::ds_list_destroy(oldest.asReal());
  }
}

void withdrawPasteEntry() {
  const double entry = pasteUndoEntry;
  pasteUndoEntry = -1;
  if (entry < 0 || !gm::listFromHandle(undoStack) || !gm::listFromHandle(entry)) return;
  const double at = gm::ds_list_find_index(undoStack, entry);
  if (at < 0) return;
  gm::ds_list_delete(undoStack, at);
  gm::ds_list_destroy(entry);
}

namespace {

void clearTile(double grid, const gm::Value& column, const gm::Value& row) {
  if (!column.isNumber() || !row.isNumber() || !dsGridHasCell(grid, column.asReal(), row.asReal())) return;
  gm::ds_grid_set(grid, column.asReal(), row.asReal(), -4);
}

}  // namespace

// The reverses of placing (kinds 0, 3 and 6) are here; the other kinds come
// with the undo entries, and until then such an action is only dropped.
void undoLastAction() {
  if (!gm::listFromHandle(undoStack) || gm::ds_list_empty(undoStack)) return;
  const double last = gm::ds_list_size(undoStack) - 1;
  const gm::Value entry = gm::ds_list_find_value(undoStack, last);
  if (entry.isNumber() && gm::listFromHandle(entry.asReal())) {
    const double actions = entry.asReal();
    for (double i = gm::ds_list_size(actions) - 1; i >= 0; --i) {
      const gm::Value action = gm::ds_list_find_value(actions, i);
      if (!action.isArray() || action.arrayLength() < 2) continue;
      const gm::Value kind = action.at(std::size_t{0});
      if (kind == gm::Value(0)) {
        const gm::Value placed = action.at(std::size_t{1});
        if (placed.isNumber()) freeUndoAction(builderDeleteAsset(placed.asReal()));
      } else if (action.arrayLength() >= 3 && (kind == gm::Value(3) || kind == gm::Value(6))) {
        clearTile(kind == gm::Value(3) ? tileGrid : bgTileGrid, action.at(std::size_t{1}),
                  action.at(std::size_t{2}));
      }
    }
  }
  gm::ds_list_delete(undoStack, last);
  if (entry.isNumber()) gm::ds_list_destroy(entry.asReal());
}

void copySelectedAssets() {
  objBuilderGlobal* builder = gm::instance_find<objBuilderGlobal>(0);
  if (!builder || (!gm::Value(builder->selectedObject).truthy() && !builder->selectedMultiAssets)) return;
  if (!gm::listFromHandle(copiedAssetList)) return;
  // The snapshots of the selected assets come with the undo entries.
  gm::ds_list_clear(copiedAssetList);
}

void pasteCopiedAssets() {
  objBuilderGlobal* builder = gm::instance_find<objBuilderGlobal>(0);
  if (!gm::listFromHandle(copiedAssetList) || gm::ds_list_empty(copiedAssetList)) return;
  if (builder && builder->movingObject) return;
  // Pasting places the snapshots that copying takes; until those come with the
  // undo entries, the copy buffer stays empty.
}

}  // namespace morvick
