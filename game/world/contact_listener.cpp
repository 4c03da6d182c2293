#include "game/world/contact_listener.h"

#include <algorithm>
#include <cmath>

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
    default: return false;
  }
}
}  // namespace

bool oneWayPass(sObj* a, sObj* b) {
  sObj* platform = nullptr;
  sObj* passer = nullptr;
  if (isPlatform(a) && isPasser(b)) platform = a, passer = b;
  if (isPlatform(b) && isPasser(a)) platform = b, passer = a;
  if (!platform) return false;
  const b2Body* body = platform->getBody();
  const b2Fixture* fixture = body ? body->GetFixtureList() : nullptr;
  if (!fixture) return false;
  float top = fixture->GetAABB(0).upperBound.y;
  if (platform->kind == 173) top -= 0.5f;
  top -= 0.01f;
  return top > passer->y();
}

void adjustPlayerContact(b2Contact* contact, sObj* a, sObj* b) {
  const bool playerA = a->kind == 3 && b->kind == 183 && (b->state == 1 || b->state == 3);
  const bool playerB = b->kind == 3 && a->kind == 183 && (a->state == 1 || a->state == 3);
  if (!playerA && !playerB) return;
  b2Manifold* m = contact->GetManifold();
  b2Vec2 read = m->localPoint;
  if (playerB)
    read = m->pointCount < 2 ? m->points[0].localPoint
                             : 0.5f * (m->points[0].localPoint + m->points[1].localPoint);
  const float c = read.x, bv = read.y;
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
    contact->SetEnabled(false);
  } else if ((a->kind == 21 && b->kind == 185) || (a->kind == 185 && b->kind == 21)) {
    contact->SetEnabled(false);
  }
  adjustPlayerContact(contact, a, b);
}
