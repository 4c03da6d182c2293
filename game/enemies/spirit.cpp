/*
 * Runs a walking enemy and the vines it raises. think picks between attacking and walking and arms
 * the strike, act turns an armed strike into a first vine segment, and draw does the rest: it
 * draws the segments, removes withered ones, lets each old enough segment add its successor and
 * rebuilds the hit boxes from the current pose. Vines therefore advance only while draw is called.
 * Segments live in the spirit's own list, and each one probes for ground as it is constructed.
 */
#include "game/enemies/spirit.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/contact_listener.h"

namespace {
using MathUtil::kPi;
constexpr double kGrowAfter = 980;  // past the segment's start: 80 ms after it was made

// The thorn's two fixture definitions, shared by every segment: one meets
// players and their shots, the other terrain and floors.
b2FixtureDef thornDef(std::uint32_t mask) {
  b2FixtureDef def;
  def.friction = 0;
  def.restitution = 0;
  def.density = 0;
  def.isSensor = true;
  def.filter.categoryBits = 0x1;
  def.filter.maskBits = static_cast<std::uint16_t>(mask);
  return def;
}
const b2FixtureDef kThornPlayers = thornDef(0xA), kThornGround = thornDef(0x410);

b2Fixture* addBoxFixture(b2Body* body, b2Vec2 low, b2Vec2 high, int kind, bool sensor, std::uint32_t category,
                         std::uint32_t mask, float friction) {
  b2PolygonShape shape;
  // SetAsBox takes half sizes and a centre: corners at x 1.65 and 1.75 give a half width of 0.05
  // around x 1.7.
  shape.SetAsBox((high.x - low.x) / 2, (high.y - low.y) / 2, 0.5f * (low + high), 0);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = sensor;
  def.friction = friction;
  def.density = 1.0f;
  return addFixture(body, def, kind, category, mask);
}
}  // namespace

// ---- the vine ----

SpiritVine::SpiritVine(b2World* world, float x, float y, float stepX, float stepY, float angleValue,
                       bool sideFlag, std::int16_t level, std::uint32_t count)
    : EnemyUnit(world, b2_dynamicBody, 23, x, y, 1, 1, {1.0, double(level)}, level) {
  width = height = 1;
  motionFlags = 0;
  rootAngle = angleValue;
  remaining = count;
  step.Set(stepX, stepY);
  side = sideFlag;
  // Set back by 900 ms, so the 980 ms limit in Spirit::draw is passed 80 ms after construction.
  spawnTime = gameClocks.gameClock - 900;
  groundFound = true;
  active = true;
  maxHp = hp = 1000000;
  attackPower = 1000;
  lingerTime = 4000;
  clearFixtures();
  if (body) body->SetFixedRotation(true);
  drawable = copyFx(305);
  // Comes last because setup reads the body, the drawable and the remaining count, and only ever
  // lowers groundFound.
  setup();
}

void SpiritVine::setup() {
  if (body) {
    const b2Vec2 at = body->GetPosition();
    // The probe runs from 2 above the given point to 3 below it. The hit must lie more than 0.1
    // under the start, so a segment that begins in or right at a surface counts as having no
    // ground. From y 0.5 over a floor at 0, the ray starts at 2.5 and the segment moves down to 0.
    const b2Vec2 from(at.x, at.y + 2), to(at.x, at.y - 3);
    SpikeCastCallback cast;
    body->GetWorld()->RayCast(&cast, from, to);
    if (cast.hits > 0 && cast.hitPoint.y < from.y - 0.1f)
      body->SetTransform(cast.hitPoint, 0);
    else
      groundFound = false;
  }
  if (!drawable) return;
  drawable->playAnimationIndex(1, false, 0);
  animationIndex = 1;
  // Converted to float before the subtraction, which in unsigned arithmetic would wrap if the
  // count were above the length. Segments grow along the vine: at level 0 with 4 remaining the
  // scale is 1 + 4 * 0.125 = 1.5, and the last one takes a fixed, larger size. The 8, 12 and 15
  // must match Spirit::vineLength for the first segment to have scale 1.
  const auto r = static_cast<float>(remaining);
  float scale = 0;
  if (kindWord <= 0)
    scale = remaining == 0 ? 2.0f : 1 + (8 - r) * 0.125f;
  else if (kindWord == 1)
    scale = remaining == 0 ? 2.5f : 1 + (12 - r) * 1.4f / 12;
  else
    scale = remaining == 0 ? 3.0f : 1 + (15 - r) * 1.7f / 15;
  drawable->scaleX = drawable->scaleY = scale;
  drawable->setRootRotation(rootAngle);
  drawable->setTimeScale(0.005f, 0);
}

bool SpiritVine::withered() const { return drawable && drawable->currentAnimation(0) == Spirit::kEmpty; }

