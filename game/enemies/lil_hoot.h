// The little owl: a mini-boss that hangs still in the air and calls a bolt
// of lightning down on the player every half second, from high above and
// to the player's right. It leaves a handful of pickups when killed.
#pragma once
#include <cstdint>
#include <vector>

#include "game/enemies/enemy_pattern.h"
#include "game/enemies/enemy_services.h"

class LilHoot : public EnemyUnit {
 public:
  LilHoot(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return miniBossPickups(*this); }
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  static constexpr std::int32_t kStrike = 20;
  static constexpr int kBolt = 223;
  double lastStrike = 0;
};
