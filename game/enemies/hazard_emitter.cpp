#include "game/enemies/hazard_emitter.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/run/run_values.h"

HazardEmitter::HazardEmitter(int type, float x, float y, float w, float h, std::vector<double> args,
                             std::int16_t level, double period, double phase)
    : EnemyUnit(b2_staticBody, type, x, y, w, h, std::move(args), level) {
  centredOrigin = true;
  invulnerable = true;
  setMaxHp(static_cast<std::int64_t>((levelNumber * 0.5 + 1) * 7000), false);
  hp = maxHp;
  actionInterval = period == 0 ? 2000 : period;
  phaseOffset = actionInterval * phase * 0.25;
}

int HazardEmitter::onSwitch(int) {
  if (switchChannel != 0) hp = -1;
  return 0;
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

double HazardEmitter::cyclePhase(double now) const {
  const double d = actionDelay();
  return d > 0 ? std::fmod(now + phaseOffset, d) : 0;
}

bool HazardEmitter::cycleWrapped(double now) const {
  const double d = actionDelay();
  return cyclePhase(now) < 0.15 * d && lastPhase > 0.85 * d;
}

bool HazardEmitter::warpGateOpen(double now) { return now > levelEventTime + 2000; }
