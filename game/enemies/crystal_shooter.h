// The crystal shooter: a mini-boss crystal, dormant and intangible until the
// mini-boss lock wakes it; then it fires a ring, fires another while it
// picks a free point of its arena, marks the point and teleports there.
// Shooters sharing an arena are tinted by their creation order and keep off
// each other's fresh points; below 60 % health it smokes and shakes the view.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class CrystalShooter : public EnemyUnit {
 public:
  CrystalShooter(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void activate() override;

  SyncShape syncShape() const override { return SyncShape::Named; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // The teleport area: x minimum, y maximum, x maximum, y minimum.
  void setParams(float xMin, float yMax, float xMax, float yMin) {
    spawnArea[0] = xMin, spawnArea[1] = yMax, spawnArea[2] = xMax, spawnArea[3] = yMin;
  }
  // A point of the area in whole-unit steps, drawn again (up to 100 more
  // times) while it lies within 5 units of a point another shooter chose.
  b2Vec2 choosePoint() const;
  // The phase-3 alpha for the clock.
  float teleportAlpha(double clock) const;
  // The tint of its place in the creation order (none, matrix 1, two own matrices).
  void applyTint() const;
  // Every fixture's mask (category kept).
  void setAllMasks(std::uint32_t mask);

  // Shooters made so far (never reset) and the points chosen in this round.
  static inline std::int32_t shooterCounter = 0;
  static inline std::vector<b2Vec2> chosenTeleportPoints;

  bool shotPending = false, pointPending = false;
  // The phases: dormant (not drawn, intangible), the first ring, the second
  // ring with the choice of the point, and the teleport.
  static constexpr std::int32_t kDormant = 0, kFirstRing = 1, kSecondRing = 2, kTeleport = 3;
  // The phase and the one to enter once the action delay has passed
  // (kDormant: none).
  std::int32_t state = kDormant, nextState = kDormant;
  std::int32_t serial = 0;
  std::int32_t syncEvent = 0, activatedEvent = 0;
  float spawnArea[4] = {};
  b2Vec2 teleportTarget{0, 0};
  bool teleportChosen = false;
  double lastPulse = 0, pulseInterval = 0;
  float smokeLevel = 0;
};
