#include "editor/builder/brush_menu.h"

namespace morvick {

// The menus and their clicks come with the brush menu and layer bar.
void builderDrawBrushMenu(double, double) {}
void builderDrawLayerBar(double, double) {}

}  // namespace morvick
