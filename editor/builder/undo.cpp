#include "editor/builder/undo.h"

#include "editor/builder/obj_builder_global.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

void clearUndoStack() {
  dsListDestroySafe(undoStack);
  undoStack = gm::ds_list_create();
}

// The action kinds and their reverses come with the undo entries; until
// then an entry is only taken off the stack.
void undoLastAction() {
  if (!gm::listFromHandle(undoStack) || gm::ds_list_empty(undoStack)) return;
  gm::ds_list_delete(undoStack, gm::ds_list_size(undoStack) - 1);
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
  // Placing the copies comes with asset placement.
}

}  // namespace morvick
