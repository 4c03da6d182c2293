/*
 * Flies an enemy from patrol through a tell into a single dive that ends its life. think watches
 * speed, tilt and the animation shown and leaves a request; act carries it out and clears it, so
 * act must run after each think. act stores the aim point and sets diveReady, and think uses both
 * to launch once the sheet has moved on from the tell to the dive. draw turns the art and the body
 * by the tilt that think works out.
 */
#include "game/enemies/bee.h"

#include <algorithm>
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
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
// The bit in motionFlags for the bob. act clears it for the tell, and a dive that runs out of time
// sets it again.
constexpr std::uint32_t kBob = 0x2000;
}  // namespace

Bee::Bee(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 12, x, y, level == 1 ? w / 2 : w, level == 1 ? h / 2 : h,
                {placementValue, double(level)}, level) {
  // The base class was given halved copies, so the parameters are halved here as well for the
  // fixtures below. A level-1 bee placed as 2 by 2 becomes 1 by 1.
  if (level == 1) w /= 2, h /= 2;
  width = w;
  height = h;
  motionFlags = 0xA000;
  // The bob: three units a second up and down over one second.
  cosineAmplitudeY = -3;
  cosinePeriod = 1;
  team = 6;
  attackPower = level == 1 ? 2000 : 1000;
  active = true;
  centredOrigin = true;
  setMaxHp(level == 1 ? 2000 : 1000, false);
  clearFixtures();
  if (!body) return;
  const auto poly = [&](float x0, float x1, float y0, float y1, int tag, bool sensor, std::uint32_t mask) {
    b2PolygonShape shape;
    const b2Vec2 points[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    shape.Set(points, 4);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.2f;
    def.density = 1.0f;
    def.isSensor = sensor;
    return addFixture(body, def, tag, 0x1, mask);
  };
  if (b2Fixture* core = poly(-w / 3, w / 3, -h / 2.67f, h / 2.67f, -1, false, 0x81A)) {
    core->SetFriction(0);
    core->SetRestitution(0);
  }
  poly(w / 2.7f, w / 2.63f, -0.6f * h / 2.67f, 0.9f * h / 2.67f, 11, true, 0x10);
  poly(-w / 2.63f, -w / 2.7f, -0.9f * h / 2.67f, 0.9f * h / 2.67f, 10, true, 0x10);
  // A thin strip across the core's bottom edge: at height 2 it spans about -0.78 to -0.72, around
  // the core's -0.75.
  poly(-w / 3, w / 3, -h / 2.57f, -h / 2.77f, 3, true, 0x10);
  body->SetGravityScale(0);
  body->SetFixedRotation(true);
}

void Bee::setup() {
  drawable = copyFx(kindWord == 1 ? 269 : 268);
  playAnimation(kFly);
}

// Asks the drawable and not animationIndex, because this class never plays the dive animations
// itself; the sheet reaches them after the tell.
bool Bee::diving() const {
  if (!drawable) return false;
  const int a = drawable->currentAnimation(0);
  return a == kDive || a == kDiveOn;
}

// At zero speed the last facing stays, so a stopped bee does not turn.
void Bee::faceVelocityX() {
  const float vx = velocity().x;
  if (vx > 0) facing = kPi;
  if (vx < 0) facing = 0;
}

void Bee::think(float tx, float ty, double clock) {
  faceVelocityX();
  const b2Vec2 at = getPosition();
  if (!roused) {
    if (std::abs(at.x - tx) > 15 || std::abs(at.y - ty) > 12) return;
    roused = true;
    startAttachedSound(360);
  } else {
    moveAttachedSound();
  }
  const auto scale = static_cast<float>(speedFactor);
  if (animationIndex == kFly) {
    const float k = status == 1 ? 0.5f : 1.0f;
    // A bee that has lost its sideways speed is sent on patrol, and one already moving tries to
    // aim. From rest it therefore patrols first and can aim from the next think on.
    actionRequest = std::abs(velocity().x) > k * scale ? kAim : kPatrol;
  }
  if (animationIndex == kTell) {
    // Turns at 90 degrees a second, so 100 ms allow 9 degrees. The min and max stop it exactly at
    // the target tilt.
    const auto most = static_cast<float>(90 * (clock - lastThinkTime) / 1000);
    tilt = tilt < targetTilt ? std::min(targetTilt, tilt + most) : std::max(targetTilt, tilt - most);
  }
  if (diving() && diveReady) {
    // Cleared at once so that the launch happens a single time; later thinks must not reset the
    // speed, or the slowing test below could never end the dive.
    diveReady = false;
    queueSoundAt(361, at.x, at.y);
    const b2Vec2 d = aimPoint - at;
    // If the bee is already at the aim point, the direction has no length to divide by and the
    // previous diveDir is used.
    if (d.Length() >= 1.19e-7f) diveDir = (1 / d.Length()) * d;
    setBodyVelocity(diveDir.x * 18 * scale, diveDir.y * 18 * scale);
    faceVelocityX();
    diveStart = static_cast<float>(clock);
  }
  if (diving()) {
    if (grounded) {
      setBodyVelocity(0, 0);
      if (drawable) drawable->setTimeScale(0.002f, 0);
      actionRequest = kEnd;
    } else if (!diveReady && velocity().Length() <= 10) {
      actionRequest = kEnd;
    }
    if (clock > diveStart + 2000.0) {
      setBodyVelocity(0, 0);
      motionFlags |= kBob;
      actionRequest = kEnd;
    }
  }
  if (animationIndex == kLand && !grounded) {
    playAnimation(kFly);
    lastThinkTime = clock;
    return;
  }
  lastThinkTime = clock;
}

int Bee::act(float tx, float ty, double clock) {
  const std::int32_t request = actionRequest;
  // Cleared before the switch, so a request is carried out once even if no new one follows.
  actionRequest = 0;
  const b2Vec2 at = getPosition();
  switch (request) {
    case kPatrol: {
      float dir = tx >= at.x ? 1.0f : -1.0f;
      if (kindWord == 1) dir = crt::rand() % 2 ? -1.0f : 1.0f;
      setVelocity(dir * 4 * static_cast<float>(speedFactor), velocity().y);
      facing = dir > 0 ? kPi : 0;
      break;
    }
    case kAim: {
      const float below = at.y - ty;
      // A failed test leaves the patrol as it was. Requiring below to be above 0 also means the
      // vector normalised further down cannot be zero.
      if (std::abs(tx - at.x) >= 2 || below <= 0 || below >= 8 || animationIndex != kFly) break;
      setActionTime(clock);
      setBodyVelocity(0, 0);
      motionFlags &= ~kBob;
      aimPoint.Set(tx, ty);
      playAnimation(kTell);
      diveReady = true;
      b2Vec2 d = b2Vec2(tx, ty) - at;
      d.Normalize();
      // The angle away from straight down, never positive, as the side comes from mirroring in
      // draw. A target 1 across and 4 below gives acos(0.2425), about 76 degrees, and so a tilt of
      // -14.
      targetTilt = -std::abs(std::acos(d.x) * 180 / kPi - 90);
      break;
    }
    case kEnd:
      hp = -1;
      if (kindWord == 1) {
        for (const int i : {-1, 0, 1}) {
          auto ownedShot = std::make_unique<sBullet>(world, this, kStingerShot, -1, 0, gameClocks.gameClock);
          // The raw pointer is taken before the list becomes the owner; the shot itself does not
          // move, so it can still be aimed afterwards.
          sBullet* shot = ownedShot.get();
          pendingEnemyShots.push_back(std::move(ownedShot));
          // The angles are 150, 180 and 210 degrees from the dive, so a dive straight down sends
          // the middle shot straight up at 18.
          shot->setVelocity(18 * turnedBy(diveDir, 180.0f + 30.0f * static_cast<float>(i)));
          shot->faceVelocity();
        }
        queueSoundAt(232, at.x, at.y);
      }
      break;
    default: break;
  }
  return 0;
}

void Bee::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  if (!drawable) {
    markDead(0);
    return;
  }
  replayChangedAnimation(animationIndex);
  drawable->setBoneRotation("root", tilt);
  // Turns the fixtures along with the art. Fixed rotation stops the solver from turning the body
  // but not this call, which takes radians while tilt is in degrees.
  if (body) body->SetTransform(body->GetPosition(), tilt * kPi / 180);
  drawable->update(clock);
  const int shown = drawable->currentAnimation(0);
  bool mirrored = facing != 0;
  // The tell and the first dive animation are flipped against the others; kDiveOn keeps the normal
  // side.
  if (shown == kTell || shown == kDive) mirrored = !mirrored;
  if (kindWord == 1) setColorShift(1);
  const b2Vec2 at = getPosition();
  drawable->draw(at.x, at.y, true, mirrored, false, alpha, false, false, false, 0, 0);
  if (kindWord == 1) resetColorShift();
  if (common) drawCommon();
}
