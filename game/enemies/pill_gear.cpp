/*
 * Rolls a gear back and forth between its start point and a point a given distance away. The
 * constructor works out that end point and builds the body from two octagons with the roller's
 * helpers. After that think does the moving, switching between pause and trip through paused,
 * outbound and pausedAt. A fresh gear counts as homeward bound while already at home, so its first
 * think arrives at once and begins a pause.
 */
#include "game/enemies/pill_gear.h"

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/enemies/rolly.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

namespace {
using MathUtil::kPi;
constexpr int kRollSound = 427, kStartSound = 429, kStopSound = 428;
}  // namespace

PillGear::PillGear(float x, float y, float w, float h, float placement, std::int16_t level, float distance,
                   std::int32_t code)
    : EnemyUnit(b2_dynamicBody, 105, x, y, w, h, {placement, double(level), double(distance), double(code)},
                level) {
  kindWord = level;
  width = w;
  height = h;
  team = 6;
  active = true;
  if (level == 1) speedFactor *= 1.25;
  if (level == 2) speedFactor *= 1.5;
  attackPower = level >= 2 ? 2000 : 1000;
  setMaxHp(static_cast<std::int64_t>(level) * 3000 + 2000, false);
  hp = maxHp;
  actionInterval = speedFactor * 2000;
  directionCode = code;
  switch (code) {
    case 0: travelDirection.Set(-1, 0); break;
    case 1: travelDirection.Set(1, 0); break;
    case 2: travelDirection.Set(0, 1); break;
    case 3: travelDirection.Set(0, -1); break;
    default: break;  // the end stays on the start point
  }
  endPoint = home + distance * travelDirection;
  clearFixtures();
  // A larger k gives a smaller octagon: with w = 2, level 0 takes 2 and is 2 wide, higher levels
  // take 2.6 and are about 1.5 wide.
  const float k = level == 0 ? 2.0f : w < 2 ? 1.5f : 2.6f;
  addRollerFixture(body, rollerOctagon(w, h, k, 0), 1, 0x2, false);
  addRollerFixture(body, rollerOctagon(w, h, k, 1), 1, 0x8, false);
  gravitySetting = -1;
  if (body) {
    body->SetFixedRotation(true);
    // think sets no velocity during a pause, so gravity would pull the gear off its end point.
    body->SetGravityScale(0);
  }
  drawable = copyFx(level == 1 ? 179 : 178);
}

void PillGear::setup() { playAnimationByName("roll"); }

void PillGear::update(double arg) { toggleFloorBit(*this, arg); }

void PillGear::think(float, float, double clock) {
  const float v = kindWord == 1 ? 8.0f : 5.0f;
  if (paused) {
    if (clock <= pausedAt + 1000) return;
    paused = false;
    startAttachedSound(kRollSound);
    const b2Vec2 at = getPosition();
    queueSoundAt(kStartSound, at.x, at.y);
  }
  const b2Vec2 velocity = (outbound ? v : -v) * travelDirection;
  if (body) body->SetAwake(true);
  setBodyVelocity(velocity.x, velocity.y);
  const b2Vec2 p = getPosition();
  bool arrived = false;
  if (outbound) {
    switch (directionCode) {
      case 0: arrived = p.x <= endPoint.x; break;
      case 1: arrived = p.x >= endPoint.x; break;
      case 2: arrived = p.y >= endPoint.y; break;
      case 3: arrived = p.y <= endPoint.y; break;
      default: break;
    }
  } else {
    switch (directionCode) {
      case 0: arrived = p.x >= home.x; break;
      case 1: arrived = p.x <= home.x; break;
      case 2: arrived = p.y <= home.y; break;
      case 3: arrived = p.y >= home.y; break;
      default: break;
    }
  }
  // Something in the way: it counts as there once its travel time has passed.
  const double travel = static_cast<double>((endPoint - home).Length()) / v * 1000;
  // pausedAt marks the start of the last pause, hence the extra 1000. For 4 units at speed 5 the
  // trip is 800 ms, so the limit is 1800 ms.
  if (clock > pausedAt + travel + 1000) arrived = true;
  if (!arrived) {
    moveAttachedSound();
    return;
  }
  paused = true;
  // outbound still names the trip just made, so it may flip only after this choice. The placement
  // also removes any overshoot.
  setPosition(outbound ? endPoint : home);
  stopAttachedSound();
  const b2Vec2 at = getPosition();
  queueSoundAt(kStopSound, at.x, at.y);
  setBodyVelocity(0, 0);
  pausedAt = clock;
  outbound = !outbound;
}

void PillGear::draw(double clock, int) {
  const b2Vec2 v = body ? body->GetLinearVelocity() : b2Vec2(0, 0);
  // With no horizontal speed, the last facing stays.
  if (v.x < 0) facing = 0;
  if (v.x > 0) facing = kPi;
  drawPattern(clock, {0, 0}, 0, facing != 0);
}
