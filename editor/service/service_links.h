// What the service client reaches in the folders above it: the menu
// messages and the main menu's account pages. The menus connect them when
// the rooms are registered; a link left unset writes its text to the debug
// output instead (or does nothing), so the client runs on its own in its
// tests.
#pragma once

#include <string>

#include "editor/service/service_menu.h"
#include "platform/gamemaker/value.h"

namespace morvick {

struct ServiceLinks {
  // A menu message with the text and an OK button.
  void (*createMenuMessageOK)(const std::string& text) = nullptr;
  // A menu message holding only the text.
  void (*createMenuMessageText)(const std::string& text) = nullptr;
  // Closes the open menu message.
  void (*destroyMenuMessage)() = nullptr;
  // The question whether to switch to advanced mode, after an upload.
  void (*askEnableAdvancedMode)() = nullptr;
  // The main-menu object's account state, or nullptr outside the menu room.
  MainMenuServiceState* (*mainMenu)() = nullptr;
  // The log-in page's message, rebuilt with the lines of accountErrors.
  void (*menuLoginCreateMessageBox)() = nullptr;
  // The enter-password message with its callback; incorrect says the last
  // password was refused.
  void (*createMenuMessageEnterPassword)(const gm::Value& callback, bool incorrect) = nullptr;
};

inline ServiceLinks serviceLinks;

}  // namespace morvick
