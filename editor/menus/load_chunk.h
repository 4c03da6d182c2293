// The chunk grid of the load page (the user's chunks) and of the online
// browser (search results), the chunk card's row for a local chunk with its
// load, delete and upload actions, and what the grid needs of the card.
#pragma once

#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

class objMainMenu;

// What the grid tells its host each frame: whether the list holds the
// keyboard focus, and whether a key took it away in this frame.
struct ChunkListResult {
  bool selected = true;
  bool deselectedByKeyboard = false;
};

// Draws and drives the grid of `entries` (a list of entry maps) centred on
// (centerX, centerY). Undefined optional values take their defaults: offline,
// selected, usable, gaps of 5, the scroll bar beside the grid.
ChunkListResult menuHandleLoadChunk(objMainMenu& m, double centerX, double centerY, double entries,
                                    double columns, double rows, const gm::Value& online = {},
                                    const gm::Value& selected = {}, const gm::Value& canUse = {},
                                    const gm::Value& gapX = {}, const gm::Value& gapY = {},
                                    const gm::Value& scrollBarX = {}, const gm::Value& scrollBarTop = {},
                                    const gm::Value& scrollBarBottom = {});

// A card button: {text, onClick}, the action bound to the button itself.
gm::Value chunkCardButton(const std::string& text, const gm::Value& onClick);
// The row of a local chunk's card: load, upload, delete.
void chunkCardBuildLocalButtons(objMainMenu& m);
void chunkCardLoad(objMainMenu& m);
void chunkCardDelete(objMainMenu& m);
// The upload: account check, the beaten run in the game, the last question
// and the upload of the card's file.
void chunkCardUpload(objMainMenu& m);

// Fills the card from an online entry.
void loadOnlineChunkCard(objMainMenu& m, double entry);
// A count shortened for display: 999, 1.2k, 35k, 1.4M, 12M.
std::string getAbbreviatedNumberString(double n);

}  // namespace morvick
