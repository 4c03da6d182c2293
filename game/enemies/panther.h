// The panther: a big cat asleep and half transparent until a player comes
// near, then it fades in, runs at the player along the ground and pounces
// when close. It commits to a run and turns only once it has overshot the
// player by more than 10 units.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Panther : public EnemyUnit {
 public:
  Panther(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  // The pounce starts from the draw.
  int act(float, float, double) override { return 0; }
  void think(float tx, float ty, double clock) override;
  // The plain unit's state line and spawn command.
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  static constexpr int kRun = 1, kCrouch = 3, kPounce = 20, kAir = 4, kLand = 5;

  float opacity = 0.4f;
  double lastThinkTime = 0;
  std::int32_t animState = 0;
};
