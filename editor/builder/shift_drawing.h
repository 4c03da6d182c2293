// Drawing a rectangle of the palette's asset with Shift.
#pragma once

namespace morvick {

// While Shift is held a left drag spans a rectangle, placed on release
// (draw event, after the world).
void builderHandleShiftDrawing();

}  // namespace morvick
