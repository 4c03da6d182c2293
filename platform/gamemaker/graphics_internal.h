// Shared by the drawing files: the draw state, the surfaces and the way every
// draw reaches the current target. Internal to the runtime.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/raster/raster.h"

namespace gm::graphics {

struct Surface {
  raster::Image image;
  // A band surface holds the rows from `top` of a picture `pictureHeight` rows high (0: its whole picture).
  int top = 0, pictureHeight = 0;
  int height() const { return pictureHeight > 0 ? pictureHeight : image.height(); }
};

struct State {
  double colour = 16777215;
  double alpha = 1;
  double font = -1;
  double halign = 0, valign = 0;
  double blendMode = 0;  // -1 while custom factors are set
  raster::Blend blend = raster::Blend::normal();
  raster::Blend blendPremultiplied = raster::Blend::premultiplied();
  bool greyscale = false;
  double shader = -1;
  double background = 0;
  bool gui = false;                                // the draw-GUI events are running
  std::vector<std::unique_ptr<Surface>> surfaces;  // by handle; 0 is the application surface
  std::vector<double> targets;                     // the target stack, innermost last
};
State& state();

// The surface of a handle with every queued draw made, for whatever reads its pixels.
Surface* surface(double handle);
// The same leaving queued draws queued, for the drawing calls themselves.
Surface* lookup(double handle);

// Where the next draw goes: the target image, and the map from drawing
// positions to its pixels (the camera for the application surface).
struct Destination {
  raster::Image* image = nullptr;
  int top = 0;  // the picture row of the image's first row (band surfaces)
  raster::Affine view{};
  bool translationOnly = true;  // view is a pure translation
};
Destination destination();

// A packed colour and an alpha as a raster colour (straight alpha).
raster::Color color(double colour, double alpha);
// The colour the greyscale shader gives (identity without it).
inline raster::Color shade(raster::Color c) {
  if (state().greyscale) {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c.r = c.g = c.b = l;
  }
  return c;
}

// Draws the part `src` of an image placed by `local` (drawing positions) into
// the current target. premultiplied: the image's colours carry their alpha
// already (surfaces).
void drawImage(const raster::Image& image, raster::RectF src, const raster::Affine& local, raster::Color tint,
               bool premultiplied = false);
// The same for a band surface's picture (surface.h): only its pixels whose texels the band holds.
void drawBand(const Surface& band, raster::RectF src, const raster::Affine& local, raster::Color tint);

// One draw into a target, as submitted: everything it needs is in it (draw_queue.cpp).
struct Draw {
  enum class Kind : std::uint8_t {
    image,
    greyImage,
    bandImage,  // the rows from `top` of a picture `pictureHeight` high
    greyBandImage,

    fillRect,
    outlineRect,
    line,
    fillCircle,
    outlineCircle,
    clear
  };
  Kind kind = Kind::clear;
  raster::Blend blend{};
  const raster::Image* source = nullptr;  // images
  raster::RectF part{};
  raster::Affine m{};
  raster::Color colour{};          // the tint of an image, the colour of a shape
  float at[5] = {};                // rectangles x1 y1 x2 y2; lines x1 y1 x2 y2 width; circles x y r width
  raster::Pixel pixel = 0;         // clears
  int top = 0, pictureHeight = 0;  // band images
};
// With one raster thread the draw is made at once, as the rasteriser always did. Otherwise draws into a
// target wait in a queue and go out together, band by band over the workers, on flushDraws() or when a
// draw goes into another target or reads this one: the pixels come out the same either way.
void submit(raster::Image& target, int top, const Draw& d);
// Makes every queued draw. Called before anything reads or changes a target (drawing a surface,
// saving or copying it, the frame's picture, freeing or resizing) or what a queued draw reads
// (deleting a sprite or a font, resetting the tables).
void flushDraws();

}  // namespace gm::graphics
