/*
 * Runs the ambush as a chain of flags that think sets in order: triggered, boosting, turning,
 * dashing. Earlier flags stay set, apart from turning, so each step tests the later ones too, and
 * one think can pass through several steps. think moves the body and works out the tilt in
 * degrees; draw turns the body by it.
 */
#include "game/enemies/stinger.h"

#include <algorithm>
#include <cmath>

#include "game/core/math_util.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

namespace {
using MathUtil::kPi;
}  // namespace

Stinger::Stinger(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 99, x, y, w, h, {placementValue, double(level)}, level) {
  width = w;
  height = h;
  motionFlags = 0x8000;
  team = 6;
  attackPower = 1000;
  active = true;
  centredOrigin = true;
  setMaxHp(level == 1 ? 2000 : 1000, false);
  clearFixtures();
  if (!body) return;
  addBox(w / 3, h / 2.67f, -1, 0x81A);
  // A thin sensor near the lower edge: at w = h = 2 it spans x -0.67..0.67 and y -0.78..-0.72.
  const b2Vec2 strip[] = {
      {-w / 3, -h / 2.57f}, {w / 3, -h / 2.57f}, {w / 3, -h / 2.77f}, {-w / 3, -h / 2.77f}};
  addPolygon({strip[0], strip[1], strip[2], strip[3]}, 3, 0x81A, true);
  // Without this the dynamic body would fall while it waits.
  body->SetGravityScale(0);
  body->SetFixedRotation(true);
}

void Stinger::setup() { makeDrawable(kindWord == 1 ? 173 : 172, "idle"); }

void Stinger::think(float tx, float ty, double clock) {
  b2Vec2 at = getPosition();
  if (!triggered) {
    flipped = false;
    if (std::abs(at.x - tx) > 1 || std::abs(at.y - ty) > 20) {
      // Kept current while waiting too, because the turn's step is measured from the previous
      // think.
      lastThinkTime = clock;
      return;
    }
    triggered = true;
    triggerTime = clock;
    turning = boosting = false;
    goingUp = ty > at.y;
    playAnimationByName("boostverticaltellintro");
  }
  if (!boosting && clock > triggerTime + tellLength) {
    boosting = true;
    playAnimationByName("boostvertical");
  }
  if (boosting && !turning && !dashing) {
    setBodyVelocity(0, goingUp ? 15.0f : -15.0f);
    // Compares with the target's present height, so a target that moves during the climb shifts
    // the turning point.
    if (goingUp ? at.y >= ty : at.y <= ty) {
      if (body) body->SetTransform(b2Vec2(at.x, ty), body->GetAngle());
      at.y = ty;
      setBodyVelocity(0, 0);
      turning = true;
      turnStart = static_cast<float>(clock);
      playAnimationByName("turn");
      dashRight = tx >= at.x;
      targetTilt = dashRight ? -90.0f : 90.0f;
      flipped = !dashRight;
    }
  }
  if (turning) {
    // 360 degrees a second: a 20 ms frame turns 7.2. The clamp below lands exactly on the target,
    // which the equality test relies on.
    const auto most = static_cast<float>(360 * (clock - lastThinkTime) / 1000);
    tilt = tilt < targetTilt ? std::min(targetTilt, tilt + most) : std::max(targetTilt, tilt - most);
    if (tilt == targetTilt) {
      turning = false;
      dashing = true;
    }
  }
  if (dashing && !turning) {
    if (animationName() != "boosthorizontal") playAnimationByName("boosthorizontal");
    setBodyVelocity(dashRight ? 30.0f : -30.0f, 0);
  }
  if (dashing && (grounded || clock > turnStart + 2000.0)) hp = -1;
  lastThinkTime = clock;
}

void Stinger::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  if (body) body->SetTransform(body->GetPosition(), -tilt * kPi / 180);
  if (drawable) {
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    const float alpha = triggered ? fadeAlpha(clock) : 0.9f;
    drawable->draw(at.x, at.y, true, flipped, false, alpha, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}
