/*
 * Turns font files into texture pages of glyphs and draws strings from them as cached meshes. load
 * takes a finished atlas from the cache under "fonts/", or build rasterises one with FreeType and
 * writes the pages and the cache file; onDeviceReset then loads the pages as textures. A draw
 * hashes the text with its box and flags, lays the glyphs out when that key is new, and replays
 * the meshes at the wanted place and colour. save, load, build and layout share the glyph record,
 * the kerning key and the page size, so these must change together.
 */
#include "game/render/text_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "game/core/file_stream.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/texture.h"
#include "game/render/texture_loader.h"
#include "platform/win32/files.h"

namespace {

// Null before a platform exists; callers then skip the drawing.
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

// The word names the character set file, is part of the atlas name and picks the gamma in build.
// Languages that fall to "default" therefore share one atlas.
const char* languageWord(int language) {
  switch (language) {
    case 6: return "russian";
    case 7: return "chinese";
    case 8: return "japanese";
    case 9: return "korean";
    default: return "default";
  }
}

// UTF-8 to UTF-16 (characters above U+FFFF are left out: no glyph record
// holds them).
std::u16string decodeUtf8(const std::vector<std::uint8_t>& bytes) {
  // The lead byte gives the first bits and the number of bytes to follow, and each following byte
  // adds six bits. E3 81 82 gives 3, then 0xC1, then 0x3042.
  std::u16string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t b = bytes[i];
    std::uint32_t cp = 0;
    int extra = 0;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1Fu, extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0Fu, extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07u, extra = 3;
    } else {
      // A stray continuation byte or an impossible lead byte is skipped alone, and decoding
      // resumes at the next byte.
      ++i;
      continue;
    }
    // A sequence cut off by the end of the data ends the decoding; what came before it is kept.
    if (i + static_cast<std::size_t>(extra) >= bytes.size()) break;
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const std::uint8_t c = bytes[i + static_cast<std::size_t>(k)];
      if ((c & 0xC0) != 0x80) ok = false;
      cp = cp << 6 | (c & 0x3Fu);
    }
    // The whole sequence is passed over even when a continuation byte was bad or the character is
    // above U+FFFF, so nothing of it is read as a new lead byte.
    i += static_cast<std::size_t>(extra) + 1;
    if (ok && cp <= 0xFFFF) out.push_back(static_cast<char16_t>(cp));
  }
  return out;
}

// The shared FreeType library, started once per process.
FT_Library freeType() {
  static FT_Library library = nullptr;
  // Remembers a failed start as well, so later fonts get null at once instead of trying again.
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      logLine("");
    }
  }
  return library;
}

// An 8-bit single-channel page image, written beside its name and renamed
// over it so that a failed write leaves no half-written page.
bool writePage(const std::string& name, const std::vector<std::uint8_t>& pixels, int width, int height) {
  std::vector<std::uint8_t> png;
  // The callback appends the encoder's output to the vector passed as its context, so the complete
  // PNG is in memory before a file is touched.
  const auto append = [](void* out, void* data, int size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    static_cast<std::vector<std::uint8_t>*>(out)->insert(static_cast<std::vector<std::uint8_t>*>(out)->end(),
                                                         bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 1, pixels.data(), width)) return false;
  return win32::writeFileAtomically(name + ".png", png);
}

