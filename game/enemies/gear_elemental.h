// The gear elemental: it stands still and, when a player comes near, tells
// and lobs gears in arcs that land at fixed distances in front of it.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class GearElemental : public EnemyUnit {
 public:
  GearElemental(float x, float y, float w, float h, float placementValue, std::int16_t level, bool facesLeft);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }
  // Adds the launch velocity that lands a gear index x 4 + 4 units in front
  // (an index outside 0-2 counts as 0).
  void addThrow(int index);

  bool telling = false;
  std::int16_t tellRequested = 0;
  std::int32_t throwCount = 0;  // modulo 4
  bool facesLeft = false;
  std::vector<b2Vec2> throwVelocities;
  double tellStart = 0;
};
