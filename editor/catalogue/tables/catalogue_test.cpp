/*
 * Checks the catalogue's lookups against the build that the fixture makes for theme 0, phase 0:
 * indexes to records, placed assets to IDs and back, categories to letters and layers, favourite
 * slots, and rebuilds. The functions under test work on global state (assetCatalogue,
 * themeCatalogue, editorSettings, favoriteSlots), so a test sets a field there and then calls the
 * function that reads it. The fixture frees the maps that the globals point to when a test ends. A
 * map that a test makes outside the build therefore has to be destroyed by that test.
 */
#include "editor/catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/basic_mode_options.h"
#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/favorites.h"
#include "editor/catalogue/tables/catalogue_fixture.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/tables/kind_table.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/text/asset_descriptions.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;

// A default-constructed value, used both as an argument that is no number and as the expected
// answer where a lookup finds no letter or no category.
const Value kUndefined;

class Catalogue : public CatalogueTest {};

TEST_F(Catalogue, RecordsAreRegisteredPerCategory) {
  // Declared outside the category loop, so an ID shared by two categories fails as well as one
  // repeated within a category.
  std::set<std::string> ids;
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    // An empty category would let the record loop pass without checking anything, and would leave
    // no first palette entry to compare below.
    ASSERT_GT(count(c), 0);
    ASSERT_EQ(records(c).arrayLength(), static_cast<std::size_t>(count(c)));
    // This entry is the handle of the category's own map, which leads from a record's index to the
    // record's handle. The lookup function, the map and the record array must agree on all of
    // them.
    const double map = assetCatalogue.assetProperties.at(static_cast<std::size_t>(c)).asReal();
    EXPECT_EQ(gm::ds_map_size(map), count(c));
    for (std::size_t i = 0; i < records(c).arrayLength(); ++i) {
      const double r = records(c).at(i).asReal();
      EXPECT_EQ(getAssetPropertiesMap(c, static_cast<double>(i)), r);
      EXPECT_EQ(gm::ds_map_find_value(map, static_cast<double>(i)), Value(r));
      for (const char* key : {"id", "name", "description", "sprite", "imgIndex", "maskWidth", "maskHeight",
                              "maskOriginXOffset", "maskOriginYOffset", "depth"})
        EXPECT_TRUE(recordHas(r, key)) << key;
      const std::string id = recordValue(r, "id").asString();
      EXPECT_TRUE(ids.insert(id).second) << id;  // unique across the catalogue
      EXPECT_EQ(gm::ds_map_find_value(idMap(c), id), Value(static_cast<double>(i)));
    }
    // Every palette holds indexes of its kind; the selection is its first entry.
    EXPECT_EQ(assetCatalogue.categorySelection.at(static_cast<std::size_t>(c)),
              getCategoryAssetArray(c).at(std::size_t{0}));
  }
  // The fixture supplies a text for the slope, so this description comes out translated.
  EXPECT_EQ(recordValue(getAssetPropertiesMap(0, 1), "description"), Value("A slope."));
  EXPECT_EQ(recordValue(getAssetPropertiesMap(0, 5), "description"),
            Value("??assetDescDeco ??assetDescUseBTGrass"));
  EXPECT_EQ(assetCatalogue.categoryName.at(std::size_t{0}), Value("Tiles"));
  // The name of category 1 is a list rather than one text, with the foreground caption in second
  // place.
  EXPECT_EQ(assetCatalogue.categoryName.at(std::size_t{1}).at(std::size_t{1}), Value("??fgTiles"));
}

