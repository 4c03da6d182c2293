// The patrol drone: it shuttles along a straight route, easing in and out
// at each end and waiting there, with a radar ring that pulses once a
// second. A player within its alert range stops it: a siren, then a burst
// of shots in every direction, then it carries on from rest.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/enemy_pattern.h"

class DVPatroller : public EnemyUnit {
 public:
  DVPatroller(float x, float y, float w, float h, float placementValue, std::int16_t level, float routeLength,
              std::int32_t routeAngle);
  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;

  static constexpr float alertRange = 7.0f;
  static constexpr float maxSpeed = 5.0f;
  static constexpr double accelTime = 500;
  static constexpr double decelTime = 500;
  static constexpr double waitTime = 1000;
  static constexpr double alertTime = 250;
  static constexpr double shootTime = 250;
  static constexpr double pulseInterval = 1000;
  std::unique_ptr<spineDraw::GameDrawable> radarDrawable;
  std::int32_t patrolState = 0;  // 0 moving, 1 waiting at an end, 2 alarm, 3 burst
  std::int32_t savedState = 0;
  b2Vec2 endPoint{0, 0};
  bool forward = true;
  b2Vec2 routeVector{0, 0};
  double stateStart = 0;
  bool braking = false;
  std::int32_t routeAngle = 0;
  bool fired = false;
  double lastPulse = 0, brakeStart = 0;
  // Co-op events: 1 radar back to idle, 2 alarm, 3 pulse, 4 burst.
  std::int32_t radarEvent = 0, radarEvent2 = 0;

 protected:
  SyncShape syncShape() const override { return SyncShape::Named; }
  std::string syncFields() override { return takeEventFields(radarEvent, radarEvent2); }
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

 private:
  void move(b2Vec2 at, double clock);
  void burst(b2Vec2 at, double clock);
  void resume(double clock);
  void playRadar(const char* name);
};
