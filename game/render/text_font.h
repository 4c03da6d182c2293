// Glyph-atlas fonts: the glyphs of one character set of a face, size, scale
// and outline rendered once into 8-bit atlas pages, kept with their metrics
// and kerning in a cache file, and drawn as textured quads laid out in a box.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Mesh;
class Texture;

// The layout flags of a text (one byte). Without a horizontal or a vertical
// flag a text is laid out from the left and the top.
inline constexpr int kTextCentre = 0x02;  // each line centred
inline constexpr int kTextMiddle = 0x04;  // the block centred vertically
inline constexpr int kTextLeft = 0x08;    // left, as without a flag; the labels mark it
inline constexpr int kTextBottom = 0x10;  // the block at the bottom, unless kTextMiddle
inline constexpr int kTextRight = 0x20;   // each line at the right, unless kTextCentre
inline constexpr int kTextAlignments = kTextCentre | kTextRight | kTextLeft;  // the horizontal ones

// The box a text is laid out in.
struct TextBox {
  double x = 0, y = 0;
  std::int32_t width = 0, height = 0;
};

struct GlyphRecord {
  std::int16_t character = 0, page = 0, x = 0, y = 0, width = 0, height = 0, left = 0, top = 0, advance = 0;
};

struct GlyphAtlas {
  std::string name;
  std::int16_t size = 0, lineHeight = 0, ascender = 0;
  std::uint8_t outline = 0;
  std::map<char16_t, GlyphRecord> glyphs;
  std::map<std::uint32_t, std::int16_t> kerning;  // right << 16 | left
  std::int16_t pageWidth = 4096, pageHeight = 32;
  std::vector<std::string> pageNames;  // without extension
};

class GlyphAtlasCache {
 public:
  // None when the file cannot be read or is of another version.
  static std::unique_ptr<GlyphAtlas> load(const std::string& path);
  static bool save(const std::string& path, const GlyphAtlas& atlas);
};

// The meshes of one laid-out text, one per atlas page it touches.
struct CachedTextMesh {
  bool used = false;
  std::vector<std::unique_ptr<Mesh>> meshes;
};

class TextFontImpl {
 public:
  TextFontImpl(std::string file, float size) : file(std::move(file)), size(size) {}
  virtual ~TextFontImpl() = default;
  virtual bool load() = 0;
  virtual bool drawText(const char* text, int length, const TextBox& box, int flags, std::uint32_t colour,
                        int maxChars, bool worldSpace) = 0;
  virtual bool drawTextW(const char16_t* text, int length, const TextBox& box, int flags,
                         std::uint32_t colour, int maxChars, bool worldSpace) = 0;
  virtual bool onDeviceLost() = 0;
  virtual bool onDeviceReset() = 0;
  virtual void clearGlyphCache() {}  // a font without a cache has nothing to clear
  virtual bool isReady() = 0;

  std::string file;  // the face's file base name
  float size;
};

class TextFontImpl_FreeTypeAtlas : public TextFontImpl {
 public:
  TextFontImpl_FreeTypeAtlas(std::string file, float size, float scaleX, float scaleY, int outline,
                             int language);
  bool load() override;
  bool drawText(const char* text, int length, const TextBox& box, int flags, std::uint32_t colour,
                int maxChars, bool worldSpace) override;
  // "fonts/<file>_<size>_<sx>_<sy>_<outline>_<language word>".
  std::string atlasBaseName() const;

  std::unique_ptr<GlyphAtlas> atlas;
  float scaleX, scaleY;
  int outline;
  int language;

 protected:
  // Builds the atlas from the face files and writes its pages and cache.
  bool build();
};

class TextFontImpl_FreeTypeAtlasDX9 : public TextFontImpl_FreeTypeAtlas {
 public:
  TextFontImpl_FreeTypeAtlasDX9(std::string file, float size, float scaleX, float scaleY, int outline,
                                int language);
  ~TextFontImpl_FreeTypeAtlasDX9() override;
  bool drawTextW(const char16_t* text, int length, const TextBox& box, int flags, std::uint32_t colour,
                 int maxChars, bool worldSpace) override;
  bool onDeviceLost() override;
  bool onDeviceReset() override;
  void clearGlyphCache() override;
  bool isReady() override;

  std::map<std::uint32_t, std::unique_ptr<CachedTextMesh>> textCache;
  bool breakAnywhere = false;
  std::set<char16_t> lineStartForbidden;
  std::vector<std::shared_ptr<Texture>> pageTextures;

 private:
  std::unique_ptr<CachedTextMesh> layout(const char16_t* text, int length, int width, int height, int flags,
                                         int maxChars) const;
  void drawEntry(CachedTextMesh& entry, const TextBox& box, int width, int height, int flags,
                 std::uint32_t colour, bool worldSpace);
};

// The cache key of a text laid out in a box of that size.
std::uint32_t textCacheKey(const char16_t* text, int length, int width, int height, int flags, int maxChars);

// The font the rest of the game holds: one atlas layer made from the same
// arguments, so an outlined font draws the stroke border of its glyphs (the
// font slots draw it under the plain font as the text's outline).
class TextFont {
 public:
  TextFont(std::string file, float size, float scaleX, float scaleY, int outline, int language);
  // False when a face file cannot be opened (the font then draws nothing).
  bool load();
  void clearGlyphCache();
  void drawTextW(std::u16string_view text, const TextBox& box, int flags, std::uint32_t colour,
                 int maxChars = -1, bool worldSpace = false);
  void onDeviceLost();
  void onDeviceReset();
  bool isReady();
  TextFontImpl_FreeTypeAtlasDX9& layer() { return *layer_; }

  // What the font was asked to draw, kept while fontDrawRecording's
  // `recordDraws` is set (for checks of the text helpers).
  struct Draw {
    std::u16string text;
    TextBox box;
    std::uint32_t colour;
    bool worldSpace = false;
  };
  std::vector<Draw> draws;

  std::string file;
  float size;
  bool hasAtlas = false;

 private:
  std::unique_ptr<TextFontImpl_FreeTypeAtlasDX9> layer_;
};

// The switch every font shares: while it is set, each font keeps what it
// was asked to draw in its `draws`.
struct FontDrawRecording {
  bool recordDraws = false;
};
inline FontDrawRecording fontDrawRecording;

// The twelve font slots: a plain and an outlined font each.
struct FontSlot {
  std::unique_ptr<TextFont> plain;
  std::unique_ptr<TextFont> outlined;
};
struct FontSlots {
  std::array<FontSlot, 12> activeFonts;
  std::array<FontSlot, 12> pendingFonts;
};
inline FontSlots fontSlots;
