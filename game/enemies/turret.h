// The wall turret and its sun variant: faces the nearest player it can see,
// shows a tell and fires a horizontal fan (bursts at higher levels); the sun
// turret fires rings in every direction.
#pragma once
#include "game/enemies/enemy_pattern.h"

class Turret : public EnemyUnit {
 public:
  Turret(float x, float y, float w, float h, float placementValue, bool sun, std::int16_t level);
  void draw(double clock, int flag) override;
  SyncShape syncShape() const override { return SyncShape::ByDrawable; }
  void setup() override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;

  bool shotPending = false;
  std::int32_t burstSize = 5, burstCount = 0;
  float burstGap = 100;
  static constexpr double tellLength = 1000;
  double tellStart = 0;
  bool isSun = false;
};
