// The snapshot of a placed object that deleting and copying keep: enough to
// place it again where it stood with the option values it had.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// The options map's key of an unknown asset's kept chunk-file entry (a nested
// map); no option of the catalogue has it.
inline constexpr const char* kKeptEntryKey = "unrecognizedDataMap";

// [instance id, x, y, category, categorySelection, options map] of a live
// placed object; the map is new, holds the object's value of every option
// its record offers (a "path" as a nested list of its own) and belongs to
// whoever keeps the snapshot. An asset the catalogue does not know carries a
// copy of the chunk-file entry it was read from in the map as well. An empty
// array for anything else.
gm::Value getDeletedAssetPropertiesArray(double instance);

// Places a snapshot's asset again with builderPlaceAsset (option set-up on,
// the options map read, never kept); an asset the catalogue does not know
// gets back its chunk-file entry. The new placed object, or -4.
double placeAssetSnapshot(double x, double y, double category, double categorySelection, double options,
                          bool retile);

}  // namespace morvick
