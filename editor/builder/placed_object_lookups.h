// Finding placed objects by point and by rectangle, and the draw-order list.
//
// Every lookup visits the placed objects in creation order and tests each
// one's mask box afresh: left = x + maskOriginXOffset, top = y +
// maskOriginYOffset, right = left + maskWidth * tileWidth, bottom = top +
// maskHeight * tileHeight, compared with the runtime's 0.00001 tolerance.
// The instance that asks is never found: the lookups leave out the current
// instance (gm::self()), which for the builder object is no placed object.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

#include "editor/builder/builder_start.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// The first placed object whose box holds the point (closed on all sides), or noone.
double findBuilderPlacedObject(double px, double py);
// Appends every placed object whose box holds the point to list.
void findBuilderPlacedObjectList(double px, double py, double list);
// The first placed object whose box overlaps the rectangle (strictly), or noone.
double findBuilderPlacedObjectRectangle(double x1, double y1, double x2, double y2);
// Appends every placed object whose box overlaps the rectangle to list.
void findBuilderPlacedObjectRectangleList(double x1, double y1, double x2, double y2, double list);
// The same with the left-out instance named: noone leaves out nothing.
void findBuilderPlacedObjectRectangleList(double x1, double y1, double x2, double y2, double list,
                                          double leftOut);

// The same searches with a condition on the instance id, asked of every
// placed object before its box is tested: only objects it accepts (a truth
// value: numbers above 0.5) are found.
using PlacedObjectCondition = std::function<gm::Value(double instance)>;
double findBuilderPlacedObjectCondition(double px, double py, const PlacedObjectCondition& condition);
void findBuilderPlacedObjectRectangleListCondition(double x1, double y1, double x2, double y2, double list,
                                                   const PlacedObjectCondition& condition);
void findBuilderPlacedObjectRectangleListCondition(double x1, double y1, double x2, double y2, double list,
                                                   const PlacedObjectCondition& condition, double leftOut);
// Whether the placed object may be worked on with the layer switches as they
// are (always in basic mode); false for anything that is no placed object.
bool placedObjectAllowedOnLayer(double instance);
// Inserts [instance, depth] into depthList after every entry of smaller
// depth and after the equal-depth entries whose object's y is not below the
// instance's; while depthListTiesFirst is set (a chunk file being read),
// before those of equal y.
void depthListAddAsset(double instance, double depth);

// The runtime's tolerant comparisons of two numbers.
inline bool tolLess(double a, double b) { return b - a > gm::kEpsilon; }
inline bool tolLessEq(double a, double b) { return a - b <= gm::kEpsilon; }
inline bool tolEq(double a, double b) { return a - b <= gm::kEpsilon && b - a <= gm::kEpsilon; }
// The scripts' integer division: both sides cut to whole numbers first, the
// quotient truncated toward zero (0 for a divisor below 1 or a value out of range).
inline double scriptDiv(double a, double b) {
  if (!(std::abs(a) < 9e15) || !(std::abs(b) < 9e15)) return 0;
  const auto d = static_cast<std::int64_t>(b);
  return d == 0 ? 0 : static_cast<double>(static_cast<std::int64_t>(a) / d);
}

}  // namespace morvick
