// Dragging placed assets and tiles.
#pragma once

namespace morvick {

// A left drag moves the placed object under the mouse or the multi-selection.
void builderHandleMoveAssets();

}  // namespace morvick
