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

// The settings menu's accessors. The setters store the new value at once.
double getResolution();
// Also centres the calling main menu's large window on the resized view.
void setResolution(double index);
double getAdvancedMode();
// Switches the editor mode, stores it and rebuilds the theme table for it.
void setAdvancedMode(double value);
// The entry of backupFrequencies that holds backupFrequency; 0 when none
// does (the interval itself stays in force).
double getBackupFrequencyIndex();
// An index outside the table's entries after the first stores 0 (off).
void setBackupFrequencyFromIndex(double index);

}  // namespace morvick
