// The roller: a ball that sleeps until a player comes near, then rolls along
// the ground at a nearly constant speed, turns back when stopped, and now
// and then curls up and hops forwards; its level-1 form sprays shots while
// on the ground. Bosses and the echo wheel build on its constructor: flag
// 0x400 leaves the drawable to them.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

// The roller's octagon of a body w x h: k sets its size, `raise` lifts its top.
std::vector<b2Vec2> rollerOctagon(float w, float h, float k, float raise);
// The feet sensor's strip under a roller w wide.
std::vector<b2Vec2> rollerFeet(float w);
// One fixture of the roller's recipe on the body: the polygon, friction 0.2,
// density 1, the mask and the fixture kind; category 1 and no group unless
// given (the giant roller's hull sets its own).
void addRollerFixture(b2Body* body, const std::vector<b2Vec2>& points, int tag, std::uint32_t mask,
                      bool sensor, std::uint32_t category = 0x1, std::int16_t group = 0);
// A negative argument lets the unit's fixtures meet floors (0x400), any other takes it away.
void toggleFloorBit(sUnit& unit, double arg);

class Rolly : public EnemyUnit {
 public:
  Rolly(float x, float y, float w, float h, float placementValue, std::uint32_t flags, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  // A negative argument lets the fixtures meet floors (0x400), any other takes it away.
  void update(double arg) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;

  float lastShot = 0;
  bool hopping = false;
  b2Vec2 hopVelocity{0, 0};
  bool awake = false;
  std::int32_t rollDirection = 0;
  std::int32_t animState = 0;
};
