/*
 * Moves riders along through the shared carryLists: postRiderEvent queues an unfilled event, and a
 * platform's later step overwrites the delta of those matching its id.
 */
#include "game/objects/moving_platform.h"

void MovingPlatform::postRiderEvent(std::int32_t platformKey, std::int32_t riderId, bool isPlayer, float x,
                                    float y) {
  RiderEvent r;
  r.riderId = riderId;
  r.platformId = platformKey;
  r.position.Set(x, y);
  r.isPlayer = isPlayer;
  carryLists[1].push_back(r);
}

void MovingPlatform::carryRiders(b2Vec2 delta) const {
  for (RiderEvent& r : carryLists[1]) {
    if (r.platformId != platformId) continue;
    r.delta = delta;
    r.filled = true;
  }
}

void carryGearRiders(std::int32_t gearId, const b2Vec2* before, const b2Vec2* after, const bool* present,
                     int count, bool logChute) {
  for (RiderEvent& r : carryLists[0]) {
    if (r.platformId != gearId) continue;
    // With -1, a gear rider that finds no present piece nearer than 9999 is skipped and its event
    // stays unfilled.
    int best = logChute ? 0 : -1;
    float bestDistance = 9999;
    for (int k = 0; k < count; ++k) {
      if (!present[k]) continue;
      const float d = b2Distance(before[k], r.position);
      if (d < bestDistance) best = k, bestDistance = d;
    }
    if (best < 0) continue;
    b2Vec2 delta = after[best] - before[best];
    // A log going from y 2 to y 12 gives 0 here, not 10; x is kept.
    if (logChute && delta.y > 0) delta.y = 0;
    r.delta = delta;
    r.filled = true;
  }
}