// The little-endian payload of the cache file.
struct Writer {
  std::vector<std::uint8_t> bytes;
  void u8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
  void u16(unsigned v) { u8(v & 0xFF), u8(v >> 8 & 0xFF); }
  void u32(std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
  // The length goes first, in 16 bits, and no terminator is written; Reader::text relies on this.
  void text(const std::string& s) {
    u16(static_cast<unsigned>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
};

// Reads back what Writer wrote. A short read clears ok and leaves it cleared, so a caller can read
// several fields and test once, but must not use the values before that test.
struct Reader {
  DeflateFileReader& in;
  bool ok = true;
  // n may be at most 4, the size of the buffer. The bytes are joined from the last to the first,
  // which makes them little-endian: 34 12 becomes 0x1234.
  std::uint32_t take(int n) {
    std::uint8_t b[4] = {};
    if (in.read(b, std::size_t(n)) != std::size_t(n)) ok = false;
    std::uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = v << 8 | b[k];
    return v;
  }
  std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
  std::int16_t s16() { return static_cast<std::int16_t>(take(2)); }
  std::string text() {
    const std::uint16_t n = u16();
    std::string s(n, '\0');
    if (n && in.read(s.data(), n) != n) ok = false;
    // Cuts the name at its first zero byte, so a padded one compares and joins like a plain
    // string.
    const auto zero = s.find('\0');
    if (zero != std::string::npos) s.resize(zero);
    return s;
  }
};

// load refuses a file with another number, and the atlas is then built anew. Raise it whenever the
// layout of the file changes, or old files would be read with the wrong fields.
constexpr std::uint16_t kCacheVersion = 5;

}  // namespace

// Returns null when the file cannot be opened, has another version or ends early, which makes the
// caller build the atlas. The fields must be read in exactly the order in which save writes them.
std::unique_ptr<GlyphAtlas> GlyphAtlasCache::load(const std::string& path) {
  DeflateFileReader file;
  if (!file.open(path, 2)) return nullptr;
  Reader r{file};
  if (r.u16() != kCacheVersion || !r.ok) return nullptr;
  auto atlas = std::make_unique<GlyphAtlas>();
  atlas->name = r.text();
  atlas->size = r.s16();
  atlas->lineHeight = r.s16();
  atlas->ascender = r.s16();
  atlas->outline = static_cast<std::uint8_t>(r.take(1));
  const std::uint16_t glyphs = r.u16();
  // Testing ok in the loop condition ends it at the first short read, instead of running through a
  // count taken from a damaged file.
  for (int i = 0; i < glyphs && r.ok; ++i) {
    GlyphRecord g;
    // The commas fix the order of the reads. The character is stored signed, so U+FF01 comes back
    // as -255, and the cast to char16_t below restores it.
    g.character = r.s16(), g.page = r.s16(), g.x = r.s16(), g.y = r.s16(), g.width = r.s16();
    g.height = r.s16(), g.left = r.s16(), g.top = r.s16(), g.advance = r.s16();
    atlas->glyphs.emplace(static_cast<char16_t>(g.character), g);
  }
  const std::uint16_t pairs = r.u16();
  for (int i = 0; i < pairs && r.ok; ++i) {
    // The key is read in a statement of its own because the order in which function arguments are
    // evaluated is not fixed.
    const std::uint32_t key = r.take(4);
    atlas->kerning.emplace(key, r.s16());
  }
  atlas->pageWidth = r.s16();
  atlas->pageHeight = r.s16();
  const std::uint16_t pages = r.u16();
  for (int i = 0; i < pages && r.ok; ++i) atlas->pageNames.push_back(r.text());
  if (!r.ok) return nullptr;
  return atlas;
}

// Builds the payload in memory and hands it over in one write; the return value is that of close,
// so an error found there is reported too.
bool GlyphAtlasCache::save(const std::string& path, const GlyphAtlas& a) {
  Writer w;
  w.u16(kCacheVersion);
  w.text(a.name);
  w.u16(static_cast<std::uint16_t>(a.size));
  w.u16(static_cast<std::uint16_t>(a.lineHeight));
  w.u16(static_cast<std::uint16_t>(a.ascender));
  w.u8(a.outline);
  w.u16(static_cast<unsigned>(a.glyphs.size()));
  for (const auto& [c, g] : a.glyphs)
    for (const std::int16_t v : {g.character, g.page, g.x, g.y, g.width, g.height, g.left, g.top, g.advance})
      w.u16(static_cast<std::uint16_t>(v));
  w.u16(static_cast<unsigned>(a.kerning.size()));
  for (const auto& [key, v] : a.kerning) {
    w.u32(key);
    w.u16(static_cast<std::uint16_t>(v));
  }
  w.u16(static_cast<std::uint16_t>(a.pageWidth));
  w.u16(static_cast<std::uint16_t>(a.pageHeight));
  w.u16(static_cast<unsigned>(a.pageNames.size()));
  for (const auto& n : a.pageNames) w.text(n);
  // The writer puts the file in place whole: a failed write keeps the old
  // cache or none.
  DeflateFileWriter out;
  if (!out.open(path)) return false;
  out.write(w.bytes.data(), w.bytes.size());
  return out.close();
}

// A negative outline counts as none, so the atlas name and the stroker see the same value.
TextFontImpl_FreeTypeAtlas::TextFontImpl_FreeTypeAtlas(std::string file, float size, float scaleX,
                                                       float scaleY, int outline, int language)
    : TextFontImpl(std::move(file), size),
      scaleX(scaleX),
      scaleY(scaleY),
      outline(outline < 0 ? 0 : outline),
      language(language) {}

// Puts whatever changes the rendered glyphs into the name, so that different settings do not share
// pages. Size 12, both scales 1, outline 2 and language 0 of the file "o" give
// "fonts/o_12_100_100_2_default"; scales are cut to whole hundredths.
std::string TextFontImpl_FreeTypeAtlas::atlasBaseName() const {
  char sizeText[32];
  std::snprintf(sizeText, sizeof sizeText, "%g", static_cast<double>(size));
  return "fonts/" + file + "_" + sizeText + "_" + std::to_string(static_cast<int>(scaleX * 100)) + "_" +
         std::to_string(static_cast<int>(scaleY * 100)) + "_" + std::to_string(outline) + "_" +
         languageWord(language);
}

// The textures come last because the page names are known only once the atlas has been read or
// built.
bool TextFontImpl_FreeTypeAtlas::load() {
  const std::string base = atlasBaseName();
  atlas = GlyphAtlasCache::load(base + ".font");
  if (!atlas && !build()) return false;
  onDeviceReset();
  return true;
}

// Opens the faces, renders the character set glyph by glyph into pages, collects the kerning and
// writes pages and cache. It returns false only when FreeType or a face is unavailable, and it
// replaces atlas only at the end.
bool TextFontImpl_FreeTypeAtlas::build() {
  const std::string base = atlasBaseName();
  FT_Library library = freeType();
  if (!library) return false;
  FT_Stroker stroker = nullptr;
  // The stroker's radius is in 1/64 pixel, so an outline of 2 becomes 128.
  if (outline > 0 && FT_Stroker_New(library, &stroker) == 0)
    FT_Stroker_Set(stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  FT_Face faces[2] = {nullptr, nullptr};
  // The faces read from memory, through the checked opening (a FIFO or an
  // oversized file in a face's place is refused); the bytes outlive them.
  std::vector<std::uint8_t> faceBytes[2];
  // The first face is the font's own; the second supplies characters that the first lacks. Both
  // must open for the build to go on.
  const std::string faceFiles[2] = {file + ".ttf", "SourceHanSans-Medium.ttc"};
  bool opened = true;
  for (int i = 0; i < 2 && opened; ++i)
    opened = win32::readFile(faceFiles[i], faceBytes[i]) &&
             FT_New_Memory_Face(library, faceBytes[i].data(), static_cast<FT_Long>(faceBytes[i].size()), 0,
                                &faces[i]) == 0;
  if (!opened) {
    // The loop may have stopped after the first face, so only those that were opened are closed.
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (stroker) FT_Stroker_Done(stroker);
    return false;
  }
  // The pages and the cache go beside the other fonts' ("fonts/").
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(base).parent_path(), ec);
  auto a = std::make_unique<GlyphAtlas>();
  a->name = file;
  a->size = static_cast<std::int16_t>(size);
  for (int i = 0; i < 2; ++i) {
    // Sizes are in 1/64 point at 96 dots per inch: a size of 12 gives 16 pixels per em.
    FT_Set_Char_Size(faces[i], 0, static_cast<FT_F26Dot6>(size * 64), 96, 96);
    if (i == 0) a->lineHeight = static_cast<std::int16_t>(faces[0]->size->metrics.height / 64);
  }
  // Line height and ascender come from the first face alone, so a fallback character does not
  // change the spacing of the lines.
  a->ascender = static_cast<std::int16_t>(faces[0]->size->metrics.ascender / 64);
  a->outline = static_cast<std::uint8_t>(outline);

  const std::string word = languageWord(language);
  std::u16string charset;
  std::vector<std::uint8_t> setBytes;
  const std::string setFile = "data/charset_" + word + ".bnf";
  if (win32::fileExists(setFile) && readTextureFile(setFile, setBytes)) {
    charset = decodeUtf8(setBytes);
  } else {
    // Without a readable character set file the atlas holds printable ASCII.
    for (char16_t c = 0x20; c <= 0x7E; ++c) charset.push_back(c);
  }
  // FreeType's matrix is in 16.16 fixed point, so a scale of 1 is 65536. It is set on the first
  // face only; fallback glyphs keep their own proportions.
  FT_Matrix transform{static_cast<FT_Fixed>(scaleX * 65536), 0, 0, static_cast<FT_Fixed>(scaleY * 65536)};
  FT_Vector delta{0, 0};
  FT_Set_Transform(faces[0], &transform, &delta);

  a->pageWidth = 4096;
  // Pages start 32 rows high and double as they fill, up to 4096, so a small character set gets a
  // small texture.
  int pageHeight = 32;
  const int pageWidth = 4096;
  std::vector<std::uint8_t> buffer(std::size_t(pageWidth) * std::size_t(pageHeight), 0);
  a->pageNames.push_back(base + "_p0");
  // Glyphs are set in rows from the left, one empty pixel from the page's edge and from each
  // other, so that filtering does not pick up a neighbour.
  int x = 1, y = 1, rowHeight = 0;
  // The exponent is 1 / 0.9 for the default set, which thins the edges (coverage 128 becomes 118),
  // and 1 / 1.2 for the others, which strengthens them (128 becomes 143).
  const double gamma = 1.0 / static_cast<double>(word == "default" ? 0.9f : 1.2f);
  std::vector<char16_t> covered[2];
  bool writeFailed = false;
  for (const char16_t c : charset) {
    // Takes the first face that both has the character and loads it. A character found in neither
    // gets no record, and layout passes over it.
    int used = -1;
    for (int i = 0; i < 2 && used < 0; ++i)
      if (FT_Get_Char_Index(faces[i], c) != 0 && FT_Load_Char(faces[i], c, FT_LOAD_DEFAULT) == 0) used = i;
    if (used < 0) continue;
    covered[used].push_back(c);
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(faces[used]->glyph, &glyph) != 0) continue;
    // Strokes the outer border and replaces the glyph. The bitmap grows but the advance, read from
    // the face below, does not, so plain and outlined fonts with the same settings stay in step.
    if (outline > 0 && stroker) FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
    // On success the bitmap takes the glyph's place and the old one is freed; on failure the glyph
    // is still the old one and is freed here.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_LIGHT, nullptr, 1) != 0) {
      FT_Done_Glyph(glyph);
      continue;
    }
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bm = bitmapGlyph->bitmap;
    const int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
    // A glyph that no page can hold (with its one-pixel border) would never be placed.
    if (bw + 2 > pageWidth || bh + 2 >= 4096) {
      logLine("WARNING: glyph too large for a font page, left out: " + base + " " + std::to_string(int(c)));
      FT_Done_Glyph(glyph);
      continue;
    }
    // When the glyph and its gap do not fit in the rest of the row, a new row starts below the
    // tallest glyph of this one.
    if (pageWidth - x < bw + 1) {
      x = 1;
      y = y + 1 + rowHeight;
      rowHeight = 0;
    }
    // With y = 1 and a glyph 40 rows high, 42 rows exceed 32, so the page doubles to 64. A page
    // already at 4096 is written out and the glyph goes to the top of a fresh one, whose height is
    // then grown by the same loop.
    while (pageHeight <= y + 1 + bh) {
      if (pageHeight == 4096) {
        writeFailed |= !writePage(a->pageNames.back(), buffer, pageWidth, pageHeight);
        a->pageNames.push_back(base + "_p" + std::to_string(a->pageNames.size()));
        pageHeight = 32;
        buffer.assign(std::size_t(pageWidth) * std::size_t(pageHeight), 0);
        x = 1, y = 1, rowHeight = 0;
      } else {
        pageHeight *= 2;
        // The width is fixed, so a longer buffer keeps the finished rows where they are and adds
        // empty ones below.
        buffer.resize(std::size_t(pageWidth) * std::size_t(pageHeight), 0);
      }
    }
    for (int row = 0; row < bh; ++row)
      for (int col = 0; col < bw; ++col) {
        // Rows are pitch bytes apart in FreeType's bitmap, which can be more than the width.
        const std::uint8_t v = bm.buffer[row * bm.pitch + col];
        buffer[std::size_t(y + row) * std::size_t(pageWidth) + std::size_t(x + col)] =
            static_cast<std::uint8_t>(std::pow(v / 255.0, gamma) * 255.0);
      }
    // A space has an empty bitmap but still gets a record, because layout needs its advance.
    GlyphRecord g;
    g.character = static_cast<std::int16_t>(c);
    g.page = static_cast<std::int16_t>(a->pageNames.size() - 1);
    g.x = static_cast<std::int16_t>(x), g.y = static_cast<std::int16_t>(y);
    g.width = static_cast<std::int16_t>(bw), g.height = static_cast<std::int16_t>(bh);
    g.left = static_cast<std::int16_t>(bitmapGlyph->left),
    g.top = static_cast<std::int16_t>(bitmapGlyph->top);
    // FreeType gives the advance in 1/64 pixel; it is rounded to whole pixels, the unit in which
    // the pen moves.
    g.advance =
        static_cast<std::int16_t>(std::lround(static_cast<double>(faces[used]->glyph->advance.x) / 64));
    a->glyphs.emplace(c, g);
    x += bw + 1;
    rowHeight = std::max(rowHeight, bh);
    FT_Done_Glyph(glyph);
  }
  // One height is enough for the whole atlas: pages before the last were closed at 4096, and
  // layout counts on that.
  a->pageHeight = static_cast<std::int16_t>(pageHeight);
  writeFailed |= !writePage(a->pageNames.back(), buffer, pageWidth, pageHeight);
  for (int i = 0; i < 2; ++i) {
    // Pairs are tried within one face, since a face knows nothing of another's glyphs. The right
    // character goes in the upper half of the key: "AV" is 0x00560041, which layout must look up
    // in the same form.
    if (!FT_HAS_KERNING(faces[i])) continue;
    for (const char16_t left : covered[i])
      for (const char16_t right : covered[i]) {
        const FT_UInt l = FT_Get_Char_Index(faces[i], left), r = FT_Get_Char_Index(faces[i], right);
        if (!l || !r) continue;
        FT_Vector k{0, 0};
        if (FT_Get_Kerning(faces[i], l, r, FT_KERNING_DEFAULT, &k) == 0 && k.x != 0)
          a->kerning.emplace(std::uint32_t(right) << 16 | left,
                             static_cast<std::int16_t>(std::lround(static_cast<double>(k.x) / 64)));
      }
  }
  if (stroker) FT_Stroker_Done(stroker);
  FT_Done_Face(faces[0]);
  FT_Done_Face(faces[1]);
  // A lost page does not fail the build; the glyph records are kept and the loss is logged.
  if (writeFailed) logLine("WARNING: font page not written: " + base);
  GlyphAtlasCache::save(base + ".font", *a);
  atlas = std::move(a);
  return true;
}

