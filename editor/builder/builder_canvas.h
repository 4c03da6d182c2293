// The builder canvas: the zoomed view of the chunk and its grid.
#pragma once

namespace morvick {

// The part of the scene under the view, scaled by the zoom, with the chunk's
// border. The canvas itself comes with the builder canvas; until then the
// scene is drawn unscaled.
void builderDrawResizedSurface();
// The section and tile grid over the visible chunk while gridEnabled.
void builderDrawGrid();

}  // namespace morvick
