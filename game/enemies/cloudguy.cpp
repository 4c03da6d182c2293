/*
 * Runs a hovering enemy through think, act and draw. think weighs distance, sight and
 * animationIndex and leaves one number in actionRequest; act takes that number, clears it and
 * changes velocity, facing or animation. draw advances the skeleton and then rebuilds the hurt
 * boxes from the new pose. setup has to come before the first draw, because it loads the drawable
 * and fills hitboxFixtureDef, the template for those boxes. punchArmed ties the halves together:
 * act sets it with the tell and think clears it at the punch.
 */
#include "game/enemies/cloudguy.h"

#include <algorithm>
#include <cmath>

#include "game/core/math_util.h"
#include "game/enemies/hit_flash.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"

namespace {
using MathUtil::kPi;
constexpr int kHurt = 1;
}  // namespace

Cloudguy::Cloudguy(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 30, x, y, level == 1 ? w * 1.2f : w, level == 1 ? h * 1.2f : h,
                {placementValue, double(level)}, level) {
  // The base constructor got scaled values, but the parameters still hold the raw ones. Scaling
  // them here keeps width, height and the strips below in agreement: 3.6 becomes 4.32 at level 1,
  // while level 2 stays at 3.6.
  if (level == 1) w *= 1.2f, h *= 1.2f;
  width = w;
  height = h;
  motionFlags = 0xA000;
  // The bob: three units a second up and down over six seconds.
  cosineAmplitudeY = -3;
  cosinePeriod = 6;
  team = 6;
  attackPower = 1000;
  active = true;
  setMaxHp(2000 + 3000 * static_cast<std::int64_t>(level), false);
  clearFixtures();
  if (!body) return;
  // The strips carry tags other than kHurt, so the per-frame clearing of hurt boxes in draw leaves
  // them in place.
  const auto strip = [&](float x0, float x1, float y0, float y1, int tag) {
    addPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, tag, 0x10, true);
  };
  strip(w / 2.7f, w / 2.63f, -0.6f * h / 2.67f, 0.9f * h / 2.67f, 11);
  strip(-w / 2.63f, -w / 2.7f, -0.9f * h / 2.67f, 0.9f * h / 2.67f, 10);
  strip(-w / 3, w / 3, -h / 2.57f, -h / 2.77f, 3);
  body->SetGravityScale(0);
}

void Cloudguy::setup() {
  const int level = kindWord;
  drawable = copyFx(level <= 0 ? 325 : level == 1 ? 326 : 327);
  playAnimation(kIdle);
  if (drawable) {
    drawable->scaleX = width / 1.5f;
    drawable->scaleY = height / 1.5f;
  }
  fxRegistry.load(328);
  hitboxFixtureDef = b2FixtureDef();
  hitboxFixtureDef.density = 1.0f;
  hitboxFixtureDef.friction = 0;
  hitboxFixtureDef.restitution = 0;
  hitboxFixtureDef.isSensor = true;
  hitboxFixtureDef.filter.categoryBits = 0x1;
  hitboxFixtureDef.filter.maskBits = 0xC1A;
  hitboxFixtureDef.filter.groupIndex = 0;
}

void Cloudguy::rebuildHitboxes() {
  if (!drawable || !body) return;
  for (const char* slot : {"body", "armL", "armR"}) {
    pointBuffer.clear();
    spineDraw::PointList points;
    if (!drawable->getSlotPolygon(points, slot, facing != 0, gravityFlipped, 0)) continue;
    for (const spineDraw::Vec2& p : points) pointBuffer.emplace_back(p.x, p.y);
    // b2PolygonShape::Set needs at least 3 points and at most b2_maxPolygonVertices; a slot
    // outside that range gets no box for this frame.
    if (pointBuffer.size() < 3 || pointBuffer.size() > b2_maxPolygonVertices) continue;
    b2PolygonShape shape;
    shape.Set(pointBuffer.data(), static_cast<int>(pointBuffer.size()));
    b2FixtureDef def = hitboxFixtureDef;
    // A local shape is enough here, since Box2D clones it when the fixture is created. The shape
    // goes into the copy, so the template never holds a dangling pointer.
    def.shape = &shape;
    addFixture(body, def, kHurt, def.filter.categoryBits, def.filter.maskBits, def.filter.groupIndex);
  }
  pointBuffer.clear();
}

