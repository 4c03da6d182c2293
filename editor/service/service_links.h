// What the service client reaches in the folders above it: the menu
// messages and the main menu's account pages. The menus connect them when
// the rooms are registered; a link left unset writes its text to the debug
// output instead, so the client runs on its own in its tests.
#pragma once

#include <string>

namespace morvick {

struct ServiceLinks {
  // A menu message with the text and an OK button.
  void (*createMenuMessageOK)(const std::string& text) = nullptr;
  // A menu message holding only the text.
  void (*createMenuMessageText)(const std::string& text) = nullptr;
  // The question whether to switch to advanced mode, after an upload.
  void (*askEnableAdvancedMode)() = nullptr;
  // The error mapper's account pages and messages.
  void (*reportAPIError)(double status, const std::string& answer, double responseHeaders,
                         double endpoint) = nullptr;
};

inline ServiceLinks serviceLinks;

}  // namespace morvick
