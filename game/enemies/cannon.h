// The cannon: a stationary skeleton whose barrel turns by animation. It
// sleeps until a player comes near or it is hurt, then fires on a second
// track at a level-dependent rhythm, giving the muzzle and a point along
// the barrel. Its hit shape follows the skeleton's base and barrel.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Cannon : public EnemyUnit {
 public:
  Cannon(float x, float y, float w, float h, float placementValue, std::uint32_t flags, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;
  std::string spawnCommand() override;

  // The state line: the track-0 index, its playback position for the
  // float and the mirror flag in the flag's place; the peer's barrel track
  // is not sent.
  SyncShape syncShape() const override { return SyncShape::Indexed; }
  float syncValue() const override;
  void applySyncFields(const std::vector<std::string>& fields) override;

  // Destroys the hurt fixtures and makes them again from the skeleton's
  // "Base" and "Barrel" boxes.
  void rebuildFixtures();

  std::vector<b2Vec2> pointBuffer;
  bool firePending = false;
  std::int32_t aimAnimation = 0, animState = 0;
  float fireSpeedFactor = 1;  // 1 + 0.35 per level: the barrel's pace
};
