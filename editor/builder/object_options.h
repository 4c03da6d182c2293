// The builder's object options window and the option helpers.
#pragma once

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// The options window of the selected object (draw event); true while the
// mouse is over it, false when no window is shown.
bool builderHandleObjectOptionsWindow();
// Puts the window's size and drag state back; runs as the builder object.
void resetObjectOptionsVariables();
// The object's fourPlatforms: a new array whose flag i is bit i of packed,
// cut to a whole number (no number or one too large for that gives no flag).
void applyFourPlatformsBinary(double instance, double packed);
// The bit mask of the object's four platforms: bit i set when flag i is true.
double getFourPlatformsBinary(double instance);
// The direction (0, 90, 180, 270) in which a solid touches the rectangle,
// tried from the natural angle on; none found: -4 with flag, else 0.
double findAngleToSolid(double angle, double left, double right, double top, double bottom,
                        bool flag = false);
// [horizontal scale facing away from a wall beside the rectangle (1 for none), its offset].
gm::Value findDirectionAwayFromWall(const gm::Value& d0, const gm::Value& d1, const gm::Value& d2,
                                    const gm::Value& d3, double left, double right, double top,
                                    double bottom);
// [x, y] drawing offset of an asset turned towards a solid found in that direction.
gm::Value getAngleToSolidOffset(double category, double categorySelection, double direction);

// The facing of a placed object (o) from its horizontal direction: the belt
// (level object 8) swaps its sprite, every other asset mirrors.
void setHorDirectionProperties(gm::Instance& o, double category, double categorySelection,
                               const gm::Value& horDirection);
// [dx, dy] in room pixels at which a one-picture four-direction asset is
// drawn turned to direction: a tile right for 90 and 180, and a tile up as
// well for 270; [0, 0] otherwise and for assets without "fourDirections".
gm::Value getFourDirectionsOffset(double category, double categorySelection, double direction);

}  // namespace morvick
