// The reverts of the undo actions, one per kind, as the undo driver runs them.
#pragma once

#include <vector>

#include "platform/gamemaker/value.h"

namespace morvick {

// What one run of the driver gathers and does after the entry's last action.
struct UndoRun {
  std::vector<gm::Value> retile;       // [instance, x, y]: instance-grid retiling of a moved place
  std::vector<gm::Value> tileRestore;  // [isBackground, column, row, cell]: moved tiles put back
};

// Reverts one action of a kind from 0 to 32 (other kinds do nothing). The
// driver has passed over empty actions and those of vanished objects.
void revertUndoAction(UndoRun& run, const gm::Value& action);

// Whether a kind's action puts back a deleted tile (kinds 4 and 7).
inline bool restoresDeletedTile(double kind) { return kind == 4 || kind == 7; }
// Whether a kind's element 1 is a placed object (all but the tile kinds 3 to 8).
inline bool namesPlacedObject(double kind) { return kind < 3 || kind > 8; }

}  // namespace morvick
