/*
 * Rebuilds the editor's asset catalogue from scratch: it resets the category names and selections,
 * destroys the maps left by the last build, then runs the four category builders and the
 * favourites. A change of theme or phase triggers the same rebuild. All state lives in the shared
 * assetCatalogue and themeCatalogue, so old handles must be released before they are overwritten.
 */
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/favorites.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/text/translations.h"

namespace morvick {

void initCategories() {
  using gm::Value;
  assetCatalogue.categoryCount = 4;
  assetCatalogue.selectedCategory = 0;
  for (std::size_t page = 5; page <= 8; ++page) assetCatalogue.categorySelection.setAt(page, 0);
  assetCatalogue.categoryName.setAt(std::size_t{0}, getTranslation("tiles"));
  // Category 1 is the one whose name is an array, with separate background and foreground titles;
  // code reading categoryName must handle both forms.
  assetCatalogue.categoryName.setAt(std::size_t{1},
                                    Value::array({getTranslation("bgTiles"), getTranslation("fgTiles")}));
  assetCatalogue.categoryName.setAt(std::size_t{2}, getTranslation("enemies"));
  assetCatalogue.categoryName.setAt(std::size_t{3}, getTranslation("levelObjects"));
  for (Value* records : {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
                         &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap}) {
    // Before a first build the value may not be an array yet, so there is nothing to destroy.
    if (records->isArray())
      for (const Value& record : records->elements()) dsMapDestroySafe(record);
    *records = Value::array();
  }
  // The maps of the previous build hold no records of their own and nothing
  // reads them again.
  if (assetCatalogue.assetProperties.isArray())
    for (const Value& map : assetCatalogue.assetProperties.elements()) dsMapDestroySafe(map);
  for (double* idMap : {&assetCatalogue.tileIDMap, &assetCatalogue.BGFGTileIDMap, &assetCatalogue.enemyIDMap,
                        &assetCatalogue.levelObjectIDMap}) {
    // Resetting the handle to -1 keeps a destroyed map's handle from lingering.
    dsMapDestroySafe(*idMap);
    *idMap = -1;
  }
  assetCatalogue.assetProperties = Value::array({-1, -1, -1, -1});
  initCategoryTiles();
  initCategoryBGFGTiles();
  initCategoryEnemies();
  initCategoryLevelObjects();
  initFavorites();
}

void initCategoriesForChunk(double theme, double phase) {
  // Compare before the assignments below; afterwards both sides would match and no rebuild would
  // run. An unchanged pair leaves the catalogue and its selections as they are.
  const bool changed = gm::Value(theme) != gm::Value(themeCatalogue.selectedTheme) ||
                       gm::Value(phase) != gm::Value(themeCatalogue.selectedPhase);
  themeCatalogue.selectedTheme = theme;
  themeCatalogue.selectedPhase = phase;
  if (changed) initCategories();
}

}  // namespace morvick
