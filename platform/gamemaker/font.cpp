/*
 * Turns font files into cached glyph images that the text drawing code looks up by numeric handle.
 * font_add() finds the file, open() loads it into a FreeType face, and the new Face's index in the
 * shared Library becomes the handle. Drawing goes from handle to Face through face(), which
 * substitutes the fallback for an unusable handle, then asks glyph() for one character at a time.
 * Queued draws may still point at glyph images, so the queue is flushed before a Face is destroyed
 * by font_delete() or reset().
 */
#include "platform/gamemaker/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/raster/image.h"

namespace gm {

namespace fonts {

class Face {
 public:
  // `file` holds the face's bytes, which FreeType reads for as long as the face lives.
  Face(FT_Face face, double size, bool bold, bool italic, std::unique_ptr<const std::string> file = nullptr)
      : face_(face), file_(std::move(file)), size_(size), bold_(bold), italic_(italic) {
    if (face_) {
      // FreeType gives these in 1/64 pixel and the descender is normally negative: 950 and -250
      // give an ascent of 15 (14.84 rounded up) and a height of 19 (1200 / 64 = 18.75).
      ascent_ = static_cast<int>(std::ceil(face_->size->metrics.ascender / 64.0));
      height_ = static_cast<int>(
          std::ceil((face_->size->metrics.ascender - face_->size->metrics.descender) / 64.0));
    }
  }
  ~Face() {
    // Runs before the members are destroyed, so file_ still holds the bytes while FreeType closes
    // the face.
    if (face_) FT_Done_Face(face_);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  double size() const { return size_; }
  int ascent() const { return ascent_; }
  int lineHeight() const { return height_; }

  // Renders a character on first use only; a failed render stays cached as an empty glyph and is
  // not retried. References stay valid as the cache grows, because unordered_map does not move its
  // elements on a rehash.
  const Glyph& glyph(char32_t c) {
    if (c < ascii_.size() && ascii_[c]) return *ascii_[c];
    auto [it, made] = cache_.try_emplace(c);
    Entry& e = it->second;
    if (made) render(c, e);
    e.glyph.image = e.image.empty() ? nullptr : &e.image;
    if (c < ascii_.size()) ascii_[c] = &e.glyph;
    return e.glyph;
  }

 private:
  struct Entry {
    Glyph glyph{nullptr, 0, 0, 0};
    raster::Image image;
  };

  void render(char32_t c, Entry& e) {
    if (!face_) return;
    // A character the face lacks draws as its missing-glyph box, so it shows.
    if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, c), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return;
    FT_GlyphSlot slot = face_->glyph;
    if (bold_) FT_GlyphSlot_Embolden(slot);
    if (italic_) FT_GlyphSlot_Oblique(slot);
    // Read after emboldening, which can widen it, and before rendering, so a space keeps its
    // advance although it gets no image.
    e.glyph.advance = static_cast<float>(slot->advance.x / 64.0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    e.glyph.left = slot->bitmap_left;
    // FreeType counts up from the baseline while image rows run down: a bitmap_top of 9 becomes
    // -9.
    e.glyph.top = -slot->bitmap_top;
    if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    e.image = raster::Image(static_cast<int>(bm.width), static_cast<int>(bm.rows));
    for (unsigned y = 0; y < bm.rows; ++y) {
      // Rows are pitch bytes apart, which may differ from the width.
      const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
      raster::Pixel* dst = e.image.row(static_cast<int>(y));
      for (unsigned x = 0; x < bm.width; ++x) dst[x] = raster::rgba(255, 255, 255, src[x]);
    }
  }

  FT_Face face_;
  std::unique_ptr<const std::string> file_;
  double size_;
  bool bold_, italic_;
  int ascent_ = 0, height_ = 0;
  std::array<const Glyph*, 256> ascii_{};
  std::unordered_map<char32_t, Entry> cache_;
};

namespace {

struct Library {
  FT_Library ft = nullptr;
  std::vector<std::unique_ptr<Face>> fonts;  // by handle; null once deleted
  std::unique_ptr<Face> fallback;

