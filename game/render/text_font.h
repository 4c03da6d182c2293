// A glyph-atlas font of one face, size and outline. Here it only opens its
// face files; glyphs are not rendered yet.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The box a text is laid out in.
struct TextBox {
  float x = 0, y = 0, width = 0, height = 0;
};

class TextFont {
 public:
  TextFont(std::u16string name, std::string file, float size, float scaleX, float scaleY, int outline,
           int language)
      : name(std::move(name)),
        file(std::move(file)),
        size(size),
        scaleX(scaleX),
        scaleY(scaleY),
        outline(outline),
        language(language) {}
  // Opens the face (file + ".ttf") and the fallback face; false when either
  // is missing (the font then draws nothing).
  bool load();
  void clearGlyphCache() {}
  // Draws with the outline layer or the main layer. Without glyphs nothing
  // shows; the calls are kept for the callers' checks.
  void drawTextW(std::u16string_view text, const TextBox& box, int flags, std::uint32_t colour,
                 bool outlineLayer);
  struct Draw {
    std::u16string text;
    TextBox box;
    std::uint32_t colour;
    bool outlineLayer;
  };
  std::vector<Draw> draws;
  bool hasOutlineLayer() const { return outline != 0; }
  void onDeviceLost() {}
  void onDeviceReset() {}

  std::u16string name;
  std::string file;
  float size, scaleX, scaleY;
  int outline, language;
  bool hasAtlas = false;
};

// The twelve font slots: a plain and an outlined font each.
struct FontSlot {
  std::unique_ptr<TextFont> plain;
  std::unique_ptr<TextFont> outlined;
};
inline std::array<FontSlot, 12> activeFonts;
inline std::array<FontSlot, 12> pendingFonts;
