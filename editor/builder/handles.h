// The handles of placed objects: anchor points, paths and peaks.
#pragma once

#include <cmath>

#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objBuilderPlacedObject;

// The selected object's stretch handles (draw event, after its hit test):
// across, up and down, and at the corners.
void builderHandleHorizontalStretching();
void builderHandleVerticalStretching();
void builderHandleDiagonalStretching();
// While selectingAnchorPoint: lets the user choose the anchor of anchorPointID (draw event).
void builderHandleAnchorPoint();

// Run on the placed object being drawn, in the draw pass. A record with a true
// "path" shows the object again at each point of its path list.
void builderHandlePath(objBuilderPlacedObject& o);
// A record with "peak" shows the arc from the object to its anchor and the
// handle at its apex; dragging the handle sets the peak in whole tiles.
void builderHandlePeak(objBuilderPlacedObject& o);

// An elliptic arc of straight lines of lineWidth, from startAngle while
// below endAngle in steps of endAngle / precision (degrees, counter-clockwise;
// negative radii mirror). The step comes from the end angle alone.
void drawEllipseWidthPart(double x, double y, double xRadius, double yRadius, double lineWidth,
                          double precision, double startAngle, double endAngle);
template <class Line>
void forEachEllipseSegment(double x, double y, double xRadius, double yRadius, double precision,
                           double startAngle, double endAngle, Line&& line) {
  const double step = endAngle / precision;
  // A step that never reaches the end, or jumps past it from nowhere, draws nothing.
  if (!(step > 0) || !std::isfinite(step)) return;
  for (double a = startAngle; endAngle - a > gm::kEpsilon; a += step)
    line(x + xRadius * gm::dcos(a), y - yRadius * gm::dsin(a), x + xRadius * gm::dcos(a + step),
         y - yRadius * gm::dsin(a + step));
}

}  // namespace morvick