  Library() {
    if (FT_Init_FreeType(&ft) != 0) ft = nullptr;
  }
  ~Library() {
    // Faces have to be closed before the FreeType library that owns them.
    fonts.clear();
    fallback.reset();
    if (ft) FT_Done_FreeType(ft);
  }
};

Library& library() {
  static Library l;
  return l;
}

std::unique_ptr<Face> open(const std::filesystem::path& file, double size, bool bold, bool italic) {
  Library& lib = library();
  if (!lib.ft) return nullptr;
  // Read through the sandbox's checked opening: FreeType's own open would
  // wait on a FIFO and read a file of any size.
  std::optional<std::string> read = readFileBytes(file);
  if (!read) return nullptr;
  // Held on the heap so that the address given to FreeType stays the same when ownership moves
  // into the Face.
  auto bytes = std::make_unique<const std::string>(std::move(*read));
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(lib.ft, reinterpret_cast<const FT_Byte*>(bytes->data()),
                         static_cast<FT_Long>(bytes->size()), 0, &face) != 0)
    return nullptr;
  // Points at 96 dots per inch, in 26.6 fixed point.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 96, 96) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  return std::make_unique<Face>(face, size, bold, italic, std::move(bytes));
}

// Text drawn before any font is set uses the bundled regular face, or the
// system's DejaVu Sans, at 12 points.
Face& fallback() {
  Library& lib = library();
  if (!lib.fallback) {
    if (auto bundled = findReadableFile("Font/Prototype_Kelt.ttf"))
      lib.fallback = open(*bundled, 12, false, false);
    if (!lib.fallback)
      lib.fallback = open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12, false, false);
    // A Face without a FreeType face yields empty glyphs with no advance, so callers still get a
    // valid reference.
    if (!lib.fallback) lib.fallback = std::make_unique<Face>(nullptr, 12, false, false);
  }
  return *lib.fallback;
}

Face* find(double font) {
  auto& list = library().fonts;
  // Written as a negation so that NaN is rejected too; a fraction is cut off below, so 1.7 finds
  // font 1.
  if (!(font >= 0) || font >= static_cast<double>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(font)].get();
}

}  // namespace

Face& face(double font) {
  Face* f = find(font);
  return f ? *f : fallback();
}
const Glyph& glyph(Face& face, char32_t c) { return face.glyph(c); }
int lineHeight(const Face& face) { return face.lineHeight(); }
int ascent(const Face& face) { return face.ascent(); }

// Handles start again from 0 afterwards, and the fallback is looked up anew when next needed.
void reset() {
  graphics::flushDraws();
  Library& lib = library();
  lib.fonts.clear();
  lib.fallback.reset();
}

}  // namespace fonts

double font_add(std::string_view path, double size, bool bold, bool italic, double /*first*/,
                double /*last*/) {
  const std::optional<std::filesystem::path> file = findReadableFile(path);
  if (!file || !(size > 0) || size > 1000) {
    consoleLog("font_add: cannot load " + std::string(path));
    return -1;
  }
  std::unique_ptr<fonts::Face> face = fonts::open(*file, size, bold, italic);
  if (!face) {
    consoleLog("font_add: " + std::string(path) + " is no font");
    return -1;
  }
  auto& list = fonts::library().fonts;
  list.push_back(std::move(face));
  return static_cast<double>(list.size() - 1);
}

void font_delete(double font) {
  graphics::flushDraws();  // queued text may still read its glyphs
  // Empties the slot without erasing it, so later handles keep their meaning and this one is not
  // reused before reset().
  if (fonts::find(font)) fonts::library().fonts[static_cast<std::size_t>(font)].reset();
}

bool font_exists(double font) { return fonts::find(font) != nullptr; }

double font_get_size(double font) {
  const fonts::Face* f = fonts::find(font);
  return f ? f->size() : -1;
}

}  // namespace gm
