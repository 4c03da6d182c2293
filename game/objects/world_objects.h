// Shots and pickups, as far as the world lists need them.
#pragma once
#include "game/world/world_object.h"

class sBullet : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
};

class Pickup : public sObj {
 public:
  using sObj::sObj;
  void draw(double, int) override {}
  void setup() override {}
};
