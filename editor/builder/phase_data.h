// Phase data from the optional developer file.
#pragma once

namespace morvick {

inline double debugPhaseDataMap = -1;

// The map decoded from "Misc/PhaseData.json"; an empty map when it is missing
// or not valid JSON (with a message for the latter). The caller owns it.
double loadDebugPhaseDataMap();

}  // namespace morvick
