#include "platform/gamemaker/prompt_window.h"

namespace gm {

std::string promptWindow(const std::string& /*message*/, const std::string& defaultText) {
  return defaultText;
}

}  // namespace gm
