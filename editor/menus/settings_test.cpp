/*
 * Checks how the editor's settings and one-time flags are read from Settings.ini and Checks.ini,
 * how bad or missing values are treated, and what the writers leave in those files. Each test
 * works in a sandbox folder: it writes a file by hand, runs the loaders and compares the globals,
 * or calls a setter and reads the file back. The resolution table is set up before the settings
 * are loaded, because the stored index is clamped to that table and applied to the window and
 * camera at once.
 */
#include "editor/menus/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/themes.h"
#include "editor/menus/settings_restore.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/window.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

// Window and camera are globals outside the settings that settings_ puts back, so the fixture
// resets them itself, before and after each test.
class SettingsTest : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    gm::windowing::reset(nullptr);
    // -4 is GameMaker's noone: a camera id left from before the reset must not be taken for a live
    // one.
    builderView.camera = -4;
  }
  void TearDown() override {
    gm::windowing::reset(nullptr);
    builderView.camera = -4;
    SandboxTest::TearDown();
  }
  // The settings read here are the editor's for every later test (advanced
  // mode adds rows to the menus): they go back as found.
  testsupport::SettingsRestore settings_;
};

TEST_F(SettingsTest, ResolutionIsClampedToTheTableAndApplied) {
  // The table has two sizes, so 7 comes down to index 1 and -2 up to 0. A missing key gives index
  // 0 as well.
  const std::tuple<const char*, double, double> cases[] = {{"", 0, 1280},
                                                           {"Resolution=1\r\n", 1, 1920},
                                                           {"Resolution=7\r\n", 1, 1920},
                                                           {"Resolution=-2\r\n", 0, 1280}};
  for (auto [line, index, width] : cases) {
    SCOPED_TRACE(line);
    put(data_ / "settings" / "Settings.ini", std::string("[Settings]\r\n") + line);
    // The table comes first, since without it there is nothing to clamp the index to.
    initResolutions();
    initEditorSettings();
    EXPECT_EQ(editorSettings.selectedResolution, index);
    EXPECT_EQ(gm::window_get_width(), width);
    // The camera is carried over from one pass to the next, so this also shows that an existing
    // one is resized, both up and down.
    EXPECT_EQ(gm::camera_get_view_width(builderView.camera), width);
  }
}

TEST_F(SettingsTest, DefaultsWithoutFiles) {
  // No default is 9, and the flags below start as the opposite of their defaults. A field that a
  // loader forgets to set therefore fails the comparison instead of passing on an old value.
  editorSettings.advancedMode = editorSettings.selectedResolution = editorSettings.backupFrequency =
      editorSettings.gridEnabled = 9;
  editorSettings.backgroundDrawMode = editorSettings.disabledLayerMode = editorSettings.musicVolume =
      editorSettings.sfxVolume = editorSettings.musicMode = 9;
  editorSettings.firstTime = editorSettings.firstTimeEditor = editorSettings.canAskSwitchAdvancedMode = false;
  editorSettings.shouldValidateEmail = editorSettings.playingWithoutAccount = true;
  initResolutions();
  initEditorSettings();
  initEditorChecks();
  EXPECT_EQ(
      (std::vector<double>{editorSettings.advancedMode, editorSettings.selectedResolution,
                           editorSettings.backupFrequency, editorSettings.gridEnabled,
                           editorSettings.backgroundDrawMode, editorSettings.disabledLayerMode,
                           editorSettings.musicVolume, editorSettings.sfxVolume, editorSettings.musicMode}),
      (std::vector<double>{0, 0, 5, 1, 0, 0, 0.5, 0.5, 0}));
  EXPECT_EQ(gm::window_get_width(), 1280);
  EXPECT_EQ(gm::window_get_height(), 720);
  EXPECT_EQ((std::vector<bool>{editorSettings.firstTime, editorSettings.firstTimeEditor,
                               editorSettings.shouldValidateEmail, editorSettings.canAskSwitchAdvancedMode,
                               editorSettings.playingWithoutAccount}),
            (std::vector<bool>{true, true, false, true, false}));
  // The intervals are 0, 1, 2, 5, 10, 20, 30 and 60 minutes, with 0 meaning off.
  EXPECT_EQ(editorSettings.backupFrequencies.arrayLength(), 8u);
  // Reading creates nothing.
  EXPECT_FALSE(std::filesystem::exists(data_ / "settings"));
}

TEST_F(SettingsTest, WholeNumbersAndFlagsAreRoundedVolumesTakenAsRead) {
  // The values come as a user might type them: in single quotes, in double quotes, bare, or
  // followed by a comment. Grid 0.5 rounds to 0, while 1.5 and 2.5 both round to 2.
  put(data_ / "settings" / "Settings.ini",
      "[Settings]\r\nAdvancedMode='1'\r\nBackupFrequency=7 ; by hand\r\nGrid=0.5\r\n"
      "BackgroundMode=\"1.500000\"\r\nDisabledLayerMode=2.5\r\nMusicMode=abc\r\n"
      "MusicVolume=\"0.550000\"\r\nSFXVolume=1.25\r\n");
  // Flags are rounded before they are tested: 0.6 becomes 1 and so true, 0.4 becomes 0 and so
  // false, and 2 counts as true.
  put(data_ / "settings" / "Checks.ini",
      "[Checks]\r\nFirstTime=0.6\r\nFirstTimeEditor=0.4\r\nValidatingEmail=2\r\n"
      "CanAskSwitchAdvanced='0'\r\nWithoutAccount=1 # chosen\r\n");
  initResolutions();
  initEditorSettings();
  initEditorChecks();
  // Halves go to the even neighbour; text that is no number reads 0.
  EXPECT_EQ((std::vector<double>{editorSettings.advancedMode, editorSettings.backupFrequency,
                                 editorSettings.gridEnabled, editorSettings.backgroundDrawMode,
                                 editorSettings.disabledLayerMode, editorSettings.musicMode}),
            (std::vector<double>{1, 7, 0, 2, 2, 0}));
  EXPECT_DOUBLE_EQ(editorSettings.musicVolume, 0.55);
  // Loading doesn't limit a volume, so a value above 1 stays as it is in the global.
  EXPECT_DOUBLE_EQ(editorSettings.sfxVolume, 1.25);
  EXPECT_EQ((std::vector<bool>{editorSettings.firstTime, editorSettings.firstTimeEditor,
                               editorSettings.shouldValidateEmail, editorSettings.canAskSwitchAdvancedMode,
                               editorSettings.playingWithoutAccount}),
            (std::vector<bool>{true, false, true, false, true}));
  // An interval the table lacks shows as its first entry and stays in force.
  EXPECT_EQ(getBackupFrequencyIndex(), 0);
  EXPECT_EQ(editorSettings.backupFrequency, 7);
}

