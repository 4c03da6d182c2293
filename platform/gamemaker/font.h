// Fonts: faces from font files (TrueType, OpenType, collections) rendered
// through FreeType, with a glyph cache per font.
#pragma once

#include <cstdint>
#include <string_view>

namespace raster {
class Image;
}

namespace gm {

// The face in the file at `size` points (96 dpi). The glyph range is accepted
// but limits nothing: every character the file holds draws. Bold and italic
// are made by emboldening and slanting. -1 when the file cannot be loaded.
double font_add(std::string_view path, double size, bool bold, bool italic, double first, double last);
// Harmless on -1 and on a font already deleted.
void font_delete(double font);
bool font_exists(double font);
double font_get_size(double font);

namespace fonts {
struct Glyph {
  const raster::Image* image;  // white with coverage as alpha; null for an empty glyph
  int left, top;               // from the pen position on the baseline to the image's top-left
  float advance;
};
class Face;
// The face text is drawn with for a handle; a default face for -1 or a deleted font.
Face& face(double font);
const Glyph& glyph(Face& face, char32_t c);
int lineHeight(const Face& face);
int ascent(const Face& face);
void reset();
}  // namespace fonts

}  // namespace gm
