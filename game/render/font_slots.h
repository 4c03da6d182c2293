// The twelve font slots, each a plain and an outlined font: the fonts in use
// and the set that a language change builds.
#pragma once
#include <array>
#include <memory>

#include "game/render/text_font.h"

struct FontSlot {
  std::unique_ptr<TextFont> plain;
  std::unique_ptr<TextFont> outlined;
};
inline std::array<FontSlot, 12> activeFonts;
inline std::array<FontSlot, 12> pendingFonts;
