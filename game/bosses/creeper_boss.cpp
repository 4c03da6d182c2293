/*
 * Controls a walking boss through a loop of pause, random choice and action. think picks an action
 * once the pause has run out, act carries it out and restarts the pause, and draw copies the state
 * the drawable has reached back into animationIndex. act relies on that copy to notice the end
 * marker and return to idle.
 */
#include "game/bosses/creeper_boss.h"

#include "game/bosses/boss_conventions.h"
#include "game/core/math_util.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
}

CreeperBoss::CreeperBoss(int, float x, float y, float w, float h, std::vector<double> args)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 27, x, y, w, h, std::move(args), 0) {
  unitRank = 3;
  angle = 0;
  const int s = bossLevel();
  setMaxHp(bossHealthAmount(25000, s), true);
  lingerTime = 4000;
  // The pause shrinks as the level rises: 3000 ms at s = 0, 1500 ms at s = 8.
  actionInterval = 3000 / (1 + 0.125 * s);
  tallyValue = 1000;
  // The fixtures made by the base constructor are replaced by a solid hull with cut lower corners
  // and a thin sensor that reaches 0.1 below it.
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    const b2Vec2 hull[] = {{-w / 3, h},   {-w / 3, 0.1f}, {-w / 3.5f, 0},
                           {w / 3.5f, 0}, {w / 3, 0.1f},  {w / 3, h}};
    const b2Vec2 feet[] = {{-w / 3.5f, 0.1f}, {-w / 3.5f, 0}, {-w / 4.5f, -0.1f},
                           {w / 4.5f, -0.1f}, {w / 3.5f, 0},  {w / 3.5f, 0.1f}};
    b2PolygonShape shape;
    shape.Set(hull, 6);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.2f;
    def.density = 1;
    addFixture(body, def, 1, 0x1, 0x81a);
    b2PolygonShape feetShape;
    feetShape.Set(feet, 6);
    b2FixtureDef sensor;
    sensor.shape = &feetShape;
    sensor.isSensor = true;
    addFixture(body, sensor, 3, 0x1, 0xc1b);
    body->SetFixedRotation(true);
    body->SetGravityScale(gravityFlipped ? -3.0f : 3.0f);
  }
  drawable = copyFx(320);
}

void CreeperBoss::setup() {
  showState(kIdle);
  if (drawable) {
    drawable->scaleX = width / 2;
    drawable->scaleY = height / 2;
  }
}

// Without a drawable the unit is marked dead, since there is nothing to play.
void CreeperBoss::showState(int state) {
  animationIndex = state;
  if (drawable)
    drawable->playAnimationIndex(state, false, 0);
  else
    markDead(0);
}

std::vector<std::int32_t> CreeperBoss::getDrops(DropBonus) { return ownOrCurrencyDrops(presetDrops); }

void CreeperBoss::think(float, float, double now) {
  if (pendingAction == kNone && now > getActionTime() + actionDelay()) pendingAction = crt::rand() % 3 + 1;
}

int CreeperBoss::act(float tx, float, double now) {
  // Checked before the pending action, which is dropped here, and before setActionTime, so the
  // running pause is not restarted.
  if (animationIndex == kEndMarker) {
    pendingAction = kNone;
    showState(kIdle);
    return 67;
  }
  // The pause counts from the start of an action, not from its end.
  if (pendingAction != kNone) setActionTime(now);
  switch (pendingAction) {
    case kWalk: {
      const bool right = tx > x();
      // The velocity is set once, and nothing here stops the walk before a strike.
      setVelocity(static_cast<float>((right ? 5 : -5) * speedFactor), 0);
      facing = right ? kPi : 0;
      showState(kWalkState);
      pendingAction = kNone;
      return 0;
    }
    case kEnd: pendingAction = kNone; return 145;
    case kStrike:
      showState(kStrikeState);
      pendingAction = kNone;
      setVelocity(0, 0);
      return 66;
    default: return 0;
  }
}

void CreeperBoss::draw(double now, int) {
  const bool common = updateCommon(now);
  const int current = drawable ? drawable->currentAnimation(0) : 0;
  // The drawable can move on to another state by itself. A change made by the update below is
  // noticed on the next draw.
  if (current != animationIndex) showState(current);
  if (bossDrawn(*this, now) && drawable) {
    drawable->setRootRotation(angle);
    drawable->update(now);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, facing != 0, false, 1.0f, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}
