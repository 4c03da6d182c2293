// The wall laser: an emitter that fades in, fires a beam to the first solid
// wall (growing at a fixed rate, hurting players that touch it), may travel
// while it fires and shuts down after its lifetime; and the invisible
// spawner that lets out a travelling laser every 2000 ms.
#pragma once
#include <memory>

#include "game/enemies/enemy_pattern.h"

class WallLaser : public EnemyUnit {
 public:
  WallLaser(float x, float y, float lifetimeBase, std::int32_t orientation, std::uint32_t flags);
  ~WallLaser() override;
  void draw(double clock, int flag) override;
  void setup() override;
  std::string spawnCommand() override;
  int onSwitch(int channel) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing

  SyncShape syncShape() const override { return SyncShape::Named; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // Casts the two rays, grows the beam towards the nearer wall and rebuilds
  // its fixture.
  void fireBeam();
  // Off for good: outros, the despawn sound, no beam; false when it already was.
  bool shutDownLaser();
  void destroyBeamFixtures();

  std::vector<b2Vec2> beamPoints;
  double beamTime = 0;
  std::unique_ptr<spineDraw::GameDrawable> beamDrawable, impactDrawable;
  b2Vec2 impactOffset{0, 0};
  bool beamOn = false, shutDown = false;
  std::int32_t beamTiles = 0;
  b2Vec2 beamDirection{1, 0};
  float beamAngle = -90;
  std::int32_t moveAngle = 0, orientation = 0;
  double lifetime = 0;
  bool beamHit = false;
  b2Vec2 moveVelocity{0, 0};
  static constexpr double appearDelay = 1000;
  bool silent = false;
  static constexpr float beamGrowth = 200;
  float beamLength = 50;
  std::int32_t syncEvent = 0, syncEvent2 = 0;
  bool remoteFire = false, firing = false;
};

class WallLaserSpawner : public EnemyUnit {
 public:
  WallLaserSpawner(float x, float y, float w, float h, float placementValue, std::int16_t level,
                   std::int32_t orientation, std::int32_t travelDistance, std::int32_t moveAngle,
                   float speed);
  void draw(double, int) override {}  // draws nothing of its own
  void setup() override;
  int act(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing

  // The box's lower edge above the spawn point.
  static inline const b2Vec2 fixtureOffset{0, 0.5f};
  std::int32_t moveAngle = 0, orientation = 0, travelDistance = 0;
  float speed = 0;
};
