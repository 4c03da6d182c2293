// The enemy classes as level population makes them: each keeps the
// arguments its placement handed it. Their bodies, drawables and behaviour
// belong to the enemies' own code, which grows from here.
#pragma once
#include <cstdint>
#include <vector>

#include "game/world/world_object.h"

class PlacedUnit : public sUnit {
 public:
  static constexpr std::int64_t standInHitPoints = 1000;
  // A unit of the type at (x, y) with its body size, and the placement's
  // further arguments in the order the placement passes them.
  PlacedUnit(int type, float x, float y, float w, float h, std::vector<double> args);
  // The same with a body of the type in the physics world, without the
  // stand-in hit points: a class of its own sets its health.
  PlacedUnit(b2World* world, b2BodyType bodyType, int type, float x, float y, float w, float h,
             std::vector<double> args, std::int16_t level);
  void draw(double, int) override {}  // draws nothing of its own
  void setup() override {}            // a stand-in has nothing to set up
  std::vector<double> args;
  // Drawn mirrored: the object's first sync flag, under the name its users give it.
  bool& mirrored = syncFlagA;
};

// Tells a pickup id from a drop roll (0 none) as a drop list.
std::vector<std::int32_t> dropList(int id);
