#include "editor/builder/builder_canvas.h"

namespace morvick {

void builderDrawResizedSurface() {}
void builderDrawGrid() {}

}  // namespace morvick
