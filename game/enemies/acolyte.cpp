/*
 * Runs a cycle of rise, throw, hover and landing that is handed from method to method through
 * flags. think starts the rise, stops it at the top and, once the art reaches "throw", posts an
 * action request; act serves it through throwAt, which sets hovering; think then holds and sinks
 * the unit until setGrounded ends the cycle. The action time is shared: it marks the start of the
 * rise, then the throw, then the landing, and the waits are measured from it. New shots are handed
 * over through pendingEnemyShots.
 */
#include "game/enemies/acolyte.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
// The level-1 tint: red and green from red, blue kept.
constexpr std::array<float, 16> kTint{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}  // namespace

Acolyte::Acolyte(float x, float y, float w, float h, float placement, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 111, x, y, w, h, {placement, double(level)}, level) {
  throwVelocities.clear();
  width = w;
  height = h;
  motionFlags = 0x8000;
  facing = 0;
  team = 6;
  anchored = true;
  sizeClass = 1;
  firstAct = true;
  riseHeight = 6;
  // Level 10 is tested first, since it would otherwise fall under the 2000 for level 2 and up.
  attackPower = level == 10 ? 0 : level >= 2 ? 2000 : 1000;
  const std::int64_t l = level;
  setMaxHp(level >= 2 ? 12000 * l + 23000 : 12000 * l + 8000, false);
  active = true;
  atApex = turning = ascending = hovering = false;
  clearFixtures();
  if (body) {
    // y0 and y1 are the lower and upper edge relative to the body's origin, while SetAsBox wants a
    // half height and a centre: 0 to 3 becomes 1.5 around 1.5. The origin is thus at the feet.
    const auto box = [&](int tag, float hw, float y0, float y1, std::uint32_t mask, bool sensor) {
      b2PolygonShape shape;
      shape.SetAsBox(hw, (y1 - y0) / 2, b2Vec2(0, (y0 + y1) / 2), 0);
      b2FixtureDef def;
      def.shape = &shape;
      def.friction = 0;
      def.restitution = 0;
      def.density = 1.0f;
      def.isSensor = sensor;
      addFixture(body, def, tag, 0x1, mask);
    };
    box(1, w / 2.5f, 0, h, 0xc18, false);
    box(1, w / 4, 0, h, 0xc12, false);
    // The feet strip is a sensor, so it reports contacts without stopping the body.
    box(3, w / 2, -h / 10, h / 10, 0xc12, true);
    body->SetFixedRotation(true);
  }
  gravitySetting = -1;
  // With gravity off, the heights depend on the velocities that think sets.
  if (body) body->SetGravityScale(0);
  hoverTime = level == 1 ? 500 : 250;
  actionInterval = 1000;
  drawable = copyFx(level == 1 ? 192 : 191);
}

void Acolyte::setup() {
  if (drawable) drawable->playAnimation("idle", false);
}

void Acolyte::setGrounded(bool g) {
  if (!hovering) return;
  grounded = g;
  if (!g) return;
  hovering = false;
  // The wait before the next rise counts from the landing.
  setActionTime(gameClocks.gameClock);
  if (drawable) drawable->playAnimation("idle", false);
  setVelocity(0, 0);
  if (kindWord != 1) return;
  // The sideways speeds are -8, -4, 0, 4 and 8, all with the same upward 15.
  for (int i = -2; i <= 2; ++i) {
    auto shot = std::make_unique<sBullet>(world, this, kShotKind, -1, 0, gameClocks.gameClock);
    shot->followUpKind = 0;
    shot->setVelocity(b2Vec2(4.0f * static_cast<float>(i), 15));
    pendingEnemyShots.push_back(std::move(shot));
  }
}

void Acolyte::think(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  const std::string playing = animationName();
  // A hurt acolyte rises at whatever distance the player is, but it still has to be idle and past
  // its delay.
  if (playing == "idle" && !ascending && !atApex && !hovering && clock > getActionTime() + actionDelay() &&
      (b2Distance(at, b2Vec2(tx, ty)) < 15 || hp < maxHp)) {
    setActionTime(clock);
    ascending = true;
    if (drawable) drawable->playAnimation("jump", false);
    queueSoundAt(484, at.x, at.y);
  }
  if (ascending) {
    // The rise always ends the same height above the spawn point.
    const float top = home.y + riseHeight;
    if (at.y > top) {
      ascending = false;
      atApex = true;
      setVelocity(0, 0);
      if (body) body->SetTransform(b2Vec2(at.x, top), 0);
      if (drawable) drawable->playAnimation("jumptransition", false);
    } else {
      // The speed grows with height: 5 at the spawn point, 10 halfway up at 3 of 6, close to 15 at
      // the top. The lower limit of 0.5 keeps a unit below its spawn point rising.
      setVelocity(0, 10 * std::max(0.5f, (at.y - home.y) / riseHeight + 0.5f));
    }
  }
  if (hovering) {
    // Milliseconds past the end of the hover. With a hover of 250, 750 after the throw gives 500,
    // so f is 0.5 and the unit sinks at 5; full speed 10 comes after 1000. Kind word 1 sinks at 20
    // at once.
    const double sinking = clock - getActionTime() - hoverTime;
    if (sinking > 0) {
      const float f = kindWord == 1 ? 2.0f : static_cast<float>(std::min(1.0, sinking / 1000));
      setVelocity(0, -10 * f);
    } else {
      setVelocity(0, 0);
    }
  }
  // Nothing here plays "throw"; the art gets there by itself after "jumptransition". Clearing
  // atApex makes the request go out once per rise.
  if (atApex && animationName() == "throw") {
    atApex = false;
    actionRequest = kThrowRequest;
  }
}

