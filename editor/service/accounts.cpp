#include "editor/service/accounts.h"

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

}  // namespace morvick
