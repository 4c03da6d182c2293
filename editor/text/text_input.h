// What the keyboard did to a text field in one step: Backspace with
// hold-to-repeat, Ctrl+V from the clipboard and the characters typed.
#pragma once
#include <string>
#include <string_view>

#include "platform/gamemaker/value.h"

namespace morvick {

struct TextInputResult {
  std::string str;        // the text after this step
  double backspaceTimer;  // steps Backspace has been held
  bool changed;           // a character went or came
};

// Characters only go at the end and only the last can be deleted. A
// `disallowedCharacters` array (of one-character texts) keeps those out;
// anything else restricts nothing. Empties keyboard_string while Backspace
// is held, so nothing typed then is ever taken.
TextInputResult getTextInput(std::string_view text, std::string_view prevKeyboardString,
                             double backspaceTimer, const gm::Value& disallowedCharacters = gm::Value());

}  // namespace morvick
