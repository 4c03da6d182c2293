#pragma once
// Block-compressed pictures (4 x 4 pixel blocks: 8 bytes a block for DXT1, 16 for DXT3 and DXT5) and
// the ".dds" container that carries them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/d3d9/types.h"
#include "platform/raster/image.h"

namespace d3d9 {

constexpr int blockBytes(Format f) { return f == Format::dxt1 ? 8 : 16; }
// Bytes of one level of w x h pixels (whole blocks, at least one).
std::size_t compressedSize(Format f, int width, int height);

// Decodes one block into 16 RGBA pixels in row order.
void decodeBlock(Format f, const std::uint8_t* block, raster::Pixel out[16]);
// Decodes a whole level; `data` must hold compressedSize(f, w, h) bytes. Pixels of partial blocks at
// the right and bottom edges are cut off.
raster::Image decodeCompressed(Format f, int width, int height, std::span<const std::uint8_t> data);

// What a ".dds" header says. Only the DXT1, DXT3 and DXT5 block formats are accepted.
struct DdsInfo {
  int width = 0, height = 0;
  int levels = 1;  // levels stored in the file (1 when the header gives none)
  Format format = Format::dxt1;
  std::size_t dataOffset = 0;  // where level 0 begins
};
// Null when the bytes are not such a file: magic not "DDS ", header size not 124, the header flags
// lacking the pixel-format or caps bit, the pixel format lacking the FourCC bit, another FourCC, a zero
// size, or fewer bytes than level 0 needs.
std::optional<DdsInfo> parseDds(std::span<const std::uint8_t> bytes);

}  // namespace d3d9
