// The world's contact rules: the filter that decides with the game's 32-bit
// filter words which fixtures collide, the contact listener that decides
// before every solve whether two touching objects collide (one-way
// platforms, pairs that never touch) and adjusts the player's contact with
// kind-183 objects, and the ray-cast and area-query callbacks of the sight,
// floor, spike, wall and hazard tests.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>

#include "game/world/world_object.h"

class sObj;

class CListener : public b2ContactListener {
 public:
  // Only the pre-solve step acts on a contact; the others need nothing.
  void BeginContact(b2Contact*) override {}
  void EndContact(b2Contact*) override {}
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact*, const b2ContactImpulse*) override {}
};

// Two fixtures collide when each one's mask has a bit of the other's
// category; a shared non-zero group decides first (positive: always,
// negative: never).
bool shouldCollide(std::uint32_t categoryA, std::uint32_t maskA, std::int16_t groupA, std::uint32_t categoryB,
                   std::uint32_t maskB, std::int16_t groupB);

class WorldContactFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

// Gives the tags of the fixtures of a destroyed body back to their pool.
class FixtureTagReaper : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint*) override {}  // joints carry no tags
  void SayGoodbye(b2Fixture* fixture) override;
};

// A platform that shuttles sideways says which way it moves now (a linear
// platform is one); the player's contact with one is eased while it moves.
class SidewaysMover {
 public:
  virtual ~SidewaysMover() = default;
  virtual bool isMovingRight() const = 0;
  virtual bool isMovingLeft() const = 0;
};
// A kind-183 object that is a sideways mover and moves either way.
bool movingSideways(const sObj* o);

// Whether a passer goes through a one-way platform of the pair this step.
bool oneWayPass(sObj* a, sObj* b);
void adjustPlayerContact(b2Contact* contact, sObj* a, sObj* b);

// Sight: ends at the first solid fixture that blocks units and is no
// object box.
class RayCastCallback : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;
  std::int32_t hits = 0;
};

// Floors: solid or floor fixtures that block units, never a freeze block.
class FloorCastCallback : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;
  std::int32_t hits = 0;
};

// Spikes: the nearest solid fixture that blocks units.
class SpikeCastCallback : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;
  std::int32_t hits = 0;
  b2Vec2 hitPoint{0, 0};
};

// A wall (solid, blocking category 1) of another body, other than kinds
// 130 and 120.
class WallCollisionQuery : public b2QueryCallback {
 public:
  explicit WallCollisionQuery(const b2Body* own) : ownBody(own) {}
  bool ReportFixture(b2Fixture* fixture) override;
  bool found = false;
  const b2Body* ownBody;
};

// A solid fixture that blocks units, of another body that has an object.
class GearHazardCollisionQuery : public b2QueryCallback {
 public:
  explicit GearHazardCollisionQuery(const b2Body* own) : ownBody(own) {}
  bool ReportFixture(b2Fixture* fixture) override;
  bool found = false;
  const b2Body* ownBody;
};
