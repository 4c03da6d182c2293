// The local user profile, the account form checks and the account error texts.
#pragma once
#include <optional>
#include <string>

#include "editor/common/local_profile.h"
#include "editor/service/server.h"
#include "editor/service/service_menu.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// Reads "settings/Profile.ini"; never creates it.
void initUserProfile();
// Writes profileName, email and profileIcon to "settings/Profile.ini",
// keeping the file's other keys. Never the password or the token.
void saveUserProfile();

// The menu phase the editor opens in: a pending e-mail validation asks for
// the password (8); a first start, or no profile while the user has not chosen
// to go on without an account, asks to log in or register (5); else the main
// menu (0).
double firstMenuPhase();

// Checks an account form and replaces menu.accountErrors with what is wrong,
// in this order: 2 user name blank, 6 e-mail blank, then, for a given
// password, 9 blank, 8 too short, 7 differs from a given repeat. Blank means
// nothing is left once the spaces are removed. True when a code was found.
bool accountCheckErrors(MainMenuServiceState& menu, const std::string& userName, const std::string& mail,
                        const std::optional<std::string>& pass = std::nullopt,
                        const std::optional<std::string>& repeatPass = std::nullopt);
// Which fields the codes in accountErrors concern.
bool accountContainsError(const MainMenuServiceState& menu);
bool usernameContainsError(const MainMenuServiceState& menu);
bool emailContainsError(const MainMenuServiceState& menu);
bool passwordContainsError(const MainMenuServiceState& menu);
bool repeatPasswordContainsError(const MainMenuServiceState& menu);

// The translated line of one account error code (11 and any unknown code:
// the general line).
std::string accountGetErrorLine(const gm::Value& code);
// The lines of the codes in order, joined by line feeds.
std::string accountGetErrorString(const gm::Value& codes);

}  // namespace morvick
