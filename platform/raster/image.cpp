/*
 * Holds the pixel storage, clipped copies and the picture file codecs. Decoding first reads the
 * header through stb_image and checks it against the caller's limit; only then does a PNG go to
 * libpng, row by row into the image, and any other format to stb_image. Both decoders must deliver
 * the size that the header gave. Saving encodes to memory, writes a temporary file and renames it.
 * File functions report failure by their return value and an optional error string.
 */
#include "platform/raster/image.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <png.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

namespace raster {

namespace {

// Signs are tested before the casts, since a negative int would become a huge size_t. The product
// is formed in size_t because it can exceed an int: 65536 x 65536 would overflow one.
std::size_t checked_count(int w, int h) {
  if (w < 0 || h < 0) throw std::length_error("raster::Image: negative size");
  const std::size_t n = std::size_t(w) * std::size_t(h);
  if (n > Image::kMaxPixels) throw std::length_error("raster::Image: too many pixels");
  return n;
}

void set_error(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

Image::Image(int width, int height, Pixel fill)
    : w_(width), h_(height), px_(checked_count(width, height), fill) {}

void Image::fill(Pixel p) { std::fill(px_.begin(), px_.end(), p); }

void Image::resize(int width, int height, Pixel fill) {
  // The size is checked before the pixels are touched, and w_ and h_ change only after assign
  // succeeds, so a refused size leaves the image as it was.
  px_.assign(checked_count(width, height), fill);
  w_ = width;
  h_ = height;
}

void copy_pixels(Image& dst, int dx, int dy, const Image& src, RectI src_rect) {
  RectI s = intersect(src_rect, src.bounds());
  // Shift the clipped source into destination space, clip there, and shift back.
  const int ox = dx - src_rect.x, oy = dy - src_rect.y;
  // For example, copying {1, 0, 4, 3} to (2, -1) in a 4 x 4 image gives ox = 1, oy = -1. The
  // shifted rectangle {2, -1, 4, 3} clips to {2, 0, 2, 2}, so destination (2, 0) reads source (1,
  // 1).
  const RectI d = intersect({s.x + ox, s.y + oy, s.w, s.h}, dst.bounds());
  if (d.empty()) return;
  // Rows go bottom-up when copying downwards within one image, so no source row is overwritten first.
  const bool upward = &dst == &src && oy > 0;
  for (int i = 0; i < d.h; ++i) {
    const int y = upward ? d.h - 1 - i : i;
    // The row order handles vertical overlap; memmove handles a sideways shift within one image,
    // where source and destination share a row.
    std::memmove(dst.row(d.y + y) + d.x, src.row(d.y - oy + y) + (d.x - ox),
                 std::size_t(d.w) * sizeof(Pixel));
  }
}

void clear(Target& target, Pixel p) {
  const RectI c = target.clip();
  for (int y = c.y; y < c.bottom(); ++y) std::fill_n(target.row(y) + c.x, c.w, p);
}

namespace {

bool is_png(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

std::string size_text(long long w, long long h) { return std::to_string(w) + " x " + std::to_string(h); }

// Where libpng reads from, and the reason it gives up.
struct PngSource {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  // This text stands when setup fails before libpng has reported anything.
  char why[160] = "unreadable PNG";
};

// libpng requires that an error handler does not return. The message goes into a fixed array, cut
// to fit, because a std::string made here would have its destructor skipped by the jump.
void png_fail(png_structp png, png_const_charp message) {
  auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(src->why, sizeof src->why, "%s", message ? message : "unreadable PNG");
  png_longjmp(png, 1);
}

void png_quiet(png_structp, png_const_charp) {}

void png_take(png_structp png, png_bytep out, std::size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  // `at` never passes the end, so the subtraction cannot wrap. png_error does not return, so the
  // copy runs only when n bytes remain.
  if (n > src->bytes.size() - src->at) png_error(png, "the file is cut short");
  std::memcpy(out, src->bytes.data() + src->at, n);
  src->at += n;
}

// Lives in the caller's frame, outside the reach of the jump in read_png, so libpng's structures
// are freed on success and failure alike.
struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// libpng's errors jump back to the setjmp below: nothing made after it has a destructor to skip. Rows
// are inflated one at a time straight into the image, so nothing is held beyond what the header gives.
bool read_png(PngReader& r, PngSource& src, const ImageHeader& header, Image& out) {
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, png_fail, png_quiet);
  if (r.png) r.info = png_create_info_struct(r.png);
  if (!r.png || !r.info) return false;
  // Must be set before the first libpng call that can fail on the file's contents. An error makes
  // setjmp return a second time, now nonzero, and the function reports failure.
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_structp png = r.png;
  png_set_read_fn(png, &src, png_take);
  // The header was read already; a second look at it may not give a larger picture.
  png_set_user_limits(png, png_uint_32(header.width), png_uint_32(header.height));
  png_set_chunk_malloc_max(png, 1 << 20);
  // Only the chunks that make the pixels are read: texts, profiles and the like are skipped unread.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  // As lenient as the other decoders about checksums, strict about the image data's size.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_set_benign_errors(png, 0);
  png_read_info(png, r.info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, type = 0;
  png_get_IHDR(png, r.info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
  if (int(w) != header.width || int(h) != header.height) png_error(png, "the header changed while read");
  const bool transparency = png_get_valid(png, r.info, PNG_INFO_tRNS) != 0;
  // These steps bring each colour type to four 8-bit channels. A 1-bit grey image without
  // transparency is widened to 8 bits, tripled to RGB and given a filler alpha of 255; with a tRNS
  // chunk the alpha comes from there and no filler is added.
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, r.info);
  // Rows are written straight into the image, so a longer row would run past the pixels reserved
  // for it. The sizes are valid only after png_read_update_info has applied the conversions.
  if (png_get_rowbytes(png, r.info) != std::size_t(w) * 4) png_error(png, "unexpected row layout");
  bool made = false;
  // The flag carries the failure out of the handler: jumping from inside the catch block would
  // leave the exception unfinished, and an exception must not cross libpng's C frames.
  try {
    out.resize(int(w), int(h));
    made = true;
  } catch (const std::exception&) {
  }
  if (!made) png_error(png, "out of memory");
  // An interlaced file takes seven passes over the same rows, each filling in more pixels, so the
  // rows must keep their contents between passes. Other files take one.
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < int(h); ++y) png_read_row(png, reinterpret_cast<png_bytep>(out.row(y)), nullptr);
  // Image data past the last row, or a file that stops before its end, refuses the picture.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::optional<ImageHeader> read_image_header(std::span<const std::uint8_t> bytes, const ImageLimit& limit,
                                             std::string* error) {
  if (bytes.empty()) {
    set_error(error, "empty file");
    return std::nullopt;
  }
  // stb_image takes the length as an int, so INT32_MAX holds even under the default file limit of
  // 2^31 bytes.
  if (bytes.size() > limit.file_bytes || bytes.size() > std::size_t(INT32_MAX)) {
    set_error(error, "file too large (" + std::to_string(bytes.size()) + " bytes, at most " +
                         std::to_string(std::min<std::size_t>(limit.file_bytes, INT32_MAX)) + ")");
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) {
    const char* why = stbi_failure_reason();
    set_error(error, why ? why : "unreadable image");
    return std::nullopt;
  }
  if (w <= 0 || h <= 0) {
    set_error(error, "the header gives no size");
    return std::nullopt;
  }
  const std::size_t pixels = std::size_t(w) * std::size_t(h);
  // Sides within their limits can still multiply to too much: 20000 x 20000 fits the default
  // sides, but its 400,000,000 pixels exceed 2^28.
  if (w > limit.width || h > limit.height || pixels > limit.pixels || pixels > Image::kMaxPixels) {
    set_error(error, "image too large: " + size_text(w, h) + " pixels, at most " +
                         size_text(limit.width, limit.height) + " and " +
                         std::to_string(std::min(limit.pixels, Image::kMaxPixels)) + " pixels");
    return std::nullopt;
  }
  return ImageHeader{w, h, is_png(bytes)};
}

std::optional<Image> decode_image(std::span<const std::uint8_t> bytes, std::string* error,
                                  const ImageLimit& limit) {
  const std::optional<ImageHeader> header = read_image_header(bytes, limit, error);
  if (!header) return std::nullopt;
  if (header->png) {
    PngSource src{bytes};
    Image out;
    bool read = false;
    {
      PngReader reader;
      read = read_png(reader, src, *header, out);
    }
    if (!read) {
      set_error(error, std::string("broken PNG: ") + src.why);
      return std::nullopt;
    }
    return out;
  }
  int w = 0, h = 0, channels = 0;
  // Asking for four channels makes stb_image supply alpha 255 where the file has none.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    set_error(error, why ? why : "unreadable image");
    return std::nullopt;
  }
  std::optional<Image> out;
  if (w == header->width && h == header->height) {
    out.emplace(w, h);
    std::memcpy(out->data(), data, std::size_t(w) * std::size_t(h) * 4);
  } else {
    set_error(error, "the picture's size differs from its header's");
  }
  stbi_image_free(data);
  return out;
}

std::vector<std::uint8_t> encode_png(const Image& image) {
  std::vector<std::uint8_t> out;
  if (image.empty()) return out;
  auto append = [](void* context, void* data, int size) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    v->insert(v->end(), p, p + size);
  };
  // On failure any bytes already appended are dropped, so an empty result means that nothing was
  // encoded.
  if (!stbi_write_png_to_func(append, &out, image.width(), image.height(), 4, image.data(),
                              image.width() * 4))
    out.clear();
  return out;
}

bool save_png(const Image& image, const std::filesystem::path& path, std::string* error) {
  if (image.empty()) {
    set_error(error, "cannot save an empty image to " + path.string());
    return false;
  }
  const std::vector<std::uint8_t> png = encode_png(image);
  if (png.empty()) {
    set_error(error, "cannot encode " + path.string());
    return false;
  }
  static std::atomic<unsigned> saves{0};
  std::filesystem::path temp = path;
  // The process id and the counter keep simultaneous saves to one path, from several threads or
  // processes, out of each other's temporary file.
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(saves++);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closing flushes the buffer, so a disk that fills up only at that point is still caught by
    // the test below.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      set_error(error, "cannot write " + path.string());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    set_error(error, "cannot write " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace raster
