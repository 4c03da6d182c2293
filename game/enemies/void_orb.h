// The void orb: idles until a player comes within reach, opens, switches
// on a hurting void field around itself after a short delay and drifts
// after the player. Spawners release orbs that glide out first; bosses
// launch orbs at a point, which pass through units and shots and expire.
#pragma once
#include <memory>

#include "game/enemies/enemy_pattern.h"

class VoidSpawner;

class VoidOrb : public EnemyUnit {
 public:
  VoidOrb(float x, float y, float w, float h, float placementValue, std::int16_t level, float scale);
  ~VoidOrb() override;
  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  void switchOff() override;
  void stopSound() override;

  SyncShape syncShape() const override { return SyncShape::Named; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // Sends the orb to a point: untouchable by units and player shots, no
  // wave motion, and it ends after 30 s (60 s with longLife).
  void launch(float targetX, float targetY, bool longLife);
  // The void field's hurting sensor and solid shell.
  void addBurst();
  void removeBurst();
  // The spawner that released it (the unit's partner), or null.
  VoidSpawner* spawner() const;
  // Its own speed factor by level (the horizontal cap); sUnit::speedFactor is the run's time scale.
  float ownSpeedFactor() const;

  bool found = false, voidOn = false;
  double voidOnTime = 0;
  bool burstDone = false;
  static constexpr double burstDelay = 300;
  bool launched = false;
  b2Vec2 launchTarget{0, 0};
  double expiryTime = 0;
  b2Vec2 glideDirection{0, 0};
  bool gliding = false;
  static constexpr double glideDuration = 500;
  double glideBegin = 0;
  static constexpr float glideSpeed = 15;
  std::int32_t syncEvent = 0, burstEvent = 0;
  bool pendingOn = false;
  std::unique_ptr<spineDraw::GameDrawable> voidDrawable;
  double decisionTime = 0;  // the last steering decision

 private:
  void switchVoidOn(double now, bool withSound);
};

// A door block in a floor or a wall that lets out one orb at a time, the
// next only once the last has gone 35 units away or died.
class VoidSpawner : public EnemyUnit {
 public:
  VoidSpawner(float x, float y, float w, float h, float placementValue, std::int16_t level,
              std::int32_t directionCode);
  void draw(double clock, int flag) override;
  void setup() override;
  std::string spawnCommand() override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing

  // The orb it holds (the unit's target reference), or null.
  VoidOrb* currentOrb() const;

  bool opening = false;
  b2Vec2 glideDirection{0, 1}, drawOffset{0.5f, 0.5f};
  double cooldown = 3000;
  std::int32_t directionCode = 0;
};
