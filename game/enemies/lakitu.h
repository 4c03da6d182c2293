// The rail rider: a mini-boss that springs along a rail through its room
// after the player, lobbing bombs at a player below and shooting bolts up
// at one level with it or above. Ordinary hits do not hurt it; the room's
// swinging pendulums do: the first strike takes its armour, the second
// kills it. It wakes only when the room's mini-boss lock activates it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/enemies/enemy_pattern.h"

// The level's rail for its rider: the placement stores the rider's spawn x
// as the start, the population the defence gate's x + 1 as the end; a level
// load clears both.
inline float lakituRailStart = 0, lakituRailEnd = 0;

class Lakitu : public EnemyUnit {
 public:
  Lakitu(float x, float y, float w, float h, float placementValue, std::int16_t level, bool fromNetwork);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void activate() override;
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  SyncShape syncShape() const override { return SyncShape::Named; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 3; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // A pendulum met it: the first strike takes its armour, the next kills it.
  void strike();

  static constexpr std::int32_t kTell = 1, kLob = 2, kVolley = 3;
  static constexpr int kBomb = 274, kBolt = 226, kRideSound = 437, kThrowSound = 438;

  bool lobArmed = false, boltArmed = false, awakened = false, struck = false;
  float trackStart = 0, trackEnd = 0;
  bool trackPending = true;
  std::vector<b2Vec2> lobVelocities;
  std::unique_ptr<spineDraw::GameDrawable> tileDrawable, endDrawable, wheelsDrawable;
  bool drawRailNext = true;
  std::int32_t railSyncFlag = 0, railSyncStart = 0, railSyncEnd = 0;
  double tellStart = 0;
  static constexpr double throwDelay = 3000;
  // A pendulum touched it in the last contact pass.
  bool pendulumTouching = false;

 private:
  void drawRail(double clock);
};
