#pragma once
// RGBA8 images with straight alpha, and the render target view that drawing goes through.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/raster/color.h"

namespace raster {

class Image {
 public:
  // Largest image we allocate (pixels); anything bigger is a caller's mistake, not a picture.
  static constexpr std::size_t kMaxPixels = std::size_t(1) << 28;

  Image() = default;
  // Throws std::length_error for negative sizes or more than kMaxPixels pixels.
  Image(int width, int height, Pixel fill = 0);

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ == 0 || h_ == 0; }
  RectI bounds() const { return {0, 0, w_, h_}; }

  Pixel* row(int y) { return px_.data() + std::size_t(y) * std::size_t(w_); }
  const Pixel* row(int y) const { return px_.data() + std::size_t(y) * std::size_t(w_); }
  Pixel& at(int x, int y) { return row(y)[x]; }
  Pixel at(int x, int y) const { return row(y)[x]; }
  Pixel* data() { return px_.data(); }
  const Pixel* data() const { return px_.data(); }
  std::span<const Pixel> pixels() const { return px_; }

  void fill(Pixel p);
  // New size; the old contents are lost and every pixel becomes `fill`.
  void resize(int width, int height, Pixel fill = 0);

  friend bool operator==(const Image&, const Image&) = default;

 private:
  int w_ = 0, h_ = 0;
  std::vector<Pixel> px_;
};

// Copies src_rect of src to (dx, dy) in dst without blending, clipped to both images.
void copy_pixels(Image& dst, int dx, int dy, const Image& src, RectI src_rect);

// What drawing goes into: an image and a clip rectangle (kept inside the image at every use). The image
// may hold only the rows from `top` of a taller picture: drawing positions are then the picture's, so a
// picture drawn band by band into such targets gets the pixels it gets drawn whole.
class Target {
 public:
  explicit Target(Image& image) : Target(image, 0) {}
  Target(Image& image, int top) : image_(&image), top_(top), clip_(held()) {}

  Image& image() const { return *image_; }
  int top() const { return top_; }
  // The rows of the picture that the image holds.
  RectI held() const { return {0, top_, image_->width(), image_->height()}; }
  RectI clip() const { return intersect(clip_, held()); }
  void set_clip(RectI r) { clip_ = r; }
  void reset_clip() { clip_ = held(); }
  // Row y of the picture; y must lie in held().
  Pixel* row(int y) const { return image_->row(y - top_); }

 private:
  Image* image_;
  int top_;
  RectI clip_;
};

// Sets every pixel of the target's clip rectangle to p, without blending.
void clear(Target& target, Pixel p);

// The largest picture a caller takes, checked against the file's header before anything is decoded.
struct ImageLimit {
  int width = 1 << 24, height = 1 << 24;
  std::size_t pixels = Image::kMaxPixels;
  std::size_t file_bytes = std::size_t(1) << 31;
};

struct ImageHeader {
  int width = 0, height = 0;
  bool png = false;
};

// The size a picture's header gives, or nullopt with the reason when the bytes are no picture a decoder
// here reads or the size is over the limit. Nothing is decoded.
std::optional<ImageHeader> read_image_header(std::span<const std::uint8_t> bytes, const ImageLimit& limit,
                                             std::string* error = nullptr);

// Files. Decoding takes PNG, JPEG and BMP (anything stb_image reads) and always gives RGBA8; on failure
// nullopt with the reason in *error. Each program reads the bytes through its own checked file opening.
// PNG is decoded row by row into the image: no picture costs more than its header's size allows, and
// image data beyond that size refuses the file.
std::optional<Image> decode_image(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                  const ImageLimit& limit = {});

// PNG with alpha. The file is written beside the destination and renamed over it, so a failed save
// never leaves a half-written file; an existing file is replaced.
bool save_png(const Image& image, const std::filesystem::path& path, std::string* error = nullptr);
std::vector<std::uint8_t> encode_png(const Image& image);

}  // namespace raster
