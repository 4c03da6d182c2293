// The solid tiles: the palette of each theme and the six tables. Each table
// builds its records and stores them at its fixed indexes of
// tilePropertiesMap, touching no other element:
//   ZozazarOzerev 0-19, Vadudivi 20-38, Vazazidor 39-63, Zezeziduz 64-79,
//   Revuraza 80-102, Rovarorev 103-120.
// Each palette operation stores its theme's list (the long one in advanced
// mode) as its element of themeTiles, touching no other element.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

void initTileOrderZozazarOzerev();
void initTileOrderVadudivi();
void initTileOrderVazazidor();
void initTileOrderZezeziduz();
void initTileOrderRevuraza();
void initTileOrderRovarorev();

void initTilesZozazarOzerev();
void initTilesVadudivi();
void initTilesVazazidor();
void initTilesZezeziduz();
void initTilesRevuraza();
void initTilesRovarorev();

// The set-up, palette and table operations of the solid tiles as callable
// values of the global scope, under their own names. Bound once at start;
// the editor itself calls the operations directly.
namespace scripts {
inline gm::Value initCategoryTiles, initTileOrderZozazarOzerev, initTileOrderVadudivi, initTileOrderVazazidor,
    initTileOrderZezeziduz, initTileOrderRevuraza, initTileOrderRovarorev, initTilesZozazarOzerev,
    initTilesVadudivi, initTilesVazazidor, initTilesZezeziduz, initTilesRevuraza, initTilesRovarorev;
}  // namespace scripts
// Binds the values above; runs none of the operations.
void bindSolidTileScripts();

}  // namespace morvick
