/*
 * Keeps the local profile in step with its INI file, picks the first menu phase, and turns account
 * form mistakes into numeric codes and then into translated lines. The codes are the shared
 * language: accountCheckErrors stores them in the menu's accountErrors, the field queries look for
 * their groups there, and the text functions map them to translation keys. initUserProfile has to
 * run before firstMenuPhase, which reads the profile name.
 */
#include "editor/service/accounts.h"

#include "editor/common/array_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/strings.h"

namespace morvick {

namespace {

constexpr const char* kProfileFile = "settings/Profile.ini";

// Only the space character counts, so a lone tab is not blank; an empty string is.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

void initUserProfile() {
  gm::ini_open(kProfileFile);
  localProfile.profileName = gm::ini_read_string("Profile", "Name", "");
  serverSession.email = gm::ini_read_string("Profile", "Email", "");
  // gm::round takes halves to the even number: a stored 2.5 becomes 2, while 3.5 becomes 4.
  localProfile.profileIcon = gm::round(gm::ini_read_real("Profile", "Icon", 0));
  gm::ini_close();
}

void saveUserProfile() {
  // The INI writer turns a CR or LF into a blank and the reader takes a
  // value up to its last quote, so a name from the service cannot add keys.
  gm::ini_open(kProfileFile);
  gm::ini_write_string("Profile", "Name", localProfile.profileName);
  gm::ini_write_string("Profile", "Email", serverSession.email);
  gm::ini_write_real("Profile", "Icon", localProfile.profileIcon);
  gm::ini_close();
}

double firstMenuPhase() {
  // Tested first, so a pending validation wins even on a first start.
  if (editorSettings.shouldValidateEmail) return 8;
  if (editorSettings.firstTime || (localProfile.profileName.empty() && !editorSettings.playingWithoutAccount))
    return 5;
  return 0;
}

bool accountCheckErrors(MainMenuServiceState& menu, const std::string& userName, const std::string& mail,
                        const std::optional<std::string>& pass,
                        const std::optional<std::string>& repeatPass) {
  // A new array drops the codes of the previous attempt.
  menu.accountErrors = gm::Value::array();
  if (blank(userName)) menu.accountErrors.push(2);
  if (blank(mail)) menu.accountErrors.push(6);
  if (pass) {
    // The chain gives at most one password code, and the repeat is compared only once the password
    // is long enough.
    if (blank(*pass)) {
      menu.accountErrors.push(9);
    } else if (gm::string_length(*pass) < serverSession.passwordMinLength) {
      menu.accountErrors.push(8);
    } else if (repeatPass && *repeatPass != *pass) {
      menu.accountErrors.push(7);
    }
  }
  return menu.accountErrors.arrayLength() > 0;
}

bool accountContainsError(const MainMenuServiceState& menu) { return menu.accountErrors.arrayLength() > 0; }
bool usernameContainsError(const MainMenuServiceState& menu) {
  return arrayContainsOneOf(menu.accountErrors, {0, 1, 2, 3});
}
bool emailContainsError(const MainMenuServiceState& menu) {
  return arrayContainsOneOf(menu.accountErrors, {4, 5, 6});
}
bool passwordContainsError(const MainMenuServiceState& menu) {
  return arrayContainsOneOf(menu.accountErrors, {7, 8, 9});
}
// Code 7 is in the password group too, so a mismatch marks both fields.
bool repeatPasswordContainsError(const MainMenuServiceState& menu) {
  return arrayContainsOneOf(menu.accountErrors, {7});
}

std::string accountGetErrorLine(const gm::Value& code) {
  // The position in the table is the code, so the order must not change.
  static const char* const kLines[] = {
      "createAccountUsernameTaken", "createAccountUsernameTooLong",    "createAccountUsernameEmpty",
      "usernameForbidden",          "createAccountInvalidEmail",       "createAccountEmailTaken",
      "createAccountEmailEmpty",    "createAccountPasswordsDontMatch", "createAccountPasswordTooShort",
      "createAccountPasswordEmpty",
  };
  for (int i = 0; i < 10; ++i) {
    // Comparing Values rather than indexing lets 0.5 or the string "2" match nothing and fall
    // through to the general line.
    if (code == gm::Value(i)) return getTranslation(kLines[i]);
  }
  if (code == gm::Value(10)) {
    // Both an unset hook and a null menu give the log-in wording.
    MainMenuServiceState* menu = serviceLinks.mainMenu ? serviceLinks.mainMenu() : nullptr;
    return getTranslation(menu && menu->menuPhase == menu_phase::myAccount
                              ? "myAccountCurrentPasswordIncorrect"
                              : "invalidUsernamePassword");
  }
  return getTranslation("createAccountGeneralError");
}

std::string accountGetErrorString(const gm::Value& codes) {
  std::string text;
  for (std::size_t i = 0; i < codes.arrayLength(); ++i) {
    if (i > 0) text += "\n";
    text += accountGetErrorLine(codes.at(i));
  }
  return text;
}

}  // namespace morvick
