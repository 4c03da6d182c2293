/*
 * Builds effect objects from a drawable copied by id and keeps each at the position of the object
 * it follows, if there is one; it also maps effect names to ids.
 */
#include "game/objects/fx.h"

#include "game/fx/fx_registry.h"

FX::FX(b2World*, int creationFlags, int id, bool facing, sObj* anchor, b2Vec2 at)
    : sObj(nullptr, b2_staticBody, at.x, at.y, 1, 1), flags(creationFlags), effectId(id) {
  kind = kKind;
  facingFlag = facing;
  followRef = anchor;
  drawable = copyFx(id);
}

void FX::update(double) {
  if (followRef) {
    const b2Vec2 p = followRef->getPosition();
    storedX = p.x, storedY = p.y;
  }
}

int effectIdByName(const std::string& name) {
  if (name == "teleportin") return 2;
  if (name == "teleportout") return 3;
  return 0;
}

void spawnParticleBurst(float, float) { ++particleBursts; }
