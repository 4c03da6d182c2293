/*
 * Throws rocks from a fixed spot through a chain of animations shared by think, act and draw.
 * think starts the wind-up and marks a throw as pending; draw copies the animation now playing
 * into animState; when think sees 4 there it asks for the throw, and act releases the rocks on its
 * next call. The chain therefore needs draw to keep running.
 */
#include "game/enemies/earth_elemental.h"

#include <array>
#include <cmath>

#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/enemies/turret.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

namespace {
// The level-1 elemental's own colour matrix, in storage order.
constexpr std::array<float, 16> kEarthTint{0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 1, 1, 0.3f, 0, 0, 0, 0, 1};
}  // namespace

EarthElemental::EarthElemental(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_kinematicBody, 94, x, y, w, h, {placementValue, double(level)}, level) {
  facing = 0;
  anchored = true;
  sizeClass = 2;
  // Level 10 is tested first because it is also above 1; it deals no damage and, in act, neither
  // turns nor throws.
  attackPower = level == 10 ? 0 : level > 1 ? 2000 : 1000;
  // Gives 6000 at level 0, 12000 at level 1 and 33000 at level 2, where the extra 15000 sets in.
  setMaxHp(6000 * (level + 1) + (level > 1 ? 15000 : 0), false);
  clearFixtures();
  // Half-widths of two boxes that both stand on the body's origin. The one for shots is wider and
  // half as tall again as the one for players.
  const float tw = width / 2.5f, sw = width / 4;
  addPolygon({{-tw, 1.5f * height}, {-tw, 0}, {tw, 0}, {tw, 1.5f * height}}, 1, kShotsAndGroundMask);
  addPolygon({{-sw, height}, {-sw, 0}, {sw, 0}, {sw, height}}, 1, kPlayersAndGroundMask);
  gravitySetting = -1;
  actionInterval = level == 1 ? 500 : 1000;
  drawable = copyFx(level == 1 ? 168 : 167);
}

void EarthElemental::setup() {
  playAnimation(1);
  animState = 1;
}

void EarthElemental::think(float tx, float ty, double clock) {
  const int current = drawable ? drawable->currentAnimation(0) : 0;
  // A new attack needs the idle animation, a finished delay, and a target within 15 units or an
  // elemental that is already hurt, which then attacks at any distance.
  if (current == 1 && clock > getActionTime() + actionDelay() && !attackRequested &&
      (b2Distance(getPosition(), b2Vec2(tx, ty)) < 15.0f || hp < maxHp)) {
    attackRequested = 1;
    setActionTime(clock);
  }
  if (attackRequested) {
    playAnimation(10);
    animState = 10;
    setActionTime(clock);
    throwPending = true;
    attackRequested = 0;
  }
  if (animState == 4 && throwPending) {
    // Cleared at once, so one wind-up gives one throw although animation 4 lasts for several
    // calls.
    throwPending = false;
    actionRequest = 2;
  }
}

void EarthElemental::updateFacing(float tx) {
  const float x = getPosition().x;
  if (kindWord < 2) {
    facing = x > tx ? 0 : MathUtil::kPi;
    return;
  }
  // From level 2 the elemental turns by animation: the facing flips when
  // the turn has played out.
  if (turning) {
    // The old facing holds until the turn animation is over; without a drawable it flips on the
    // next call.
    if (drawable && drawable->currentAnimation(0) == 3) return;
    facing = facing != 0 ? 0 : MathUtil::kPi;
    turning = false;
    return;
  }
  // A target at the same x counts as being to the right.
  if ((x > tx && facing != 0) || (tx >= x && facing == 0)) {
    turning = true;
    playAnimation(3);
    animState = 3;
  }
}

std::vector<b2Vec2> EarthElemental::throwFor(b2Vec2 at, float shotX, float tx, float ty, std::int16_t level) {
  // Flight time from the height difference. At equal height it is 30 / 23.52, about 1.28 s, so a
  // target 9.5 units from the release point needs a sideways speed of about 7.4.
  const float t = (at.y - ty + 30) / 23.52f;
  float vx = (tx - (at.x + shotX)) / t;
  if (std::fabs(vx) > 20) vx = vx > 0 ? 20.0f : -20.0f;
  std::vector<b2Vec2> out{{vx, 15}};
  // The side throws are spread after the limit of 20 is applied, so one of them can reach 25.
  if (level >= 1) out.insert(out.end(), {{vx - 5, 15}, {vx + 5, 15}});
  return out;
}

int EarthElemental::act(float tx, float ty, double clock) {
  if (kindWord == 10) return 0;
  const int current = drawable ? drawable->currentAnimation(0) : 0;
  // The facing is left alone during the throw animations, so the rocks leave on the side the
  // elemental wound up for. The first call and a turn under way are let through.
  if (firstAct || turning || (current != 4 && current != 10 && current != 11 && current != 12))
    updateFacing(tx);
  firstAct = false;
  if (actionRequest == 2) {
    actionRequest = 0;
    // The exact comparison works because facing is assigned just 0 or this same constant here.
    aimOffset.Set(facing == MathUtil::kPi ? 0.5f : -0.5f, 2.0f);
    setActionTime(clock);
    throwVelocities = throwFor(getPosition(), aimOffset.x, tx, ty, kindWord);
    for (const b2Vec2& v : throwVelocities) {
      auto ownedRock = std::make_unique<sBullet>(world, this, 273, -1, 0, clock);
      sBullet* rock = ownedRock.get();
      // The list takes ownership, and the raw pointer stays valid because moving a unique_ptr does
      // not move the rock.
      pendingEnemyShots.push_back(std::move(ownedRock));
      rock->setVelocity(v);
      rock->faceVelocity();
    }
    const b2Vec2 at = getPosition();
    queueSoundAt(390, at.x, at.y);
  }
  return 0;
}

std::vector<std::int32_t> EarthElemental::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

void EarthElemental::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  // Tells think that the art has gone on to another animation by itself, such as from the wind-up
  // to the throw.
  if (drawable && drawable->currentAnimation(0) != animState) {
    animState = drawable->currentAnimation(0);
    playAnimation(animState);
  }
  if (kindWord == 1) setCustomColorShift(kEarthTint);
  if (drawable) drawable->update(clock);
  destroyKindFixtures(9);
  const b2Vec2 at = getPosition() + b2Vec2(facing != 0 ? 0.5f : -0.5f, 2.0f);
  if (drawable) drawable->draw(at.x, at.y, true, facing != 0, false, alpha, false, false, false, 0, 0);
  // Undoes the tint so that the common drawing below and later units are not coloured by it.
  if (kindWord == 1) resetColorShift();
  if (common) drawCommon();
}
