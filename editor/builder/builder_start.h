// The chunk's working state, set up at every builder start.
#pragma once

#include "editor/catalogue/catalogue.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// The chunk's working state in the builder.
struct BuilderSession {
  // Chunk geometry: a section is 30 x 24 tiles (the tile size lives with the
  // catalogue, whose tables read it).
  double sectionWidth = 30, sectionHeight = 24;
  // The start and end sections: a section column and row, row 0 the top.
  double startChunkHor = 0, startChunkVer = 0, endChunkHor = 0, endChunkVer = 0;
  // The builder and its asset menu take input; dialogs clear them while they hold it.
  bool canUseEditor = true;
  bool canUseAssetMenu = true;
  double depthList = -1;  // [placed object, depth] per placed object, by depth then y
  // Asset ID -> [catalogue category, chunk-file category letter] for the assets
  // whose chunk-file letter is not their category's.
  double assetsInDifferentCategory = -1;
  // The chunk file the builder opens when its room starts (set by the load
  // menus), -4 for none; the builder puts it back to -4.
  gm::Value chunkToLoad = -4;
  // The undo history (see undo.h).
  double undoStack = -1;        // list of undo entries, newest last
  double undoStackSize = 20;    // the most entries kept
  double pasteUndoEntry = -1;   // the entry the last paste pushed for its placed objects
  double copiedAssetList = -1;  // the copy buffer (see copy_paste.h); it owns its snapshots' options maps
  // depthList's inserts go before equal-depth, equal-y entries while set (see placed_object_lookups.h).
  bool depthListTiesFirst = false;
  // [width, height] of a chunk's thumbnail, set at start-up.
  gm::Value chunkThumbnailSize;
  bool tutorial = false;  // the tutorial runs
};
inline BuilderSession builderSession;

// Sets the chunk's working state anew: geometry, depths, start and end,
// view, permissions, draw order, undo and copy buffers, layers, the
// background and its mode, the catalogue and the grids.
void initGlobalBuilderVariables();

}  // namespace morvick
