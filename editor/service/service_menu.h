// What the service's answers read and change of the main menu. The menus sit
// above the service client, so the main-menu object derives its account
// state from this record and the menus hand the record over through
// serviceLinks.mainMenu.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// The menu pages take input; false while a menu message is open.
inline bool canUseMenu = true;

struct MainMenuServiceState {
  double menuPhase = 0;
  // The account error codes of the last failed account request or check.
  gm::Value accountErrors = gm::Value::array();
  // The enter-password message is up (or a message that took its place).
  bool drawingMessageEnterPassword = false;
  // The browser waits for the service to find a chunk by its ID.
  bool chunkBrowsingFindingID = false;
};

// The menu phases the service's answers look at.
namespace menu_phase {
inline constexpr double createAccount = 6, validateEmail = 7, login = 10, myAccount = 11, browseChunks = 12;
}

}  // namespace morvick
