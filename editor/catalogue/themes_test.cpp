#include "editor/catalogue/themes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/common/debug_print.h"
#include "editor/common/settings_values.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

using gm::Value;

// Every theme and phase key has a text of its own except "vadudiviPhaseMouth",
// which the language lacks.
const char* const kKeys[] = {"zozazarOzerevUpper",
                             "vadudiviUpper",
                             "vazazidorUpper",
                             "zezeziduzUpper",
                             "revurazaUpper",
                             "rovarorevUpper",
                             "watergravUpper",
                             "dustriaUpper",
                             "pyramidUpper",
                             "finalZoneUpper",
                             "zozazarOzerevPhaseOpen",
                             "zozazarOzerevPhaseChase",
                             "zozazarOzerevPhaseTemple",
                             "zozazarOzerevPhaseMiniboss",
                             "zozazarOzerevPhaseBoss",
                             "vadudiviPhaseCrystalZone",
                             "vadudiviPhaseDeepcave",
                             "vadudiviPhaseMiniboss",
                             "vadudiviPhaseBoss",
                             "vazazidorPhaseStairs",
                             "vazazidorPhasePuzzle",
                             "vazazidorPhaseGate",
                             "vazazidorPhaseFoyer",
                             "vazazidorPhaseClockTowerLeft",
                             "vazazidorPhaseClockTowerRight",
                             "vazazidorPhaseMiniboss",
                             "vazazidorPhaseBoss",
                             "zezeziduzPhaseRooftops",
                             "zezeziduzPhaseAscent",
                             "zezeziduzPhaseRest",
                             "zezeziduzPhaseFreefall",
                             "zezeziduzPhaseOpen",
                             "zezeziduzPhaseMiniboss",
                             "zezeziduzPhaseBoss",
                             "revurazaPhaseLeftRightFlat",
                             "revurazaPhaseZigZagUpDown",
                             "revurazaPhaseZigZagUp",
                             "revurazaPhaseSpire",
                             "revurazaPhaseMiniboss",
                             "revurazaPhaseBoss",
                             "rovarorevPhaseZigZag",
                             "rovarorevPhaseDPads",
                             "rovarorevPhaseMainFrame",
                             "rovarorevPhaseMiniboss",
                             "rovarorevPhaseBoss",
                             "phaseBonus"};

class Themes : public ::testing::Test {
 protected:
  void SetUp() override {
    textState.strings = gm::ds_map_create();
    for (const char* k : kKeys) gm::ds_map_add(textState.strings, k, std::string("T:") + k);
    editorSettings.advancedMode = 0;
    debug = false;
    std::vector<Value> maps;
    for (int i = 0; i < 10; ++i) maps.emplace_back(gm::ds_map_create());
    themeCatalogue.phases = Value::array(std::move(maps));
    initThemes();
  }
  void TearDown() override {
    for (const Value& m : themeCatalogue.phases.elements()) gm::ds_map_destroy(m.asReal());
    gm::ds_map_destroy(textState.strings);
    editorSettings.advancedMode = 0;
    debug = false;
    if (themeCatalogue.debugPhaseDataMap >= 0) gm::ds_map_destroy(themeCatalogue.debugPhaseDataMap);
    themeCatalogue.debugPhaseDataMap = -1;
  }
  static std::string list(double theme) {
    std::string s;
    for (const Value& w : themeCatalogue.phaseIDs.at(theme).elements())
      s += (s.empty() ? "" : " ") + w.asString();
    return s;
  }
  // The name map as "word=name" in the map's own key order is not fixed, so by the table's words.
  static std::string names(double theme, std::initializer_list<const char*> words) {
    std::string s;
    const double map = themeCatalogue.phases.at(theme).asReal();
    for (const char* w : words) s += std::string(w) + "=" + gm::string(gm::ds_map_find_value(map, w)) + " ";
    return s;
  }
};

