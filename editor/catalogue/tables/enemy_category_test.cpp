/*
 * Checks the enemy category as a whole: which palette a theme and phase give, what the 32 records
 * hold, and how indexes and IDs lead to them. Most tests choose a theme or change a setting, call
 * initCategories and read the result back through the fixture's helpers. Records are fixed when
 * they are built, so a changed tile size, text or phase shows only after another build. The
 * expected lists are written out by hand and keyed by record index, so moving a record means
 * changing several of them together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/catalogue/tables/catalogue_fixture.h"
#include "editor/catalogue/tables/enemy_tables.h"

namespace morvick {
namespace {

using gm::Value;

// Binds the general catalogue fixture to category 2, the enemies, so that the tests need to name
// only an index and a key.
class Enemies : public CatalogueTest {
 protected:
  // Returns the palette of the selected theme in its stored order. The integer check comes before
  // the conversion, because asReal would hide whether an entry was a 64-bit integer.
  static std::vector<double> palette() {
    std::vector<double> out;
    for (const Value& v : getCategoryAssetArray(2).elements()) {
      EXPECT_TRUE(v.isInt64());
      out.push_back(v.asReal());
    }
    return out;
  }
  // Gives the handle of the record's map. It is looked up at each call, so a call after a rebuild
  // reads the new record.
  static double enemy(std::size_t index) { return record(2, index); }
  static Value value(std::size_t index, const char* key) { return recordValue(enemy(index), key); }
};

// The expected palettes keep their order, since the first entry becomes the selection and an
// addition goes to the end.
TEST_F(Enemies, PalettesFollowThemeAndPhase) {
  editorSettings.advancedMode = 1;
  debug = true;  // the developer lists: "MINIBOSS" and the custom phase ""
  // Runs after the two settings above, so that the phase lists it builds already hold the words
  // chosen below.
  initThemes();
  const std::vector<double> zozazar = {1, 2, 3, 4, 5, 6}, vadudivi = {8, 9, 10, 11, 2},
                            vazazidor = {12, 13, 14, 15, 2}, zezeziduz = {17, 18, 19, 20, 2},
                            revuraza = {21, 22, 23, 24, 25, 26, 27}, rovarorev = {28, 29, 30, 31};
  struct Case {
    double theme;
    const char* phase;
    std::vector<double> palette;
  };
  // An addition needs both its theme and its word: "CHASE" adds 7 in theme 0 but nothing in theme
  // 2, and "MINIBOSS" adds 16 in theme 2 but nothing in theme 0.
  const Case cases[] = {
      {0, "CHASE", {1, 2, 3, 4, 5, 6, 7}},
      {0, "OPEN", zozazar},
      {0, "MINIBOSS", zozazar},
      {0, "", zozazar},
      {2, "MINIBOSS", {12, 13, 14, 15, 2, 16}},
      {2, "CHASE", vazazidor},
      {2, "STAIRS", vazazidor},
      {2, "", vazazidor},
      {1, "CHASE", vadudivi},
      {1, "MINIBOSS", vadudivi},
      {3, "MINIBOSS", zezeziduz},
      {4, "CHASE", revuraza},
      {4, "MINIBOSS", revuraza},
      {5, "CHASE", rovarorev},
      {5, "", rovarorev},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.theme)) + " \"" + c.phase + "\"");
    choose(c.theme, c.phase);
    initCategories();
    EXPECT_EQ(palette(), c.palette);
    // The selection is copied from the palette as a 64-bit integer and still equals the real given
    // here, since numbers compare by value.
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{2}), Value(c.palette.front()));
    // Asserts and doesn't merely expect, because the code after the loop reads element 2 of this
    // array.
    ASSERT_EQ(assetCatalogue.themeEnemies.arrayLength(), 6u);
  }
  // A second build in the chase phase starts from fresh palettes.
  choose(0, "CHASE");
  // With arrays kept from the first build, the second would push 7 again and leave eight entries
  // instead of seven.
  initCategories();
  initCategories();
  EXPECT_EQ(palette().size(), 7u);
  // Only the selected theme gets its addition.
  EXPECT_EQ(assetCatalogue.themeEnemies.at(std::size_t{2}).arrayLength(), 5u);
  // The first palette entry of themes 0 to 5, written out apart from the palettes above.
  const double first[] = {1, 8, 12, 17, 21, 28};
  for (int t = 0; t < 6; ++t) {
    themeCatalogue.selectedTheme = t;
    themeCatalogue.selectedPhase = 0;
    initCategories();
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{2}), Value(first[t])) << t;
  }
}

// Covers both ways of missing a table: a theme without a palette, and a phase index without a word
// in a theme that has an addition.
TEST_F(Enemies, AThemeOrPhaseOutsideTheTablesReadsNothingPastThem) {
  // A chunk may name a theme the editor does not offer, or a phase past the
  // theme's list: the records are built as always, the palette is empty and
  // nothing is selected.
  const double themes[] = {6, 9, 10, -1, 1e9, std::nan("")};
  // Theme 6 is the first index past the six palettes. NaN equals no theme number, so it matches no
  // addition either.
  for (double theme : themes) {
    SCOPED_TRACE(theme);
    themeCatalogue.selectedTheme = theme;
    themeCatalogue.selectedPhase = 0;
    initCategories();
    EXPECT_EQ(getCategoryAssetArray(2).arrayLength(), 0u);
    // selectFirstEntry stores gm::noone, which is -4, when the palette is empty.
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{2}), Value(-4));
    // Records and ID map don't depend on the theme, so all 32 are still built.
    EXPECT_EQ(assetCatalogue.enemyPropertiesMap.arrayLength(), 32u);
    EXPECT_EQ(gm::ds_map_size(assetCatalogue.enemyIDMap), 32);
    // The -4 selection is passed on as a lookup index and has to end at the map for unrecognized
    // assets, not at a record.
    EXPECT_EQ(getAssetPropertiesMap(2, assetCatalogue.categorySelection.at(std::size_t{2})),
              assetCatalogue.unrecognizedAssetPropertiesMap);
  }
  // Only themes 0 and 2 have an addition, so these are the ones where the build looks up the phase
  // word at all.
  const std::pair<double, std::vector<double>> themesWithAdditions[] = {{0, {1, 2, 3, 4, 5, 6}},
                                                                        {2, {12, 13, 14, 15, 2}}};
  for (const auto& [theme, unchanged] : themesWithAdditions)
    for (double phase : {-1.0, 99.0, std::nan("")}) {
      SCOPED_TRACE(std::to_string(int(theme)) + " " + std::to_string(phase));
      themeCatalogue.selectedTheme = theme;
      // None of these indexes has a word, so phaseWordAt yields a null pointer and the addition is
      // skipped.
      themeCatalogue.selectedPhase = phase;
      initCategories();
      EXPECT_EQ(palette(), unchanged);
      EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{2}), Value(unchanged.front()));
    }
}

// Index to record and ID to index have to agree under every theme, and also when a phase adds an
// entry.
TEST_F(Enemies, TheLookupsByIndexAndByID) {
  // The position in this list is the record's index, for example "GEYSER" at 6 and "LASERSNAKE" at
  // 31.
  const char* ids[] = {"BOSSGENERIC",  "SNAKE",     "BAT",         "ROLLY",           "TURRET",
                       "BEE",          "GEYSER",    "ROLLYGIANT",  "SOUNDGEYSER",     "EARTHELE",
                       "SHIELDFACE",   "TRAPMOLE",  "GEARELE",     "GEARTURRET",      "HORPILLGEAR",
                       "VERPILLGEAR",  "LAKITU",    "BOLTTHROWER", "TORNADO",         "TORNADOH",
                       "STINGER",      "VOIDORB",   "MEGAVOIDORB", "VOIDORBSPAWNERW", "VOIDORBSPAWNERF",
                       "SUNBURST",     "ACOLYTE",   "WALLBEAMER",  "BOUNCY",          "DVPATROLLER",
                       "PATROLTURRET", "LASERSNAKE"};
  debug = true;  // the developer lists hold "MINIBOSS"
  initThemes();
  // Builds 0 to 5 take each theme at its first phase. Build 6 takes theme 2 with "MINIBOSS", the
  // longer palette.
  for (int build = 0; build < 7; ++build) {
    SCOPED_TRACE(build);
    if (build < 6) {
      themeCatalogue.selectedTheme = build;
      themeCatalogue.selectedPhase = 0;
    } else {
      choose(2, "MINIBOSS");
    }
    initCategories();
    EXPECT_EQ(assetCatalogue.enemyCount, 32);
    // Read again after every build, because newCategoryMap puts a new handle here each time.
    const double byIndex = assetCatalogue.assetProperties.at(std::size_t{2}).asReal();
    EXPECT_EQ(gm::ds_map_size(byIndex), 32);
    EXPECT_EQ(gm::ds_map_size(assetCatalogue.enemyIDMap), 32);
    for (std::size_t i = 0; i < 32; ++i) {
      EXPECT_EQ(value(i, "id"), Value(ids[i])) << i;
      // The ID map leads to the index, not to the record's handle.
      EXPECT_EQ(gm::ds_map_find_value(assetCatalogue.enemyIDMap, ids[i]), Value(static_cast<double>(i)));
      EXPECT_EQ(gm::ds_map_find_value(byIndex, static_cast<double>(i)), Value(enemy(i)));
      // Palettes hold 64-bit integers while the map is filled with real keys, so both forms of an
      // index have to find the same record.
      EXPECT_EQ(gm::ds_map_find_value(byIndex, Value::int64(static_cast<std::int64_t>(i))), Value(enemy(i)));
    }
    for (const Value& palette : assetCatalogue.themeEnemies.elements())
      for (const Value& entry : palette.elements()) EXPECT_NE(entry, Value(0));  // "BOSSGENERIC" is in none
    // The category map stands before the tables run (handles count up), the
    // ID map is made after them.
    for (std::size_t i = 0; i < 32; ++i) {
      EXPECT_LT(byIndex, enemy(i)) << i;
      EXPECT_GT(assetCatalogue.enemyIDMap, enemy(i)) << i;
    }
  }
}

// Pins the details that are easy to mistype in long tables: key counts, presets, list contents and
// number types.
TEST_F(Enemies, KeyCountsAndValuesEasilySlipped) {
  // Key counts of indices 0 to 31, as the tables list them.
  const double counts[] = {10, 12, 11, 12, 12, 11, 18, 10, 13, 12, 13, 12, 14, 14, 14, 14,
                           11, 11, 13, 15, 11, 10, 12, 16, 15, 11, 11, 16, 12, 13, 13, 15};
  // The count is the ten common keys plus the record's own. TORNADOH at 19 has five of its own,
  // which makes 15, and GEYSER at 6 has eight, which makes 18.
  for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(gm::ds_map_size(enemy(i)), counts[i]) << i;

  EXPECT_EQ(numbers(value(13, "clockwise")), (std::vector<double>{0, 1}));
  EXPECT_EQ(value(13, "eightDirections"), Value(180));
  EXPECT_EQ(numbers(value(15, "directionToWall")), (std::vector<double>{1, 1, 0, 0}));
  EXPECT_EQ(numbers(value(6, "frequency")), (std::vector<double>{1000, 1500, 2000, 2500, 3000, 3500, 4000}));
  EXPECT_EQ(value(6, "frequencyDefault"), Value(2000));
  // The key has to be there with an empty array. An absent key would read as undefined and fail
  // here.
  EXPECT_TRUE(value(6, "timeOffset").isArray());
  EXPECT_EQ(value(6, "timeOffset").arrayLength(), 0u);
  EXPECT_EQ(value(6, "timeOffsetDefault"), Value(0));
  // The layout is a label, then the preset, then the choices 2 to 15, which gives 1 + 1 + 14 = 16
  // elements.
  const Value number = value(31, "number");
  ASSERT_EQ(number.arrayLength(), 16u);
  EXPECT_EQ(number.at(std::size_t{0}), Value("??bodyCount"));
  EXPECT_EQ(number.at(std::size_t{1}), Value(5));
  EXPECT_EQ(number.at(std::size_t{5}), Value(5));  // the preset is also the fourth choice
  EXPECT_EQ(number.at(std::size_t{2}), Value(2));
  EXPECT_EQ(number.at(std::size_t{15}), Value(15));

  // Kind numbers are 64-bit integers, every other number a real.
  for (std::size_t i = 0; i < 32; ++i)
    for (const auto& [key, v] : entries(enemy(i))) {
      SCOPED_TRACE(std::to_string(i) + " " + key);
      // These two keys are the only integers, and plain equality wouldn't notice a mix-up, since
      // 38 as an integer equals 38 as a real. Strings and arrays pass through both branches
      // unchecked.
      if (key == "placeCondition" || key == "anchorPointType") {
        EXPECT_TRUE(v.isInt64());
      } else if (v.isNumber()) {
        EXPECT_TRUE(v.isReal());
      }
    }
  // Lists of records of their own: changing one leaves the other.
  EXPECT_NE(value(18, "timeOffset").identity(), value(19, "timeOffset").identity());
  // Compares identities and not contents, because two separate arrays may well hold the same
  // numbers.
  EXPECT_NE(value(23, "frequency").identity(), value(24, "frequency").identity());
}

// Compares nine records key by key, with the offsets written as the pixels they come to on
// 16-pixel tiles.
TEST_F(Enemies, SampleRecordsAsTheTablesGiveThem) {
  const Value i64_0 = Value::int64(0), i64_24 = Value::int64(24), i64_39 = Value::int64(39),
              i64_2 = Value::int64(2), i64_3 = Value::int64(3);
  // Turns plain numbers into an array of reals, the form that the lists in the records have.
  const auto nums = [](std::initializer_list<double> n) {
    return Value::array(std::vector<Value>(n.begin(), n.end()));
  };
  // The keys have to be complete and free of duplicates, since their number is compared with the
  // size of the record's map.
  struct Sample {
    std::size_t index;
    std::vector<std::pair<const char*, Value>> keys;
  };
  const Sample samples[] = {
      {0,
       {{"id", "BOSSGENERIC"},
        {"name", "??bossGeneric"},
        {"description", "??bossGenericDesc"},
        {"sprite", 556},
        {"imgIndex", 0},
        {"maskWidth", 1},
        {"maskHeight", 1},
        {"maskOriginXOffset", 0},
        {"maskOriginYOffset", -16},
        {"depth", 0}}},
      {6,
       {{"id", "GEYSER"},
        {"name", "??fireShooter"},
        {"description", "??fireShooterDesc"},
        {"sprite", 567},
        {"imgIndex", 0},
        {"maskWidth", 1},
        {"maskHeight", 1},
        {"maskOriginXOffset", 0},
        {"maskOriginYOffset", -16},
        {"depth", 10},
        {"placeCondition", i64_0},
        {"placeConditionInfo", "tilesOnly"},
        {"alwaysSpawn", 1},
        {"frequency", nums({1000, 1500, 2000, 2500, 3000, 3500, 4000})},
        {"frequencyDefault", 2000},
        {"timeOffset", nums({})},
        {"timeOffsetDefault", 0},
        {"angleToSolid", 270}}},
      {10,
       {{"id", "SHIELDFACE"},
        {"name", "??drillFace"},
        {"description", "??drillFaceDesc"},
        {"sprite", 572},
        {"imgIndex", 0},
        {"maskWidth", 4},
        {"maskHeight", 4},
        {"maskOriginXOffset", -32},
        {"maskOriginYOffset", -64},
        {"depth", 10},
        {"anchorPointType", Value::int64(1)},
        {"anchorPointChangeDirection", -1},
        {"alwaysSpawn", 0}}},
      {15,
       {{"id", "VERPILLGEAR"},
        {"name", "??gearRollyVer"},
        {"description", "??gearRollyVerDesc"},
        {"sprite", 576},
        {"imgIndex", 0},
        {"maskWidth", 2},
        {"maskHeight", 2},
        {"maskOriginXOffset", -16},
        {"maskOriginYOffset", -16},
        {"depth", 10},
        {"placeCondition", i64_24},
        {"alwaysSpawn", 0},
        {"anchorPointType", i64_2},
        {"directionToWall", nums({1, 1, 0, 0})}}},
      {19,
       {{"id", "TORNADOH"},
        {"name", "??whirlBotHor"},
        {"description", "??whirlBotHorDesc"},
        {"sprite", 981},
        {"imgIndex", 0},
        {"maskWidth", 3},
        {"maskHeight", 2},
        {"maskOriginXOffset", -16},
        {"maskOriginYOffset", -32},
        {"depth", 0},
        {"alwaysSpawn", 0},
        {"horDirection", -1},
        {"horDirectionCannotChange", 1},
        {"timeOffset", nums({0, 250, 500, 750, 1000, 1250, 1500, 1750, 2000, 2250, 2500, 2750, 3000, 3250,
                             3500, 3750, 4000})},
        {"timeOffsetDefault", 0}}},
      {23,
       {{"id", "VOIDORBSPAWNERW"},
        {"name", "??voidOrbSpawnerWall"},
        {"description", "??voidOrbSpawnerWallDesc"},
        {"sprite", 587},
        {"imgIndex", 0},
        {"maskWidth", 2},
        {"maskHeight", 3},
        {"maskOriginXOffset", -16},
        {"maskOriginYOffset", -48},
        {"depth", 0},
        {"collisionType", "s"},
        {"horDirection", -1},
        {"frequency", nums({500,  1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000,
                            5500, 6000, 6500, 7000, 7500, 8000, 8500, 9000, 9500, 10000})},
        {"frequencyDefault", 3000},
        {"placeCondition", i64_24},
        {"placeConditionInfo", "tilesOnly"}}},
      {27,
       {{"id", "WALLBEAMER"},
        {"name", "??wallBeamer"},
        {"description", "??wallBeamerDesc"},
        {"sprite", 593},
        {"imgIndex", 0},
        {"maskWidth", 1},
        {"maskHeight", 1},
        {"maskOriginXOffset", 0},
        {"maskOriginYOffset", -16},
        {"depth", 10},
        {"placeCondition", i64_0},
        {"frequency", nums({1000, 1500, 2000, 2500, 3000, 3500, 4000})},
        {"frequencyDefault", 2000},
        {"timeOffset", nums({})},
        {"timeOffsetDefault", 0},
        {"angleToSolid", 270}}},
      {29,
       {{"id", "DVPATROLLER"},
        {"name", "??patroller"},
        {"description", "??patrollerDesc"},
        {"sprite", 663},
        {"imgIndex", 0},
        {"maskWidth", 2},
        {"maskHeight", 2},
        {"maskOriginXOffset", -16},
        {"maskOriginYOffset", -32},
        {"depth", 0},
        {"anchorPointType", i64_3},
        {"anchorPointChangeDirection", -1},
        {"alwaysSpawn", 0}}},
      {31,
       {{"id", "LASERSNAKE"},
        {"name", "??laserSnake"},
        {"description", "??laserSnakeDesc"},
        {"sprite", 976},
        {"spritePreview", 946},
        {"imgIndex", 0},
        {"maskWidth", 1},
        {"maskHeight", 1},
        {"maskOriginXOffset", 0},
        {"maskOriginYOffset", -16},
        {"depth", 0},
        {"placeCondition", i64_39},
        {"alwaysSpawn", 0},
        {"fourDirections", 180},
        {"number", Value::array({"??bodyCount", 5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})}}},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.index);
    const double r = enemy(s.index);
    // Equal sizes, together with the check that each expected key is present, also rule out any
    // extra key in the record.
    EXPECT_EQ(gm::ds_map_size(r), static_cast<double>(s.keys.size()));
    for (const auto& [key, expected] : s.keys) {
      // Separates a missing key from a wrong value, and ends the test at the first missing one.
      ASSERT_TRUE(recordHas(r, key)) << key;
      const Value got = recordValue(r, key);
      EXPECT_TRUE(sameValue(got, expected))
          << key << ": " << gm::string(got) << " against " << gm::string(expected);
    }
  }
}

// Complements the full samples: it checks single keys across the whole index range of a table,
// then whole key sets without their values.
TEST_F(Enemies, WhichRecordsOfATableHoldAKey) {
  // Per table: the records holding a key with their values, and what every
  // other record of the table holds (absent: undefined; not given: unchecked).
  const Value absent;
  const Value i64_0 = Value::int64(0), i64_1 = Value::int64(1), i64_2 = Value::int64(2);
  // One rule covers the indexes first to last, both included. The alwaysSpawn rule for 1 to 7
  // expects 0 in general, 1 at record 6 and no key at record 7.
  struct Holders {
    const char* key;
    std::size_t first, last;
    // An empty optional differs from one that holds an undefined Value: the first skips the
    // record, the second demands that the key is missing.
    std::optional<Value> others;
    std::vector<std::pair<std::size_t, Value>> at;
  };
  // A key may appear in several rules, one for each table. With nullopt only the listed records
  // are checked, so the placeCondition rule for 12 to 16 says nothing about record 12.
  const Holders rules[] = {
      {"placeCondition",
       1,
       7,
       absent,
       {{1, Value::int64(18)}, {3, Value::int64(38)}, {4, Value::int64(39)}, {6, i64_0}}},
      {"alwaysSpawn", 1, 7, Value(0), {{6, 1}, {7, absent}}},
      {"depth", 1, 7, Value(0), {{6, 10}}},
      {"angleToSolid", 8, 11, absent, {{8, 270}}},
      {"placeCondition", 8, 11, std::nullopt, {{8, i64_0}, {10, absent}}},
      {"sprite", 12, 16, std::nullopt, {{14, 576}, {15, 576}}},
      {"placeCondition",
       12,
       16,
       std::nullopt,
       {{13, absent}, {14, Value::int64(35)}, {15, Value::int64(24)}, {16, absent}}},
      {"anchorPointType", 12, 16, absent, {{14, i64_1}, {15, i64_2}}},
      {"spritePreview", 12, 16, absent, {{13, 580}}},
      {"depth", 21, 27, Value(0), {{27, 10}}},
  };
  for (const Holders& rule : rules)
    for (std::size_t i = rule.first; i <= rule.last; ++i) {
      SCOPED_TRACE(std::to_string(i) + " " + rule.key);
      const auto it =
          std::find_if(rule.at.begin(), rule.at.end(), [&](const auto& a) { return a.first == i; });
      // Has to come before the next line, which would otherwise read an optional that has no
      // value.
      if (it == rule.at.end() && !rule.others) continue;
      // An entry listed for the index wins over the value for the others.
      const Value& expected = it != rule.at.end() ? it->second : *rule.others;
      // An undefined expectation means the key must be absent, so a key stored with an undefined
      // value fails here.
      EXPECT_EQ(recordHas(enemy(i), rule.key), !expected.isUndefined());
      EXPECT_TRUE(sameValue(value(i, rule.key), expected)) << gm::string(value(i, rule.key));
    }
  // A kind number is equal to the plain number of its value.
  EXPECT_EQ(value(3, "placeCondition"), Value(38));

  // Whole key sets: the ten keys of every record, then the record's own.
  const std::vector<std::string>& ten = tenKeys();
  // Record 21 has an empty list: it must hold the ten common keys and nothing more.
  const std::pair<std::size_t, std::vector<std::string>> own[] = {
      {12, {"placeCondition", "alwaysSpawn", "horDirection", "horDirectionAllowRandom"}},
      {13, {"spritePreview", "alwaysSpawn", "eightDirections", "clockwise"}},
      {14, {"placeCondition", "alwaysSpawn", "anchorPointType", "anchorPointChangeDirection"}},
      {16, {"alwaysSpawn"}},
      {21, {}},
      {22, {"duration", "durationDefault"}},
      {24, {"collisionType", "frequency", "frequencyDefault", "placeCondition", "placeConditionInfo"}},
      {25, {"placeCondition"}},
  };
  for (const auto& [index, keys] : own) {
    SCOPED_TRACE(index);
    std::vector<std::string> expected = ten, got;
    expected.insert(expected.end(), keys.begin(), keys.end());
    for (const auto& entry : entries(enemy(index))) got.push_back(entry.first);
    // A map gives its keys in no order to rely on, so both lists are sorted. Comparing them then
    // reports missing and extra keys alike.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
  }
}

// The tables state offsets in tiles, and the pixel values are worked out during the build from the
// tile size of that moment.
TEST_F(Enemies, OffsetsFollowTheTileSize) {
  // Taken before the size changes, since the rebuild replaces the records that these numbers come
  // from.
  std::vector<std::pair<double, double>> at16;
  for (std::size_t i = 0; i < 32; ++i)
    at16.emplace_back(value(i, "maskOriginXOffset").asReal(), value(i, "maskOriginYOffset").asReal());
  // A few values as the tables give them for 16-pixel tiles.
  EXPECT_EQ(at16[7], std::make_pair(-48.0, -96.0));
  EXPECT_EQ(at16[9], std::make_pair(-32.0, -64.0));
  EXPECT_EQ(at16[14], std::make_pair(-16.0, -16.0));
  EXPECT_EQ(at16[20], std::make_pair(0.0, -48.0));
  EXPECT_EQ(at16[26], std::make_pair(-16.0, -48.0));
  EXPECT_EQ(at16[28], std::make_pair(-16.0, -32.0));
  // Width and height differ, so an offset that used the wrong one would show.
  assetCatalogue.tileWidth = 20;
  assetCatalogue.tileHeight = 12;
  initCategories();
  for (std::size_t i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    // Dividing by 16 gives tiles again. Record 7 goes from -48 to -3 tiles and then -60, and its Y
    // offset from -96 to -6 tiles and then -72.
    EXPECT_EQ(value(i, "maskOriginXOffset"), Value(at16[i].first / 16 * 20));
    EXPECT_EQ(value(i, "maskOriginYOffset"), Value(at16[i].second / 16 * 12));
  }
}

// Follows one description through three states: no translation, a first text, and a replaced text.
TEST_F(Enemies, TextsOfTheLanguageOfTheBuild) {
  EXPECT_EQ(value(11, "description"), Value("??trapMoleDesc"));
  EXPECT_EQ(value(18, "name"), Value("??whirlBot"));
  gm::ds_map_add(textState.strings, "trapMoleDesc", "Digs.");
  gm::ds_map_add(textState.strings, "bodyCount", "Segments");
  EXPECT_EQ(value(11, "description"), Value("??trapMoleDesc"));  // fixed when the record was built
  // Only this build picks up the two strings added above.
  initCategories();
  EXPECT_EQ(value(11, "description"), Value("Digs."));
  // The label inside a list is translated along with the record's name and description.
  EXPECT_EQ(value(31, "number").at(std::size_t{0}), Value("Segments"));
  // Uses set and not add, because add would keep the "Digs." already stored under this key.
  gm::ds_map_set(textState.strings, "trapMoleDesc", "Gräbt.");
  initCategories();
  EXPECT_EQ(value(11, "description"), Value("Gräbt."));
}

TEST_F(Enemies, ARebuildMakesEqualRecordsAndFreesTheOldOnes) { expectARebuildMakesEqualRecords(2); }

// The ranges join without gap or overlap from 0 to 31, which matches the enemyCount of 32. A table
// that gains a record needs its range here changed, along with the ranges after it.
TEST_F(Enemies, EachTableWritesOnlyItsOwnIndexes) {
  expectEachTableWritesOnlyItsIndexes(assetCatalogue.enemyPropertiesMap, {
                                                                             {initEnemiesGeneral, 0, 0},
                                                                             {initEnemiesZozazarOzerev, 1, 7},
                                                                             {initEnemiesVadudivi, 8, 11},
                                                                             {initEnemiesVazazidor, 12, 16},
                                                                             {initEnemiesZezeziduz, 17, 20},
                                                                             {initEnemiesRevuraza, 21, 27},
                                                                             {initEnemiesRovarorev, 28, 31},
                                                                         });
}

}  // namespace
}  // namespace morvick
