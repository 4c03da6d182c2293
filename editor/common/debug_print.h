// Developer aids: the developer build's switch, and the contents of an array
// or list in a message box.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// The developer build: start-up sets it; the phase lists then offer more.
inline bool debug = false;

// One line per element, each ended by a line feed.
void printArray(const gm::Value& array);
void printDsList(double list);
// The list as the JSON text {"Contents": [...]}.
void printDsListAsJSON(double list);

}  // namespace morvick
