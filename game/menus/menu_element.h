// The menu elements: buttons, rows of text, headers, pictures and skeletons
// that the menu pages are built from, and the element kinds with their own
// drawing (switch rows, value rows, the two button styles, key-binding rows,
// the page background).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/render/drawable.h"
#include "game/render/text_font.h"
#include "game/render/ui_element.h"

using spineDraw::GameDrawable;

// The element kinds: what choosing, selecting and drawing an element do. The
// kind is kept in the element and some are tested by range.
inline constexpr int kMenuKindButton = 10;         // the ordinary button
inline constexpr int kMenuKindOnlineConfirm = 11;  // the loadout's confirm button in an online session's menu
inline constexpr int kMenuKindUnselectable = 12;   // cannot be chosen: titles, pictures, texts
inline constexpr int kMenuKindBackdrop = 13;       // a picture behind a page, chosen only with action 64
inline constexpr int kMenuKindInfoPane = 14;       // a description pane, shown while a card is selected
inline constexpr int kMenuKindLamps = 15;          // four lamps that fade on and off (LampElement)
inline constexpr int kMenuKindLoadoutTab = 16;     // a loadout slot's tab: its page, its records
inline constexpr int kMenuKindLoadoutRecord = 17;  // a record of the overlay, its subject the record
inline constexpr int kMenuKindTape = 18;           // a tape, its subject the tape
inline constexpr int kMenuKindSkull = 19;          // a skull, its subject the skull
inline constexpr int kMenuKindSkullRaise = 20;     // raises skull `value` by one
inline constexpr int kMenuKindSkullLower = 21;     // lowers it by one
inline constexpr int kMenuKindAugmentCard = 22;
inline constexpr int kMenuKindPowerSlotCard = 23;
inline constexpr int kMenuKindPrimaryCard = 24;  // the primary weapon's card
inline constexpr int kMenuKindCoreCard = 25;
inline constexpr int kMenuKindMapCell = 26;     // a campaign map cell, its index the cell's number
inline constexpr int kMenuKindArmourSlot = 28;  // armour slots 0-3 and the set bonus 4
inline constexpr int kMenuKindItemCell = 43;    // a casual start item, toggled in the picks
inline constexpr int kMenuKindDataBankTab = 44;
inline constexpr int kMenuKindItemEntry = 45;  // an item's lore entry, its subject the item
inline constexpr int kMenuKindFoeEntry = 46;   // a foe's lore entry, its subject the foe
inline constexpr int kMenuKindTapeButton = 47;
inline constexpr int kMenuKindTextEntry = 48;  // typed into while chosen
inline constexpr int kMenuKindTypedText = 49;  // shows what the text entry holds
inline constexpr int kMenuKindModeOption = 51;
inline constexpr int kMenuKindOption = 54;       // one of a group of options, of which one is chosen
inline constexpr int kMenuKindDualRow = 56;      // DualElement: an option's name and its value
inline constexpr int kMenuKindMultiRow = 57;     // MultiElement: a row of text cells
inline constexpr int kMenuKindUnlockEntry = 58;  // a memory index entry, bought when chosen
inline constexpr int kMenuKindSwitchRow = 59;    // BoolElement: an option switched on and off
inline constexpr int kMenuKindKeyBindingRow = 60;
// The leaderboard browser's commands, one kind each.
inline constexpr int kMenuKindNextPage = 62;
inline constexpr int kMenuKindPreviousPage = 63;
inline constexpr int kMenuKindNextDay = 64;
inline constexpr int kMenuKindPreviousDay = 65;
inline constexpr int kMenuKindNextWeek = 66;
inline constexpr int kMenuKindPreviousWeek = 67;
inline constexpr int kMenuKindFriendsFilter = 68;
inline constexpr int kMenuKindAroundMyScore = 69;
inline constexpr int kMenuKindJumpToTop = 70;
inline constexpr int kMenuKindSilent = 71;  // confirmed without the confirmation sound

class MenuElement : public UIElement {
 public:
  // Plain: no label, no textures; the value is the index.
  MenuElement(float x, float y, float w, float h, int mode, int kind, int index);
  // Textured, with a glow quad twice its size behind it.
  MenuElement(int mode, int kind, int index, int targetPage, int action, float x, float y, float w, float h,
              std::shared_ptr<Texture> t0, std::shared_ptr<Texture> t1, std::shared_ptr<Texture> t2);
  // A label over the rectangle.
  MenuElement(int mode, int kind, int index, const char* name, std::u16string_view text,
              std::u16string_view suffix, int targetPage, int action, float x, float y, float w, float h);
  // A label anchored to a parent element (centred both ways).
  MenuElement(float x, float y, float w, float h, int mode, int kind, int index, const char* name,
              std::u16string_view text, std::u16string_view suffix, MenuElement* parent, int action);
  // A skeleton: the drawable is the caller's copy of the prototype (null
  // when the prototype is missing).
  MenuElement(float x, float y, float w, float h, float scaleX, float scaleY, int mode, int kind, int index,
              int targetPage, std::unique_ptr<GameDrawable> drawable, int action);
  ~MenuElement() override;

