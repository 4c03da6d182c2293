// The builder's undo stack. An entry is a list of undo actions, one per
// asset, tile or option that one edit touched; an action is an array whose
// element 0 is its kind (0 to 32) and whose element 1, except for the tile
// kinds 3 to 8, is the placed object it concerns.
#pragma once

#include "editor/builder/builder_start.h"

namespace morvick {

// Destroys an undo entry with what its actions own (a deletion's options map).
void destroyUndoEntry(double entry);
// Destroys undoStack with every entry in it (-1 afterwards).
void destroyUndoStack();
// Replaces undoStack with a new empty list.
void clearUndoStack();
// Takes over a non-empty list of undo actions as the newest entry; the oldest
// entry goes beyond undoStackSize. An empty list stays the caller's.
void addListToUndoStack(double list);
// Takes the last paste's entry off the stack and destroys it; nothing once
// that entry has left the stack (undone, or dropped as the oldest).
void withdrawPasteEntry();
// Reverts the newest entry action by action, in list order (the tiles that
// deletions put back last of all, after whatever stood on them has gone),
// and removes it. False when the stack is empty.
bool undoLastAction();

}  // namespace morvick
