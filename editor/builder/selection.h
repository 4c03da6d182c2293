// Selecting placed assets: hover, the selected object, multi-selection and
// picking the asset under the mouse.
#pragma once

namespace morvick {

// Every hoverAssetCheckFrequency steps: the placed asset under the mouse into hoverAssetID.
void builderHandleHoverAsset();
// Ctrl and a left drag select the assets inside the rectangle (draw event).
void builderHandleMultiSelect();
// A middle click without a pan picks the asset under the mouse for the palette.
void builderHandleSelectAssetAtMouse();
// The selected object's highlight, options window and stretch handles (draw event).
void builderHandleSelectedObject();

// The outline of the rectangle (x1, y1)-(x2, y2) on the builder surface:
// bars 3 pixels thick in the colour at alpha 1; the draw colour and alpha
// are put back.
void builderDrawSelectionRectangle(double x1, double y1, double x2, double y2, double colour);

}  // namespace morvick
