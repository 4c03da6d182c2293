// The geyser family fixed to a wall, floor or ceiling: the spitting geyser
// (one shot per cycle), the sound alarm (two diagonal shots when a noise
// comes near) and the wall beamer (a short burst of fast shots per cycle).
#pragma once
#include "game/enemies/hazard_emitter.h"

class Geyser : public HazardEmitter {
 public:
  // direction: 0 left, 1 right, 2 up, 3 down; geyserKind: 0 spitting
  // geyser, 2 sound alarm, 4 wall beamer.
  Geyser(float x, float y, float w, float h, float placementValue, std::int16_t level, std::int32_t direction,
         std::int32_t geyserKind, double period, double phase);
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  std::string spawnCommand() override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;

  double fireTime = 0;
  bool firing = false;
  static constexpr double burstLength = 550;
  double shotInterval = 0;
  std::int32_t direction = 0;
  bool burstStarted = false;
  b2Vec2 drawOffset{0, 0};
  std::int32_t geyserKind = 0;  // `kind` of the family (the unit's kind is its type 67)

 private:
  void start(double now);
};
