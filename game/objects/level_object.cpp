/*
 * Turns spawn entries into the geometry and physics that the level objects share. Outlines become
 * boxes, centres or polygons, and the polygons become fixtures only when they pass one common area
 * check. The remaining helpers change a body's collision mask and sleep state, play animations
 * through pointers that may be null, and combine these into the reactions to switch channels.
 * Failure is reported by a null pointer or false, so callers can pass on a missing body or a
 * degenerate outline without checking first.
 */
#include "game/objects/level_object.h"

#include <algorithm>
#include <cmath>

#include "game/render/drawable.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/run/run_rules.h"

OutlineBox outlineBox(const SpawnEntry& e) {
  OutlineBox b;
  // An empty outline returns the zeroed box, which also avoids dividing by a count of zero below.
  if (e.outline.empty()) return b;
  std::int32_t ix0 = 10000000, ix1 = -10000000, iy0 = 10000000, iy1 = -10000000;
  float sx = 0, sy = 0;
  for (const TilePoint& p : e.outline) {
    // The cast cuts towards zero, so 7.9 becomes 7 and -0.5 becomes 0. An outline from x 2.2 to
    // 7.9 is therefore 5 tiles wide, while the mean keeps the fractions.
    const auto tx = static_cast<std::int32_t>(p.x), ty = static_cast<std::int32_t>(p.y);
    ix0 = std::min(ix0, tx), ix1 = std::max(ix1, tx);
    iy0 = std::min(iy0, ty), iy1 = std::max(iy1, ty);
    sx += p.x, sy += p.y;
  }
  const auto n = static_cast<float>(e.outline.size());
  b.mean.Set(sx / n, sy / n);
  b.minX = ix0, b.maxX = ix1, b.minY = iy0;
  b.widthTiles = std::abs(ix1 - ix0);
  b.heightTiles = std::abs(iy1 - iy0);
  return b;
}

b2Vec2 spawnCentre(const SpawnEntry& e) { return spawnOrigin(e) + outlineBox(e).mean + spawnShift(e); }

bool pointsPolygon(const b2Vec2* points, std::size_t count, b2PolygonShape& out) {
  const std::size_t n = std::min<std::size_t>(count, b2_maxPolygonVertices);
  if (n < 3) return false;
  float twiceArea = 0;
  // Sums the cross products around the closed outline, the modulo joining the last point to the
  // first. A 2 by 2 square gives 8 or -8 depending on its winding, and the absolute value accepts
  // both.
  for (std::size_t i = 0; i < n; ++i) twiceArea += b2Cross(points[i], points[(i + 1) % n]);
  // Box2D stops the program on a polygon without area; such an outline gets no fixture.
  if (std::fabs(twiceArea) < 0.01f) return false;
  out.Set(points, static_cast<std::int32_t>(n));
  return true;
}

bool outlinePolygon(const SpawnEntry& e, b2Vec2 add, float scale, b2PolygonShape& out, float radius) {
  const std::size_t n = std::min<std::size_t>(e.outline.size(), b2_maxPolygonVertices);
  b2Vec2 points[b2_maxPolygonVertices];
  // The offset is added before scaling: point (1, 2) with add (3, 0) and scale 0.5 becomes (2, 1).
  for (std::size_t i = 0; i < n; ++i) points[i] = scale * (b2Vec2(e.outline[i].x, e.outline[i].y) + add);
  if (!pointsPolygon(points, n, out)) return false;
  out.m_radius = radius;
  return true;
}

b2Body* makeObjectBody(b2World* world, b2BodyType type, b2Vec2 at, sObj* owner) {
  if (!world) return nullptr;
  b2BodyDef def;
  def.type = type;
  def.position = at;
  b2Body* body = world->CreateBody(&def);
  body->SetGravityScale(0);
  // The stored word is an sObj pointer, so it must be read back as sObj and not as a derived type.
  // The owner has to outlive the body or clear this.
  body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(owner);
  return body;
}

namespace {
b2Fixture* addShapeFixture(b2Body* body, const b2PolygonShape& shape, bool sensor, std::int32_t kind,
                           std::uint32_t category, std::uint32_t mask, std::int16_t group) {
  b2FixtureDef def;
  // Pointing at the caller's local shape is enough, since Box2D clones the shape when it creates a
  // fixture.
  def.shape = &shape;
  def.friction = 0.2f;
  def.restitution = 0;
  def.density = 1.0f;
  def.isSensor = sensor;
  return addFixture(body, def, kind, category, mask, group);
}
}  // namespace

