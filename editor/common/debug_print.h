// Developer aids: the contents of an array or list in a message box.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// One line per element, each ended by a line feed.
void printArray(const gm::Value& array);
void printDsList(double list);
// The list as the JSON text {"Contents": [...]}.
void printDsListAsJSON(double list);

}  // namespace morvick
