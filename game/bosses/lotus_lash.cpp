/*
 * Builds a whip unit that has no fixture until a sensor hit box is cut from the present pose of
 * one skeleton slot. The constructor removes the fixtures its base made and loads the drawable;
 * afterwards an owner places the unit, has the box rebuilt and draws it. Drawing advances the
 * pose, so a box built just before it matches the pose drawn last.
 */
#include "game/bosses/lotus_lash.h"

#include <cmath>
#include <vector>

#include "game/core/math_util.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/slot_shape.h"
#include "game/world/world_lists.h"

namespace {
using MathUtil::kPi;
constexpr std::int32_t kHitBoxKind = 16;
}  // namespace

LotusLashUnit::LotusLashUnit(const Kind& kind, float x, float y, float a)
    : PlacedUnit(physicsWorld, b2_dynamicBody, kind.type, x, y, 1, 1, {}, 0),
      hitSlot(kind.hitSlot),
      hitMask(kind.hitMask) {
  maxHp = hp = 1000000;
  attackPower = kind.attackPower;
  lingerTime = 4000;
  direction.Set(std::cos(a * kPi / 180), std::sin(a * kPi / 180));
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    body->SetGravityScale(0);
    body->SetFixedRotation(true);
  }
  drawable = copyFx(kind.fxId);
  if (drawable) {
    drawable->scaleX = drawable->scaleY = kind.scale;
    drawable->playAnimationIndex(kind.animation, false, 0);
    // The artwork is turned back by 90 degrees, so a lash aimed at 90 gets a root rotation of 0.
    drawable->setRootRotation(a - 90);
  }
}

void LotusLashUnit::rebuildHitBox(bool build) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    // The successor is read first because destroying the fixture frees it.
    b2Fixture* next = f->GetNext();
    if (fixtureKind(f) == kHitBoxKind) destroyFixture(body, f);
    f = next;
  }
  if (!build || !drawable) return;
  // The skeleton's box sits off its bone; the outline is taken after the move.
  drawable->setSlotOffset("bone2", 1.025f, 0.439f);
  b2FixtureDef def;
  def.isSensor = true;
  def.friction = 0.2f;
  def.density = 1;
  std::vector<b2Vec2> points;
  addSlotShape(body, drawable.get(), hitSlot, false, false, 0, def, kHitBoxKind, 0x1, hitMask, 0, points);
}

// Needs a drawable: the caller has to check for null first.
void LotusLashUnit::drawAtBody(double now) {
  drawable->update(now);
  const b2Vec2 at = getPosition();
  drawable->draw(at.x, at.y, true, false, false, 1, false, false, false, 0, 0);
}
