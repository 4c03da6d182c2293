// A satellite of the cyber boss: a floating cross, sphere or triangle that
// glides between the arena's slots on the boss's command and fires fans of
// its own shape.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/placed_units.h"

// A point of the cyber boss's arena; `flag` is the facing when a unit
// stores its own position as a slot.
struct ShapeSlot {
  float x = 0, y = 0;
  std::int32_t index = 99999;
  bool flag = false;
};

class BossCyberShape : public PlacedUnit {
 public:
  enum : int { kCross = 0, kTriangle = 1, kSphere = 2 };
  // The spawner's arguments: the first is the shape argument (0 the cross,
  // 1 the sphere, any other the triangle). The body is always 2 x 2.
  BossCyberShape(int type, float x, float y, float w, float h, std::vector<double> args);
  ~BossCyberShape() override;

  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;

  void moveTo(const ShapeSlot& slot);
  void attackAt(float px, float py);
  void stopOrbit();

  int shapeKind = kCross;
  std::string shapeName;
  bool moving = false, attacking = false, orbiting = false;
  double commandTime = 0;
  b2Vec2 attackPoint{0, 0};
  ShapeSlot targetSlot, currentSlot;

 private:
  void fire(b2Vec2 direction, float degrees, float speed, bool keepGoing, double now);
};