TEST_F(Themes, TableInBothModes) {
  struct Theme {
    const char* id;
    const char* upper;
    const char* list;
    std::vector<std::pair<const char*, const char*>> names;  // word -> key
  };
  const Theme table[] = {
      {"BURNING_TEMPLE",
       "T:zozazarOzerevUpper",
       "OPEN CHASE TEMPLE",
       {{"OPEN", "zozazarOzerevPhaseOpen"},
        {"CHASE", "zozazarOzerevPhaseChase"},
        {"TEMPLE", "zozazarOzerevPhaseTemple"},
        {"MINIBOSS", "zozazarOzerevPhaseMiniboss"},
        {"BOSS", "zozazarOzerevPhaseBoss"}}},
      {"VADUDIVI",
       "T:vadudiviUpper",
       "MOUTH CRYSTAL_ZONE DEEPCAVE",
       {{"MOUTH", "??vadudiviPhaseMouth"},
        {"CRYSTAL_ZONE", "vadudiviPhaseCrystalZone"},
        {"DEEPCAVE", "vadudiviPhaseDeepcave"},
        {"MINIBOSS", "vadudiviPhaseMiniboss"},
        {"BOSS", "vadudiviPhaseBoss"}}},
      {"VAZAZIDOR",
       "T:vazazidorUpper",
       "STAIRS PUZZLE CLOCK_TOWER_LEFT CLOCK_TOWER_RIGHT",
       {{"STAIRS", "vazazidorPhaseStairs"},
        {"PUZZLE", "vazazidorPhasePuzzle"},
        {"GATE", "vazazidorPhaseGate"},
        {"FOYER", "vazazidorPhaseFoyer"},
        {"CLOCK_TOWER_LEFT", "vazazidorPhaseClockTowerLeft"},
        {"CLOCK_TOWER_RIGHT", "vazazidorPhaseClockTowerRight"},
        {"MINIBOSS", "vazazidorPhaseMiniboss"},
        {"BOSS", "vazazidorPhaseBoss"}}},
      {"ZEZEZIDUZ",
       "T:zezeziduzUpper",
       "ROOFTOPS ASCENT FREEFALL OPEN",
       {{"ROOFTOPS", "zezeziduzPhaseRooftops"},
        {"ASCENT", "zezeziduzPhaseAscent"},
        {"REST", "zezeziduzPhaseRest"},
        {"FREEFALL", "zezeziduzPhaseFreefall"},
        {"OPEN", "zezeziduzPhaseOpen"},
        {"MINIBOSS", "zezeziduzPhaseMiniboss"},
        {"BOSS", "zezeziduzPhaseBoss"}}},
      {"REVURAZA",
       "T:revurazaUpper",
       "LEFTRIGHTFLAT ZIGZAGUPDOWN ZIGZAGUP SPIRE",
       {{"LEFTRIGHTFLAT", "revurazaPhaseLeftRightFlat"},
        {"ZIGZAGUPDOWN", "revurazaPhaseZigZagUpDown"},
        {"ZIGZAGUP", "revurazaPhaseZigZagUp"},
        {"SPIRE", "revurazaPhaseSpire"},
        {"MINIBOSS", "revurazaPhaseMiniboss"},
        {"BOSS", "revurazaPhaseBoss"}}},
      {"ROVAROREV",
       "T:rovarorevUpper",
       "ZIGZAG DPADS MAINFRAME",
       {{"ZIGZAG", "rovarorevPhaseZigZag"},
        {"DPADS", "rovarorevPhaseDPads"},
        {"MAINFRAME", "rovarorevPhaseMainFrame"},
        {"MINIBOSS", "rovarorevPhaseMiniboss"},
        {"BOSS", "rovarorevPhaseBoss"}}},
      {"WATERGRAV", "T:watergravUpper", "", {}},
      {"DUSTRIA", "T:dustriaUpper", "", {}},
      {"PYRAMID", "T:pyramidUpper", "", {}},
      {"FINAL_ZONE", "T:finalZoneUpper", "", {}},
  };
  for (double mode : {0.0, 1.0}) {
    editorSettings.advancedMode = mode;
    initThemes();
    EXPECT_EQ(themeCatalogue.themeCount, 6);
    ASSERT_EQ(themeCatalogue.themeID.arrayLength(), 10u);
    for (std::size_t t = 0; t < 10; ++t) {
      SCOPED_TRACE(std::string(table[t].id) + (mode > 0 ? " advanced" : " basic"));
      const bool offered = t < 6;
      EXPECT_EQ(themeCatalogue.themeID.at(t).asString(), table[t].id);
      EXPECT_EQ(themeCatalogue.themeNameUpper.at(t).asString(), table[t].upper);
      EXPECT_EQ(list(t), std::string(table[t].list) + (offered && mode > 0 ? " BONUS" : ""));
      const double map = themeCatalogue.phases.at(t).asReal();
      EXPECT_EQ(gm::ds_map_size(map), table[t].names.size() + (offered ? 1 : 0));
      for (auto [word, key] : table[t].names) {
        const std::string expected = key[0] == '?' ? key : std::string("T:") + key;
        EXPECT_EQ(gm::ds_map_find_value(map, word).asString(), expected) << word;
      }
      if (offered) {
        EXPECT_EQ(gm::ds_map_find_value(map, "BONUS").asString(), "T:phaseBonus");
      }
    }
  }
  // "OPEN" has a name per theme.
  EXPECT_NE(names(0, {"OPEN"}), names(3, {"OPEN"}));
}

