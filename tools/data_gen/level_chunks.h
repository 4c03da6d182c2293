// The stand-in level pieces of the installed layout's "tmx/" folder.
#pragma once
#include <filesystem>

// The sheet row (of 16-pixel tiles) of the four tiles the stand-in pieces
// use, in columns 0 to 3: a floor's top, the ground under it, a
// drop-through ledge and a wall behind the room; the ledge's lower tile is
// in the row under it. No piece of any theme's catalogue names those cells.
inline constexpr int kStandInTileRow = 10;

void writeLevelPieces(const std::filesystem::path& root);
