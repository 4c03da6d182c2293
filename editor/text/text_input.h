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
// Appends the characters of `added` that `disallowedCharacters` (as above)
// lets through, walking it once and stopping when `text` holds `limit`
// characters, so that a long paste into a short field costs no more than the
// field. Whether any character came.
bool appendTypedCharacters(std::string& text, std::string_view added, const gm::Value& disallowedCharacters,
                           double limit);

TextInputResult getTextInput(std::string_view text, std::string_view prevKeyboardString,
                             double backspaceTimer, const gm::Value& disallowedCharacters = gm::Value());

}  // namespace morvick
