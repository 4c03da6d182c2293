// The seven enemy tables. Each builds its records and stores them at its
// fixed indexes of enemyPropertiesMap, touching no other element:
//   General 0, ZozazarOzerev 1-7, Vadudivi 8-11, Vazazidor 12-16,
//   Zezeziduz 17-20, Revuraza 21-27, Rovarorev 28-31.
#pragma once

namespace morvick {

void initEnemiesGeneral();
void initEnemiesZozazarOzerev();
void initEnemiesVadudivi();
void initEnemiesVazazidor();
void initEnemiesZezeziduz();
void initEnemiesRevuraza();
void initEnemiesRovarorev();

}  // namespace morvick
