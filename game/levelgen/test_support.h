// Test helpers of the level passes.
#pragma once
#include "game/level/spawn_entries.h"

namespace zarn::testing {
// An object entry of the kind: one tile at (x, y), world units, bottom edge at y.
inline SpawnEntry objectEntry(int kind, float x, float y, int intF = 0) {
  SpawnEntry e;
  e.kind = kind;
  e.isObject = 1;
  e.param = intF;
  e.outline = {{x, y + 1}, {x, y}, {x + 1, y}, {x + 1, y + 1}};
  return e;
}
}  // namespace zarn::testing
