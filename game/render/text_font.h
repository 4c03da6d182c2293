// A glyph-atlas font of one face, size and outline. Here it only opens its
// face files; glyphs are not rendered yet.
#pragma once
#include <string>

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
  void onDeviceLost() {}
  void onDeviceReset() {}

  std::u16string name;
  std::string file;
  float size, scaleX, scaleY;
  int outline, language;
  bool hasAtlas = false;
};
