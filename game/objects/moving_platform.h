// The base of the level platforms that move on a fixed course and carry
// what stands on them through the rider lists (carryLists): a rider's event
// is posted by the level rules, the platform's step writes its displacement
// of the frame into it, the world update moves the rider.
#pragma once
#include <cstdint>

#include "game/objects/level_object.h"
#include "game/objects/object_services.h"

class MovingPlatform : public sObj {
 public:
  MovingPlatform() = default;
  // Where a player's camera is held while it stands on the platform, how far
  // the player may go from it, and the axis code (0 both, 1 x, 2 y).
  virtual b2Vec2 cameraLockAnchor() const { return getPosition(); }
  virtual b2Vec2 cameraLockRange() const { return {0, 0}; }
  virtual int cameraLockAxis() const { return cameraAxis; }
  // A rider on this platform: an event of the second rider list.
  void postEvent(std::int32_t riderId, bool isPlayer, float x, float y) {
    postRiderEvent(platformId, riderId, isPlayer, x, y);
  }
  // The same for a carrier that is not a moving platform, by its key.
  static void postRiderEvent(std::int32_t platformKey, std::int32_t riderId, bool isPlayer, float x, float y);

  std::int32_t platformId = 0;  // key of the second rider list
  std::int32_t gearId = 0;      // key of the first (gear and log platforms)
  std::int32_t cameraAxis = 0;
  // Never reset while the process runs: the first platform id is 0, the
  // first gear id 1.
  static inline std::int32_t nextPlatformId = 0, lastGearId = 0;

 protected:
  void takePlatformId() { platformId = nextPlatformId++; }
  void takeGearId() { gearId = ++lastGearId; }
  // The step's displacement into every event of the second list with this
  // platform's id.
  void carryRiders(b2Vec2 delta) const;
};

// The events of the first list whose key is the gear id get the move of
// the piece whose old place is nearest to the rider (ties to the lower
// piece; 9999 or more never counts). On a log chute (`logChute`) a rider far
// from every log goes with log 0 and is never lifted (its delta y is at
// most 0): a log wrapping back to the top leaves it.
void carryGearRiders(std::int32_t gearId, const b2Vec2* before, const b2Vec2* after, const bool* present,
                     int count, bool logChute);
