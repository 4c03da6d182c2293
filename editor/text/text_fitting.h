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
