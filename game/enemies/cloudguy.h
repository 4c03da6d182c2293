// The cloud creature: drifts slowly at the player, bobbing, and punches
// when the player is right below or above it. It has no solid body: every
// fixture is a sensor, and its hurt boxes follow three skeleton slots each
// frame so that its arms hit where they are drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Cloudguy : public EnemyUnit {
 public:
  Cloudguy(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  // The hurt boxes of the slots "body", "armL" and "armR".
  void rebuildHitboxes();

  static constexpr int kIdle = 1, kTell = 10, kPunch = 11;
  static constexpr std::int32_t kDrift = 1, kTellRequest = 2, kStrike = 3;

  bool punchArmed = false;
  double lastThinkTime = 0;
  std::vector<b2Vec2> pointBuffer;
  b2FixtureDef hitboxFixtureDef;
  static constexpr double punchInterval = 3000;
  static constexpr double secondDelay = 0;
};
