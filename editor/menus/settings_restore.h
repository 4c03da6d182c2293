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
      : Restore(resolutions, backupFrequencies, selectedResolution, advancedMode, backupFrequency,
                gridEnabled, backgroundDrawMode, disabledLayerMode, disabledLayerAlpha, musicVolume,
                sfxVolume, musicMode, firstTime, firstTimeEditor, shouldValidateEmail,
                canAskSwitchAdvancedMode, playingWithoutAccount) {}
};

}  // namespace morvick::testsupport
