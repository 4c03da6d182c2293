/*
 * Box2D asks WorldContactFilter first whether two fixtures may meet, then calls PreSolve for a
 * touching pair in each step, where the pair can be let through or its manifold bent before the
 * solver uses it. The ray and area callbacks steer Box2D by their return value and leave their
 * result in hits or found. The sUnit sight tests run such a cast from the eye and read hits
 * afterwards.
 */
#include "game/world/contact_listener.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/unit_kinds.h"
#include "game/world/world_object.h"

namespace {
bool isPlatform(const sObj* o) { return (o->motionFlags & 0x40000000) != 0; }
bool isPasser(const sObj* o) {
  switch (o->kind) {
    case 3:
    case 4:
    case 5:
    case 115:
    case 138: return true;
    // This kind can stand on either side of a pair: as a platform by its motion flag, as a passer
    // only with these sub-kinds.
    case 173: {
      const int sub = o->oneWaySubKind();
      return sub == 161 || sub == 202 || sub == 276;
    }
    default: return false;
  }
}
}  // namespace

bool oneWayPass(sObj* a, sObj* b) {
  sObj* platform = nullptr;
  sObj* passer = nullptr;
  if (isPlatform(a) && isPasser(b)) platform = a, passer = b;
  // Tested second, so b becomes the platform when both objects fit both roles.
  if (isPlatform(b) && isPasser(a)) platform = b, passer = a;
  if (!platform) return false;
  const b2Body* body = platform->getBody();
  const b2Fixture* fixture = body ? body->GetFixtureList() : nullptr;
  if (!fixture) return false;
  // The passer is held once its y reaches this height. With a top of 5.0 that is 4.99, or 4.49 for
  // kind 173, so a passer at 4.6 goes through the first and is held by the second.
  float top = fixture->GetAABB(0).upperBound.y;
  if (platform->kind == 173) top -= 0.5f;
  top -= 0.01f;
  if (top > passer->y()) return true;
  // Reached only when the passer is held, so going through from below leaves the timer alone.
  if (platform->kind == 173) platform->restartPlatformTimer(2000, gameClocks.gameClock + 2000);
  return false;
}

bool movingSideways(const sObj* o) {
  if (!o || o->kind != kObjLinearPlatform) return false;
  const auto* mover = dynamic_cast<const SidewaysMover*>(o);
  return mover && (mover->isMovingRight() || mover->isMovingLeft());
}

void adjustPlayerContact(b2Contact* contact, sObj* a, sObj* b) {
  const bool playerA = a->kind == kUnitPlayer && movingSideways(b);
  const bool playerB = b->kind == kUnitPlayer && movingSideways(a);
  if (!playerA && !playerB) return;
  b2Manifold* m = contact->GetManifold();
  b2Vec2 read = m->localPoint;
  if (playerB)
    read = m->pointCount < 2 ? m->points[0].localPoint
                             : 0.5f * (m->points[0].localPoint + m->points[1].localPoint);
  const float c = read.x, bv = read.y;
  // Caps y at 1 and pushes x out to at least 1.01 times |y|, keeping its side: (0.5, 1.2) becomes
  // (1.01, 1). With the player as b, the contact points shift by that difference, (0.51, -0.2),
  // which keeps their spacing.
  const float d = std::min(bv, 1.0f);
  float g = c;
  if (std::fabs(c) < 1.01f * std::fabs(d)) g = c > 0 ? 1.01f * std::fabs(d) : -1.01f * std::fabs(d);
  if (playerA) {
    m->localPoint.Set(g, d);
  } else {
    for (int i = 0; i < m->pointCount; ++i) m->points[i].localPoint += b2Vec2(g - c, d - bv);
  }
}

void CListener::PreSolve(b2Contact* contact, const b2Manifold*) {
  sObj* a = bodyObject(contact->GetFixtureA()->GetBody());
  sObj* b = bodyObject(contact->GetFixtureB()->GetBody());
  if (!a || !b) return;
  if (oneWayPass(a, b)) {
    // Disabling lasts for this step only; Box2D enables the contact again at its next update, so
    // the choice is made anew each time.
    contact->SetEnabled(false);
  } else if ((a->kind == kUnitGorilla && b->kind == kObjPhaseBlock) ||
             (a->kind == kObjPhaseBlock && b->kind == kUnitGorilla)) {
    contact->SetEnabled(false);
  }
  adjustPlayerContact(contact, a, b);
}

