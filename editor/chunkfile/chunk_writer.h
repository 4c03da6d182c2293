// Writing the chunk in the builder to its chunk file: one line of JSON, the
// header first, then the placed objects from back to front with the two tile
// layers at their depths.
#pragma once

#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

// Writes the chunk as one line of JSON to path, then its thumbnail; with
// closeMessage closes the builder's message box, with dropBackup (and a
// name) deletes the chunk's backup and restarts the backup period, and hands
// the chunk to the game when a play-test waits for this save. A file that
// cannot be written is reported ("couldNotSaveChunk" with closeMessage, else
// a console line) and nothing after the write happens: the old file, the
// backup and the chunk stay, and no play-test is asked for. False then.
bool saveLevel(const std::string& path, bool closeMessage = true, bool second = true,
               bool dropBackup = false);

// [x, y] that the file position of a stretchable level object lies up and
// left of its builder position, or -4 for every other asset.
gm::Value getStretchableCorrectedOffset(const gm::Value& category, const gm::Value& categorySelection);

// Appends the entries of one tile layer (bgTileGrid for isBackground, else
// tileGrid): a tile group entry per asset with shown tiles, in the order in
// which the column-by-column walk first meets each asset, then a single tile
// entry per hidden tile.
void saveTiles(double entryList, bool isBackground);

// Adds the optional keys of one object entry (which holds "id", "x" and "y"):
// category, tile class, sheet piece, autotile piece, type and the option keys
// its record switches on; a tile-like object whose piece has a perspective
// strip appends its two strip entries to entryList first. An object kept
// from an asset the catalogue lacks is written as the entry it was read from.
void addSpecialParametersToMap(double instance, double entry, double entryList, const std::string& assetID);

// Gives the builder its links to the chunk files.
void linkChunkFilesToBuilder();

}  // namespace morvick
