#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/themes.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/options_test_support.h"
#include "editor/menus/settings.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/window.h"

namespace morvick {
namespace {

// The older page hosted on the settings phase in place of the options page,
// at the large window's resting place.
class OlderSettingsPage : public testsupport::OptionsFixture {
 protected:
  static constexpr double kLeft = 362, kTop = 180, kValueStart = kLeft + 550;
  static constexpr double kVideoRow = kTop + 100, kEditorRow = kTop + 150;

  void SetUp() override {
    OptionsFixture::SetUp();
    initResolutions();
    initEditorSettings();
    builderView.camera = -4;
    editorSettings.advancedMode = 0;
    menuPages.options = [](objMainMenu& m) { m.menuHandleSettings(640, 360); };
  }
  objMainMenu& page() {
    objMainMenu& m = optionsPage();
    frame();
    return m;
  }
  // The index in outlinedTextSurfaces of the label drawn at x on the row.
  double labelAt(double x, double rowTop) const {
    for (const auto& p : drawn_) {
      if (!p.surface || p.x != x) continue;
      const double middle = p.y + gm::surface_get_height(p.index) / 2;
      if (middle < rowTop || middle >= rowTop + 20) continue;
      const auto& labels = menu_->outlinedTextSurfaces.elements();
      for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == gm::Value(p.index)) return static_cast<double>(i);
    }
    return -1;
  }
  static double stored(const char* key) {
    gm::ini_open("settings/Settings.ini");
    const double v = gm::ini_read_real("Settings", key, -99);
    gm::ini_close();
    return v;
  }
};

TEST_F(OlderSettingsPage, LabelsAndSelection) {
  objMainMenu& m = page();
  // Title, two headers, then pairs: the resolution row, two sizes, the
  // advanced row, "on" and "off".
  EXPECT_EQ(m.outlinedTextSurfaces.arrayLength(), 15u);
  EXPECT_EQ((std::vector<double>{m.settingsVideoSurfacesArrayStart, m.settingsResolutionSurfacesArrayStart,
                                 m.settingsEditorSurfacesArrayStart, m.settingsValueSurfacesArrayStart}),
            (std::vector<double>{3, 5, 9, 11}));
  for (const gm::Value& s : m.outlinedTextSurfaces.elements()) EXPECT_TRUE(gm::surface_exists(s.asReal()));
  EXPECT_EQ(labelAt(kValueStart, kVideoRow), 6);    // 1280x720, highlighted: the row is selected
  EXPECT_EQ(labelAt(kValueStart, kEditorRow), 13);  // "off", normal

  struct Step {
    std::vector<int> keys;
    double selected;
  } steps[] = {{{gm::vk_down}, 1}, {{gm::vk_down}, 0}, {{gm::vk_up}, 1}, {{gm::vk_up, gm::vk_down}, 0}};
  for (const Step& s : steps) {
    frame([&] {
      for (int k : s.keys) key(k);
    });
    EXPECT_EQ(m.settingsSelectedSetting, s.selected);
  }
  // The mouse selects the row under it, only while it is in use.
  frame([] { mouse(700, kEditorRow + 5); });
  EXPECT_EQ(m.settingsSelectedSetting, 1);
  EXPECT_EQ(labelAt(kValueStart, kEditorRow), 14);
  frame([] { key(gm::vk_up); });
  EXPECT_EQ(m.settingsSelectedSetting, 0);
  frame();  // a key put the mouse out of use: hovering selects nothing
  EXPECT_EQ(m.settingsSelectedSetting, 0);

  // Lost labels are made again before the page reads them.
  gm::graphics::loseSurfaces();
  frame();
  for (const gm::Value& s : m.outlinedTextSurfaces.elements()) EXPECT_TRUE(gm::surface_exists(s.asReal()));
}

TEST_F(OlderSettingsPage, RowsActAndShowTheNewValueOneStepLater) {
  objMainMenu& m = page();
  builderView.viewY = 10;
  const struct { double resolution, width, label; } turns[] = {{1, 1920, 8}, {0, 1280, 6}, {1, 1920, 8}};
  for (const auto& t : turns) {
    frame([] { key(gm::vk_enter); });
    EXPECT_EQ(editorSettings.selectedResolution, t.resolution);
    EXPECT_EQ(stored("Resolution"), t.resolution);
    EXPECT_EQ(gm::window_get_width(), t.width);
    EXPECT_EQ(m.largeWindowY, gm::round(10 + builderView.builderViewHeight / 2));
    EXPECT_NE(labelAt(kValueStart, kVideoRow), t.label);  // still the value before
    frame();
    EXPECT_EQ(labelAt(kValueStart, kVideoRow), t.label);
  }
  // The advanced row, clicked while the resolution row is selected: the
  // hover selects it first, so one click acts.
  EXPECT_EQ(m.settingsSelectedSetting, 0);
  frame([] { click(700, kEditorRow + 5); });
  EXPECT_EQ(editorSettings.advancedMode, 1);
  EXPECT_EQ(stored("AdvancedMode"), 1);
  EXPECT_EQ(themeCatalogue.phaseIDs.at(std::size_t{0}).arrayLength(), 4u);  // the themes were rebuilt: BONUS
  EXPECT_EQ(labelAt(kValueStart, kEditorRow), 14);                          // "off" still
  frame();
  EXPECT_EQ(labelAt(kValueStart, kEditorRow), 12);  // "on", highlighted
  frame([] { key(gm::vk_enter); });
  EXPECT_EQ(editorSettings.advancedMode, 0);
  EXPECT_EQ(stored("AdvancedMode"), 0);
  EXPECT_EQ(editorSettings.selectedResolution, 1);  // Enter acted on the selected row only
}

}  // namespace
}  // namespace morvick
