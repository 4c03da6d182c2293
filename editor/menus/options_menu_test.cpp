#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/catalogue/sound_data.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/options_test_support.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/system.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using V = gm::Value;

class OptionsMenu : public testsupport::OptionsFixture {
 protected:
  V getter(double value) {
    return gm::method(V(), [value](V&, std::span<V>) { return V(value); });
  }
  V setter() {
    auto* calls = &calls_;
    return gm::method(V(), [calls](V&, std::span<V> args) {
      calls->push_back(args.empty() ? V() : args[0]);
      return V();
    });
  }
  V choiceRow(const std::string& label, double value, int count) {
    std::vector<V> row{label, 0, getter(value), setter()};
    for (int i = 0; i < count; ++i) row.emplace_back(label + " " + std::to_string(i));
    return V::array(std::move(row));
  }
  V switchRow(const std::string& label, bool on) {
    return V::array({label, 1, getter(on ? 1 : 0), setter()});
  }
  static double rowTop(double index, double group = 0) {
    return kFirstRowY + 20 * (index + group);  // one empty row after each group
  }
  std::vector<V> calls_;
};

TEST_F(OptionsMenu, BuildingTheRecord) {
  objMainMenu& m = optionsPage();
  m.createOptionsMenu(noRecreate(), {});
  EXPECT_EQ(m.optionCount, -1);
  EXPECT_EQ(m.selectedOption, 0);
  EXPECT_EQ(gm::ds_list_size(m.optionHeaders) + gm::ds_list_size(m.optionHeaderContent), 0);
  EXPECT_EQ(gm::ds_map_size(m.textSurfaces) + gm::ds_map_size(m.textSelectedSurfaces), 0);

  // Sections of 3, 3 and 2 rows; a header straight after another; a shared
  // label; two switches sharing "on" and "off".
  const std::vector<V> items{"Video",
                             choiceRow("A", 0, 2),
                             switchRow("Same", true),
                             switchRow("Same", false),
                             "Empty",
                             "Audio",
                             choiceRow("B", 0, 2),
                             choiceRow("C", 0, 2),
                             V::array({"D", 1, getter(0), setter(), "ignored"}),
                             "Editor",
                             choiceRow("E", 0, 1),
                             choiceRow("F", 0, 1)};
  m.selectedOption = 5;
  m.optionsMenuSelectingOption = true;
  m.optionsMenuOptionOffset = 3;
  m.createOptionsMenu(noRecreate(), items);
  EXPECT_EQ(m.optionCount, 7);
  EXPECT_EQ(m.selectedOption, 0);
  EXPECT_TRUE(m.optionsMenuSelectingOption);  // the engine's state is the engine's
  EXPECT_EQ(m.optionsMenuOptionOffset, 3);
  ASSERT_EQ(gm::ds_list_size(m.optionHeaders), 4);
  const double sizes[] = {3, 0, 3, 2};
  for (double h = 0; h < 4; ++h) {
    EXPECT_TRUE(gm::ds_list_is_list(m.optionHeaderContent, h));
    EXPECT_EQ(gm::ds_list_size(gm::ds_list_find_value(m.optionHeaderContent, h).asReal()), sizes[int(h)]);
  }
  // The row arrays are the caller's own.
  EXPECT_EQ(gm::ds_list_find_value(gm::ds_list_find_value(m.optionHeaderContent, 0).asReal(), 1).identity(),
            items[2].identity());
  // Headers only in the normal map; one surface per text and map.
  for (const char* header : {"Video", "Empty", "Audio", "Editor"}) {
    EXPECT_TRUE(gm::ds_map_exists(m.textSurfaces, header));
    EXPECT_FALSE(gm::ds_map_exists(m.textSelectedSurfaces, header));
  }
  EXPECT_FALSE(gm::ds_map_exists(m.textSurfaces, "ignored"));
  // Labels A Same B C D E F, choices A0 A1 B0 B1 C0 C1 E0 F0, and "on"/"off".
  EXPECT_EQ(gm::ds_map_size(m.textSelectedSurfaces), 7 + 8 + 2);
  EXPECT_EQ(gm::ds_map_size(m.textSurfaces), 4 + 7 + 8 + 2);

  // The second row of the second filled section is row 4: hovering it selects it.
  m.optionsMenuSelectingOption = false;
  m.optionsMenuOptionOffset = 0;
  frame([] { mouse(700, rowTop(4, 2) + 5); });
  EXPECT_EQ(m.selectedOption, 4);

  // A shorter rebuild leaves nothing of the first: no surface, list or row.
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  m.createOptionsMenu(
      noRecreate(),
      {"Video",
       V::array({"Kept", 1, gm::method(V(), [alive](V&, std::span<V>) { return V(1); }), setter()})});
  alive.reset();
  const std::size_t lists = gm::liveListCount(), surfaces = liveSurfaces();
  m.createOptionsMenu(noRecreate(), {"Video", choiceRow("Z", 0, 1)});
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(gm::liveListCount(), lists);
  // Seven surfaces ("Video", and "Kept", "on", "off" in both maps) became five.
  EXPECT_EQ(liveSurfaces(), surfaces - 2);
  EXPECT_EQ(m.optionCount, 0);
  EXPECT_EQ(gm::ds_map_size(m.textSurfaces), 3);
}