int Acolyte::act(float tx, float ty, double clock) {
  if (kindWord == 10) return 0;
  const b2Vec2 at = getPosition();
  const int current = drawable ? drawable->currentAnimation(0) : 0;
  // The turn reaching index 4 is what lets the facing flip.
  const bool busy = current == kTurn || current == 10 || current == 11 || current == 12;
  // The first call sets the facing even during a busy animation.
  if (firstAct || !busy) {
    if (kindWord <= 1) {
      facing = at.x > tx ? 0 : kPi;
    } else if (turning) {
      facing = facing == 0 ? kPi : 0;
      turning = false;
    } else if ((at.x > tx && facing != 0) || (tx >= at.x && facing == 0)) {
      turning = true;
      if (drawable) drawable->playAnimationIndex(kTurn, false, 0);
    }
  }
  firstAct = false;
  // This must follow the flip above, which needs turning still set when the art has left kTurn. A
  // turn cut short by another busy animation is dropped without a flip.
  if (!drawable || drawable->currentAnimation(0) != kTurn) turning = false;
  if (actionRequest == kThrowRequest) throwAt(tx, ty, clock);
  return 0;
}

void Acolyte::throwAt(float tx, float ty, double clock) {
  actionRequest = 0;
  // The shot leaves from the side faced, so act settles the facing before it calls this.
  aimOffset.Set(facing == kPi ? 0.5f : -0.5f, 2.0f);
  setActionTime(clock);
  if (drawable) drawable->playAnimation("throwrecover", false);
  const b2Vec2 at = getPosition();
  // A target level with the unit gives t = 30 / 23.52, about 1.28, so one 3 to the side of the
  // muzzle needs a sideways speed of about 2.35.
  const float t = (at.y - ty + 30) / 23.52f, dx = tx - (at.x + aimOffset.x);
  // A target 30 or more above gives no flight time: the throw goes at the
  // cap towards it rather than dividing by nothing.
  const float vx = t > 0 ? std::clamp(dx / t, -8.0f, 8.0f) : dx > 0 ? 8.0f : dx < 0 ? -8.0f : 0.0f;
  throwVelocities = {b2Vec2(vx, 15)};
  for (const b2Vec2& v : throwVelocities) {
    auto ownedShot = std::make_unique<sBullet>(world, this, kShotKind, -1, 0, gameClocks.gameClock);
    sBullet* shot = ownedShot.get();
    pendingEnemyShots.push_back(std::move(ownedShot));
    shot->setVelocity(v);
  }
  queueSoundAt(497, at.x, at.y);
  queueSoundAt(485, at.x, at.y);
  hovering = true;
}

std::vector<std::int32_t> Acolyte::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

void Acolyte::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  if (drawable) drawable->update(clock);
  if (kindWord == 1) setCustomColorShift(kTint);
  destroyKindFixtures(9);
  float ox = 0, oy = 0;
  if (kindWord == 1 && hovering && clock < getActionTime() + hoverTime) {
    // rand() % 201 is 0 to 200, so the offset lies between -0.3 and 0.3. It shifts the picture and
    // leaves the body where it is.
    ox = static_cast<float>(100 - crt::rand() % 201) / 100 * 0.3f;
    oy = static_cast<float>(100 - crt::rand() % 201) / 100 * 0.3f;
  }
  if (drawable) {
    const b2Vec2 at = getPosition();
    drawable->draw(at.x + ox, at.y + oy - 0.3f, true, facing != 0, false, fadeAlpha(clock), false, false,
                   false, 0, 0);
  }
  // Cleared before drawCommon, so that the tint covers just the unit's own art.
  if (kindWord == 1) setColorShift(0);
  if (common) drawCommon();
}
