// Where the chunk's start and end sections may lie.
#pragma once

#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

// The section rows where neither the start nor the end may lie: [0] for
// Vazazidor "PUZZLE" and Rovarorev "ZIGZAG", else none.
gm::Value getDisallowedStartEndRows(double theme, const gm::Value& phase);
// A Revuraza climb starts at the bottom-left section and ends at the top-left.
void chunkApplyAllowedStartEndPoints();
// The freefall's fixed sections, then those the phase data fixes.
void chunkSetFixedStartEndPoints();
// Moves the start, then the end, down out of the forbidden rows.
void chunkCorrectStartEndPoints();

// The start and end areas of the chunk, drawn unless hideStartEndAreas; for a
// chunk picture without the green and red zones, and deleting no tile in them.
void builderDrawStartEnd(bool picture = false);
// The no-build rectangles [x1, y1, x2, y2] (chunk pixels, inclusive) of the
// start and the end section.
gm::Value getStartPointNoBuildCoordinates();
gm::Value getEndPointNoBuildCoordinates();
// Whether solid tiles lie where the chunk kind needs them: under the start
// (side -1), the end (side 1) or both (anything else), and along the walls
// of the clock towers and the foyer. Bonus, vertical and custom-phase chunks pass.
bool checkStartEndPointPlacedTiles(const gm::Value& side = gm::Value());
// Whether the placed objects hold bonus teleporters of types 0 and 1 and a chest of type 1.
bool checkStartEndBonusTeleporter();

}  // namespace morvick
