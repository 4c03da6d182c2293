/*
 * Drives a turret that steps its head by 45 degrees, warns and fires three shots, over and over,
 * without using the target position. think decides when and leaves a request, and act carries it
 * out: request 1 starts the warning, request 2 fires along the angle turn has set. Both are timed
 * from clock values that act stores, with shotPending telling the two phases apart. Body and head
 * are separate drawables, synchronised by animation name and drawn body first.
 */
#include "game/enemies/gear_turret.h"

#include <cmath>
#include <numbers>

#include "game/core/sound_system.h"
#include "game/enemies/hit_flash.h"
#include "game/enemies/turret.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"

namespace {
// The turn each direction plays and the direction it leads to.
constexpr const char* kTurns[8] = {"turnNtoNE", "turnNEtoE", "turnEtoSE", "turnSEtoS",
                                   "turnStoSW", "turnSWtoW", "turnWtoNW", "turnNWtoN"};
}  // namespace

GearTurret::GearTurret(float x, float y, float w, float h, float placementValue, std::int16_t level, bool cw,
                       float startAngle)
    : EnemyUnit(b2_kinematicBody, 103, x, y, w, h,
                {placementValue, double(level), cw ? 1.0 : 0.0, startAngle}, level),
      clockwise(cw) {
  angle = 0;
  aiming = false;
  // Level 0 gives 3000, level 1 gives 6000 and level 2 gives 9000 + 4000 = 13000.
  setMaxHp(3000 * level + 3000 + (level > 1 ? 4000 : 0), false);
  centredOrigin = true;
  clearFixtures();
  addBox(width / 4, height / 4, 1, kTurretMask);
  gravitySetting = -1;
  headDirection = directionFor(startAngle, clockwise);
  fxRegistry.load(221);
  makeDrawable(level == 1 ? 181 : 180, "idle");
  headDrawable = copyFx(180);
  if (headDrawable) headDrawable->playAnimation("turnNWtoN", false);
  for (auto* d : {drawable.get(), headDrawable.get()})
    if (d) d->setTimeScale(0.002f, 0);
}

GearTurret::~GearTurret() = default;

int GearTurret::directionFor(float startAngle, bool clockwise) {
  // Counter-clockwise turrets are mirrored: start angle 90 becomes 270 and gives direction 4,
  // where clockwise it gives 0. An angle between the windows, such as 20, falls through to 0.
  const float a = clockwise ? startAngle : 360 - startAngle;
  const struct {
    float low, high;
    int direction;
  } windows[] = {{-5, 5, 2},    {40, 50, 1},   {85, 95, 0},   {130, 140, 7},
                 {175, 185, 6}, {220, 230, 5}, {265, 275, 4}, {310, 320, 3}};
  for (const auto& w : windows)
    if (a > w.low && a < w.high) return w.direction;
  return 0;
}

void GearTurret::turn() {
  // Must come before the direction changes, as the table is indexed by the direction being left:
  // at 7 it plays turnNWtoN, then the direction wraps to 0 and the angle becomes 90.
  if (headDrawable) headDrawable->playAnimation(kTurns[headDirection], false);
  headDirection = (headDirection + 1) % 8;
  angle = static_cast<float>(90 + 45 * headDirection);
  const b2Vec2 at = getPosition();
  queueSoundAt(432, at.x, at.y);
}

void GearTurret::think(float, float, double clock) {
  if (animationName() == "idle" && clock > stateTime + 500 && !shotPending) {
    actionRequest = 1;
    turn();
  } else if (shotPending && clock > tellStart + 500) {
    actionRequest = 2;
  }
}

int GearTurret::act(float, float, double clock) {
  const b2Vec2 at = getPosition();
  if (actionRequest == 1) {
    playAnimationByName("shoottellstart");
    setActionTime(clock);
    shotPending = true;
    actionRequest = 0;
    tellStart = stateTime = clock;
  } else if (actionRequest == 2) {
    playAnimationByName("shoot");
    stateTime = clock;
    shotPending = false;
    actionRequest = 0;
    targetPoint.y = at.y;
    queueSoundAt(235, at.x, at.y);
    const double d = angle * std::numbers::pi / 180;
    const double s = kindWord == 1 ? 12.0 : 6.0;
    // At angle 180 with speed 6 the middle shot has vx 6, and the outer two have vx about 5.2 with
    // vy 3 and -3.
    for (const double o : {-30.0, 0.0, 30.0}) {
      queueSoundAt(430, at.x, at.y);
      const double a = d + o * std::numbers::pi / 180;
      float vx = static_cast<float>(-std::cos(a) * s);
      // Mirrors the fan sideways to match the flipped head; vy is the same for both senses of
      // rotation.
      if (!clockwise) vx = -vx;
      fire(223, b2Vec2(vx, static_cast<float>(std::sin(a) * s)), 0, 1, clock);
    }
  }
  return 0;
}

std::vector<std::int32_t> GearTurret::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

std::vector<std::string> GearTurret::syncNames() const {
  return {animationName(), headDrawable ? headDrawable->currentAnimationName() : std::string()};
}

void GearTurret::applySyncNames(const std::vector<std::string>& names) {
  // names must hold two entries, body then head, as syncNames builds them. An animation that
  // already has the right name is left running.
  if (drawable && drawable->currentAnimationName() != names[0]) drawable->playAnimation(names[0], false);
  if (headDrawable && headDrawable->currentAnimationName() != names[1])
    headDrawable->playAnimation(names[1], false);
}

void GearTurret::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  // The flash comes first: while it is in force the level's matrix waits.
  const bool tinted = applyHitFlashTint();
  if (kindWord == 1) setColorShift(1);
  flipped = !clockwise;
  const b2Vec2 at = getPosition();
  if (drawable) {
    drawable->update(clock);
    drawable->draw(at.x, at.y, true, false, false, alpha, false, false, false, 0, 0);
  }
  if (headDrawable) {
    // drawLayer is shared state, so it goes back to 0 once the head is drawn.
    spineDraw::quadBatching.drawLayer = 1;
    headDrawable->update(clock);
    headDrawable->draw(at.x, at.y, true, flipped, false, alpha, false, false, false, 0, 0);
    spineDraw::quadBatching.drawLayer = 0;
  }
  if (kindWord == 1 || tinted) resetColorShift();
  if (common) drawCommon();
}
