#include "game/render/text_font.h"

#include "platform/win32/files.h"

void TextFont::drawTextW(std::u16string_view text, const TextBox& box, int, std::uint32_t colour,
                         bool outlineLayer) {
  if (draws.size() < 64) draws.push_back({std::u16string(text), box, colour, outlineLayer});
}

bool TextFont::load() {
  hasAtlas = win32::fileExists(file + ".ttf") && win32::fileExists("SourceHanSans-Medium.ttc");
  return hasAtlas;
}
