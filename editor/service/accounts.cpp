#include "editor/service/accounts.h"

#include "editor/service/service_links.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/maths.h"

namespace morvick {

void initUserProfile() {
  gm::ini_open("settings/Profile.ini");
  profileName = gm::ini_read_string("Profile", "Name", "");
  email = gm::ini_read_string("Profile", "Email", "");
  profileIcon = gm::round(gm::ini_read_real("Profile", "Icon", 0));
  gm::ini_close();
}

std::string accountGetErrorLine(const gm::Value& code) {
  static const char* const kLines[] = {
      "createAccountUsernameTaken", "createAccountUsernameTooLong",    "createAccountUsernameEmpty",
      "usernameForbidden",          "createAccountInvalidEmail",       "createAccountEmailTaken",
      "createAccountEmailEmpty",    "createAccountPasswordsDontMatch", "createAccountPasswordTooShort",
      "createAccountPasswordEmpty",
  };
  for (int i = 0; i < 10; ++i) {
    if (code == gm::Value(i)) return getTranslation(kLines[i]);
  }
  if (code == gm::Value(10)) {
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
