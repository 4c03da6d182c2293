/*
 * Turns block-compressed texture data into RGBA images and validates the headers of ".dds" files.
 * A caller parses the file first, then passes the bytes from dataOffset on to decodeCompressed,
 * which decodes one 4x4 block at a time. Both steps take their size limit from compressedSize, so
 * it must agree with the block walk. Nothing is kept between calls.
 */
#include "platform/d3d9/dxt.h"

#include <algorithm>
#include <cstring>

namespace d3d9 {

namespace {

// Built byte by byte, so the result is little-endian on every host and p needs no alignment.
std::uint32_t read16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
std::uint32_t read32(const std::uint8_t* p) { return read16(p) | read16(p + 2) << 16; }

// Plain ints leave room for the weighted sums below, which reach 3 * 255.
struct Rgb {
  int r, g, b;
};
Rgb expand565(std::uint32_t c) {
  // The top bits are repeated in the freed low bits so the range stays full: 31 becomes 248 | 7 =
  // 255, and 0 stays 0.
  const int r = int(c >> 11) & 31, g = int(c >> 5) & 63, b = int(c) & 31;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Colour part of a block. `oneBitAlpha`: DXT1's rule, where c0 <= c1 selects three colours and
// transparent black; the other formats always interpolate four colours.
void decodeColours(const std::uint8_t* p, bool oneBitAlpha, raster::Pixel out[16]) {
  const std::uint32_t c0 = read16(p), c1 = read16(p + 2);
  const Rgb a = expand565(c0), b = expand565(c1);
  raster::Pixel palette[4];
  palette[0] = raster::rgba(std::uint8_t(a.r), std::uint8_t(a.g), std::uint8_t(a.b));
  palette[1] = raster::rgba(std::uint8_t(b.r), std::uint8_t(b.g), std::uint8_t(b.b));
  // The packed values are compared, not the expanded colours. With white and black ends the two
  // blends are 170 and 85.
  if (c0 > c1 || !oneBitAlpha) {
    palette[2] = raster::rgba(std::uint8_t((2 * a.r + b.r) / 3), std::uint8_t((2 * a.g + b.g) / 3),
                              std::uint8_t((2 * a.b + b.b) / 3));
    palette[3] = raster::rgba(std::uint8_t((a.r + 2 * b.r) / 3), std::uint8_t((a.g + 2 * b.g) / 3),
                              std::uint8_t((a.b + 2 * b.b) / 3));
  } else {
    palette[2] = raster::rgba(std::uint8_t((a.r + b.r) / 2), std::uint8_t((a.g + b.g) / 2),
                              std::uint8_t((a.b + b.b) / 2));
    palette[3] = 0;
  }
  const std::uint32_t bits = read32(p + 4);
  // Two bits per pixel, lowest first and row by row: pixel 5 (second row, second column) uses bits
  // 10 and 11.
  for (int i = 0; i < 16; ++i) out[i] = palette[(bits >> (2 * i)) & 3];
}

void setAlpha(raster::Pixel& p, std::uint32_t a) { p = (p & 0x00FFFFFFu) | (a << 24); }

}  // namespace

std::size_t compressedSize(Format f, int width, int height) {
  // Partial blocks count as whole ones: a width of 5 takes (5 + 3) / 4 = 2 blocks.
  const std::size_t bw = std::size_t(std::max(1, (width + 3) / 4)),
                    bh = std::size_t(std::max(1, (height + 3) / 4));
  return bw * bh * std::size_t(blockBytes(f));
}

void decodeBlock(Format f, const std::uint8_t* block, raster::Pixel out[16]) {
  switch (f) {
    case Format::dxt1: decodeColours(block, true, out); return;
    case Format::dxt3:
      // Colours go first, because they write whole pixels, alpha included; setAlpha then replaces
      // only the top byte.
      decodeColours(block + 8, false, out);
      for (int i = 0; i < 16; ++i) {
        // The low half of each byte belongs to the earlier pixel. Multiplying by 17 maps 0..15
        // onto 0..255 exactly.
        const std::uint32_t nibble = (block[i / 2] >> (4 * (i & 1))) & 15u;
        setAlpha(out[i], nibble * 17u);
      }
      return;
    case Format::dxt5: {
      decodeColours(block + 8, false, out);
      const std::uint32_t a0 = block[0], a1 = block[1];
      std::uint32_t alphas[8] = {a0, a1};
      // The order of the ends picks the table: six blends (255 and 0 give 218 first), or four
      // blends plus fixed 0 and 255.
      if (a0 > a1) {
        for (std::uint32_t i = 1; i < 7; ++i) alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
      } else {
        for (std::uint32_t i = 1; i < 5; ++i) alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        alphas[6] = 0, alphas[7] = 255;
      }
      std::uint64_t bits = 0;
      // The 3-bit indices cross byte borders (index 2 uses bits 6 to 8), so all 48 bits are joined
      // first.
      for (int i = 0; i < 6; ++i) bits |= std::uint64_t(block[2 + i]) << (8 * i);
      for (int i = 0; i < 16; ++i) setAlpha(out[i], alphas[(bits >> (3 * i)) & 7]);
      return;
    }
    default: std::fill_n(out, 16, raster::Pixel(0));
  }
}

raster::Image decodeCompressed(Format f, int width, int height, std::span<const std::uint8_t> data) {
  raster::Image img(width, height);
  // Short data leaves the image undecoded but at the requested size.
  if (data.size() < compressedSize(f, width, height)) return img;
  const int bw = std::max(1, (width + 3) / 4), bh = std::max(1, (height + 3) / 4);
  const std::uint8_t* p = data.data();
  raster::Pixel px[16];
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx, p += blockBytes(f)) {
      decodeBlock(f, p, px);
      // Clips blocks that overhang the image: at width 5 the second block supplies only column 4.
      for (int y = 0; y < 4 && by * 4 + y < height; ++y)
        for (int x = 0; x < 4 && bx * 4 + x < width; ++x) img.at(bx * 4 + x, by * 4 + y) = px[y * 4 + x];
    }
  return img;
}

std::optional<DdsInfo> parseDds(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kHeader = 4 + 124;
  // Comes before any read; the fixed offsets below all lie within these 128 bytes.
  if (bytes.size() < kHeader) return std::nullopt;
  const std::uint8_t* p = bytes.data();
  if (read32(p) != 0x20534444u) return std::nullopt;  // "DDS "
  const std::uint8_t* h = p + 4;
  if (read32(h) != 124) return std::nullopt;
  const std::uint32_t flags = read32(h + 4);
  if (!(flags & 0x1000u) || !(flags & 0x1u)) return std::nullopt;  // pixel format, caps
  const std::uint8_t* pf = h + 72;
  if (!(read32(pf + 4) & 0x4u)) return std::nullopt;  // FourCC
  DdsInfo info;
  const std::uint8_t* cc = pf + 8;
  if (std::memcmp(cc, "DXT1", 4) == 0)
    info.format = Format::dxt1;
  else if (std::memcmp(cc, "DXT3", 4) == 0)
    info.format = Format::dxt3;
  else if (std::memcmp(cc, "DXT5", 4) == 0)
    info.format = Format::dxt5;
  else
    return std::nullopt;
  const std::uint32_t height = read32(h + 8), width = read32(h + 12);
  // Tested while still unsigned, so a huge value cannot turn negative in the int conversion.
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return std::nullopt;
  info.width = int(width), info.height = int(height);
  const std::uint32_t mips = (flags & 0x20000u) ? read32(h + 24) : 1;  // mip-map count when flagged
  // A count of 0 becomes 1; 15 is the full chain of a 16384-pixel side.
  info.levels = int(std::clamp<std::uint32_t>(mips, 1, 15));
  info.dataOffset = kHeader;
  // Only level 0 must be present. The level count is the header's word, so readers of smaller
  // levels must check the remaining bytes themselves.
  if (bytes.size() - kHeader < compressedSize(info.format, info.width, info.height)) return std::nullopt;
  return info;
}

}  // namespace d3d9
