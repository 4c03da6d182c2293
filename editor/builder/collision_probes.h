// Whether a point of the chunk is solid and has floor under it, for the
// placement rules. Points are room pixels, normally cell corners; the answers
// are 1 and 0. The probes that look at placed objects leave out the current
// instance, as the lookups do.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// A solid tile at the point's cell, or a placed object with a "collisionType"
// half a tile right of and above the point: any but spikes ("h") without
// types, only those whose type is in the array types when it is given.
double checkCollision(double x, double y);
double checkCollision(double x, double y, const gm::Value& types);
// A solid tile in the cell below, or a solid, non-spike, non-autotiled placed
// object a whole tile above the point (x + 8, y - 16); while a multi-selection
// is dragged, also a tile object in the point's own cell.
double checkFloor(double x, double y);
// The same, solid tiles alone.
double checkTileCollision(double x, double y);
double checkTileFloor(double x, double y);

}  // namespace morvick
