/*
 * Turns one step of keyboard state into an edited text. Backspace is handled first and rules out
 * any input in the same step; otherwise a paste or the growth of keyboard_string since the
 * previous step goes through appendTypedCharacters, which filters and counts it.
 */
#include "editor/text/text_input.h"

#include <cmath>

#include "editor/common/array_helpers.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/strings.h"

namespace morvick {

bool appendTypedCharacters(std::string& text, std::string_view added, const gm::Value& disallowedCharacters,
                           double limit) {
  const bool restricted = disallowedCharacters.isArray();
  double count = gm::string_length(text);
  bool changed = false;
  // Character by character, walked once: a long paste stays cheap.
  for (std::size_t i = 0; i < added.size() && count < limit;) {
    // Takes a whole UTF-8 character at a time, so the filter and the limit never split one.
    const std::string_view c = added.substr(i, gm::utf8::charLength(added, i));
    i += c.size();
    // A refused character does not count towards the limit.
    if (restricted && arrayContains(disallowedCharacters, gm::Value(c))) continue;
    text += c;
    count += 1;
    changed = true;
  }
  return changed;
}

TextInputResult getTextInput(std::string_view text, std::string_view prevKeyboardString,
                             double backspaceTimer, const gm::Value& disallowedCharacters) {
  TextInputResult r{std::string(text), backspaceTimer, false};
  const bool backspace = gm::keyboard_check(gm::vk_backspace);
  if (backspace) {
    // Deletes at once, then from the 26th held step on every second step.
    const gm::Value timer(r.backspaceTimer);
    if (timer == gm::Value(0) ||
        (timer >= gm::Value(25) && gm::Value(std::fmod(r.backspaceTimer, 2)) == gm::Value(0))) {
      if (!r.str.empty()) {
        r.str = gm::string_copy(r.str, 1, gm::string_length(r.str) - 1);
        r.changed = true;
      }
    }
    r.backspaceTimer += 1;
    gm::keyboard_string.clear();
  } else {
    r.backspaceTimer = 0;
  }
  if (!gm::keyboard_check(gm::vk_anykey) || backspace) return r;
  std::string added;
  if (gm::keyboard_check(gm::vk_control) && gm::keyboard_check_pressed('V')) {
    if (gm::clipboard_has_text()) added = gm::clipboard_get_text();
  } else {
    const double now = gm::string_length(gm::keyboard_string);
    const double before = gm::string_length(prevKeyboardString);
    // Takes only what was added at the end: with 3 characters before and 5 now, copying starts at
    // position 4 and takes 2. A string that stayed equal or shrank adds nothing.
    if (now > before) added = gm::string_copy(gm::keyboard_string, now - (now - before) + 1, now - before);
  }
  // The infinite limit leaves the length of the field unbounded here.
  r.changed |= appendTypedCharacters(r.str, added, disallowedCharacters, HUGE_VAL);
  return r;
}

}  // namespace morvick
