// Resizing the chunk to the size chosen on the settings page, and the grids
// that follow the chunk's size.
#pragma once

namespace morvick {

// The builder's selectedChunkWidth x selectedChunkHeight sections become the
// chunk's size: undo is emptied, the grids follow, what lies past the new
// edges goes, the start and end are put back on the border and the edges
// are retiled.
void resizeChunk();
// The builder grid becomes W x 30 + 9 by H x 24 + 9 cells and the tile grids
// one more each way; objects past the new edges are deleted whole, start and
// end go to the first and last column.
void builderResizeGrid(double newChunkWidth, double newChunkHeight);

}  // namespace morvick
