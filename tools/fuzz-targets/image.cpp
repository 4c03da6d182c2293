// Pictures from outside (chunk folders' thumbnails, the service's thumbnails, the game's textures): the
// header check and the decoders, with a thumbnail's limit and with the general one.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/d3d9/picture.h"
#include "platform/raster/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const raster::ImageLimit thumbnail{1064, 596, 1064 * 596, std::size_t(8) << 20};
  (void)raster::read_image_header(bytes, thumbnail);
  (void)raster::decode_image(bytes, nullptr, thumbnail);
  // The general limit, kept small enough that a fuzzer's run stays within its memory.
  const raster::ImageLimit picture{4096, 4096, std::size_t(1) << 22};
  (void)raster::decode_image(bytes, nullptr, picture);
  (void)d3d9::decodePicture(bytes, 4);
  (void)d3d9::decodePicture(bytes, 1);
  return 0;
}
