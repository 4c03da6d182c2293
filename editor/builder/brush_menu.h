// The builder's brush menu and layer bar.
#pragma once

namespace morvick {

// The brush menu anchored at (x, y): brush switch, size and density, undo, copy and paste.
void builderDrawBrushMenu(double x, double y);
// The five layer switches anchored at (x, y).
void builderDrawLayerBar(double x, double y);

}  // namespace morvick
