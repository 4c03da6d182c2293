// A player's familiar, as far as the world update's helpers need it.
#pragma once
#include <algorithm>
#include <cstdint>

#include "game/world/world_object.h"

class Familiar : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
  // Type 2 or 9: the familiars that fetch.
  bool isFetcher() const;
  // The release is over 1000 ms (type 9) or 3000 ms (other types) after it began.
  bool releaseDone() const;
  // True once, when the return flag is set and its time has passed.
  bool takeReturn();
  // Lets the fetcher go: its release animation (4, or 28 in the alternate
  // look) plays and the release time is the game clock.
  void release();

  // Builds its drawable again by its type (after the effect drawables were
  // unloaded); the familiar kinds' own drawables come with their class.
  void makeDrawable() { ++drawableBuilds; }
  int drawableBuilds = 0;

  bool isCharged() const { return charge >= maxCharge && maxCharge > 0; }
  void addCharge() { charge = std::min(charge + 1, maxCharge); }

  std::int16_t type = 0;
  std::int32_t level = 0;
  bool hunting = false, locked = false, done = false;
  std::int32_t targetId = 0;
  std::int32_t charge = 0, maxCharge = 0;
  bool used = false;  // spent for this run (types 2, 6 and 9)
  b2Vec2 offsetPoint{0, 0};
  float rotation = 0;
  bool alternateLook = false;
  bool released = false;
  double releaseTime = 0;
  bool returnFlag = false;
  double returnTime = 0;
};