TEST_F(Themes, DeveloperListsAddTheCustomAndBossPhasesInAdvancedModeOnly) {
  debug = true;
  initThemes();
  EXPECT_EQ(list(0), "OPEN CHASE TEMPLE");  // basic mode: the base lists
  editorSettings.advancedMode = 1;
  initThemes();
  const char* expected[] = {
      "OPEN CHASE MINIBOSS TEMPLE BOSS BONUS ",
      "MOUTH CRYSTAL_ZONE MINIBOSS DEEPCAVE BOSS BONUS ",
      "STAIRS PUZZLE MINIBOSS CLOCK_TOWER_LEFT CLOCK_TOWER_RIGHT BONUS ",
      "ROOFTOPS ASCENT MINIBOSS FREEFALL OPEN BONUS BOSS ",
      "LEFTRIGHTFLAT ZIGZAGUPDOWN MINIBOSS ZIGZAGUP SPIRE BOSS BONUS ",
      "ZIGZAG DPADS MINIBOSS MAINFRAME BOSS BONUS ",
  };
  for (int t = 0; t < 6; ++t)
    EXPECT_EQ(list(t), expected[t]) << t;  // the last word is the empty custom phase
  EXPECT_EQ(list(6), "");
}

TEST_F(Themes, RebuildResetsTheChoiceAndReplacesTheTenMaps) {
  themeCatalogue.selectedTheme = 3;
  themeCatalogue.selectedPhase = 2;
  std::vector<double> before;
  for (const Value& m : themeCatalogue.phases.elements()) before.push_back(m.asReal());
  editorSettings.advancedMode = 1;
  initThemes();
  EXPECT_EQ(themeCatalogue.selectedTheme, 0);
  EXPECT_EQ(themeCatalogue.selectedPhase, 0);
  ASSERT_EQ(themeCatalogue.phases.arrayLength(), 10u);
  for (std::size_t t = 0; t < 10; ++t) {
    EXPECT_EQ(gm::mapFromHandle(before[t]), nullptr) << t;  // destroyed
    EXPECT_NE(gm::mapFromHandle(themeCatalogue.phases.at(t).asReal()), nullptr) << t;
  }
  // A slot that holds no map is passed over.
  gm::ds_map_destroy(themeCatalogue.phases.at(std::size_t{4}).asReal());
  themeCatalogue.phases.setAt(5, Value());
  initThemes();
  EXPECT_NE(gm::mapFromHandle(themeCatalogue.phases.at(std::size_t{5}).asReal()), nullptr);
}

