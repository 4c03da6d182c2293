// The room operations that work on the units a room owns.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/log.h"
#include "game/level/level_services.h"
#include "game/objects/object_services.h"
#include "game/render/drawable.h"
#include "game/world/world_object.h"

// Scans cells in grid order and returns the first match; empty cells and null slots are skipped.
sUnit* findUnitById(int unitNumber) {
  for (const RoomCell& c : roomGrid) {
    if (!c.room) continue;
    for (sUnit* u : c.room->units)
      if (u && u->unitNumber == unitNumber) return u;
  }
  return nullptr;
}

// Wrapping before use also covers a grid that shrank since the last call; an empty cell still uses
// up its turn.
void stepItinerantRoom() {
  if (roomGrid.empty()) return;
  levelRoomState.itinerantRoomIndex %= roomGrid.size();
  if (Room* room = roomGrid[levelRoomState.itinerantRoomIndex++].room) room->returnItinerantUnits();
}
