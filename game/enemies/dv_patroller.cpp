/*
 * Moves the drone between its route ends and breaks off for an alarm and a burst when a player
 * comes near. think runs the state machine and hands the work to move, burst and resume; they set
 * velocities and read the position back on a later call. The state times count from stateStart, so
 * a change of state has to stamp it. Radar events are noted beside the radar animations for the
 * sync line, and applySyncFields turns a received number back into an animation.
 */
#include "game/enemies/dv_patroller.h"
#include "game/core/text_helpers.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/fx/fx.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_context.h"
#include "game/world/world_lists.h"

namespace {
enum PatrolState { kMoving = 0, kWaiting = 1, kAlarm = 2, kBurst = 3 };
constexpr int kShot = 223, kSiren = 525, kBurstSound = 526, kPulseSound = 524;

// Corners of a box with its corners cut off, counter-clockwise. outer sets how far the sides reach
// and inner where the cuts begin, so outer must be the smaller divisor. For 1.5 by 1.5 with 2 and
// 3, the sides lie at 0.75 and the cuts start at 0.5.
std::vector<b2Vec2> octagon(float w, float h, float outer, float inner) {
  return {{-w / outer, h / inner}, {-w / outer, -h / inner}, {-w / inner, -h / outer},
          {w / inner, -h / outer}, {w / outer, -h / inner},  {w / outer, h / inner},
          {w / inner, h / outer},  {-w / inner, h / outer}};
}
}  // namespace

DVPatroller::DVPatroller(float x, float y, float w, float h, float placement, std::int16_t level,
                         float length, std::int32_t angle)
    : EnemyUnit(b2_dynamicBody, 114, x, y, w, h, {placement, double(level), double(length), double(angle)},
                level) {
  kindWord = level;
  // The body starts off the placed point while home stays on it, so the first leg is not exactly
  // as long as the route.
  if (body) body->SetTransform(b2Vec2(x - 0.5f, y + 1), 0);
  width = w;
  height = h;
  this->angle = 0;
  team = 6;
  attackPower = 1000;
  setMaxHp(3000 * static_cast<std::int64_t>(level) + 2000, false);
  hp = maxHp;
  active = true;
  stateStart = lastPulse = gameClocks.gameClock;
  routeAngle = angle;
  endPoint = home;
  // Other angles leave routeVector at zero. endPoint then equals home, and move multiplies its
  // speed by zero, so the drone stays put without a special case.
  switch (angle) {
    case 0: routeVector.Set(1, 0); break;
    case 90: routeVector.Set(0, 1); break;
    case 180: routeVector.Set(-1, 0); break;
    case 270: routeVector.Set(0, -1); break;
    default: break;  // no route: it hovers where it is
  }
  endPoint = home + length * routeVector;
  // The fixtures made by the base go first, so that just the two octagons remain. The second, with
  // mask 0x8, is a third larger than the first.
  clearFixtures();
  addPolygon(octagon(w, h, 2, 3), 1, 0x12);
  addPolygon(octagon(w, h, 1.5f, 2.25f), 1, 0x8);
  gravitySetting = -1;
  actionInterval = 2000;
  drawable = copyFx(level == 1 ? 196 : 195);
  radarDrawable = copyFx(195);
}

void DVPatroller::setup() {
  playAnimationByName("idle");
  if (!radarDrawable) return;
  radarDrawable->scaleX = radarDrawable->scaleY = 2;
  radarDrawable->playAnimation("radaridle", false);
  radarDrawable->secondBatch = true;
}

void DVPatroller::playRadar(const char* name) {
  if (radarDrawable) radarDrawable->playAnimation(name, false);
}

// One step along the route. Speed grows evenly from 0 to maxSpeed over accelTime, so 250 ms in it
// is 2.5, and braking takes it down the same way over decelTime.
void DVPatroller::move(b2Vec2 p, double clock) {
  float v = 0;
  bool stopped = false;
  if (braking) {
    v = maxSpeed - static_cast<float>((clock - brakeStart) / decelTime) * maxSpeed;
    // Frame steps can leave it just short of the end when the braking is done:
    // it stops there rather than reversing ever faster.
    if (v <= 0) {
      v = 0;
      stopped = true;
    }
  } else
    v = clock - stateStart > accelTime ? maxSpeed
                                       : static_cast<float>((clock - stateStart) / accelTime) * maxSpeed;
  const b2Vec2 target = forward ? endPoint : home;
  // Skipped once braking has begun, so brakeStart is stamped once and the slowdown is not
  // restarted every frame.
  if (!braking) {
    // The distance covered while slowing evenly to zero, which is half the speed times the time: 5
    // * 0.5 * 500 / 1000 = 1.25 units at full speed.
    const float b = v * 0.5f * static_cast<float>(decelTime) / 1000;
    bool near = false;
    // The comparison flips with the angle and the leg, because the target lies on the growing side
    // of the axis for 0 and 90 going forward and on the shrinking side for 180 and 270.
    switch (routeAngle) {
      case 0: near = forward ? p.x + b >= target.x : target.x >= p.x - b; break;
      case 180: near = forward ? target.x >= p.x - b : p.x + b >= target.x; break;
      case 90: near = forward ? p.y + b >= target.y : target.y >= p.y - b; break;
      case 270: near = forward ? target.y >= p.y - b : p.y + b >= target.y; break;
      default: break;
    }
    if (near) {
      braking = true;
      brakeStart = clock;
    }
  }
  const b2Vec2 velocity = (forward ? v : -v) * routeVector;
  setBodyVelocity(velocity.x, velocity.y);
  bool arrived = false;
  switch (routeAngle) {
    case 0: arrived = forward ? p.x >= endPoint.x : home.x >= p.x; break;
    case 180: arrived = forward ? endPoint.x >= p.x : p.x >= home.x; break;
    case 90: arrived = forward ? p.y >= endPoint.y : home.y >= p.y; break;
    case 270: arrived = forward ? endPoint.y >= p.y : p.y >= home.y; break;
    default: break;
  }
  // The direction turns here, before the wait, so the next leg already aims at the other end.
  // braking stays set until the wait is over; think clears it then.
  if (arrived || stopped) {
    patrolState = kWaiting;
    setBodyVelocity(0, 0);
    forward = !forward;
    stateStart = clock;
  }
}

