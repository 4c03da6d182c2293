// The walls of burning gas.
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/objects/level_object.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

Gasflame::Gasflame(const SpawnEntry& source) : LevelPiece(0x1000000, source, 201) {
  // The bounds start inverted, so the first point sets them all. Casting drops fractions: a left
  // edge at 10.5 gives minX 10.
  std::int32_t minX = 10000000, minY = 10000000, maxX = -10000000, maxY = -10000000;
  for (const TilePoint& p : entry.outline) {
    if (static_cast<float>(minX) > p.x) minX = static_cast<std::int32_t>(p.x);
    if (p.x > static_cast<float>(maxX)) maxX = static_cast<std::int32_t>(p.x);
    if (static_cast<float>(minY) > p.y) minY = static_cast<std::int32_t>(p.y);
    if (p.y > static_cast<float>(maxY)) maxY = static_cast<std::int32_t>(p.y);
  }
  // The burning part stops short of the rectangle's edges.
  for (TilePoint& p : entry.outline) {
    // Only points lying exactly on the whole-tile bounds move: 10 to 14 becomes 10.2 to 13.8,
    // while an edge at 10.5 stays.
    if (p.x == static_cast<float>(minX)) p.x += 0.2f;
    if (p.x == static_cast<float>(maxX)) p.x -= 0.2f;
    if (p.y == static_cast<float>(minY)) p.y += 0.2f;
    if (p.y == static_cast<float>(maxY)) p.y -= 0.2f;
  }
  // Measured from the bounds taken before the inset, so a wall of 4 tiles still counts 4 flames.
  flameWidth = std::abs(maxX - minX);
  flameHeight = std::abs(maxY - minY);
  width = static_cast<float>(flameWidth);
  height = static_cast<float>(flameHeight);
  switchChannel = 0;
  switchActive = 1;
  const b2Vec2 corner(static_cast<float>(minX + flameWidth), static_cast<float>(minY + flameHeight));
  storedX = spawnX = corner.x;
  storedY = spawnY = corner.y;
  if (physicsWorld && !entry.outline.empty()) {
    body = makeObjectBody(physicsWorld, b2_kinematicBody, corner, this);
    world = physicsWorld;
    // The body stands at the rectangle's far corner, so that corner is subtracted from the
    // outline's offset to keep the fixture over the tiles.
    if (b2Fixture* f = addOutlineFixture(body, entry, spawnOrigin(entry) + spawnShift(entry) - corner, 1.0f,
                                         0.01f, true, -1, 0x10, 0xFFFFFFFF, 0))
      f->SetFriction(0);
  }
  // Compared as read: a fractional distance value is none of the four.
  const float v = entry.value;
  angle = v == 0 ? 90.0f : v == 1 ? -90.0f : v == 3 ? 180.0f : 0.0f;
  drawable = copyFx(30);
  if (drawable) {
    drawable->playAnimationIndex(2, false, 0);
    drawable->setRootRotation(angle);
  }
}

void Gasflame::draw(double clock, int) {
  if (!drawable) return;
  // One update before the loop: all the copies show the same moment of the animation.
  drawable->update(clock);
  const float v = entry.value;
  const b2Vec2 step = v == 2 || v == 3 ? b2Vec2(1, 0) : b2Vec2(0, 1);
  if (flameWidth == 0 || entry.outline.size() < 2) return;
  // One flame for each tile of the longer side. With value 2, a 4 by 1 wall whose inset point 1 is
  // at x 10.2 draws them at 10.45, 11.45, 12.45 and 13.45.
  const int n = flameWidth < flameHeight ? flameHeight : flameWidth;
  const TilePoint p1 = entry.outline[1];
  for (int i = 0; i < n; ++i)
    drawable->draw(p1.x + 0.25f + step.x * static_cast<float>(i),
                   p1.y + 0.25f + step.y * static_cast<float>(i), true, false, false, 1.0f, false,
                   currentLevel.themeNumber != 3, false, 0, -1);
}
