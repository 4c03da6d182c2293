/*
 * Draws a message button and a text input field, and handles the mouse and keyboard for them in
 * the same call. Neither keeps anything between frames: the caller passes in last frame's state,
 * gets the new state back and has to store it for the next call. Both build their box from a
 * three-frame sprite and restore the caller's drawing settings on return. Within a call the order
 * matters, since input is read between choosing colours and drawing the text.
 */
#include "editor/menus/menu_widgets.h"

#include <algorithm>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/menus/dropdown.h"
#include "editor/text/font_choice.h"
#include "editor/text/markup_text.h"
#include "editor/text/text_fitting.h"
#include "editor/text/text_input.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

using namespace menu_widget_art;

// The caller's colour, alpha, font and alignments, given back on leaving.
class DrawStateScope {
 public:
  // Reads the settings at construction, so a scope has to be made before the first draw_set call
  // of the function it protects.
  DrawStateScope()
      : colour_(gm::draw_get_colour()),
        alpha_(gm::draw_get_alpha()),
        font_(gm::draw_get_font()),
        halign_(gm::draw_get_halign()),
        valign_(gm::draw_get_valign()) {}
  ~DrawStateScope() {
    gm::draw_set_colour(colour_);
    gm::draw_set_alpha(alpha_);
    gm::draw_set_font(font_);
    gm::draw_set_halign(halign_);
    gm::draw_set_valign(valign_);
  }
  // A copy would put the settings back a second time, at the end of its own life.
  DrawStateScope(const DrawStateScope&) = delete;
  DrawStateScope& operator=(const DrawStateScope&) = delete;

 private:
  double colour_, alpha_, font_, halign_, valign_;
};

// Left cap, right cap, then the middle stretched between them.
void drawThreeSlice(double sprite, double x, double y, double width) {
  // Both caps are as wide as the sprite. With a cap of 16 and a width of 300 the right cap starts
  // at x + 284, and the middle starts at x + 16 with a horizontal scale of 268. The width should
  // be at least two caps, or that scale turns negative.
  const double cap = gm::sprite_get_width(sprite);
  gm::draw_sprite(sprite, 0, x, y);
  gm::draw_sprite(sprite, 2, x + width - cap, y);
  gm::draw_sprite_ext(sprite, 1, x + cap, y, width - 2 * cap, 1, 0, gm::c_white, 1);
}

// An argument left out counts as false here, unlike canHover and interactive below, where it
// counts as true.
bool isTrue(const gm::Value& v) { return !v.isUndefined() && v.truthy(); }

}  // namespace

MenuButtonResult drawMenuMessageButton(double x, double y, const std::string& text, double font,
                                       double minWidth, double paddingHor, bool selected, bool usesColorTags,
                                       const gm::Value& onClick, double style, bool wasHighlighted,
                                       const gm::Value& canHoverArg) {
  const bool canHover = canHoverArg.isUndefined() || canHoverArg.truthy();
  DrawStateScope state;
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  // Has to come before the width is worked out, because string_width measures in the current font.
  gm::draw_set_font(font);
  // A text 100 wide with padding 20 needs 140; a minimum of 200 wins over that, a minimum of 120
  // does not.
  const double width = std::max(gm::string_width(text) + paddingHor * 2, minWidth);
  const double height = gm::sprite_get_height(kButton);
  // The last pixel inside the button, not the first one past it: x = 100 and width 200 give 299.
  const double x2 = x + width - 1, y2 = y + height - 1;
  const bool hover = canHover && mouseInsideSection(x, y, x2, y2);
  // Sounds once on entering, provided the caller passes back the hover result of the frame before.
  if (hover && !wasHighlighted) playSFX(kHoverSound);
  if (hover && gm::mouse_check_button_pressed(gm::mb_left)) {
    selected = true;
    playSFX(kPressSound);
    // Before drawing: the action may close or replace the message.
    onClick();
  }
  // Being selected or hovered wins over the style, so a button of style 1 looks like the others
  // while highlighted.
  const double sprite = selected || hover                  ? kButtonHighlighted
                        : gm::Value(style) == gm::Value(1) ? kButtonAlt
                                                           : kButton;
  drawThreeSlice(sprite, x, y, width);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_halign(gm::fa_center);
  gm::draw_set_valign(gm::fa_middle);
  const double labelX = gm::round(x + (x2 - x) / 2), labelY = gm::round(y + height / 2);
  if (usesColorTags) {
    drawTextColors(labelX, labelY, text);
  } else {
    drawTextCustom(labelX, labelY, text);
  }
  return {selected, hover};
}

