// The builder's view: where it looks at the chunk, how far it may show past
// the chunk's edges, and the zoom.
#pragma once

namespace morvick {

struct BuilderView {
  double viewX = 0, viewY = 0;  // top-left of the builder view, chunk pixels
  double camera = -4;           // the view camera
  double builderViewZoom = 2;   // chunk pixels to room pixels, 1 to 3
  // The camera's size (the window's resolution) and the chunk area it shows.
  double builderViewWidth = 0, builderViewHeight = 0;
  double viewWidth = 0, viewHeight = 0;
  // How far the view may show past each chunk edge: 128 screen pixels at any zoom.
  double allowedPixelsOutsideChunk = 64;
  // The chunk's three grids of 16-pixel cells (see builder_grid.h).
  double builderGrid = -1, tileGrid = -1, bgTileGrid = -1;
  // The cells the grids reach past the chunk's right and bottom edges.
  double gridSizeBuffer = 8;
};
inline BuilderView builderView;

// (Re)creates the view camera at the given size, shows it in view 0 and sizes
// the view for the zoom; reset puts the view at the room's origin.
void initCamera(double width, double height, bool reset = true);

// Chunk point to the room position it is drawn at, and back (the view's
// corner maps to itself at every zoom).
double getXInBuilderSurface(double x);
double getYInBuilderSurface(double y);
double getXInResizedSurface(double x);
double getYInResizedSurface(double y);
// The chunk's edges in chunk pixels; left and top are always 0, right and
// bottom lie one past its last pixel.
double getChunkLeft();
double getChunkTop();
double getChunkRight();
double getChunkBottom();
// Whether the mouse (room coordinates) lies in the rectangle, edges included.
bool mouseInsideSection(double left, double top, double right, double bottom);

// Pans with the arrow and WASD keys or by dragging with the middle button,
// then keeps the view within its borders. Runs as the builder object.
void builderMoveScreen();
// Clamps the view to the chunk and its margins.
void builderStayWithinViewBorders();
// The wheel, or Ctrl with plus or minus, zooms in half steps from 1 to 3.
void builderZoom();
// Applies a zoom about the pivot (the mouse when none is given), keeping the
// chunk point under it in place.
void builderApplyZoom(double newZoom);
void builderApplyZoom(double newZoom, double pivotX);
void builderApplyZoom(double newZoom, double pivotX, double pivotY);

}  // namespace morvick
