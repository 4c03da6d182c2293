/*
 * Moves a floating body towards a target in two alternating ways: about once a second a sideways
 * push, and on the frames between a small vertical nudge. A stun, started directly or by an event,
 * interrupts this until enough clock time has passed in act or release is called. think sets the
 * velocity and act has the last word, so think must run before act for a stunned node to stand
 * still.
 */
#include "game/enemies/g_node.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

GNode::GNode(b2World* world, float x, float y, float w, float h, float placementValue, float)
    : EnemyUnit(world, b2_dynamicBody, kTypeId, x, y, w, h, {placementValue, 0.0}, 0) {
  width = w;
  height = h;
  motionFlags = 0x8000;
  team = 6;
  attackPower = 0;
  setMaxHp(1000000000, false);
  active = true;
  centredOrigin = true;
  invulnerable = true;
  clearFixtures();
  if (body) {
    body->SetGravityScale(0);
    body->SetFixedRotation(true);
    // For a node of 2 x 2 the solid part is 0.8 wide and runs from y -0.67 to 0.75.
    if (b2Fixture* f = addPolygon(
            {{-w / 5, -h / 3}, {w / 5, -h / 3}, {w / 5, h / 2.67f}, {-w / 5, h / 2.67f}}, 1, 0x802)) {
      setFixtureFilter(f, 0x1, 0x802, 1);
      f->SetFriction(0);
    }
    addSideSensors(w, h);
  }
  drawable = copyFx(359);
}

void GNode::setup() {
  playAnimation(kDrift);
  if (drawable) {
    drawable->scaleX = 2 * width;
    drawable->scaleY = 2 * height;
  }
}

void GNode::stun() {
  stunned = stunFlag2 = true;
  secondVisible = false;
  stunTime = gameClocks.gameClock;
  setActionTime(gameClocks.gameClock);
  playAnimation(kStun);
}

void GNode::release() {
  stunned = false;
  released = secondVisible = true;
  setActionTime(gameClocks.gameClock);
  playAnimation(kRelease);
}

void GNode::onEvent(int id) {
  // A node already held keeps the stun it has: its 4 seconds do not start again.
  if (!stunned && (id == 159 || id == 196)) stun();
}

void GNode::think(float tx, float ty, double clock) {
  const auto f = static_cast<float>(3 * speedFactor);
  b2Vec2 v = velocity();
  // The sideways push of 3 set below lasts until the next think, which brings it back to 0.6 here.
  if (std::abs(v.x) > 0.6f) {
    v.x = std::copysign(0.6f, v.x);
    setBodyVelocity(v.x, v.y);
  }
  if (clock > lastMoveTime + kSteerInterval && !stunned) {
    v.x = tx >= x() ? f : -f;
    setBodyVelocity(v.x, v.y);
    lastMoveTime = clock;
  } else {
    // A stunned node comes through here too; act then zeroes the speed this added.
    v.y += (ty > y() - 1 ? f : -f) / 32;
    setBodyVelocity(v.x, v.y);
    actionRequest = 0;
  }
  if (std::abs(v.y) >= 5) {
    v.y = v.y > 0 ? 3.0f : -3.0f;
    setBodyVelocity(v.x, v.y);
  }
  facing = v.x > 0 ? MathUtil::kPi : 0;
}

int GNode::act(float, float, double clock) {
  if (stunned) {
    setBodyVelocity(0, 0);
    if (clock > stunTime + kStunLength) release();
  } else if (actionRequest == 1) {
    setBodyVelocity(0, 0);
    if (drawable) drawable->setTimeScale(0.001f, 0);
    actionRequest = 0;
  }
  return 0;
}

void GNode::draw(double clock, int) {
  if (lastDrawTime == 0) lastDrawTime = clock;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  if (drawable) {
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, false, false, alpha, false, false, false, 1, drawVariant);
    drawable->setBoneRotation("root", 0);
  }
  if (common) drawCommon();
  lastDrawTime = clock;
}
