// The windowed text prompt behind get_string: a small modal window with the
// message, an input line, Enter to accept and Escape to cancel.
#pragma once

#include <string>

namespace gm {

// The typed text (starting as defaultText), or "" when the prompt is
// cancelled or closed.
std::string promptWindow(const std::string& message, const std::string& defaultText);

}  // namespace gm
