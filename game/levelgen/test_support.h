// Test helpers of the level passes.
#pragma once
#include <box2d/box2d.h>

#include "game/core/menu_state.h"
#include "game/level/level_services.h"
#include "game/level/spawn_entries.h"
#include "game/levelgen/level_passes.h"
#include "game/world/player.h"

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

// The one player of the level start's tests, at (7, 3) in a world of its
// own, listed as the game's players while this lives. It clears the level
// it was placed in and puts back the test-run flag and the forced piece,
// which those tests set.
class StartingPlayer {
 public:
  StartingPlayer() { players.push_back(player); }
  ~StartingPlayer() {
    clearLevelWorld(0);
    players.clear();
    delete player;
    editorTestRun = false;
    LevelDesigner::forcedPiece = 0;
  }
  StartingPlayer(const StartingPlayer&) = delete;
  StartingPlayer& operator=(const StartingPlayer&) = delete;

  b2World world{b2Vec2(0, -9.8f)};
  sPlayer* const player = new sPlayer(&world, 7, 3, 0.1f, 1, -1, 0);
};
}  // namespace zarn::testing
