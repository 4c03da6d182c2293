// Where an asset may be placed.
#pragma once

#include "editor/builder/place_conditions.h"  // canPlaceBasedOnPlaceCondition

namespace morvick {

// 1 when the asset may take the mask box (chunk pixels, far edges
// exclusive): not over the placed objects and tiles its record forbids (nor
// its own kind when allowSameAsset is false), its place condition met,
// inside the chunk, and outside the start and end areas where they apply.
bool builderCheckCanPlaceObj(double left, double right, double top, double bottom, double category,
                             double categorySelection, double ignoreInstance = -4,
                             bool allowSameAsset = true);

}  // namespace morvick
