// The bolt thrower: floats along a short beat, bobbing; when it sees a
// player ahead it startles, charges its gun dome, swings it down towards
// the player and fires a fan of bolts for as long as it keeps seeing them.
#pragma once
#include <memory>

#include "game/enemies/enemy_pattern.h"

class BoltThrower : public EnemyUnit {
 public:
  BoltThrower(float x, float y, float w, float h, float placementValue, std::int16_t level);
  ~BoltThrower() override;
  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;

  SyncShape syncShape() const override { return SyncShape::Named; }
  std::vector<std::string> syncNames() const override;
  void applySyncNames(const std::vector<std::string>& names) override;
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // Where the dome is drawn from the body, for its angle and the facing.
  static b2Vec2 domeOffset(float domeDegrees, bool right);

  bool charging = false, movingRight = false;
  b2Vec2 aimPoint{0, 0};
  double lastThink = 0, lastTurn = 0, bobStart = 0;
  bool engaged = false;
  double lastSeen = 0, engageStart = 0;
  float leftBound = 0;
  float domeAngle = 0, domeTarget = 0;
  std::int32_t syncDome = 0, syncSpare = 0;
  std::unique_ptr<spineDraw::GameDrawable> domeDrawable;
  std::int32_t animState = 0;
};
