// Dragging placed assets and tiles: the grab, the drag, the drop and the
// deletion of what is being moved.
#pragma once

namespace morvick {

inline constexpr double kGrabSound = 5, kDropSound = 35;

// One step, as the builder object. A left press grabs the placed object
// under the mouse, or the whole multi-selection when it hits one of its
// objects or tiles; the grabbed assets follow the mouse on the tile grid, in
// the error colours wherever one of them may not stand; a release where all
// may stand drops them (a pasted group: the next press) with one undo entry;
// the right button or Delete during the move deletes them instead. Every
// step that passes the gate ends with canSelectAsset true.
void builderHandleMoveAssets();

}  // namespace morvick
