// The stand-in level pieces of the installed layout's "tmx/" folder.
#pragma once
#include <cstdint>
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

// Themes that draw from another theme's sheet (8 and 9 from Revuraza's, the
// tutorial's 14 from Vadudivi's) and the hub (on Zezeziduz's sheet) take the
// same four tiles from rows of their own, each drawn in its own colour, so
// that no level looks like another theme's or like the hub.
inline constexpr int kStandInTileRows[] = {51, 54, 57};
inline constexpr int kHubTileRow = 54;
constexpr int standInTileRow(std::int32_t theme) {
  return theme == 8 || theme == 14 ? 54 : theme == 9 ? 57 : kStandInTileRow;
}

void writeLevelPieces(const std::filesystem::path& root);
