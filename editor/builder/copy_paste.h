// Copying the selection into the copy buffer and pasting it as a new group
// that hangs on the mouse until it is dropped.
//
// The buffer's entries are arrays of two kinds, told apart by element 0: an
// asset snapshot [id, x, y, category, categorySelection, options map] of a
// placed object (element 0 never an array), and a tile entry [tile cell,
// layer flag] of a tile (1 the background grid, else the solid one).
#pragma once

#include "editor/builder/builder_start.h"

namespace morvick {

// Empties the copy buffer, freeing its snapshots' options maps.
void clearCopiedAssetList();
// Destroys the copy buffer with what it owns (-1 afterwards).
void destroyCopiedAssetList();
// Refills the copy buffer from the selection (the multi-selection before
// the selected object), in selection order; nothing when nothing is selected.
void copySelectedAssets();
// Places the buffer's objects where they were copied and makes them, with
// its tiles as pasted tile records, a multi-selection that is being dragged
// with its centre at the mouse; one undo entry for the placed objects.
// Nothing while the buffer is empty or a drag is under way.
void pasteCopiedAssets();
// Control+C copies, else Control+V pastes, while the editor may be used.
void builderHandleDuplicate();

}  // namespace morvick
