// The pages that the menu types hand their window to, as the window types
// call them. The settings, wizard, load-chunk, account, My Account, browser
// and chunk card pages fill in their own; until then each does the least the
// menu framework needs of it.
#pragma once

#include <functional>

#include "platform/gamemaker/value.h"

namespace morvick {

class objMainMenu;

struct MenuPages {
  // Menu type 5: the settings rows inside the older large window.
  std::function<void(objMainMenu&)> options;
  // Menu type 6.
  std::function<void(objMainMenu&)> createAccount;
  // The dialogs of the blank type (phases 5, 7, 8, 9 and 10): each opens its
  // menu message when none is open.
  std::function<void(objMainMenu&)> loginOrRegister, validateEmail, validateEmailEnterPassword,
      resendValidationEmail, login;
  // The large window's pages: the user's chunk list (x, y, list, cards per
  // row, rows, online, 1, takes input), the chunk card over it (online, x, y,
  // header height) and the online browser (x, y, header height).
  std::function<void(objMainMenu&, double, double, double, double, double, double, double, bool)> loadChunk;
  std::function<void(objMainMenu&, double, double, double, double)> chunkCard;
  std::function<void(objMainMenu&, double, double, double)> browseChunks;
  // The medium window's page (x, y, header height).
  std::function<void(objMainMenu&, double, double, double)> myAccount;
  // The older large window's contents, from the window's centre.
  std::function<void(objMainMenu&, double, double)> chunkCreation, loadChunkOld;
};

MenuPages defaultMenuPages();
inline MenuPages menuPages = defaultMenuPages();

// Asks for the password again; once it is accepted the message closes and
// callback runs. incorrect (default false) first says the last one was wrong.
void createMenuMessageEnterPassword(const gm::Value& callback, const gm::Value& incorrect = {});
// The log-in message: the account error lines (or the log-in text), the
// user-name and password fields and the log-in button.
void menuLoginCreateMessageBox();
// After an upload from the menus: whether to switch to advanced mode, with
// yes, no and don't-ask-again.
void askEnableAdvancedMode();
// Connects the service client to the main menu's account state and pages.
void linkMenuPagesToService();
// The question that a feature needs an account; yes goes to the log-in or
// register page.
void createMenuMessageRequiresAccount();
// The loading spinner at (x, y), turned and tinted as every spinner of the menu.
void drawMenuSpinner(const objMainMenu& m, double sprite, double x, double y);

}  // namespace morvick
