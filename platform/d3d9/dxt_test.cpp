/*
 * Checks the block decoder, the ".dds" header parser and the device's texture loading against
 * input built by hand. colourBlock packs the colour half of a block, the DXT3 and DXT5 tests put
 * eight alpha bytes before it, and dds wraps finished blocks in a header whose fields a caller can
 * spoil one at a time. Expected pixels follow by arithmetic from the end points and indices, so a
 * change of rounding in the decoder shows up here as a failure.
 */
#include "platform/d3d9/dxt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/d3d9/device.h"

namespace d3d9 {
namespace {

using raster::rgba;

// Each channel is either all zeros or all ones, so it widens to exactly 0 or 255 and the blends
// below need no allowance for 5:6:5 rounding.
constexpr std::uint16_t kRed = 0xF800, kBlue = 0x001F, kWhite = 0xFFFF, kBlack = 0x0000;

// Colour half of a block: two 5:6:5 end points and sixteen 2-bit indices (pixel 0 in the low bits).
void colourBlock(std::uint8_t* p, std::uint16_t c0, std::uint16_t c1, const int idx[16]) {
  p[0] = std::uint8_t(c0), p[1] = std::uint8_t(c0 >> 8), p[2] = std::uint8_t(c1),
  p[3] = std::uint8_t(c1 >> 8);
  std::uint32_t bits = 0;
  // Two bits a pixel: indices 0, 1, 2, 3 in the first row give 0 + 4 + 32 + 192 = 0xE4 as the
  // lowest byte. Copying the word as it lies in memory puts that byte first only on a
  // little-endian machine.
  for (int i = 0; i < 16; ++i) bits |= std::uint32_t(idx[i]) << (2 * i);
  std::memcpy(p + 4, &bits, 4);
}

// Pixel k takes palette entry k % 4, so any row of the decoded block shows the whole palette.
const int kRamp[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};

TEST(DxtTest, Dxt1FourColourAndThreeColourBlocks) {
  std::uint8_t block[8];
  raster::Pixel px[16];
  colourBlock(block, kRed, kBlue, kRamp);  // c0 > c1: two thirds between the ends
  decodeBlock(Format::dxt1, block, px);
  EXPECT_EQ(px[0], rgba(255, 0, 0));
  EXPECT_EQ(px[1], rgba(0, 0, 255));
  // Entry 2 is two parts c0 to one part c1: red 2 * 255 / 3 = 170, blue 255 / 3 = 85. Entry 3
  // swaps the weights.
  EXPECT_EQ(px[2], rgba(170, 0, 85));
  EXPECT_EQ(px[3], rgba(85, 0, 170));

  colourBlock(block, kBlue, kRed, kRamp);  // c0 <= c1: half way, and transparent black
  decodeBlock(Format::dxt1, block, px);
  EXPECT_EQ(px[4], rgba(0, 0, 255));
  EXPECT_EQ(px[5], rgba(255, 0, 0));
  // Half of 255 is rounded down to 127.
  EXPECT_EQ(px[6], rgba(127, 0, 127));
  EXPECT_EQ(px[7], rgba(0, 0, 0, 0));
}

TEST(DxtTest, Dxt3ExplicitAlphaAndAlwaysFourColours) {
  std::uint8_t block[16];
  // Byte i holds pixel 2i in its low nibble and 2i + 1 in its high one. For i = 1 that is 0x32, so
  // pixel 3 has nibble 3 and alpha 3 * 17 = 51.
  for (int i = 0; i < 8; ++i) block[i] = std::uint8_t((2 * i + 1) << 4 | (2 * i));  // pixel k: alpha k * 17
  colourBlock(block + 8, kBlack, kWhite, kRamp);  // c0 < c1, still 4 colours
  raster::Pixel px[16];
  decodeBlock(Format::dxt3, block, px);
  EXPECT_EQ(px[0], rgba(0, 0, 0, 0));
  EXPECT_EQ(px[3], rgba(170, 170, 170, 51));
  EXPECT_EQ(px[15], rgba(170, 170, 170, 255));
  EXPECT_EQ(px[6], rgba(85, 85, 85, 102));
}

TEST(DxtTest, Dxt5InterpolatedAlphaInBothModes) {
  auto alphaBlock = [](std::uint8_t* p, std::uint8_t a0, std::uint8_t a1) {
    p[0] = a0, p[1] = a1;
    std::uint64_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= std::uint64_t(i % 8) << (3 * i);  // indices 0..7 twice
    // Sixteen 3-bit indices fill 48 bits, stored as six bytes, lowest first, after the two end
    // points.
    for (int i = 0; i < 6; ++i) p[2 + i] = std::uint8_t(bits >> (8 * i));
  };
  const int white[16] = {};
  std::uint8_t block[16];
  raster::Pixel px[16];
  alphaBlock(block, 210, 0);  // a0 > a1: six steps of 30
  colourBlock(block + 8, kWhite, kWhite, white);
  decodeBlock(Format::dxt5, block, px);
  const int want8[8] = {210, 0, 180, 150, 120, 90, 60, 30};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(px[i], rgba(255, 255, 255, std::uint8_t(want8[i]))) << i;
  // Only the alpha half is rewritten; the white colour half from above stays in place.
  alphaBlock(block, 0, 200);  // a0 <= a1: four steps, then 0 and 255
  decodeBlock(Format::dxt5, block, px);
  const int want6[8] = {0, 200, 40, 80, 120, 160, 0, 255};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(raster::alpha(px[8 + i]), want6[i]) << i;
}

// A ".dds" file of the given FourCC holding `blocks`.
std::vector<std::uint8_t> dds(const char* fourcc, int w, int h, const std::vector<std::uint8_t>& blocks,
                              std::uint32_t flags = 0x1007, std::uint32_t pfFlags = 0x4,
                              std::uint32_t size = 124) {
  // Four bytes of magic and a 124-byte header put the first block at offset 128.
  std::vector<std::uint8_t> f(128 + blocks.size(), 0);
  auto put = [&](std::size_t at, std::uint32_t v) { std::memcpy(f.data() + at, &v, 4); };
  std::memcpy(f.data(), "DDS ", 4);
  put(4, size);
  put(8, flags);
  put(12, std::uint32_t(h));
  put(16, std::uint32_t(w));
  // The pixel format starts 72 bytes into the header, after the magic; its flags are 4 bytes in
  // and the FourCC 8 bytes in.
  put(4 + 72 + 4, pfFlags);
  std::memcpy(f.data() + 4 + 72 + 8, fourcc, 4);
  std::copy(blocks.begin(), blocks.end(), f.begin() + 128);
  return f;
}

TEST(DxtTest, DdsHeadersAreCheckedAsTheLoaderNeeds) {
  // One 8-byte block is exactly enough for 4 x 4 DXT1, while the 8 x 8 case below would need four
  // blocks, 32 bytes.
  const std::vector<std::uint8_t> one(8, 0);
  EXPECT_TRUE(parseDds(dds("DXT1", 4, 4, one)));
  EXPECT_EQ(parseDds(dds("DXT5", 4, 4, std::vector<std::uint8_t>(16)))->format, Format::dxt5);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"bad magic",
       [&] {
         auto f = dds("DXT1", 4, 4, one);
         f[0] = 'X';
         return f;
       }()},
      {"header size", dds("DXT1", 4, 4, one, 0x1007, 0x4, 120)},
      {"no pixel-format flag", dds("DXT1", 4, 4, one, 0x0007)},
      {"no caps flag", dds("DXT1", 4, 4, one, 0x1006)},
      {"no FourCC flag", dds("DXT1", 4, 4, one, 0x1007, 0x40)},
      {"DXT2", dds("DXT2", 4, 4, one)},
      {"data cut short", dds("DXT1", 8, 8, one)},
      {"zero size", dds("DXT1", 0, 4, one)},
      {"too short for a header", std::vector<std::uint8_t>(20)},
  };
  for (const Case& c : cases) EXPECT_FALSE(parseDds(c.file)) << c.what;
}