// Widens the text byte by byte, without joining UTF-8 sequences, and passes it to drawTextW. A
// negative length draws nothing there.
bool TextFontImpl_FreeTypeAtlas::drawText(const char* text, int length, const TextBox& box, int flags,
                                          std::uint32_t colour, int maxChars, bool worldSpace) {
  if (!text) return true;
  std::u16string wide;
  for (const char* c = text; *c; ++c)
    wide.push_back(static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(*c))));
  // A length past the end of the text draws the text and reads nothing beyond it.
  const int shown = std::min(length, static_cast<int>(wide.size()));
  drawTextW(wide.c_str(), shown, box, flags, colour, maxChars, worldSpace);
  return true;
}

TextFontImpl_FreeTypeAtlasDX9::TextFontImpl_FreeTypeAtlasDX9(std::string file, float size, float scaleX,
                                                             float scaleY, int outline, int language)
    : TextFontImpl_FreeTypeAtlas(std::move(file), size, scaleX, scaleY, outline, language) {
  // In these languages a line may break between characters as well as at spaces, except before the
  // characters collected below.
  breakAnywhere = language == 7 || language == 8 || language == 9;
  if (!breakAnywhere) return;
  static constexpr char16_t kForbidden[] = {
      0x0029, 0x005D, 0xFF5D, 0x3015, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3019, 0x3017, 0x301F,
      0x2019, 0x0022, 0xFF60, 0x00BB, 0x30FD, 0x30FE, 0x30FC, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
      0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049,
      0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x3005, 0x303B, 0x2010, 0x30A0, 0x2013,
      0x301C, 0x003F, 0x0021, 0x203C, 0x2047, 0x2048, 0x2049, 0x30FB, 0x3001, 0x003A, 0x003B, 0x002C,
      0x3002, 0x002E, 0x0025, 0x007D, 0x00A2, 0x00B0, 0x00B7, 0x2020, 0x2021, 0x203A, 0x2103, 0x2236,
      0x3003, 0x3006, 0x301E, 0xFE5A, 0xFE5C, 0xFF01, 0xFF02, 0xFF05, 0xFF07, 0xFF09, 0xFF0C, 0xFF0E,
      0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5E, 0x201D, 0x3008, 0x300A, 0x300C, 0x300E, 0xFF5F};
  lineStartForbidden.insert(std::begin(kForbidden), std::end(kForbidden));
  for (char16_t c = 0x31F0; c <= 0x31FF; ++c) lineStartForbidden.insert(c);
  // Digits may not begin a line either, which keeps a number whole and attached to the character
  // before it.
  for (char16_t c = u'0'; c <= u'9'; ++c) lineStartForbidden.insert(c);
}

