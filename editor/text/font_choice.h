// Choosing a font for a text and drawing text in the editor's fonts.
#pragma once
#include <string_view>

#include "platform/gamemaker/value.h"

namespace morvick {

// Whether a character's code is above asciiRange.
bool stringContainsNonASCII(std::string_view text);
// Makes the font current, or its CJK counterpart when the text needs one:
// true when a CJK-face font was made current, false for the given Latin font,
// undefined (and nothing set) when the font has no counterpart.
gm::Value setFontAuto(double font, std::string_view text);
// The first font, or the second when the text is wider than maxWidth in the first.
bool setFontAutoSize(double first, double second, std::string_view text, double maxWidth);
// draw_text with CJK line spacing and the bold faces' centring corrected.
void drawTextCustom(double x, double y, std::string_view text);
// The "version" label in the bottom right corner of a view ending at (right, bottom).
void drawVersionLabel(double right, double bottom);

}  // namespace morvick
