// The older autotiling of instance tiles (objTile), which find their
// neighbours through the builder grid's entries rather than the tile layers.
//
// A position names the cell whose eight neighbours are read; the grid's
// first row and last column read as outside.
#pragma once

#include <functional>

#include "platform/gamemaker/value.h"

namespace morvick {

// The instance IDs of the asset's grid entries in the eight cells around
// (x, y), row by row from the top, the centre left out; -4 for none.
gm::Value getSurroundingTileIDs(double x, double y, double category, double categorySelection);
// Test seam: told of the position of every getSurroundingTileIDs call, in
// order. An empty function stops it.
void setSurroundingTileIdsObserver(std::function<void(double x, double y)> observer);

// Flags (1 or 0) of the cells around (x, y) that hold an entry of the
// asset's family ("autotilableWith") or lie outside the grid.
gm::Value getSurroundingTilesOld(double x, double y, double category, double categorySelection);
gm::Value getVerticalOneBlockAwayTilesOld(double x, double y, double category, double categorySelection);
gm::Value getHorizontalOneBlockAwayTilesOld(double x, double y, double category, double categorySelection);
gm::Value getDiagonalTwoBlocksAwayTilesOld(double x, double y, double category, double categorySelection);

// Re-pieces the instance, the instances of its asset around it and theirs
// one ring further.
void autotileTileOld(double self);

}  // namespace morvick
