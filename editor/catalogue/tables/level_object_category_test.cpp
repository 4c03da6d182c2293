/*
 * Exercises the set-up of category 3 by building the whole catalogue under chosen themes and
 * phases, then comparing palettes, records and both lookup maps with tables written out by hand. A
 * build reads global state (selected theme and phase, mode, debug flag, tile sizes, texts), so a
 * test sets that state first, calls initCategories() and only then reads results; a record keeps
 * the values it was built with. Palette entries are record indexes, and the same numbers lead to
 * the records through the category map and to IDs through the ID map. The later tests pin down
 * keys, values, number kinds and the index range that belongs to each table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/tables/catalogue_fixture.h"
#include "editor/catalogue/tables/level_object_tables.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

// A position in this list is the record's index, so "LAVA" at 11 and "LAVA_EC" at 16 are the
// numbers the palettes use. Inserting an ID in the middle shifts every later record, and the
// palettes, the table ranges and the index-keyed lists below would all have to move with it.
const char* const kIDs[] = {"WOODCHEST",    "BONUSTELEPORTER",  "BOSSGATE",     "GATETRIGGER",
                            "ROOMCENTER",   "PLAYERSPAWN",      "INVISBARRIER", "CAMERAZONE",
                            "BELT",         "LINPLAT",          "FLAMEWALL",    "LAVA",
                            "FALLSPIKE",    "STRIKEACT",        "STRIKEBLOCK",  "PATHBLOCK",
                            "LAVA_EC",      "EC_MINIBOSSSPAWN", "GEARPLAT",     "SPIKEGEAR",
                            "PENDULUM",     "PENDULUMHAZARD",   "LOGPLAT",      "CLOUDAURA",
                            "CLOUDGEYSER",  "WINDLAUNCHER",     "HVSTRIKEACT",  "WINDLAUNCHERSTRIKE",
                            "FAITHBLOCKH",  "FAITHBLOCKV",      "ORBBLOCKS",    "ORBBLOCKH",
                            "ORBBLOCKV",    "MIRROR",           "ARROWPLAT",    "LASERPLATHOR",
                            "LASERPLATVER", "GLITCHARC",        "BOLTPAIR",     "WALLLASERVER",
                            "WALLLASERHOR"};

// The palettes before any developer or bonus entries, by theme slot. They all begin with 0, which
// is why an ordinary build selects record 0. Indexes 1 to 7 and 17 occur in none of them, since
// only the bonus and debug steps add those. Slot 1 holds 16 where the other five hold 11.
const std::vector<double> kBase[6] = {
    {0, 8, 9, 10, 11},           {0, 12, 13, 14, 15, 16},         {0, 18, 19, 20, 21, 22, 11},
    {0, 23, 24, 25, 26, 27, 11}, {0, 28, 29, 30, 31, 32, 33, 11}, {0, 34, 35, 36, 37, 38, 39, 40, 11},
};

// Fixes the category number 3 for the helpers inherited from the fixture. Some tests read records
// without building anything themselves, so they count on a finished catalogue standing when the
// test body starts. The helpers are static and keep no state; whatever a test changes, it changes
// in the globals.
class LevelObjects : public CatalogueTest {
 protected:
  // A theme's palette; every entry a 64-bit integer.
  static std::vector<double> palette(std::size_t theme) {
    // The entries come back as doubles so that they compare with plain number lists, which would
    // hide their kind; the check for 64-bit integers therefore happens here, on each read. A
    // failure is recorded but does not stop the read, so the caller still gets the full palette.
    std::vector<double> out;
    for (const Value& v : assetCatalogue.themeLevelObjects.at(theme).elements()) {
      EXPECT_TRUE(v.isInt64());
      out.push_back(v.asReal());
    }
    return out;
  }
  // The result is a map handle, not the map itself, so it is valid only until the next build
  // replaces the records. Fetch it again after each initCategories().
  static double object(std::size_t index) { return record(3, index); }
  static Value value(std::size_t index, const char* key) { return recordValue(object(index), key); }
  // Despite the name, this checks absence alone: it fails once for each value of the second list
  // that the palette holds, and says nothing about the palette's other entries.
  static void expectOnlyIn(const std::vector<double>& palette, std::initializer_list<double> absent) {
    for (double a : absent) EXPECT_EQ(std::count(palette.begin(), palette.end(), a), 0) << a;
  }
  static void enableBonusPhase() {
    // The mode has to be set before initThemes(), because that call fills the phase lists from it;
    // the other way round, "BONUS" would not be there to choose.
    editorSettings.advancedMode = 1;  // the phase lists hold "BONUS" in advanced mode
    initThemes();
  }
};

TEST_F(LevelObjects, PalettesOfEveryThemeAndTheBonusTeleporter) {
  enableBonusPhase();
  for (std::size_t t = 0; t < 6; ++t) {
    SCOPED_TRACE(t);
    themeCatalogue.selectedTheme = static_cast<double>(t);
    themeCatalogue.selectedPhase = 0;
    initCategories();
    // Checks all six palettes and not only the selected one, because each build writes the whole
    // table and a step meant for one theme must leave the other five as they were.
    for (std::size_t u = 0; u < 6; ++u) EXPECT_EQ(palette(u), kBase[u]) << u;
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{3}), Value(0));
    // The array the editor offers for the category must be the palette of the theme selected in
    // this pass, which ties the theme number to the palette slot of the same number.
    EXPECT_EQ(getCategoryAssetArray(3), assetCatalogue.themeLevelObjects.at(t));
  }
  // A bonus chunk: the teleporter in front of the selected theme's palette only.
  choose(5, "BONUS");
  initCategories();
  // The nine entries of palette 5 become ten, with record 1 in front of record 0. The selection is
  // taken after that step, so it moves from 0 to 1 as well.
  EXPECT_EQ(palette(5), (std::vector<double>{1, 0, 34, 35, 36, 37, 38, 39, 40, 11}));
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{3}), Value(1));
  EXPECT_EQ(recordValue(getAssetPropertiesMap(3, assetCatalogue.categorySelection.at(std::size_t{3})), "id"),
            Value("BONUSTELEPORTER"));
  for (std::size_t u = 0; u < 5; ++u) EXPECT_EQ(palette(u), kBase[u]) << u;
  // A second build of the same chunk: still one leading teleporter.
  initCategories();
  // A build starts from new palette arrays. Were the teleporter put in front of the array left by
  // the first build, there would be eleven entries here and two of them would be 1.
  const std::vector<double> again = palette(5);
  EXPECT_EQ(again.size(), 10u);
  EXPECT_EQ(std::count(again.begin(), again.end(), 1), 1);
  // An ordinary chunk after it: the phase changes, the catalogue is rebuilt.
  const double bonusPhase = themeCatalogue.selectedPhase;
  initCategoriesForChunk(5, 0);
  // Without this the next checks would prove little: if phase 0 were the bonus phase, the chunk
  // would not have changed kind at all.
  ASSERT_NE(themeCatalogue.selectedPhase, bonusPhase);
  EXPECT_EQ(palette(5), kBase[5]);
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{3}), Value(0));
  // The caves' palette has its own lava and never the miniboss spawn.
  choose(1, "BONUS");
  initCategories();
  const std::vector<double> caves = palette(1);
  // Six base entries and the teleporter make seven. The last one is still 16, because the bonus
  // step adds at the front and leaves the order behind it alone.
  EXPECT_EQ(caves.back(), 16);
  EXPECT_EQ(caves.size(), 7u);
  expectOnlyIn(caves, {11, 17});
}

// With debug on, the append step runs before the bonus step, so a palette reads teleporter, base
// entries, 17 (slot 1 only), then 2 to 7. The expected lists are put together in that same order,
// and a change in the order of the steps shows up as a different list.
TEST_F(LevelObjects, TheDeveloperListsAddTheMarkersBeforeTheBonusStep) {
  enableBonusPhase();
  // The editor always runs with debug off: no palette offers 2 to 7 or 17.
  for (double theme = 0; theme < 6; ++theme)
    for (const char* phase : {"BONUS", "OPEN"}) {
      SCOPED_TRACE(std::to_string(int(theme)) + phase);
      // Both kinds of chunk are tried, because the teleporter, record 1, is the one special entry
      // that may appear here with debug off; that is why 1 is missing from the list of absent
      // values.
      choose(theme, phase);
      initCategories();
      for (std::size_t u = 0; u < 6; ++u) expectOnlyIn(palette(u), {2, 3, 4, 5, 6, 7, 17});
    }
  // The flag is read during the build, so it takes effect with the next initCategories() and
  // leaves the palettes that already exist unchanged.
  debug = true;
  choose(5, "BONUS");
  initCategories();
  const std::vector<double> markers = {2, 3, 4, 5, 6, 7};
  for (std::size_t u = 0; u < 6; ++u) {
    SCOPED_TRACE(u);
    // For slot 1 this gives {0, 12, 13, 14, 15, 16, 17, 2, 3, 4, 5, 6, 7}; for slot 5 it gives 1,
    // the nine base entries, then 2 to 7, sixteen in all. The markers reach all six palettes only
    // while the theme count is at least six, since the build stops at the smaller of the two
    // numbers.
    std::vector<double> expected = kBase[u];
    if (u == 1) expected.push_back(17);
    expected.insert(expected.end(), markers.begin(), markers.end());
    if (u == 5) expected.insert(expected.begin(), 1);
    EXPECT_EQ(palette(u), expected);
  }
  // Appending goes to the end and so never changes what is selected; the 1 comes from the bonus
  // step alone.
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{3}), Value(1));
  // An ordinary chunk: the same lists, no teleporter, the chest selected.
  choose(2, "OPEN");
  // Makes sure the chosen phase really is an ordinary one, so that a missing teleporter below
  // means the step was skipped for the right reason.
  ASSERT_FALSE(isBonusChunk());
  initCategories();
  for (std::size_t u = 0; u < 6; ++u) {
    SCOPED_TRACE(u);
    std::vector<double> expected = kBase[u];
    if (u == 1) expected.push_back(17);
    expected.insert(expected.end(), markers.begin(), markers.end());
    EXPECT_EQ(palette(u), expected);
  }
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{3}), Value(0));
}

TEST_F(LevelObjects, AThemeOutsideThePalettesReadsNothingPastThem) {
  enableBonusPhase();
  // Collects what must hold for any theme without a palette: an empty list to offer, -4 as the
  // selection, and everything that does not depend on the theme complete. The table length of 6
  // shows that no slot was added for the odd theme number.
  const auto expectNothingSelected = [&] {
    EXPECT_EQ(getCategoryAssetArray(3).arrayLength(), 0u);
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{3}), Value(-4));
    EXPECT_EQ(assetCatalogue.themeLevelObjects.arrayLength(), 6u);
    EXPECT_EQ(assetCatalogue.levelObjectPropertiesMap.arrayLength(), 41u);
    EXPECT_EQ(gm::ds_map_size(assetCatalogue.levelObjectIDMap), 41);
    EXPECT_EQ(gm::ds_map_size(assetCatalogue.assetProperties.at(std::size_t{3}).asReal()), 41);
    // The records and the ID map are the same for every theme, so an ID still resolves even when
    // the current theme offers nothing to select.
    EXPECT_EQ(getSelectionFromAssetID(3, "BONUSTELEPORTER"), 1);
  };
  // Each value covers a different edge: 6 is the first slot past the end, -0.5 would become slot 0
  // if it were cut before the range test, and NaN fails every comparison. The build asks for
  // !(theme >= 0), which is true for NaN, where a test for theme < 0 would let it through to the
  // cast.
  for (double theme : {6.0, 9.0, 10.0, -1.0, -0.5, 6.5, 1e9, std::nan("")}) {
    SCOPED_TRACE(theme);
    themeCatalogue.selectedTheme = theme;
    themeCatalogue.selectedPhase = 0;
    initCategories();
    expectNothingSelected();
    for (std::size_t u = 0; u < 6; ++u) EXPECT_EQ(palette(u), kBase[u]);
  }
  // A bonus chunk of such a theme: no palette to put the teleporter in front of.
  choose(6, "BONUS");
  // Shows that the bonus condition itself holds for theme 6. The lack of a palette slot is then
  // the one thing that keeps the build from adding a teleporter.
  ASSERT_TRUE(isBonusChunk());
  initCategories();
  expectNothingSelected();
  for (std::size_t u = 0; u < 6; ++u) EXPECT_EQ(palette(u), kBase[u]) << u;
  // With the developer lists the six palettes still get theirs, and no other.
  debug = true;
  initCategories();
  expectNothingSelected();
  // Slot 1 gains the six markers and the miniboss spawn, seven entries; slot 5 gains the markers
  // only. The append loop is capped at six palettes, so further themes in the theme table get no
  // list of their own.
  EXPECT_EQ(palette(1).size(), kBase[1].size() + 7);
  EXPECT_EQ(palette(5).size(), kBase[5].size() + 6);
}

TEST_F(LevelObjects, AThemeNumberIsCutToItsWholeIndexForEveryRead) {
  enableBonusPhase();
  choose(5, "BONUS");
  // The phase is kept as a number here, so the cases below can set theme and phase directly and
  // use theme numbers that are not whole.
  const double bonusPhase = themeCatalogue.selectedPhase;
  const std::vector<double> bonus5 = {1, 0, 34, 35, 36, 37, 38, 39, 40, 11};
  // One theme number, the slot it must be cut to, and whether the bonus phase is selected with it.
  struct Case {
    double theme;
    std::size_t slot;
    bool bonus;
  };
  // Cutting and rounding differ for 5.99999, which must give slot 5 and not 6, and for 2.9, which
  // must give 2. If the bonus step and the selection turned the number into a slot in different
  // ways, the teleporter would land in one palette while the selection came from another.
  for (const Case& c : {Case{5.5, 5, true}, Case{5.99999, 5, true}, Case{5.000001, 5, true},
                        Case{2.9, 2, false}, Case{0.4, 0, false}}) {
    SCOPED_TRACE(c.theme);
    themeCatalogue.selectedTheme = c.theme;
    themeCatalogue.selectedPhase = c.bonus ? bonusPhase : 0;
    // The bonus question must be answered for the cut theme number too; otherwise the step would
    // be skipped for 5.5 and the expected palette would be the wrong one.
    ASSERT_EQ(isBonusChunk(), c.bonus);
    initCategories();
    // The palette the bonus step changed is the one the selection and the asset bar read.
    EXPECT_EQ(palette(c.slot), c.bonus ? bonus5 : kBase[c.slot]);
    EXPECT_EQ(getCategoryAssetArray(3), assetCatalogue.themeLevelObjects.at(c.slot));
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{3}), Value(c.bonus ? 1 : 0));
    // The neighbouring slots show that nothing was written to the rounded slot, for instance slot
    // 3 for theme 2.9.
    for (std::size_t u = 0; u < 6; ++u) {
      if (u != c.slot) {
        EXPECT_EQ(palette(u), kBase[u]) << u;
      }
    }
  }
}

TEST_F(LevelObjects, BasicModeOffersNoBonusChunk) {
  // As in the bonus helper, the mode goes in before initThemes(), which makes the phase lists
  // again without the bonus phase.
  editorSettings.advancedMode = 0;
  initThemes();
  // Walks through each phase that the six themes list, using the length of the list and no fixed
  // count, so phases added later are covered as well.
  for (std::size_t t = 0; t < 6; ++t)
    for (std::size_t p = 0; p < themeCatalogue.phaseIDs.at(t).arrayLength(); ++p) {
      SCOPED_TRACE(std::to_string(t) + "/" + std::to_string(p));
      themeCatalogue.selectedTheme = static_cast<double>(t);
      themeCatalogue.selectedPhase = static_cast<double>(p);
      initCategories();
      for (std::size_t u = 0; u < 6; ++u) EXPECT_EQ(palette(u), kBase[u]) << u;
      EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{3}), Value(0));
    }
}

TEST_F(LevelObjects, TheLookupsByIndexAndByIDInEveryTheme) {
  enableBonusPhase();
  // Passes 0 to 5 build the six themes in an ordinary phase, and pass 6 builds the bonus chunk.
  // The records and both maps must come out alike in all seven, as the theme affects only the
  // palettes and the selection.
  for (int build = 0; build < 7; ++build) {
    SCOPED_TRACE(build);
    if (build < 6) {
      themeCatalogue.selectedTheme = build;
      themeCatalogue.selectedPhase = 0;
    } else {
      choose(5, "BONUS");
    }
    initCategories();
    EXPECT_EQ(assetCatalogue.levelObjectCount, 41);
    const double byIndex = assetCatalogue.assetProperties.at(std::size_t{3}).asReal();
    EXPECT_EQ(gm::ds_map_size(byIndex), 41);
    EXPECT_EQ(gm::ds_map_size(assetCatalogue.levelObjectIDMap), 41);
    for (std::size_t i = 0; i < 41; ++i) {
      EXPECT_EQ(value(i, "id"), Value(kIDs[i])) << i;
      // The ID map gives the index as a number and not the record's handle, so going from an ID to
      // a record takes two lookups: ID to index here, then index to record through the category
      // map.
      EXPECT_EQ(gm::ds_map_find_value(assetCatalogue.levelObjectIDMap, kIDs[i]),
                Value(static_cast<double>(i)));
      EXPECT_EQ(gm::ds_map_find_value(byIndex, static_cast<double>(i)), Value(object(i)));
      // Palette entries are 64-bit integers, while the line above looks the map up with a real.
      // Both kinds of number have to lead to the same record, or a selection taken from a palette
      // would find nothing.
      EXPECT_EQ(getAssetPropertiesMap(3, Value::int64(static_cast<std::int64_t>(i))), object(i));
      // The category map stands before the tables run, the ID map is made after them.
      EXPECT_LT(byIndex, object(i));
      // The handle numbers serve as a measure of creation order: a lower handle means an earlier
      // map. These two checks therefore depend on handles being given out in rising order during a
      // build.
      EXPECT_GT(assetCatalogue.levelObjectIDMap, object(i));
    }
  }
  // The ID map has 41 keys, exactly those of the ID list, yet names such as "RIGHTBELT" and
  // "BOSSDEFGATE" resolve too. They are turned into a listed ID, here "BELT" and "BOSSGATE",
  // before the map is asked. A name that leads nowhere gives -1.
  const std::pair<const char*, double> resolved[] = {
      {"WOODCHEST", 0},       {"BOSSGATE", 2},   {"BOSSDEFGATE", 2},       {"MINIBOSSGATE", 2},
      {"MINIBOSSDEFGATE", 2}, {"CAMERAZONE", 7}, {"EC_MINIBOSSSPAWN", 17}, {"WALLLASERHOR", 40},
      {"RIGHTBELT", 8},       {"LEFTBELT", 8},   {"UPFLAMEWALL", 10},      {"DOWNWALLLASERVER", 39},
      {"RIGHTMIRROR", 33},    {"CAMZONE", -1},   {"FORCEWALL", -1},
  };
  for (const auto& [id, index] : resolved) {
    SCOPED_TRACE(id);
    const double selection = getSelectionFromAssetID(3, id);
    EXPECT_EQ(selection, index);
    // The result of the first lookup goes straight into the second, including -1, for which the
    // record for unrecognized assets must come back and not an error or an empty handle.
    const double r = getAssetPropertiesMap(3, selection);
    EXPECT_EQ(r, index < 0 ? assetCatalogue.unrecognizedAssetPropertiesMap
                           : object(static_cast<std::size_t>(index)));
  }
}

// Gives records 40 and 39 the IDs of records 0 and 8, then indexes again. For this category the
// later record wins, so "WOODCHEST" must give 40 and "BELT" 39; under the other rule they would
// stay 0 and 8.
TEST_F(LevelObjects, ALaterRecordKeepsAnIDThatAnEarlierOneCarries) {
  gm::ds_map_set(object(40), "id", "WOODCHEST");
  gm::ds_map_set(object(39), "id", "BELT");
  // Indexing puts the handle of a new ID map into the same variable, so the old map is destroyed
  // first, while its handle is still at hand.
  gm::ds_map_destroy(assetCatalogue.levelObjectIDMap);
  indexLevelObjects();
  // Of 41 records, two repeat an ID that is already taken, which leaves 39 different keys.
  EXPECT_EQ(gm::ds_map_size(assetCatalogue.levelObjectIDMap), 39);
  EXPECT_EQ(gm::ds_map_find_value(assetCatalogue.levelObjectIDMap, "WOODCHEST"), Value(40));
  EXPECT_EQ(gm::ds_map_find_value(assetCatalogue.levelObjectIDMap, "BELT"), Value(39));
  // The variant name is reduced to "BELT" first and then follows the shared ID to its new owner,
  // 39.
  EXPECT_EQ(getSelectionFromAssetID(3, "RIGHTBELT"), 39);
  // Record 40 gave up this ID and no other record has it, so the lookup must fail even though the
  // record itself still exists.
  EXPECT_EQ(getSelectionFromAssetID(3, "WALLLASERHOR"), -1);
  EXPECT_EQ(gm::ds_map_find_value(assetCatalogue.levelObjectIDMap, "BOSSGATE"), Value(2));
  // The category map still holds every record by its index.
  for (std::size_t i = 0; i < 41; ++i) EXPECT_EQ(getAssetPropertiesMap(3, static_cast<double>(i)), object(i));
}

TEST_F(LevelObjects, TheKeysOfEveryRecord) {
  // Beyond the ten keys of every record.
  const char* const extra[41] = {
      "type typeAllowRandom placeCondition bonusTeleporter",
      "type typeAllowRandom placeCondition",
      "type typeAllowRandom",
      "spritePreview stretchableDiagonal stretchableDiagonalValues",
      "duration durationDefault",
      "",
      "",
      "spritePreview stretchableDiagonal stretchableDiagonalValues distance distanceDefault",
      "spritePreview stretchableHor stretchableHorValues horDirection horDirectionAllowRandom collisionType",
      "spritePreview stretchableHor stretchableHorValues anchorPointType speed speedValues collisionType",
      "allowBrush angleToSolid",
      "spritePreview stretchableDiagonal stretchableDiagonalValues",
      "placeCondition",
      "type",
      "spritePreview stretchableHor stretchableHorValues duration durationDefault type",
      "duration durationDefault path number timeOffset timeOffsetDefault",
      "spritePreview stretchableDiagonal stretchableDiagonalValues",
      "spritePreview stretchableDiagonal stretchableDiagonalValues",
      "speed speedValues rotationSpeed rotationSpeedValues fourPlatforms fourPlatformsRotationDirection "
      "anchorPointType",
      "speed speedValues rotationSpeed rotationSpeedValues fourPlatforms fourPlatformsRotationDirection "
      "anchorPointType",
      "horDirection rotationSpeed rotationSpeedValues alt altDefault",
      "horDirection rotationSpeed rotationSpeedValues alt altDefault",
      "speed speedValues anchorPointType anchorPointRestriction frequency frequencyDefault",
      "",
      "fourDirections",
      "spritePreview stretchableHor stretchableHorValues anchorPointType anchorPointRestriction "
      "collisionType "
      "timeOffset timeOffsetDefault",
      "type",
      "spritePreview stretchableHor stretchableHorValues anchorPointType anchorPointRestriction "
      "collisionType "
      "type",
      "spritePreview stretchableHor stretchableHorValues collisionType type",
      "spritePreview stretchableVer stretchableVerValues collisionType type",
      "",
      "spritePreview stretchableHor stretchableHorValues collisionType type",
      "spritePreview stretchableVer stretchableVerValues collisionType type",
      "horDirection",
      "collisionType fourDirections fourDirectionsUseSprites",
      "spritePreview stretchableHor stretchableHorValues duration durationDefault waitTime waitTimeDefault",
      "spritePreview stretchableVer stretchableVerValues duration durationDefault waitTime waitTimeDefault",
      "anchorPointType speed speedValues number peak",
      "anchorPointType timeOffset timeOffsetDefault duration durationDefault",
      "anchorPointType speed speedValues verDirection verDirectionAllowRandom",
      "anchorPointType speed speedValues horDirection horDirectionAllowRandom",
  };
  for (std::size_t i = 0; i < 41; ++i) {
    SCOPED_TRACE(kIDs[i]);
    // The expectation starts from the ten common keys and grows by the record's own. An empty
    // string in the list above means exactly those ten and nothing more.
    std::set<std::string> expected(tenKeys().begin(), tenKeys().end());
    // Splits the list at blanks. Where an entry runs over several literals the compiler joins them
    // as they are, so the blank at the end of a piece is what keeps two keys from becoming one
    // word.
    std::istringstream words(extra[i]);
    // The insertion must be new each time; a key written twice in the list, or one that belongs to
    // the common ten, would otherwise vanish in the set unnoticed.
    for (std::string key; words >> key;) EXPECT_TRUE(expected.insert(key).second) << key;
    std::set<std::string> got;
    for (const auto& [key, v] : entries(object(i))) got.insert(key);
    // Comparing whole sets catches both a key that is missing from the record and one that nobody
    // listed.
    EXPECT_EQ(got, expected);
  }
}

TEST_F(LevelObjects, TheSetUpAndTheTablesAreBoundToTheirNamesWithoutRunning) {
  Value* const values[] = {&scripts::initCategoryLevelObjects,      &scripts::initLevelObjectsGeneral,
                           &scripts::initLevelObjectsZozazarOzerev, &scripts::initLevelObjectsVadudivi,
                           &scripts::initLevelObjectsVazazidor,     &scripts::initLevelObjectsZezeziduz,
                           &scripts::initLevelObjectsRevuraza,      &scripts::initLevelObjectsRovarorev};
  // Clears the globals so that the later check for a function value can only be met by the binding
  // call made in this test.
  for (Value* v : values) *v = Value();
  const Value built = assetCatalogue.levelObjectPropertiesMap;
  // Restores the full record array however the test ends, also when an ASSERT returns early. It is
  // declared after the saved value, and objects are destroyed in reverse order, so that value
  // still exists when the restoring code runs.
  const platform_testing::AtScopeEnd cleanUp([&] { assetCatalogue.levelObjectPropertiesMap = built; });
  const double ids = assetCatalogue.levelObjectIDMap;
  // With an empty array in place, any table run by the binding itself would show at once as a
  // length other than 0.
  assetCatalogue.levelObjectPropertiesMap = Value::array();
  bindLevelObjectScripts();
  EXPECT_EQ(assetCatalogue.levelObjectPropertiesMap.arrayLength(), 0u);
  EXPECT_EQ(assetCatalogue.levelObjectIDMap, ids);
  // Being a function value is what makes the global callable by name.
  for (const Value* v : values) EXPECT_TRUE(v->isMethod());
  // Called by its name, a table runs as a direct call does.
  EXPECT_TRUE(scripts::initLevelObjectsZozazarOzerev().isUndefined());
  // This table writes records 8 to 11. Writing at index 8 or above in an empty array extends it,
  // so the length becomes 12 although only four records were made.
  ASSERT_EQ(assetCatalogue.levelObjectPropertiesMap.arrayLength(), 12u);
  // Starts at 8 because the lower elements hold no record. These four maps belong to the temporary
  // array, and a map lives until it is destroyed by its handle, so dropping the array would not
  // free them.
  for (std::size_t i = 8; i < 12; ++i) {
    EXPECT_EQ(recordValue(assetCatalogue.levelObjectPropertiesMap.at(i).asReal(), "id"), Value(kIDs[i]));
    gm::ds_map_destroy(assetCatalogue.levelObjectPropertiesMap.at(i));
  }
}

TEST_F(LevelObjects, KeyCountsAndValuesEasilySlipped) {
  // Each count is the ten common keys plus the record's own; record 25, for example, has eight of
  // its own and so 18. Counting in the map itself backs up the comparison by key names in the
  // earlier test.
  const double counts[] = {14, 13, 12, 13, 12, 10, 10, 15, 16, 17, 12, 13, 11, 11, 16, 16, 13, 13, 17, 17, 15,
                           15, 16, 10, 11, 18, 11, 17, 15, 15, 10, 15, 15, 11, 13, 17, 17, 15, 15, 15, 15};
  ASSERT_EQ(assetCatalogue.levelObjectPropertiesMap.arrayLength(), 41u);
  for (std::size_t i = 0; i < 41; ++i) EXPECT_EQ(gm::ds_map_size(object(i)), counts[i]) << kIDs[i];

  // The order counts as well as the values: three speeds come first, then the smallest and the
  // largest, so sorting the list would break it.
  for (std::size_t i : {37, 39, 40})
    EXPECT_EQ(numbers(value(i, "speedValues")), (std::vector<double>{3, 5, 9, 1, 12}));
  // The layout is a text, a number, then the values to choose from: positions 2 to 16 hold 1 to
  // 15, which is why position k is compared with k - 1.
  const Value number = value(37, "number");
  ASSERT_EQ(number.arrayLength(), 17u);
  EXPECT_EQ(number.at(std::size_t{0}), Value("??projectileCount"));
  EXPECT_EQ(number.at(std::size_t{1}), Value(5));
  for (std::size_t k = 2; k < 17; ++k) EXPECT_EQ(number.at(k), Value(static_cast<double>(k - 1)));
  EXPECT_EQ(numbers(value(37, "peak")), (std::vector<double>{708, 0, -32}));
  // [mode, [widths], [heights]], nested, each list its own.
  for (std::size_t i : {3, 7, 11, 16, 17}) {
    SCOPED_TRACE(i);
    const Value diagonal = value(i, "stretchableDiagonalValues");
    EXPECT_TRUE(sameValue(diagonal, Value::array({0, Value::array({1}), Value::array({1})})));
    // The two inner lists have equal contents but must be separate arrays. Were one array used for
    // both, a change to the width list would change the height list with it.
    EXPECT_NE(diagonal.at(std::size_t{1}).identity(), diagonal.at(std::size_t{2}).identity());
  }
  std::vector<double> durations;
  // Counts from 20 to 60 in steps of 2, both ends included: (60 - 20) / 2 + 1 = 21 values. Whole
  // steps are exact in a double, so the upper end is reliably reached.
  for (double d = 20; d <= 60; d += 2) durations.push_back(d);
  EXPECT_EQ(numbers(value(4, "duration")), durations);
  EXPECT_EQ(durations.size(), 21u);
  EXPECT_EQ(value(4, "durationDefault"), Value(40));
  EXPECT_EQ(numbers(value(7, "distance")), (std::vector<double>{0, 1, 2, 3, 4, 5, 6}));
  for (std::size_t i : {20, 21}) {
    const Value alt = value(i, "alt");
    ASSERT_EQ(alt.arrayLength(), 2u);
    EXPECT_TRUE(sameValue(alt.at(std::size_t{0}), Value::array({"??pendulumPlatformFullArc", 664, 0})));
    EXPECT_TRUE(sameValue(alt.at(std::size_t{1}), Value::array({"??pendulumPlatformHalfArc", 664, 0})));
  }
  const Value launcherTypes = value(27, "type");
  ASSERT_EQ(launcherTypes.arrayLength(), 4u);
  const double launcherSprites[] = {685, 687, 688, 689};
  for (std::size_t n = 0; n < 4; ++n) {
    EXPECT_EQ(launcherTypes.at(n).arrayLength(), 7u);
    // The text at position 0 is taken from the record being tested and so is not checked here;
    // positions 1 to 6 are. The third element repeats the position of the choice, 0 to 3.
    EXPECT_TRUE(sameValue(launcherTypes.at(n),
                          Value::array({launcherTypes.at(n).at(std::size_t{0}), 694, static_cast<double>(n),
                                        launcherSprites[n], 0, 691, 0})));
    // Record 26 has no spritePreview key, and its choices stop after five elements; those of
    // record 27, which has one, carry two more, 691 and 0.
    EXPECT_EQ(value(26, "type").at(n).arrayLength(), 5u);
  }
  EXPECT_EQ(value(27, "spritePreview"), Value(691));
  EXPECT_EQ(value(27, "sprite"), Value(691));
  // Record 25 has different sprites for placing and preview, in contrast to record 27 just above,
  // where both are 691.
  EXPECT_NE(value(25, "spritePreview"), value(25, "sprite"));
  std::vector<double> launcherOffsets;
  for (double t = 0; t <= 2000; t += 100) launcherOffsets.push_back(t);
  EXPECT_EQ(numbers(value(25, "timeOffset")), launcherOffsets);
  EXPECT_EQ(value(15, "number").arrayLength(), 14u);
  EXPECT_EQ(value(15, "timeOffset").arrayLength(), 25u);
  EXPECT_EQ(numbers(value(9, "stretchableHorValues")), (std::vector<double>{1, 2, 4, 6}));

  // Pairs that differ only in a few keys, each holding lists of its own.
  struct Pair {
    // Two record indexes and the keys whose values must differ between them; all their other keys
    // must be equal.
    std::size_t a, b;
    std::set<std::string> differ;
  };
  const Pair pairs[] = {{18, 19, {"id", "name", "description"}},
                        {20, 21, {"id", "name", "description"}},
                        {11, 16, {"id", "sprite", "spritePreview"}}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::to_string(p.a) + "/" + std::to_string(p.b));
    // Walks both records side by side, which needs the same keys in the same order from both. The
    // check on the key names stops the test if the two lists ever fall out of step.
    const auto ea = entries(object(p.a)), eb = entries(object(p.b));
    ASSERT_EQ(ea.size(), eb.size());
    for (std::size_t k = 0; k < ea.size(); ++k) {
      const std::string& key = ea[k].first;
      ASSERT_EQ(key, eb[k].first);
      // Works in both directions: a key outside the set must have equal values, and a key inside
      // it must not. For records 11 and 16 the names and descriptions must therefore match while
      // the sprites differ.
      EXPECT_EQ(sameValue(ea[k].second, eb[k].second), p.differ.count(key) == 0) << key;
      if (ea[k].second.isArray()) {
        // Equal lists must still be separate arrays, so that changing a list in one record of a
        // pair cannot reach the other record.
        EXPECT_NE(ea[k].second.identity(), eb[k].second.identity()) << key;
      }
    }
  }
  EXPECT_EQ(value(11, "name"), value(16, "name"));
  EXPECT_EQ(value(11, "description"), value(16, "description"));
  // The same rule within one record: its two time lists may not be one array under two keys.
  EXPECT_NE(value(35, "duration").identity(), value(35, "waitTime").identity());

  // Kind codes are 64-bit integers, every other number a real, lists included.
  const std::function<void(const Value&)> allReal = [&](const Value& v) {
    if (v.isArray()) {
      for (const Value& e : v.elements()) allReal(e);
    } else if (v.isNumber()) {
      EXPECT_TRUE(v.isReal());
    }
  };
  int integers = 0;
  for (std::size_t i = 0; i < 41; ++i)
    for (const auto& [key, v] : entries(object(i))) {
      SCOPED_TRACE(std::string(kIDs[i]) + " " + key);
      // These three keys are the only ones allowed to hold 64-bit integers. A new key that holds
      // one has to be added here, or the general check below will reject it.
      if (key == "placeCondition" || key == "anchorPointType" || key == "anchorPointRestriction") {
        EXPECT_TRUE(v.isInt64());
        ++integers;
      } else {
        allReal(v);
      }
    }
  // The number of checks made: place conditions in records 0, 1 and 12, anchor types in ten
  // records, restrictions in records 22, 25 and 27, together 16. It fails if one of these keys is
  // dropped or turns up in another record.
  EXPECT_EQ(integers, 3 + 10 + 3);  // place conditions, anchor types, restrictions
  EXPECT_EQ(value(12, "placeCondition"), Value(30));
  EXPECT_EQ(value(22, "anchorPointRestriction"), Value(1));
  EXPECT_EQ(value(25, "anchorPointRestriction"), Value(0));
}

TEST_F(LevelObjects, SampleRecordsAsTheTablesGiveThem) {
  // Turns plain doubles into an array of reals, the number kind that the records use in their
  // lists.
  const auto nums = [](std::initializer_list<double> n) {
    return Value::array(std::vector<Value>(n.begin(), n.end()));
  };
  // One record written out in full, named by its index.
  struct Sample {
    std::size_t index;
    std::vector<std::pair<const char*, Value>> keys;  // in the order the table adds them
  };
  // Offsets are given for 16-pixel tiles, so -64 is four tiles, and the gate's depth of 999 is one
  // less than the tile depth. In a type list the first choice repeats the record's own sprite, and
  // its preview where there is one: record 14 has 629 and 641 in both places.
  const Sample samples[] = {
      {0,
       {{"id", "WOODCHEST"},
        {"name", "??chest"},
        {"description", "??chestDesc"},
        {"sprite", 594},
        {"imgIndex", 0},
        {"maskWidth", 3},
        {"maskHeight", 2},
        {"maskOriginXOffset", -16},
        {"maskOriginYOffset", -32},
        {"depth", 100},
        {"type", Value::array({Value::array({"??chestType1", 610, 0, 594, 0}),
                               Value::array({"??chestType2", 610, 1, 596, 0})})},
        {"typeAllowRandom", 0},
        {"placeCondition", Value::int64(18)},
        {"bonusTeleporter", 1}}},
      {2,
       {{"id", "BOSSGATE"},
        {"name", "??bossGate"},
        {"description", "??bossGateDesc"},
        {"sprite", 600},
        {"imgIndex", 0},
        {"maskWidth", 2},
        {"maskHeight", 6},
        {"maskOriginXOffset", -16},
        {"maskOriginYOffset", -96},
        {"depth", 999},
        {"type", Value::array({Value::array({"??bossGateType1", 613, 0, 600, 0}),
                               Value::array({"??bossGateType2", 613, 1, 600, 0}),
                               Value::array({"??bossGateType3", 613, 2, 600, 0}),
                               Value::array({"??bossGateType4", 613, 3, 600, 0})})},
        {"typeAllowRandom", 0}}},
      {7,
       {{"id", "CAMERAZONE"},
        {"name", "Camera zone"},
        {"description", "Locks the camera in a certain position"},
        {"sprite", 100},
        {"spritePreview", 865},
        {"imgIndex", 0},
        {"maskWidth", 2},
        {"maskHeight", 2},
        {"maskOriginXOffset", -16},
        {"maskOriginYOffset", -32},
        {"depth", 0},
        {"stretchableDiagonal", 1},
        {"stretchableDiagonalValues", Value::array({0, Value::array({1}), Value::array({1})})},
        {"distance", nums({0, 1, 2, 3, 4, 5, 6})},
        {"distanceDefault", 2}}},
      {9,
       {{"id", "LINPLAT"},
        {"name", "??linearPlatform"},
        {"description", "??linearPlatformDesc"},
        {"sprite", 618},
        {"spritePreview", 624},
        {"imgIndex", 0},
        {"maskWidth", 4},
        {"maskHeight", 2},
        {"maskOriginXOffset", -32},
        {"maskOriginYOffset", -16},
        {"depth", 100},
        {"stretchableHor", 1},
        {"stretchableHorValues", nums({1, 2, 4, 6})},
        {"anchorPointType", Value::int64(1)},
        {"speed", 6},
        {"speedValues", nums({4, 6, 8, 2, 12})},
        {"collisionType", "s"}}},
      {14,
       {{"id", "STRIKEBLOCK"},
        {"name", "??appearingPlatform"},
        {"description", "??appearingPlatformDesc"},
        {"sprite", 629},
        {"spritePreview", 641},
        {"imgIndex", 0},
        {"maskWidth", 4},
        {"maskHeight", 2},
        {"maskOriginXOffset", -32},
        {"maskOriginYOffset", -16},
        {"depth", 100},
        {"stretchableHor", 1},
        {"stretchableHorValues", nums({0, 1})},
        {"duration", nums({1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000})},
        {"durationDefault", 5000},
        {"type", Value::array({Value::array({"??blue", 662, 0, 629, 0, 641, 0}),
                               Value::array({"??red", 662, 1, 630, 0, 642, 0}),
                               Value::array({"??green", 662, 2, 631, 0, 643, 0}),
                               Value::array({"??yellow", 662, 3, 632, 0, 645, 0})})}}},
      {18,
       {{"id", "GEARPLAT"},
        {"name", "??gearPlatform"},
        {"description", "??gearPlatformDesc"},
        {"sprite", 664},
        {"imgIndex", 0},
        {"maskWidth", 8},
        {"maskHeight", 8},
        {"maskOriginXOffset", -64},
        {"maskOriginYOffset", -64},
        {"depth", 100},
        {"speed", 6},
        {"speedValues", nums({3, 6, 9, 1, 12})},
        {"rotationSpeed", 5},
        {"rotationSpeedValues", nums({2, 5, 8, 1, 10})},
        {"fourPlatforms", nums({1, 1, 1, 1})},
        {"fourPlatformsRotationDirection", 1},
        {"anchorPointType", Value::int64(3)}}},
      {22,
       {{"id", "LOGPLAT"},
        {"name", "??waterfallPlatform"},
        {"description", "??waterfallPlatformDesc"},
        {"sprite", 674},
        {"imgIndex", 0},
        {"maskWidth", 4},
        {"maskHeight", 2},
        {"maskOriginXOffset", -32},
        {"maskOriginYOffset", -16},
        {"depth", 100},
        {"speed", 5},
        {"speedValues", nums({3, 5, 7, 1, 9})},
        {"anchorPointType", Value::int64(2)},
        {"anchorPointRestriction", Value::int64(1)},
        {"frequency", nums({1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000})},
        {"frequencyDefault", 2000}}},
      {29,
       {{"id", "FAITHBLOCKV"},
        {"name", "??faithBlockVertical"},
        {"description", "??faithBlockVerticalDesc"},
        {"sprite", 699},
        {"spritePreview", 718},
        {"imgIndex", 0},
        {"maskWidth", 1},
        {"maskHeight", 4},
        {"maskOriginXOffset", 0},
        {"maskOriginYOffset", -64},
        {"depth", 10},
        {"stretchableVer", 1},
        {"stretchableVerValues", nums({0, 1})},
        {"collisionType", "s"},
        {"type", Value::array({Value::array({"??faithBlockVerticalType1", 737, 0, 699, 0, 718, 0}),
                               Value::array({"??faithBlockVerticalType2", 737, 1, 700, 0, 720, 0}),
                               Value::array({"??faithBlockVerticalType3", 737, 2, 701, 0, 723, 0})})}}},
      {31,
       {{"id", "ORBBLOCKH"},
        {"name", "??orbBlockHorizontal"},
        {"description", "??orbBlockHorizontalDesc"},
        {"sprite", 703},
        {"spritePreview", 724},
        {"imgIndex", 0},
        {"maskWidth", 4},
        {"maskHeight", 2},
        {"maskOriginXOffset", -32},
        {"maskOriginYOffset", -32},
        {"depth", 10},
        {"stretchableHor", 1},
        {"stretchableHorValues", nums({0, 1})},
        {"collisionType", "s"},
        {"type", Value::array({Value::array({"??red", 738, 0, 703, 0, 724, 0}),
                               Value::array({"??blue", 738, 1, 706, 0, 728, 0}),
                               Value::array({"??green", 738, 2, 707, 0, 729, 0})})}}},
      {36,
       {{"id", "LASERPLATVER"},
        {"name", "??laserPlatformVer"},
        {"description", "??laserPlatformVerDesc"},
        {"sprite", 188},
        {"spritePreview", 676},
        {"imgIndex", 0},
        {"maskWidth", 1},
        {"maskHeight", 4},
        {"maskOriginXOffset", 0},
        {"maskOriginYOffset", -32},
        {"depth", 100},
        {"stretchableVer", 1},
        {"stretchableVerValues", nums({0, 1})},
        {"duration", nums({500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000})},
        {"durationDefault", 1000},
        {"waitTime", nums({500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000})},
        {"waitTimeDefault", 1000}}},
      {38,
       {{"id", "BOLTPAIR"},
        {"name", "??boltPair"},
        {"description", "??boltPairDesc"},
        {"sprite", 120},
        {"imgIndex", 0},
        {"maskWidth", 1},
        {"maskHeight", 1},
        {"maskOriginXOffset", 0},
        {"maskOriginYOffset", -16},
        {"depth", 100},
        {"anchorPointType", Value::int64(3)},
        {"timeOffset", nums({0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000})},
        {"timeOffsetDefault", 1000},
        {"duration", nums({500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000})},
        {"durationDefault", 1000}}},
      {40,
       {{"id", "WALLLASERHOR"},
        {"name", "??movingWallLaserHor"},
        {"description", "??movingWallLaserHorDesc"},
        {"sprite", 657},
        {"imgIndex", 0},
        {"maskWidth", 2},
        {"maskHeight", 2},
        {"maskOriginXOffset", -16},
        {"maskOriginYOffset", -32},
        {"depth", 100},
        {"anchorPointType", Value::int64(2)},
        {"speed", 5},
        {"speedValues", nums({3, 5, 9, 1, 12})},
        {"horDirection", 1},
        {"horDirectionAllowRandom", 0}}},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.index);
    const auto got = entries(object(s.index));
    // Equal size here and each expected key found below together mean that the record has no
    // further keys. The test stops on a difference, because the comparison by key alone would not
    // reveal an extra one.
    ASSERT_EQ(got.size(), s.keys.size());
    // The map's order is not the table's: compare by key.
    for (const auto& [key, expected] : s.keys) {
      ASSERT_TRUE(recordHas(object(s.index), key)) << key;
      // Compares contents, so a list built here matches the record's list although they are
      // different arrays.
      EXPECT_TRUE(sameValue(value(s.index, key), expected))
          << key << ": " << gm::string(value(s.index, key)) << " against " << gm::string(expected);
    }
  }
}

TEST_F(LevelObjects, OffsetsAndTheGateDepthFollowTheBuild) {
  // At 16-pixel tiles, [x, y] for every record.
  const double at16[41][2] = {{-16, -32}, {-32, -96}, {-16, -96}, {-16, -32}, {0, -16},   {0, -16},
                              {-64, -16}, {-16, -32}, {-32, -16}, {-32, -16}, {0, -16},   {-32, -64},
                              {0, -48},   {0, -32},   {-32, -16}, {0, -16},   {-32, -64}, {-16, -32},
                              {-64, -64}, {-64, -64}, {-64, -64}, {-64, -64}, {-32, -16}, {-32, -80},
                              {0, -16},   {-32, -32}, {0, -16},   {-32, -32}, {-32, -32}, {0, -64},
                              {0, -32},   {-32, -32}, {0, -64},   {-16, -48}, {-16, -32}, {-32, -32},
                              {0, -32},   {0, -32},   {0, -16},   {-16, -32}, {-16, -32}};
  // Goes through three tile sizes and turns the 16-pixel figures into tiles and back: an offset of
  // -64 is four tiles, so it must be -32 at 8 pixels and -128 at 32.
  for (const double size : {16.0, 8.0, 32.0}) {
    SCOPED_TRACE(size);
    assetCatalogue.tileWidth = assetCatalogue.tileHeight = size;
    // The depth changes along with the size, so the gate's expected depth is 1015, then 1007, then
    // 1031. A value left over from an earlier pass would be noticed.
    assetCatalogue.tileDepth = 1000 + size;
    // Offsets and depth are worked out when a record is made, so new tile sizes show only after a
    // rebuild.
    initCategories();
    for (std::size_t i = 0; i < 41; ++i) {
      SCOPED_TRACE(kIDs[i]);
      EXPECT_EQ(value(i, "maskOriginXOffset"), Value(at16[i][0] / 16 * size));
      EXPECT_EQ(value(i, "maskOriginYOffset"), Value(at16[i][1] / 16 * size));
      EXPECT_TRUE(value(i, "maskOriginXOffset").isReal());
    }
    EXPECT_EQ(value(2, "depth"), Value(assetCatalogue.tileDepth - 1));
  }
  // Width and height apart.
  assetCatalogue.tileWidth = 20;
  // While both sizes were equal, a mix-up of width and height could not show. Record 6 lies four
  // tiles left and one tile up, which gives -80 and -12; with the sizes swapped it would be -48
  // and -20.
  assetCatalogue.tileHeight = 12;
  initCategories();
  EXPECT_EQ(value(6, "maskOriginXOffset"), Value(-80));
  EXPECT_EQ(value(6, "maskOriginYOffset"), Value(-12));
}

TEST_F(LevelObjects, TextsOfTheLanguageOfTheBuild) {
  // A key the language lacks: "??" and the key, in every kind of text.
  EXPECT_EQ(value(10, "description"), Value("??flameDesc"));
  // The texts are picked from different depths on purpose: a plain key, the first element of a
  // list, and the first element of a list within a list are each filled in by a table.
  EXPECT_EQ(value(13, "type").at(std::size_t{3}).at(std::size_t{0}), Value("??yellow"));
  EXPECT_EQ(value(15, "number").at(std::size_t{0}), Value("??blockCount"));
  EXPECT_EQ(value(16, "name"), Value("??lava"));
  for (const auto& [key, text] :
       std::initializer_list<std::pair<const char*, const char*>>{{"flameDesc", "Brennt."},
                                                                  {"yellow", "Gelb"},
                                                                  {"blockCount", "Blöcke"},
                                                                  {"lava", "Lava"},
                                                                  {"lavaDesc", "Heiß."},
                                                                  {"projectileCount", "Geschosse"},
                                                                  {"pendulumPlatformHalfArc", "Halb"}})
    gm::ds_map_add(textState.strings, key, text);
  EXPECT_EQ(value(10, "description"), Value("??flameDesc"));  // fixed when the record was built
  initCategories();
  EXPECT_EQ(value(10, "description"), Value("Brennt."));
  EXPECT_EQ(value(13, "type").at(std::size_t{3}).at(std::size_t{0}), Value("Gelb"));
  EXPECT_EQ(value(26, "type").at(std::size_t{3}).at(std::size_t{0}), Value("Gelb"));
  EXPECT_EQ(value(15, "number").at(std::size_t{0}), Value("Blöcke"));
  EXPECT_EQ(value(37, "number").at(std::size_t{0}), Value("Geschosse"));
  EXPECT_EQ(value(21, "alt").at(std::size_t{1}).at(std::size_t{0}), Value("Halb"));
  // The two lava records take both texts from the same keys, so one new translation has to reach
  // them both.
  for (const char* key : {"name", "description"}) EXPECT_EQ(value(11, key), value(16, key)) << key;
  EXPECT_EQ(value(16, "description"), Value("Heiß."));
  // The camera zone's texts are its own in every language.
  gm::ds_map_add(textState.strings, "Camera zone", "Kamerazone");
  // The first pass reads records built before the "Camera zone" entry was added to the texts; only
  // the rebuild at its end could pick that entry up. It is the second pass that proves the name is
  // never looked up.
  for (const char* language : {"first", "second"}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(value(7, "name"), Value("Camera zone"));
    EXPECT_EQ(value(7, "description"), Value("Locks the camera in a certain position"));
    // Replaces the "Lava" added above. A set is needed because ds_map_add leaves a key that
    // already exists as it is.
    gm::ds_map_set(textState.strings, "lava", "Lave");
    initCategories();
  }
  EXPECT_EQ(value(11, "name"), Value("Lave"));
  EXPECT_EQ(value(16, "name"), Value("Lave"));
}

TEST_F(LevelObjects, ARebuildMakesEqualRecordsAndFreesTheOldOnes) { expectARebuildMakesEqualRecords(3); }

TEST_F(LevelObjects, EachTableWritesOnlyItsOwnIndexes) {
  // Each row gives a table with its first and last index, both included. The ranges follow one
  // another without a gap from 0 to 40, 8 + 4 + 6 + 5 + 5 + 6 + 7 = 41 records, so a record added
  // to one table moves the ranges of all tables after it.
  expectEachTableWritesOnlyItsIndexes(assetCatalogue.levelObjectPropertiesMap,
                                      {
                                          {initLevelObjectsGeneral, 0, 7},
                                          {initLevelObjectsZozazarOzerev, 8, 11},
                                          {initLevelObjectsVadudivi, 12, 17},
                                          {initLevelObjectsVazazidor, 18, 22},
                                          {initLevelObjectsZezeziduz, 23, 27},
                                          {initLevelObjectsRevuraza, 28, 33},
                                          {initLevelObjectsRovarorev, 34, 40},
                                      });
  // Once the helper is done, the array must still hold the complete set of records in index order.
  for (std::size_t i = 0; i < 41; ++i) EXPECT_EQ(value(i, "id"), Value(kIDs[i]));
}

}  // namespace
}  // namespace morvick
