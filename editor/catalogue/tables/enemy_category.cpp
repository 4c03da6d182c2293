// The enemy category: the palettes of every theme, with the one addition a
// chunk's phase may bring, the 32 records of the seven tables, and the two
// lookups by index and by ID.
#include <cstdint>

#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/tables/enemy_tables.h"
#include "editor/catalogue/tables/kind_table.h"
#include "editor/catalogue/themes.h"

namespace morvick {
namespace {

// The one enemy a phase adds to its theme's palette: theme, phase word, record.
struct PhaseAddition {
  int theme;
  const char* phase;
  std::int64_t record;
};
constexpr PhaseAddition kPhaseAdditions[] = {{0, "CHASE", 7}, {2, "MINIBOSS", 16}};

}  // namespace

void initCategoryEnemies() {
  assetCatalogue.enemyCount = 32;
  // Fresh arrays at every build, so that no addition of an earlier build stays.
  assetCatalogue.themeEnemies = gm::Value::array({
      tables::palette({1, 2, 3, 4, 5, 6}),
      tables::palette({8, 9, 10, 11, 2}),
      tables::palette({12, 13, 14, 15, 2}),
      tables::palette({17, 18, 19, 20, 2}),
      tables::palette({21, 22, 23, 24, 25, 26, 27}),
      tables::palette({28, 29, 30, 31}),
  });
  for (const PhaseAddition& a : kPhaseAdditions) {
    if (gm::Value(themeCatalogue.selectedTheme) != gm::Value(a.theme)) continue;
    // A phase index past the theme's list has no word and adds nothing.
    const gm::Value* word = phaseWordAt(a.theme, themeCatalogue.selectedPhase);
    if (word && word->isString() && word->asString() == a.phase) {
      gm::Value list = assetCatalogue.themeEnemies.at(static_cast<std::size_t>(a.theme));
      list.push(gm::Value::int64(a.record));
      assetCatalogue.themeEnemies.setAt(static_cast<std::size_t>(a.theme), std::move(list));
    }
  }
  tables::selectFirstEntry(2, assetCatalogue.themeEnemies);
  tables::newCategoryMap(2);
  initEnemiesGeneral();
  initEnemiesZozazarOzerev();
  initEnemiesVadudivi();
  initEnemiesVazazidor();
  initEnemiesZezeziduz();
  initEnemiesRevuraza();
  initEnemiesRovarorev();
  tables::fillCategoryMaps(2, assetCatalogue.enemyPropertiesMap, assetCatalogue.enemyCount,
                           assetCatalogue.enemyIDMap, tables::SharedID::Last);
}

}  // namespace morvick