TEST_F(SettingsTest, WritersPutTheirKeysInOrderAndKeepTheRest) {
  // The file starts with a foreign section and one existing key, to show that a write disturbs
  // neither the section nor the key's place.
  put(data_ / "settings" / "Settings.ini", "[Other]\r\nKeep=\"x\"\r\n[Settings]\r\nGrid=\"1.000000\"\r\n");
  // A key that exists is changed where it stands and a new one goes to the end of its section.
  // Numbers are written in quotes with six decimals.
  saveSetting("Grid", 0);
  saveSetting("MusicVolume", 0.3);
  EXPECT_EQ(slurp(data_ / "settings" / "Settings.ini"),
            "[Other]\r\nKeep=\"x\"\r\n[Settings]\r\nGrid=\"0.000000\"\r\nMusicVolume=\"0.300000\"\r\n");
  // The flag writers: the folder and file are made when missing.
  saveChecks({{"WithoutAccount", 1}, {"FirstTime", 0}, {"ValidatingEmail", 0}});
  EXPECT_EQ(slurp(data_ / "settings" / "Checks.ini"),
            "[Checks]\r\nWithoutAccount=\"1.000000\"\r\nFirstTime=\"0.000000\"\r\n"
            "ValidatingEmail=\"0.000000\"\r\n");
  // Keys already in the file keep their position whatever the order of this list. The order counts
  // for new keys, so CanAskSwitchAdvanced is added last.
  saveChecks({{"FirstTime", 1}, {"ValidatingEmail", 1}, {"CanAskSwitchAdvanced", 0}});
  EXPECT_EQ(slurp(data_ / "settings" / "Checks.ini"),
            "[Checks]\r\nWithoutAccount=\"1.000000\"\r\nFirstTime=\"1.000000\"\r\n"
            "ValidatingEmail=\"1.000000\"\r\nCanAskSwitchAdvanced=\"0.000000\"\r\n");
}

TEST_F(SettingsTest, BackupFrequencyByIndex) {
  initResolutions();
  initEditorSettings();
  // Each pair is an index and the minutes it must store. A fraction is cut off, so 2.7 uses entry
  // 2, which is 2 minutes. Indices outside 0 to 7, here -1 and 8, turn backups off.
  const std::pair<double, double> cases[] = {{3, 5}, {7, 60}, {1, 1}, {0, 0}, {-1, 0}, {8, 0}, {2.7, 2}};
  for (auto [index, minutes] : cases) {
    SCOPED_TRACE(index);
    // 99 is no interval in the table, so a setter that did nothing would be noticed.
    editorSettings.backupFrequency = 99;
    setBackupFrequencyFromIndex(index);
    EXPECT_EQ(editorSettings.backupFrequency, minutes);
    gm::ini_open("settings/Settings.ini");
    EXPECT_EQ(gm::ini_read_real("Settings", "BackupFrequency", -1), minutes);
    gm::ini_close();
    // Going back from minutes to an index gives the whole part of what was passed in, so 2.7
    // returns as 2. For -1 and 8 the stored 0 minutes lead back to entry 0.
    EXPECT_EQ(getBackupFrequencyIndex(), index >= 1 && index < 8 ? std::floor(index) : 0);
  }
}

TEST_F(SettingsTest, SwitchingTheModeStoresItAndRebuildsTheThemes) {
  // Rebuilding the themes needs a string map to look names up in. An empty one will do, as the
  // test counts phases and doesn't read their names.
  textState.strings = gm::ds_map_create();
  // Advanced mode is turned on first and off last, so both directions are covered and the
  // catalogue ends up in its normal form.
  for (double mode : {1.0, 0.0}) {
    // Starts away from 0, so that the reset of the selection by the rebuild can be seen.
    themeCatalogue.selectedTheme = 3;
    setAdvancedMode(mode);
    EXPECT_EQ(editorSettings.advancedMode, mode);
    EXPECT_EQ(themeCatalogue.selectedTheme, 0);
    // Advanced mode adds one phase to the first theme, making four instead of three.
    EXPECT_EQ(themeCatalogue.phaseIDs.at(std::size_t{0}).arrayLength(), mode > 0 ? 4u : 3u);
    gm::ini_open("settings/Settings.ini");
    EXPECT_EQ(gm::ini_read_real("Settings", "AdvancedMode", -1), mode);
    gm::ini_close();
  }
  gm::ds_map_destroy(textState.strings);
}

}  // namespace
}  // namespace morvick
