// The player object, as far as the world lists and the helpers need it.
#pragma once
#include "game/world/world_object.h"

class sPlayer : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
  // True for 500 ms of game clock after the player spawned.
  bool recentlySpawned() const;
  double spawnTime = 0;
};
