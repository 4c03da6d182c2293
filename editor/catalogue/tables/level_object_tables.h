// The seven level-object tables. Each builds its records and stores them at
// its fixed indexes of levelObjectPropertiesMap, touching no other element:
//   General 0-7, ZozazarOzerev 8-11, Vadudivi 12-17, Vazazidor 18-22,
//   Zezeziduz 23-27, Revuraza 28-33, Rovarorev 34-40.
#pragma once

#include "editor/catalogue/tables/record_table.h"

namespace morvick {

namespace tables {
// Stretch rules that many objects share; mode 0 lists the refused sizes.
inline constexpr Item kOneTile[] = {1};
inline constexpr Item kNotOneTile[] = {0, list(kOneTile), list(kOneTile)};  // width and height
inline constexpr Item kNotOneTileLong[] = {0, 1};                           // along the stretch
}  // namespace tables

void initLevelObjectsGeneral();
void initLevelObjectsZozazarOzerev();
void initLevelObjectsVadudivi();
void initLevelObjectsVazazidor();
void initLevelObjectsZezeziduz();
void initLevelObjectsRevuraza();
void initLevelObjectsRovarorev();

// After the tables: the category map by index and a new levelObjectIDMap by
// ID, where a later record keeps an ID that an earlier one carries too.
void indexLevelObjects();

// The set-up and the seven tables as callable values of the global scope,
// under their own names. Bound once at start; the catalogue calls the
// operations directly.
namespace scripts {
inline gm::Value initCategoryLevelObjects, initLevelObjectsGeneral, initLevelObjectsZozazarOzerev,
    initLevelObjectsVadudivi, initLevelObjectsVazazidor, initLevelObjectsZezeziduz, initLevelObjectsRevuraza,
    initLevelObjectsRovarorev;
}  // namespace scripts
// Binds the values above; runs none of the operations.
void bindLevelObjectScripts();

}  // namespace morvick
