/*
 * Runs a flying enemy as a loop between think, which moves it and decides, and act, which carries
 * out what was decided. The two talk through actionRequest: think posts 1 on first sight, 2 to
 * charge and 3 to fire, and act does the step and clears the number. A charge spans both: act
 * freezes the aim and sets domeTarget, then think turns domeAngle towards it frame by frame until
 * the shot is due. draw places the dome from the same angle, and the sync methods carry the
 * animation names, the facing and the dome rotation to a peer. Times are in milliseconds.
 */
#include "game/enemies/bolt_thrower.h"
#include "game/core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "platform/win32/crt.h"

namespace {
// kSight limits the sideways distance and kAbove the height of the target over the thrower; kReach
// is a straight-line distance, checked just before a charge.
constexpr float kBeat = 2.0f, kSight = 12.0f, kAbove = 15.0f, kReach = 20.0f;
constexpr int kBolt = 223;
}  // namespace

BoltThrower::BoltThrower(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 98, x, y, w, h, {placementValue, double(level)}, level) {
  // Level 0 gives 2000, level 1 gives 3000 + 2000 = 5000, and level 2 gives 6000 + 4000 = 10000.
  setMaxHp(3000 * static_cast<std::int64_t>(level) + (level > 1 ? 4000 : 2000), false);
  centredOrigin = true;
  clearFixtures();
  addBox(width / 2, height / 2, -1, kTurretMask);
  gravitySetting = -1;
  actionInterval = 3000;
  home.Set(x, y);
  // The spawn point is the right end of the beat: one placed at x = 10 patrols from 8 to 10 and
  // sets off to the left.
  leftBound = x - kBeat;
}

BoltThrower::~BoltThrower() = default;

void BoltThrower::setup() {
  if (drawable) return;
  const int fx = kindWord == 1 ? 171 : 170;
  makeDrawable(fx, "fly");
  // The dome needs its own copy because it plays other animations than the body and is rotated
  // separately.
  domeDrawable = copyFx(fx);
  if (domeDrawable) domeDrawable->playAnimation("fly", false);
  fxRegistry.load(217);
}

