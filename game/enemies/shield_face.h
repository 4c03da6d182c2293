// The shield face: a walking shield that wakes when a player comes within
// 25 units, then paces back and forth, stopping to turn its body half a turn
// at each end. From level 1 on every hit makes it answer with a fan of five
// shots the way it faces.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class ShieldFace : public EnemyUnit {
 public:
  // `walkTenths` is the walk between turns in tenths of a second (0: one
  // second). With `facingFlag` it stands facing left, so the turn that
  // begins its first walk sends it right; the scale is always 1.
  ShieldFace(float x, float y, float w, float h, float placementValue, std::int16_t level, bool facingFlag,
             float walkTenths, float scale = 1.0f);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  // A hit from level 1 asks for a fan, at most one each 50 ms.
  void onEvent(int id) override;

  SyncShape syncShape() const override { return SyncShape::Named; }
  float syncValue() const override { return turnAngle; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  static constexpr int kShieldKind = 16, kShotKind = 220, kMuzzleFx = 138;
  static constexpr int kWalkSound = 393, kTurnSound = 394, kDeathSound = 392;

  bool facingRight = false;
  bool turning = true;
  b2FixtureDef shieldDef;
  std::int32_t turnEvent = 0, syncEventB = 0;
  double lastDrawTime = 0;
  double moveTime = 1000;
  double lastTurnTime = 0;  // the turn clock
  bool fireRequest = false;
  double lastFireRequestTime = -1e9;
  float turnAngle = 0;  // the body's angle, radians

  // Turns the body to the angle (radians) and keeps it as the line's value.
  void turnBody(float radians);
};