TEST(DxtTest, TextureFromDdsDecodesEveryBlockAndBuildsMips) {
  // 8 x 6 DXT1: four blocks (red, blue, white, black); the bottom blocks are cut to two rows.
  std::vector<std::uint8_t> blocks(32);
  const int solid[16] = {};
  colourBlock(blocks.data(), kRed, kBlack, solid);
  colourBlock(blocks.data() + 8, kBlue, kBlack, solid);
  colourBlock(blocks.data() + 16, kWhite, kBlack, solid);
  colourBlock(blocks.data() + 24, kBlack, kBlack, solid);
  auto device = Device::create({4, 4, WindowMode::windowed, nullptr});
  auto tex = device->createTextureFromDds(dds("DXT1", 8, 6, blocks));
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->format(), Format::dxt1);
  EXPECT_EQ(tex->levelCount(), 4);  // 8x6, 4x3, 2x1, 1x1
  const raster::Image& img = tex->image();
  ASSERT_EQ(img.width(), 8);
  ASSERT_EQ(img.height(), 6);
  EXPECT_EQ(img.at(0, 0), rgba(255, 0, 0));
  EXPECT_EQ(img.at(7, 3), rgba(0, 0, 255));
  // Pixel (3, 5) falls in the third block, on its second row, one of the two rows that the height
  // of 6 keeps.
  EXPECT_EQ(img.at(3, 5), rgba(255, 255, 255));
  EXPECT_EQ(img.at(4, 4), rgba(0, 0, 0));
  EXPECT_EQ(tex->image(1).at(0, 0), rgba(255, 0, 0));
  EXPECT_EQ(tex->image(3).width(), 1);

  EXPECT_FALSE(device->createTextureFromDds(dds("DXT2", 8, 6, blocks)));
  auto single = device->createTextureFromDds(dds("DXT1", 8, 6, blocks), 1);
  EXPECT_EQ(single->levelCount(), 1);
}

}  // namespace
}  // namespace d3d9
