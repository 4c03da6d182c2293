// Enemies: the first seven until the full tables come.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/tables/kind_table.h"
#include "editor/text/translations.h"

namespace morvick {

// Builds seven records in one go and hands them to finishKind, which also makes the selection and
// both lookup maps.
void initCategoryEnemies() {
  using namespace tables;
  // Has to match the number of records listed below and the palette's indexes 0 to 6.
  enemyCount = 7;
  themeEnemies = samePaletteForEveryTheme({0, 1, 2, 3, 4, 5, 6});
  // One key yields both texts: "enemySnake" gives the name and "enemySnakeDesc" the description.
  // Each mask is one tile with its origin at (0, -16).
  const auto enemy = [](const char* id, const char* key, double sprite, Pairs extra) {
    return makeRecord(id, getTranslation(key), getTranslation(std::string(key) + "Desc"), sprite, 1, 1, 0,
                      -16, 0, extra);
  };
  // A record's place in this list becomes its index, so SNAKE is 0 and GEYSER is 6.
  finishKind(2, themeEnemies, enemyPropertiesMap,
             {
                 enemy("SNAKE", "enemySnake", 628, {pair("alwaysSpawn", 0)}),
                 enemy("BAT", "enemyBat", 629, {pair("alwaysSpawn", 0)}),
                 enemy("ROLLY", "enemyRolly", 632, {pair("alwaysSpawn", 0)}),
                 enemy("TURRET", "enemyTurret", 641, {pair("alwaysSpawn", 0)}),
                 enemy("BEE", "enemyBee", 659, {pair("alwaysSpawn", 0)}),
                 enemy("GEARELE", "enemyGearEle", 662,
                       {pair("alwaysSpawn", 0), pair("horDirection", 1), pair("horDirectionAllowRandom", 1)}),
                 enemy("GEYSER", "enemyGeyser", 695,
                       {pair("alwaysSpawn", 0), pair("angleToSolid", 270), pair("placeCondition", 28)}),
             },
             enemyIDMap);
}

}  // namespace morvick
