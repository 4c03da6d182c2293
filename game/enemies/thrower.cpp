/*
 * Runs a fixed hazard that holds a sensor strip out in one of four directions. When triggered,
 * think takes the strip away and starts animation 10; act reports the trigger with 57 and, once
 * animation 11 shows, returns a code for the direction. The strip comes back after the action
 * delay, which counts from the trigger.
 */
#include "game/enemies/thrower.h"
#include "game/core/text_helpers.h"

#include <cstdlib>

#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/run/run_rules.h"

namespace {
// The nearest non-sensor terrain fixture along a ray.
class ThrowCastCallback : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
    // Returning -1 makes Box2D ignore this fixture and go on; returning the fraction below cuts
    // the ray there, so later reports can only be nearer.
    if (!(fixtureCategory(fixture) & 0x10) || fixture->IsSensor()) return -1;
    if (fraction < best) {
      best = fraction;
      hit = point;
      found = true;
    }
    return fraction;
  }
  float best = 100;
  b2Vec2 hit{0, 0};
  bool found = false;
};
}  // namespace

Thrower::Thrower(float x, float y, float w, float h, float placementValue, std::int16_t level,
                 std::int32_t bits, double ignored, double period, double rangeValue)
    : HazardEmitter(typeOfBits(bits, 86, 87), x, y, w, h,
                    {placementValue, double(level), double(bits), ignored, period, rangeValue}, level, period,
                    0),
      directionBits(bits) {
  attackPower = 0;
  // Health grows by half of 7000 per difficulty level: level 2 gives (2 x 0.5 + 1) x 7000 = 14000.
  setMaxHp(static_cast<std::int64_t>((difficultyLevel(false) * 0.5 + 1) * 7000), false);
  hp = maxHp;
  if (body) body->SetTransform(body->GetPosition(), 0);
  clearFixtures();
  if (body) {
    b2PolygonShape box;
    // The box needs the real height, so it must be built before height is set to 0 at the end of
    // the constructor.
    box.SetAsBox(width / 3, height / 2);
    b2FixtureDef def;
    def.shape = &box;
    def.isSensor = true;
    def.friction = 0;
    def.restitution = 0;
    addFixture(body, def, 22, 0, 0, 0);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  range = rangeValue == 0 ? 15.0f : static_cast<float>(rangeValue);
  drawOffset = offsetOfBits(bits);
  drawable = copyFx(92);
  playAnimation(1);
  if (drawable) drawable->scaleX = drawable->scaleY = 2;
  height = 0;
}

b2Vec2 Thrower::findEnd(bool cast) const {
  const b2Vec2 eye = getPosition();
  b2Vec2 end = eye;
  if (directionBits == 1) end += b2Vec2(0, range);
  if (directionBits == 2) end += b2Vec2(0, -range);
  if (directionBits == 4) end += b2Vec2(-range, 0);
  if (directionBits == 8) end += b2Vec2(range, 0);
  // Bits that are not exactly one of the four directions leave end on the eye, and Box2D cannot
  // cast a ray of no length.
  if (!cast || end == eye || !world) return end;
  ThrowCastCallback callback;
  world->RayCast(&callback, eye, end);
  return callback.found ? callback.hit : end;
}

void Thrower::buildFlame() {
  if (!secondVisible || !body) return;
  // The old strip goes first, so a rebuild does not leave two on the body.
  removeFlame();
  addSensorStrip(body, target - getPosition(), 0, 0);
}

void Thrower::think(float, float, double now) {
  if (triggered) {
    // Restarts the wait, which keeps the flame away for a full action delay after the trigger.
    setActionTime(now);
    firing = true;
    playAnimation(10);
    secondVisible = false;
    triggered = false;
    removeFlame();
    syncEvent = 1;
    actionRequest = 1;
  }
  if (now > getActionTime() + actionDelay() && !secondVisible) {
    secondVisible = true;
    buildFlame();
  }
}

int Thrower::act(float, float, double) {
  // Tested before the request, so if both are due the 57 waits for the next act.
  if (firing && drawable && drawable->currentAnimation(0) == 11) {
    firing = false;
    if (directionBits & 1) return 53;
    if (directionBits & 2) return 54;
    if (directionBits & 4) return 55;
    return 56;
  }
  if (actionRequest == 1) {
    actionRequest = 0;
    return 57;
  }
  return 0;
}

void Thrower::draw(double clock, int) {
  if (!visible || !drawable) return;
  drawable->setRootRotation(directionBits & 1   ? 0.0f
                            : directionBits & 4 ? 90.0f
                            : directionBits & 8 ? -90.0f
                                                : -180.0f);
  drawable->update(clock);
  const b2Vec2 at = getPosition() + drawOffset;
  drawable->draw(at.x, at.y, true, false, false, 1, false, false, false, 0, 0);
}

std::string Thrower::syncFields() {
  std::string out = syncInt(syncEvent);
  // Cleared once written, so a trigger goes out in one sync only.
  syncEvent = 0;
  return out;
}

void Thrower::applySyncFields(const std::vector<std::string>& fields) {
  if (fieldInt(fields[0].c_str()) == 1) secondVisible = triggered = false;
}
