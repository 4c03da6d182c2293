// The stinger: a one-shot ambusher that hangs still until the player passes
// right above or below it, then rockets to the player's height, turns a
// quarter towards it and dashes sideways, dying when it lands or two
// seconds after the turn. It hurts only by touch.
#pragma once
#include <cstdint>
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Stinger : public EnemyUnit {
 public:
  Stinger(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  float tilt = 0;
  bool turning = false;
  float turnStart = 0;
  float targetTilt = 0;
  double lastThinkTime = 0;
  bool goingUp = false, dashing = false, dashRight = false;
  // `triggered` is the unit's own: the ambush has been set off.
  static constexpr double tellLength = 250;
  double triggerTime = 0;
  bool boosting = false;
};
