/*
 * Runs an attack that spreads over many frames. Think starts the tell, then waits until the
 * drawable shows "attackrecover" and files a request, which act turns into a fan of shots. Draw
 * updates the drawable whose animation name think and act read, so the attack depends on all three
 * being called. Level 10 leaves think and act at once.
 */
#include "game/enemies/ophidian.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

namespace {
using MathUtil::kPi;
constexpr int kSpitRequest = 2;
constexpr int kTellSound = 368, kSpitSound = 232;
// A level-10 ophidian is scenery: it never turns, attacks or hurts.
constexpr std::int16_t kStill = 10;
}  // namespace

Ophidian::Ophidian(float x, float y, float w, float h, float placement, std::int16_t level)
    : EnemyUnit(b2_kinematicBody, 6, x, y, w, h, {placement, double(level)}, level) {
  kindWord = level;
  // The parameters themselves are overwritten, so the stored size and the boxes below all use 3.
  if (level == kStill) w = h = 3;
  width = w;
  height = h;
  facing = 0;
  team = 6;
  anchored = true;
  sizeClass = 1;
  firstAct = true;
  attackPower = level == kStill ? 0 : level >= 2 ? 2000 : 1000;
  // Level 0 gets 5000, level 1 12000, and level 2 14000 + 5000 + 15000 = 34000.
  setMaxHp(7000 * static_cast<std::int64_t>(level) + 5000 + (level >= 2 ? 15000 : 0), false);
  active = true;
  attackPending = false;
  triggered = false;
  gravitySetting = -1;
  clearFixtures();
  const b2Vec2 centre(0, 0.75f * h);
  // Two equal boxes that differ only in their mask. The centre lies one half-height up, so they
  // stand on the body's origin: at size 3 they are 1.5 wide and reach from 0 to 4.5.
  for (const std::uint32_t mask : {0xC18u, 0xC12u}) addBox(w / 4, 0.75f * h, 1, mask, centre);
  actionInterval = 3000;
  makeDrawable(level == 1 ? 279 : 278, "idle");
}

void Ophidian::setup() {
  if (drawable) playAnimationByName("idle");
}

void Ophidian::think(float tx, float ty, double clock) {
  if (kindWord == kStill || !drawable) return;
  const b2Vec2 at = getPosition();
  if (animationName() == "idle" && clock > getActionTime() + actionDelay() && !triggered) {
    // Being hurt replaces the range check but not the sight check, and it counts for as long as hp
    // stays below maxHp.
    if ((b2Distance(at, b2Vec2(tx, ty)) < 10 || hp < maxHp) && canSee(tx, ty)) {
      triggered = true;
      drawable->setTimeScale(kindWord < 2 ? 0.001f : 0.002f, 0);
      setActionTime(clock);
    }
  }
  if (triggered) {
    drawable->playAnimation("attacktell", false);
    attackPending = true;
    triggered = false;
    queueSoundAt(kTellSound, at.x, at.y);
  }
  // Clearing the flag gives one spit for each tell, however many frames the recovery lasts.
  if (animationName() == "attackrecover" && attackPending) {
    attackPending = false;
    actionRequest = kSpitRequest;
  }
}

int Ophidian::act(float tx, float, double clock) {
  if (kindWord == kStill) return 0;
  const b2Vec2 at = getPosition();
  // After the first act it turns only while idle, so a player who slips behind it during the
  // attack doesn't turn the fan.
  if (firstAct || (!triggered && animationName() == "idle")) facing = at.x > tx ? 0 : kPi;
  firstAct = false;
  if (actionRequest == kSpitRequest) {
    actionRequest = 0;
    aimOffset.Set(facing == kPi ? 2.0f : -2.0f, 2);
    setActionTime(clock);
    const bool wide = kindWord == 1;
    const int kind = wide ? 255 : 239, reach = wide ? 2 : 1;
    const float side = facing == 0 ? -1.0f : 1.0f;
    // Steps of 30 degrees about the horizontal at speed 10. Facing right, the three-shot fan flies
    // at (8.66, -5), (10, 0) and (8.66, 5).
    for (int t = -reach; t <= reach; ++t) {
      const float a = static_cast<float>(t) * kPi / 6;
      spit(kind, b2Vec2(side * std::cos(a) * 10, std::sin(a) * 10), clock);
    }
  }
  return 0;
}

void Ophidian::spit(int bulletKind, b2Vec2 velocity, double clock) {
  auto ownedShot = std::make_unique<sBullet>(world, this, bulletKind, -1, 0, clock);
  // Taken before the move, which empties ownedShot. The shot itself stays where it is, so the
  // pointer remains good while the list owns it.
  sBullet* shot = ownedShot.get();
  pendingEnemyShots.push_back(std::move(ownedShot));
  shot->setVelocity(velocity);
  shot->faceVelocity();
  const b2Vec2 at = getPosition();
  queueSoundAt(kSpitSound, at.x, at.y);
}

void Ophidian::stopSound() {
  if (kindWord != 1) return;
  aimOffset.Set(0, 2);
  // Leaving out 0 means no shot goes straight up: the sideways speeds are -10, -5, 5 and 10.
  for (const int i : {-2, -1, 1, 2})
    spit(243, b2Vec2(5.0f * static_cast<float>(i), 10), gameClocks.gameClock);
}

std::vector<std::int32_t> Ophidian::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

void Ophidian::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  if (kindWord == 1) setColorShift(1);
  if (drawable) drawable->update(clock);
  destroyKindFixtures(9);
  if (drawable) {
    const b2Vec2 at = getPosition();
    const float dx = facing != 0 ? 0.625f : -0.625f;
    drawable->draw(at.x + dx, at.y + 2, true, facing != 0, false, alpha, false, false, false, 0, 0);
  }
  if (common) drawCommon();
  if (kindWord > 0) resetColorShift();
}
