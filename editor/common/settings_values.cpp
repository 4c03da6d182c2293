/*
 * Each save opens its ini file, writes and closes it again, since the runtime holds one ini file
 * open at a time.
 */
#include "editor/common/settings_values.h"

#include "platform/gamemaker/ini.h"

namespace morvick {

void saveSetting(const char* key, double value) {
  gm::ini_open("settings/Settings.ini");
  gm::ini_write_real("Settings", key, value);
  gm::ini_close();
}

void saveChecks(std::initializer_list<std::pair<const char*, double>> keys) {
  gm::ini_open("settings/Checks.ini");
  for (const auto& [key, value] : keys) gm::ini_write_real("Checks", key, value);
  gm::ini_close();
}

}  // namespace morvick
