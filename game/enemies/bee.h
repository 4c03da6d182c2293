// The bee: a small bobbing flyer that patrols sideways until it is above
// the player, then aims and dives at it and dies at the end of the dive. A
// level-1 bee wanders at random and bursts into three stingers at the end.
#pragma once
#include <cstdint>
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Bee : public EnemyUnit {
 public:
  Bee(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  static constexpr int kFly = 1, kLand = 4, kTell = 10, kDive = 11, kDiveOn = 12;
  static constexpr std::int32_t kPatrol = 1, kAim = 2, kEnd = 3;
  static constexpr int kStingerShot = 239;

  float tilt = 0;
  bool diveReady = false;
  float diveStart = 0;
  b2Vec2 aimPoint{0, 0};
  float targetTilt = 0;
  double lastThinkTime = 0;
  bool roused = false;
  b2Vec2 diveDir{0, 0};

 private:
  bool diving() const;
  void faceVelocityX();
};
