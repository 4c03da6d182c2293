/*
 * Resolves a category and index to an asset record and a theme to its palettes, and reads keys out
 * of records. The lookups go through the global assetCatalogue and the selected theme, so both
 * have to be filled first; a miss ends in the shared placeholder record or an empty palette
 * instead of an error. Record handles that getAssetPropertiesMap returns belong to the catalogue,
 * and callers must not destroy them.
 */
#include "editor/catalogue/catalogue.h"

#include "editor/catalogue/themes.h"
#include "editor/common/array_helpers.h"
#include "editor/common/ds_helpers.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

// The category 0-3 a number names (within the comparison tolerance), else -1.
int categoryIndex(const gm::Value& category) {
  for (int c = 0; c < 4; ++c)
    if (category == gm::Value(c)) return c;
  return -1;
}

}  // namespace

gm::Value themePalette(const gm::Value& palettes, const gm::Value& theme) {
  if (!palettes.isArray() || !theme.isNumber()) return gm::Value::array();
  const double t = theme.asReal();
  // A list of six palettes serves themes 0 to 5; theme 6, a negative number and NaN all get the
  // empty array.
  if (!(t >= 0) || t >= static_cast<double>(palettes.arrayLength())) return gm::Value::array();
  return palettes.at(t);
}

double getAssetPropertiesMap(const gm::Value& category, const gm::Value& index) {
  if (category < gm::Value(0) || index < gm::Value(0)) return assetCatalogue.unrecognizedAssetPropertiesMap;
  const int c = categoryIndex(category);
  if (c < 0 || !index.isNumber() || !assetCatalogue.assetProperties.isArray() ||
      assetCatalogue.assetProperties.arrayLength() <= static_cast<std::size_t>(c))
    return assetCatalogue.unrecognizedAssetPropertiesMap;
  // The category's map is keyed by index and holds record handles. The key is tested first because
  // a missing one would give undefined, not a handle.
  const double map = assetCatalogue.assetProperties.at(static_cast<std::size_t>(c)).asReal();
  if (!gm::ds_map_exists(map, index.asReal())) return assetCatalogue.unrecognizedAssetPropertiesMap;
  return gm::ds_map_find_value(map, index.asReal()).asReal();
}

gm::Value getCategoryAssetArray(const gm::Value& category) {
  const gm::Value theme(themeCatalogue.selectedTheme);
  switch (categoryIndex(category)) {
    case 0: return themePalette(assetCatalogue.themeTiles, theme);
    case 1:
      return themePalette(
          assetCatalogue.selectedForegroundTiles ? assetCatalogue.themeFGTiles : assetCatalogue.themeBGTiles,
          theme);
    case 2: return themePalette(assetCatalogue.themeEnemies, theme);
    case 3: return themePalette(assetCatalogue.themeLevelObjects, theme);
    default: return gm::Value::array();
  }
}

bool themeCategoryContainsAsset(const gm::Value& theme, const gm::Value& category, const gm::Value& index) {
  // Both palettes are searched, since getCategoryAssetArray would give only the one now shown and
  // an asset of the other would seem absent.
  if (category == gm::Value(1))
    return arrayContains(themePalette(assetCatalogue.themeBGTiles, theme), index) ||
           arrayContains(themePalette(assetCatalogue.themeFGTiles, theme), index);
  return arrayContains(getCategoryAssetArray(category), index);
}

bool getAssetHasType(const gm::Value& category, const gm::Value& index) {
  const int c = categoryIndex(category);
  if (c < 0) return false;
  const double counts[4] = {assetCatalogue.tileCount, assetCatalogue.BGFGTileCount, assetCatalogue.enemyCount,
                            assetCatalogue.levelObjectCount};
  // Indexes run from 0 to count - 1, so a count of 40 rejects 40. A negative index passes this
  // test but ends at the placeholder record, which has no "type" key.
  if (index >= gm::Value(counts[c])) return false;
  return recordHas(getAssetPropertiesMap(category, index), "type");
}

double getCategoryIconsSprite(const gm::Value& category) {
  const int c = categoryIndex(category);
  // The four strips are consecutive sprites: category 0 gives 23, category 3 gives 26.
  return c < 0 ? gm::noone : 23 + c;
}

// Each call makes another map that the caller owns. The texts are looked up here, so a later
// change of language does not reach an existing record.
double createUnrecognizedAssetPropertiesMap() {
  using gm::Value;
  return dsMapCreateKeys({
      Value::array({"id", "UNRECOGNIZED_ASSET"}),
      Value::array({"name", getTranslation("unrecognizedAsset")}),
      Value::array({"description", getTranslation("unrecognizedAssetDesc")}),
      Value::array({"sprite", kUnrecognizedAssetSprite}),
      Value::array({"imgIndex", 0}),
      Value::array({"maskWidth", 1}),
      Value::array({"maskHeight", 1}),
      Value::array({"maskOriginXOffset", 0}),
      Value::array({"maskOriginYOffset", -16}),
      Value::array({"depth", 0}),
  });
}

bool recordHas(double record, const char* key) { return gm::ds_map_exists(record, key); }

gm::Value recordValue(double record, const char* key) { return gm::ds_map_find_value(record, key); }

bool recordFlag(double record, const char* key) {
  return recordHas(record, key) && recordValue(record, key).truthy();
}

}  // namespace morvick
