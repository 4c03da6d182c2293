// Surfaces: images that drawing can go into and that can be drawn.
//
// Alpha: drawing into a surface blends as anywhere else (normal blending
// accumulates alpha as coverage), and a surface starts fully transparent, so
// its pixels hold colour already multiplied by their alpha. Drawing a surface
// therefore blends it as a premultiplied image: a sprite drawn into a
// transparent surface and the surface drawn to the screen look like the
// sprite drawn to the screen directly, with no darkened edges.
// surface_save divides the colour by the alpha again, so the PNG holds
// straight alpha like every other image file.
//
// The application surface is what the room's draw events draw into, through
// view 0's camera: with the camera at (vx, vy) and as large as the surface,
// pixel (px, py) shows room point (vx + px, vy + py). It keeps the frame's
// drawing until the next frame's draw events begin.
#pragma once

#include <string_view>

namespace gm {

inline constexpr double application_surface = 0;

// A new surface, fully transparent; -1 for a size below 1 or too large.
double surface_create(double width, double height);
// A band surface: one that stands for a width x height picture too large to hold whole and holds `rows`
// of its rows at a time, from row 0 until moved. Drawing into it takes the picture's positions and lands
// on the rows it holds; drawing it (draw_surface_ext, draw_surface_stretched, placed along the axes:
// rotated it draws nothing) draws those pixels of the picture whose texels it holds, as drawing the
// whole picture would. So a picture drawn band by band, each band drawn in turn, gives the pixels of
// the whole picture drawn once; draw_surface_part_ext takes a part of the picture likewise. Its height
// is the picture's; reading or copying its pixels (surface_copy_part, from it or into it, and saving)
// works on the rows it holds, its first row at 0, as on a surface of that size. surface_resize leaves it
// as it is. -1 as surface_create.
double surface_create_band(double width, double height, double rows);
// Moves a band surface to the rows from `top` and clears them (fully transparent).
void surface_set_band(double surface, double top);
// The picture row of its first row (0 for other surfaces; -1 for no surface).
double surface_get_band_top(double surface);
bool surface_exists(double surface);
// The application surface cannot be freed; other handles are harmless.
void surface_free(double surface);
double surface_get_width(double surface);
double surface_get_height(double surface);
// A new size; the contents are lost (fully transparent). Not for band surfaces.
void surface_resize(double surface, double width, double height);

// Draw targets form a stack: set pushes, reset pops. While a surface is the
// target, drawing positions are its own pixels from (0, 0), without camera.
bool surface_set_target(double surface);
bool surface_reset_target();
double surface_get_target();

void draw_surface(double surface, double x, double y);
void draw_surface_ext(double surface, double x, double y, double xscale, double yscale, double rotation,
                      double colour, double alpha);
void draw_surface_part_ext(double surface, double left, double top, double width, double height, double x,
                           double y, double xscale, double yscale, double colour, double alpha);
void draw_surface_stretched(double surface, double x, double y, double width, double height);
// Copies (unblended) the part (xs, ys, ws, hs) of src to (x, y) of dest (of a band: its held rows).
void surface_copy_part(double dest, double x, double y, double src, double xs, double ys, double ws,
                       double hs);

// Writes the surface as a PNG file with alpha (through the file sandbox: the
// per-user folder); an existing file is replaced. False when it fails.
bool surface_save(double surface, std::string_view path);

namespace graphics {
// Test seam: every surface but the application surface is lost, as a device
// reset would lose them, so that owners' rebuilding can be tested.
void loseSurfaces();
}  // namespace graphics

}  // namespace gm