  virtual void centreTextVertically();
  virtual void setTextRed();
  virtual void setTextBronze();
  virtual void setTextGreen();
  virtual void setTextGrey();
  virtual void draw(double time);
  virtual void drawHighlighted(double time) { draw(time); }
  using UIElement::draw;

  void setSelected(bool selected, bool instant);
  void drawGlow(const std::shared_ptr<Texture>& texture);
  void rebuildQuad(float qx, float qy, float qw, float qh);
  void rebuildSlantedQuad(float k);
  void setText(std::u16string_view text);
  bool hasLabel() const { return label != nullptr; }
  void setLabelFont(int slot) {
    if (label) label->font = slot;
  }
  void setFontChoice(int c) {
    if (label) label->setFontByStyle(c);
  }
  // Font slots 3, 7, 6 and 5: 56, 48, 13 and 22 pixels at 1080 lines.
  void setFontHuge() { setLabelFont(3); }
  void setFontLarge() {
    if (!label) return;
    label->font = 7;
    largeText = true;
  }
  void setFontTiny() { setLabelFont(6); }
  void setFontMedium() { setLabelFont(5); }
  void alignBottom() {
    if (label) label->flags |= kTextBottom;
  }
  // The whole displayed text, cut to the display buffer.
  void setLabelText(std::u16string_view text) { setText(text); }
  // The next draw centres the label again and rebuilds the quad where the
  // element now stands.
  void requestLabelCentring() { needsLayout = true; }
  // The record the element stands for (an item, a run modifier, a loadout
  // record) and its navigation group.
  int subjectId() const { return value; }
  void setSubjectId(int v) { value = v; }
  void setSubjectB(int v) { row = v; }
  // Slants the element's quad by a factor (kept for later relayouts).
  void setSlant(float k) {
    slant = k;
    rebuildSlantedQuad(k);
  }
  void setVisible(bool b) { visible = b; }
  void alignCentre() { setAlign(kTextCentre); }
  void alignRight() { setAlign(kTextRight); }
  void alignLeft() { setAlign(kTextLeft); }
  void setNavigationPoint(float nx, float ny) {
    hasNavPoint = true;
    navX = nx;
    navY = ny;
  }
  // Kinds that never take the selection.
  bool isUnselectable() const {
    return kind == kMenuKindUnselectable || kind == kMenuKindInfoPane || kind == kMenuKindLamps;
  }
  struct Point {
    float x, y;
  };
  Point screenPosition() const;
  Point anchorOffset() const;

  int action = 0;
  std::unique_ptr<GameDrawable> drawable;
  int value = 0;
  int row = 0;
  std::unique_ptr<TextLabel> label;
  std::unique_ptr<Mesh> glowMesh;
  MenuElement* parent = nullptr;
  bool altAnimations = false;
  bool visible = true;
  bool needsLayout = false;
  bool keepRectangular = false;
  bool animationsFrozen = false;
  bool hasNavPoint = false;
  float navX = 0, navY = 0;
  int targetPage = 0;
  bool disabled = false;  // a button that cannot be used, drawn grey
  bool largeText = false;
  float slant = 0;  // 0: the default slant

 protected:
  void makeLabel(const char* name, std::u16string_view text, std::u16string_view suffix, float lx, float ly,
                 float lw, float lh);

 private:
  void setAlign(int bit) {
    if (label) label->flags = (label->flags & ~kTextAlignments) | bit;
  }
};

class MenuSubheader : public MenuElement {
 public:
  MenuSubheader(std::u16string_view text, float x, float y, std::uint32_t screenHeight);
  void draw(double time) override;
  static void loadTextures();
};

class MenuTitle : public MenuElement {
 public:
  MenuTitle(std::u16string_view text, float cx, float cy, std::uint32_t screenHeight, float scale);
  void draw(double time) override;
  static void loadTextures();
  std::unique_ptr<Mesh> leftCap, middle, rightCap;
};

class MultiElement : public MenuElement {
 public:
  MultiElement(float x, float y, float w, float h, int mode, int kind, int index,
               const std::vector<std::u16string>& texts, const std::vector<float>& fractions, int count,
               bool emphasised);
  void draw(double time) override;
  void drawHighlighted(double time) override;
  std::vector<std::unique_ptr<TextLabel>> extraLabels;
  bool emphasised = false;
};

class TitleDroplets : public MenuElement {
 public:
  TitleDroplets(std::uint32_t screenWidth, std::uint32_t screenHeight, std::uint32_t layers, float x,
                float y);
  void draw(double time) override { drawShifted(time, 0); }
  void drawHighlighted(double time) override { drawShifted(time, 0); }
  void drawShifted(double time, double shift);
  static void loadTextures();
  // Lets the level backgrounds make their droplet bands from this element.
  static void installBackgroundMaker();
  // The scroll period in ms.
  double period() const;
  std::uint32_t screenH = 0, screenW = 0, layers = 1;
  bool alternate = false;
};

