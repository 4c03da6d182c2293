// Phase data from the optional developer file.
#pragma once

#include "editor/catalogue/themes.h"  // debugPhaseDataMap

namespace morvick {

// The map decoded from "Misc/PhaseData.json"; an empty map when it is missing
// or not valid JSON (with a message for the latter). The caller owns it.
double loadDebugPhaseDataMap();

}  // namespace morvick
