// The solid-tile category: the palette of every theme in its advanced and
// basic order, the 121 records of the six tables, and the two lookups by
// index and by ID.
#include <cstdint>
#include <span>
#include <vector>

#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/tables/kind_table.h"
#include "editor/catalogue/tables/tile_tables.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

// Each theme's long list keeps a tileset with its own drop platform and
// spike; the short list of basic mode is a subsequence of it.
constexpr std::int64_t kAdvancedZozazarOzerev[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                   10, 13, 14, 15, 16, 17, 11, 12, 18, 19};
constexpr std::int64_t kBasicZozazarOzerev[] = {0, 1, 2, 3, 4, 10, 13, 14, 15, 16, 17, 11, 12};
constexpr std::int64_t kAdvancedVadudivi[] = {20, 21, 22, 23, 24, 30, 32, 25, 26, 27,
                                              28, 29, 31, 33, 34, 35, 36, 37, 38};
constexpr std::int64_t kAdvancedVazazidor[] = {39, 40, 41, 42, 43, 49, 51, 44, 45, 46, 47, 48, 50,
                                               52, 60, 61, 62, 63, 59, 53, 54, 55, 56, 57, 58};
constexpr std::int64_t kAdvancedZezeziduz[] = {64, 65, 66, 67, 68, 74, 76, 69,
                                               70, 71, 72, 73, 75, 77, 78, 79};
constexpr std::int64_t kAdvancedRevuraza[] = {80, 81, 82, 83, 84, 90, 92, 85, 86,  87,  88, 89,
                                              91, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102};
constexpr std::int64_t kAdvancedRovarorev[] = {103, 104, 105, 106, 107, 113, 115, 108, 109,
                                               110, 111, 112, 114, 116, 117, 118, 119, 120};
// The other themes' basic lists are the first entries of the long ones: the
// two tilesets, each with its drop platform and spike.
constexpr std::size_t kBasicLength = 14;

// Stores the theme's long list in advanced mode, its short one otherwise.
void storePalette(std::size_t theme, std::span<const std::int64_t> advanced,
                  std::span<const std::int64_t> basic) {
  assetCatalogue.themeTiles.setAt(
      theme, tables::palette(gm::Value(editorSettings.advancedMode).truthy() ? advanced : basic));
}
void storePalette(std::size_t theme, std::span<const std::int64_t> advanced) {
  storePalette(theme, advanced, advanced.first(kBasicLength));
}

}  // namespace

void initTileOrderZozazarOzerev() { storePalette(0, kAdvancedZozazarOzerev, kBasicZozazarOzerev); }
void initTileOrderVadudivi() { storePalette(1, kAdvancedVadudivi); }
void initTileOrderVazazidor() { storePalette(2, kAdvancedVazazidor); }
void initTileOrderZezeziduz() { storePalette(3, kAdvancedZezeziduz); }
void initTileOrderRevuraza() { storePalette(4, kAdvancedRevuraza); }
void initTileOrderRovarorev() { storePalette(5, kAdvancedRovarorev); }

void initCategoryTiles() {
  assetCatalogue.tileCount = 121;
  initTileOrderZozazarOzerev();
  initTileOrderVadudivi();
  initTileOrderVazazidor();
  initTileOrderZezeziduz();
  initTileOrderRevuraza();
  initTileOrderRovarorev();
  // A theme without a palette (a chunk may name one the tables do not
  // offer) selects nothing and reads nothing past the six palettes.
  tables::selectFirstEntry(0, assetCatalogue.themeTiles);
  tables::newCategoryMap(0);
  initTilesZozazarOzerev();
  initTilesVadudivi();
  initTilesVazazidor();
  initTilesZezeziduz();
  initTilesRevuraza();
  initTilesRovarorev();
  tables::fillCategoryMaps(0, assetCatalogue.tilePropertiesMap, assetCatalogue.tileCount,
                           assetCatalogue.tileIDMap);
}

void bindSolidTileScripts() {
  const auto bind = [](gm::Value& name, void (*operation)()) {
    name = gm::method(gm::Value(), [operation](gm::Value&, std::span<gm::Value>) {
      operation();
      return gm::Value();
    });
  };
  bind(scripts::initCategoryTiles, initCategoryTiles);
  bind(scripts::initTileOrderZozazarOzerev, initTileOrderZozazarOzerev);
  bind(scripts::initTileOrderVadudivi, initTileOrderVadudivi);
  bind(scripts::initTileOrderVazazidor, initTileOrderVazazidor);
  bind(scripts::initTileOrderZezeziduz, initTileOrderZezeziduz);
  bind(scripts::initTileOrderRevuraza, initTileOrderRevuraza);
  bind(scripts::initTileOrderRovarorev, initTileOrderRovarorev);
  bind(scripts::initTilesZozazarOzerev, initTilesZozazarOzerev);
  bind(scripts::initTilesVadudivi, initTilesVadudivi);
  bind(scripts::initTilesVazazidor, initTilesVazazidor);
  bind(scripts::initTilesZezeziduz, initTilesZezeziduz);
  bind(scripts::initTilesRevuraza, initTilesRevuraza);
  bind(scripts::initTilesRovarorev, initTilesRovarorev);
}

}  // namespace morvick
