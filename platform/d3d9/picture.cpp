/*
 * Turns an encoded picture in memory into tightly packed pixels. The header is read first, and the
 * size it gives must match the decoder's before any pixels are copied out. A failure returns
 * nullopt and fills the error string if the caller gave one.
 */
#include "platform/d3d9/picture.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

#include "platform/raster/image.h"

namespace d3d9 {

std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, int channels, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<Picture> {
    if (error) *error = why ? why : "cannot decode";
    return std::nullopt;
  };
  if (channels != 1 && channels != 4) return fail("channels must be 1 or 4");
  // The decoder takes its length as an int, so a larger size would not survive the cast below.
  if (bytes.empty() || bytes.size() > std::size_t(INT_MAX)) return fail("no picture");
  // The size comes from the header before anything is decoded.
  std::string why;
  const std::optional<raster::ImageHeader> header = raster::read_image_header(bytes, {}, &why);
  if (!header) {
    if (error) *error = why;
    return std::nullopt;
  }
  int w = 0, h = 0, n = 0;
  stbi_uc* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, channels);
  if (!px) return fail(stbi_failure_reason());
  if (w != header->width || h != header->height) {
    stbi_image_free(px);
    return fail("the picture's size differs from its header's");
  }
  Picture out;
  out.width = w, out.height = h;
  // Widening each factor first keeps the product out of int arithmetic, where it could overflow.
  const std::size_t size = std::size_t(w) * std::size_t(h) * std::size_t(channels);
  out.bytes.assign(px, px + size);
  stbi_image_free(px);
  if (channels == 4)
    for (std::size_t i = 0; i < size; i += 4)
      std::swap(out.bytes[i], out.bytes[i + 2]);  // R G B A -> B G R A
  return out;
}

}  // namespace d3d9