TextFontImpl_FreeTypeAtlasDX9::~TextFontImpl_FreeTypeAtlasDX9() = default;

// Drops only the textures. The atlas stays, so onDeviceReset can load the pages again without
// rasterising.
bool TextFontImpl_FreeTypeAtlasDX9::onDeviceLost() {
  pageTextures.clear();
  return true;
}

// Loads a texture for each page, trying a .dds file before the .png that build writes, and
// rebuilds the atlas if a page is missing.
bool TextFontImpl_FreeTypeAtlasDX9::onDeviceReset() {
  pageTextures.clear();
  if (!atlas) return true;
  pageTextures.resize(atlas->pageNames.size());
  for (std::size_t i = 0; i < atlas->pageNames.size(); ++i) {
    loadTexture(pageTextures[i], atlas->pageNames[i] + ".dds");
    if (!pageTextures[i]) loadTexture(pageTextures[i], atlas->pageNames[i] + ".png");
  }
  // A cache that names a page which is gone is rebuilt from the face.
  bool missing = false;
  for (const auto& t : pageTextures) missing |= t == nullptr;
  // Without a texture loader a missing texture says nothing about the files, so no rebuild is
  // tried.
  if (missing && textureLoader) {
    logLine("WARNING: font page missing, rebuilding " + atlasBaseName());
    atlas.reset();
    pageTextures.clear();
    // When the rebuild fails, atlas stays null and drawTextW draws nothing. The pages are not
    // checked a second time, so a page that cannot be written does not start an endless round of
    // rebuilding.
    if (!build()) return true;
    pageTextures.resize(atlas->pageNames.size());
    for (std::size_t i = 0; i < atlas->pageNames.size(); ++i)
      loadTexture(pageTextures[i], atlas->pageNames[i] + ".png");
  }
  return true;
}

