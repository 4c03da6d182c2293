// The push button and the one-line text field of the menu room: immediate
// widgets that a draw event calls once per frame. Each measures, hit-tests
// the mouse, plays its sounds, draws and hands its state back; the caller
// keeps that state between frames.
#pragma once

#include <string>

#include "platform/gamemaker/value.h"

namespace morvick::menu_widget_art {
inline constexpr double kButton = 425, kButtonAlt = 965, kButtonHighlighted = 154;
inline constexpr double kInputField = 380, kInputFieldError = 884;
inline constexpr double kHoverSound = 8, kPressSound = 29;
inline constexpr double kCaretPhase = 30;  // steps shown, then steps hidden
}  // namespace morvick::menu_widget_art

namespace morvick {

struct MenuButtonResult {
  bool selected;  // as passed, or true after a click in this frame
  bool hover;
};

// A three-slice button at (x, y), as wide as its label plus padding on both
// sides and at least minWidth. A click calls onClick with no argument before
// the button is drawn. style 1 is the alternative idle look; wasHighlighted
// keeps the hover sound from playing again; canHover (undefined: true) false
// leaves the mouse out.
MenuButtonResult drawMenuMessageButton(double x, double y, const std::string& text, double font,
                                       double minWidth, double paddingHor, bool selected, bool usesColorTags,
                                       const gm::Value& onClick, double style, bool wasHighlighted,
                                       const gm::Value& canHover = {});

struct InputFieldState {
  std::string str;
  bool selected;
  std::string prevKeyboardString;
  double backspaceTimer;
  bool drawVerticalLine;  // the caret is in its visible phase
  double verticalLineTimer;
};

// A text field at (x, y). Only a selected, interactive field edits; a click
// selects it, nothing here unselects it. The idle colour is the calling
// instance's grayCol. Undefined interactive is true, hasError false, style 0.
InputFieldState drawInputField(double x, double y, double width, double maxTextWidth, double paddingHor,
                               bool selected, const std::string& str, const std::string& placeholder,
                               const std::string& prevKeyboardString, double backspaceTimer, bool password,
                               bool drawVerticalLine, double verticalLineTimer,
                               const gm::Value& interactive = {}, const gm::Value& hasError = {},
                               const gm::Value& style = {});

}  // namespace morvick
