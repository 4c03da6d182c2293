// The editor's settings and first-run checks, and the window resolution.
#pragma once

#include "editor/common/settings_values.h"

namespace morvick {

// Runs at the end of applyResolution. The global control object, which sits
// above the settings, sets it so that the window is centred one step later.
inline void (*resolutionApplied)() = nullptr;

void initResolutions();
// Reads "settings/Settings.ini" and applies the chosen resolution.
void initEditorSettings();
// Reads "settings/Checks.ini".
void initEditorChecks();
// Sizes the window, the camera, the application surface and the GUI to
// entry index of resolutions, and centres the window one step later.
void applyResolution(double index);
// Switches the editor mode, stores it and rebuilds the theme table for it.
void setAdvancedMode(double value);

}  // namespace morvick
