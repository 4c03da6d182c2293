// Selecting placed assets: hover, the selected object, multi-selection and
// picking the asset under the mouse.
//
// The multi-selection lives in the builder object: multiSelectAssetList holds
// the selected placed objects' ids first (their positions when selected in
// multiSelectAssetOrigCoords, same order), then one entry [background 1 or
// solid 0, 1, column, row] per selected tile cell, whose field 7 is then 1;
// multiSelectBorder* bound it all in chunk pixels. selectedMultiAssets says
// whether it is in force; ending it leaves the list and the box as they are.
#pragma once

namespace morvick {

inline constexpr double kMultiSelectDragSound = 14;

// Every hoverAssetCheckFrequency steps: the placed asset under the mouse into hoverAssetID.
void builderHandleHoverAsset();
// Ctrl and a left drag of at least 8 pixels select the objects and tiles in
// the rectangle on the layers that are on; Escape ends the selection (draw event).
void builderHandleMultiSelect();
// Ends the multi-selection: selectedMultiAssets false and the selected mark
// off every tile cell in the selection's box (clamped to the chunk).
void builderDeselectMultiAssets();
// A middle click without a pan, or a Ctrl+left click without a rectangle,
// makes the asset under the mouse the palette's asset (a tile before an object).
void builderHandleSelectAssetAtMouse();
// The selected object's highlight, options window and stretch handles, and
// its deselection by a click elsewhere or Escape (draw event).
void builderHandleSelectedObject();

// The frame of the rectangle (x1, y1)-(x2, y2), edges included: bands 3
// pixels wide inside each edge in the colour at alpha 1, placed from the
// corners as given; the draw colour and alpha are put back.
void builderDrawSelectionRectangle(double x1, double y1, double x2, double y2, double colour);

}  // namespace morvick