TEST_F(OptionsMenu, ScriptedFrames) {
  using Input = std::function<void()>;
  const Input enter = [] { key(gm::vk_enter); }, right = [] { key(gm::vk_right); },
              left = [] { key(gm::vk_left); }, escape = [] { key(gm::vk_escape); };
  const double y = rowTop(0) + 5;
  const Input clickLast = [y] { click(700, y); };
  const Input rightClick = [y] {
    mouse(700, y);
    gm::input::mouseButton(gm::mb_right, true);
  };
  struct Case {
    const char* name;
    bool isSwitch;
    double value;
    std::vector<Input> frames;
    std::vector<V> calls;
    bool selectSound;  // the option select sound played at all
  };
  const std::vector<Case> cases = {
      {"keys: Enter Right Right Enter", false, 3, {enter, right, right, enter}, {5}, true},
      {"keys: back where it started", false, 3, {enter, right, left, enter}, {}, true},
      {"keys: six Rights go round",
       false,
       3,
       {enter, right, right, right, right, right, right, enter},
       {3},
       true},
      {"left click on the last choice", false, 5, {clickLast}, {0}, false},
      {"right click on the first choice", false, 0, {rightClick}, {5}, false},
      {"switch: Enter Left Enter", true, 1, {enter, left, enter}, {0}, true},
      {"Escape while choosing", false, 3, {enter, right, escape}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls_.clear();
    objMainMenu& m = optionsPage();
    m.createOptionsMenu(noRecreate(),
                        {"Group", c.isSwitch ? switchRow("Row", c.value > 0) : choiceRow("Row", c.value, 6),
                         choiceRow("Other", 0, 2)});
    frame();
    played();
    std::vector<double> sounds;
    for (const Input& in : c.frames) {
      frame(in);
      for (double s : played()) sounds.push_back(s);
    }
    EXPECT_EQ(calls_, c.calls);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 16) > 0, c.selectSound);
    EXPECT_FALSE(m.optionsMenuSelectingOption);
    EXPECT_EQ(m.optionsMenuOptionOffset, 0);
  }
}

TEST_F(OptionsMenu, ChoosingShowsThePendingValueAndHoverWaits) {
  objMainMenu& m = optionsPage();
  musicState.sfxVolumeMultiplier = 0.6;
  const std::string sfx = getTranslation("settingsSFXVolume");
  m.createOptionsMenu(noRecreate(),
                      {"Group", choiceRow("Row", 1, 3), switchRow("Switch", true), choiceRow(sfx, 5, 11)});
  frame();
  EXPECT_EQ(drawnTextAt(kValueX, rowTop(0)), "Row 1");
  EXPECT_TRUE(drawnSelectedAt(-1, rowTop(0)));  // the selected label
  frame([] { key(gm::vk_enter); });
  frame([] { key(gm::vk_left); });
  frame([] { key(gm::vk_left); });
  frame();  // a step shows from the next frame on
  // Choosing: the value in the selected look, the label in the normal one.
  EXPECT_EQ(drawnTextAt(kValueX, rowTop(0)), "Row 2");
  EXPECT_TRUE(drawnSelectedAt(kValueX, rowTop(0)));
  EXPECT_EQ(drawnTextAt(kValueX, rowTop(1)), "??on");
  // Hovering another row while choosing neither selects it nor sounds.
  played();
  frame([] { mouse(700, rowTop(2) + 3); });
  EXPECT_EQ(m.selectedOption, 0);
  EXPECT_TRUE(played().empty());
  // Escape drops the pending choice.
  frame([] { key(gm::vk_escape); });
  EXPECT_TRUE(calls_.empty());

  // The sound-effect row plays the candidate volume before applying it.
  objMainMenu& n = optionsPage();
  n.createOptionsMenu(noRecreate(),
                      {"Group", choiceRow("Row", 1, 3), switchRow("Switch", true), choiceRow(sfx, 5, 11)});
  n.selectedOption = 2;
  frame([] { key(gm::vk_enter); });
  gm::audio::clearRecord();
  frame([] { key(gm::vk_right); });
  EXPECT_EQ(gainsOf(4), std::vector<double>{0.6 * musicState.sfxVolumeMultiplier});
  EXPECT_TRUE(calls_.empty());
  frame([] { key(gm::vk_enter); });
  EXPECT_EQ(calls_, std::vector<V>{6});
  // A click steps and applies at once, at the same preview gain.
  calls_.clear();
  gm::audio::clearRecord();
  frame([] { click(700, rowTop(2) + 3); });
  EXPECT_EQ(gainsOf(4), std::vector<double>{0.6 * musicState.sfxVolumeMultiplier});
  EXPECT_EQ(calls_, std::vector<V>{6});
  EXPECT_NE(std::find(console_.begin(), console_.end(), "0.36"), console_.end());
}

