// Test support: the editor's settings go back as a test found them. The
// settings read and changed by a test are the editor's for every later test
// (advanced mode adds rows to the menus).
#pragma once

#include "editor/menus/settings.h"
#include "platform/testing/restore.h"

namespace morvick::testsupport {

class SettingsRestore
    : platform_testing::Restore<gm::Value, gm::Value, double, double, double, double, double, double, double,
                                double, double, double, bool, bool, bool, bool, bool> {
 public:
  SettingsRestore()
      : Restore(editorSettings.resolutions, editorSettings.backupFrequencies,
                editorSettings.selectedResolution, editorSettings.advancedMode,
                editorSettings.backupFrequency, editorSettings.gridEnabled, editorSettings.backgroundDrawMode,
                editorSettings.disabledLayerMode, editorSettings.disabledLayerAlpha,
                editorSettings.musicVolume, editorSettings.sfxVolume, editorSettings.musicMode,
                editorSettings.firstTime, editorSettings.firstTimeEditor, editorSettings.shouldValidateEmail,
                editorSettings.canAskSwitchAdvancedMode, editorSettings.playingWithoutAccount) {}
};

}  // namespace morvick::testsupport
