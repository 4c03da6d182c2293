#include "editor/builder/autotiler.h"

namespace morvick {

// The pieces come with the tile autotiler and the object autotiling; until
// then every tile and object keeps the piece it was placed with.
void autotileTile(double, double, double, double, bool) {}
void retileSurroundingTiles(double, double, double, double) {}
void autotileSlope(double) {}
void autotileHorTile() {}
void autotileVerTile() {}
void autotileHorVerTile() {}
void retileSurroundingTilesHor(double, double, double, double, double, double, double) {}
void retileSurroundingTilesVer(double, double, double, double, double, double, double) {}
void retileSurroundingTilesHorVer(double, double, double, double, double, double, double) {}

}  // namespace morvick
