// The reverts of the undo actions, one per kind, as the undo driver runs them.
#pragma once

#include <optional>
#include <vector>

#include "platform/gamemaker/value.h"

namespace morvick {

// The kind of an undo action, its element 0: what the edit did and so what
// undoing it puts back. The option kinds are named after the variable they
// restore.
enum class UndoKind : int {
  placed = 0,  // a placed object (undo deletes it)
  deleted = 1,
  moved = 2,
  solidTilePlaced = 3,
  solidTileDeleted = 4,
  solidTileMoved = 5,
  backgroundTilePlaced = 6,
  backgroundTileDeleted = 7,
  backgroundTileMoved = 8,
  alt = 9,
  type = 10,
  alwaysSpawn = 11,
  horDirection = 12,
  verDirection = 13,
  fourDirections = 14,
  eightDirections = 15,
  anchor = 16,
  _speed = 17,
  rotationSpeed = 18,
  duration = 19,
  waitTime = 20,
  frequency = 21,
  timeOffset = 22,
  number = 23,
  clockwise = 24,
  fourPlatforms = 25,
  mayBecomeBonusTeleporter = 26,
  stretchWidth = 27,
  stretchHeight = 28,
  stretchBoth = 29,
  path = 30,
  peak = 31,
  distance = 32,
};

// The number an action holds for its kind.
constexpr int undoKindNumber(UndoKind kind) { return static_cast<int>(kind); }

// The tile kinds of a layer: the background tiles' or the solid tiles'.
constexpr UndoKind tilePlacedKind(bool background) {
  return background ? UndoKind::backgroundTilePlaced : UndoKind::solidTilePlaced;
}
constexpr UndoKind tileDeletedKind(bool background) {
  return background ? UndoKind::backgroundTileDeleted : UndoKind::solidTileDeleted;
}
constexpr UndoKind tileMovedKind(bool background) {
  return background ? UndoKind::backgroundTileMoved : UndoKind::solidTileMoved;
}

// The kind of an action: none for an empty or other value, or for an element 0
// that is not one of the whole numbers 0 to 32.
std::optional<UndoKind> undoKindOf(const gm::Value& action);

// What one run of the driver gathers and does after the entry's last action.
struct UndoRun {
  std::vector<gm::Value> retile;       // [instance, x, y]: instance-grid retiling of a moved place
  std::vector<gm::Value> tileRestore;  // [isBackground, column, row, cell]: moved tiles put back
};

// Reverts one action of a known kind (others do nothing). The driver has
// passed over empty actions and those of vanished objects.
void revertUndoAction(UndoRun& run, const gm::Value& action);

// Whether a kind's action puts back a deleted tile.
constexpr bool restoresDeletedTile(UndoKind kind) {
  return kind == UndoKind::solidTileDeleted || kind == UndoKind::backgroundTileDeleted;
}
// Whether a kind's element 1 is a placed object (all but the tile kinds).
constexpr bool namesPlacedObject(UndoKind kind) {
  return kind < UndoKind::solidTilePlaced || kind > UndoKind::backgroundTileMoved;
}

}  // namespace morvick
