// Bringing what depends on a placed object's position in line after it moved.
#pragma once

namespace morvick {

// The object's x and y are already the new position; (prevX, prevY) is
// where it stood. Moves its grid entry to the new cell (appended last there),
// re-inserts it in the draw order, retiles its stretchable neighbours at both
// places, moves the hiding of background tiles and turns it anew. The
// instance-grid retile of the old place runs unless skipInstanceGridRetile.
// Nothing for -4 or an instance that does not exist.
void moveObjectData(double prevX, double prevY, double instance, bool skipInstanceGridRetile = false);

}  // namespace morvick
