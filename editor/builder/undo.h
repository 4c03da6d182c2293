// The builder's undo stack and copy buffer.
#pragma once

namespace morvick {

inline double undoStack = -1;        // list of undo entries, newest last
inline double undoStackSize = 20;    // the most entries kept
inline double copiedAssetList = -1;  // the copy buffer: tile copies and asset snapshots
inline double pasteUndoEntry = -1;   // the entry the last paste pushed for its placed objects

// Replaces undoStack with a new empty list.
void clearUndoStack();
// Takes over a non-empty list of undo actions as the newest entry (an empty
// one is destroyed); the oldest entry goes beyond undoStackSize.
void addListToUndoStack(double list);
// Takes the last paste's entry off the stack and destroys it; nothing once
// that entry has left the stack (undone, or dropped as the oldest).
void withdrawPasteEntry();
// Reverses the newest entry and removes it; nothing when the stack is empty.
void undoLastAction();
// Refills the copy buffer from the selection; nothing when nothing is selected.
void copySelectedAssets();
// Places copies of the copy buffer; nothing while it is empty or assets are dragged.
void pasteCopiedAssets();

}  // namespace morvick
