// The solid-tile category: the palettes of every theme in both modes, the
// first selection, the lookups by index and by ID, a theme without a
// palette, and the operations' values bound at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/tables/table_fixture.h"
#include "editor/catalogue/tables/tile_tables.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

class SolidTileCategory : public SolidTileTableTest {
 protected:
  // Reads the palette left by the latest initCategories(). The kind is checked on the raw entries
  // first, since numbers() turns them into doubles and the 64-bit kind is lost.
  static std::vector<double> palette(double theme) {
    const Value p = assetCatalogue.themeTiles.at(theme);
    for (const Value& e : p.elements()) EXPECT_TRUE(e.isInt64());
    return numbers(p);
  }
};

// Builds the categories three times for each theme, once in advanced mode and twice in basic mode,
// and measures the basic palettes against the advanced one. The checks after the loop pin the
// exact order where it departs from the order of the indexes.
TEST_F(SolidTileCategory, PalettesOfEveryThemeInBothModes) {
  struct Theme {
    double first, last;  // the theme's range of records
    std::size_t advanced, basic;
  };
  // The ranges join without gaps and cover 0 to 120, and the advanced count is the whole range: 39
  // to 63 gives 25. A record added to a theme moves the ranges of the themes after it.
  const Theme themes[] = {{0, 19, 20, 13},  {20, 38, 19, 14},  {39, 63, 25, 14},
                          {64, 79, 16, 14}, {80, 102, 23, 14}, {103, 120, 18, 14}};
  for (std::size_t t = 0; t < 6; ++t) {
    SCOPED_TRACE(t);
    themeCatalogue.selectedTheme = static_cast<double>(t);
    editorSettings.advancedMode = 1;
    // A stale selection that is no theme's first record, so the check below passes only if the
    // build replaced it.
    assetCatalogue.categorySelection.setAt(0, 77);
    initCategories();
    ASSERT_EQ(assetCatalogue.themeTiles.arrayLength(), 6u);
    const std::vector<double> advanced = palette(t);
    EXPECT_EQ(advanced.size(), themes[t].advanced);
    std::vector<double> sorted = advanced;
    std::sort(sorted.begin(), sorted.end());
    // The palette has an order of its own, so it is sorted before the comparison; a missing or
    // repeated index would still show.
    EXPECT_EQ(sorted, range(themes[t].first, themes[t].last));  // the theme's range, each once
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{0}), Value(themes[t].first));
    // Needed beside the line above, as the comparison with a real does not reveal the kind.
    EXPECT_TRUE(assetCatalogue.categorySelection.at(std::size_t{0}).isInt64());
    // Basic mode, 0 or 0.5, offers a subsequence that starts alike.
    for (const double mode : {0.0, 0.5}) {
      // 0.5 stands for a mode that is not zero and still has to count as basic.
      editorSettings.advancedMode = mode;
      initCategories();
      const std::vector<double> basic = palette(t);
      EXPECT_EQ(basic.size(), themes[t].basic);
      auto at = advanced.begin();
      // Each search starts where the last one matched, so an entry that is missing or out of order
      // sends the iterator to the end, where it stays. With 103, 104 in the advanced list and 104,
      // 103 in the basic one, the search for 103 starts at 104 and finds nothing.
      for (double e : basic) at = std::find(at, advanced.end(), e);
      EXPECT_NE(at, advanced.end()) << "not a subsequence of the advanced list";
      EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{0}), Value(themes[t].first));
      EXPECT_EQ(getAssetPropertiesMap(0, assetCatalogue.categorySelection.at(std::size_t{0})),
                tile(themes[t].first));
      EXPECT_EQ(getCategoryAssetArray(0).arrayLength(), themes[t].basic);
    }
  }
  // Basic mode: the grass drop platform right after the last grass slope.
  const std::vector<double> grass = palette(0);
  // A build fills the palettes of all six themes, so theme 0 can be read here although theme 5 was
  // the last one selected.
  EXPECT_EQ(grass[5], 10);
  EXPECT_EQ(value(static_cast<std::size_t>(grass[4]), "id"), Value("BT_GRASS_SLOPE_UP_LEFT"));
  // 113 and 115 stand before 108, so the palette cannot be made by counting through the range.
  EXPECT_EQ(palette(5),
            (std::vector<double>{103, 104, 105, 106, 107, 113, 115, 108, 109, 110, 111, 112, 114, 116}));
  editorSettings.advancedMode = 1;
  initCategories();
  const std::vector<double> rovarorev = palette(5);
  EXPECT_EQ(std::vector<double>(rovarorev.begin(), rovarorev.begin() + 7),
            (std::vector<double>{103, 104, 105, 106, 107, 113, 115}));
  // The advanced list ends with four records that the basic list above leaves out.
  EXPECT_EQ(std::vector<double>(rovarorev.end() - 4, rovarorev.end()),
            (std::vector<double>{117, 118, 119, 120}));
  // A new mode and new themes leave the palettes until the next build.
  const Value before = assetCatalogue.themeTiles;
  editorSettings.advancedMode = 0;
  initThemes();
  for (std::size_t t = 0; t < 6; ++t) EXPECT_EQ(assetCatalogue.themeTiles.at(t), before.at(t)) << t;
}

