// The bat: hangs asleep until a player comes near, then flutters after its
// target, fixing its horizontal speed once a second and nudging its height
// in between so that it drifts and bobs. A level-1 bat also swoops: level
// with a target it sees, it winds up for half a second and darts sideways.
#pragma once
#include <cstdint>
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Bat : public EnemyUnit {
 public:
  Bat(b2World* world, float x, float y, float w, float h, float placementValue, std::int16_t level,
      float scale);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  void stopSound() override;
  // The plain unit's state line and spawn command.
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  // Ends a running swoop (a wall met by a side sensor forces it); true when it did.
  bool endSwoop(bool force);
  // The speed factor of this think: 1, by distance for the shadow variant,
  // 1.25 at level 1.
  float speedFactorFor(float tx, float ty) const;

  static constexpr int kIdle = 1, kRecovery = 4, kSwoop = 6;
  static constexpr int kSideRight = 11, kSideLeft = 10;
  static constexpr int kWingSound = 359;

  bool swooping = false, windingUp = false;
  static constexpr double swoopDuration = 1000;
  double swoopStart = 0;
  b2Vec2 swoopDir{0, 0};
  bool roused = false;
  std::int32_t wingSound = 0;
  bool recovering = false;

 private:
  void stopInPlace();
};