TEST_F(Themes, Lookups) {
  editorSettings.advancedMode = 1;
  initThemes();
  const char* const words[] = {"BURNING_TEMPLE", "VADUDIVI",  "VAZAZIDOR", "ZEZEZIDUZ", "REVURAZA",
                               "ROVAROREV",      "WATERGRAV", "DUSTRIA",   "PYRAMID",   "FINAL_ZONE"};
  for (int t = 0; t < 10; ++t) {
    // Only the offered themes are found.
    if (t < 6) {
      EXPECT_EQ(getThemeFromString(words[t]), t) << words[t];
    } else {
      EXPECT_FALSE(getThemeFromString(words[t]).has_value()) << words[t];
    }
  }
  EXPECT_FALSE(getThemeFromString("NOWHERE").has_value());
  for (const Value& unknown : {Value("vadudivi"), Value("VADUDIVI "), Value("WATERGRAV"), Value(), Value(1)})
    EXPECT_FALSE(getThemeFromString(unknown).has_value()) << gm::string(unknown);

  struct Case {
    const char* id;
    double theme;
    const char* phase;  // getPhaseFromString
    double index;       // getPhaseIndexFromString
    bool custom;        // the word goes to customPhaseName
  };
  const Case cases[] = {
      {"CHASE", 0, "CHASE", 1, false},
      {"BONUS", 0, "BONUS", 3, false},
      {"NOWHERE", 0, "", 3, true},
      {"chase", 0, "", 3, true},
      {"BOSS", 0, "BOSS", 3, true},    // named but not listed
      {"FOYER", 2, "FOYER", 4, true},  // the same
      {"REST", 3, "REST", 4, true},
      {"OPEN", 3, "OPEN", 3, false},
      // A theme the table does not hold: nothing is indexed with it.
      {"OPEN", -1, "", 0, true},
      {"OPEN", 10, "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " in " + gm::string(c.theme));
    chunkHeader.customPhaseName = "before";
    EXPECT_EQ(getPhaseFromString(c.id, c.theme), c.phase);
    EXPECT_EQ(chunkHeader.customPhaseName, *c.phase ? "before" : c.id);
    chunkHeader.customPhaseName = "before";
    EXPECT_EQ(getPhaseIndexFromString(c.id, c.theme), c.index);
    EXPECT_EQ(chunkHeader.customPhaseName, c.custom ? c.id : "before");
  }
  // Every listed word is found at its own index, in both modes, and leaves the custom phase alone.
  for (double mode : {0.0, 1.0}) {
    editorSettings.advancedMode = mode;
    initThemes();
    for (std::size_t t = 0; t < 6; ++t) {
      const Value list = themeCatalogue.phaseIDs.at(t);
      for (std::size_t p = 0; p < list.arrayLength(); ++p) {
        const std::string word = list.at(p).asString();
        SCOPED_TRACE(word + " in " + std::to_string(t) + (mode > 0 ? " advanced" : " basic"));
        chunkHeader.customPhaseName = "before";
        EXPECT_EQ(getPhaseFromString(word, static_cast<double>(t)), word);
        EXPECT_EQ(getPhaseIndexFromString(word, static_cast<double>(t)), static_cast<double>(p));
        EXPECT_EQ(chunkHeader.customPhaseName, "before");
      }
    }
  }
  // In basic mode a word the theme lacks selects its last base phase.
  editorSettings.advancedMode = 0;
  initThemes();
  EXPECT_EQ(getPhaseIndexFromString("NOWHERE", 0), 2);
  EXPECT_EQ(chunkHeader.customPhaseName, "NOWHERE");
  EXPECT_EQ(getPhaseFromString("BONUS", 0), "BONUS");  // named in every mode
}

TEST_F(Themes, PhaseSizeLimits) {
  auto limits = [](double theme, double phase) {
    std::string s;
    const Value limits = getPhaseSizeLimits(theme, phase);
    for (const Value& v : limits.elements()) s += gm::string(v) + " ";
    return s;
  };
  const std::string defaults = "1 10 1 10 ";
  // Every phase of every mode, "BONUS" and the developer lists included.
  for (auto [mode, dev] : {std::pair{0.0, false}, {1.0, false}, {1.0, true}}) {
    editorSettings.advancedMode = mode;
    debug = dev;
    initThemes();
    for (int t = 0; t < themeCatalogue.themeCount; ++t) {
      for (std::size_t p = 0; p < themeCatalogue.phaseIDs.at(static_cast<std::size_t>(t)).arrayLength();
           ++p) {
        const std::string word = themeCatalogue.phaseIDs.at(static_cast<std::size_t>(t)).at(p).asString();
        std::string expected = defaults;
        if (t == 2 && word.starts_with("CLOCK_TOWER")) expected = "3 3 1 10 ";
        if (t == 3 && word == "FREEFALL") expected = "3 4 1 10 ";
        EXPECT_EQ(limits(t, p), expected) << t << " " << word << " mode " << mode << " debug " << dev;
      }
    }
  }
  // The developer lists move the clock towers and the free fall one index on.
  EXPECT_EQ(limits(2, 2), defaults);  // "MINIBOSS"
  EXPECT_EQ(limits(2, 3), "3 3 1 10 ");
  EXPECT_EQ(limits(2, 4), "3 3 1 10 ");
  EXPECT_EQ(limits(3, 3), "3 4 1 10 ");
  EXPECT_EQ(limits(3, 5), defaults);  // "BONUS"
  editorSettings.advancedMode = 0;
  debug = false;
  initThemes();
  EXPECT_EQ(limits(2, 9), defaults);  // no such phase
  EXPECT_EQ(limits(12, 0), defaults);

  themeCatalogue.debugPhaseDataMap = gm::json_decode(
      R"({"ZEZEZIDUZ": {"FREEFALL": {"maxHeight": 5}, "OPEN": {"minWidth": 6, "maxWidth": 4}},
          "VAZAZIDOR": {"CLOCK_TOWER_LEFT": {"minWidth": 2, "startX": 1}},
          "VADUDIVI": {"SOMEWHERE": {"minWidth": 9}}})");
  EXPECT_EQ(limits(3, 2), "3 4 1 5 ");
  EXPECT_EQ(limits(3, 3), "6 4 1 10 ");  // taken as it stands
  EXPECT_EQ(limits(2, 2), "2 3 1 10 ");  // the file wins over the built-in width
  EXPECT_EQ(limits(2, 3), "3 3 1 10 ");
  EXPECT_EQ(limits(1, 0), defaults);  // the theme is named, the phase is not

  Value first = getPhaseSizeLimits(3, 2);
  first.setAt(0, 99);
  EXPECT_EQ(limits(3, 2), "3 4 1 5 ");

  // Limits edited into text, null or an object keep their defaults.
  gm::ds_map_destroy(themeCatalogue.debugPhaseDataMap);
  themeCatalogue.debugPhaseDataMap = gm::json_decode(
      R"({"ZEZEZIDUZ": {"OPEN": {"minWidth": "2", "maxWidth": null, "minHeight": {"a": 1}, "maxHeight": 7}}})");
  EXPECT_EQ(limits(3, 3), "1 10 1 7 ");
}

