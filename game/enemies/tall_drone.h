// The tall drone: a short-lived flyer that crosses the room towards the side
// the player was on when it appeared and is gone after about eleven
// seconds. Its level-1 form stops above the player, dives and ends itself.
#pragma once
#include <cstdint>
#include <vector>

#include "game/enemies/enemy_pattern.h"

class TallDrone : public EnemyUnit {
 public:
  TallDrone(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  void update(double arg) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  // Its requests and what act answers to them (codes the unit step passes over).
  static constexpr std::int32_t kBeat = 1, kExpire = 4, kStop = 5, kDive = 11, kDiveEnd = 12, kBurst = 13;

  static constexpr double expireGrace = 1000;
  double expireAt = 0;
  bool stopped = false, wingsUp = false;
  static constexpr double beatHold = 90;
  double lastBeat = 0;
  bool diving = false, diveDone = false;
  double diveDoneAt = 0;
  std::int32_t flyDirection = 0;
  static constexpr double beatDelay = 500;
};