TEST_F(Catalogue, WhatTheCatalogueDoesNotHoldIsThePlaceholder) {
  const double last = records(0).at(records(0).arrayLength() - 1).asReal();
  // The highest index that is still a record, one below the first placeholder case that follows.
  EXPECT_EQ(getAssetPropertiesMap(0, assetCatalogue.tileCount - 1), last);
  // Indexes one past the end, negative, fractional or undefined, categories outside 0 to 3, and
  // strings. The strings "0" and "1" would be in range as numbers, yet they are not converted and
  // give the placeholder too.
  const std::pair<Value, Value> cases[] = {
      {0, assetCatalogue.tileCount},
      {1, assetCatalogue.BGFGTileCount},
      {2, assetCatalogue.enemyCount},
      {3, assetCatalogue.levelObjectCount},
      {2, -1},
      {-1, 5},
      {3, 2.5},
      {1, kUndefined},
      {4, 0},
      {7, 0},
      {kUndefined, 0},
      {"0", 0},
      {0, "1"},
  };
  for (const auto& [category, index] : cases) {
    SCOPED_TRACE(gm::string(category) + "," + gm::string(index));
    EXPECT_EQ(getAssetPropertiesMap(category, index), assetCatalogue.unrecognizedAssetPropertiesMap);
  }
  const double p = assetCatalogue.unrecognizedAssetPropertiesMap;
  EXPECT_EQ(recordValue(p, "id"), Value("UNRECOGNIZED_ASSET"));
  EXPECT_EQ(recordValue(p, "maskOriginYOffset"), Value(-16));
  EXPECT_EQ(gm::ds_map_size(p), 10);
  EXPECT_EQ(getAssetPropertiesMap(2.000001, 0), records(2).at(std::size_t{0}).asReal());  // the tolerance
}

TEST_F(Catalogue, PalettesTypesAndIcons) {
  // An unknown category yields an empty list instead of an error.
  EXPECT_EQ(getCategoryAssetArray(7).arrayLength(), 0u);
  const Value background = getCategoryAssetArray(1);
  // Category 1 has two palettes, and this flag decides which one getCategoryAssetArray returns.
  assetCatalogue.selectedForegroundTiles = true;
  const Value foreground = getCategoryAssetArray(1);
  EXPECT_NE(background, foreground);
  EXPECT_EQ(foreground, assetCatalogue.themeFGTiles.at(themeCatalogue.selectedTheme));
  // The flag goes back before membership is asked for, so the foreground piece has to be found
  // while the background palette is the selected one.
  assetCatalogue.selectedForegroundTiles = false;
  const double fgOnly = foreground.at(std::size_t{0}).asReal();
  EXPECT_TRUE(themeCategoryContainsAsset(themeCatalogue.selectedTheme, 1, fgOnly));
  // The count is one past the last index, so no palette can offer it.
  EXPECT_FALSE(themeCategoryContainsAsset(themeCatalogue.selectedTheme, 2, assetCatalogue.enemyCount));
  EXPECT_FALSE(themeCategoryContainsAsset(themeCatalogue.selectedTheme, 7, 0));
  EXPECT_TRUE(getAssetHasType(3, 2));  // the boss gate's four gates
  EXPECT_FALSE(getAssetHasType(3, 4));
  // An index or category outside the catalogue answers false here rather than failing.
  EXPECT_FALSE(getAssetHasType(3, assetCatalogue.levelObjectCount));
  EXPECT_FALSE(getAssetHasType(1, assetCatalogue.BGFGTileCount));
  EXPECT_FALSE(getAssetHasType(4, 0));
  EXPECT_FALSE(getAssetHasType(3, -1));
  EXPECT_EQ(getCategoryIconsSprite(), -4);
  EXPECT_EQ(getCategoryIconsSprite(5), -4);
  // The icon sprites follow the category number: 23 for category 0 up to 26 for category 3.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(getCategoryIconsSprite(c), 23 + c);
}

