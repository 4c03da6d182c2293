// The delete gestures: the right button or E under the pointer (the brush
// square with a brush wider than one tile), the Delete key on the selection.
#pragma once

namespace morvick {

inline constexpr double kDeleteSound = 26;
inline constexpr double kDeleteKey = 46;  // also deletes what is being moved

// One step of the delete gestures, as the builder object: the undo actions
// of a whole gesture gather in undoDeletedAssetsList and go to the undo stack
// as one entry in the first step without delete input; each step that
// deleted something plays kDeleteSound. Nothing while assets are moved.
void builderHandleDeleteAssets();

// Deletes the tile at the cell of bgTileGrid (background) or tileGrid when
// one stands there and its layer is on, appending its undo action to list.
void builderTakeTile(double list, double column, double row, bool background);

}  // namespace morvick
