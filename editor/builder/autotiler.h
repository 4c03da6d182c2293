// Autotiling: the tiles' pieces from their neighbours, slopes, and the
// stretchable objects that autotile with their neighbours.
#pragma once

namespace morvick {

// The piece of the autotiled tile at (x, y) from its neighbourhood.
void autotileTile(double x, double y, double category, double categorySelection, bool flag = true);
// The pieces of the autotiled tiles around (x, y), and the slopes there.
void retileSurroundingTiles(double x, double y, double category, double categorySelection);
// A slope object's frame from the tiles around its mask.
void autotileSlope(double instance);
// Run as a placed object: its piece from its compatible neighbours.
void autotileHorTile();
void autotileVerTile();
void autotileHorVerTile();
// The matching autotiling of the compatible placed objects beside the rectangle.
void retileSurroundingTilesHor(double category, double categorySelection, double record, double left,
                               double top, double right, double bottom);
void retileSurroundingTilesVer(double category, double categorySelection, double record, double left,
                               double top, double right, double bottom);
void retileSurroundingTilesHorVer(double category, double categorySelection, double record, double left,
                                  double top, double right, double bottom);

}  // namespace morvick
