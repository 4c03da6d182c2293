// The thrower: an invulnerable emitter fixed to a wall, floor or ceiling
// whose sensing stream runs to the first solid wall; a player touching the
// stream sets it off, the stream goes out while it fires and comes back one
// action delay later. The stream itself does no damage.
#pragma once
#include <string>
#include <vector>

#include "game/enemies/hazard_emitter.h"

class Thrower : public HazardEmitter {
 public:
  // directionBits: 1 up, 2 down, 4 left, 8 right; rangeValue 0 gives 15.
  Thrower(float x, float y, float w, float h, float placementValue, std::int16_t level,
          std::int32_t directionBits, double ignored, double period, double rangeValue);
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;

  SyncShape syncShape() const override { return SyncShape::Indexed; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 1; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // The stream's end along the direction: `range` away, or with `cast` at
  // the nearest solid terrain on the way.
  b2Vec2 findEnd(bool cast) const;
  void computeTarget(bool cast) { target = findEnd(cast); }
  // Makes the stream fixture again from the thrower to its end.
  void buildFlame();
  // Every stream fixture goes.
  void removeFlame() { destroyKindFixtures(15); }

  bool firing = false;
  std::int32_t directionBits = 0;
  float range = 15;
  b2Vec2 drawOffset{0, 0};
  b2Vec2 target{0, 0};
  std::int32_t syncEvent = 0;
};
