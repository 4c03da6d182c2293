// Fitting a text into a width (or height) before it is drawn.
#pragma once

#include <string>
#include <string_view>

#include "platform/gamemaker/value.h"

namespace morvick {

// The text when it fits `limit` (string_width when horizontal, else
// string_height); otherwise the longest beginning of it that fits with "..."
// behind it, or "..." alone when not even the dots fit.
std::string getTextShortened(std::string_view text, bool horizontal, double limit);

// The longest end of `text` whose width (in `font`, or the current font when
// undefined) stays within `maxWidth`; with `mask`, one "*" per kept character.
// With `record`, a struct {str, exceededBounds}; otherwise the string.
gm::Value stringTrimStart(std::string_view text, double maxWidth, const gm::Value& font = gm::Value(),
                          const gm::Value& mask = gm::Value(), const gm::Value& record = gm::Value());

}  // namespace morvick

namespace morvick {

// The text with a line break put where a line would grow wider than `width`
// in the current font: at the last space of the line when the rest then
// fits, else before the character that overflows. With `colourTags`, colour
// tags are left out of every measure (and kept in the text). A character
// wider than the width by itself stands on a line of its own.
std::string getTextAuto(std::string_view text, double width, bool colourTags = false);
// The text without its colour tags: "[$=" up to the first "]" after it, or to
// the end of the text when no "]" follows.
std::string removeColorTags(std::string_view text);
// getTextAuto's text, drawn at (x, y) in the caller's drawing state.
void drawTextAuto(double x, double y, std::string_view text, double width);
// The text broken before each character that overflows (never at spaces;
// "#" counts as a line break in the measure), drawn at (x, y).
void drawTextAutoNoSpace(double x, double y, std::string_view text, double width);

}  // namespace morvick