TEST_F(Catalogue, AssetIDsAndBack) {
  struct Case {
    // The name serves the failure trace alone. The index that the ID must resolve to is not
    // listed, because it is the asset's own categorySelection.
    const char* name;
    PlacedAsset asset;
    bool advanced;
    const char* id;
  };
  // Sets just category and index. The other options keep their PlacedAsset defaults, with which
  // the belt gets no direction word.
  const auto placed = [](double category, double index) {
    PlacedAsset a;
    a.category = category;
    a.categorySelection = index;
    return a;
  };
  // Takes the asset by value, so the samples below can be varied in many cases without changing
  // one another.
  const auto with = [](PlacedAsset a, auto set) {
    set(a);
    return a;
  };
  const PlacedAsset gearEle = placed(2, 12), geyser = placed(2, 6), belt = placed(3, 8),
                    laser = placed(3, 39), gate = placed(3, 2), arrow = placed(3, 34), chain = placed(1, 151),
                    snake = placed(2, 1);
  // The geyser's word comes from its angle relative to the preset 270: 180 is 90 below and gives
  // DOWN, 720 is 450 above, which is a quarter turn past a full one, and gives UP, while 315 is 45
  // off and gives no word. The chain takes its ending from image_index: 0 is TOP, 1 none, 2 BOT.
  // Gate types 1 to 3 replace the ID, and an unknown type such as 7 leaves it.
  const Case cases[] = {
      {"a tile is its bare ID", placed(0, 0), false, "BT_GRASS"},
      {"belt preset adds no word", belt, true, "BELT"},
      {"right", with(belt, [](PlacedAsset& a) { a.horDirection = 1; }), true, "RIGHTBELT"},
      {"left", with(belt, [](PlacedAsset& a) { a.horDirection = -1; }), true, "LEFTBELT"},
      {"down", with(laser, [](PlacedAsset& a) { a.verDirection = 1; }), true, "DOWNWALLLASERVER"},
      {"up", with(laser, [](PlacedAsset& a) { a.verDirection = -1; }), true, "UPWALLLASERVER"},
      {"four: 0", with(arrow, [](PlacedAsset& a) { a.fourDirections = 0; }), true, "RIGHTARROWPLAT"},
      {"four: 90", with(arrow, [](PlacedAsset& a) { a.fourDirections = 90; }), true, "UPARROWPLAT"},
      {"four: 180", with(arrow, [](PlacedAsset& a) { a.fourDirections = 180; }), true, "LEFTARROWPLAT"},
      {"four: 270", with(arrow, [](PlacedAsset& a) { a.fourDirections = 270; }), true, "DOWNARROWPLAT"},
      {"four: 45", with(arrow, [](PlacedAsset& a) { a.fourDirections = 45; }), true, "ARROWPLAT"},
      {"four: within the tolerance", with(arrow, [](PlacedAsset& a) { a.fourDirections = 89.999999; }), true,
       "UPARROWPLAT"},
      {"basic mode forces", snake, false, "SNAKEFORCE"},
      {"advanced mode asks", snake, true, "SNAKE"},
      {"advanced and forced", with(snake, [](PlacedAsset& a) { a.alwaysSpawn = true; }), true, "SNAKEFORCE"},
      {"word and force", with(gearEle, [](PlacedAsset& a) { a.horDirection = -1; }), false,
       "LEFTGEARELEFORCE"},
      {"angle 90 below", with(geyser, [](PlacedAsset& a) { a.image_angle = 180; }), false, "DOWNGEYSERFORCE"},
      {"angle 450 above", with(geyser, [](PlacedAsset& a) { a.image_angle = 720; }), false, "UPGEYSERFORCE"},
      {"angle at the preset", with(geyser, [](PlacedAsset& a) { a.image_angle = 270; }), true, "RIGHTGEYSER"},
      {"angle 45 off", with(geyser, [](PlacedAsset& a) { a.image_angle = 315; }), true, "GEYSER"},
      {"a spike takes no word", with(placed(0, 32), [](PlacedAsset& a) { a.image_angle = 0; }), false,
       "EC_CAVE_SPIKE"},
      {"chain top", chain, false, "CZ_CHAINTOP"},
      {"chain bottom", with(chain, [](PlacedAsset& a) { a.image_index = 2; }), false, "CZ_CHAINBOT"},
      {"chain middle", with(chain, [](PlacedAsset& a) { a.image_index = 1; }), false, "CZ_CHAIN"},
      {"gate 0", gate, false, "BOSSGATE"},
      {"gate 1", with(gate, [](PlacedAsset& a) { a.type = 1; }), false, "BOSSDEFGATE"},
      {"gate 2", with(gate, [](PlacedAsset& a) { a.type = 2; }), false, "MINIBOSSGATE"},
      {"gate 3", with(gate, [](PlacedAsset& a) { a.type = 3; }), false, "MINIBOSSDEFGATE"},
      {"gate 7 keeps its ID", with(gate, [](PlacedAsset& a) { a.type = 7; }), false, "BOSSGATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // getAssetID reads the mode from the global settings: the snake gets FORCE in basic mode
    // without asking, and in advanced mode when alwaysSpawn is set.
    editorSettings.advancedMode = c.advanced;
    EXPECT_EQ(getAssetID(c.asset), c.id);
    // The way back must drop the added words and endings and arrive at the same index, whatever
    // the options were.
    EXPECT_EQ(getSelectionFromAssetID(c.asset.category, c.id), c.asset.categorySelection);
  }
  editorSettings.advancedMode = 0;
  // There is no enemy 99, so the ID is that of the placeholder record.
  EXPECT_EQ(getAssetID(placed(2, 99)), "UNRECOGNIZED_ASSET");
  // The category limits the search, so a belt is not found among enemies. One direction word is
  // stripped, not two: DOWNRIGHTBELT fails. TOP is a removable ending for the chain alone, so
  // LAB_ROOM_TOP is found as it stands and LAB_ROOM is not. FORCE is dropped even from a tile's
  // ID.
  const std::tuple<Value, const char*, double> resolved[] = {
      {3, "RIGHTBELT", 8},
      {2, "RIGHTBELT", -1},
      {3, "DOWNRIGHTBELT", -1},
      {1, "CZ_CHAINWEIGHT", 152},
      {1, "LAB_ROOM_TOP", 124},
      {1, "LAB_ROOM", -1},
      {0, "BT_GRASSFORCE", 0},
      {9, "BELT", -1},
      {kUndefined, "BELT", -1},
      {3, "MINIBOSSGATE", 2},
      {3, "", -1},
  };
  for (const auto& [category, id, index] : resolved)
    EXPECT_EQ(getSelectionFromAssetID(category, id), index) << id << " in " << gm::string(category);
}

TEST_F(Catalogue, CategoryLettersAndLayers) {
  // Makes a record in which depth is the one thing that varies. It belongs to no category map, so
  // the loop below destroys it.
  const auto bgfg = [](double depth) { return tables::makeRecord("X", "", "", 1, 1, 1, 0, 0, depth); };
  // The letter depends on depth: "b" from 1000 up, "m" between 0 and 1000, "f" from 0 down. Both
  // limits have a small tolerance, so 999.999995 counts as 1000 and 0.000005 counts as 0.
  const std::pair<double, const char*> depths[] = {{1000, "b"}, {1100, "b"}, {999.999995, "b"}, {999, "m"},
                                                   {1, "m"},    {0, "f"},    {0.000005, "f"},   {-50, "f"}};
  for (auto [depth, letter] : depths) {
    const double r = bgfg(depth);
    EXPECT_EQ(getCategoryString(1, r), Value(letter)) << depth;
    PlacedAsset a;
    a.category = 1;
    // Layers are coarser than letters: "b" and "m" share layer 1, and "f" has layer 2.
    EXPECT_EQ(getAssetLayer(a, r), std::string(letter) == "f" ? 2 : 1) << depth;
    // All three letters lead back to category 1, so the letter's depth information is not part of
    // the parsed result.
    EXPECT_EQ(parseLevelFileCategory(letter), Value(1));
    gm::ds_map_destroy(r);
  }
  // Outside category 1 the layer is fixed by the category. An unknown category has no letter but
  // still falls to layer 4.
  const std::tuple<Value, const char*, double> others[] = {
      {0, "t", 0}, {2, "e", 3}, {3, "o", 4}, {4, nullptr, 4}, {-4, nullptr, 4}, {kUndefined, nullptr, 4}};
  for (const auto& [category, letter, layer] : others) {
    SCOPED_TRACE(gm::string(category));
    EXPECT_EQ(getCategoryString(category), letter ? Value(letter) : kUndefined);
    PlacedAsset a;
    // An undefined category cannot be stored in the asset's numeric field, so -4 stands in for it.
    a.category = category.isNumber() ? category.asReal() : -4;
    EXPECT_EQ(getAssetLayer(a, -4), layer);
    if (letter) {
      EXPECT_EQ(parseLevelFileCategory(letter), category);
    }
  }
  EXPECT_EQ(parseLevelFileCategory("x"), kUndefined);
  // Letters are case-sensitive: "t" is category 0, while "T" is nothing.
  EXPECT_EQ(parseLevelFileCategory("T"), kUndefined);

  PlacedAsset enemy, background, foreground, unbound;
  enemy.category = 2;
  enemy.categorySelection = 0;
  background.category = foreground.category = 1;
  background.propertiesMap = getAssetPropertiesMap(1, 1);  // depth 100
  foreground.propertiesMap = getAssetPropertiesMap(1, 6);  // depth -100
  unbound.category = 1;
  unbound.categorySelection = 1;  // judged by the catalogue's record
  // Five switches, indexed by layer: solid tiles, background, foreground, enemies, level objects.
  assetCatalogue.layerEnabled = Value::array({false, false, false, false, false});
  EXPECT_TRUE(assetAllowedOnLayer(enemy));  // basic mode: nothing is restricted
  editorSettings.advancedMode = 1;
  // Layers 0, 2 and 4 are on. The enemy is on layer 3 and is refused. Depth 100 puts the
  // background piece on layer 1, which is off, and depth -100 puts the foreground piece on layer
  // 2, which is on.
  assetCatalogue.layerEnabled = Value::array({true, false, true, false, true});
  EXPECT_FALSE(assetAllowedOnLayer(enemy));
  EXPECT_FALSE(assetAllowedOnLayer(background));
  EXPECT_FALSE(assetAllowedOnLayer(unbound));
  EXPECT_TRUE(assetAllowedOnLayer(foreground));
  // For category 1 the second argument picks the layer: false asks about layer 1, true about layer
  // 2.
  EXPECT_FALSE(layerIsEnabledFromCategory(1, false));
  EXPECT_TRUE(layerIsEnabledFromCategory(1, true));
  EXPECT_TRUE(layerIsEnabledFromCategory(0, false));
  EXPECT_FALSE(layerIsEnabledFromCategory(2, false));
  EXPECT_TRUE(layerIsEnabledFromCategory(3, false));
  // Category 7 counts as disabled although layer 4, where getAssetLayer puts unknown categories,
  // is on.
  EXPECT_FALSE(layerIsEnabledFromCategory(7, false));
}

TEST_F(Catalogue, FavouritesOfTheSelectedTheme) {
  const auto slot = [](int n) { return favoriteSlots.favorites.at(static_cast<std::size_t>(n)); };
  // A slot holds category, index, type and whether the palette offers the asset. An empty slot has
  // that last entry at 1, so it alone does not make a slot valid.
  const auto isEmpty = [&](int n) {
    const Value s = slot(n);
    return s.at(std::size_t{0}) == Value(-4) && s.at(std::size_t{1}) == Value(-4) &&
           s.at(std::size_t{2}) == Value(-4) && s.at(std::size_t{3}) == Value(1);
  };
  // No file: fourteen empty slots.
  ASSERT_EQ(favoriteSlots.favorites.arrayLength(), 14u);
  for (int n = 0; n < 14; ++n) EXPECT_TRUE(isEmpty(n)) << n;
  EXPECT_EQ(favoriteSlots.validFavoriteIndexes.arrayLength(), 0u);

  // Sections are named after themes, and the numbers in the keys are slots. Slot 6 lacks a
  // category and slot 8 has an unknown letter, so both stay empty. Slot 14 lies beyond the last
  // slot, 13.
  put(data_ / "settings" / "Favorites.ini",
      "[BURNING_TEMPLE]\r\n"
      "Cat0=\"e\"\r\nID0=\"BEE\"\r\nType0=\"2\"\r\n"
      "Cat3=\"m\"\r\nID3=\"BT_BENCH\"\r\nType3=\"1.6\"\r\n"
      "Cat4=\"f\"\r\nID4=\"BT_FLOWER\"\r\n"
      "Cat5=\"t\"\r\nID5=\"\"\r\n"
      "ID6=\"BT_GRASS\"\r\n"
      "Cat7=\"o\"\r\nID7=\"NO_SUCH_THING\"\r\n"
      "Cat8=\"q\"\r\nID8=\"BELT\"\r\n"
      "Cat9=\"o\"\r\nID9=\"BELT\"\r\nType9=\"abc\"\r\n"
      "Cat13=\"b\"\r\nID13=\"BT_BRICKWALL\"\r\n"
      "Cat14=\"t\"\r\nID14=\"BT_GRASS\"\r\n"
      "[VADUDIVI]\r\nCat1=\"t\"\r\nID1=\"EC_CAVE_SPIKE\"\r\n");
  // The build in the set-up loaded the slots before the file existed, so they have to be read
  // again.
  initFavorites();
  const auto expect = [&](int n, double category, double index, double type, bool inPalette) {
    SCOPED_TRACE(n);
    const Value s = slot(n);
    EXPECT_EQ(s.at(std::size_t{0}), Value(category));
    EXPECT_EQ(s.at(std::size_t{1}), Value(index));
    EXPECT_EQ(s.at(std::size_t{2}), Value(type));
    EXPECT_EQ(s.at(std::size_t{3}), Value(inPalette));
  };
  expect(0, 2, 5, 2, true);
  expect(3, 1, 5, 2, true);     // "m" is category 1; 1.6 rounds to 2
  expect(4, 1, 7, -4, true);    // a foreground piece, a missing type
  expect(7, 3, -1, -4, false);  // an ID the catalogue does not hold
  expect(9, 3, 8, 0, true);     // a type that is no number
  expect(13, 1, 23, -4, true);
  for (int n : {1, 2, 5, 6, 8, 10, 11, 12}) EXPECT_TRUE(isEmpty(n)) << n;
  // Slot 7 is filled but left out, as its ID resolved to -1. The others are listed in ascending
  // slot order.
  ASSERT_EQ(favoriteSlots.validFavoriteIndexes.arrayLength(), 5u);
  const double valid[] = {0, 3, 4, 9, 13};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(favoriteSlots.validFavoriteIndexes.at(i), Value(valid[i]));

  // An asset the palette does not offer stays in its slot but is not valid.
  assetCatalogue.themeEnemies.setAt(static_cast<std::size_t>(themeCatalogue.selectedTheme),
                                    Value::array({0}));
  // Reloads the slots without a rebuild, which would set the palettes anew and undo the shortened
  // enemy list.
  initFavorites();
  expect(0, 2, 5, 2, false);
  // Slot 0 has dropped out of the list, so slot 3 now comes first.
  EXPECT_EQ(favoriteSlots.validFavoriteIndexes.at(std::size_t{0}), Value(3));
  // Another theme's rebuild brings that theme's slots; reading wrote nothing.
  const std::string file = slurp(data_ / "settings" / "Favorites.ini");
  // Theme 1 differs from the selected theme 0, so the catalogue is rebuilt and the slots are taken
  // from the other section.
  initCategoriesForChunk(1, 0);
  expect(1, 0, 32, -4, true);
  EXPECT_TRUE(isEmpty(0));
  EXPECT_EQ(slurp(data_ / "settings" / "Favorites.ini"), file);
}

TEST_F(Catalogue, BasicModeOptionFilter) {
  const double first = assetCatalogue.basicModeAllowedOptions;
  // The size and the eleven keys found below together fix the set exactly: an extra key would
  // break the count.
  EXPECT_EQ(gm::ds_map_size(first), 11);
  for (const char* key :
       {"type", "alt", "anchorPointType", "path", "number", "horDirection", "fourDirections",
        "eightDirections", "stretchableHor", "stretchableVer", "stretchableDiagonal"})
    EXPECT_EQ(gm::ds_map_find_value(first, key), Value(1)) << key;
  for (const char* key : {"speed", "alwaysSpawn", "verDirection", "duration", "clockwise", "bonusTeleporter"})
    EXPECT_FALSE(gm::ds_map_exists(first, key)) << key;
  const std::size_t live = gm::liveMapCount();
  initAllowedOptionsBasicMode();  // a builder start makes it anew, with the same keys
  EXPECT_EQ(gm::ds_map_size(assetCatalogue.basicModeAllowedOptions), 11);
  EXPECT_NE(assetCatalogue.basicModeAllowedOptions, first);
  // The handle was kept as a plain number, so it can still show that the earlier map is gone.
  EXPECT_EQ(gm::mapFromHandle(first), nullptr);
  EXPECT_EQ(gm::liveMapCount(), live);
}

TEST_F(Catalogue, RebuildForAnotherThemeOrPhase) {
  const double oldRecord = getAssetPropertiesMap(0, 0);
  // An extra key that no builder writes. It lasts as long as this very map does, so it tells a
  // kept record from a rebuilt one.
  gm::ds_map_add(oldRecord, "marker", 1);
  // The current theme and phase: nothing is rebuilt.
  assetCatalogue.selectedCategory = 2;
  // Equal theme and phase must return early. A rebuild would lose the marker and set
  // selectedCategory back to 0.
  initCategoriesForChunk(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase);
  EXPECT_TRUE(recordHas(getAssetPropertiesMap(0, 0), "marker"));
  EXPECT_EQ(assetCatalogue.selectedCategory, 2);
  // Another phase of the same theme rebuilds: the old records go, and with
  // them every map of the old build.
  const std::vector<Value> before = assetCatalogue.enemyPropertiesMap.elements();
  const std::size_t live = gm::liveMapCount();
  // Added to an existing map, so the live count does not move. The new caption appears only if the
  // rebuild reads the category names from the texts again.
  gm::ds_map_add(textState.strings, "enemies", "Foes");
  initCategoriesForChunk(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase + 1);
  EXPECT_FALSE(recordHas(getAssetPropertiesMap(0, 0), "marker"));
  EXPECT_EQ(assetCatalogue.selectedCategory, 0);
  for (std::size_t p = 5; p <= 8; ++p) EXPECT_EQ(assetCatalogue.categorySelection.at(p), Value(0)) << p;
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(assetCatalogue.categorySelection.at(static_cast<std::size_t>(c)),
              getCategoryAssetArray(c).at(std::size_t{0}));
  EXPECT_EQ(assetCatalogue.categoryName.at(std::size_t{2}), Value("Foes"));
  EXPECT_EQ(assetCatalogue.enemyPropertiesMap.arrayLength(), before.size());
  for (const Value& r : before) EXPECT_EQ(gm::mapFromHandle(r.asReal()), nullptr);
  // As many maps were destroyed as were made, so the ID and category maps were freed along with
  // the records.
  EXPECT_EQ(gm::liveMapCount(), live);
  // A builder start builds it all again, leaking nothing either.
  initCategories();
  EXPECT_EQ(gm::liveMapCount(), live);
}

TEST_F(Catalogue, TheFirstRecordOfAnIDKeepsIt) {
  // The records and the ID map go into locals, so the build's own enemy records and ID map stay in
  // place for the fixture to free.
  Value records = Value::array();
  double ids = -1;
  const Value palettes = tables::samePaletteForEveryTheme({1, 0});
  // finishKind puts a new map in this place without destroying the old one, so its handle is kept
  // for the end of the test.
  const double old = assetCatalogue.assetProperties.at(std::size_t{2}).asReal();
  tables::finishKind(2, palettes, records,
                     {tables::makeRecord("SAME", "", "", 1, 1, 1, 0, 0, 0),
                      tables::makeRecord("SAME", "", "", 1, 1, 1, 0, 0, 0)},
                     ids);
  // Both records are called SAME, at indexes 0 and 1, and the map must keep 0.
  EXPECT_EQ(gm::ds_map_find_value(ids, "SAME"), Value(0));
  // The palette is {1, 0}, so the selection is its first entry, 1, and not the lowest index.
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{2}), Value(1));
  for (const Value& r : records.elements()) gm::ds_map_destroy(r);
  gm::ds_map_destroy(ids);
  // The test's category map has to go before the next line overwrites its handle. The build's map
  // is then back for the fixture to free.
  gm::ds_map_destroy(assetCatalogue.assetProperties.at(std::size_t{2}));
  assetCatalogue.assetProperties.setAt(std::size_t{2}, old);
}

}  // namespace
}  // namespace morvick