// True once no page is still loading; an empty list of pages counts as ready.
bool TextFontImpl_FreeTypeAtlasDX9::isReady() {
  for (const auto& t : pageTextures)
    if (!t || !t->isLoaded()) return false;
  return true;
}

// Marks and sweeps: an entry drawn since the last call is kept and its mark removed, the others
// are freed. A text that is drawn between calls keeps its meshes, and one no longer shown goes at
// the next call or the one after.
void TextFontImpl_FreeTypeAtlasDX9::clearGlyphCache() {
  for (auto it = textCache.begin(); it != textCache.end();) {
    if (it->second->used) {
      it->second->used = false;
      ++it;
    } else {
      it = textCache.erase(it);
    }
  }
}

// Hashes the text and whatever changes its layout, with a finishing step after each field. Place
// and colour are left out because drawEntry applies them, so one entry serves a text wherever it
// is drawn. Only the low byte of the flags is mixed in.
std::uint32_t textCacheKey(const char16_t* text, int length, int width, int height, int flags, int maxChars) {
  std::uint32_t h = 0;
  auto mix = [&h](std::uint8_t b) {
    h += b;
    h += h << 10;
    h ^= h >> 6;
  };
  auto fin = [&h] {
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
  };
  for (int i = 0; i < length; ++i) {
    mix(static_cast<std::uint8_t>(text[i] & 0xFF));
    mix(static_cast<std::uint8_t>(text[i] >> 8));
  }
  fin();
  auto word = [&](std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) mix(static_cast<std::uint8_t>(v >> (8 * k)));
    fin();
  };
  word(static_cast<std::uint32_t>(width), 4);
  word(static_cast<std::uint32_t>(height), 4);
  word(static_cast<std::uint32_t>(flags), 1);
  word(static_cast<std::uint32_t>(maxChars), 4);
  return h;
}

