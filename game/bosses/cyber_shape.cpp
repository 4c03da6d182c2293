/*
 * Carries out the commands moveTo(), attackAt() and stopOrbit() for one shape. Each command stamps
 * commandTime and sets or clears a flag; for a move or an attack, think() then waits 500 past that
 * stamp before it glides or fires. A move takes precedence: while moving is set, think() returns
 * before it looks at the attack. currentSlot is the start point of the next glide, so it must
 * match the real position when moveTo() is called.
 */
#include "game/bosses/cyber_shape.h"

#include <cmath>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/enemies/enemy_pattern.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

namespace {
// The argument is cut to a whole 16-bit number, and its numbering differs from the enum's: 1
// yields kSphere, whose value is 2. An empty list counts as 0, the cross.
int kindOfArgument(const std::vector<double>& args) {
  const int a = args.empty() ? 0 : static_cast<std::int16_t>(args[0]);
  return a == 0 ? BossCyberShape::kCross : a == 1 ? BossCyberShape::kSphere : BossCyberShape::kTriangle;
}
}  // namespace

BossCyberShape::BossCyberShape(int, float x, float y, float, float, std::vector<double> args)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 166, x, y, 2, 2, std::move(args), 0) {
  // The parameter args has been moved into the base by now, so the member must be read.
  shapeKind = kindOfArgument(this->args);
  setMaxHp(bossHealthAmount(30000, bossDifficulty()), false);
  unitRank = 0;
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2FixtureDef def;
    def.shape = &box;
    def.density = 1;
    def.friction = 0;
    def.restitution = 0;
    addFixture(body, def, -1, 0x1, 10);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  currentSlot.x = x;
  currentSlot.y = y;
  drawable = copyFx(356);
}

BossCyberShape::~BossCyberShape() { stopAttachedSound(); }

void BossCyberShape::setup() {
  // The name is the prefix of the animation names, as in crossidle or spheremove, so it must be
  // set before the first one is played.
  shapeName = shapeKind == kCross ? "cross" : shapeKind == kSphere ? "sphere" : "triangle";
  playAnimationByName(shapeName + "idle");
}

std::vector<std::int32_t> BossCyberShape::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

void BossCyberShape::moveTo(const ShapeSlot& slot) {
  commandTime = gameClocks.gameClock;
  moving = true;
  targetSlot = slot;
  playAnimationByName(shapeName + "move");
  startAttachedSound(557);
}

void BossCyberShape::attackAt(float px, float py) {
  attackPoint.Set(px, py);
  attacking = true;
  commandTime = gameClocks.gameClock;
  playAnimationByName("tell");
  const b2Vec2 at = getPosition();
  queueSoundAt(558, at.x, at.y);
  stopAttachedSound();
  startAttachedSound(559);
}

void BossCyberShape::stopOrbit() {
  if (body) body->SetLinearVelocity(b2Vec2(0, 0));
  commandTime = gameClocks.gameClock;
  orbiting = false;
  const b2Vec2 at = getPosition();
  // Takes the real position as the start of the next glide. moveTo() does not do this, and think()
  // would otherwise work out its direction from a stale slot.
  currentSlot = {at.x, at.y, 999, facing != 0};
}

void BossCyberShape::fire(b2Vec2 direction, float degrees, float speed, bool keepGoing, double now) {
  auto ownedB = std::make_unique<sBullet>(world, this, 219, -1, 0, now);
  // The raw pointer stays valid after the move below, because only the ownership goes to the list.
  sBullet* b = ownedB.get();
  pendingEnemyShots.push_back(std::move(ownedB));
  b->setPosition(getPosition());
  b->setVelocity(speed * turnedBy(direction, degrees));
  b->faceVelocity();
  if (keepGoing) b->stopOnDeath = false;
}

void BossCyberShape::think(float, float, double now) {
  const b2Vec2 at = getPosition();
  if (moving) {
    if (now <= commandTime + 500) return;
    b2Vec2 d(targetSlot.x - currentSlot.x, targetSlot.y - currentSlot.y);
    const float length = d.Length();
    // From (0, 0) to (30, 40) the length is 50, d becomes (0.6, 0.8) and the glide runs at (9,
    // 12).
    if (length >= 1.19e-7f) d *= 1 / length;
    moveAttachedSound();
    // Passing the target on either axis ends the glide. An axis without travel has a d of 0 and
    // cannot report a pass; a hop shorter than 1 ends at once through the length test.
    const bool passedX = (d.x > 0 && at.x >= targetSlot.x) || (d.x < 0 && at.x <= targetSlot.x);
    const bool passedY = (d.y > 0 && at.y >= targetSlot.y) || (d.y < 0 && at.y <= targetSlot.y);
    if (passedX || passedY || length < 1) {
      setPositionXY(targetSlot.x, targetSlot.y);
      moving = false;
      setBodyVelocity(0, 0);
      currentSlot = targetSlot;
      playAnimationByName(shapeName + "idle");
      stopAttachedSound();
    } else {
      setBodyVelocity(15 * d.x, 15 * d.y);
    }
    return;
  }
  if (body && body->GetLinearVelocity().LengthSquared() > 0) {
    body->SetAwake(true);
    body->SetLinearVelocity(b2Vec2(0, 0));
  }
  if (!attacking) return;
  if (now <= commandTime + 500) {
    moveAttachedSound();
    return;
  }
  playAnimationByName(shapeName + "attack");
  stopAttachedSound();
  queueSoundAt(560, at.x, at.y);
  if (shapeKind == kSphere) {
    for (int k = 0; k < 12; ++k) fire({1, 0}, static_cast<float>(30 * k), 15, false, now);
  } else if (shapeKind == kTriangle) {
    b2Vec2 aim = attackPoint - at;
    if (aim.Length() >= 1.19e-7f) aim.Normalize();
    for (const float speed : {15.0f, 25.0f, 5.0f})
      for (const float degrees : {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f}) fire(aim, degrees, speed, false, now);
  } else {
    // Sixty shots: four diagonals, three speeds and five angles each. For base 45 the angles are
    // 40, 42.5, 45, 47.5 and 50.
    for (const float base : {45.0f, 135.0f, 225.0f, 315.0f})
      for (const float speed : {15.0f, 25.0f, 5.0f})
        for (int i = 0; i < 5; ++i) fire({1, 0}, base + static_cast<float>(i - 2) * 2.5f, speed, true, now);
  }
  attacking = false;
}

void BossCyberShape::draw(double now, int) {
  if (!isActive()) return;
  const bool common = updateCommon(now);
  // Until spawnTime the shape fades in: 625 before it, alpha is 0.5.
  const double alpha = now > spawnTime ? 1.0 : 1.0 - (spawnTime - now) / 1250;
  if (drawable) {
    drawable->update(now);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, facing != 0, false, static_cast<float>(alpha), false, false, false, 0,
                   0);
  }
  if (common) drawCommon();
}
