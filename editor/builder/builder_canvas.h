// The builder canvas: the zoomed view of the chunk, its grid and the ring
// drawing helper.
#pragma once

#include <functional>

namespace morvick {

// Colours of the canvas (R + 256 G + 65536 B).
inline constexpr double kCanvasBorderColour = 3289650;  // around the chunk
inline constexpr double kOldGridColour = 13158600;      // the rectangle grid's lines

// First in the builder's draw event: grabs what the room has drawn under the
// view, draws it back magnified by builderViewZoom about the view's corner
// over a white fill, and covers the view outside the chunk with dark grey.
// The draw colour and alpha are those of entry on return; the grab is freed.
void builderDrawResizedSurface();
// Last in the builder's draw event; the grab is freed where it is made, so
// there is nothing left to free.
void builderDrawEndCleanMemory();

// While gridEnabled: the grid image of the zoom step over every section in
// view (at most four columns and three rows below zoom 2, three by two from
// it), in the order the sections are listed.
void builderDrawGrid();
// The same grid drawn tile by tile from rectangles: light grey lines at
// alpha 0.5, 4-pixel bars on the section borders and the chunk's far edges.
void builderDrawGridOld();
// The sprite of the grid image for a zoom (52 for a zoom that is no step).
double builderGridImage(double zoom);
// The chunk-pixel corners of the sections that get a grid image, in drawing order.
struct GridSections {
  int count = 0;
  double x[12], y[12];
};
GridSections builderGridSections();

// The segments drawCircleWidth draws, each from (x1, y1) to (x2, y2).
void forEachCircleSegment(double x, double y, double radius, double segments,
                          const std::function<void(double, double, double, double)>& segment);
// The outline of a circle as `segments` thick straight lines in the draw
// colour and alpha, from the point right of the centre, counter-clockwise.
// A count of zero or below, or one that is not a number, draws nothing.
void drawCircleWidth(double x, double y, double radius, double width, double segments);

}  // namespace morvick
