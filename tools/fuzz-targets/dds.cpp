// The DDS loader over any bytes: a texture or a refusal, never a read past
// the bytes given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/d3d9/device.h"
#include "platform/d3d9/dxt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact copy, so that a read past the end meets the sanitizer.
  const std::vector<std::uint8_t> bytes(data, data + size);
  const std::span<const std::uint8_t> view(bytes);
  if (const auto info = d3d9::parseDds(view)) {
    const std::size_t level0 = d3d9::compressedSize(info->format, info->width, info->height);
    // The decoded picture costs four bytes a pixel; keep each input's work small.
    if (std::uint64_t(info->width) * std::uint64_t(info->height) <= (std::uint64_t(1) << 20))
      (void)d3d9::decodeCompressed(info->format, info->width, info->height,
                                   view.subspan(info->dataOffset, level0));
  }
  static std::unique_ptr<d3d9::Direct3D> d3d = d3d9::Direct3D::create();
  static std::unique_ptr<d3d9::Device> device = d3d ? d3d->createDevice({64, 64}) : nullptr;
  if (device && size <= 1 << 16) (void)device->createTextureFromDds(view);
  return 0;
}
