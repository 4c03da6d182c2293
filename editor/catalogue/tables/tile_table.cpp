// Solid tiles: a few pieces of the first theme until the full tables come.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/tables/kind_table.h"
#include "editor/text/asset_descriptions.h"
#include "editor/text/translations.h"

namespace morvick {

void initCategoryTiles() {
  using namespace tables;
  using gm::Value;
  tileCount = 3;
  themeTiles = samePaletteForEveryTheme({0, 1, 2});
  const Value family = Value::array({ref(0, 0), ref(0, 1)});
  finishKind(
      0, themeTiles, tilePropertiesMap,
      {
          makeRecord("BT_GRASS", getTranslation("btGrass"), generateDescription({0, 8}), 594, 1, 1, 0, 0,
                     tileDepth,
                     {pair("tileLookup", 1), pair("collisionType", "s"), pair("tileX", 0), pair("tileY", 0),
                      pair("autotilable", 1), pair("autotilableWith", family), pair("allowBrush", 1)}),
          makeRecord("BT_GRASS_SLOPE_RIGHT", getTranslation("btGrassSlopeRight"),
                     generateDescription({2, 21}), 594, 2, 1, 0, 0, tileDepth,
                     {pair("tileLookup", 0), pair("collisionType", "ru"), pair("tileX", 32), pair("tileY", 0),
                      pair("addEntryForEachTile", 1), pair("autotileSurrounding", family)}),
          makeRecord(
              "BT_SPIKE", getTranslation("btSpike"), generateDescription({4, 17}), 596, 1, 1, 0, 0, tileDepth,
              {pair("tileLookup", -1), pair("collisionType", "h"), pair("tileX", 0), pair("tileY", 16),
               pair("angleToSolid", 270), pair("angleToSolidUseSprites", 1), pair("placeCondition", 18)}),
      },
      tileIDMap);
}

}  // namespace morvick