void Cloudguy::think(float tx, float ty, double clock) {
  if (lastThinkTime == 0) lastThinkTime = clock;
  const b2Vec2 at = getPosition();
  const float d = b2Distance(at, b2Vec2(tx, ty));
  if (animationIndex == kIdle) {
    // At speedFactor 1 the drift speed is 3, above either limit, so the think after a drift stops
    // the cloud and the next one starts it again: it moves in spurts.
    const float limit = status == 1 ? 1.0f : 2.0f;
    if (std::abs(velocity().x) <= limit && d <= 12 && (secondVisible || canSee(tx, ty) || hp < maxHp)) {
      actionRequest = kDrift;
      secondVisible = true;
    } else {
      setBodyVelocity(0, 0);
    }
    if (secondVisible) {
      const double s = status == 1 ? 2 : 1;
      // In milliseconds: 3000 normally, 6000 when status is 1, either one divided by speedFactor,
      // so a factor of 2 halves the wait.
      const double wait = std::max(punchInterval * s, secondDelay * s) / speedFactor;
      if (clock > getActionTime() + wait && std::abs(at.x - tx) <= 0.75f && d <= 9) {
        // Written after the drift request and so replaces it: when both conditions hold, the tell
        // wins.
        actionRequest = kTellRequest;
        setActionTime(clock);
      }
    }
  }
  if (animationIndex == kTell) setBodyVelocity(0, 0);
  if (animationIndex == kPunch) {
    setBodyVelocity(0, 0);
    // The punch animation lasts many frames; clearing the flag makes one tell give one strike.
    if (punchArmed) {
      actionRequest = kStrike;
      punchArmed = false;
    }
  }
  lastThinkTime = clock;
}

int Cloudguy::act(float tx, float, double clock) {
  const std::int32_t request = actionRequest;
  actionRequest = 0;
  switch (request) {
    case kDrift: {
      const float dir = tx >= getPosition().x ? 1.0f : -1.0f;
      // The vertical speed is passed through, so that a drift changes the horizontal part alone.
      setVelocity(dir * 3 * static_cast<float>(speedFactor), velocity().y);
      lastMoveTime = clock;
      facing = dir > 0 ? kPi : 0;
      break;
    }
    case kTellRequest:
      playAnimation(kTell);
      punchArmed = true;
      break;
    case kStrike: aimOffset.Set(0, 0); break;
    default: break;
  }
  return 0;
}

void Cloudguy::draw(double clock, int) {
  // Every level shows its hit flash; only level 0 clears a shift left without one.
  const bool tinted = applyHitFlashTint();
  if (kindWord == 0 && !tinted) resetColorShift();
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  if (!drawable) {
    markDead(0);
    return;
  }
  replayChangedAnimation(animationIndex);
  drawable->setBoneRotation("Cloud-Guy_0006_Layer-1---7", 0);
  drawable->update(clock);
  // The order matters: update first, so the boxes match the pose about to be drawn, then remove
  // the old boxes, or they would pile up frame by frame. A dead or inactive cloud loses its boxes
  // and gets no new ones, while an invisible one keeps them.
  destroyKindFixtures(kHurt);
  if (active && !dead) rebuildHitboxes();
  const b2Vec2 at = getPosition();
  if (visible) drawable->draw(at.x, at.y, true, facing != 0, false, alpha, false, false, false, 0, 0);
  if (common) drawCommon();
  resetColorShift();
}
