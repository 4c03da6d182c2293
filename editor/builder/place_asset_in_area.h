// Placing the palette's asset at the cursor cell or over an area.
#pragma once

namespace morvick {

// Runs as the builder object. One cell (width and height 1): places at the
// cursor cell on a press, or on every step of a drag for assets that paint
// (with drag), when allowed. An area: fills the mask-sized slots that the
// placement rules allow and the previous pass did not cover, a share
// brushDensity of them. The undo actions collect in undoPlacedAssetsList and
// become one undo entry here without drag, else when the button goes up.
// True when something was placed.
bool placeAssetInArea(double left, double top, double cursorX, double cursorY, double width, double height,
                      double record, bool drag, bool allowed);

}  // namespace morvick