void DVPatroller::burst(b2Vec2 p, double clock) {
  fired = true;
  stateStart = clock;
  playAnimationByName("shoot");
  playRadar("radarshoot");
  radarEvent = 4;
  // Eight shots at 0, 45 and so on up to 315 degrees. Level 1 adds eight slower ones turned by
  // 22.5 degrees, which fill the gaps.
  for (int k = 0; k < 8; ++k) fire(kShot, b2Vec2(1, 0), 45.0f * static_cast<float>(k), 15, clock);
  if (kindWord == 1)
    for (int k = 0; k < 8; ++k) fire(kShot, b2Vec2(1, 0), 22.5f + 45.0f * static_cast<float>(k), 10, clock);
  queueSoundAt(kBurstSound, p.x, p.y);
  worldLists.effectsFront.emplace_back<FX>(world, 0, 195, 0, this, p + b2Vec2(0.1f, 0.1f));
}

// Returns to the state the alarm interrupted, with its clock started anew: a moving drone speeds
// up from zero and a waiting one waits its full time again. braking must be cleared, since an old
// brakeStart would give a speed of zero at once and turn the drone round in mid-route.
void DVPatroller::resume(double clock) {
  patrolState = savedState;
  stateStart = clock;
  braking = false;
  playAnimationByName("idle");
  playRadar("radaridle");
  stopAttachedSound();
}

void DVPatroller::think(float tx, float ty, double clock) {
  const b2Vec2 p = getPosition();
  switch (patrolState) {
    case kMoving: move(p, clock); break;
    case kWaiting:
      if (clock > stateStart + waitTime) {
        patrolState = kMoving;
        stateStart = clock;
        braking = false;
      }
      break;
    case kBurst:
      if (!fired) {
        burst(p, clock);
      } else if (clock >= stateStart + shootTime) {
        resume(clock);
        radarEvent = 1;
      }
      break;
    default: break;
  }
  // Looks at the state the switch has just left, so a drone whose burst has ended can raise a new
  // alarm in the same call. An alarm that runs out here fires on the next call.
  if (patrolState != kBurst) {
    const float d = b2Distance(p, b2Vec2(tx, ty));
    if (patrolState == kAlarm) {
      if (d <= alertRange) {
        if (clock > stateStart + alertTime) {
          patrolState = kBurst;
          stateStart = clock;
          fired = false;
        }
      } else {
        resume(clock);
      }
    } else if (d <= alertRange) {
      // Alarm and burst are ruled out by the tests above, so savedState holds moving or waiting
      // and resume cannot fall back into an alarm.
      savedState = patrolState;
      patrolState = kAlarm;
      setBodyVelocity(0, 0);
      stateStart = clock;
      playAnimationByName("shoottell");
      playRadar("radaralert");
      radarEvent = 2;
      startAttachedSound(kSiren);
    }
  }
  moveAttachedSound();
  if ((patrolState == kMoving || patrolState == kWaiting) && clock >= lastPulse + pulseInterval) {
    // Stamped with the current time and not advanced by the interval, so a long gap gives one
    // pulse and no run of late ones.
    lastPulse = clock;
    playRadar("radaridlepulse");
    radarEvent = 3;
    queueSoundAt(kPulseSound, p.x, p.y);
  }
}

void DVPatroller::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  const b2Vec2 v = body ? body->GetLinearVelocity() : b2Vec2(0, 0);
  // At zero speed neither line applies, so a stopped drone keeps looking the way it last moved.
  if (v.x < 0) flipped = false;
  if (v.x > 0) flipped = true;
  const b2Vec2 at = getPosition();
  if (radarDrawable) {
    // The hit flash tints the drone, never its radar ring.
    const EnemyFlashPause noFlash;
    radarDrawable->update(clock);
    radarDrawable->draw(at.x, at.y, true, false, false, alpha * 0.33f, false, false, false, 0, 0);
  }
  if (drawable) {
    if (kindWord == 1) setColorShift(1);
    drawable->update(clock);
    drawable->draw(at.x, at.y, true, flipped, false, alpha, false, false, false, 0, 0);
    // The shift is shared drawing state, so it is put back before anything else is drawn.
    if (kindWord == 1) setColorShift(0);
  }
  if (common) drawCommon();
}

void DVPatroller::applySyncFields(const std::vector<std::string>& fields) {
  radarEvent = fieldInt(fields[0].c_str());
  radarEvent2 = fieldInt(fields[1].c_str());
  // Indexed by event number, in the order think and burst use. Entry 0 is null and means no event;
  // the range check keeps it and unknown numbers away from playRadar.
  static const char* const names[] = {nullptr, "radaridle", "radaralert", "radaridlepulse", "radarshoot"};
  if (radarEvent >= 1 && radarEvent <= 4) playRadar(names[radarEvent]);
}
