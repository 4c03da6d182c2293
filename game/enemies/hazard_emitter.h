// What the fixed hazard emitters share (geysers, the sound alarm, the cloud
// geyser, the thrower): an invulnerable static unit with one sensor that
// meets nothing, a firing cycle of a period and a phase, and death on any
// switch event once it carries a switch channel.
#pragma once
#include "game/enemies/enemy_pattern.h"

class HazardEmitter : public EnemyUnit {
 public:
  // The unit part at (x, y) with hit points by the run's level, the period
  // (2000 ms for 0) and the phase shift of a quarter period per phase unit.
  HazardEmitter(int type, float x, float y, float w, float h, std::vector<double> args, std::int16_t level,
                double period, double phase);
  int onSwitch(int channel) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }

  // Replaces the fixtures by the sensor box of the half extents.
  void makeSensor(float hw, float hh);
  // Where the cycle stands at `now`, 0 to the period.
  double cyclePhase(double now) const;
  // The cycle wrapped since the last think: below 15 % of the period now,
  // above 85 % before.
  bool cycleWrapped(double now) const;
  // No emitter starts within 2000 ms of the level event (start-up or a warp out).
  static bool warpGateOpen(double now);

  double phaseOffset = 0, lastPhase = 0;
};
