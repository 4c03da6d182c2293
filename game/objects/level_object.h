// What every level object built from a spawn entry shares: the entry's
// origin and shift, its outline's box, the bodies and fixtures made from
// the outline, and the switch reaction of the channelled platforms.
#pragma once
#include <box2d/box2d.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/level/spawn_entries.h"
#include "game/world/world_object.h"

namespace spineDraw {
class GameDrawable;
}
class Room;
class Mesh;

// A flat quad of four corners (x, y, u, v each) at depth 0, with the normal's
// z; null without a render context.
std::unique_ptr<Mesh> makeFlatQuad(const float xs[4], const float ys[4], const float us[4], const float vs[4],
                                   float normalZ);

// Set by the room population while the current stage is 7; some draws
// change their effect state while it is set.
inline bool alphaTestSwitch = false;

// The vector scaled to length 1; one shorter than the float epsilon stays
// as it is.
inline b2Vec2 normalised(b2Vec2 v) {
  const float length = v.Length();
  return length >= 1.1920929e-7f ? b2Vec2(v.x / length, v.y / length) : v;
}

// The angle in degrees (0 to 360, counter-clockwise from +x) of a unit
// direction, as the connector pieces of gears and pendulums are turned.
inline float directionDegrees(b2Vec2 unit) {
  float a = std::acos(std::fmax(-1.0f, std::fmin(1.0f, unit.x))) * 57.29578f;
  if (unit.y < 0) a = 360 - a;
  return a;
}

inline b2Vec2 spawnOrigin(const SpawnEntry& e) {
  return {std::bit_cast<float>(e.origin[0]), std::bit_cast<float>(e.origin[1])};
}
inline void setSpawnOrigin(SpawnEntry& e, b2Vec2 p) {
  e.origin[0] = std::bit_cast<std::int32_t>(p.x);
  e.origin[1] = std::bit_cast<std::int32_t>(p.y);
}
// The integer shift of the entry's trailing words.
inline b2Vec2 spawnShift(const SpawnEntry& e) {
  return {static_cast<float>(e.pathPoints[0]), static_cast<float>(e.pathPoints[1])};
}

// The outline's extents: the mean of its points, and the bounds of its
// truncated coordinates with the width and height in tiles they make.
struct OutlineBox {
  b2Vec2 mean{0, 0};
  std::int32_t minX = 0, maxX = 0, minY = 0;
  std::int32_t widthTiles = 0, heightTiles = 0;
};
OutlineBox outlineBox(const SpawnEntry& e);
// Origin + mean of the outline + shift: where a centred body sits.
b2Vec2 spawnCentre(const SpawnEntry& e);

// A polygon of the first eight points; false (nothing written) when they
// make none Box2D accepts.
bool pointsPolygon(const b2Vec2* points, std::size_t count, b2PolygonShape& out);
// The first eight outline points, each + `add` and scaled about nothing by
// `scale`; false (nothing written) when they make no polygon Box2D accepts.
bool outlinePolygon(const SpawnEntry& e, b2Vec2 add, float scale, b2PolygonShape& out, float radius);
// A body of the type at the point with gravity scale 0, owned by `owner`.
b2Body* makeObjectBody(b2World* world, b2BodyType type, b2Vec2 at, sObj* owner);
// One polygon fixture from the outline (friction 0.2, restitution 0,
// density 1.0); none when the outline makes no polygon.
b2Fixture* addOutlineFixture(b2Body* body, const SpawnEntry& e, b2Vec2 add, float scale, float radius,
                             bool sensor, std::int32_t kind, std::uint32_t category, std::uint32_t mask,
                             std::int16_t group);
// The same from points (the first eight), skin radius 0.01.
b2Fixture* addPointsFixture(b2Body* body, const b2Vec2* points, std::size_t count, bool sensor,
                            std::int32_t kind, std::uint32_t category, std::uint32_t mask,
                            std::int16_t group);

// Every fixture of the body gets the mask (re-filtered).
void setBodyMask(b2Body* body, std::uint32_t mask);
// Asleep with its velocities, force and torque cleared; awake again.
void sleepBody(b2Body* body);
void wakeBody(b2Body* body);
void playNamed(spineDraw::GameDrawable* d, const std::string& name);
void playIndex(spineDraw::GameDrawable* d, int index);
// The entry's switch channel; an object with none is always active.
inline void takeChannel(sObj& object, std::int32_t channel) {
  object.switchChannel = channel;
  object.switchActive = channel == 0;
}
// The platforms' switch reaction: 0 not concerned (no channel of its own, or
// another band), 2 on its own channel (solid against `onMask`, by default
// all but level geometry; woken), 1 on another channel of its band or
// channel 0 (no collision, `offStep` run, asleep).
int switchOnChannel(sObj& object, int channel, std::uint32_t onMask = 0xFFFFFFEF,
                    const std::function<void()>& offStep = {});
// The blocks' switch reaction, whose own steps make them solid again: 0 not
// concerned, 2 on its own channel (active), 1 on another channel of its band
// or channel 0 (inactive, touching nothing, not solid; the caller shows it off).
int switchBlockOnChannel(sObj& object, int channel, bool& solid);
// The platforms' setup: their own switch reaction to channel 0.
inline void startSwitchedOff(sObj& object) { object.onSwitch(0); }
// The effective level capped at 10, and the factor a leg's time is divided by.
double levelSpeedFactor();
