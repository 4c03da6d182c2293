/*
 * Loads the stored settings and first-run checks from two INI files into the shared
 * editorSettings, and gives the settings page its getters and setters. initResolutions must run
 * before initEditorSettings, which limits the stored index to that table and applies the entry at
 * once. Both the load and setResolution pass through applyResolution, so the window, camera,
 * surface and GUI change size together. The setters write the field first, then store it, then let
 * dependent parts read the new value.
 */
#include "editor/menus/settings.h"

#include <algorithm>
#include <cmath>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/themes.h"
#include "editor/menus/obj_main_menu.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/window.h"

namespace morvick {

void initResolutions() {
  editorSettings.resolutions =
      gm::Value::array({gm::Value::array({1280, 720}), gm::Value::array({1920, 1080})});
}

void initEditorSettings() {
  editorSettings.backupFrequencies = gm::Value::array({0, 1, 2, 5, 10, 20, 30, 60});
  gm::ini_open("settings/Settings.ini");
  // A hand-edited fraction such as 1.7 is read as 2. The two volumes are read without this, since
  // they are fractions by nature.
  auto whole = [](const char* key, double def) { return gm::round(gm::ini_read_real("Settings", key, def)); };
  editorSettings.advancedMode = whole("AdvancedMode", 0);
  editorSettings.selectedResolution = whole("Resolution", 0);
  editorSettings.backupFrequency = whole("BackupFrequency", 5);
  editorSettings.gridEnabled = whole("Grid", 1);
  editorSettings.backgroundDrawMode = whole("BackgroundMode", 0);
  editorSettings.disabledLayerMode = whole("DisabledLayerMode", 0);
  editorSettings.musicVolume = gm::ini_read_real("Settings", "MusicVolume", 0.5);
  editorSettings.sfxVolume = gm::ini_read_real("Settings", "SFXVolume", 0.5);
  editorSettings.musicMode = whole("MusicMode", 0);
  gm::ini_close();
  // A hand-edited index must still name a resolution.
  const double last = static_cast<double>(editorSettings.resolutions.arrayLength()) - 1;
  // NaN is tested first because std::clamp would pass it through and it would then be used as an
  // index. With two resolutions, 7 becomes 1 and -3 becomes 0. The file keeps what it held.
  editorSettings.selectedResolution = std::isnan(editorSettings.selectedResolution)
                                          ? 0
                                          : std::clamp(editorSettings.selectedResolution, 0.0, last);
  applyResolution(editorSettings.selectedResolution);
}

void initEditorChecks() {
  gm::ini_open("settings/Checks.ini");
  // Rounding comes before the comparison, so 1 or more is true, while 0, negative numbers and NaN
  // are false.
  auto flag = [](const char* key, double def) {
    return gm::round(gm::ini_read_real("Checks", key, def)) > 0.5;
  };
  editorSettings.firstTime = flag("FirstTime", 1);
  editorSettings.firstTimeEditor = flag("FirstTimeEditor", 1);
  editorSettings.shouldValidateEmail = flag("ValidatingEmail", 0);
  editorSettings.canAskSwitchAdvancedMode = flag("CanAskSwitchAdvanced", 1);
  editorSettings.playingWithoutAccount = flag("WithoutAccount", 0);
  gm::ini_close();
}

void applyResolution(double index) {
  const gm::Value& size = editorSettings.resolutions.at(index);
  double w = size.at(std::size_t{0}).asReal(), h = size.at(std::size_t{1}).asReal();
  gm::window_set_size(w, h);
  initCamera(w, h, false);
  gm::surface_resize(gm::application_surface, w, h);
  gm::display_set_gui_size(w, h);
  // Runs last so that the hook finds the new sizes in place; it stays null until something sets
  // it.
  if (resolutionApplied) resolutionApplied();
}

double getResolution() { return editorSettings.selectedResolution; }

void setResolution(double index) {
  // There is no limiting here as there is on loading: index must name an entry of resolutions.
  editorSettings.selectedResolution = index;
  saveSetting("Resolution", editorSettings.selectedResolution);
  applyResolution(editorSettings.selectedResolution);
  if (objMainMenu* menu = gm::self<objMainMenu>())
    menu->largeWindowY = gm::round(builderView.viewY + builderView.builderViewHeight / 2);
}

double getAdvancedMode() { return editorSettings.advancedMode; }

void setAdvancedMode(double value) {
  editorSettings.advancedMode = value;
  saveSetting("AdvancedMode", value);
  initThemes();
}

// The setting holds the interval and not a position, so the table is searched for it: the default
// 5 is found at index 3.
double getBackupFrequencyIndex() {
  const std::vector<gm::Value>& entries = editorSettings.backupFrequencies.elements();
  const gm::Value current(editorSettings.backupFrequency);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == current) return static_cast<double>(i);
  return 0;
}

void setBackupFrequencyFromIndex(double index) {
  const double count = static_cast<double>(editorSettings.backupFrequencies.arrayLength());
  // Index 3 stores 5. Index 0, a negative one, NaN and 8 or more all take the 0 branch, so at() is
  // reached only with a valid position.
  editorSettings.backupFrequency =
      index > 0 && index < count ? editorSettings.backupFrequencies.at(index).asReal() : 0;
  saveSetting("BackupFrequency", editorSettings.backupFrequency);
}

}  // namespace morvick