TEST_F(SolidTileCategory, LookupsByIndexAndByID) {
  // Two themes, because the records and both lookup maps must come out the same whichever theme is
  // selected.
  for (const double theme : {0.0, 5.0}) {
    themeCatalogue.selectedTheme = theme;
    initCategories();
    EXPECT_EQ(assetCatalogue.tileCount, 121);
    const double map = assetCatalogue.assetProperties.at(std::size_t{0}).asReal();
    EXPECT_EQ(gm::ds_map_size(map), 121);
    EXPECT_EQ(gm::ds_map_size(assetCatalogue.tileIDMap), 121);
    for (std::size_t i = 0; i < 121; ++i) {
      // Together with the size of 121, finding each index from 0 to 120 shows that the map has no
      // other keys. The ID check below also shows the IDs to be distinct, since one ID cannot lead
      // back to two indexes.
      EXPECT_EQ(gm::ds_map_find_value(map, static_cast<double>(i)), Value(tile(i)));
      EXPECT_EQ(gm::ds_map_find_value(assetCatalogue.tileIDMap, value(i, "id")),
                Value(static_cast<double>(i)));
    }
    // Keys held as numbers answer a 64-bit index; IDs match case for case.
    EXPECT_EQ(getAssetPropertiesMap(0, Value::int64(24)), tile(24));
    // The mixed case at the end belongs to the ID. Tidying it would break the lookup, and an ID
    // that is not found answers -1.
    EXPECT_EQ(gm::ds_map_find_value(assetCatalogue.tileIDMap, "EC_CAVE_SLOPE_UP_Left"), Value(24));
    EXPECT_FALSE(gm::ds_map_exists(assetCatalogue.tileIDMap, "EC_CAVE_SLOPE_UP_LEFT"));
    EXPECT_EQ(getSelectionFromAssetID(0, "EC_CAVE_SLOPE_UP_LEFT"), -1);
  }
}

TEST_F(SolidTileCategory, AThemeWithoutAPaletteSelectsNothing) {
  // The palettes are 0 to 5, so 6 is the first index past them; 9 and 1e9 lie further out and -1
  // lies before them. Records and IDs must still be built in full, with -4 as the selection and an
  // empty asset array.
  for (const double theme : {6.0, 9.0, -1.0, 1e9}) {
    SCOPED_TRACE(theme);
    themeCatalogue.selectedTheme = theme;
    initCategories();
    EXPECT_EQ(assetCatalogue.themeTiles.arrayLength(), 6u);
    EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{0}), Value(-4));
    EXPECT_EQ(getCategoryAssetArray(0).arrayLength(), 0u);
    EXPECT_EQ(assetCatalogue.tilePropertiesMap.arrayLength(), 121u);
    EXPECT_EQ(gm::ds_map_size(assetCatalogue.tileIDMap), 121);
    EXPECT_EQ(getSelectionFromAssetID(0, "DV_CCAPACITORS"), 120);
  }
  // Leaves a theme with a palette selected instead of the 1e9 of the last pass.
  themeCatalogue.selectedTheme = 0;
}

TEST_F(SolidTileCategory, TheOperationsAreBoundToTheirNamesWithoutRunning) {
  Value* const values[] = {
      &scripts::initCategoryTiles,      &scripts::initTileOrderZozazarOzerev, &scripts::initTileOrderVadudivi,
      &scripts::initTileOrderVazazidor, &scripts::initTileOrderZezeziduz,     &scripts::initTileOrderRevuraza,
      &scripts::initTileOrderRovarorev, &scripts::initTilesZozazarOzerev,     &scripts::initTilesVadudivi,
      &scripts::initTilesVazazidor,     &scripts::initTilesZezeziduz,         &scripts::initTilesRevuraza,
      &scripts::initTilesRovarorev};
  const Value built = assetCatalogue.tilePropertiesMap;
  // The order matters: the loop finds the maps made by the call below through tilePropertiesMap,
  // so it has to run before the built array is put back. Afterwards the same loop would destroy
  // the built records 39 to 63.
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (std::size_t i = 39; i <= 63; ++i) gm::ds_map_destroy(assetCatalogue.tilePropertiesMap.at(i));
    assetCatalogue.tilePropertiesMap = built;
    for (Value* v : values) *v = Value();
  });
  // Starts empty so that a table run by the binding itself would show as a longer array.
  assetCatalogue.tilePropertiesMap = Value::array();
  bindSolidTileScripts();
  EXPECT_EQ(assetCatalogue.tilePropertiesMap.arrayLength(), 0u);
  for (const Value* v : values) EXPECT_TRUE(v->isMethod());
  // Called by its name, a table runs as a direct call does.
  EXPECT_TRUE(scripts::initTilesVazazidor().isUndefined());
  // The table's last index is 63, hence 64 entries; the slots before its first, 39, are gaps that
  // hold 0.
  ASSERT_EQ(assetCatalogue.tilePropertiesMap.arrayLength(), 64u);
  EXPECT_EQ(assetCatalogue.tilePropertiesMap.at(std::size_t{38}), Value(0));
  EXPECT_EQ(recordValue(assetCatalogue.tilePropertiesMap.at(std::size_t{63}).asReal(), "id"),
            Value("CZ_GLASSBLOCKS"));
}

}  // namespace
}  // namespace morvick
