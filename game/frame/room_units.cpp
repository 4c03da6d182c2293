// The room operations that work on the units a room owns.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/log.h"
#include "game/level/level_services.h"
#include "game/objects/object_services.h"
#include "game/render/drawable.h"
#include "game/world/world_object.h"

sUnit* findUnitById(int unitNumber) {
  for (const RoomCell& c : roomGrid) {
    if (!c.room) continue;
    for (sUnit* u : c.room->units)
      if (u && u->unitNumber == unitNumber) return u;
  }
  return nullptr;
}

void Room::pullUnits(float x, float y, int level) {
  const float reach = 2 * (5 + 2.5f * static_cast<float>(std::min(level, 2)));
  for (sUnit* u : units) {
    if (!u || !u->isActive() || u->unitRank >= 2) continue;
    const b2Vec2 to(x - u->x(), y - u->y());
    const float d = to.Length();
    if (d > 0 && d <= reach) u->setPosition(u->getPosition() + (std::min(d, 0.1f) / d) * to);
  }
}

void stepNextRoom() {
  static std::size_t next = 0;
  if (roomGrid.empty()) return;
  next = next % roomGrid.size();
  Room* room = roomGrid[next++].room;
  if (!room) return;
  for (auto it = room->units.begin(); it != room->units.end();) {
    sUnit* u = *it;
    const b2Vec2 p = u->getPosition();
    const bool inside = p.x >= room->column * 30.0f && p.x < (room->column + room->width) * 30.0f &&
                        p.y >= room->row * 24.0f && p.y < (room->row + room->height) * 24.0f;
    if (!u->isActive() || inside) {
      ++it;
      continue;
    }
    u->setPosition(b2Vec2(u->spawnX, u->spawnY));
    char line[96];
    std::snprintf(line, sizeof line, "ITINERANT ENEMY: type %d, x %d, y %d", u->kind, static_cast<int>(p.x),
                  static_cast<int>(p.y));
    logLine(line);
    Room* home = roomAtPoint(u->spawnX, u->spawnY);
    if (home && home != room) {
      it = room->units.erase(it);
      home->units.push_back(u);
    } else {
      ++it;
    }
  }
}
