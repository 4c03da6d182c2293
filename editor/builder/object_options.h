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
// cut toward zero to a 64-bit whole number (negative values act through
// their two's-complement bits). A packed value that is no number, not
// finite or beyond the 64-bit range gives the record's preset flags.
void applyFourPlatformsBinary(double instance, const gm::Value& packed);
// The bit mask of the object's four platforms: bit i set when flag i is true.
double getFourPlatformsBinary(double instance);
// The direction (0, 90, 180, 270) away from the nearest solid around the
// mask box (right and bottom are the first pixels outside it): below first,
// then above, then the sides. None found: -4 with reportNone, else 0. The
// first argument is the record's turn; the search does not depend on it.
double findAngleToSolid(double angle, double left, double right, double top, double bottom,
                        bool reportNone = false);
// [horizontal scale, horizontal offset] facing away from (away true) or
// towards a wall of solid tiles beside the box; [1, 0] when there is none.
// The first four arguments are the record's "directionToWall" entries.
gm::Value findDirectionAwayFromWall(const gm::Value& facing, const gm::Value& away,
                                    const gm::Value& offsetLeft, const gm::Value& offsetRight, double left,
                                    double right, double top, double bottom);
// [x, y] drawing offset that keeps an asset turned towards a solid at angle
// over the cell it covers unturned; [0, 0] unless its record turns by 270.
gm::Value getAngleToSolidOffset(double category, double categorySelection, double angle);

// The searches themselves, over probes given by the caller: tile(x, y) and
// solid(x, y) answer for raster positions. The public searches pass the
// chunk's tile grid and checkCollision.
template <class Tile, class Solid>
double searchAngleToSolid(Tile&& tile, Solid&& solid, double left, double right, double top, double bottom,
                          bool reportNone);
template <class Tile>
gm::Value searchDirectionAwayFromWall(Tile&& tile, double facing, bool away, double offsetLeft,
                                      double offsetRight, double left, double right, double top,
                                      double bottom);

// The facing of a placed object (o) from its horizontal direction: the belt
// (level object 8) swaps its sprite, every other asset mirrors.
void setHorDirectionProperties(gm::Instance& o, double category, double categorySelection,
                               const gm::Value& horDirection);
// [dx, dy] in room pixels at which a one-picture four-direction asset is
// drawn turned to direction: a tile right for 90 and 180, and a tile up as
// well for 270; [0, 0] otherwise and for assets without "fourDirections".
gm::Value getFourDirectionsOffset(double category, double categorySelection, double direction);

}  // namespace morvick

#include "editor/builder/object_options_search.h"
