// Screen elements: the textured rectangle every menu element and HUD piece
// is built from, its text label, and the black side bars of wide screens.
// They sit with the render back end so that the HUD below the menus can use
// them too.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/render/mesh.h"

class Texture;

// How the menus' fades and slides move every text draw.
struct TextEffects {
  // Multiplies every label's alpha while menu code fades texts.
  float textAlpha = 1.0f;
  // Vertical offset of the menu's slide, in pixels, added to text draws.
  float uiOffsetY = 0.0f;
};
inline TextEffects textEffects;

// The glyphs and icons the menus and the HUD both draw.
struct UiTextures {
  // The key glyph table: 256 keyboard key codes, then the pad buttons; the
  // menus load it and the HUD shows its glyphs too.
  std::array<std::shared_ptr<Texture>, 280> keyGlyphs;
  // The question mark that stands in for keys and buttons without a glyph; kept
  // apart from the pad slots so that a glyph style never replaces it.
  std::shared_ptr<Texture> questionGlyph;
  // The world prompts' pictures, loaded with the key glyphs: take (two
  // characters), salvage, reroll, like, dislike.
  std::array<std::shared_ptr<Texture>, 6> promptPictures;
  // Item icons by pickup id, filled by the run's icon loader.
  std::vector<std::shared_ptr<Texture>> itemIcons;
  // The memory index's 20 upgrade icons.
  std::array<std::shared_ptr<Texture>, 20> memoryIcons;
  // Foe pictures by foe id 1-24 (entries may be empty).
  std::array<std::shared_ptr<Texture>, 25> foeIcons;
};
inline UiTextures uiTextures;

// Text size in pixels of a font slot for a screen height.
int labelTextSize(int fontSlot, int screenHeight);

class TextLabel {
 public:
  static constexpr std::size_t kTextChars = 1023, kDisplayChars = 4095, kWrapChars = 2500;

  void init(float x, float y, float boxWidth, float boxHeight, const char* name, std::u16string_view text,
            std::u16string_view suffix);
  void centreOn(float cx, float cy, float boxWidth, float boxHeight);
  void setFontByStyle(int style);
  // Replaces the whole displayed text (cut to the display buffer).
  void setDisplay(std::u16string_view text);
  void draw(bool highlighted, int alignOverride, bool forceWhite) const;
  // The colour the label draws in: red, green, blue.
  std::array<std::uint8_t, 3> colour(bool highlighted, bool forceWhite) const;

  std::string name;
  std::u16string suffix, text, display;
  double x = 0, y = 0;
  std::int32_t width = 0, height = 0;
  std::int32_t flags = 0;
  std::int32_t font = 0;
  float boxWidth = 0, boxHeight = 0;
  bool red = false, bronze = false, green = false, grey = false, white = false, noShadow = false;

 private:
  // The wrapped text of the last draw, kept until the text or its size changes.
  mutable std::u16string wrapped_;
  mutable std::u16string wrappedFrom_;
  mutable int wrappedSize_ = -1, wrappedWidth_ = -1;
};

class UIElement {
 public:
  UIElement(int mode, int kind, int index, int ownerId, bool centreColumn, std::uint32_t pieces, float x,
            float y, float width, float height, std::shared_ptr<Texture> t0, std::shared_ptr<Texture> t1,
            std::shared_ptr<Texture> t2);
  virtual ~UIElement();
  UIElement(const UIElement&) = delete;
  UIElement& operator=(const UIElement&) = delete;

  virtual void draw(double time, int iconIndex, bool noFade);
  void setState(double time, int newState);
  void setParam(int newKind) { kind = newKind; }
  void buildMesh(bool centreColumn, std::uint32_t pieces);
  // One texture in all three looks.
  void setAllTextures(const std::shared_ptr<Texture>& texture) { textures = {texture, texture, texture}; }

  // The looks, each an index into `textures`.
  static constexpr int kLookSelected = 0;
  static constexpr int kLookNormal = 1;  // the look it starts with
  static constexpr int kLookDimmed = 2;
  // Display modes: how, or whether, the element's pictures are drawn.
  static constexpr int kDisplayOrdinary = 1;  // with linear sampling
  static constexpr int kDisplayHidden = 2;
  static constexpr int kDisplayNoLinearSampling = 3;  // item and portrait icons

  int state = kLookNormal;  // the look shown
  int mode = kDisplayOrdinary;
  int kind = 0;
  std::unique_ptr<Mesh> mesh;
  std::array<std::shared_ptr<Texture>, 3> textures;
  int index = 0;
  int ownerId = 0;
  int previousState = kLookNormal;
  float stateTime = 0;
  std::uint32_t pieces = 1;
  float x = 0, y = 0, width = 0, height = 0;
  // Draw passes of the last draw (for checks): the look drawn and the fade alpha.
  struct DrawRecord {
    int look;
    float alpha;
  };
  std::vector<DrawRecord> drawn;
};
// Whether elements record their draws in `drawn` (for checks): one switch
// for every element.
struct UIDrawRecording {
  bool recordDraws = false;
};
inline UIDrawRecording uiDrawRecording;

class PaddedUIElement : public UIElement {
 public:
  PaddedUIElement(int mode, int kind, int index, int ownerId, int, std::uint32_t textureWidth,
                  std::uint32_t textureHeight, int, float x, float y, float width, float height,
                  std::shared_ptr<Texture> t0, std::shared_ptr<Texture> t1, std::shared_ptr<Texture> t2);
};

class UITextElement : public UIElement {
 public:
  UITextElement(std::u16string_view text, float x, float y, float width, float height);
  void draw(double time, int iconIndex, bool noFade) override;
  TextLabel label;
};

// The bars that keep a 16:9 picture in the middle of a very wide screen.
class BlackBars {
 public:
  void init();
  void layout(int screenWidth, int screenHeight);
  void draw();
  float barWidth() const { return barWidth_; }
  bool enabled() const { return enabled_; }

 private:
  bool enabled_ = false;
  int width_ = 0, height_ = 0;
  float barWidth_ = 0;
  std::unique_ptr<Mesh> left_, right_;
  std::shared_ptr<Texture> texture_;
};
inline BlackBars blackBars;

// The corners of a screen quad, top-left, bottom-left, bottom-right,
// top-right, with normal (0, 0, -1).
std::unique_ptr<Mesh> screenQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                                 float v1);
// Draws a mesh with a technique; false when there is no mesh or the draw failed.
bool drawMesh(Mesh* mesh, const char* technique);
