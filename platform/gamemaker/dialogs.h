// Modal dialogs. Windowed they block until the user closes them; headless
// they log their text and take their answer from a queue that tests fill.
#pragma once

#include <string>

#include "platform/gamemaker/value.h"

namespace gm {

// A message box with an OK button.
void show_message(const Value& text);
// A text prompt that starts with the default text; the answer, or "" when
// it is cancelled. Headless, an empty queue answers the default.
std::string get_string(const std::string& message, const std::string& defaultText);

namespace dialogs {
// Headless (the default) logs and answers from the queue.
void reset(bool windowed);
void queueAnswer(std::string answer);
}  // namespace dialogs

}  // namespace gm
