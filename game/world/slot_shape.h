// Hit shapes taken from a skeleton's slot outlines. Box2D asserts on a polygon
// whose hull has fewer than three corners or no area, and animated outlines
// collapse now and then, so every such shape goes through this check.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace spineDraw {
class GameDrawable;
}

// The outline of the slot (body coordinates, mirrored and turned as the
// drawable's getSlotPolygon does) when it can make a polygon shape: 3 to the polygon limit
// of points, at least three of them apart after Box2D's welding, and a hull
// with area. False otherwise, with `points` holding what the slot gave.
bool slotShapePoints(spineDraw::GameDrawable& drawable, const char* slot, bool flipX, bool flipY, float turn,
                     std::vector<b2Vec2>& points);

// True when Box2D can make a polygon shape of the points (the rules above).
bool makesPolygonShape(const std::vector<b2Vec2>& points);

// Adds a fixture of the definition, shaped as the slot's outline, with the
// kind and the game's filter words; null when the slot makes no shape.
b2Fixture* addSlotShape(b2Body* body, spineDraw::GameDrawable* drawable, const char* slot, bool flipX,
                        bool flipY, float turn, const b2FixtureDef& def, std::int32_t kind,
                        std::uint32_t category, std::uint32_t mask, std::int16_t group,
                        std::vector<b2Vec2>& scratch);
