/*
 * Turns the outline of a skeleton's slot into a Box2D polygon fixture, or refuses it. The outline
 * is read from the drawable into the caller's vector, checked by the same welding and hull steps
 * Box2D takes, and only then given to a polygon shape. Each stage passes failure up as false,
 * which reaches the caller as a null fixture.
 */
#include "game/world/slot_shape.h"

#include <algorithm>
#include <cmath>

#include "game/render/drawable.h"
#include "game/world/world_object.h"

namespace {
// Twice the area below which an outline counts as collapsed.
constexpr float kMinDoubledArea = 1e-4f;

// Positive when the path o, a, b turns left, zero when the three lie on one line.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }
}  // namespace

bool makesPolygonShape(const std::vector<b2Vec2>& points) {
  // The limit applies to the raw points, before any are welded together.
  if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
  // Box2D drops points closer than half the linear slop to one kept before.
  const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
  std::vector<b2Vec2> kept;
  for (const b2Vec2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (std::none_of(kept.begin(), kept.end(), [&](b2Vec2 q) { return b2DistanceSquared(p, q) < weld; }))
      kept.push_back(p);
  }
  if (kept.size() < 3) return false;
  // The convex hull (monotone chain) is what Box2D builds; it needs area.
  std::sort(kept.begin(), kept.end(),
            [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<b2Vec2> hull(2 * kept.size());
  std::size_t k = 0;
  // Popping on zero as well as on a right turn drops points along an edge, so a straight line
  // shrinks to its two ends.
  for (std::size_t i = 0; i < kept.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], kept[i]) <= 0) --k;
    hull[k++] = kept[i];
  }
  // The upper chain runs back from the last point; `lower` keeps it from popping corners of the
  // finished lower chain.
  for (std::size_t i = kept.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], kept[i]) <= 0) --k;
    hull[k++] = kept[i];
  }
  // The walk ends where it began, so the repeated first point is cut off.
  hull.resize(k - 1);
  if (hull.size() < 3) return false;
  // Shoelace sum over the counter-clockwise hull: a unit square gives 2.
  float doubledArea = 0;
  for (std::size_t i = 0; i < hull.size(); ++i) doubledArea += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
  return doubledArea >= kMinDoubledArea;
}

bool slotShapePoints(spineDraw::GameDrawable& drawable, const char* slot, bool flipX, bool flipY, float turn,
                     std::vector<b2Vec2>& points) {
  points.clear();
  spineDraw::PointList polygon;
  if (!drawable.getSlotPolygon(polygon, slot, flipX, flipY, turn)) return false;
  for (const spineDraw::Vec2& p : polygon) points.emplace_back(p.x, p.y);
  return makesPolygonShape(points);
}

b2Fixture* addSlotShape(b2Body* body, spineDraw::GameDrawable* drawable, const char* slot, bool flipX,
                        bool flipY, float turn, const b2FixtureDef& def, std::int32_t kind,
                        std::uint32_t category, std::uint32_t mask, std::int16_t group,
                        std::vector<b2Vec2>& scratch) {
  if (!body || !drawable || !slotShapePoints(*drawable, slot, flipX, flipY, turn, scratch)) return nullptr;
  b2PolygonShape shape;
  shape.Set(scratch.data(), static_cast<int>(scratch.size()));
  b2FixtureDef made = def;
  made.shape = &shape;
  return addFixture(body, made, kind, category, mask, group);
}
