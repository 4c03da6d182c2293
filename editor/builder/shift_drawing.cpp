#include "editor/builder/shift_drawing.h"

namespace morvick {

// The rectangle gesture comes with shift drawing; its placement is
// placeAssetInArea's area path without the drag.
void builderHandleShiftDrawing() {}

}  // namespace morvick
