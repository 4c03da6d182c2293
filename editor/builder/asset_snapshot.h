// The snapshot of a placed object that deleting and copying keep: enough to
// place it again where it stood with the option values it had.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// [instance id, x, y, category, categorySelection, options map] of a live
// placed object; the map is new, holds the object's value of every option
// its record offers (a "path" as a nested list of its own) and belongs to
// whoever keeps the snapshot. An empty array for anything else.
gm::Value getDeletedAssetPropertiesArray(double instance);

}  // namespace morvick
