// The chunk's three grids and emptying the chunk.
//
// builderGrid holds in every cell a list of grid entries ({"category",
// "categorySelection", "id"}) of the placed objects touching the cell;
// tileGrid and bgTileGrid hold the cell's tile of each tile layer, -4 for
// none. Cell (i, j) covers the chunk pixels (16 i, 16 j) to (16 i + 15,
// 16 j + 15); the grids reach gridSizeBuffer + 1 cells past the chunk's right
// and bottom edges.
#pragma once

#include "editor/builder/builder_view.h"

namespace morvick {

// Destroys the three grids (and every cell list) and makes them again, empty
// and sized for chunkWidth x chunkHeight.
void initBuilderGrid();
// Empties the chunk: undo history, copy buffer, placed objects, draw order
// and (unless told not to) the grids, and clears the builder's selection.
void clearLevel(bool rebuildGrids = true);

}  // namespace morvick
