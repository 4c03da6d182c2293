// What a chunk name may hold: the chunk's file is named after it.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// A new array of the 41 one-character texts that name fields refuse: the
// control characters 0 to 31, then < > : " / \ | ? *.
gm::Value getLevelNameDisallowedCharacters();

}  // namespace morvick
