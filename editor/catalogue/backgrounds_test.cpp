/*
 * Checks the background table and the choice made from it, running initThemes and initBackgrounds
 * before each test. The table is tested by shape and totals, then value by value, then for new
 * arrays after a rebuild; the last test walks through themeCatalogue.phaseIDs and compares the set
 * and scrolling chosen. The fixture works on the global editorSettings, textState and
 * themeCatalogue, so each test depends on SetUp to put them in order.
 */
#include "editor/catalogue/backgrounds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;

// The sprites of a layer set, front first.
std::string sprites(const Value& set) {
  // Every number is followed by a space, the last one included, so expected strings end in a space
  // too, as in "777 779 780 ".
  std::string s;
  for (const Value& layer : set.elements())
    s += std::to_string(static_cast<int>(layer.at(std::size_t{0}).asReal())) + " ";
  return s;
}

class Backgrounds : public ::testing::Test {
 protected:
  void SetUp() override {
    editorSettings.advancedMode = 1;  // "BONUS" in the lists too
    textState.strings = gm::ds_map_create();
    initThemes();
    initBackgrounds();
  }
  // The strings map is a handle that has to be destroyed by hand. The theme tables stay, since the
  // next SetUp builds them again.
  void TearDown() override {
    editorSettings.advancedMode = 0;
    gm::ds_map_destroy(textState.strings);
  }
};

TEST_F(Backgrounds, TableShape) {
  ASSERT_EQ(themeCatalogue.backgroundInfo.arrayLength(), 6u);
  // Sets per theme. The 0 for theme 2 is never compared, because its entry holds layers directly
  // and takes the other branch; that one set makes the total 3 + 2 + 1 + 4 + 4 + 3 = 17.
  const std::size_t setCounts[] = {3, 2, 0, 4, 4, 3};
  std::size_t sets = 0, layers = 0;
  for (std::size_t t = 0; t < 6; ++t) {
    std::vector<Value> themeSets;
    if (t == 2) {
      themeSets.push_back(themeCatalogue.backgroundInfo.at(t));  // the entry is its one set
    } else {
      ASSERT_EQ(themeCatalogue.backgroundInfo.at(t).arrayLength(), setCounts[t]) << t;
      themeSets = themeCatalogue.backgroundInfo.at(t).elements();
    }
    for (const Value& set : themeSets) {
      ++sets;
      // Starts again for each set, so each layer is held against the one before it: 0.85, 0.85,
      // 0.9 passes, while 0.9, 0.85 fails.
      double factor = 0;
      for (const Value& layer : set.elements()) {
        ++layers;
        ASSERT_EQ(layer.arrayLength(), 3u);
        EXPECT_EQ(layer.at(std::size_t{1}).asReal(), 0);
        EXPECT_GE(layer.at(std::size_t{2}).asReal(), factor) << "factors never fall along a set";
        factor = layer.at(std::size_t{2}).asReal();
      }
      EXPECT_EQ(factor, 1) << "the back layer is fixed to the view";
    }
  }
  EXPECT_EQ(sets, 17u);
  // The layers by theme are 15, 7, 3, 18, 16 and 14, which add up to 73; adding or dropping a
  // layer means changing this total.
  EXPECT_EQ(layers, 73u);
  EXPECT_EQ(sprites(themeCatalogue.backgroundInfo.at(std::size_t{5}).at(std::size_t{1})),
            "881 141 207 802 211 725 138 ");
  EXPECT_EQ(themeCatalogue.backgroundInfo.at(std::size_t{0})
                .at(std::size_t{2})
                .at(std::size_t{0})
                .at(std::size_t{2})
                .asReal(),
            0.805);
}

