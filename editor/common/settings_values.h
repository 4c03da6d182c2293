// The values of the editor's settings and first-run checks. Every layer reads
// them (the builder its grid and layer modes, the sound its volumes); the
// settings menu reads and writes them.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/gamemaker/value.h"

namespace morvick {

// The editor's settings and first-run checks.
struct EditorSettings {
  std::string version;  // the editor's version text, set once at start-up

  gm::Value resolutions;  // [[width, height], ...]
  double selectedResolution = 0;
  gm::Value backupFrequencies;
  double advancedMode = 0;
  double backupFrequency = 5;
  double gridEnabled = 1;
  double backgroundDrawMode = 0;
  double disabledLayerMode = 0;
  // The alpha of the placed objects of a switched-off layer in the transparent mode.
  double disabledLayerAlpha = 0.5;
  double musicVolume = 0.5;
  double sfxVolume = 0.5;
  double musicMode = 0;  // 0 theme music, 1 medley

  bool firstTime = true;
  bool firstTimeEditor = true;
  bool shouldValidateEmail = false;
  bool canAskSwitchAdvancedMode = true;
  bool playingWithoutAccount = false;
};
inline EditorSettings editorSettings;

// Writes the number under key in the "Settings" section of
// "settings/Settings.ini".
void saveSetting(const char* key, double value);
// Writes the keys, in this order, under "Checks" of "settings/Checks.ini".
void saveChecks(std::initializer_list<std::pair<const char*, double>> keys);

}  // namespace morvick
