// The earth elemental: a large stationary rock thrower that wakes when a
// player comes within 15 units or once it is hurt, and lobs rocks on a
// ballistic arc at the player's horizontal position.
#pragma once
#include "game/enemies/enemy_pattern.h"

class EarthElemental : public EnemyUnit {
 public:
  SyncShape syncShape() const override { return SyncShape::ByDrawable; }
  EarthElemental(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;

  // The facing update between attacks (through the turn animation from level 2).
  void updateFacing(float tx);
  // The rocks' launch velocities for a target at tx from the unit's
  // position and the muzzle's x offset.
  static std::vector<b2Vec2> throwFor(b2Vec2 at, float shotX, float tx, float ty, std::int16_t level);

  bool firstAct = true, throwPending = false;
  std::int16_t attackRequested = 0;
  bool turning = false;
  std::vector<b2Vec2> throwVelocities;
  std::int32_t animState = 0;
};
