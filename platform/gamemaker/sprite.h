// The sprite table: the editor's sprites by asset number, with frames, size
// and origin, and sprites added from PNG files at run time.
//
// The bundled table is the file "Sprites/sprites.txt" (read through the file
// sandbox on first use), one sprite per line:
//   index frames width height xorigin yorigin [name]
// with its frames side by side, left to right, in "Sprites/<index>.png".
// Frames are decoded when the sprite is first drawn and kept ready to draw.
// A frame number is taken modulo the number of frames.
#pragma once

#include <string_view>

#include "platform/raster/image.h"

namespace gm {

bool sprite_exists(double sprite);
double sprite_get_number(double sprite);
double sprite_get_width(double sprite);
double sprite_get_height(double sprite);
double sprite_get_xoffset(double sprite);
double sprite_get_yoffset(double sprite);

// Loads a PNG (or any image the runtime reads) as a new one-image sprite with
// origin (xorigin, yorigin); frames 0 and 1 both mean one image. The sprite
// keeps its own copy: the file may go right after. -1 when the file is missing
// or no image, or (with a line naming the file and the reason) when its header
// gives a picture over `limit` or its data does not fit that header.
double sprite_add(std::string_view path, double frames, bool removeBack = false, bool smooth = false,
                  double xorigin = 0, double yorigin = 0, const raster::ImageLimit& limit = {});
// Frees a sprite made by sprite_add; anything else is ignored.
void sprite_delete(double sprite);

namespace sprites {
struct Frame {
  const raster::Image* image;  // null when the sprite has no picture
  int xorigin, yorigin;
};
// The frame to draw, or an empty frame for no sprite.
Frame frame(double sprite, double frame);
// Forgets added sprites and reads the bundled table again on next use.
void reset();
// Reads the bundled table now unless it was read: its names become asset names.
void readNames();
}  // namespace sprites

}  // namespace gm
