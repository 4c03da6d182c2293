// The values of the editor's settings and first-run checks. Every layer reads
// them (the builder its grid and layer modes, the sound its volumes); the
// settings menu reads and writes them.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/gamemaker/value.h"

namespace morvick {

inline std::string version;  // the editor's version text, set once at start-up

inline gm::Value resolutions;  // [[width, height], ...]
inline double selectedResolution = 0;
inline gm::Value backupFrequencies;
inline double advancedMode = 0;
inline double backupFrequency = 5;
inline double gridEnabled = 1;
inline double backgroundDrawMode = 0;
inline double disabledLayerMode = 0;
// The alpha of the placed objects of a switched-off layer in the transparent mode.
inline double disabledLayerAlpha = 0.5;
inline double musicVolume = 0.5;
inline double sfxVolume = 0.5;
inline double musicMode = 0;  // 0 theme music, 1 medley

inline bool firstTime = true;
inline bool firstTimeEditor = true;
inline bool shouldValidateEmail = false;
inline bool canAskSwitchAdvancedMode = true;
inline bool playingWithoutAccount = false;

// Writes the number under key in the "Settings" section of
// "settings/Settings.ini".
void saveSetting(const char* key, double value);
// Writes the keys, in this order, under "Checks" of "settings/Checks.ini".
void saveChecks(std::initializer_list<std::pair<const char*, double>> keys);

}  // namespace morvick
