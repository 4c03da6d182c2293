// The echo wheel: an indestructible roller that flies diagonally and bounces
// off terrain in random directions; event 158 stops it for a while.
#pragma once
#include <string>

#include "game/enemies/rolly.h"

class EchoWheel : public Rolly {
 public:
  EchoWheel(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  void onEvent(int id) override;
  // A bounce off the side touched (0 left, 1 right, 2 top, 3 bottom) in a
  // random direction away from it.
  void bounceRandom(int side);

  bool flipX = false, flipY = false, stunned = false;
  double stunStart = 0;
  float speed = 10;
  std::int32_t syncActivated = 0, syncState = 0;
  bool remote = false, activationPending = true;
};