InputFieldState drawInputField(double x, double y, double width, double maxTextWidth, double paddingHor,
                               bool selected, const std::string& strArg, const std::string& placeholder,
                               const std::string& prevKeyboardString, double backspaceTimer, bool password,
                               bool drawVerticalLine, double verticalLineTimer,
                               const gm::Value& interactiveArg, const gm::Value& hasErrorArg,
                               const gm::Value& styleArg) {
  const bool interactive = interactiveArg.isUndefined() || interactiveArg.truthy();
  const bool hasError = isTrue(hasErrorArg);
  const gm::Value style = styleArg.isUndefined() ? gm::Value(0) : styleArg;
  // A working copy of the caller's state, changed below and returned; the arguments themselves
  // stay as they were.
  InputFieldState r{strArg,         selected,         prevKeyboardString,
                    backspaceTimer, drawVerticalLine, verticalLineTimer};
  DrawStateScope state;
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  double sprite = hasError ? kInputFieldError : kInputField;
  if (style == gm::Value(1)) sprite = hasError ? 811 : 906;
  if (style == gm::Value(2)) sprite = hasError ? 923 : 943;
  // The cast gives null when the running instance is not a DropdownCaller, and the fixed grey is
  // used then. An error colour goes before both.
  const auto* caller = dynamic_cast<const DropdownCaller*>(gm::self());
  const double idle = hasError ? gm::make_colour_rgb(150, 57, 60)
                      : caller ? caller->grayCol
                               : gm::make_colour_rgb(125, 125, 125);
  drawThreeSlice(sprite, x, y, width);
  // Chosen before the click: the focusing frame still shows the idle colour.
  const double textColour = r.selected ? gm::c_white : idle;
  gm::draw_set_colour(textColour);
  gm::draw_set_valign(gm::fa_middle);
  const double height = gm::sprite_get_height(sprite);
  const double x2 = x + width - 1, y2 = y + height - 1;
  // A click inside selects the field, but one outside does not deselect it here; that is left to
  // the caller.
  if (interactive && mouseInsideSection(x, y, x2, y2) && gm::mouse_check_button_pressed(gm::mb_left)) {
    if (!r.selected) playSFX(kHoverSound);
    r.selected = true;
  }
  // A field selected by the click just above already takes typing in this frame.
  if (r.selected && interactive) {
    const TextInputResult typed = getTextInput(r.str, r.prevKeyboardString, r.backspaceTimer);
    r.str = typed.str;
    r.backspaceTimer = typed.backspaceTimer;
    // Stored after the input was read, so that the next frame compares against the keyboard string
    // as it stands now.
    r.prevKeyboardString = gm::keyboard_string;
    // Typing shows the caret at once and restarts its blinking, so it does not vanish in the
    // middle of a word. Without typing the timer counts calls and flips the caret at kCaretPhase.
    if (typed.changed) {
      r.drawVerticalLine = true;
      r.verticalLineTimer = 0;
    } else if (gm::Value(++r.verticalLineTimer) >= gm::Value(kCaretPhase)) {
      r.verticalLineTimer = 0;
      r.drawVerticalLine = !r.drawVerticalLine;
    }
  }
  const double font = gm::draw_get_font();
  // The mask's asterisks keep the caller's font.
  if (!(password && !r.str.empty())) setFontAuto(font, r.str);
  std::string shown;
  double anchorX = x + paddingHor;
  bool alignedRight = false;
  // The placeholder needs the field to be both empty and unselected; a selected empty field shows
  // just the caret.
  if (!r.selected && r.str.empty()) {
    shown = getTextShortened(placeholder, true, maxTextWidth);
  } else {
    // Measured in the font chosen just above, so the trimmed text fits as it will be drawn.
    const gm::Value trimmed = stringTrimStart(r.str, maxTextWidth, gm::draw_get_font(), password, true);
    shown = trimmed.member("str").asString();
    if (trimmed.member("exceededBounds").truthy()) {
      // The end of a long text stays in view.
      anchorX = x2 - paddingHor;
      alignedRight = true;
    }
  }
  const double anchorY = gm::round(y + height / 2);
  gm::draw_set_halign(alignedRight ? gm::fa_right : gm::fa_left);
  drawTextCustom(anchorX, anchorY, shown);
  if (r.selected && r.drawVerticalLine) {
    // Left-aligned text 60 wide at x = 100 with padding 10 puts the caret at 170. Right-aligned
    // text ends at the anchor, so the caret goes there without measuring.
    const double caretX = alignedRight ? anchorX : anchorX + gm::string_width(shown);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_colour(textColour);
    drawTextCustom(caretX, anchorY, "|");
  }
  gm::draw_set_font(font);
  return r;
}

}  // namespace morvick
