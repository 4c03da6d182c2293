// The patrol turret: a radar pointer sweeps a 160-degree arc in front of it;
// a player inside the radar's range and near the pointer makes it lock on,
// tell and fire a fan of six along the pointer, cool down and sweep again.
#pragma once
#include <memory>

#include "game/enemies/enemy_pattern.h"

class PatrolTurret : public EnemyUnit {
 public:
  // (x, y, width, height, two ignored values, level, remote, mount angle 0/90/180/270).
  PatrolTurret(float x, float y, float w, float h, float, float, std::int16_t level, bool remote, int mount);
  ~PatrolTurret() override;
  void draw(double clock, int flag) override;
  void setup() override;
  std::string spawnCommand() override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing

  SyncShape syncShape() const override { return SyncShape::Named; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // Moves the pointer one frame along its arc, eased, turning at its ends.
  void sweepStep();
  // Whether the radar sees the aim point: within range of the pointer's
  // origin and at most 10 whole degrees off the pointer.
  bool radarSees(float tx, float ty) const;

  static constexpr float radarRange = 6.5f;
  static constexpr double lockDelay = 250;
  static constexpr double cooldown = 250;
  static constexpr double checkInterval = 1000;
  bool isRemote = false;
  std::unique_ptr<spineDraw::GameDrawable> areaDrawable, pointerDrawable;
  std::int32_t radarState = 0;
  double stateStart = 0, lastCheck = 0;
  std::int32_t mountAngle = 0, centreAngle = 0;
  float pointerAngle = 0;
  static constexpr bool sweeping = true;
  bool sweepUp = false;
  b2Vec2 baseOffset{0, 0}, areaOffset{0, 0}, pointerOffset{0, 0};
  std::int32_t syncValid = 0, syncPointer = 0, scanEvent = 0;
};
