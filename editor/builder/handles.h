// The handles of placed objects: anchor points, paths and peaks.
#pragma once

namespace morvick {

// While selectingAnchorPoint: lets the user choose the anchor of anchorPointID (draw event).
void builderHandleAnchorPoint();

}  // namespace morvick
