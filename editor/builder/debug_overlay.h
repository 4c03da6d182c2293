// The debug overlay of the builder: the grid cell and the asset under the mouse.
#pragma once

#include <optional>
#include <string>

namespace morvick {

// What the overlay shows for the chunk point (x, y): "column, row" (row 0 the
// chunk's bottom row, counting up), and on a second line the id of the solid
// tile there, else of the placed asset under the point; nothing while assets
// are being moved.
std::optional<std::string> hoveringAssetDataText(double x, double y);
// Draws that text for the mouse with its top-left corner at (x, y) of the GUI
// layer, in the caller's font, colour and alignment.
void drawHoveringAssetData(double x, double y);

}  // namespace morvick
