// The spider boss: it clings to the floor, the ceiling or a side wall of its
// room cell, walks along it, leaps off and falls back, or crosses the cell to
// another wall; its head and leg tips are its hit shapes.
#pragma once
#include <cstdint>
#include <vector>

#include "game/enemies/placed_units.h"

class SpiderBoss : public PlacedUnit {
 public:
  // The spawner's arguments: the placement value.
  SpiderBoss(int type, float x, float y, float w, float h, std::vector<double> args);

  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;

  enum : int { kLeft = 0, kRight = 1, kCeiling = 2, kFloor = 3 };
  // The body's fixtures from the skeleton's head and leg tips.
  void rebuildHitShapes();

  int wall = kFloor, nextWall = kFloor;
  int direction = 1;
  bool jumpPending = false, jumpStarted = false, attackDone = false;
  bool crossingArmed = false;
  // The pending actions; a move on the floor is drawn from kWalk to kAttack.
  enum : std::int32_t {
    kNoAction = 0,
    kWalk = 1,  // turns and walks along the wall
    kJump = 2,
    kCross = 3,  // to another wall
    kAttack = 4,
    kAttackAgain = 5,  // as kAttack
    kStrike = 7,       // the strike point at the head
  };
  double lastThink = 0, lastShapes = -1e9;
  b2Vec2 crossingVelocity{0, 0};
  double crossingStart = 0;
  int cellColumn = 0, cellRow = 0;
  float placementValue = 0;

 private:
  void show(int index);
  b2Vec2 headPoint();
  bool crossing() const;
};
