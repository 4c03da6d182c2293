/*
 * Moves the panther from sleep through run, crouch and leap to landing, with the work split
 * between think and draw. Think wakes it, steers the run, starts the crouch and ends the flight;
 * draw launches the leap when the updated art passes from crouch to pounce. The two share
 * animState and facing, and secondVisible serves as the awake flag, which nothing here clears once
 * it is set.
 */
#include "game/enemies/panther.h"

#include <algorithm>
#include <cmath>

#include "game/core/math_util.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

namespace {
using MathUtil::kPi;
constexpr std::uint32_t kMask = 0xc1a;
}  // namespace

Panther::Panther(float x, float y, float w, float h, float placement, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 22, x, y, w, h, {placement, double(level)}, level) {
  width = w;
  height = h;
  motionFlags = 0x8000;
  team = 6;
  attackPower = level >= 2 ? 2000 : 1000;
  active = true;
  setMaxHp(2000 * (static_cast<std::int64_t>(level) + 1), false);
  clearFixtures();
  if (body) {
    // Heights are measured from the body's origin. The solid box reaches from 0 to 0.8 h, and the
    // sensor is a thin strip across the foot line, 0.05 h to either side.
    const auto box = [&](int tag, float y0, float y1, bool sensor) {
      b2PolygonShape shape;
      shape.SetAsBox(w / 3, (y1 - y0) / 2, b2Vec2(0, (y0 + y1) / 2), 0);
      b2FixtureDef def;
      def.shape = &shape;
      def.friction = 1.0f;
      def.restitution = 0;
      def.density = 1.0f;
      def.isSensor = sensor;
      addFixture(body, def, tag, 0x1, kMask);
    };
    box(1, 0, 0.8f * h, false);
    box(3, -0.05f * h, 0.05f * h, true);
    body->SetFixedRotation(true);
  }
  gravitySetting = -0.7f;
  if (body) body->SetGravityScale(gravityFlipped ? -3.0f : 3.0f);
  actionInterval = 5000;
  opacity = 0.4f;
  secondVisible = false;
  drawable = copyFx(301);
}

void Panther::setup() {
  animState = kRun;
  if (!drawable) return;
  drawable->playAnimationIndex(kRun, false, 0);
  drawable->scaleX = drawable->scaleY = 1.5f;
  // Asleep it is a still frame.
  drawable->setTimeScale(0, 0);
}

void Panther::think(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  const float d = b2Distance(at, b2Vec2(tx, ty));
  const auto pace = [&](float factor) {
    if (drawable) drawable->setTimeScale(factor, 0);
  };
  if (!secondVisible) {
    // Only a player near enough wakes it: a hurt panther sleeps on.
    if (d < 8) {
      secondVisible = true;
      pace(0.001f);
    }
    // Kept current during sleep, or the first waking step would count the whole sleep as fading
    // time.
    lastThinkTime = clock;
    return;
  }
  // At 1.8 a second the way from 0.4 to 1 takes a third of a second.
  if (opacity <= 1)
    opacity = std::min(1.0f, opacity + static_cast<float>((clock - lastThinkTime) * 1.8 / 1000));
  const bool ready = clock > getActionTime() + actionDelay();
  if (d < 8 && ready && animState == kRun) {
    setActionTime(clock);
    playAnimation(kCrouch);
    setVelocity(0, 0);
    // Draw reads this facing when the leap starts, so a player who changes sides during the crouch
    // doesn't change its direction.
    facing = tx > at.x ? kPi : 0;
    pace(0.001f);
  } else if (animState == kRun) {
    if (d < 26) {
      const float vx = body ? body->GetLinearVelocity().x : 0;
      const float ahead = tx - at.x;
      // Committed to a run: it turns only after overshooting by more than 10.
      if (std::abs(vx) <= 1 || (vx > 1 && ahead < -10) || (vx < -1 && ahead > 10)) {
        const float s = tx > at.x ? 1.0f : -1.0f;
        setVelocity(s * 6 * static_cast<float>(speedFactor), 0);
        flipped = tx > at.x;
        facing = tx > at.x ? kPi : 0;
        pace(0.001f);
      }
    } else {
      setVelocity(0, 0);
      pace(0);
    }
  }
  // The speed check keeps a panther that is still rising from landing while it counts as grounded.
  if (animState == kAir && grounded && body && body->GetLinearVelocity().y <= 0) {
    playAnimation(kLand);
    setVelocity(0, 0);
  }
  lastThinkTime = clock;
}

void Panther::draw(double clock, int) {
  const bool common = updateCommon(clock);
  const float fade = fadeAlpha(clock);
  if (drawable) {
    replayChangedAnimation(animState);
    drawable->update(clock);
    // The crouch has run into the pounce: the leap goes the way it crouched.
    if (animState == kCrouch && drawable->currentAnimation(0) == kPounce) {
      const bool right = facing == kPi;
      setVelocity(right ? 12.0f : -12.0f, 6.0f);
      if (body) body->SetTransform(body->GetPosition() + b2Vec2(0, 0.8f), 0);
      flipped = right;
    }
    const b2Vec2 at = getPosition();
    if (visible)  // a killed panther is not drawn
      drawable->draw(at.x, at.y, true, facing != 0, false, opacity * fade, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}