// Places one quad per glyph in a single pass, moving a word that overflows to the next line, then
// aligns the lines and builds one mesh per page. Returns null when no quad was made. The atlas
// must exist.
std::unique_ptr<CachedTextMesh> TextFontImpl_FreeTypeAtlasDX9::layout(const char16_t* text, int length, int W,
                                                                      int H, int flags, int maxChars) const {
  const GlyphAtlas& a = *atlas;
  // Direct3D 9 puts pixel centres on whole coordinates, so the quads move half a pixel to match
  // texels to pixels.
  const float t = platform && std::strstr(platform->getName(), "DX") ? -0.5f : 0.0f;
  const std::size_t pages = a.pageNames.size();
  struct Quad {
    Vertex v[4];
    int page;
  };
  std::vector<Quad> quads;
  quads.reserve(std::size_t(length) + 1);
  int penX = 0, penY = a.ascender, totalHeight = 0;
  // lineStart and wordStart are indices into quads, or -1 while no line or word is open. lineWidth
  // holds the closed words of the line and wordWidth the open one.
  int lineStart = -1, wordStart = -1, wordStartX = 0, wordWidth = 0, lineWidth = 0;
  char16_t prev = 0;
  auto forbidden = [&](char16_t c) { return lineStartForbidden.count(c) != 0; };
  for (int i = 0; i <= length; ++i) {
    // One extra turn with a line break closes the last line, so it is aligned and counted like the
    // others.
    const char16_t c = i == length ? u'\n' : text[i];
    const auto k = a.kerning.find(std::uint32_t(c) << 16 | prev);
    const int kern = k == a.kerning.end() ? 0 : k->second;
    const auto gi = a.glyphs.find(c);
    const GlyphRecord* g = gi == a.glyphs.end() ? nullptr : &gi->second;
    const bool overflow = g && c != u' ' && penX > W;
    // A word that began the line and is wider than the box would not fit on the next line either,
    // so it stays where it is.
    bool keep = g && wordStart == lineStart && g->advance + wordWidth > W;
    // A character that may not begin a line stays on the current one, past the edge.
    if (overflow && breakAnywhere && forbidden(c)) keep = true;
    if (c == u'\n' || (overflow && !keep)) {
      penX = 0;
      if (lineStart < 0) {
        wordStart = -1;
        wordWidth = 0;
      } else {
        int lineEnd = static_cast<int>(quads.size());
        if (c != u'\n' && wordStart >= 0) {
          // The open word moves down: the line ends before its first quad, and its quads shift
          // left by the word's start and down by one line. The pen then stands behind the moved
          // word.
          lineEnd = wordStart;
          for (std::size_t q = std::size_t(wordStart); q < quads.size(); ++q)
            for (Vertex& v : quads[q].v) v.x -= static_cast<float>(wordStartX), v.y += a.lineHeight;
          wordStartX = 0;
          penX = wordWidth;
        } else {
          // At a line break, or when no word is open, the line keeps its quads and the open word
          // joins its width. Trailing spaces are not part of a word, but their advance was added
          // to wordWidth before it closed only if they followed inside it.
          if (wordStart >= 0) lineWidth += wordWidth;
          wordStart = -1;
          wordWidth = 0;
        }
        if (flags & 0x22) {
          int shift = W - lineWidth;
          if (flags & 0x02) shift /= 2;
          for (int q = lineStart; q < lineEnd; ++q)
            for (Vertex& v : quads[std::size_t(q)].v) v.x += static_cast<float>(shift);
        }
        lineWidth = 0;
        lineStart = wordStart;
      }
      penY += a.lineHeight;
      totalHeight += a.lineHeight;
    }
    if (!g || c == u'\n') continue;
    if (c == u' ') {
      if (wordStart >= 0) {
        lineWidth += wordWidth;
        wordStart = -1;
        wordWidth = 0;
      }
    } else {
      // Where lines may break anywhere, a permitted character opens a word of its own, and a
      // forbidden one joins the word before it.
      if (wordStart < 0 || (breakAnywhere && !forbidden(c))) {
        lineWidth += wordWidth;
        wordStart = static_cast<int>(quads.size());
        wordStartX = penX;
        wordWidth = 0;
      }
      if (lineStart < 0) lineStart = static_cast<int>(quads.size());
    }
    wordWidth += g->advance + kern;
    penX += kern;
    const float x0 = static_cast<float>(penX + g->left) + t,
                x1 = static_cast<float>(penX + g->width + g->left) + t;
    const float y0 = static_cast<float>(penY - g->top) + t,
                y1 = static_cast<float>(penY + g->height - g->top) + t;
    const float pw = static_cast<float>(a.pageWidth);
    // Closed pages are 4096 high and only the last may be shorter, so the vertical texture
    // coordinates need the height of the glyph's own page.
    const bool last = std::size_t(g->page) + 1 >= pages;
    const float ph = last ? static_cast<float>(a.pageHeight) : 4096.0f;
    const float ul = g->x / pw, ur = static_cast<float>(g->x + g->width) / pw;
    const float vt = g->y / ph, vb = static_cast<float>(g->y + g->height) / ph;
    // Characters beyond maxChars get no quad but still move the pen and wrap, so a text revealed
    // bit by bit keeps its place.
    if (maxChars < 0 || i < maxChars) {
      const float page = static_cast<float>(g->page);
      quads.push_back({{{x0, y0, 0, 0, page, -1, ul, vt},
                        {x0, y1, 0, 0, page, -1, ul, vb},
                        {x1, y1, 0, 0, page, -1, ur, vb},
                        {x1, y0, 0, 0, page, -1, ur, vt}},
                       g->page});
    }
    penX += g->advance;
    prev = c;
  }
  if (quads.empty()) return nullptr;
  if (flags & 0x14) {
    // 0x04 centres the block and 0x10 sets it at the bottom: two lines of 20 in a box of 100 move
    // by 30 or 60.
    int shift = H - totalHeight;
    if (flags & 0x04) shift /= 2;
    for (Quad& q : quads)
      for (Vertex& v : q.v) v.y += static_cast<float>(shift);
  }
  auto entry = std::make_unique<CachedTextMesh>();
  entry->meshes.resize(pages);
  RenderContext* rc = context();
  for (std::size_t p = 0; p < pages; ++p) {
    int count = 0;
    for (const Quad& q : quads) count += q.page == static_cast<int>(p) ? 4 : 0;
    // A page without glyphs of this text keeps a null mesh, which drawEntry skips.
    if (count == 0 || !rc) continue;
    std::unique_ptr<Mesh> mesh = rc->createMesh();
    Vertex* out = mesh->lockVertices(count, true);
    if (!out) continue;
    for (const Quad& q : quads) {
      if (q.page != static_cast<int>(p)) continue;
      for (const Vertex& v : q.v) {
        *out = v;
        // The quad carried its page number here; it is cleared because a mesh holds the glyphs of
        // one page.
        out->ny = 0;
        ++out;
      }
    }
    mesh->unlockVertices();
    entry->meshes[p] = std::move(mesh);
  }
  return entry;
}