TEST_F(OptionsMenu, RowsAndStripes) {
  objMainMenu& m = optionsPage();
  m.createOptionsMenu(noRecreate(), {"One", choiceRow("A", 0, 1), choiceRow("B", 0, 1), choiceRow("C", 0, 1),
                                     "Two", choiceRow("D", 0, 1), choiceRow("E", 0, 1)});
  frame();
  const auto bars = drawsOf(857);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].y, rowTop(0));
  EXPECT_EQ(bars[1].y, rowTop(3, 1));  // one empty row between the groups
  EXPECT_EQ(bars[0].x, kHeaderX);
  // Draw the page again onto black and read the stripe column.
  const double target = blackTarget(1280, 720);
  const platform_testing::AtScopeEnd cleanUp([&] { gm::surface_free(target); });
  m.menuHandleOptions();
  gm::surface_reset_target();
  const auto& image = pixels(target);
  const double striped[] = {rowTop(0), rowTop(2), rowTop(3, 1)}, plain[] = {rowTop(1), rowTop(4, 1)};
  const auto at = [&](double top) { return image.at(int(kLabelEdge - 250), int(top + 10)); };
  for (double top : striped) EXPECT_NE(at(top), at(rowTop(1))) << top;
  for (double top : plain) EXPECT_EQ(at(top), at(rowTop(1))) << top;
}

// A header label lost with its surface rebuilds the page; the walk ends with
// the vertical alignment given back.
TEST_F(OptionsMenu, ALostHeaderLabelRebuildsThePage) {
  objMainMenu& m = optionsPage();
  const std::vector<V> items{"One", choiceRow("A", 0, 1)};
  const V rebuild = gm::method(V(), [&](V&, std::span<V>) {
    m.createOptionsMenu(rebuild, items);
    return V();
  });
  m.createOptionsMenu(rebuild, items);
  const auto builds = m.optionsMenuBuilds;
  frame();
  // Lost between frames, where the page's own readiness check cannot see it.
  gm::surface_free(gm::ds_map_find_value(m.textSurfaces, "One").asReal());
  m.menuHandleOptions();
  EXPECT_EQ(m.optionsMenuBuilds, builds + 1);
  EXPECT_EQ(gm::draw_get_valign(), gm::fa_top);
}

TEST_F(OptionsMenu, HitTestRectangle) {
  objMainMenu& m = optionsPage();
  const double top = 100, x2 = 500 + 400;
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{kHotLeft, top, true},          {x2, top + 19, true},       {kHotLeft - 1, top + 5, false},
               {x2 + 1, top + 5, false},       {kHotLeft, top - 1, false}, {kHotLeft, top + 20, false},
               {kHeaderX + 60, top + 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    gm::input::mouseMove(c.x, c.y);
    gm::input::updateMouse();
    m.usingMouse = true;
    EXPECT_EQ(m.menuSettingsMouseOnSetting(kHeaderX, 500, top, 20), c.inside);
    // Adjacent rows never both answer.
    EXPECT_FALSE(m.menuSettingsMouseOnSetting(kHeaderX, 500, top, 20) &&
                 m.menuSettingsMouseOnSetting(kHeaderX, 500, top + 20, 20));
    m.usingMouse = false;
    EXPECT_FALSE(m.menuSettingsMouseOnSetting(kHeaderX, 500, top, 20));
  }
}

}  // namespace
}  // namespace morvick
