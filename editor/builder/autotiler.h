// Autotiling: the tiles' pieces from their neighbours, slopes, and the
// stretchable objects that autotile with their neighbours.
//
// A tile's piece depends only on which cells of the 5 x 5 window around it
// hold tiles of its own asset; cells outside the chunk count as held.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/gamemaker/value.h"

namespace morvick {

// Neighbour queries around the tile at pixel position (x, y). Each returns a
// new array; the ones without a layer flag read tileGrid.
// 3 x 3 without its centre: 8 flags, outside the chunk 0.
gm::Value getSurroundingTiles(double x, double y, double category, double categorySelection);
// 5 x 5 without its centre: 24 flags, outside the chunk 1; an object entry
// cell of a slope reads 0 on the two cells its diagonal cuts.
gm::Value getSurroundingTilesOneAway(double x, double y, double category, double categorySelection,
                                     bool isBackground);
// 3 x 3: per position -4 or [nx, ny].
gm::Value getSurroundingTileCoordinates(double x, double y, double category, double categorySelection);
// 5 x 5: per position -4 or [nx, ny, the neighbour's cell].
gm::Value getSurroundingTileCoordinatesOneAway(double x, double y, double category, double categorySelection,
                                               bool isBackground);
// The rows two above and two below (dx -1..1): 6 flags.
gm::Value getVerticalOneBlockAwayTiles(double x, double y, double category, double categorySelection);
// The columns two left and two right (dy -1..1): 6 flags.
gm::Value getHorizontalOneBlockAwayTiles(double x, double y, double category, double categorySelection);
// The four far corners, in the order (-2, -2), (2, -2), (-2, 2), (2, 2): 4 flags.
gm::Value getDiagonalTwoBlocksAwayTiles(double x, double y, double category, double categorySelection);

// The 24 flags of getSurroundingTilesOneAway as bits (bit k = flag k), with
// no array made; the other operations of this file build on it.
std::uint32_t tileNeighbourBits(double x, double y, double category, double categorySelection,
                                bool isBackground);
// The 32 x 32 piece that the flags choose, before the quarter is picked.
std::pair<int, int> autotilerPieceForFlags(std::uint32_t flags);

// [tileX, tileY] of the tile at (x, y) from its neighbourhood in the
// record's layer, the quarter picked by the parity of its column and row.
gm::Value autotilerCalculateTile(double x, double y, double category, double categorySelection,
                                 double record);
// update: recomputes the piece of the cell there and whether a cover hides it
// (an object entry cell keeps both); otherwise writes a new cell with the
// piece. Then retiles around the position. The piece, or -4 when no cell was
// updated.
gm::Value autotileTile(double x, double y, double category, double categorySelection, bool update = true);
// The call without a position that a tile-like placed object makes: it
// names no cell to work on and does nothing.
void autotileTile();
// The pieces of the asset's tiles in the 5 x 5 window around (x, y), and the
// slopes that own object entry cells there.
void retileSurroundingTiles(double x, double y, double category, double categorySelection);
// Every solid tile's piece, then every slope's frame.
void retileAllTiles();
// A slope object's frame from the tiles beside its mask; others are left alone.
void autotileSlope(double instance);
// The record's "autotileSurrounding" pairs as an array (an empty one without the key).
gm::Value autotileSurroundingPairs(double record);

// Run as a placed object: its piece from its compatible neighbours. With
// leaveSelfOut the object is neither recomputed nor counted (its neighbours
// take their pieces without it); ignored, when given, never counts.
void autotileHorTile();
void autotileVerTile();
void autotileHorVerTile();
void autotileHorTile(bool leaveSelfOut, double ignored = -4);
void autotileVerTile(bool leaveSelfOut, double ignored = -4);
void autotileHorVerTile(bool leaveSelfOut, double ignored = -4);
// The matching autotiling of the compatible placed objects beside the
// rectangle; excluded no longer counts as a neighbour.
void retileSurroundingTilesHor(double category, double categorySelection, double record, double left,
                               double top, double right, double bottom, double excluded = -4);
void retileSurroundingTilesVer(double category, double categorySelection, double record, double left,
                               double top, double right, double bottom, double excluded = -4);
void retileSurroundingTilesHorVer(double category, double categorySelection, double record, double left,
                                  double top, double right, double bottom, double excluded = -4);
// The instance-grid tiles around a placed object autotile again: around one
// about to be deleted, for one [category, key] pair of its record, and
// around the place (oldX, oldY) that a moved one left and the one it holds.
// They mark the instance tiles to re-piece in this frame's draw end; a list
// (-4 for none) shared by the calls of one gesture keeps any from being
// collected twice.
void retileSurroundingTilesWhenDeleted(double instance, const gm::Value& category, const gm::Value& key,
                                       double list = -4);
void retileTileWhenMoved(double instance, double oldX, double oldY, double list = -4);

// Raises every ceiling slope ("SLOPE_UP" in its record's id) by one tile and
// then deletes the instance tiles (objTile) inside each slope's mask ("SLOPE"
// in the id). Tile cells stay; no undo is recorded. A ceiling slope that the
// raise would take above the chunk's top is left as it is.
void removeTilesBehindSlopes();

}  // namespace morvick
