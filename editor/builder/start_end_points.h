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
// Whether the user may not move the start and end: the phase data's
// "fixedStartEnd" as it is, else 1 for bonus, clock-tower and freefall chunks.
gm::Value getChunkHasFixedStartEndPoints();
// The freefall's fixed sections, then those the phase data fixes.
void chunkSetFixedStartEndPoints();
// Moves the start, then the end, down out of the forbidden rows, never
// below the chunk's last row.
void chunkCorrectStartEndPoints();
// The tile rows by which an ordinary chunk's red zones reach further up for
// the theme index and phase id word; 0 for any other pair.
double getRedZoneYExpand(const gm::Value& theme = gm::Value(), const gm::Value& phase = gm::Value());

// The start and end areas of the chunk, by kind, unless the drawing
// builder's hideStartEndAreas: with hideRedZone (a chunk picture) only the
// markers; deleteAreaTiles also empties an ordinary chunk's drawn zones and
// the floor cells under them of solid tiles. Custom phases never show red.
void builderDrawStartEnd(bool hideRedZone = false, bool deleteAreaTiles = false);
// The no-build rectangles [x1, y1, x2, y2] (chunk pixels, inclusive) of the
// start and the end, by chunk kind; never clamped to the chunk.
gm::Value getStartPointNoBuildCoordinates();
gm::Value getEndPointNoBuildCoordinates();
// Deletes the placed objects (with what depends on them) and the solid
// tiles inside either rectangle; background tiles stay. No undo entry.
void builderClearRedZones();
// Whether solid tiles lie where the chunk kind needs them: under the start
// (side -1), the end (side 1) or both (anything else), and along the walls
// of the clock towers and the foyer. Bonus, vertical and custom-phase chunks pass.
bool checkStartEndPointPlacedTiles(const gm::Value& side = gm::Value());
// Whether the placed objects hold bonus teleporters of types 0 and 1 and a chest of type 1.
bool checkStartEndBonusTeleporter();

}  // namespace morvick
