// The world's contact listener: before every solve it decides whether two
// touching objects collide (one-way platforms, pairs that never touch) and
// adjusts the player's contact with kind-183 objects.
#pragma once
#include <box2d/box2d.h>

class sObj;

class CListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override {}
  void EndContact(b2Contact*) override {}
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact*, const b2ContactImpulse*) override {}
};

// Whether a passer goes through a one-way platform of the pair this step.
bool oneWayPass(sObj* a, sObj* b);
void adjustPlayerContact(b2Contact* contact, sObj* a, sObj* b);
