// Drawing the start and end areas on the builder surface: red no-build
// zones, green marks where a needed solid tile is missing, and the start
// marker sprite, per chunk kind.
#pragma once

namespace morvick {

// The runtime's drawing that the area drawers use; a test may record it.
struct StartEndDrawCalls {
  void (*setColour)(double colour);
  void (*setAlpha)(double alpha);
  void (*rectangle)(double x1, double y1, double x2, double y2);  // filled, corners included
  void (*sprite)(double sprite, double frame, double x, double y, double xscale, double yscale,
                 double rotation, double colour, double alpha);
};
// nullptr gives back the runtime's own.
void setStartEndDrawCalls(const StartEndDrawCalls* calls);

// The start area of a chunk that runs up or down: its red zone (unless
// hideRedZone) across tile columns 12-17 of the start section, at its top
// or bottom three rows, and the marker on the section's edge.
void builderDrawStartVertical(bool hideRedZone = false, bool startAtTop = false);
// The end section's red zone of such a chunk; nothing when hideAreas.
void builderDrawEndVertical(bool hideAreas, bool atTop);
// A clock tower's start (left wall) and end (right wall) side: the red zone,
// green marks on the wall column's tile rows without a solid tile, and at
// the bottom the tower marker.
void builderDrawStartVerticalVazazidorTower(bool hideAreas, bool atTop);
void builderDrawEndVerticalVazazidorTower(bool hideAreas, bool atTop);
// Both sides of a clock tower in one pass.
void builderDrawStartEndVazazidorTower(bool hideAreas = false);

}  // namespace morvick
