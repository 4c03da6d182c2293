// The pill gear: a rolling gear that shuttles between its start point and
// an end point in one of four directions, pausing a second at each end.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class PillGear : public EnemyUnit {
 public:
  // Direction codes: 0 left, 1 right, 2 up, 3 down.
  PillGear(float x, float y, float w, float h, float placementValue, std::int16_t level, float distance,
           std::int32_t directionCode);
  void draw(double clock, int flag) override;
  void setup() override;
  void update(double arg) override;
  void think(float tx, float ty, double clock) override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  b2Vec2 endPoint{0, 0};
  b2Vec2 travelDirection{0, 0};
  bool outbound = false;
  double pausedAt = 0;
  bool paused = false;
  std::int32_t directionCode = 0;
};