TEST_F(Themes, NewChunkDefaults) {
  chunkHeader.levelName = chunkHeader.customPhaseName = "old";
  initLevelName();
  initChunkSize();
  initDifficulty();
  initUsesUpwardWind();
  initChunkAuthor();
  EXPECT_EQ(chunkHeader.levelName, "");
  EXPECT_EQ(chunkHeader.customPhaseName, "");
  EXPECT_EQ(chunkHeader.chunkWidth, 5);
  EXPECT_EQ(chunkHeader.chunkHeight, 3);
  EXPECT_EQ(chunkHeader.difficulty, 1);
  EXPECT_TRUE(chunkHeader.chunkUsesUpwardWind);
  EXPECT_EQ(chunkHeader.chunkAuthorName, "");
  EXPECT_EQ(chunkHeader.chunkAuthorIcon, 0);
  const Value& chars = chunkHeader.levelNameDisallowedCharacters;
  ASSERT_EQ(chars.arrayLength(), 41u);
  for (std::size_t i = 0; i < 32; ++i)
    EXPECT_EQ(chars.at(i).asString(), std::string(1, static_cast<char>(i)));
  std::string tail;
  for (std::size_t i = 32; i < 41; ++i) tail += chars.at(i).asString();
  EXPECT_EQ(tail, "<>:\"/\\|?*");
}

}  // namespace
}  // namespace morvick