TEST_F(Backgrounds, WholeTable) {
  // A second copy of the table in plain numbers, so that a mistyped sprite or factor shows up even
  // when order and totals still hold. An intended change to the table has to be made here as well.
  struct Set {
    std::size_t theme;
    int set;                                     // -1: the theme's entry is its one set
    std::vector<std::pair<int, double>> layers;  // sprite, factor; front first
  };
  const Set table[] = {
      {0, 0, {{748, 0.73}, {749, 0.87}, {750, 0.93}, {751, 1}}},
      {0, 1, {{753, 0.73}, {754, 0.79}, {755, 0.88}, {757, 0.93}, {758, 0.96}, {760, 1}}},
      {0, 2, {{764, 0.805}, {765, 0.87}, {767, 0.93}, {768, 0.96}, {769, 1}}},
      {1, 0, {{773, 0.85}, {775, 0.9}, {190, 0.95}, {269, 1}}},
      {1, 1, {{891, 0.85}, {862, 0.93}, {880, 1}}},
      {2, -1, {{777, 0.8}, {779, 0.9}, {780, 1}}},
      {3, 0, {{782, 0.75}, {783, 0.85}, {784, 0.925}, {785, 0.96}, {786, 1}}},
      {3, 1, {{787, 0.75}, {788, 0.85}, {789, 0.96}, {791, 0.98}, {793, 1}}},
      {3, 2, {{794, 1}, {795, 1}, {796, 1}}},
      {3, 3, {{797, 0.75}, {798, 0.85}, {799, 0.96}, {800, 0.98}, {801, 1}}},
      {4, 0, {{803, 0.85}, {805, 0.925}, {807, 0.96}, {808, 1}}},
      {4, 1, {{810, 0.85}, {813, 0.925}, {814, 0.96}, {815, 1}}},
      {4, 2, {{816, 0.85}, {818, 0.9}, {819, 0.95}, {820, 1}}},
      {4, 3, {{821, 0.85}, {822, 0.9}, {823, 0.95}, {824, 1}}},
      {5, 0, {{157, 0.85}, {900, 0.93}, {970, 1}}},
      {5, 1, {{881, 0.85}, {141, 0.85}, {207, 0.9}, {802, 0.9}, {211, 0.95}, {725, 0.95}, {138, 1}}},
      {5, 2, {{960, 0.85}, {417, 0.93}, {262, 1}, {914, 1}}},
  };
  for (const Set& expected : table) {
    SCOPED_TRACE(std::to_string(expected.theme) + " set " + std::to_string(expected.set));
    const Value& entry = themeCatalogue.backgroundInfo.at(expected.theme);
    const Value set = expected.set < 0 ? entry : entry.at(static_cast<std::size_t>(expected.set));
    ASSERT_EQ(set.arrayLength(), expected.layers.size());
    for (std::size_t i = 0; i < expected.layers.size(); ++i) {
      EXPECT_EQ(set.at(i).at(std::size_t{0}).asReal(), expected.layers[i].first) << i;
      EXPECT_EQ(set.at(i).at(std::size_t{2}).asReal(), expected.layers[i].second) << i;
    }
  }
}

TEST_F(Backgrounds, EveryBuilderStartMakesNewArrays) {
  // Kept across the rebuild, so that the old set's identity and sprites can both be held against
  // the new one's.
  const Value before = themeCatalogue.backgroundInfo.at(std::size_t{0}).at(std::size_t{0});
  EXPECT_EQ(getBackgroundInfoArray(0, 0).identity(), before.identity());  // shared, not copied
  initBackgrounds();
  EXPECT_EQ(themeCatalogue.backgroundInfo.arrayLength(), 6u);
  EXPECT_NE(getBackgroundInfoArray(0, 0).identity(), before.identity());
  EXPECT_EQ(sprites(getBackgroundInfoArray(0, 0)), sprites(before));
}

TEST_F(Backgrounds, ChoicePerThemeAndPhase) {
  // The set (by its front sprite) and the scrolling of every offered phase.
  const std::map<std::string, std::pair<int, double>> special = {
      {"0 CHASE", {753, 0}},     {"0 TEMPLE", {764, 0}},   {"1 DEEPCAVE", {891, 0}},
      {"3 ASCENT", {787, 1}},    {"3 FREEFALL", {797, 1}}, {"4 ZIGZAGUPDOWN", {810, 0}},
      {"4 ZIGZAGUP", {816, 1}},  {"4 SPIRE", {821, 1}},    {"5 DPADS", {881, 0}},
      {"5 MAINFRAME", {960, 0}},
  };
  // The front sprite of each theme's default set, by theme number. The seventeen sets all start
  // with a different sprite, so the front one is enough to tell which was chosen.
  const int defaults[] = {748, 773, 777, 782, 803, 157};
  for (int t = 0; t < 6; ++t) {
    for (std::size_t p = 0; p < themeCatalogue.phaseIDs.at(static_cast<std::size_t>(t)).arrayLength(); ++p) {
      // Theme and word joined as in the map above: theme 4 with SPIRE gives "4 SPIRE", so sprite
      // 821 and vertical 1 are expected, while an unlisted word expects the theme's default and 0.
      const std::string key =
          std::to_string(t) + " " + themeCatalogue.phaseIDs.at(static_cast<std::size_t>(t)).at(p).asString();
      const auto it = special.find(key);
      const int front = it == special.end() ? defaults[t] : it->second.first;
      const double vertical = it == special.end() ? 0 : it->second.second;
      const Value set = getBackgroundInfoArray(t, p);
      EXPECT_EQ(set.at(std::size_t{0}).at(std::size_t{0}).asReal(), front) << key;
      EXPECT_EQ(getBackgroundUsesVerticalScrolling(t, p), vertical) << key;
    }
  }
  // Theme 2 never reads its phase.
  EXPECT_EQ(sprites(getBackgroundInfoArray(2, 40)), "777 779 780 ");
  EXPECT_EQ(getBackgroundUsesVerticalScrolling(2, 40), 0);
}

}  // namespace
}  // namespace morvick
