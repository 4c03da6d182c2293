/*
 * Gives fixed emitters their shared start values, sensor fixtures and cycle arithmetic. The
 * constructor turns a phase into phaseOffset, cyclePhase folds the clock with it into the current
 * period, and cycleWrapped compares the result with lastPhase, which it reads but does not store.
 */
#include "game/enemies/hazard_emitter.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/run/run_values.h"

HazardEmitter::HazardEmitter(int type, float x, float y, float w, float h, std::vector<double> args,
                             std::int16_t level, double period, double phase)
    : EnemyUnit(b2_staticBody, type, x, y, w, h, std::move(args), level) {
  centredOrigin = true;
  invulnerable = true;
  // Half of 7000 is added per level: level 0 gives 7000, level 3 gives 17500.
  setMaxHp(static_cast<std::int64_t>((currentLevel.levelNumber * 0.5 + 1) * 7000), false);
  hp = maxHp;
  actionInterval = period == 0 ? 2000 : period;
  phaseOffset = actionInterval * phase * 0.25;
}

int HazardEmitter::dieOnSwitch(sUnit& unit) {
  if (unit.switchChannel != 0) unit.hp = -1;
  return 0;
}

b2Vec2 HazardEmitter::offsetOfBits(std::int32_t bits) {
  if (bits & 8) return {-0.5f, 0};
  if (bits & 4) return {0.5f, 0};
  if (bits & 2) return {0, 0.5f};
  if (bits & 1) return {0, -0.5f};
  return {0, 0};
}

int HazardEmitter::typeOfBits(std::int32_t bits, int none, int first) {
  int type = none;
  // No break, so the highest set bit stays: bits 5 with first 10 gives 12.
  for (int i = 0; i < 4; ++i)
    if (bits & (1 << i)) type = first + i;
  return type;
}

void HazardEmitter::makeSensor(float hw, float hh) {
  clearFixtures();
  if (!body) return;
  b2PolygonShape box;
  box.SetAsBox(hw, hh);
  b2FixtureDef def;
  def.shape = &box;
  def.friction = 0;
  def.restitution = 0;
  def.isSensor = true;
  addFixture(body, def, 22, 0, 0, 1);
  body->SetFixedRotation(true);
  body->SetGravityScale(0);
}

// The negated comparisons also turn away a NaN length.
void HazardEmitter::addSensorStrip(b2Body* body, b2Vec2 to, float minLength, std::int16_t group) {
  // A strip of no length is no polygon.
  if (!body || !(to.Length() > minLength) || !(to.Length() >= 1.1920929e-7f)) return;
  b2Vec2 n = to;
  n.Normalize();
  // Normalised first, so the strip reaches a quarter unit to either side whatever its length.
  const b2Vec2 side(0.25f * n.y, -0.25f * n.x);
  const b2Vec2 corners[4] = {side, -side, to - side, to + side};
  b2PolygonShape shape;
  shape.Set(corners, 4);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  def.friction = 0;
  def.restitution = 0;
  def.density = 0;
  addFixture(body, def, 15, 0x10, 0x2, group);
}

double HazardEmitter::cyclePhase(double now) const {
  const double d = actionDelay();
  return d > 0 ? std::fmod(now + phaseOffset, d) : 0;
}

bool HazardEmitter::cycleWrapped(double now) const {
  const double d = actionDelay();
  // With a delay of 2000 ms, a phase of 100 after one of 1800 counts as wrapped; a delay of 0
  // gives false.
  return cyclePhase(now) < 0.15 * d && lastPhase > 0.85 * d;
}

bool HazardEmitter::warpGateOpen(double now) { return now > levelValues.levelEventTime + 2000; }
