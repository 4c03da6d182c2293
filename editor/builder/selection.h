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

}  // namespace morvick
