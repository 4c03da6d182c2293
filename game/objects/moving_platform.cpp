#include "game/objects/moving_platform.h"

void MovingPlatform::postRiderEvent(std::int32_t platformKey, std::int32_t riderId, bool isPlayer, float x,
                                    float y) {
  CarryRecord r;
  r.targetId = riderId;
  r.platformId = platformKey;
  r.x = x, r.y = y;
  r.targetIsPlayer = isPlayer;
  carryLists[1].push_back(r);
}

void MovingPlatform::carryRiders(b2Vec2 delta) const {
  for (CarryRecord& r : carryLists[1]) {
    if (r.platformId != platformId) continue;
    r.offsetX = delta.x, r.offsetY = delta.y;
    r.active = true;
  }
}

void carryGearRiders(std::int32_t gearId, const b2Vec2* before, const b2Vec2* after, const bool* present,
                     int count, bool logChute) {
  for (CarryRecord& r : carryLists[0]) {
    if (r.platformId != gearId) continue;
    int best = logChute ? 0 : -1;
    float bestDistance = 9999;
    for (int k = 0; k < count; ++k) {
      if (!present[k]) continue;
      const float d = b2Distance(before[k], b2Vec2(r.x, r.y));
      if (d < bestDistance) best = k, bestDistance = d;
    }
    if (best < 0) continue;
    b2Vec2 delta = after[best] - before[best];
    if (logChute && delta.y > 0) delta.y = 0;
    r.offsetX = delta.x, r.offsetY = delta.y;
    r.active = true;
  }
}
