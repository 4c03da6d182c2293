// The base of every object in the game world and of the units, as far as
// the world lists, the contact rules and the small helpers need them. Each
// object owns its physics body; the body's user data points back at it.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <string>

// The game's fixture filters are read in one place so that they can grow
// past Box2D's 16-bit words without touching the callers.
inline std::uint32_t fixtureCategory(const b2Fixture* f) { return f->GetFilterData().categoryBits; }
inline std::uint32_t fixtureMask(const b2Fixture* f) { return f->GetFilterData().maskBits; }
// The kind of a fixture's tag (its first int), -1 when it has none.
inline std::int32_t fixtureKind(const b2Fixture* f) {
  const auto* tag = reinterpret_cast<const std::int32_t*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  return tag ? *tag : -1;
}

class sObj;
// The object a body belongs to (null for a body without one).
inline sObj* bodyObject(const b2Body* body) {
  return body ? reinterpret_cast<sObj*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

class sObj {
 public:
  sObj() = default;
  // With a world: a body of the type at (x, y) with one box fixture of the
  // size (category 1, every mask bit); without one the point is stored.
  sObj(b2World* world, b2BodyType type, float x, float y, float width, float height);
  virtual ~sObj();
  sObj(const sObj&) = delete;
  sObj& operator=(const sObj&) = delete;

  virtual void draw(double clock, int flag) = 0;
  virtual void setup() = 0;
  // The co-op line that announces the object to a peer; empty for none.
  virtual std::string spawnCommand() { return {}; }
  virtual b2Vec2 getPosition() const;
  // Moves the body there with angle 0; a bodiless object stays.
  virtual void setPosition(b2Vec2 p);
  virtual void update(double /*time*/) {}
  virtual b2Body* getBody() const { return body; }

  float x() const { return getPosition().x; }
  float y() const { return getPosition().y; }

  std::int32_t kind = 0;
  std::int32_t motionFlags = 0;  // 0x40000000: a one-way platform
  float width = 0, height = 0;
  bool dead = false;
  double deathTime = 0;
  bool visible = true;
  std::int32_t state = -1;
  std::int32_t animationIndex = 0;
  float storedX = 0, storedY = 0;
  float spawnX = 0, spawnY = 0;
  double lingerTime = 5000.0;
  b2Body* body = nullptr;
  b2World* world = nullptr;
};

class sUnit : public sObj {
 public:
  using sObj::sObj;

  // The gravity setting: -1 none, else a gravity scale of (setting + 1) x 10,
  // negated while the fall is reversed.
  float gravitySetting = -1;
  bool gravityFlipped = false;

  // A glide from one point to another over a time (game clock).
  b2Vec2 glideStart{0, 0}, glideTarget{0, 0};
  double moveStart = 0, moveDuration = 0;

  // Moves the body along its glide for the current game clock; a glide
  // without a duration ends at once.
  void glideStep();
  // Stores the fall direction and sets the body's gravity scale to match.
  void setFallDirection(bool reverse);
};