// Sets matrices, tint and fade for one text, draws its page meshes and puts the former state back.
// Marking the entry as used keeps it through the next clearGlyphCache.
void TextFontImpl_FreeTypeAtlasDX9::drawEntry(CachedTextMesh& entry, const TextBox& box, int W, int H,
                                              int flags, std::uint32_t colour, bool worldSpace) {
  entry.used = true;
  RenderContext* rc = context();
  if (!rc) return;
  Matrix4 world, view, projection;
  const bool hadWorld = rc->getMatrix("World", world.m.data());
  const bool hadView = rc->getMatrix("View", view.m.data());
  const bool hadProjection = rc->getMatrix("Projection", projection.m.data());
  const float x = static_cast<float>(box.x), y = static_cast<float>(box.y);
  if (!worldSpace) {
    const Matrix4 identity;
    Matrix4 p = Matrix4::zero();
    // Maps pixels with y downwards to clip space: on a screen 1280 wide, x = 640 gives 0, and y =
    // 0 gives 1, the top.
    p.at(0, 0) = 2.0f / static_cast<float>(screenState.screenWidth);
    p.at(1, 1) = -2.0f / static_cast<float>(screenState.screenHeight);
    p.at(2, 2) = 1, p.at(3, 0) = -1, p.at(3, 1) = 1, p.at(3, 3) = 1;
    rc->setMatrix("View", identity.data());
    rc->setMatrix("Projection", p.data());
    rc->setMatrix("World", Matrix4::translation(x, y, 0).data());
  } else {
    const float ax = (flags & 0x02) ? 0.5f : (flags & 0x20) ? 1.0f : 0.0f;
    const float ay = (flags & 0x04) ? 0.5f : (flags & 0x10) ? 1.0f : 0.0f;
    // One layout pixel is 1/32 world unit at a height of 720 and 1/64 at 1440. drawTextW enlarges
    // the box by the same ratio, so a box of 64 is one unit wide at either height.
    const float s = 0.03125f / (static_cast<float>(screenState.screenHeight) / 720.0f);
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    Matrix4 m = Matrix4::multiply(Matrix4::translation(-w * ax, -h * ay, 0), Matrix4::scaling(s, -s, 1));
    m = Matrix4::multiply(m, Matrix4::translation(w * ax * s, h * ay * s, 0));
    m = Matrix4::multiply(m, Matrix4::translation(x, y, 0));
    rc->setMatrix("World", m.data());
  }
  // The colour holds alpha in its lowest byte, then red, green and blue: 0x0000FFFF is opaque red.
  const float alpha = static_cast<float>(colour & 0xFF), red = static_cast<float>(colour >> 8 & 0xFF);
  const float green = static_cast<float>(colour >> 16 & 0xFF), blue = static_cast<float>(colour >> 24 & 0xFF);
  setColorTint(red / 255, green / 255, blue / 255, 1.0f, 2.0f);
  float fade = 1.0f;
  // The former fade is put back after the draw, or 1 if none could be read, so later draws do not
  // inherit the text's alpha.
  if (!rc->getFloat("fadeAlpha", fade)) fade = 1.0f;
  rc->setFloat("fadeAlpha", alpha / 255);
  for (std::size_t p = 0; p < entry.meshes.size(); ++p) {
    if (!entry.meshes[p]) continue;
    setSamplerTexture(0, p < pageTextures.size() ? pageTextures[p] : nullptr);
    entry.meshes[p]->draw("Font", -1, 0);
  }
  rc->setFloat("fadeAlpha", fade);
  resetColorTint();
  // Only matrices that were read successfully are put back; the others would overwrite the context
  // with default values.
  if (hadView) rc->setMatrix("View", view.data());
  if (hadProjection) rc->setMatrix("Projection", projection.data());
  if (hadWorld) rc->setMatrix("World", world.data());
}

