// The chunk's working state, set up at every builder start.
#pragma once

#include "editor/catalogue/catalogue.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// Chunk geometry: a section is 30 x 24 tiles (the tile size lives with the
// catalogue, whose tables read it).
inline double sectionWidth = 30, sectionHeight = 24;
// The start and end sections: a section column and row, row 0 the top.
inline double startChunkHor = 0, startChunkVer = 0, endChunkHor = 0, endChunkVer = 0;
// The builder and its asset menu take input; dialogs clear them while they hold it.
inline bool canUseEditor = true;
inline bool canUseAssetMenu = true;
inline double depthList = -1;  // [placed object, depth] per placed object, by depth then y
// Asset ID -> [catalogue category, chunk-file category letter] for the assets
// whose chunk-file letter is not their category's.
inline double assetsInDifferentCategory = -1;
// The chunk file the builder opens when its room starts (set by the load
// menus), -4 for none; the builder puts it back to -4.
inline gm::Value chunkToLoad = -4;
inline bool tutorial = false;  // the tutorial runs

// Sets the chunk's working state anew: geometry, depths, start and end,
// view, permissions, draw order, undo and copy buffers, layers, the
// background and its mode, the catalogue and the grids.
void initGlobalBuilderVariables();

}  // namespace morvick
