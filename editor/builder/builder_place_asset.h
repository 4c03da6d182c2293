// Placing one asset: the one operation through which every asset of the
// editor goes into the chunk.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// Puts the asset at the cell (x, y) in chunk pixels: a tile into its layer,
// anything else as a new placed object with its option values (applyOptions;
// restored from options when that map is given), in the draw order and the
// builder grid, with its tile entries (addTileEntries). Returns the new
// object, or -4 for a tile or a refused position (not on the 16-pixel grid,
// left of or above the chunk, or past the grid's buffer cells).
double builderPlaceAsset(double x, double y, double category, double categorySelection,
                         bool applyOptions = true, double options = -4, bool addTileEntries = true);

// The value a placement gives an option of the record when neither an options
// map nor the builder's remembered value has one: the record's preset.
gm::Value optionPreset(double record, const char* key);

}  // namespace morvick
