/*
 * Turns a level entry's outline into the geometry and starting state that room objects share.
 * LevelPiece keeps the entry, then takes both its spawn and stored position from the centre of the
 * outline's bounds. makeMachine passes the entry on to a Machine in whatever world physicsWorld
 * holds at the call.
 */
#include "game/objects/room_objects.h"

#include <algorithm>
#include <utility>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/level_object.h"
#include "game/world/world_lists.h"

std::vector<b2Vec2> outlineVectors(const SpawnEntry& entry) {
  std::vector<b2Vec2> out;
  out.reserve(entry.outline.size());
  for (const TilePoint& p : entry.outline) out.emplace_back(p.x, p.y);
  return out;
}

b2Vec2 outlineCentre(const SpawnEntry& entry) {
  if (entry.outline.empty()) return {0, 0};
  // The middle of the extremes, not the average of the points: x values 0, 0 and 4 give 2.
  float minX = entry.outline[0].x, maxX = minX, minY = entry.outline[0].y, maxY = minY;
  for (const TilePoint& p : entry.outline) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  return {(minX + maxX) / 2, (minY + maxY) / 2};
}

LevelPiece::LevelPiece(std::uint32_t flags, const SpawnEntry& source, int typeId)
    : entry(source), flagWord(flags) {
  const b2Vec2 c = outlineCentre(entry);
  storedX = spawnX = c.x;
  storedY = spawnY = c.y;
  kind = typeId;
  motionFlags = static_cast<std::int32_t>(flags);
  switchChannel = entry.channel;
  // Channel 0 starts active; an object on any other channel starts inactive.
  switchActive = entry.channel == 0 ? 1 : 0;
}

std::unique_ptr<Machine> makeMachine(std::uint32_t flagWord, int machineKind, bool remote,
                                     const SpawnEntry& entry) {
  return std::make_unique<Machine>(physicsWorld, static_cast<std::int32_t>(flagWord), machineKind, remote,
                                   entry);
}
