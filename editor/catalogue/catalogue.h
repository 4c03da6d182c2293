// The asset catalogue of the selected theme and phase: four categories (0
// solid tiles, 1 background/foreground tiles, 2 enemies, 3 level objects),
// each asset an asset record (a map) reached by its category and its index.
// The catalogue is built anew at every builder start and when a chunk brings
// another theme or phase; record handles are valid until the next build.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

inline constexpr double kUnrecognizedAssetSprite = 735;

struct AssetCatalogue {
  double categoryCount = 4;
  double selectedCategory = 0;  // the asset menu's page: 0-3, or a page without assets (7 settings)
  gm::Value categorySelection;  // per category the selected index; 5-8 the other pages
  gm::Value categoryName;       // display names; 1 is [background name, foreground name]
  gm::Value assetProperties;    // per category a map: index -> record
  // The records of each kind by index; these arrays own them.
  gm::Value tilePropertiesMap, BGFGTilePropertiesMap, enemyPropertiesMap, levelObjectPropertiesMap;
  // Per category a map: record "id" -> index.
  double tileIDMap = -1, BGFGTileIDMap = -1, enemyIDMap = -1, levelObjectIDMap = -1;
  double tileCount = 0, BGFGTileCount = 0, enemyCount = 0, levelObjectCount = 0;
  // Per theme the palette of each kind: the indexes the asset menu offers, in order.
  gm::Value themeTiles, themeBGTiles, themeFGTiles, themeEnemies, themeLevelObjects;
  // The record of assets the catalogue does not hold, made once at start-up.
  double unrecognizedAssetPropertiesMap = -1;

  // Set by the builder at every start and read by the catalogue.
  double tileWidth = 16, tileHeight = 16;  // the tile size in pixels
  double tileDepth = 1000;                 // depth of the solid-tile layer; greater is further back
  double bgTileDepth = 1100;               // depth of the background-tile layer
  gm::Value layerEnabled = gm::Value::array({true, true, true, true, true});  // by layer 0-4
  bool selectedForegroundTiles = false;  // category 1 shows its foreground palette
  // The object options that basic mode offers (see basic_mode_options.h).
  double basicModeAllowedOptions = -1;  // map: option key -> 1
};
inline AssetCatalogue assetCatalogue;

// What the catalogue reads of a placed asset; the placed object carries these.
struct PlacedAsset {
  double category = -4, categorySelection = -4;
  double propertiesMap = -4;  // its record once bound, -4 before
  double horDirection = 0, verDirection = 0, fourDirections = 0;
  bool alwaysSpawn = false;
  double type = 0;
  double image_angle = 0, image_index = 0;
};

// The record of that asset, or the placeholder for anything the catalogue
// does not hold (a category other than 0-3 included).
double getAssetPropertiesMap(const gm::Value& category, const gm::Value& index);
// The selected theme's palette of the category (for 1 the shown one), or a
// new empty array for any other category.
gm::Value getCategoryAssetArray(const gm::Value& category);
// The palette of a theme among a kind's palettes, or a new empty array when
// the theme has none (a negative theme, or one past the palettes).
gm::Value themePalette(const gm::Value& palettes, const gm::Value& theme);
// Whether a palette holds the asset: for category 1 either of the theme's
// two palettes, else the selected theme's palette.
bool themeCategoryContainsAsset(const gm::Value& theme, const gm::Value& category, const gm::Value& index);
// Whether the asset exists and has type variants.
bool getAssetHasType(const gm::Value& category, const gm::Value& index);
// The icon strip of a category, -4 for anything else.
double getCategoryIconsSprite(const gm::Value& category = gm::Value());

// A new placeholder record: "UNRECOGNIZED_ASSET" with the ten keys of every
// record and nothing else, its texts in the current language.
double createUnrecognizedAssetPropertiesMap();

// Small readers of a record.
bool recordHas(double record, const char* key);
gm::Value recordValue(double record, const char* key);
// Whether the key is present and its value true; a missing key counts as false.
bool recordFlag(double record, const char* key);

}  // namespace morvick
