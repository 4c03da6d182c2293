/*
 * Runs a stationary thrower in stages: think waits in the idle animation for a target in range,
 * plays a warning for half a second, then leaves a throw request that act picks up. act chooses
 * distances from a repeating cycle, turns them into launch velocities with addThrow, and hands one
 * projectile per velocity to the shared list of pending enemy shots. aimOffset must be set before
 * addThrow, which measures from it.
 */
#include "game/enemies/gear_elemental.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

namespace {
using MathUtil::kPi;
constexpr int kThrowRequest = 2, kGear = 274, kTellSound = 434, kThrowSound = 236;
constexpr std::int16_t kStill = 10;
}  // namespace

GearElemental::GearElemental(float x, float y, float w, float h, float placement, std::int16_t level,
                             bool left)
    : EnemyUnit(b2_kinematicBody, 104, x, y, w, h, {placement, double(level), left ? 1.0 : 0.0}, level) {
  kindWord = level;
  width = w;
  height = h;
  team = 6;
  active = true;
  facing = 0;
  facesLeft = left;
  flipped = left;
  attackPower = level >= 2 ? 2000 : 1000;
  // Level 0 gives 6000, level 1 gives 12000 and level 2 gives 12000 + 21000 = 33000.
  setMaxHp(6000 * static_cast<std::int64_t>(level) + (level >= 2 ? 21000 : 6000), false);
  hp = maxHp;
  actionInterval = level == 0 ? 500 : 0;
  clearFixtures();
  // hw is half the width, while y0 and y1 are the actual ends measured from the body's origin: for
  // w = h = 3 the first box is 2.4 wide and 3 tall.
  const auto box = [&](float hw, float y0, float y1, std::uint32_t mask) {
    if (!body) return;
    b2PolygonShape shape;
    shape.SetAsBox(hw, (y1 - y0) / 2, b2Vec2(0, (y0 + y1) / 2), 0);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.2f;
    def.density = 1.0f;
    addFixture(body, def, 1, 0x1, mask);
  };
  box(w / 2.5f, 0, h, 0xC18);
  box(w / 1.5f, h / 2, h, 0xC18);
  box(w / 4, 0, h, 0xC12);
  gravitySetting = -1;
  if (body) body->SetGravityScale(0);
  drawable = copyFx(level == 1 ? 177 : 176);
}

void GearElemental::setup() { playAnimationByName("idle"); }

void GearElemental::addThrow(int index) {
  if (index < 0 || index > 2) index = 0;
  const float distance = static_cast<float>(index) * 4 + 4;
  const b2Vec2 at = getPosition();
  const float targetX = facesLeft ? at.x + distance : at.x - distance;
  // 30 / 23.52, about 1.28 s, is the time a shot leaving at 15 and falling at 23.52 takes to
  // return to its launch height. From x 10 with aimOffset.x -0.5 and facesLeft false, index 1 aims
  // at x 2, so vx = (2 - 9.5) / 1.2755 = -5.88.
  float vx = (targetX - (aimOffset.x + at.x)) / (30.0f / 23.52f);
  if (std::abs(vx) > 20) vx = vx > 0 ? 20.0f : -20.0f;
  throwVelocities.emplace_back(vx, 15.0f);
}

void GearElemental::think(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  if (animationName() == "idle" && tellRequested == 0 && clock > getActionTime() + actionDelay() &&
      std::abs(tx - at.x) < 20 && std::abs(ty - at.y) < 15) {
    tellRequested = 1;
    setActionTime(clock);
  }
  if (tellRequested) {
    playAnimationByName("throwtellstart");
    setActionTime(clock);
    telling = true;
    tellRequested = 0;
    tellStart = clock;
    queueSoundAt(kTellSound, at.x, at.y);
  }
  if (telling && clock > tellStart + 500) {
    telling = false;
    actionRequest = kThrowRequest;
  }
}

int GearElemental::act(float tx, float ty, double clock) {
  if (kindWord == kStill || actionRequest != kThrowRequest) return 0;
  actionRequest = 0;
  aimOffset.Set(facing == kPi ? 0.5f : -0.5f, 2.0f);
  setActionTime(clock);
  throwVelocities.clear();
  throwCount = (throwCount + 1) % 4;
  const int g = throwCount == 3 ? 1 : throwCount;
  if (kindWord == 1) {
    // Row g leaves out index g, so the two gears never share a distance; count 3 was turned into 1
    // above because there is no row 3.
    static constexpr int pairs[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (const int index : pairs[g]) addThrow(index);
  } else {
    addThrow(g);
  }
  const b2Vec2 at = getPosition();
  // Wider than the 20 by 15 that starts the warning, so a target may move a little and still be
  // thrown at. If it has gone, the request and the cycle step are spent all the same.
  if (std::abs(tx - at.x) < 25 && std::abs(ty - at.y) <= 16) {
    for (const b2Vec2& v : throwVelocities) {
      auto ownedGear = std::make_unique<sBullet>(world, this, kGear, -1, 0, clock);
      sBullet* gear = ownedGear.get();
      pendingEnemyShots.push_back(std::move(ownedGear));
      gear->setVelocity(v);
    }
    playAnimationByName("throw");
    queueSoundAt(kThrowSound, at.x, at.y);
  } else {
    playAnimationByName("idle");
  }
  return 0;
}

std::vector<std::int32_t> GearElemental::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

void GearElemental::draw(double clock, int) {
  destroyKindFixtures(9);
  if (!visible) return;
  const bool common = updateCommon(clock);
  if (drawable) {
    if (kindWord > 0) setColorShift(3);
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y + 2, true, facesLeft, false, fadeAlpha(clock), false, false, false, 0, 0);
    if (kindWord > 0) resetColorShift();
  }
  if (common) drawCommon();
}
