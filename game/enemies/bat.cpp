/*
 * Runs a flying enemy as a state machine held in flags: asleep until roused, then free flight,
 * wind-up, swoop and recovery. think picks the state from the target and the clock; it steers free
 * flight itself but leaves the wind-up and the launch as a number in actionRequest, which act has
 * to carry out and clear afterwards. swoopStart is the shared timer for the wind-up, the length of
 * the swoop, the pause before the next one and the grace time in endSwoop.
 */
#include "game/enemies/bat.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/enemies/hit_flash.h"
#include "game/enemies/unit_contacts.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"

namespace {
using MathUtil::kPi;

int batFxForTheme(int theme) {
  switch (theme) {
    case 5: return 276;
    case 10: return 274;
    case 11: return 275;
    default: return 271;
  }
}
}  // namespace

Bat::Bat(b2World* world, float x, float y, float w, float h, float placementValue, std::int16_t level,
         float scale)
    : EnemyUnit(world, b2_dynamicBody, 8, x, y, w, h, {placementValue, double(level), double(scale)}, level) {
  motionFlags = 0x8000;
  team = 6;
  attackPower = 1000;
  active = true;
  centredOrigin = true;
  // Bats keep 500 whatever the player count.
  setMaxHp(500, false);
  maxHp = hp = 500;
  // Clears the body first so that the shapes below are all it has. A 2.5 by 2.5 bat gets a core
  // from -0.5 to 0.5 across and from about -0.83 to 0.94 in height.
  clearFixtures();
  if (body) {
    body->SetGravityScale(0);
    body->SetFixedRotation(true);
    const auto poly = [&](float x0, float x1, float y0, float y1, int tag, bool sensor, std::uint32_t mask) {
      b2PolygonShape shape;
      const b2Vec2 points[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      shape.Set(points, 4);
      b2FixtureDef def;
      def.shape = &shape;
      def.friction = 0.2f;
      def.restitution = 0;
      def.density = 1.0f;
      def.isSensor = sensor;
      return addFixture(body, def, tag, 0x1, mask);
    };
    // The body carries no fixture kind; a level-0 bat also bumps into units.
    b2Fixture* core = poly(-w / 5, w / 5, -h / 3, h / 2.67f, -1, false, level == 0 ? 0x81b : 0x81a);
    if (core) {
      core->SetFriction(0);
      core->SetRestitution(0);
    }
    addSideSensors(w, h, 0.2f);
  }
  drawable = copyFx(batFxForTheme(currentLevel.themeNumber));
}

void Bat::setup() {
  PlacedUnit::setup();
  if (drawable) drawable->playAnimationIndex(kIdle, false, 0);
  animationIndex = kIdle;
}

// Level 1 is tested first, so a level-1 bat of variant 6 gets 1.25 and not the distance factor.
// For a level-0 bat of variant 6, a target 30 away gives 3 and one 5 away is lifted from 0.5 to 1.
float Bat::speedFactorFor(float tx, float ty) const {
  if (kindWord == 1) return 1.25f;
  if (variant == 6) return std::max(1.0f, b2Distance(getPosition(), b2Vec2(tx, ty)) / 10);
  return 1.0f;
}

void Bat::stopInPlace() {
  swooping = false;
  setBodyVelocity(0, 0);
  if (drawable) drawable->setTimeScale(0.001f, 0);
  recovering = true;
}

// Below level 2 an unforced call is refused. Even a forced one does nothing in the first 100 ms
// after the launch, so a swoop begun against a wall is not cut off at once.
bool Bat::endSwoop(bool force) {
  if (!swooping) return false;
  if (!force && kindWord < 2) return false;
  if (gameClocks.gameClock < swoopStart + 100) return false;
  stopInPlace();
  return true;
}

void Bat::think(float tx, float ty, double clock) {
  const float k = speedFactorFor(tx, ty);
  const b2Vec2 at = getPosition();
  if (!roused) {
    if (std::abs(at.x - tx) > 25 || std::abs(at.y - ty) > 12) {
      setBodyVelocity(0, 0);
      actionRequest = 0;
      return;
    }
    wingSound = startSound(kWingSound, at.x, at.y);
    roused = true;
  }
  moveSound(wingSound, at.x, at.y);

  if (swooping && clock > swoopStart + swoopDuration) {
    stopInPlace();
  } else if (recovering) {
    // Recovery lasts as long as the sheet shows kRecovery. Without a drawable it ends here too,
    // since free flight below is not reached while the flag is set.
    if (!drawable || drawable->currentAnimation(0) != kRecovery) recovering = false;
  }

  // The 3000 ms pause counts from the last launch, because the launch stamps swoopStart again. The
  // direction is fixed here, so the target can move during the wind-up without turning the swoop.
  if (kindWord == 1 && !swooping && std::abs(at.y - ty) <= 1 && b2Distance(at, b2Vec2(tx, ty)) <= 12 &&
      clock > swoopStart + 3000 && canSee(tx, ty) && !batSwoopsStopped) {
    swoopDir.Set(tx > at.x ? 1.0f : -1.0f, 0);
    facing = tx > at.x ? kPi : 0;
    windingUp = true;
    swoopStart = clock;
    actionRequest = 1;
    return;
  }
  if (!swooping && windingUp && clock > swoopStart + 500) {
    swooping = true;
    windingUp = false;
    swoopStart = clock;
    actionRequest = 2;
    if (drawable) drawable->playAnimationIndex(kSwoop, false, 0);
    return;
  }
  // These states keep the velocity act or stopInPlace gave them; steering on would bend the swoop.
  if (swooping || windingUp || recovering) return;

  b2Vec2 v = velocity();
  // The facing follows the speed the bat had coming into this think, not the one it is given now.
  const float vx = v.x;
  // k widens just this cap: 3 across normally, 3.75 at level 1. The new speeds below use the
  // unit's own speedFactor.
  if (std::abs(v.x) > 3 * k) {
    v.x = std::copysign(3 * k, v.x);
    setBodyVelocity(v.x, v.y);
  }
  const auto s = static_cast<float>(3 * speedFactor);
  // A target less than one unit below still counts as above: at height 10, a target at 9.01 pushes
  // the bat up.
  const float d = ty > at.y - 1 ? 1.0f : -1.0f;
  if (clock > lastMoveTime + 1000) {
    if (std::abs(v.x) <= 1) {
      setVelocity(tx >= at.x ? s : -s, v.y);
    } else {
      setVelocity(tx > at.x ? s : -s, v.y + d * s / 32);
      actionRequest = 0;
    }
    lastMoveTime = clock;
  } else {
    setBodyVelocity(v.x, v.y + d * s / 16);
    actionRequest = 0;
  }
  v = velocity();
  if (std::abs(v.y) >= 3) setBodyVelocity(v.x, v.y > 0 ? 3.0f : -3.0f);
  facing = vx > 0 ? kPi : 0;
}

int Bat::act(float, float, double) {
  switch (actionRequest) {
    case 1:
      setBodyVelocity(0, 0);
      if (drawable) drawable->setTimeScale(0.002f, 0);
      break;
    case 2:
      // Box2D may have put the body to sleep while it hung still in the wind-up.
      if (body) body->SetAwake(true);
      setBodyVelocity(15 * swoopDir.x, 15 * swoopDir.y);
      break;
    default: break;
  }
  actionRequest = 0;
  return 0;
}

void Bat::stopSound() {
  sUnit::stopSound();
  if (wingSound) ::stopSound(wingSound);
  wingSound = 0;
}

void Bat::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  const bool tinted = applyHitFlashTint();
  const bool shadow = variant == 6;
  if (shadow) {
    // A black silhouette that passes through terrain, floors and lava.
    setColorTint(0, 0, 0, 1, 1);
    if (body) {
      // Repeating this on each draw is harmless, as it just clears bits: a core mask of 0x81b
      // becomes 0x00b and stays so.
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        setFixtureMask(f, fixtureMask(f) & ~0xC10u);
    }
  }
  if (drawable) {
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    // facing is kPi for right and 0 for left, so the art is mirrored when the bat faces right.
    drawable->draw(at.x, at.y, true, facing != 0, false, alpha, false, false, false, 0, 0);
  }
  if (shadow) resetColorTint();
  if (tinted) resetColorShift();
  if (common) drawCommon();
}
