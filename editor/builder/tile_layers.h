// The solid-tile and background-tile layers: tileGrid and bgTileGrid hold
// per cell -4 or a 14-element tile cell [x, y, category, selection, tileX,
// tileY, sprite, selected, drag dx, drag dy, hidden, slope, column, row].
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// Writes the tile asset's cell at (x / tileWidth, y / tileHeight) of its
// layer unless the cell holds a tile or lies outside the grid: with
// applyOptions, an options map holding "tileX" and an "autotilable" record
// the sheet piece comes from the map, else the tile is autotiled.
void builderPlaceTile(double x, double y, double category, double categorySelection, double record,
                      bool applyOptions = true, double options = -4);
// The cell of bgTileGrid for a record with "isBackgroundTile", else of
// tileGrid; -4 for an empty cell, undefined for one outside the grid.
gm::Value getCorrectTileGrid(double column, double row, double record);
// [7 (background) or 4 (solid), the cell's values...]: undo puts the cell back.
gm::Value getTileUndoArray(double column, double row, bool background);
// Hides the background tiles inside the pixel box (a flag of 0 becomes -1).
void hideTiles(double left, double right, double top, double bottom);
// Shows them again, except where another placed object that hides background
// tiles (not except) still covers them.
void showHiddenTiles(double left, double right, double top, double bottom, double except = -4);
// Whether a background tile at (x, y) stands under a placed object that hides background tiles.
bool tileShouldBeHidden(double x, double y, double record);
// Stores value at (trunc(column), trunc(row)) of the record's layer; a
// position outside the grid changes nothing.
void setCorrectTileGrid(double column, double row, const gm::Value& value, double record);
// Empties the cell and retiles the tiles of its asset around it.
void deleteTile(double column, double row, bool isBackground);
// The cell at (column, row) of a tile grid (indices truncated); undefined
// outside the grid, without the runtime's out-of-bounds report.
gm::Value tileGridCell(double grid, double column, double row);
// Whether the multi-selection's list holds a grid tile entry for the cell,
// on either grid, whether or not the selection is in force.
bool isTileMultiSelected(double column, double row);
// Whether the multi-selection is being dragged and holds the grid tile at
// the cell of bgTileGrid (background) or tileGrid.
bool tileIsBeingMoved(double column, double row, bool background);
// The solid (or background) tile cell at the point (x, y) as the builder
// sees it, -4 for none: while the selection is dragged, its tiles stand
// where they are dragged to (pasted ones too, with includePasted) and their
// old cells read empty.
gm::Value checkTile(double x, double y, bool background = false, bool includePasted = true);

// One tile's piece with its top-left corner at the surface point (x, y),
// scaled by the zoom; a top piece also gets the two-piece strip above it.
// A switched-off layer in the "transparent" mode draws at disabledLayerAlpha.
void drawTile(double x, double y, double sprite, double tileX, double tileY, bool isBackground = false);
// The top pieces, which get the strip, and the strip pieces themselves.
bool tileShouldDrawPerspectiveTiles(double tileX, double tileY);
bool tileIsPerspectiveTile(double tileX, double tileY);

// Draws the shown cells of one tile grid (bgTileGrid when background, else
// tileGrid) in and just beyond the view, each one tile above its position,
// dragged tiles at their drag offset, then the multi-selection's dragged and
// pasted tiles; a switched-off layer in advanced mode takes disabledLayerMode
// (0 greyscale, 1 transparent, 2 hidden). withMarks: selected tiles get a
// fill at alpha 0.5 and, after the whole layer, a 2-pixel frame.
void builderDrawTiles(bool background, bool withMarks);
// The room rows [top, bottom) that a picture drawn a band at a time needs of
// the tile layers: tile drawing walks only the cells near them, besides the
// view's. The whole room when not drawing such a picture.
struct TileBand {
  double top = -1e300, bottom = 1e300;
};
inline TileBand tileBand;

}  // namespace morvick