void SpiritVine::draw(double clock, int) {
  const bool faded = applyDeathFade(clock);
  if (drawable) {
    animationIndex = drawable->currentAnimation(0);
    drawable->setTimeScale(animationIndex == 1 ? 0.0015f : 0.001f, 0);
    drawable->update(clock);
  }
  // A segment without ground is neither drawn nor given a thorn, but its animation has still been
  // advanced above, so it withers and is removed like the others.
  if (groundFound && drawable) {
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, false, false, 1.0f, false, false, false, 0, 0);
    if (slotPolygon("thorn", false, false, pointBuffer)) {
      // Both thorn fixtures share one kind, so this removes the pair before the new pose's pair is
      // added. Without it they would pile up with every draw.
      destroyKindFixtures(kThornKind);
      addPolygonFixture(pointBuffer, kThornPlayers, kThornKind);
      addPolygonFixture(pointBuffer, kThornGround, kThornKind);
    }
  } else {
    destroyKindFixtures(kThornKind);
  }
  if (faded) clearDeathFade();
}

// ---- the spirit ----

Spirit::Spirit(float x, float y, float w, float h, float placement, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 23, x, y, w, h, {placement, double(level)}, level) {
  width = w;
  height = h;
  motionFlags = 0x8000;
  team = 6;
  attackPower = 1000;
  active = true;
  secondVisible = false;
  actionInterval = level >= 1 ? 2000 : 3000;
  // Level 0 gives 6000, level 1 gives 9000 and level 2 gives 12000.
  setMaxHp(6000 + 3000 * static_cast<std::int64_t>(level), false);
  clearFixtures();
  if (body) {
    body->SetGravityScale(0);
    body->SetFixedRotation(true);
  }
  gravitySetting = -1;
  drawable = copyFx(level <= 0 ? 302 : level == 1 ? 303 : 304);
  getFx(305);  // the vine's art, loaded ahead
}

std::uint32_t Spirit::vineLength() const { return kindWord <= 0 ? 8 : kindWord == 1 ? 12 : 15; }

void Spirit::setup() {
  if (drawable) {
    drawable->playAnimationIndex(kIdle, false, 0);
    drawable->scaleX = 0.4f * width;
    drawable->scaleY = 0.4f * height;
    drawable->offsetX = flipped ? -0.3f : 0.3f;
    drawable->offsetY = 0;
  }
  animationIndex = kIdle;
  // Only filled in here; rebuildHitboxes uses it for the polygons it makes on each draw.
  hitboxFixtureDef = b2FixtureDef();
  hitboxFixtureDef.density = 1.0f;
  hitboxFixtureDef.friction = 0;
  hitboxFixtureDef.restitution = 0;
  hitboxFixtureDef.isSensor = true;
  hitboxFixtureDef.filter.categoryBits = 0x1;
  hitboxFixtureDef.filter.maskBits = 0xC1A;
  hitboxFixtureDef.filter.groupIndex = 0;
  if (!body) return;
  const float w = width, h = height;
  // The fixtures from here on are added without removing earlier ones, so setup is meant to run
  // once, after the constructor has cleared the body. At a width and height of 5 this sensor spans
  // x 1.65 to 1.75 and y -0.5 to 0.5, with the solid strip of kind 11 above it up to 2.5.
  addBoxFixture(body, {0.33f * w, -0.1f * h}, {0.35f * w, 0.1f * h}, 5, true, 0x2, 0x410, 0.015f);
  addBoxFixture(body, {-0.35f * w, -0.1f * h}, {-0.33f * w, 0.1f * h}, 6, true, 0x2, 0x410, 0.015f);
  addBoxFixture(body, {0.33f * w, 0.1f * h}, {0.35f * w, 0.5f * h}, 11, false, 0x1, 0x410, 0.015f);
  addBoxFixture(body, {-0.35f * w, 0.1f * h}, {-0.33f * w, 0.5f * h}, 10, false, 0x1, 0x410, 0.015f);
  const b2Vec2 foot[6] = {{-w / 3.5f, 0.1f}, {-w / 3.5f, 0}, {-w / 4.5f, -0.1f},
                          {w / 4.5f, -0.1f}, {w / 3.5f, 0},  {w / 3.5f, 0.1f}};
  b2PolygonShape footShape;
  footShape.Set(foot, 6);
  b2FixtureDef footDef;
  footDef.shape = &footShape;
  footDef.isSensor = true;
  footDef.friction = 0;
  footDef.restitution = 0;
  footDef.density = 1.0f;
  addFixture(body, footDef, 3, 0x1, 0xC1B, 0);
  body->SetFixedRotation(true);
}

