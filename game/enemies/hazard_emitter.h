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
  int onSwitch(int) override { return dieOnSwitch(*this); }
  // Any switch event ends a unit that carries a switch channel.
  static int dieOnSwitch(sUnit& unit);
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing

  // Adds the strip that senses players (fixture kind 15, half a unit wide)
  // from the body's origin to `to`, in the body's frame, when it is longer
  // than `minLength`.
  static void addSensorStrip(b2Body* body, b2Vec2 to, float minLength, std::int16_t group);
  // Replaces the fixtures by the sensor box of the half extents.
  void makeSensor(float hw, float hh);
  // Where the cycle stands at `now`, 0 to the period.
  double cyclePhase(double now) const;
  // The cycle wrapped since the last think: below 15 % of the period now,
  // above 85 % before.
  bool cycleWrapped(double now) const;
  // No emitter starts within 2000 ms of the level event (start-up or a warp out).
  static bool warpGateOpen(double now);
  // The draw offset for direction bits (1 up, 2 down, 4 left, 8 right): half
  // a unit back into the wall; the highest set bit wins.
  static b2Vec2 offsetOfBits(std::int32_t bits);
  // `none` without a direction bit, else `first` plus the highest bit's number.
  static int typeOfBits(std::int32_t bits, int none, int first);

  double phaseOffset = 0, lastPhase = 0;
};
