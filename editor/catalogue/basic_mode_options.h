// The object options that basic mode offers.
#pragma once

namespace morvick {

inline double basicModeAllowedOptions = -1;  // map: option key -> 1

// Makes the map anew (destroying the previous one) with the eleven keys.
void initAllowedOptionsBasicMode();

}  // namespace morvick
