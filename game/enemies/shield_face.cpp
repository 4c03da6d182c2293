/*
 * Runs a two-phase cycle off one timestamp: think compares the clock with lastTurnTime to decide
 * whether the face walks or stands turning, and the facing it settles there also picks the
 * sprite's mirroring and the direction of the shots. A hit is answered in two steps, with onEvent
 * raising fireRequest and a later act call spending it on a fan. The angles think sets go through
 * turnBody, which keeps turnAngle beside the body's own angle so that syncValue can send it, while
 * turnEvent tells the receiving side to apply it.
 */
#include "game/enemies/shield_face.h"
#include "game/core/text_helpers.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/enemies/hit_flash.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"

namespace {
using MathUtil::kPi;
constexpr double kTurnTime = 750, kRotateFrom = 280, kRotateFor = 320;
constexpr float kWakeDistance = 25, kWalkSpeed = 10, kShotSpeed = 12;
}  // namespace

ShieldFace::ShieldFace(float x, float y, float w, float h, float placement, std::int16_t level,
                       bool facingFlag, float walkTenths, float)
    : EnemyUnit(b2_dynamicBody, 96, x, y, w, h,
                {placement, double(level), facingFlag ? 1.0 : 0.0, walkTenths}, level) {
  width = w;
  height = h;
  motionFlags = 0x8000;
  angle = 0;
  team = 6;
  attackPower = level >= 1 ? 2000 : 1000;
  setMaxHp(3000 * (static_cast<std::int64_t>(level) + 1), false);
  active = true;
  centredOrigin = true;  // it looks from its centre
  turning = true;
  facingRight = !facingFlag;
  knockOutSound = kDeathSound;
  // Tenths become milliseconds, so 25 gives 2500; 0 would leave no walk at all and falls back to
  // 1000.
  moveTime = walkTenths != 0 ? static_cast<double>(walkTenths) * 100 : 1000;
  clearFixtures();
  if (body) {
    b2PolygonShape shape;
    // SetAsBox takes half sizes, so with h = 4 the solid box is 3.2 high, lower than the shield
    // sensor below, which keeps the full 4.
    shape.SetAsBox(w / 2, h / 2.5f);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0;  // set to 0.2, then cleared
    def.density = 1.0f;
    addFixture(body, def, -1, 0x1, level >= 1 ? 0xFFFFFFFFu : 0x81Bu);
    b2PolygonShape front;
    // Centred half a width ahead in body space, the box spans x from 0 to w, so turning the body
    // swings the shield to the other side.
    front.SetAsBox(w / 2, h / 2, b2Vec2(w / 2, 0), 0);
    shieldDef.shape = &front;
    shieldDef.isSensor = true;
    shieldDef.friction = 0;
    shieldDef.restitution = 0;
    shieldDef.density = 1.0f;
    addFixture(body, shieldDef, kShieldKind, 0x1, 0xA);
    shieldDef.shape = nullptr;  // the shape lived only for the call
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  gravitySetting = -1;  // floating: a thaw or a stun's end gives it no gravity
  // The shield is in front while it walks right.
  if (facingRight)
    turnBody(kPi);
  else
    flipped = !flipped;
  drawable = copyFx(level == 1 ? 166 : 165);
}

void ShieldFace::turnBody(float radians) {
  turnAngle = radians;
  if (body) body->SetTransform(body->GetPosition(), radians);
}

void ShieldFace::setup() {
  if (drawable) playAnimationByName("move");
}

void ShieldFace::think(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  if (!secondVisible) {
    if (b2Distance(at, b2Vec2(tx, ty)) >= kWakeDistance) return;
    secondVisible = true;
    // Back-dated by one whole cycle. At clock 5000 with moveTime 1000 this gives 3250, and the
    // strict test below is not yet met at 5000, so the walk starts at the next later clock.
    lastTurnTime = clock - moveTime - kTurnTime;  // it walks at once
  }
  if (clock > lastTurnTime + moveTime + kTurnTime) {
    if (turning) {
      lastTurnTime = clock;
      const bool wasRight = facingRight;
      facingRight = !facingRight;
      turnBody(wasRight ? kPi : 0);
      flipped = facingRight;
      playAnimationByName("move");
    }
    turning = false;
    if (body) {
      body->SetLinearVelocity(b2Vec2(facingRight ? kWalkSpeed : -kWalkSpeed, 0));
      body->SetAwake(true);
    }
    if (!attachedSound) attachedSound = startSound(kWalkSound, at.x, at.y);
  }
  if (attachedSound && !turning) moveAttachedSound();
  if (!turning && clock > lastTurnTime + moveTime) {
    turning = true;
    playAnimationByName("turn");
    stopAttachedSound();
    queueSoundAt(kTurnSound, at.x, at.y);
  }
  if (turning) {
    if (body) body->SetLinearVelocity(b2Vec2(0, 0));
    if (clock > lastTurnTime + moveTime + kRotateFrom) {
      // Past 280 ms the angle grows over 320 ms: 440 ms into the turn gives (440 - 280) / 320,
      // half of pi. The clamp holds it at pi from 600 ms until the turn ends after 750.
      const auto a = static_cast<float>(
          std::min<double>(kPi, (clock - lastTurnTime - moveTime - kRotateFrom) / kRotateFor * kPi));
      turnBody(facingRight ? a : kPi - a);
      turnEvent = 1;
    }
  }
}

void ShieldFace::onEvent(int) {
  // A hit exactly 50 ms after the last accepted one passes. Refused hits leave lastFireRequestTime
  // alone, so steady fire cannot postpone the next fan.
  if (kindWord < 1 || gameClocks.gameClock < lastFireRequestTime + 50) return;
  fireRequest = true;
  lastFireRequestTime = gameClocks.gameClock;
}

int ShieldFace::act(float, float, double clock) {
  if (!fireRequest) return 0;
  fireRequest = false;
  const float c = facingRight ? 1.0f : -1.0f;
  aimDirection.Set(c, 0);
  for (int i = -2; i <= 2; ++i) {
    const float degrees = static_cast<float>(i) * 30;
    fireWithFlash(kShotKind, aimDirection, degrees, kShotSpeed, clock, kMuzzleFx,
                  facingRight ? degrees + 180 : degrees);
  }
  return 0;
}

void ShieldFace::draw(double clock, int) {
  if (!visible) return;
  if (lastDrawTime == 0) lastDrawTime = clock;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  const bool tinted = applyHitFlashTint();
  if (kindWord == 1) setColorShift(1);
  if (drawable) {
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    // Batched: the sheet queues its quads for the flush.
    drawable->draw(at.x, at.y, true, flipped, false, alpha, false, true, false, 0, 0);
  }
  if (tinted) resetColorShift();
  if (kindWord == 1) setColorShift(0);
  if (common) drawCommon();
  lastDrawTime = clock;
}

std::string ShieldFace::syncFields() { return takeEventFields(turnEvent, syncEventB); }

// Needs at least two entries, in the order syncFields writes them: turnEvent, then syncEventB.
void ShieldFace::applySyncFields(const std::vector<std::string>& fields) {
  turnEvent = fieldInt(fields[0].c_str());
  syncEventB = fieldInt(fields[1].c_str());
  if (turnEvent != 1) return;
  turnAngle = angle;  // the head's float
  if (body) body->SetTransform(body->GetPosition(), turnAngle);
}