bool TextFontImpl_FreeTypeAtlasDX9::drawTextW(const char16_t* text, int length, const TextBox& box, int flags,
                                              std::uint32_t colour, int maxChars, bool worldSpace) {
  if (!atlas || !text || length <= 0) return true;
  int W = box.width, H = box.height;
  if (worldSpace) {
    const float f = static_cast<float>(screenState.screenHeight) / 720.0f * 0.5f;
    W = static_cast<int>(static_cast<double>(W) * f);
    H = static_cast<int>(static_cast<double>(H) * f);
  }
  // W and H are the scaled sizes here, so a change of screen height gives world text a new key and
  // a new layout.
  const std::uint32_t key = textCacheKey(text, length, W, H, flags & 0xFF, maxChars);
  auto it = textCache.find(key);
  if (it == textCache.end()) {
    std::unique_ptr<CachedTextMesh> entry = layout(text, length, W, H, flags & 0xFF, maxChars);
    // A text without quads is not cached and is laid out again on its next draw.
    if (!entry) return true;
    it = textCache.emplace(key, std::move(entry)).first;
  }
  drawEntry(*it->second, box, W, H, flags & 0xFF, colour, worldSpace);
  return true;
}

// The parameter has been moved from when the layer is made, so the member is passed; it must stay
// declared before layer_.
TextFont::TextFont(std::string file, float size, float scaleX, float scaleY, int outline, int language)
    : file(std::move(file)),
      size(size),
      layer_(std::make_unique<TextFontImpl_FreeTypeAtlasDX9>(this->file, size, scaleX, scaleY, outline,
                                                             language)) {}

bool TextFont::load() {
  hasAtlas = layer_->load();
  return hasAtlas;
}

void TextFont::clearGlyphCache() { layer_->clearGlyphCache(); }

void TextFont::drawTextW(std::u16string_view text, const TextBox& box, int flags, std::uint32_t colour,
                         int maxChars, bool worldSpace) {
  // Recorded before the layer draws, so a font without an atlas records too. At most 64 draws are
  // held until the list is cleared.
  if (fontDrawRecording.recordDraws && draws.size() < 64)
    draws.push_back({std::u16string(text), box, colour, worldSpace});
  layer_->drawTextW(text.data(), static_cast<int>(text.size()), box, flags, colour, maxChars, worldSpace);
}

void TextFont::onDeviceLost() { layer_->onDeviceLost(); }

void TextFont::onDeviceReset() { layer_->onDeviceReset(); }

bool TextFont::isReady() { return layer_->isReady(); }
