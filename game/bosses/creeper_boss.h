// The creeper boss: a large walking creeper that after each pause walks at
// its target, strikes, or only starts a new pause.
#pragma once
#include <cstdint>
#include <vector>

#include "game/enemies/placed_units.h"

class CreeperBoss : public PlacedUnit {
 public:
  // The spawner's arguments: the first is the unit's scale value.
  CreeperBoss(int type, float x, float y, float w, float h, std::vector<double> args);

  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;

  enum : std::int32_t { kNone = 0, kWalk = 1, kEnd = 2, kStrike = 3 };
  enum : int { kIdle = 1, kWalkState = 2, kStrikeState = 10, kEndMarker = 86 };

 private:
  void showState(int state);
};
