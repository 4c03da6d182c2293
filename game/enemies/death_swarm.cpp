/*
 * Moves one invulnerable body after its target and draws it as a cloud of members that wander
 * around it. think steers the body alone; the members have no physics and are moved inside draw,
 * so they advance only when the swarm is drawn. Their offsets are relative to the body, and
 * convergeOn pulls them all towards one point. Two drawables are shared by the whole cloud.
 */
#include "game/enemies/death_swarm.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/level/chunk_choice.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
constexpr int kArt = 277;
}  // namespace

DeathSwarm::DeathSwarm(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 9, x, y, w, h, {placementValue, double(level)}, level) {
  width = w;
  height = h;
  motionFlags = 0x8000;
  team = 6;
  attackPower = 1000;
  active = true;
  centredOrigin = true;
  setMaxHp(500000, false);
  invulnerable = true;
  clearFixtures();
  if (body) {
    const auto poly = [&](float x0, float x1, float y0, float y1, int tag, bool sensor, std::uint32_t mask) {
      return addPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, tag, mask, sensor);
    };
    // The two masks differ in the lowest bit alone, which is set at level 0.
    poly(-w / 5, w / 5, -h / 3, h / 2.67f, -1, false, level == 0 ? 0x81b : 0x81a);
    addSideSensors(w, h);
  }
  members.reserve(kMembers);
  for (int i = 0; i < kMembers; ++i) {
    SwarmMember m;
    const double a = (crt::rand() % 360) * kPi / 180;
    // The radius runs from 0 to 5 in steps of 0.05. Picking it evenly crowds the members towards
    // the centre.
    const double r = (crt::rand() % 101) / 20.0;
    m.offset.Set(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
    m.useSecond = crt::rand() % 2 != 0;
    members.push_back(m);
  }
  drawable = copyFx(kArt);
  secondDrawable = copyFx(kArt);
}

void DeathSwarm::setup() {
  playAnimation(1);
  if (drawable) {
    drawable->setTimeScale(0.001f, 0);
    drawable->scaleX = 0.35f * width;
    drawable->scaleY = 0.35f * height;
  }
  if (secondDrawable) secondDrawable->playAnimationIndex(2, false, 0);
}

float DeathSwarm::speedFactorAt(float distance) const {
  if (kindWord == 1) return 1.25f;
  // Farther targets are chased faster: at distance 30 and difficulty step 2 the factor is 30 / 5 x
  // 0.6 = 3.6, while below 10 units the base stays at 2.
  float f = std::max(2.0f, distance / 5);
  const std::int32_t l = difficultyStep();
  f *= l < 3 ? 0.6f : l <= 4 ? 0.75f : l <= 6 ? 1.0f : 1.25f;
  return f;
}

void DeathSwarm::convergeOn(b2Vec2 point) {
  // Stored relative to the body, like the members' offsets, so the point travels along if the body
  // moves on.
  convergePoint = point - getPosition();
  converging = true;
}

void DeathSwarm::think(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  const float d = b2Distance(at, b2Vec2(tx, ty));
  const float f = speedFactorAt(d);
  if (d > 1000000) {
    setBodyVelocity(0, 0);
    actionRequest = 0;
    return;
  }
  b2Vec2 v = velocity();
  if (std::abs(v.x) > 3 * f) setBodyVelocity(std::copysign(3 * f, v.x), v.y);
  v = velocity();
  const float s = 3 * f * static_cast<float>(speedFactor);
  if (std::abs(v.x) <= 1) {
    setVelocity(tx >= at.x ? s : -s, v.y);
  } else {
    // A target up to 1 unit lower still counts as above. With a factor of 2 and normal speed, s is
    // 6 and each step adds 0.375 to the vertical speed, which builds up until the limit of 5
    // below.
    const float e = ty > at.y - 1 ? 1.0f : -1.0f;
    setVelocity(tx > at.x ? s : -s, v.y + e * s / 16);
    actionRequest = 0;
  }
  lastMoveTime = clock;
  v = velocity();
  if (std::abs(v.y) >= 5) setBodyVelocity(v.x, v.y > 0 ? 5.0f : -5.0f);
  facing = velocity().x > 0 ? kPi : 0;
}

void DeathSwarm::draw(double clock, int) {
  const bool common = updateCommon(clock);
  // A black cloud that passes through terrain, floors and lava.
  setColorTint(0, 0, 0, 1, 1);
  // Turns mask 0x81a into 0x00a. Repeating it at each draw also strips bits that were set again in
  // between.
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      setFixtureMask(f, fixtureMask(f) & ~0xC10u);
  // Updated once here, outside the loop, because many members share each drawable.
  if (drawable) drawable->update(clock);
  if (secondDrawable) secondDrawable->update(clock);
  const auto dt = static_cast<float>(gameClocks.frameStep / 1000);
  const b2Vec2 at = getPosition();
  for (SwarmMember& m : members) {
    const int r1 = crt::rand(), r2 = crt::rand();
    // The wobble changes by at most 2.5 units a second on each axis, and its length is held to 2.
    m.wobble.x += dt * static_cast<float>(r2 % 101 - 50) / 20;
    m.wobble.y += dt * static_cast<float>(r1 % 101 - 50) / 20;
    if (m.wobble.Length() > 2) m.wobble *= 2 / m.wobble.Length();
    if (converging) {
      b2Vec2 g = convergePoint - m.offset;
      const float length = g.Length();
      // A member exactly on the point has no direction, and dividing by its length would fail.
      // Others close in at their distance per second, but at no less than 1 unit a second, so the
      // last stretch doesn't drag on.
      if (length > 0) m.offset += (std::max(1.0f, length) * dt / length) * g;
    }
    spineDraw::GameDrawable* look = m.useSecond ? secondDrawable.get() : drawable.get();
    if (!look) continue;
    const b2Vec2 p = at + m.offset + m.wobble;
    look->draw(p.x, p.y, true, facing != 0, false, 1, false, false, false, 0, 0);
  }
  // The tint is lifted before drawCommon, which would otherwise draw in black too.
  resetColorTint();
  if (common) drawCommon();
}
