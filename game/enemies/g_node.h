// The drifting node a boss releases: an indestructible satellite that
// floats after the target, stops while stunned (by its owner or by two world
// events) and starts again when released, by the owner or after 4 seconds.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/enemy_pattern.h"

class GNode : public EnemyUnit {
 public:
  static constexpr int kTypeId = 169;
  static constexpr int kDrift = 1, kStun = 3, kRelease = 4;
  static constexpr double kStunLength = 4000, kSteerInterval = 1000;

  // The owner passes its own world, its position plus the node's offset,
  // 2 x 2, 0 and 1.
  GNode(b2World* world, float x, float y, float w, float h, float placementValue, float scale = 1.0f);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  void onEvent(int id) override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  // Holds it where it is and starts its stun afresh (event 159 is what
  // leaves a running stun's start alone).
  void stun();
  // Lets it drift again.
  void release();

  static constexpr std::int32_t drawVariant = 0;
  bool stunned = false;
  bool stunFlag2 = false;  // set with each stun, for the owner
  bool released = false;   // set when a stun ends, for the owner
  double lastDrawTime = 0;
  double stunTime = 0;
};
