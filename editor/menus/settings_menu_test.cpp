/*
 * Drives the options page with simulated keys and frames, then compares four views of the same
 * setting: the row record the menu builds, the text a frame draws, the live globals and the value
 * in Settings.ini. The fixture writes a small translation table before it loads the settings, and
 * the tests read the menu's nested lists back as plain strings. Settings, language, music and
 * builder view are shared globals, so a test sets its starting values before it steps a row. Drawn
 * text can be looked up after a frame has run, not before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/options_test_support.h"
#include "editor/menus/settings.h"
#include "editor/text/language.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/window.h"

namespace morvick {
namespace {

using V = gm::Value;

class SettingsMenu : public testsupport::SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    // Two columns, so that a change of language shows.
    put(program_ / "Misc" / "Translations.txt",
        "settingsVideo|Video|Imagen\r\nsettingsLanguage|Language|Idioma\r\nsettingsAudio|Audio|Sonido\r\n"
        "english|English|Ingles\r\nspanish|Spanish|Espanol\r\ndisabled|off|apagado\r\n5min|5 minutes|5 "
        "minutos\r\n"
        "settingsSFXVolume|Effects|Efectos\r\n");
    // The table is put on disk first so that it is in place when the settings are loaded.
    loadSettings();
    // ResolutionRow counts on this zoom: a 1920 by 1080 view divided by 2 gives its 960 by 540.
    builderView.builderViewZoom = 2;
  }
  // What the record holds: per section its header, then each row as
  // "label kind: choice, choice...".
  std::vector<std::string> record() const {
    // The two lists run in parallel: entry h of optionHeaderContent is the id of the list holding
    // the rows that belong under header h.
    std::vector<std::string> lines;
    for (double h = 0; h < gm::ds_list_size(menu_->optionHeaders); ++h) {
      lines.push_back("# " + gm::ds_list_find_value(menu_->optionHeaders, h).asString());
      const double rows = gm::ds_list_find_value(menu_->optionHeaderContent, h).asReal();
      for (double j = 0; j < gm::ds_list_size(rows); ++j) {
        const V row = gm::ds_list_find_value(rows, j);
        std::string line = row.at(std::size_t{0}).asString() + " " + gm::string(row.at(std::size_t{1})) + ":";
        for (std::size_t i = 4; i < row.arrayLength(); ++i) line += " " + row.at(i).asString();
        lines.push_back(line);
      }
    }
    return lines;
  }
  // The file is opened afresh on each call, so this sees what was really written rather than the
  // global. The default of -99 is a value no test here expects, so a missing key can't pass for a
  // stored one.
  static double stored(const char* key) {
    gm::ini_open("settings/Settings.ini");
    const double v = gm::ini_read_real("Settings", key, -99);
    gm::ini_close();
    return v;
  }
  // Chooses by keys: the row, Enter, the steps, Enter.
  void choose(objMainMenu& m, double row, int steps) {
    // The selection is set directly instead of being walked to. Each key then gets a frame of its
    // own, and the sign of steps picks the direction: -2 gives Enter, Left, Left, Enter.
    m.selectedOption = row;
    frame([] { key(gm::vk_enter); });
    for (int i = 0; i < std::abs(steps); ++i) frame([steps] { key(steps > 0 ? gm::vk_right : gm::vk_left); });
    frame([] { key(gm::vk_enter); });
  }
  // Rows are 20 high and each further header takes the height of one row. Row 6 in group 2,
  // counting both from 0, is thus 20 * 8 = 160 below the first row.
  static double rowTop(double index, double group) { return kFirstRowY + 20 * (index + group); }
};

TEST_F(SettingsMenu, TheFifteenItems) {
  editorSettings.backupFrequency = 60;
  editorSettings.musicVolume = 0.55;
  objMainMenu& m = optionsPage();
  const std::string volumes = " 0% 10% 20% 30% 40% 50% 60% 70% 80% 90% 100%";
  // Ten rows under four headers. Their order here gives the row numbers used throughout these
  // tests: 0 and 1 are video, 2 to 4 audio, 5 to 8 editor, and 9 the advanced section.
  const std::vector<std::string> expected = {
      "# Video",
      "??settingsResolution 0: 1280x720 1920x1080",
      "Language 0: English Spanish ??french ??german ??portuguese ??italian ??russian ??chinese ??japanese "
      "??korean",
      "# Audio",
      "??settingsMusicMode 0: ??settingsMusicModeTheme ??settingsMusicModeMedley",
      "??settingsMusicVolume 0:" + volumes,
      "Effects 0:" + volumes,
      "# ??settingsEditor",
      "??settingsAdvancedMode 1:",
      "??settingsBackupFrequency 0: off ??1min ??2min 5 minutes ??10min ??20min ??30min ??60min",
      "??settingsGrid 1:",
      "??settingsBackground 0: ??settingsBackgroundNormal ??settingsBackgroundBlack ??settingsBackgroundGray",
      "# ??settingsEditorAdvancedMode",
      "??settingsDisabledLayerMode 0: ??grayscale ??transparent ??invisible ??visible"};
  EXPECT_EQ(record(), expected);
  // This is the index of the last of the ten rows, not their number.
  EXPECT_EQ(m.optionCount, 9);
  frame();
  EXPECT_EQ(drawnTextAt(kValueX, rowTop(3, 1)), "50%");      // a hand-written 0.55
  EXPECT_EQ(drawnTextAt(kValueX, rowTop(6, 2)), "??60min");  // backups every hour
  // Advanced mode shows the same rows.
  setAdvancedMode(1);
  m.createGlobalSettingsMenu();
  EXPECT_EQ(record(), expected);
  setAdvancedMode(0);
}

TEST_F(SettingsMenu, HandEditedValuesShowAsTheNearestChoice) {
  put(data_ / "settings" / "Settings.ini",
      "[Settings]\r\nMusicVolume=3\r\nSFXVolume=-1\r\nBackgroundMode=9\r\nDisabledLayerMode=-3\r\n"
      "MusicMode=7\r\nBackupFrequency=7\r\nLanguage=42\r\n");
  // Both loaders run before the page is made, so that the page is built from the values in the
  // file just written.
  initEditorSettings();
  loadLanguage();
  objMainMenu& m = optionsPage();
  // The numbers lie outside the choices on either side: 3 shows as the top volume, -1 as the
  // lowest, 9 as the last background. A backup interval of 7 is positive but not in the table, and
  // falls back to the first entry instead of a neighbour.
  const struct {
    double row, group;
    const char* shown;
  } rows[] = {{1, 0, "??korean"},  // the loader keeps the language to the ten
              {2, 1, "??settingsMusicModeMedley"},
              {3, 1, "100%"},
              {4, 1, "0%"},
              {6, 2, "off"},
              {8, 2, "??settingsBackgroundGray"},
              {9, 3, "??grayscale"}};
  // Each row shown while another is selected, then selected and stepped both ways.
  frame();
  for (const auto& r : rows) EXPECT_EQ(drawnTextAt(kValueX, rowTop(r.row, r.group)), r.shown) << r.row;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    m.selectedOption = r.row;
    frame();
    EXPECT_EQ(drawnTextAt(kValueX, rowTop(r.row, r.group)), r.shown);
    // Enter, three steps and then Escape: the row is moved about but not confirmed, so the stored
    // interval checked at the end must survive this.
    frame([] { key(gm::vk_enter); });
    frame([] { key(gm::vk_left); });
    frame([] { key(gm::vk_right); });
    frame([] { key(gm::vk_right); });
    frame([] { key(gm::vk_escape); });
    // The next row is looked up in what its own frame draws, so each pass starts again with the
    // page in this phase and at rest.
    m.changeMenuPhase(4);
    rest(m);
  }
  // The stored interval stays in force while its row shows the first choice.
  EXPECT_EQ(editorSettings.backupFrequency, 7);
  // Neither showing the row as "off" nor stepping through it and leaving by Escape may write to
  // the file.
  EXPECT_EQ(stored("BackupFrequency"), 7);
}

TEST_F(SettingsMenu, RowSettersStoreAndApply) {
  objMainMenu& m = optionsPage();
  // Steps count choices, while value is what ends up stored. For the volume, 0.5 is choice 5, and
  // two steps left give choice 3, or 0.3. For backups, choice 3 stands for 5 minutes. One step
  // left from choice 0 of the disabled layer mode wraps round to 3.
  const struct {
    double row;
    int steps;
    const char* key;
    double value;
    const double* global;
  } cases[] = {{2, 1, "MusicMode", 1, &editorSettings.musicMode},
               {4, -2, "SFXVolume", 0.3, &editorSettings.sfxVolume},
               {6, 3, "BackupFrequency", 5, &editorSettings.backupFrequency},
               {7, 1, "Grid", 0, &editorSettings.gridEnabled},
               {8, 2, "BackgroundMode", 2, &editorSettings.backgroundDrawMode},
               {9, -1, "DisabledLayerMode", 3, &editorSettings.disabledLayerMode}};
  // These are set after the page exists, and the expected results count from them, so a row has to
  // start from the live setting when it is opened.
  editorSettings.sfxVolume = 0.5;
  editorSettings.backupFrequency = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    choose(m, c.row, c.steps);
    EXPECT_DOUBLE_EQ(*c.global, c.value);
    EXPECT_DOUBLE_EQ(stored(c.key), c.value);
  }
  // The backup row shows the chosen entry again.
  frame();
  EXPECT_EQ(drawnTextAt(kValueX, rowTop(6, 2)), "5 minutes");
}

TEST_F(SettingsMenu, MusicVolume) {
  objMainMenu& m = optionsPage();
  musicState.musicVolumeMultiplier = 0.5;
  // Returns the audio calls as "function argument argument" lines and empties the record, so that
  // each check sees just the calls made since the one before.
  const auto calls = [] {
    std::vector<std::string> out;
    for (const gm::audio::Call& c : gm::audio::record()) {
      std::string line = c.function;
      for (const V& a : c.args) line += " " + gm::string(a);
      out.push_back(line);
    }
    gm::audio::clearRecord();
    return out;
  };
  // Throws away what was recorded while the page was being set up.
  calls();
  choose(m, 3, 3);  // 0% to 30%: the menu music starts at the new gain
  EXPECT_DOUBLE_EQ(editorSettings.musicVolume, 0.3);
  EXPECT_DOUBLE_EQ(stored("MusicVolume"), 0.3);
  // Counts by prefix, so arguments at the end can be left out. The space after 13 in the searches
  // keeps a sound numbered 130 from matching.
  const auto has = [](const std::vector<std::string>& lines, const std::string& prefix) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.starts_with(prefix); });
  };
  const std::vector<std::string> started = calls();
  EXPECT_EQ(has(started, "audio_play_sound 13 "), 1);
  const std::string track = gm::string(musicState.playingMusic[1]);
  // The gain is the volume times the multiplier: 0.3 * 0.5 = 0.15 here, and 0.5 * 0.5 = 0.25 after
  // the next change.
  EXPECT_GE(has(started, "audio_sound_gain " + track + " 0.15 0"), 1);
  choose(m, 3, 2);  // 30% to 50%: the same track, louder at once
  const std::vector<std::string> louder = calls();
  EXPECT_EQ(has(louder, "audio_play_sound 13 "), 0);
  EXPECT_EQ(has(louder, "audio_sound_gain " + track + " 0.25 0"), 1);
  EXPECT_EQ(gm::string(musicState.playingMusic[1]), track);
  choose(m, 3, -5);  // to 0%: stopped and forgotten
  EXPECT_EQ(has(calls(), "audio_stop_sound " + track), 1);
  // -4 is GameMaker's noone, so the slot no longer names a track.
  EXPECT_EQ(musicState.playingMusic[1], -4);
}

TEST_F(SettingsMenu, ResolutionRow) {
  objMainMenu& m = optionsPage();
  builderView.viewX = 100;
  builderView.viewY = 50;
  // One step must reach the window, camera, application surface, GUI size and builder view
  // together, since a size left behind would put drawing and mouse positions out of step.
  choose(m, 0, 1);
  EXPECT_EQ(editorSettings.selectedResolution, 1);
  EXPECT_EQ(stored("Resolution"), 1);
  EXPECT_EQ(gm::window_get_width(), 1920);
  EXPECT_EQ(gm::window_get_height(), 1080);
  EXPECT_EQ(gm::camera_get_view_width(builderView.camera), 1920);
  EXPECT_EQ(gm::surface_get_width(gm::application_surface), 1920);
  EXPECT_EQ(gm::display_get_gui_height(), 1080);
  EXPECT_EQ(builderView.builderViewWidth, 1920);
  EXPECT_EQ(builderView.viewWidth, 960);
  EXPECT_EQ(builderView.viewHeight, 540);
  // The view grows from its top left corner, which stays put. The large window is placed again, at
  // viewY plus half of the new height: 50 + 1080 / 2 = 590.
  EXPECT_EQ(builderView.viewX, 100);
  EXPECT_EQ(builderView.viewY, 50);
  EXPECT_EQ(m.largeWindowY, 50 + 540);
}

TEST_F(SettingsMenu, ALanguageChangeRebuildsUnderTheWalk) {
  objMainMenu& m = optionsPage();
  choose(m, 1, 1);
  EXPECT_EQ(textState.language, 1);
  EXPECT_EQ(stored("Language"), 1);
  // The rebuild replaces the lists while the row is still being handled; the selection has to stay
  // on the language row and not fall back to the first.
  EXPECT_EQ(m.selectedOption, 1);
  EXPECT_EQ(gm::ds_list_find_value(m.optionHeaders, 0), V("Imagen"));
  frame();
  EXPECT_EQ(drawnTextAt(kValueX, rowTop(1, 0)), "Espanol");
  EXPECT_TRUE(drawnSelectedAt(-1, rowTop(1, 0)));
  EXPECT_EQ(m.selectedOption, 1);

  // A lost label rebuilds the record in the middle of a frame; the next
  // frame shows all of it, with the first row selected.
  gm::graphics::loseSurfaces();
  frame();
  EXPECT_EQ(m.selectedOption, 0);
  frame();
  EXPECT_EQ(drawnTextAt(kValueX, rowTop(9, 3)), "??grayscale");
  EXPECT_EQ(drawnTextAt(kValueX, rowTop(0, 0)), "1280x720");
}

}  // namespace
}  // namespace morvick
