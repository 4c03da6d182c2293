// The bouncer: it sleeps until a player comes near, then runs along the
// ground, turning back when stopped, and bounces high each time it lands.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Bouncy : public EnemyUnit {
 public:
  Bouncy(float x, float y, float w, float h, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }
  // Its feet met the ground while not rising: an awake one springs up.
  void bounce();

  static constexpr float bodyHeight = 2.0f;  // the fixtures sit half of it above the origin
  static constexpr float bounceSpeed = 38;
  float runSpeed = 5;
  bool asleep = true;
  std::int32_t runDirection = 0;
};
