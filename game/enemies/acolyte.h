// The acolyte: a caster that floats up from its spawn point when a player
// comes near or it is hurt, lobs a shot at the player from the top of its
// rise, hovers a moment and sinks back to the ground. Its level-1 form is
// tinted, shakes while it hovers and scatters five shots when it lands.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Acolyte : public EnemyUnit {
 public:
  Acolyte(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  // Only a hovering acolyte takes note of the ground, and landing ends the hover.
  void setGrounded(bool g) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  // The plain unit's state line and spawn command.
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  static constexpr int kTurn = 3, kThrowRequest = 2, kShotKind = 276;

  bool atApex = false, firstAct = true, turning = false, ascending = false;
  float riseHeight = 6;
  bool hovering = false;
  double hoverTime = 250;
  std::vector<b2Vec2> throwVelocities;

 private:
  void throwAt(float tx, float ty, double clock);
};
