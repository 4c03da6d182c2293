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

}  // namespace morvick