void BoltThrower::think(float tx, float ty, double clock) {
  if (lastThink == 0) {
    // Zero marks the first call. Taking bobStart from the clock here starts the bob at sin(0), so
    // it begins without a jerk.
    lastThink = bobStart = clock;
    if (lastTurn == 0) lastTurn = lastThink;
  }
  const b2Vec2 at = getPosition();
  const float vy = velocityY();
  if (!engaged) {
    if (attachedSound == 0) startAttachedSound(456);
    setVelocity(movingRight ? 1.0f : -1.0f, vy);
    // Testing the direction along with the position makes each turn happen once, even while the
    // thrower is still past the end. The new direction reaches the velocity on the next call.
    if (at.x <= leftBound && !movingRight) {
      movingRight = true;
      lastTurn = clock;
    } else if (at.x >= home.x && movingRight) {
      movingRight = false;
      lastTurn = clock;
    }
  } else {
    // An engaged thrower does not turn; it halts at the end of the beat that lies towards the
    // target.
    const bool pastEnd = (tx > at.x && at.x >= home.x) || (tx < at.x && at.x <= leftBound);
    setVelocity(pastEnd ? 0.0f : movingRight ? 1.0f : -1.0f, vy);
  }
  flipped = movingRight;

  const bool ahead = movingRight ? tx > at.x : tx < at.x;
  // The height test limits targets above only; one far below still passes. The ray is cast last,
  // after the cheap tests have passed.
  if (ahead && std::fabs(tx - at.x) < kSight && ty - at.y <= kAbove && rayClear(at.x, at.y, tx, ty)) {
    lastSeen = clock;
    if (!engaged) {
      engaged = true;
      engageStart = clock;
      actionRequest = 1;
    }
  }
  if (engaged) {
    // A target hidden for up to a second keeps the engagement alive. A charge already running is
    // not cancelled here: charging stays set and the shot still follows.
    if (clock > lastSeen + 1000) {
      engaged = false;
      domeAngle = 0;
      actionRequest = 4;  // act has nothing for it: the patrol takes over again
    } else if (clock > engageStart + 500 && clock > getActionTime() + actionDelay() &&
               b2Distance(at, b2Vec2(tx, ty)) < kReach && !charging) {
      actionRequest = 2;
    }
  }
  if (animationName() == "chargedome") setVelocity(0, 0);
  if (charging) {
    setVelocity(0, 0);
    const float rate = kindWord >= 1 ? 180.0f : 90.0f;
    // frameStep is in milliseconds, so at 90 degrees a second a 45 degree swing takes half a
    // second.
    const float step = rate * static_cast<float>(gameClocks.frameStep / 1000);
    domeAngle = domeAngle < domeTarget ? std::min(domeTarget, domeAngle + step)
                                       : std::max(domeTarget, domeAngle - step);
    if (domeDrawable) domeDrawable->setRootRotation(-domeAngle);
    // The angle travels in hundredths, offset by 1000 so that a real angle is never 0, which
    // stands for no news: 45 becomes 95500, and applySyncFields gets back 955 - 1000 = -45, the
    // rotation set above.
    syncDome = static_cast<std::int32_t>((1000 - domeAngle) * 100);
    // The exact comparison works because min and max above land on domeTarget itself instead of
    // stepping past it.
    if (domeAngle == domeTarget && clock > stateTime + 500) {
      actionRequest = 3;
      charging = false;
      if (domeDrawable) domeDrawable->playAnimation("shootgun", false);
      playAnimationByName("shootdome");
    }
  }
  // This comes last so that the bob replaces the vertical speed set earlier, even the zero of a
  // charge, while the sideways speed is kept.
  if (body) {
    const float bob = static_cast<float>(std::sin((lastThink - bobStart) / 2000));
    body->SetLinearVelocity(b2Vec2(body->GetLinearVelocity().x, bob));
  }
  lastThink = clock;
}

int BoltThrower::act(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  if (actionRequest == 1) {
    const auto speed = static_cast<float>(3 * speedFactor);
    setVelocity(tx >= at.x ? speed : -speed, velocityY());
    actionRequest = 0;
    stateTime = clock;
    facing = tx > at.x ? MathUtil::kPi : 0;
  } else if (actionRequest == 2 && clock >= getActionTime() + 1000) {
    playAnimationByName("chargedome");
    if (domeDrawable) domeDrawable->playAnimation("chargegun", false);
    queueSoundAt(453, at.x, at.y);
    stopAttachedSound();
    actionRequest = 0;
    charging = true;
    stateTime = clock;
    // The aim is fixed when the charge begins. A target that moves during the charge is not
    // followed.
    aimPoint.Set(tx, ty);
    const b2Vec2 d = b2Vec2(tx, ty) - at;
    const float distance = d.Length();
    const double ratio = distance < 1.2e-7f ? -d.y : -d.y / distance;
    // The angle is measured downwards from level: a target 6 left and 6 below gives 6 / 8.49 =
    // 0.707, so 45 degrees. The inner clamp keeps rounding from pushing asin out of its domain.
    domeTarget = static_cast<float>(std::asin(std::clamp(ratio, -1.0, 1.0)) * 180 / std::numbers::pi);
    if (aimPoint.y > at.y) aimPoint.y = at.y;
    if (movingRight ? aimPoint.x < at.x : aimPoint.x > at.x) aimPoint.x = at.x;
    // A target above gives a negative angle, which becomes level.
    domeTarget = std::clamp(domeTarget, 0.0f, 90.0f);
  } else if (actionRequest == 3) {
    aimOffset.SetZero();
    actionRequest = 0;
    setActionTime(clock);
    queueSoundAt(454, at.x, at.y);
    b2Vec2 base = aimPoint - at;
    if (base.Length() >= 1.2e-7f) base.Normalize();
    // The order matters to readers of the shot list: the faster middle bolt is second, and the
    // extra pair of kind word 1 follows these three.
    for (const auto& [spread, speed] : {std::pair{-10.0f, 12.0f}, {0.0f, 15.0f}, {10.0f, 12.0f}})
      fire(kBolt, base, spread, speed, clock);
    if (kindWord == 1)
      for (const float spread : {-5.0f, 5.0f}) fire(kBolt, base, spread, 18.0f, clock);
    // While engaged, the dome rises by 10 degrees and the next charge is posted at once. If sight
    // was lost during the charge, the body goes back to flying.
    if (engaged) {
      domeAngle = std::max(0.0f, domeAngle - 10);
      actionRequest = 2;
    } else {
      playAnimationByName("fly");
    }
  }
  moveAttachedSound();
  return 0;
}

