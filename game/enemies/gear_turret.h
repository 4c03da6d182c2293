// The gear turret: a fixed turret whose head turns an eighth of a turn on a
// steady rhythm and fires a fan of three in the new direction, sweeping the
// whole circle over eight shots; it does not look for players.
#pragma once
#include <memory>

#include "game/enemies/enemy_pattern.h"

class GearTurret : public EnemyUnit {
 public:
  GearTurret(float x, float y, float w, float h, float placementValue, std::int16_t level, bool clockwise,
             float startAngle);
  ~GearTurret() override;
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;

  std::vector<std::string> syncNames() const override;
  void applySyncNames(const std::vector<std::string>& names) override;

  // The head's direction (0 N, 1 NE ... 7 NW) for a start angle in degrees.
  static int directionFor(float startAngle, bool clockwise);
  // One step of the head: its turn animation, the new direction and heading.
  void turn();

  double tellStart = 0;
  bool shotPending = false;
  std::unique_ptr<spineDraw::GameDrawable> headDrawable;
  std::int32_t headDirection = 0;
  bool clockwise = true;
};
