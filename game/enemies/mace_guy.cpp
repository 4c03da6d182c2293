/*
 * Drives an anchored enemy through two alternating moves, a shield and a swung ball. think picks
 * the next move from idle, and act answers think's requests by stamping the action time from which
 * the waits are measured. The poses in between come from the art: draw takes the playing animation
 * into animState and think reacts to it, so a raise or an aim depends on draw to go further. draw
 * also replaces the body and ball fixtures, while think puts up the shield and takes it down. On a
 * peer, applySyncFields starts the same animations from the events that think recorded.
 */
#include "game/enemies/mace_guy.h"
#include "game/core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

namespace {
using MathUtil::kPi;
constexpr const char* kMaceSprite = "Mace_0005_Layer-1---6";
constexpr std::uint32_t kBodyMask = 0xc1a;

// The shape is left unset and must be filled in before a fixture is made from this. Sensors report
// contacts without pushing, so fixtures that are replaced every frame shove nothing.
b2FixtureDef sensorTemplate(std::uint32_t mask) {
  b2FixtureDef def;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1.0f;
  def.isSensor = true;
  def.filter.categoryBits = 0x1;
  def.filter.maskBits = static_cast<std::uint16_t>(mask);
  return def;
}

}  // namespace

MaceGuy::MaceGuy(float x, float y, float w, float h, float placement, std::int16_t level)
    : EnemyUnit(b2_kinematicBody, 32, x, y, w, h, {placement, double(level)}, level) {
  bodyPoints.clear();
  shieldPoints.clear();
  macePoints.clear();
  width = w;
  height = h;
  motionFlags = 0x8000;
  angle = 0;
  facing = 0;
  team = 6;
  anchored = true;
  attackPower = level >= 1 ? 2000 : 1000;
  const std::int64_t l = level;
  // Level 0 gives 5000, level 1 gives 8000 and level 2 gives 3000 * 2 + 9000 = 15000.
  setMaxHp(level <= 1 ? 3000 * l + 5000 : 3000 * l + 9000, false);
  lastThinkTime = 0;
  // The seed spreads the shield wait, so that mace guys need not strike in step: a seed of 4500
  // gives 1000 + 500 = 1500 ms.
  shieldTime = static_cast<float>(1000 + dropSeed % 2000);
  swingTime = 1500;
  aimEvent = shieldEvent = 0;
  shieldNext = true;
  active = true;
  clearFixtures();
  if (body) {
    body->SetTransform(body->GetPosition(), 0);
    b2PolygonShape shape;
    // SetAsBox takes half sizes. For a 5 by 5 unit the box is about 1.67 wide and runs from 0 to 3
    // above the body's origin. It stands in until the first draw replaces it with the skeleton's
    // boxes.
    shape.SetAsBox(w / 6, 0.3f * h, b2Vec2(0, 0.3f * h), 0);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 1.0f;
    def.restitution = 0;
    addFixture(body, def, kBodyKind, 0x1, kBodyMask);
    body->SetGravityScale(0);
  }
  gravitySetting = -1;
  actionInterval = 1000;
  secondVisible = false;
  setActionTime(gameClocks.gameClock);
  maceCentre = getPosition() + eyeOffset();
  drawable = copyFx(level <= 0 ? 330 : level == 1 ? 331 : 332);
  if (level >= 2) getFx(329);  // its shots' art, loaded ahead
}

void MaceGuy::setup() {
  animState = kIdle;
  if (drawable) {
    drawable->playAnimationIndex(kIdle, false, 0);
    drawable->scaleX = 0.6f * width;
    drawable->scaleY = 0.6f * height;
  }
  // The templates are filled here and not in the constructor, so setup has to run before the first
  // draw or shield build.
  bodyFixtureDef = sensorTemplate(kBodyMask);
  shieldFixtureDef = sensorTemplate(0xa);  // players and their shots
  maceFixtureDef = sensorTemplate(0x2);    // players
}

// The bone is mirrored by facing, so facing must be set before this is called. Without art the
// body's position stands in.
b2Vec2 MaceGuy::shoulder() const {
  if (!drawable) return getPosition();
  const spineDraw::Vec2 p = drawable->getBonePosition("Shoulder", facing != 0, false);
  return getPosition() + b2Vec2(p.x, p.y);
}

// Leaving idle changes animState, so the later blocks do not run in the same call. moveArmed marks
// a move whose pose has not yet been dealt with: the shield block clears it here, the swing block
// leaves that to act.
void MaceGuy::think(float tx, float ty, double clock) {
  if (lastThinkTime == 0) lastThinkTime = clock;
  const b2Vec2 at = getPosition();
  const float d = b2Distance(at, b2Vec2(tx, ty));
  if (animState == kIdle) {
    facingRight = tx > at.x;
    facing = facingRight ? kPi : 0;
    moveArmed = true;
    if (shieldNext) {
      animState = kRaise;
      if (drawable) {
        drawable->playAnimationIndex(kRaise, false, 0);
        drawable->setTimeScale(0.003f, 0);
      }
      actionRequest = kShieldRequest;
    } else {
      animState = kAim;
      if (drawable) drawable->playAnimationIndex(kAim, false, 0);
      targetPoint.Set(tx, ty);
      shoulderPoint = shoulder();
      aimEvent = 1;
      // A target on the mace guy itself gives a level aim.
      angle = d > 0 ? std::asin(std::clamp((ty - at.y) / d, -1.0f, 1.0f)) : 0.0f;
      // The angle is in radians and the bone takes degrees. A target 4 up at distance 5 gives
      // asin(0.8), about 53.1 degrees, so the bone is set to about -31.9.
      if (drawable) drawable->setBoneRotation("Mace Gun", angle * 180 / kPi - 85);
    }
    shieldNext = !shieldNext;
  }
  if (animState == kShieldUp) {
    if (moveArmed) {
      moveArmed = false;
      buildShieldFixture();
      shieldEvent = 1;
      if (drawable) drawable->setTimeScale(0.001f, 0);
    }
    // The wait counts from when act served the raise request, not from when the shield came up.
    // Once it is over, the shield still stays until the player is seen within 12.
    if (clock >= getActionTime() + shieldTime && !moveArmed && canSee(tx, ty) && d <= 12) {
      playAnimation(kStrike);
      destroyKindFixtures(kShieldKind);
      shieldEvent = 2;
    }
  }
  if (animState == kSwing) {
    // The request is posted again on each think until act takes it and clears moveArmed. Only then
    // is the action time the swing's own, so the swing cannot be ended by an old stamp.
    if (moveArmed) {
      actionRequest = kSwingRequest;
      aimEvent = 2;
    }
    if (clock >= getActionTime() + swingTime && !moveArmed) {
      animState = kIdle;
      if (drawable) drawable->playAnimationIndex(kIdle, false, 0);
    }
  }
  lastThinkTime = clock;
}

