#include "game/enemies/bouncy.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/enemies/rolly.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

namespace {
constexpr int kTurnSound = 546, kBounceSound = 547;

// An octagon of half extents (a, b) about the centre with its corners cut at (cx, cy).
std::vector<b2Vec2> cutBox(b2Vec2 centre, float a, float b, float cx, float cy) {
  std::vector<b2Vec2> points = {{-a, cy}, {-a, -cy}, {-cx, -b}, {cx, -b},
                                {a, -cy}, {a, cy},   {cx, b},   {-cx, b}};
  for (b2Vec2& p : points) p += centre;
  return points;
}
}  // namespace

Bouncy::Bouncy(float x, float y, float w, float h, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 115, x, y, w, h, {double(level)}, level) {
  kindWord = level;
  width = w;
  height = h;
  team = 6;
  angle = 0;
  active = true;
  attackPower = 1000;
  setMaxHp(static_cast<std::int64_t>(level) * 3000 + 2000, false);
  hp = maxHp;
  if (level == 1) runSpeed = 8;
  clearFixtures();
  const b2Vec2 c(0, bodyHeight / 2);
  // The two octagons take the roller's recipe; the foot sensor, added last,
  // keeps the body upright and out of gravity's reach while it sleeps.
  addRollerFixture(body, cutBox(c, w / 2.2f, h / 2.2f, w / 3.3f, h / 3.3f), 1, 0x812, false);
  addRollerFixture(body, cutBox(c, w / 1.5f, h / 1.5f, w / 2.25f, h / 2.25f), 1, 0x8, false);
  addPolygon({{-w / 2.3f, -0.1f}, {w / 2.3f, -0.1f}, {w / 2.3f, 0.1f}, {-w / 2.3f, 0.1f}}, 3, 0xC10, true);
  gravitySetting = -1;
  if (body) body->SetGravityScale(0);
  drawable = copyFx(level == 1 ? 198 : 197);
}

void Bouncy::setup() { playAnimationByName("idle"); }

void Bouncy::think(float tx, float ty, double) {
  if (!body) return;
  const b2Vec2 p = getPosition();
  const bool inRange = std::abs(p.x - tx) <= 24 && std::abs(p.y + bodyHeight / 2 - ty) <= 15;
  if (!inRange) {
    if (!asleep) {
      asleep = true;
      setBodyVelocity(0, 0);
      gravitySetting = -1;
      body->SetGravityScale(0);
    }
    return;
  }
  // It wakes standing still: that is no wall to turn at, so its first run
  // goes away from the player.
  const bool waking = asleep;
  if (asleep) {
    asleep = false;
    gravitySetting = 0;
    body->SetGravityScale(gravityScale());
    runDirection = tx <= p.x ? 1 : -1;
  }
  b2Vec2 v = body->GetLinearVelocity();
  if (!waking && std::abs(v.x) <= 0.2f) {
    runDirection = runDirection == 0 ? -1 : -runDirection;
    queueSoundAt(kTurnSound, p.x, p.y);
  }
  v.x = static_cast<float>(runDirection) * runSpeed;
  if (v.y < -40) v.y = -40;
  setBodyVelocity(v.x, v.y);
}

void Bouncy::bounce() {
  if (asleep || !body) return;
  setBodyVelocity(body->GetLinearVelocity().x, bounceSpeed);
  const b2Vec2 p = getPosition();
  queueSoundAt(kBounceSound, p.x, p.y);
}

void Bouncy::draw(double clock, int) {
  const b2Vec2 v = body ? body->GetLinearVelocity() : b2Vec2(0, 0);
  if (v.x < 0) flipped = false;
  if (v.x > 0) flipped = true;
  if (!visible) return;
  const bool common = updateCommon(clock);
  if (drawable) {
    if (kindWord == 1) setColorShift(2);
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, flipped, false, fadeAlpha(clock), false, false, false, 0, 0);
    if (kindWord == 1) setColorShift(0);
  }
  if (common) drawCommon();
}
