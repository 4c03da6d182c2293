// The cloud geyser: puffs out a rideable cloud platform each cycle in the
// direction its bits give.
#pragma once
#include "game/enemies/hazard_emitter.h"

class CloudGeyser : public HazardEmitter {
 public:
  // directionBits: 1 up, 2 down, 4 left, 8 right.
  CloudGeyser(float x, float y, float w, float h, float placementValue, std::int16_t level,
              std::int32_t directionBits, double ignored, double period, double phase);
  void draw(double clock, int flag) override;
  void setup() override;
  std::string spawnCommand() override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;

  double fireTime = 0;
  bool firing = false;
  std::int32_t directionBits = 0;
  b2Vec2 drawOffset{0, 0};
};
