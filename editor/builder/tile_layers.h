// The solid-tile and background-tile layers: tileGrid and bgTileGrid hold
// per cell -4 or a 14-element tile cell [x, y, category, selection, tileX,
// tileY, sprite, selected, drag dx, drag dy, hidden, slope, column, row].
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// Writes the tile asset's cell at (x / tileWidth, y / tileHeight) of its
// layer unless that cell already holds a tile; with applyOptions and an options map holding "tileX" and
// "tileY" the sheet piece comes from the map.
void builderPlaceTile(double x, double y, double category, double categorySelection, double record,
                      bool applyOptions = true, double options = -4);
// The cell of bgTileGrid for a record with "isBackgroundTile", else of
// tileGrid; -4 for an empty cell or one outside the grid.
gm::Value getCorrectTileGrid(double column, double row, double record);
// [7 (background) or 4 (solid), the cell's values...]: undo puts the cell back.
gm::Value getTileUndoArray(double column, double row, bool background);
// Sets the hidden flag of the background tiles in the cell range of the pixel rectangle.
void hideTiles(double left, double right, double top, double bottom);
// The solid (or background) tile cell named by the point (x, y), -4 for none.
gm::Value checkTile(double x, double y, bool background = false, bool dragged = false);

// Draws the visible cells of one tile grid (bgTileGrid when background, else
// tileGrid) on the builder surface at the zoom, dragged tiles at their drag
// offset; a switched-off layer in advanced mode takes disabledLayerMode
// (0 greyscale, 2 hidden). withMarks: selected cells get a fill at alpha 0.5
// and, after all tiles, an outline.
void builderDrawTiles(bool background, bool withMarks);

}  // namespace morvick