bool shouldCollide(std::uint32_t categoryA, std::uint32_t maskA, std::int16_t groupA, std::uint32_t categoryB,
                   std::uint32_t maskB, std::int16_t groupB) {
  // Differing groups, or two zeros, fall through to the masks, and both directions must then
  // agree.
  if (groupA == groupB && groupA != 0) return groupA > 0;
  return (maskA & categoryB) != 0 && (maskB & categoryA) != 0;
}

bool WorldContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return shouldCollide(fixtureCategory(a), fixtureMask(a), fixtureGroup(a), fixtureCategory(b),
                       fixtureMask(b), fixtureGroup(b));
}

// Box2D calls this for fixtures that go down with their body; one removed by DestroyFixture does
// not come through here.
void FixtureTagReaper::SayGoodbye(b2Fixture* fixture) { releaseFixtureTag(fixture); }

float RayCastCallback::ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float) {
  if (!f) return 1;
  const std::uint32_t category = fixtureCategory(f), mask = fixtureMask(f);
  if ((category & 0x10) && (mask & 0x2) && !(category & 0x1) && !f->IsSensor()) {
    ++hits;
    return 0;
  }
  return 1;
}

float FloorCastCallback::ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float) {
  if (!f) return 1;
  const std::uint32_t category = fixtureCategory(f), mask = fixtureMask(f);
  // Returning -1 makes Box2D ignore the fixture and carry on with the ray.
  if (!(category & (0x10 | 0x400)) || !(mask & 0x2) || f->IsSensor() || fixtureKind(f) == 25) return -1;
  ++hits;
  return 0;
}

float SpikeCastCallback::ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float fraction) {
  if (!f) return 1;
  if (!(fixtureCategory(f) & 0x10) || !(fixtureMask(f) & 0x2) || f->IsSensor()) return -1;
  hitPoint = point;
  ++hits;
  // Clips the ray to this hit, so a later report can only be nearer and the last hitPoint is the
  // nearest. The count in hits therefore depends on the report order.
  return fraction;
}

bool WallCollisionQuery::ReportFixture(b2Fixture* f) {
  if (!f) return !found;
  if (f->GetBody() == ownBody) return !found;
  if (!(fixtureCategory(f) & 0x10) || !(fixtureMask(f) & 0x1)) return !found;
  const sObj* o = bodyObject(f->GetBody());
  // A body without an object does not count as a wall.
  if (o && o->kind != kObjFaithBlock && o->kind != kObjStrikeBlock) found = true;
  return !found;
}

bool GearHazardCollisionQuery::ReportFixture(b2Fixture* f) {
  if (!f) return !found;
  if (f->GetBody() != ownBody && (fixtureCategory(f) & 0x10) && (fixtureMask(f) & 0x2) &&
      bodyObject(f->GetBody()))
    found = true;
  return !found;
}

bool sUnit::rayClear(float ax, float ay, float bx, float by) const {
  // Box2D needs a ray of non-zero length, so equal points are answered here.
  if (ax == bx && ay == by) return true;
  if (!world) return true;
  RayCastCallback cast;
  world->RayCast(&cast, b2Vec2(ax, ay), b2Vec2(bx, by));
  return cast.hits == 0;
}

bool sUnit::canSee(float px, float py) const {
  const b2Vec2 eye = getPosition() + eyeOffset();
  return rayClear(eye.x, eye.y, px, py);
}

bool sUnit::canSeeWide(float px, float py) const {
  const b2Vec2 eye = getPosition() + eyeOffset();
  // One clear line of three parallel ones is enough: from eye height 4 to a target at 4, the
  // others run at 5.5 and 2.75.
  return rayClear(eye.x, eye.y, px, py) || rayClear(eye.x, eye.y + 1.5f, px, py + 1.5f) ||
         rayClear(eye.x, eye.y - 1.25f, px, py - 1.25f);
}

bool sUnit::noFloorBetween(float px, float py) const {
  const b2Vec2 eye = getPosition() + eyeOffset();
  if ((eye.x == px && eye.y == py) || !world) return true;
  FloorCastCallback cast;
  world->RayCast(&cast, eye, b2Vec2(px, py));
  return cast.hits == 0;
}
