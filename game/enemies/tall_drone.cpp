/*
 * Drives a small flyer that lives about eleven seconds. think derives one request a frame from the
 * clock and the player's x, with later checks overriding earlier ones; act clears it, moves the
 * state on and returns a code. With kindWord 0 it beats its wings to a fixed rhythm, with 1 it
 * halts over the player, dives and ends itself, and with another value it just flies until it
 * expires. It ends by setting hp to -1.
 */
#include "game/enemies/tall_drone.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/enemies/rolly.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

namespace {
using MathUtil::kPi;
}  // namespace

TallDrone::TallDrone(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 172, x, y, w, h, {placementValue, double(level)}, level) {
  width = w;
  height = h;
  motionFlags = 0x8000;
  team = 6;
  attackPower = 1000;
  active = true;
  setMaxHp(1000, false);
  spawnTime = lastBeat = gameClocks.gameClock;
  expireAt = gameClocks.gameClock + 10000;
  gravitySetting = -1;
  clearFixtures();
  if (body) {
    const float k = w < 2 ? 1.5f : 2.6f;
    // The body meets nothing; only its feet feel the ground.
    addPolygon(rollerOctagon(w, h, k, 0), 1, 0);
    addPolygon({{-w / 3.5f, 0.1f},
                {-w / 3.5f, 0},
                {-w / 4.5f, -0.1f},
                {w / 4.5f, -0.1f},
                {w / 3.5f, 0},
                {w / 3.5f, 0.1f}},
               3, 0xC1B, true);
    body->SetGravityScale(0);
  }
  // Above level 1 there is no look of its own: it shows the diver's.
  drawable = copyFx(level == 0 ? 361 : 362);
}

void TallDrone::setup() {
  animationIndex = 1;
  if (!drawable) return;
  drawable->scaleX = width / 2;
  drawable->scaleY = height / 2;
  drawable->playAnimationIndex(1, false, 0);
  if (kindWord == 0) drawable->setBoneRotation("root", 180);
}

void TallDrone::update(double arg) { toggleFloorBit(*this, arg); }

void TallDrone::think(float tx, float, double clock) {
  const b2Vec2 at = getPosition();
  // 0 means not yet chosen, so the direction is picked once and a player passing underneath does
  // not turn it round. A player at exactly its x counts as left.
  if (flyDirection == 0) flyDirection = tx > at.x ? 1 : -1;
  const b2Vec2 v = velocity();
  // At 3.5 or less it is set back to 10 times speedFactor; a faster push, such as 8, is left
  // alone. Without the check on stopped, the halt before a dive would be undone on the next frame.
  if (std::abs(v.x) <= 3.5f && !stopped)
    setBodyVelocity(static_cast<float>(speedFactor * 10 * flyDirection), v.y);
  // Without a drawable this reads 0, so a dive counts as over on the next think.
  const int track0 = drawable ? drawable->currentAnimation(0) : 0;
  if (kindWord == 1) {
    if (diving && track0 != 2) {
      diving = false;
      actionRequest = kDiveEnd;
    } else if (diveDone && clock > diveDoneAt + 500) {
      diveDone = false;
      actionRequest = kBurst;
    }
  }
  if (kindWord == 0) {
    if (clock > lastBeat + beatDelay) {
      // Adding the delay, rather than taking the clock, keeps the beats on multiples of 500 ms
      // from spawn; after a long frame they catch up by one beat a think.
      lastBeat += beatDelay;
      wingsUp = !wingsUp;
      playAnimation(wingsUp ? 2 : 1);
    }
  } else if (kindWord == 1) {
    if (clock > spawnTime + 1000 && std::abs(tx - at.x) < 0.5f && !stopped) {
      stopped = true;
      setBodyVelocity(0, 0);
      actionRequest = kDive;
    }
  }
  if (wingsUp && clock > getActionTime() + beatHold) actionRequest = kBeat;
  // The velocity is left as it is, so the drone coasts through its last second. One already halted
  // for a dive skips this request.
  if (clock > expireAt && !stopped) {
    stopped = true;
    actionRequest = kStop;
  }
  if (clock > expireAt + expireGrace) actionRequest = kExpire;
}

int TallDrone::act(float, float, double clock) {
  facing = flyDirection == 1 ? kPi : 0;
  const std::int32_t request = actionRequest;
  actionRequest = 0;
  switch (request) {
    case kBeat:
      aimOffset.Set(0, -0.5f);
      setActionTime(clock);
      return 172;
    case kDive:
      diving = true;
      if (drawable) drawable->playAnimationIndex(2, false, 0);
      return 0;
    case kDiveEnd:
      aimOffset.Set(0, 0);
      diveDone = true;
      diveDoneAt = clock;
      return 173;
    case kBurst:
      aimOffset.Set(0, 0);
      hp = -1;
      return 174;
    case kExpire: hp = -1; return 60;
    case kStop: return 59;
    default: return 0;
  }
}

void TallDrone::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  if (drawable) {
    replayChangedAnimation(animationIndex);
    const float vx = velocity().x;
    if (vx < 0) facing = 0;
    if (vx > 0) facing = kPi;
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, facing == 0, false, alpha, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}
