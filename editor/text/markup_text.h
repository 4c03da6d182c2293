// Text with inline colour tags "[$=...]" and line feeds, drawn one segment at
// a time with the caller's font, alignment and alpha.
#pragma once

#include <string>
#include <string_view>

namespace morvick {

// Draws `text` from (x, y) and returns it without its tags and line feeds.
// The draw colour is the caller's again afterwards.
std::string drawTextColors(double x, double y, std::string_view text);

// Piece `index` (from 0) of `text` cut at every `separator`; "" past the last.
std::string string_extract(std::string_view text, std::string_view separator, double index);

}  // namespace morvick
