#include "platform/raster/image.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

namespace raster {

namespace {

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
  px_.assign(checked_count(width, height), fill);
  w_ = width;
  h_ = height;
}

void copy_pixels(Image& dst, int dx, int dy, const Image& src, RectI src_rect) {
  RectI s = intersect(src_rect, src.bounds());
  // Shift the clipped source into destination space, clip there, and shift back.
  const int ox = dx - src_rect.x, oy = dy - src_rect.y;
  const RectI d = intersect({s.x + ox, s.y + oy, s.w, s.h}, dst.bounds());
  if (d.empty()) return;
  // Rows go bottom-up when copying downwards within one image, so no source row is overwritten first.
  const bool upward = &dst == &src && oy > 0;
  for (int i = 0; i < d.h; ++i) {
    const int y = upward ? d.h - 1 - i : i;
    std::memmove(dst.row(d.y + y) + d.x, src.row(d.y - oy + y) + (d.x - ox),
                 std::size_t(d.w) * sizeof(Pixel));
  }
}

void clear(Target& target, Pixel p) {
  const RectI c = target.clip();
  for (int y = c.y; y < c.bottom(); ++y) std::fill_n(target.row(y) + c.x, c.w, p);
}

std::optional<Image> decode_image(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.empty() || bytes.size() > std::size_t(INT32_MAX)) {
    set_error(error, bytes.empty() ? "empty file" : "file too large");
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    set_error(error, why ? why : "unreadable image");
    return std::nullopt;
  }
  std::optional<Image> out;
  if (w > 0 && h > 0 && std::size_t(w) * std::size_t(h) <= Image::kMaxPixels) {
    out.emplace(w, h);
    std::memcpy(out->data(), data, std::size_t(w) * std::size_t(h) * 4);
  } else {
    set_error(error, "image too large");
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
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(saves++);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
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
