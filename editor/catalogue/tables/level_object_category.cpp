// The level-object category: the palettes of every theme, with the bonus
// teleporter in front of the selected theme's in a bonus chunk, the 41
// records of the seven tables, and the two lookups by index and by ID.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/tables/kind_table.h"
#include "editor/catalogue/tables/level_object_tables.h"
#include "editor/catalogue/themes.h"
#include "editor/common/debug_print.h"

namespace morvick {
namespace {

constexpr std::size_t kPaletteCount = 6;  // the themes that have a level-object palette
constexpr std::int64_t kBonusTeleporter = 1;
constexpr std::int64_t kMinibossSpawn = 17;

// The palette slot of the selected theme, or nothing when it has none. The
// theme is an array index, cut to a whole number as every palette read
// cuts it, so the bonus step changes the palette the selection reads.
std::optional<std::size_t> selectedPaletteSlot() {
  if (!(themeCatalogue.selectedTheme >= 0) ||
      themeCatalogue.selectedTheme >= static_cast<double>(kPaletteCount))
    return std::nullopt;
  return static_cast<std::size_t>(themeCatalogue.selectedTheme);
}

}  // namespace

void initCategoryLevelObjects() {
  assetCatalogue.levelObjectCount = 41;
  // The table itself stays between builds; its six palettes are new arrays
  // every time, so no addition of an earlier build survives.
  if (!assetCatalogue.themeLevelObjects.isArray()) assetCatalogue.themeLevelObjects = gm::Value::array();
  using tables::palette;
  const gm::Value base[kPaletteCount] = {
      palette({0, 8, 9, 10, 11}),
      palette({0, 12, 13, 14, 15, 16}),
      palette({0, 18, 19, 20, 21, 22, 11}),
      palette({0, 23, 24, 25, 26, 27, 11}),
      palette({0, 28, 29, 30, 31, 32, 33, 11}),
      palette({0, 34, 35, 36, 37, 38, 39, 40, 11}),
  };
  for (std::size_t t = 0; t < kPaletteCount; ++t) assetCatalogue.themeLevelObjects.setAt(t, base[t]);
  // The developer's lists: the markers and the miniboss spawn.
  if (debug) {
    const auto append = [](std::size_t theme, std::int64_t index) {
      gm::Value list = assetCatalogue.themeLevelObjects.at(theme);
      list.push(gm::Value::int64(index));
      assetCatalogue.themeLevelObjects.setAt(theme, std::move(list));
    };
    append(1, kMinibossSpawn);
    const std::size_t themes =
        std::min(kPaletteCount, static_cast<std::size_t>(std::max(themeCatalogue.themeCount, 0)));
    for (std::size_t t = 0; t < themes; ++t)
      for (std::int64_t i = 2; i <= 7; ++i) append(t, i);
  }
  // A theme without a palette gets no bonus teleporter either.
  if (const auto slot = selectedPaletteSlot(); slot && isBonusChunk()) {
    const gm::Value old = assetCatalogue.themeLevelObjects.at(*slot);
    std::vector<gm::Value> entries = {gm::Value::int64(kBonusTeleporter)};
    for (const gm::Value& e : old.elements()) entries.push_back(e);
    assetCatalogue.themeLevelObjects.setAt(*slot, gm::Value::array(std::move(entries)));
  }
  tables::selectFirstEntry(3, assetCatalogue.themeLevelObjects);
  tables::newCategoryMap(3);
  initLevelObjectsGeneral();
  initLevelObjectsZozazarOzerev();
  initLevelObjectsVadudivi();
  initLevelObjectsVazazidor();
  initLevelObjectsZezeziduz();
  initLevelObjectsRevuraza();
  initLevelObjectsRovarorev();
  indexLevelObjects();
}

void indexLevelObjects() {
  tables::fillCategoryMaps(3, assetCatalogue.levelObjectPropertiesMap, assetCatalogue.levelObjectCount,
                           assetCatalogue.levelObjectIDMap, tables::SharedID::Last);
}

void bindLevelObjectScripts() {
  using tables::scriptValue;
  scripts::initCategoryLevelObjects = scriptValue(initCategoryLevelObjects);
  scripts::initLevelObjectsGeneral = scriptValue(initLevelObjectsGeneral);
  scripts::initLevelObjectsZozazarOzerev = scriptValue(initLevelObjectsZozazarOzerev);
  scripts::initLevelObjectsVadudivi = scriptValue(initLevelObjectsVadudivi);
  scripts::initLevelObjectsVazazidor = scriptValue(initLevelObjectsVazazidor);
  scripts::initLevelObjectsZezeziduz = scriptValue(initLevelObjectsZezeziduz);
  scripts::initLevelObjectsRevuraza = scriptValue(initLevelObjectsRevuraza);
  scripts::initLevelObjectsRovarorev = scriptValue(initLevelObjectsRovarorev);
}

}  // namespace morvick
