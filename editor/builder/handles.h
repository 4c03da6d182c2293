// The handles of placed objects: anchor points, paths and peaks.
#pragma once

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
// A record with "peak" shows the peak height handle: a short bar at the
// object's peak height (pixels) above its mask box.
void builderHandlePeak(objBuilderPlacedObject& o);

}  // namespace morvick
