// The older sound alarm: placed with its direction bits but, as nothing
// sets its trigger (the unit step hears noises for type 67 only), it idles.
#pragma once
#include "game/enemies/hazard_emitter.h"

class SoundGeyser : public HazardEmitter {
 public:
  SoundGeyser(float x, float y, float w, float h, float placementValue, std::int16_t level,
              std::int32_t directionBits, double ignored, double period, double phase);
  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;
  // The drawable's rotation for the bits (first of 1, 4, 8, else 2's).
  float rootValue() const;

  double fireTime = 0;
  bool firing = false, triggered = false;
  std::int32_t directionBits = 0;
  b2Vec2 drawOffset{0, 0};
};
