// The builder's view and the chunk's grids.
#pragma once

namespace morvick {

inline double viewX = 0, viewY = 0;  // top-left of the builder view, room pixels
inline double camera = -4;           // the view camera
inline double builderViewZoom = 2;
inline double builderGrid = -1, tileGrid = -1, bgTileGrid = -1;

// (Re)creates the view camera at the given size and shows it in view 0.
void initCamera(double width, double height, bool reset);

}  // namespace morvick
