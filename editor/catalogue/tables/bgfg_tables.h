// The seven background and foreground tile tables. Each builds its records
// and stores them at its fixed indexes of BGFGTilePropertiesMap, touching no
// other element:
//   ZozazarOzerev 0-60, Vadudivi 61-123, Lab 124-134, Vazazidor 135-196,
//   Zezeziduz 197-224, Revuraza 225-268, Rovarorev 269-308.
#pragma once
#include <span>

#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/table_values.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/value.h"

namespace morvick {

void initBGFGTilesZozazarOzerev();
void initBGFGTilesVadudivi();
void initBGFGTilesLab();
void initBGFGTilesVazazidor();
void initBGFGTilesZezeziduz();
void initBGFGTilesRevuraza();
void initBGFGTilesRovarorev();

// The placement functions of the hexagon pieces and the wall light that stand
// on the machine's wall backdrop: each takes a mask box (left, right, top,
// bottom) and answers 1 when the tile column of its left edge has the parity
// the piece needs, else 0. Only left is read.
double checkEvenColumnHexagonTwo(double left, double right, double top, double bottom);
double checkOddColumnHexagonThree(double left, double right, double top, double bottom);
double checkEvenColumnHexagonOne(double left, double right, double top, double bottom);
double checkEvenColumnWallLight(double left, double right, double top, double bottom);

namespace tables {

// Values of a row that are read when the table runs (besides those of every
// table): a depth relative to the background layer, an offset taken from the
// record's sprite.
template <int N>
gm::Value fromBGTileDepth() {
  return assetCatalogue.bgTileDepth + N;
}
template <int Sprite>
gm::Value minusSpriteXOrigin() {
  return -gm::sprite_get_xoffset(Sprite);
}
template <int Sprite>
gm::Value minusSpriteYOrigin() {
  return -gm::sprite_get_yoffset(Sprite);
}
template <int Sprite>
gm::Value minusSpriteHeight() {
  return -gm::sprite_get_height(Sprite);
}

}  // namespace tables
}  // namespace morvick
