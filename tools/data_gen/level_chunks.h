// The stand-in level pieces of the installed layout's "tmx/" folder.
#pragma once
#include <filesystem>

// The sheet row and first column (of 16-pixel tiles) of the four tiles the
// stand-in pieces use, side by side: a floor's top, the ground under it, a
// drop-through ledge and a wall behind the room; the ledge's lower tile is
// in the row under it. No block of sheet tiles a catalogue piece of any
// theme draws reaches those cells, and they lie right of every family's
// band as the autotiler reads it (columns 0 to 15) and of the perspective
// tiles, inside the narrowest sheet (21 columns).
inline constexpr int kStandInTileRow = 51;
inline constexpr int kStandInTileColumn = 16;

void writeLevelPieces(const std::filesystem::path& root);
