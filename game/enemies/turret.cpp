/*
 * Runs a stationary shooter whose state is the name of its current animation. think() looks for
 * the player while idle and requests a tell, later the shot, through actionRequest; act() plays
 * the animation, stamps the action time and fires. shotPending ties one first volley to each tell,
 * and burstCount lets think() request the following volleys without another tell.
 */
#include "game/enemies/turret.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

Turret::Turret(float x, float y, float w, float h, float placementValue, bool sun, std::int16_t level)
    : EnemyUnit(b2_kinematicBody, sun ? 109 : 13, x, y, w, h,
                {placementValue, sun ? 1.0 : 0.0, double(level)}, level),
      isSun(sun) {
  unitRank = 0;
  // The steps add up: a width of 4 becomes 4.6 at level 1 and 5.29 from level 2 on.
  if (level > 0) width *= 1.15f, height *= 1.15f;
  if (level > 1) width *= 1.15f, height *= 1.15f;
  if (isSun && body) {
    body->SetTransform(body->GetPosition() + b2Vec2(-0.5f, 1.0f), 0);
    angle = 0;
  }
  angle = -90;
  aiming = false;
  if (level == 1) burstSize = 2, burstGap = 500;
  setMaxHp((isSun ? 2000 : 3000) * (level + 1), false);
  centredOrigin = true;
  clearFixtures();
  // Uses the scaled size, so it must come after the level steps.
  addBox(width / 4, height / 4, 1, kTurretMask);
  gravitySetting = -1;
  aimOffset.SetZero();
  // Spreads turrets between 2000 and 2997.5 ms: a seed remainder of 150 gives 2375.
  actionInterval = (dropSeed % 400 + 800) * 2.5;
  const int fx = isSun ? (level == 1 ? 188 : 187) : (level == 1 ? 283 : 282);
  fxRegistry.load(138);
  makeDrawable(fx, "idle");
}

void Turret::setup() {
  angle = 0;
  aiming = true;
  flipped = false;
}

void Turret::think(float tx, float ty, double clock) {
  // Inside a burst the turret neither looks nor turns. Once burstCount reaches burstSize this no
  // longer holds and the idle branch can start a new tell.
  if (kindWord > 0 && burstCount > 0 && burstCount < burstSize) {
    if (clock - getActionTime() > burstGap) actionRequest = 2;
    return;
  }
  const std::string current = animationName();
  if (current == "idle") {
    const b2Vec2 eye = getPosition() + eyeOffset();
    if (rayClear(eye.x, eye.y, tx, ty)) {
      if (!isSun) flipped = tx >= eye.x;
      aiming = true;
      // The distance is strict: a player at exactly 14 units is faced but not shot at.
      if (b2Distance(eye, b2Vec2(tx, ty)) < 14.0f && clock > getActionTime() + actionDelay())
        actionRequest = 1;
    }
    angle = 0;
  } else if (!isSun) {
    if (current == "shoottellloop" && shotPending && clock > tellStart + tellLength) {
      shotPending = false;
      actionRequest = 2;
    }
  } else if (current == "shoot" && shotPending) {
    shotPending = false;
    actionRequest = 2;
  }
}

int Turret::act(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  if (actionRequest == 1) {
    playAnimationByName("shoottell");
    targetPoint.Set(tx, ty);
    setActionTime(clock);
    shotPending = true;
    actionRequest = 0;
    burstCount = 0;
    tellStart = clock;
    queueSoundAt(isSun ? 504 : 364, at.x, at.y);
  } else if (actionRequest == 2) {
    playAnimationByName("shoot");
    setActionTime(clock);
    if (drawable) {
      const auto p = drawable->getSlotPoint("Turret_0000_Turret---1", false, false, 0);
      // The slot is asked for unflipped and mirrored here, so it is mirrored just once.
      aimOffset.Set(flipped ? -p.x : p.x, p.y);
    }
    // Counted before the volley is chosen: with a burst of 2 at kindWord 1, the first shot sees 1
    // and fires three bullets, the second sees 2 and fires four faster ones.
    ++burstCount;
    actionRequest = 0;
    const b2Vec2 base(flipped ? 1.0f : -1.0f, 0);
    aimDirection = turnedBy(base, angle);
    targetPoint.y = at.y;
    if (isSun) {
      const int rings = kindWord == 1 ? 2 : 1;
      for (int r = 0; r < rings; ++r)
        for (int i = 0; i < 8; ++i)
          fire(219, base, -180.0f + 45.0f * static_cast<float>(i), r ? 25 : 15, clock);
    } else if (kindWord == 0 || (kindWord == 1 && burstCount < burstSize)) {
      for (const float a : {-30.0f, 0.0f, 30.0f}) fire(218, base, a, 10, clock);
    } else {
      for (const float a : {-45.0f, -15.0f, 15.0f, 45.0f}) fire(218, base, a, 20, clock);
    }
  }
  return 0;
}

std::vector<std::int32_t> Turret::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

void Turret::draw(double clock, int) {
  // Sways by an eighth of a unit either way, once in about 3.1 seconds.
  const float bob = static_cast<float>(std::cos(gameClocks.gameClock / 500) * 0.125);
  drawPattern(clock, b2Vec2(0, bob), kindWord == 1 ? 1 : 0, flipped, !aiming);
}
