// Chunk names as the chunk lists show them.
#pragma once

#include <string>
#include <string_view>

namespace morvick {

// Names are fitted to their boxes in every frame, and the fitting grows with
// the text: a name from a file or the service is fitted from at most this
// many characters. A name typed here has at most 80, and the largest box
// (six wrapped lines of a highlighted card) shows a few hundred of the
// narrowest ones, so the cut never reaches what is drawn.
inline constexpr double kShownNameLimit = 2000;
// The name as far as any box can show it: its first kShownNameLimit
// characters.
std::string shownName(std::string_view name);

// A wrapped name cut to four lines in the current font: characters go from
// its end until it fits, then three more for the "..." that ends it.
std::string shortenToFourLines(std::string text);

}  // namespace morvick
