#include "editor/menus/settings.h"

#include <gtest/gtest.h>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/themes.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/window.h"

namespace morvick {
namespace {

class SettingsTest : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    gm::windowing::reset(nullptr);
    camera = -4;
  }
  void TearDown() override {
    gm::windowing::reset(nullptr);
    camera = -4;
    SandboxTest::TearDown();
  }
};

TEST_F(SettingsTest, ResolutionIsClampedToTheTableAndApplied) {
  const std::tuple<const char*, double, double> cases[] = {{"", 0, 1280},
                                                           {"Resolution=1\r\n", 1, 1920},
                                                           {"Resolution=7\r\n", 1, 1920},
                                                           {"Resolution=-2\r\n", 0, 1280}};
  for (auto [line, index, width] : cases) {
    SCOPED_TRACE(line);
    put(data_ / "settings" / "Settings.ini", std::string("[Settings]\r\n") + line);
    initResolutions();
    initEditorSettings();
    EXPECT_EQ(selectedResolution, index);
    EXPECT_EQ(gm::window_get_width(), width);
    EXPECT_EQ(gm::camera_get_view_width(camera), width);
  }
}

TEST_F(SettingsTest, DefaultsWithoutFiles) {
  initResolutions();
  initEditorSettings();
  initEditorChecks();
  EXPECT_EQ(musicVolume, 0.5);
  EXPECT_EQ(sfxVolume, 0.5);
  EXPECT_EQ(backupFrequency, 5);
  EXPECT_TRUE(firstTime);
  EXPECT_FALSE(shouldValidateEmail);
  EXPECT_FALSE(playingWithoutAccount);
  EXPECT_FALSE(std::filesystem::exists(data_ / "settings"));
}

TEST_F(SettingsTest, SwitchingTheModeStoresItAndRebuildsTheThemes) {
  strings = gm::ds_map_create();
  for (double mode : {1.0, 0.0}) {
    selectedTheme = 3;
    setAdvancedMode(mode);
    EXPECT_EQ(advancedMode, mode);
    EXPECT_EQ(selectedTheme, 0);
    EXPECT_EQ(phaseIDs.at(std::size_t{0}).arrayLength(), mode > 0 ? 4u : 3u);
    gm::ini_open("settings/Settings.ini");
    EXPECT_EQ(gm::ini_read_real("Settings", "AdvancedMode", -1), mode);
    gm::ini_close();
  }
  gm::ds_map_destroy(strings);
}

}  // namespace
}  // namespace morvick