// Turns the point (0.55, 0.55), mirrored for a left facing, by the dome angle and then shifts it.
// Level and facing right this gives (0.2, 0.1); straight down it gives (0.2, -1.0), and facing
// left negates x.
b2Vec2 BoltThrower::domeOffset(float domeDegrees, bool right) {
  const float s = right ? 1.0f : -1.0f, k = 0.55f * s;
  float a = domeDegrees * std::numbers::pi_v<float> / 180;
  if (right) a = -a;
  return {k * std::cos(a) - 0.55f * std::sin(a) - 0.35f * s, k * std::sin(a) + 0.55f * std::cos(a) - 0.45f};
}

void BoltThrower::draw(double clock, int) {
  if (!active || dead || !visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  replayChangedAnimation(animState);
  b2Vec2 shake(0, 0);
  // For half a second after the sighting the picture jumps by up to 50 / 400 = 0.125 units each
  // way. The body itself does not move.
  if (clock < engageStart + 500 && engageStart > 0)
    shake.Set(static_cast<float>(crt::rand() % 101 - 50) / 400,
              static_cast<float>(crt::rand() % 101 - 50) / 400);
  if (kindWord == 1) setColorShift(1);
  const b2Vec2 at = getPosition() + shake;
  const std::string current = animationName();
  if (drawable) {
    drawable->update(clock);
    drawable->draw(at.x, at.y, true, movingRight, false, alpha, false, false, false, 0, 0);
  }
  // In any other animation the dome is neither updated nor drawn.
  if (domeDrawable && (current == "chargedome" || current == "shootdome")) {
    domeDrawable->update(clock);
    const b2Vec2 d = at + domeOffset(domeAngle, movingRight);
    domeDrawable->draw(d.x, d.y, true, movingRight, false, alpha, false, false, false, 0, 0);
  }
  if (kindWord == 1) resetColorShift();
  if (common) drawCommon();
}

std::vector<std::string> BoltThrower::syncNames() const {
  return {animationName(), domeDrawable ? domeDrawable->currentAnimationName() : std::string()};
}

void BoltThrower::applySyncNames(const std::vector<std::string>& names) {
  // Playing a name only when it differs keeps repeated sync data from restarting a running
  // animation. names must hold two entries, body first, as syncNames writes them.
  if (drawable && drawable->currentAnimationName() != names[0]) drawable->playAnimation(names[0], false);
  if (domeDrawable && domeDrawable->currentAnimationName() != names[1])
    domeDrawable->playAnimation(names[1], false);
}

std::string BoltThrower::syncFields() {
  std::string out = syncInt(syncDome) + syncInt(syncSpare);
  // Clearing after the read sends each value once; think fills syncDome again while a charge
  // lasts.
  syncDome = syncSpare = 0;
  return out;
}

void BoltThrower::applySyncFields(const std::vector<std::string>& fields) {
  movingRight = flipped;  // one token carries both
  syncDome = fieldInt(fields[0].c_str());
  syncSpare = fieldInt(fields[1].c_str());
  if (syncDome != 0 && domeDrawable) domeDrawable->setRootRotation(static_cast<float>(syncDome) / 100 - 1000);
}