void Spirit::think(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  const float d = b2Distance(at, b2Vec2(tx, ty));
  // Waking uses up the frame, and think never puts the spirit back to sleep: a player who leaves
  // later only makes it stop.
  if (!secondVisible) {
    secondVisible = d < kNoticeDistance;
    return;
  }
  if (d >= kNoticeDistance) {
    if (body) body->SetLinearVelocity(b2Vec2(0, 0));
    return;
  }
  const bool right = tx > at.x;
  if (clock > getActionTime() + actionDelay() && (animationIndex == kIdle || animationIndex == kWalk) &&
      canSee(tx, ty)) {
    setActionTime(clock);
    playAnimation(kAttack);
    attackArmed = true;
    if (body) body->SetLinearVelocity(b2Vec2(0, 0));
    // act reads the vine's direction from facing, not from the player's place at the strike, so
    // the vine goes the way the attack began.
    facing = right ? kPi : 0;
    flipped = right;
    // Its art leans ahead of it, the way it faces: the offset, to the side
    // it turns from, pulls the art back over its hit boxes, as when it
    // walks. Left as it was, the art would lie off them.
    if (drawable) drawable->offsetX = flipped ? -0.3f : 0.3f;
    if (drawable) drawable->setTimeScale(0.001f, 0);
    // Each attack permits one start of a walk, which clears this again; before its first attack
    // the spirit stays where it is.
    walkReady = true;
    return;
  }
  if (animationIndex != kIdle || !walkReady || !body) return;
  const float vx = body->GetLinearVelocity().x;
  // A new course is set when it is nearly still, or when it moves away from a player more than 10
  // units behind it. At a velocity of 2 with the player 11 to the left it turns; at 9 it does not.
  if (std::fabs(vx) <= 1 || (vx > 1 && tx - at.x < -10) || (vx < -1 && tx - at.x > 10)) {
    const auto speed = static_cast<float>(2 * speedFactor);
    body->SetLinearVelocity(b2Vec2(right ? speed : -speed, 0));
    flipped = right;
    if (drawable) drawable->offsetX = flipped ? -0.3f : 0.3f;
    facing = right ? kPi : 0;
    playAnimation(kWalk);
    walkReady = false;
  }
}

int Spirit::act(float, float, double) {
  if (!attackArmed || animationIndex != kStrike) return 0;
  // Disarmed at once, since the strike animation can last several frames and each would otherwise
  // raise a vine.
  attackArmed = false;
  const float dir = facing != 0 ? 1.0f : -1.0f;
  const b2Vec2 at = getPosition();
  // The step rises by 1, so each later probe starts 3 above the last ground and ends 2 below it.
  // This lets the vine climb ledges of almost 3 and follow drops of up to 2.
  vines.emplace_back<SpiritVine>(world, at.x + 2 * dir, at.y + 1, dir, 1, 0, false, kindWord, vineLength());
  return 0;
}

void Spirit::spawnVine(float x, float y, bool rightward) {
  vines.emplace_back<SpiritVine>(world, x, y, rightward ? 1.0f : -1.0f, 0, 0, false, kindWord, vineLength());
}

void Spirit::deleteWithered() {
  vines.eraseIf([](const SpiritVine* v) { return v->withered(); });
}

void Spirit::onSyncApplied(int a, int b) {
  sUnit::onSyncApplied(a, b);
  deleteWithered();
}

std::vector<std::int32_t> Spirit::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

void Spirit::rebuildHitboxes() {
  for (const char* slot : {"Deer_0001_Layer-1---3", "body"})
    addSlotPolygon(slot, flipped, gravityFlipped, hitboxFixtureDef, kHitboxKind, pointBuffer);
  pointBuffer.clear();
}

void Spirit::draw(double clock, int) {
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  replayChangedAnimation(animationIndex);
  // Drawn before the walk below, because drawing advances the animation that withered reads.
  for (SpiritVine* v : vines) v->draw(clock, 1);
  // A withered vine goes at its turn of the walk, before the next vine grows
  // its segment.
  OwnedList<SpiritVine> grown;
  // The index stays put after an erase, as the next segment has moved into that place. New
  // segments wait in a separate list, so the walk never meets them and they are first drawn on the
  // next call.
  for (std::size_t i = 0; i < vines.size();) {
    SpiritVine* v = vines[i];
    if (v->withered()) {
      vines.eraseAt(i);
      continue;
    }
    ++i;
    if (clock > v->spawnTime + kGrowAfter && !v->grown) {
      // Set even when no successor follows, so each segment gets a single try. Missing ground ends
      // the vine, and the test for a remaining count above 0 keeps the unsigned subtraction from
      // wrapping.
      v->grown = true;
      if (v->groundFound && v->remaining > 0) {
        const b2Vec2 next = v->getPosition() + v->step;
        grown.emplace_back<SpiritVine>(world, next.x, next.y, v->step.x, v->step.y, v->rootAngle, v->side,
                                       kindWord, v->remaining - 1);
      }
    }
  }
  vines.appendAll(grown);
  if (drawable) drawable->update(clock);
  // Removed even when the spirit is dead or inactive, which leaves it without hit boxes; otherwise
  // they are rebuilt from the pose just updated.
  destroyKindFixtures(kHitboxKind);
  if (active && !dead) rebuildHitboxes();
  // A killed spirit is not drawn; its vines above live out their time.
  if (drawable && visible) {
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, flipped, false, alpha, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}
