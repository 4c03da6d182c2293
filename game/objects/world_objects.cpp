#include "game/objects/world_objects.h"

#include <cmath>

#include "game/core/sound_system.h"

sBullet::sBullet(b2World* physics, sUnit* shooter, int k, int id, int, double clock)
    : sUnit(physics, b2_dynamicBody, shooter ? shooter->x() : 0, shooter ? shooter->y() : 0, 0.25f, 0.25f),
      bulletKind(k),
      ownerId(id),
      owner(shooter),
      startTime(clock) {
  kind = k;
  if (shooter) attackLevel = shooter->slotLevel[0];
  attackPower = baseDamage;
}

void sBullet::followOwner(float px, float py, double) { setPosition(b2Vec2(px, py)); }

void sBullet::release(bool pending) {
  releasePending = pending;
  launched = true;
}

void sBullet::applyPowerLevel(int) { powered = true; }

void sBullet::faceVelocity() {
  const b2Vec2 v = velocity();
  if (v.x == 0 && v.y == 0) return;
  angle = static_cast<float>(std::atan2(v.y, v.x) * 180 / M_PI);
  if (body) body->SetTransform(body->GetPosition(), std::atan2(v.y, v.x));
}

void sBullet::queueHitSound() {
  if (!hitSound) return;
  const b2Vec2 p = getPosition();
  queueSoundAt(hitSound, p.x, p.y);
}

void sBullet::pullToward(float px, float py, int level) {
  const b2Vec2 to(px - x(), py - y());
  const float reach = 2 * (5 + 2.5f * static_cast<float>(std::min(level, 2)));
  if (to.Length() <= reach && to.Length() > 0) setPosition(getPosition() + (0.1f / to.Length()) * to);
}

std::int64_t sBullet::kindValueB(int) { return 1000; }
