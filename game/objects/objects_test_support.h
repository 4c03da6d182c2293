// Spawn entries as the chunk reader makes them, for the level objects' tests.
#pragma once
#include "game/level/spawn_entries.h"

namespace objects_testing {
// A chunk object's entry: a rectangle of tiles with its lower left corner at
// (x, y), its corners in the reader's order.
inline SpawnEntry rect(float x, float y, float w, float h) {
  SpawnEntry e;
  e.outline = {{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}};
  e.isObject = 1;
  return e;
}
}  // namespace objects_testing