b2Fixture* addOutlineFixture(b2Body* body, const SpawnEntry& e, b2Vec2 add, float scale, float radius,
                             bool sensor, std::int32_t kind, std::uint32_t category, std::uint32_t mask,
                             std::int16_t group) {
  b2PolygonShape shape;
  if (!body || !outlinePolygon(e, add, scale, shape, radius)) return nullptr;
  return addShapeFixture(body, shape, sensor, kind, category, mask, group);
}

b2Fixture* addPointsFixture(b2Body* body, const b2Vec2* points, std::size_t count, bool sensor,
                            std::int32_t kind, std::uint32_t category, std::uint32_t mask,
                            std::int16_t group) {
  b2PolygonShape shape;
  if (!body || !pointsPolygon(points, std::min<std::size_t>(count, b2_maxPolygonVertices), shape))
    return nullptr;
  // The shape starts with Box2D's own skin radius, so this replaces it before the fixture is made.
  shape.m_radius = 0.01f;
  return addShapeFixture(body, shape, sensor, kind, category, mask, group);
}

void setBodyMask(b2Body* body, std::uint32_t mask) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, mask);
}

void sleepBody(b2Body* body) {
  if (!body) return;
  body->SetLinearVelocity(b2Vec2(0, 0));
  body->SetAngularVelocity(0);
  body->SetAwake(false);
}

void wakeBody(b2Body* body) {
  // The check leaves a body that is already awake alone; waking it again would restart Box2D's
  // sleep timer.
  if (body && !body->IsAwake()) body->SetAwake(true);
}

void playNamed(spineDraw::GameDrawable* d, const std::string& name) {
  if (d) d->playAnimation(name, false);
}

void playIndex(spineDraw::GameDrawable* d, int index) {
  if (d) d->playAnimationIndex(index, false, 0);
}

int switchOnChannel(sObj& o, int c, std::uint32_t onMask, const std::function<void()>& offStep) {
  const int k = o.switchChannel;
  // Channel 0 on the object means it has no switch, and a channel from another group is ignored,
  // so neither changes any state.
  if (k == 0 || groupsDiffer(static_cast<unsigned>(c), static_cast<unsigned>(k))) return 0;
  if (c != k) {
    o.switchActive = 0;
    setBodyMask(o.body, 0);
    // Runs after the collisions are off but before the body sleeps, so motion left by the step is
    // stopped as well.
    if (offStep) offStep();
    sleepBody(o.body);
    return 1;
  }
  o.switchActive = 1;
  // The mask is restored before waking, so the body takes part in the next step with its
  // collisions in place.
  setBodyMask(o.body, onMask);
  wakeBody(o.body);
  return 2;
}

int switchBlockOnChannel(sObj& o, int c, bool& solid) {
  const int k = o.switchChannel;
  if (k == 0 || groupsDiffer(static_cast<unsigned>(c), static_cast<unsigned>(k))) return 0;
  // Only the active flag changes here. The mask and solid are left to the caller, so a block can
  // delay becoming solid.
  if (c == k) {
    o.switchActive = 1;
    return 2;
  }
  o.switchActive = 0;
  setBodyMask(o.body, 0);
  solid = false;
  return 1;
}

double levelSpeedFactor() {
  // The level the enemies scale by: each loop of the run counts two levels.
  const int level = std::min(difficultyLevel(false), 10);
  // Each level adds 0.08: level 1 gives 1.0, level 5 gives 1.32, and level 10 and above give 1.72.
  return (level - 1) * 0.08 + 1;
}

std::unique_ptr<Mesh> makeFlatQuad(const float xs[4], const float ys[4], const float us[4], const float vs[4],
                                   float normalZ) {
  d3d9::Vertex corners[4];
  // Entry i of the four arrays describes one corner, and the order is passed on unchanged. Callers
  // start at different corners, the ice block at the top left and the lava at the bottom left, so
  // the texture coordinates must follow the same order as the positions.
  for (int i = 0; i < 4; ++i) {
    corners[i].x = xs[i], corners[i].y = ys[i], corners[i].z = 0;
    corners[i].nx = 0, corners[i].ny = 0, corners[i].nz = normalZ;
    corners[i].u = us[i], corners[i].v = vs[i];
  }
  return makeQuadMesh(corners);
}
