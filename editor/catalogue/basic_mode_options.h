// The object options that basic mode offers.
#pragma once

#include "editor/catalogue/catalogue.h"

namespace morvick {

// Makes the map anew (destroying the previous one) with the eleven keys.
void initAllowedOptionsBasicMode();

}  // namespace morvick
