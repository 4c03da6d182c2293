// Deleting placed assets and tiles.
#pragma once

namespace morvick {

// The right button deletes under the mouse (over the brush square with the
// brush), the Delete key the selection; one undo entry per gesture.
void builderHandleDeleteAssets();

}  // namespace morvick
