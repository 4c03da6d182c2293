#include "editor/common/settings_values.h"

#include "platform/gamemaker/ini.h"

namespace morvick {

void saveSetting(const char* key, double value) {
  gm::ini_open("settings/Settings.ini");
  gm::ini_write_real("Settings", key, value);
  gm::ini_close();
}

}  // namespace morvick
