// Test support: the main menu on its options page, at rest and fully faded
// in, with the section header and header bar sprites, and ways to see which
// text a drawn label surface holds.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/catalogue/sound_data.h"
#include "editor/common/ds_helpers.h"
#include "editor/menus/menu_test_support.h"
#include "editor/menus/settings.h"
#include "editor/menus/settings_restore.h"
#include "editor/text/language.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/system.h"
#include "platform/testing/restore.h"

namespace morvick::testsupport {

class OptionsFixture : public MenuFixture {
 protected:
  // Geometry of the page in a 1280 x 720 view with the window at rest:
  // window left 362 and top 180.
  static constexpr double kHeaderX = 407, kLabelEdge = 892, kValueX = 962, kFirstRowY = 280;
  static constexpr double kHotLeft = 407 + 200 * 0.6 / 2 + 15;  // the section header sprite is 200 wide

  void SetUp() override {
    MenuFixture::SetUp();
    std::string table;
    for (const char* line : kSprites) table += std::string(line) + "\n";
    table += "844 1 200 20 0 0\n857 1 600 8 0 0\n";
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
  }

  // A fresh main menu on the options page, reached from the main menu.
  objMainMenu& optionsPage() {
    if (menu_) gm::instance_destroy(*menu_);
    objMainMenu& m = open();
    m.changeMenuPhase(4);
    rest(m);
    return m;
  }
  static void rest(objMainMenu& m) {
    m.largeWindowMovePhase = 2;
    m.largeWindowScalePhase = 4;
    m.largeWindowY = 360;
    m.largeWindowTextAlpha = 1;
  }
  static gm::Value noRecreate() {
    return gm::method(gm::Value(), [](gm::Value&, std::span<gm::Value>) { return gm::Value(); });
  }

  // Whether a drawn label is centred on the row whose top is rowTop.
  bool onRow(const gm::graphics::DrawnPicture& p, double rowTop) const {
    const double middle = p.y + gm::surface_get_height(p.index) / 2;
    return p.surface && middle >= rowTop && middle < rowTop + menu_->distanceBetweenOptions;
  }
  // The text whose surface (in either map) was drawn with its left edge at x
  // on that row, or "" for none.
  std::string drawnTextAt(double x, double rowTop) const {
    for (const auto& p : drawn_) {
      if (!onRow(p, rowTop) || p.x != x) continue;
      for (double map : {menu_->textSurfaces, menu_->textSelectedSurfaces})
        for (gm::Value k = gm::ds_map_find_first(map); !k.isUndefined(); k = gm::ds_map_find_next(map, k))
          if (gm::ds_map_find_value(map, k) == gm::Value(p.index)) return k.asString();
    }
    return "";
  }
  // Whether a surface of the selected map was drawn at x on that row.
  bool drawnSelectedAt(double x, double rowTop) const {
    for (const auto& p : drawn_) {
      if (!onRow(p, rowTop) || (x >= 0 && p.x != x)) continue;
      const double map = menu_->textSelectedSurfaces;
      for (gm::Value k = gm::ds_map_find_first(map); !k.isUndefined(); k = gm::ds_map_find_next(map, k))
        if (gm::ds_map_find_value(map, k) == gm::Value(p.index)) return true;
    }
    return false;
  }
  static std::size_t liveSurfaces() {
    const auto& all = gm::graphics::state().surfaces;
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](const auto& s) { return !!s; }));
  }
  // The gain that each play of the sound was set to, in order.
  static std::vector<double> gainsOf(double sound) {
    std::vector<double> gains;
    bool next = false;
    for (const gm::audio::Call& c : gm::audio::record()) {
      if (c.function == "audio_play_sound") next = c.args.at(0) == gm::Value(sound);
      if (next && c.function == "audio_sound_gain") {
        gains.push_back(c.args.at(1).asReal());
        next = false;
      }
    }
    return gains;
  }
};

// The options page over the settings as the editor loads them when it
// starts: the sandbox's translation file, the resolutions and the stored
// settings, with the music silent.
class SettingsFixture : public OptionsFixture {
 protected:
  // After the test has written its translation file.
  void loadSettings() {
    std::filesystem::copy_file(program_ / "Font" / "Sans.ttf", program_ / "Font" / "Prototype_Kelt.ttf");
    loadLanguage();
    textState.language = 0;
    initLanguage(0);
    initResolutions();
    initEditorSettings();
    builderView.camera = -4;
    editorSettings.musicVolume = 0;
    musicState.playingMusic = {-4, -4};
  }
  void TearDown() override {
    dsMapDestroySafe(textState.languageTranslationIDs);
    musicState.playingMusic = {-4, -4};
    OptionsFixture::TearDown();
  }
  // The settings read and changed here are the editor's for every later
  // test (advanced mode adds rows to the menus): they go back as found.
  SettingsRestore settings_;
};

}  // namespace morvick::testsupport
