// Background and foreground pieces: a few of the first theme until the full
// tables come; one behind the solid tiles, one in front of them, one in
// front of everything.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/tables/kind_table.h"
#include "editor/text/asset_descriptions.h"
#include "editor/text/translations.h"

namespace morvick {

void initCategoryBGFGTiles() {
  using namespace tables;
  BGFGTileCount = 3;
  themeBGTiles = samePaletteForEveryTheme({0, 1});
  themeFGTiles = samePaletteForEveryTheme({2});
  finishKind(
      1, themeBGTiles, BGFGTilePropertiesMap,
      {
          makeRecord("BT_BGWALL", getTranslation("btBgWall"), generateDescription({1, 8}), 599, 1, 1, 0, 0,
                     bgTileDepth,
                     {pair("tileLookup", 3), pair("tileX", 0), pair("tileY", 0), pair("isBackgroundTile", 1),
                      pair("autotilable", 1), pair("allowBrush", 1)}),
          makeRecord("BT_BENCH", getTranslation("btBench"), generateDescription({5, 9}), 600, 2, 1, 0, 0, 500,
                     {pair("tileLookup", 0), pair("horDirection", 1), pair("horDirectionAllowRandom", 0),
                      pair("placeCondition", 19)}),
          makeRecord("BT_VINE", getTranslation("btVine"), generateDescription({5, 13, 21}), 610, 1, 2, 0, 0,
                     0, {pair("tileLookup", 0), pair("placeCondition", 20)}),
      },
      BGFGTileIDMap);
}

}  // namespace morvick