int MaceGuy::act(float, float, double clock) {
  switch (actionRequest) {
    case kShieldRequest:
      setActionTime(clock);
      actionRequest = 0;
      return 0;
    case kSwingRequest:
      setActionTime(clock);
      moveArmed = false;
      actionRequest = 0;
      return 113;
    default: return 0;
  }
}

std::vector<std::int32_t> MaceGuy::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

b2Vec2 MaceGuy::getCentre() {
  b2Vec2 c = getPosition() + eyeOffset();
  if (animState == kSwing) c += maceCentre;
  return c;
}

void MaceGuy::buildBodyFixtures() {
  if (!active || dead) return;
  for (const char* slot : {"Body", "Arm2", "feet"})
    addSlotPolygon(slot, facing != 0, gravityFlipped, bodyFixtureDef, kBodyKind, bodyPoints);
  bodyPoints.clear();
}

void MaceGuy::buildShieldFixture() {
  if (!active || dead) return;
  addSlotPolygon("ShieldBox", facingRight, gravityFlipped, shieldFixtureDef, kShieldKind, shieldPoints);
  shieldPoints.clear();
}

void MaceGuy::buildMaceFixture() {
  if (!active || dead || !drawable) return;
  // The ball grows from 0.75 to 1.25 over the first 30 % of the swing.
  const float p = std::clamp(drawable->getProgress(0) / 0.3f, 0.0f, 1.0f);
  const float s = 1.25f - (1 - p) * (1 - p) * 0.5f;
  // Halfway through the growth, at progress 0.15, p is 0.5 and the scale is 1.25 - 0.25 * 0.5 =
  // 1.125.
  drawable->setBoneScale(kMaceSprite, s, s);
  if (addSlotPolygon("Spike Ball", facingRight, gravityFlipped, maceFixtureDef, kMaceKind, macePoints)) {
    b2Vec2 sum(0, 0);
    for (const b2Vec2& q : macePoints) sum += q;
    maceCentre = (1.0f / static_cast<float>(macePoints.size())) * sum;
  }
  macePoints.clear();
}

void MaceGuy::removeMaceFixtures() {
  destroyKindFixtures(kMaceKind);
  if (drawable) drawable->setBoneScale(kMaceSprite, 1, 1);
}

// Box2D forbids creating or destroying fixtures during a world step, so this must run outside one.
void MaceGuy::draw(double clock, int) {
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  // The art's own sequence (raise into shield, aim into swing, strike
  // back to idle) reaches think through the state taken here.
  replayChangedAnimation(animState);
  if (animState == kSwing) {
    removeMaceFixtures();
    buildMaceFixture();
  } else if (animState == kIdle) {
    removeMaceFixtures();
  }
  if (drawable) {
    drawable->setBoneRotation("Mace Gun", angle * 180 / kPi - 88);
    drawable->update(clock);
  }
  // The old boxes go even when the unit is dead or inactive, which leaves such a unit without a
  // body to hit. The rebuild follows the drawable's update, so the boxes match the pose drawn
  // below.
  destroyKindFixtures(kBodyKind);
  if (active && !dead) buildBodyFixtures();
  if (drawable && visible) {  // a killed mace guy is not drawn
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, facingRight, false, alpha, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}

std::string MaceGuy::writeSync() {
  flipped = facingRight;  // the head's mirror word carries the facing side
  return EnemyUnit::writeSync();
}

// Events still waiting here are cleared first, so a peer does not send on what it receives.
void MaceGuy::applySyncFields(const std::vector<std::string>& fields) {
  facingRight = flipped;
  aimEvent = shieldEvent = 0;
  if (fields.size() < 2) return;
  const int aim = fieldInt(fields[0].c_str()), shield = fieldInt(fields[1].c_str());
  if (aim == 1) {
    animState = kAim;
    if (drawable) drawable->playAnimationIndex(kAim, false, 0);
    shoulderPoint = shoulder();
  }
  if (shield == 1) {
    animState = kShieldUp;
    if (drawable) {
      drawable->playAnimationIndex(kShieldUp, false, 0);
      // The new animation is updated before the shield is built, because the shield's box is read
      // from the skeleton.
      drawable->update(gameClocks.gameClock);
    }
    buildShieldFixture();
    setActionTime(gameClocks.gameClock);
  } else if (shield == 2) {
    playAnimation(kStrike);
    destroyKindFixtures(kShieldKind);
  }
}
