// Chunk names as the chunk lists show them.
#pragma once

#include <string>

namespace morvick {

// A wrapped name cut to four lines in the current font: characters go from
// its end until it fits, then three more for the "..." that ends it.
std::string shortenToFourLines(std::string text);

}  // namespace morvick