// The on/off switch row of an option slot.
class BoolElement : public MenuElement {
 public:
  BoolElement(float x, float y, float w, float h, int mode, int optionSlot, std::u16string_view text);
  void draw(double time) override;
  void drawHighlighted(double time) override;
  static void loadTextures();
  std::unique_ptr<Mesh> switchQuad;
  float switchSide = 0;
  bool isOn = false;

 private:
  void drawWith(bool highlighted);
};

// A row with a name label and a value label.
class DualElement : public MenuElement {
 public:
  DualElement(float x, float y, float w, float h, int mode, int kind, int value, std::u16string_view nameText,
              std::u16string_view valueText, int targetPage = 0, int action = 0, float valueAt = 0.6f);
  void centreTextVertically() override;
  void draw(double time) override;
  void drawHighlighted(double time) override;
  std::unique_ptr<TextLabel> valueLabel;
};

class OrrelButton : public MenuElement {
 public:
  OrrelButton(std::u16string_view text, float cx, float cy, int type, std::uint32_t screenHeight,
              bool selectable, int targetPage, int action, float scale);
  void draw(double time) override;
  static void loadTextures();
  // The highlight's horizontal scale t ms after the button was highlighted.
  static float highlightScale(double t);
  std::unique_ptr<Mesh> leftCap, middle, rightCap, highlight;
  float centreX = 0;
  float middleWidth = 0, capWidth = 0;
};

class BanetButton : public MenuElement {
 public:
  BanetButton(std::u16string_view text, float cx, float cy, int type, std::uint32_t screenHeight,
              bool selectable, int targetPage, int action, float scale);
  void draw(double time) override;
  static void loadTextures();
  int type = 0;
  std::unique_ptr<Mesh> background;
};

class MenuBackground : public MenuElement {
 public:
  MenuBackground(float cx, float cy, std::uint32_t screenHeight, bool fadeIn);
  void draw(double time) override;
  static void loadTextures();
  // The band's alpha at the real clock.
  float bandAlpha() const;
  double fadeStart = 0;
  std::unique_ptr<Mesh> band, panel;
};

// An element of kind 15 with four lamps that fade on and off by themselves.
class LampElement : public MenuElement {
 public:
  using MenuElement::MenuElement;
  struct Lamp {
    bool on = false;
    float onTime = 0, offTime = 0;  // real clock ms
  };
  void switchLampOn(int j);
  void switchLampOff(int j);
  std::array<Lamp, 4> lamps{};
};

// The key-binding row of the controls pages.
class KeybindElement : public MenuElement {
 public:
  KeybindElement(float x, float y, float w, float h, int mode, int kind, int actionIndex, int keyCode,
                 int padCode, int targetPage, int action);
  void draw(double time) override;
  void drawHighlighted(double time) override;
  void drawKeyGlyph(bool large);
  void drawPadGlyph(bool large);
  // The glyph a code shows: its own, else the question mark (codes outside
  // the table included).
  static std::shared_ptr<Texture> keyGlyph(int keyCode);
  static std::shared_ptr<Texture> padGlyph(int padCode);
  // The prompt's text and colour while the row waits for a key.
  static std::u16string promptText(int actionIndex);
  static void drawPrompt(int actionIndex, double time);
  void drawPrompt(double time) const { drawPrompt(actionIndex, time); }

  // Reloads the pad glyphs (a change of the button-glyph style).
  static void loadButtonImages() { loadPadGlyphs(); }
  // The binding names after a language change.
  static void refreshGlyphNames() { loadBindingNames(); }
  static void loadGlyphs() { loadKeyGlyphs(); }
  static void loadKeyGlyphs();
  static void loadPadGlyphs();
  static void releasePadGlyphs();
  static void loadBindingNames();

  int actionIndex = 0;
  int keyCode = 0;
  int padCode = 0;
  std::unique_ptr<Mesh> smallKey, smallPad, largeKey, largePad;
};

struct PromptArea {
  double x = 0, y = 0;
  int width = 0, height = 0;
};
// The names of the bindings and the area their prompts are laid out in.
struct BindingPrompts {
  std::array<std::u16string, 17> bindingNames;
  bool bindingNamesLoaded = false;
  PromptArea bindingPromptArea;
};
inline BindingPrompts bindingPrompts;
void setBindingPromptArea(int screenWidth, int screenHeight);
// One key of the menu's text entry applied to a narrow text of at most
// `limit` characters; false when refused.
bool appendKeyChar(std::string& text, int keyCode, bool shift, std::size_t limit = 38);

// The two icons drawn over players in world space: style 0 "no", any other
// the blueprint (style 1 at 0.8 alpha).
void loadMarkerIcons();
void drawMarkerIcon(float x, float y, int style);

// Drops the shared textures of the element kinds and the key glyphs; the
// next element or loader that needs them requests them again.
void releaseElementTextures();

// Option slots shown as switches.
inline std::array<std::uint8_t, 128> toggleFlags{};
void setDefaultToggleFlags();
