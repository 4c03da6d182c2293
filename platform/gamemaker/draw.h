// Drawing: the persistent draw state, sprites, shapes, text, blend modes, the
// greyscale shader and the room's background layer.
//
// Everything draws into the current draw target (surface.h): a surface set with
// surface_set_target in its own pixels, else the application surface through
// view 0's camera. Drawing works in any event, also with draw events switched
// off. Colours are packed numbers (red + 256 * green + 65536 * blue), alphas
// run from 0 to 1.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace raster {
class Image;
}

namespace gm {

// --- Draw state (global and persistent; nothing resets it between events) -----------

void draw_set_colour(double colour);
void draw_set_color(double colour);
double draw_get_colour();
double draw_get_color();
void draw_set_alpha(double alpha);
double draw_get_alpha();
// The font handle text is drawn with (font.h); -1 draws with a default face.
void draw_set_font(double font);
double draw_get_font();

inline constexpr double fa_left = 0, fa_center = 1, fa_right = 2;
inline constexpr double fa_top = 0, fa_middle = 1, fa_bottom = 2;
void draw_set_halign(double align);
void draw_set_valign(double align);
double draw_get_halign();
double draw_get_valign();

// --- Blend modes ------------------------------------------------------------------

inline constexpr double bm_normal = 0, bm_add = 1, bm_max = 2, bm_subtract = 3;
// Factors of gpu_set_blendmode_ext: the drawn colour times the source factor
// plus the target's colour times the destination factor.
inline constexpr double bm_zero = 1, bm_one = 2, bm_src_colour = 3, bm_inv_src_colour = 4, bm_src_alpha = 5,
                        bm_inv_src_alpha = 6, bm_dest_alpha = 7, bm_inv_dest_alpha = 8, bm_dest_colour = 9,
                        bm_inv_dest_colour = 10;
void gpu_set_blendmode(double mode);
// The mode last set with gpu_set_blendmode; -1 while custom factors are in use.
double gpu_get_blendmode();
void gpu_set_blendmode_ext(double src, double dest);

// --- Shaders ------------------------------------------------------------------------

// The editor's one shader: draws in grey tones (luminance of the colour).
inline constexpr double shGreyscale = 0;
bool shader_is_compiled(double shader);
void shader_set(double shader);
void shader_reset();
double shader_current();

// --- Sprites (sprite.h holds the table) ------------------------------------------------

// At the sprite's origin, untinted and opaque whatever the draw colour and alpha.
void draw_sprite(double sprite, double frame, double x, double y);
// Scaled about the origin (negative scales mirror), turned counter-clockwise by
// `rotation` degrees, tinted and faded.
void draw_sprite_ext(double sprite, double frame, double x, double y, double xscale, double yscale,
                     double rotation, double colour, double alpha);
// The part (left, top, width, height) of the frame with its top-left corner at (x, y).
void draw_sprite_part(double sprite, double frame, double left, double top, double width, double height,
                      double x, double y);
void draw_sprite_part_ext(double sprite, double frame, double left, double top, double width, double height,
                          double x, double y, double xscale, double yscale, double colour, double alpha);
// The whole frame stretched over width x height from (x, y).
void draw_sprite_stretched(double sprite, double frame, double x, double y, double width, double height);
void draw_sprite_stretched_ext(double sprite, double frame, double x, double y, double width, double height,
                               double colour, double alpha);

// --- Shapes (draw colour and alpha) -----------------------------------------------------

// Both corners are inside the rectangle; outline draws its one-pixel border.
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline = false);
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_width(double x1, double y1, double x2, double y2, double width);
void draw_circle(double x, double y, double radius, bool outline = false);
void draw_point(double x, double y);
// Sets every pixel of the target (unblended).
void draw_clear(double colour);
void draw_clear_alpha(double colour, double alpha);

// --- Text (font.h holds the fonts) --------------------------------------------------------

// A line feed breaks a line; every other character, "#" included, is drawn.
void draw_text(double x, double y, std::string_view text);
// sep: the distance between line tops (-1: the font's line height); width:
// lines are broken at spaces to stay within it (-1: no limit).
void draw_text_ext(double x, double y, std::string_view text, double sep, double width);
void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale,
                           double angle);
// The widest line, and the height of all lines, in the current font.
double string_width(std::string_view text);
double string_height(std::string_view text);

namespace fonts {
class Face;
}

// string_width of one line taken a character at a time, for texts fitted
// character by character: starting from 0, add() each character of a line
// without line feeds in turn, and width() of the sum is what string_width
// gives for the characters added so far. Measures in the draw font current
// when it is made.
class LineMeasure {
 public:
  LineMeasure();
  // The sum after one more character (its UTF-8 bytes; a byte that starts no
  // valid sequence is a character of its own).
  float add(float sum, std::string_view character) const;
  static double width(float sum);

 private:
  fonts::Face* face_;
};

// --- The room's background layer --------------------------------------------------------

// Every room has one layer, "Background", with one background element: a
// colour (its blend) that fills the application surface before the frame's
// draw events. -1 for any other name.
double layer_get_id(std::string_view name);
double layer_background_get_id(double layer);
void layer_background_blend(double element, double colour);
double layer_background_get_blend(double element);

// --- Driven by the runner -------------------------------------------------------------------

namespace graphics {
// Forgets every surface, font, added sprite and the draw state; the application
// surface is made anew at width x height. The sprite table is read again on use.
void reset(int width, int height);
// Before the draw events: the application surface is filled with the
// background colour, and the draw target stack is emptied.
void beginFrame();
// While the draw-GUI events run, drawing without a surface target goes to the
// application surface in GUI coordinates (display_set_gui_size) instead of
// through the camera.
void setGuiSpace(bool gui);
// The application surface's pixels: the picture the window shows.
const raster::Image& frameImage();

// Test seam: told of every sprite and surface draw call, with its arguments
// (draw_sprite as scale 1, no rotation, white, alpha 1), whether or not
// anything is drawn. An empty function stops it.
struct DrawnPicture {
  bool surface;
  double index, frame, x, y, xscale, yscale, rotation, colour, alpha;
};
void setDrawObserver(std::function<void(const DrawnPicture&)> observer);
void observeDraw(const DrawnPicture& picture);
// Test seam: told of every text draw call with its anchor and the drawing
// state it is drawn in.
struct DrawnText {
  std::string text;
  double x, y, halign, valign, colour, alpha, font;
};
void setTextObserver(std::function<void(const DrawnText&)> observer);
}  // namespace graphics

}  // namespace gm
