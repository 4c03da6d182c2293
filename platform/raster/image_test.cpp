/*
 * Exercises the image codecs, copying and size checks. File tests work in a directory of their
 * own; decode tests build PNG bytes in memory, both well-formed and damaged, and pass them through
 * decode_image or read_image_header. Some also bound the growth of peak memory, which shows that a
 * refusal comes before a large allocation. Random PNGs of many kinds are decoded by both libpng
 * and stb_image, and the pixels must match byte for byte.
 */
#include "platform/raster/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <cstring>
#include <random>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/testing/peak_memory.h"
#include "platform/testing/png_fixtures.h"

namespace raster {
namespace {

namespace fs = std::filesystem;

class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seed and test name keep tests apart, but the same name can recur in a later run, so
    // leftovers are removed before the directory is made.
    dir_ = fs::temp_directory_path() /
           ("raster_image_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// The test reads its own files; the programs read theirs through their checked openings.
std::optional<Image> load_image(const fs::path& path, std::string* error = nullptr) {
  // A file that cannot be opened yields no bytes, which decode_image reports as an empty file.
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return decode_image(bytes, error);
}

// Every pixel differs, so a swapped row or column shows up. The largest values, red 200, green 160
// and alpha 242, fit a byte. Pixel (0, 0) has alpha 0 but blue 77, so a round trip must also keep
// the colour under full transparency.
Image sample_image() {
  Image img(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      img.at(x, y) = rgba(std::uint8_t(50 * x), std::uint8_t(80 * y), 77, std::uint8_t(x * 60 + y));
  return img;
}

TEST_F(ImageFileTest, PngRoundTripKeepsAlpha) {
  const Image img = sample_image();
  const fs::path path = dir_ / "out.png";
  { std::ofstream(path) << "an older file"; }
  std::string error;
  ASSERT_TRUE(save_png(img, path, &error)) << error;
  const auto back = load_image(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, img);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left
}

TEST_F(ImageFileTest, ReadsBmpAndJpeg) {
  std::vector<std::uint8_t> px(4 * 4 * 3);
  for (std::size_t i = 0; i < px.size(); i += 3) px[i] = 200, px[i + 1] = 40, px[i + 2] = 90;
  ASSERT_TRUE(stbi_write_bmp((dir_ / "a.bmp").c_str(), 4, 4, 3, px.data()));
  ASSERT_TRUE(stbi_write_jpg((dir_ / "a.jpg").c_str(), 4, 4, 3, px.data(), 100));
  const auto bmp = load_image(dir_ / "a.bmp");
  ASSERT_TRUE(bmp);
  // BMP is lossless, so the pixels must match exactly; the JPEG below is lossy even at quality 100
  // and gets a tolerance of 4 per channel.
  EXPECT_EQ(*bmp, Image(4, 4, rgba(200, 40, 90, 255)));
  const auto jpg = load_image(dir_ / "a.jpg");
  ASSERT_TRUE(jpg);
  ASSERT_EQ(jpg->width(), 4);
  for (Pixel p : jpg->pixels()) {
    EXPECT_NEAR(red(p), 200, 4);
    EXPECT_NEAR(green(p), 40, 4);
    EXPECT_NEAR(blue(p), 90, 4);
    EXPECT_EQ(alpha(p), 255);
  }
}

TEST_F(ImageFileTest, FailuresAreReported) {
  std::string error;
  { std::ofstream(dir_ / "junk.png") << "not a picture"; }
  error.clear();
  EXPECT_FALSE(load_image(dir_ / "junk.png", &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  // The parent folder does not exist, so the temporary file cannot be opened and the save fails
  // before any rename.
  EXPECT_FALSE(save_png(sample_image(), dir_ / "no" / "such" / "folder.png", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(save_png(Image(), dir_ / "empty.png"));
  EXPECT_FALSE(fs::exists(dir_ / "empty.png"));
}

// A thumbnail-sized limit: twice 532 x 298 each way.
constexpr ImageLimit kSmall{1064, 596, 1064 * 596, std::size_t(8) << 20};

std::span<const std::uint8_t> as_bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(ImageDecodeTest, PicturesOverTheLimitOrUnlikeTheirHeaderAreRefusedWithinTheLimitsMemory) {
  using testpng::Body;
  struct Row {
    const char* what;
    int width, height;
    long long rows;  // image rows in the data; 0: as the header says
    Body body;
    const char* why;  // nullptr: decoded
  };
  // The limit is inclusive: 1064 x 596 decodes, and one more pixel either way is refused from the
  // header. The later rows pass the header check and must fail inside the decoder instead, hence
  // the other message.
  const Row rows[] = {
      {"a thumbnail", 532, 298, 0, Body::Whole, nullptr},
      {"at the limit", 1064, 596, 0, Body::Whole, nullptr},
      {"a pixel too wide", 1065, 596, 0, Body::Whole, "image too large: 1065 x 596 pixels"},
      {"a pixel too high", 1064, 597, 0, Body::Whole, "image too large: 1064 x 597 pixels"},
      {"16,384 a side", 16384, 16384, 0, Body::Whole, "image too large: 16384 x 16384 pixels"},
      // 532 x 298 in the header over rows that inflate to a gigabyte.
      {"a lying header", 532, 298, 470000, Body::Whole, "broken PNG"},
      {"no image data", 532, 298, 0, Body::Junk, "broken PNG"},
      {"image data cut short", 532, 298, 0, Body::CutShort, "broken PNG"},
  };
  bool peakMeasured = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string file = testpng::picture(row.width, row.height, row.rows, 0xff3366cc, row.body);
    std::optional<Image> image;
    std::string why;
    // Without a measurement the optional is empty, but the decode has still run and its result is
    // checked below.
    const std::optional<long long> peak =
        platform_testing::peakGrowthKb([&] { image = decode_image(as_bytes(file), &why, kSmall); });
    // 32 MiB leaves ample room for the largest accepted picture, 1064 * 596 * 4 bytes or about 2.4
    // MiB, yet is far below what the oversized rows inflate to.
    if (peak) {
      EXPECT_LT(*peak, 32 * 1024) << "kB over the process before";
    }
    peakMeasured = peakMeasured && peak;
    if (!row.why) {
      ASSERT_TRUE(image) << why;
      EXPECT_EQ(*image, Image(row.width, row.height, 0xff3366cc));
    } else {
      EXPECT_FALSE(image);
      EXPECT_NE(why.find(row.why), std::string::npos) << why;
    }
  }
  // The skip comes after the loop, so the decode results are checked even where the memory bound
  // cannot be.
  if (!peakMeasured)
    GTEST_SKIP() << "the system keeps the peak memory from being started over: its bound is unchecked";
}

TEST(ImageDecodeTest, TheHeaderIsReadWithoutDecoding) {
  // 16384 * 16384 is exactly 2^28, the most that the default limit admits. Decoded it would take 1
  // GiB, so growth under 8 MiB shows that only the header was read.
  const std::string big = testpng::picture(16384, 16384);
  std::string why;
  std::optional<ImageHeader> header;
  const std::optional<long long> peak =
      platform_testing::peakGrowthKb([&] { header = read_image_header(as_bytes(big), {}, &why); });
  ASSERT_TRUE(header) << why;
  EXPECT_EQ(header->width, 16384);
  EXPECT_EQ(header->height, 16384);
  EXPECT_TRUE(header->png);
  if (peak) {
    EXPECT_LT(*peak, 8 * 1024);
  }
  EXPECT_FALSE(read_image_header(as_bytes(big), kSmall, &why));
  // The sides pass here and the pixel count alone refuses the picture; the next case leaves only
  // the file size, 1000 bytes, to refuse it.
  EXPECT_FALSE(read_image_header(as_bytes(big), {1 << 24, 1 << 24, std::size_t(1) << 20}, &why));
  EXPECT_NE(why.find("1048576 pixels"), std::string::npos) << why;
  EXPECT_FALSE(read_image_header(as_bytes(big), {1 << 24, 1 << 24, std::size_t(1) << 28, 1000}, &why));
  EXPECT_NE(why.find("file too large"), std::string::npos) << why;
  if (!peak)
    GTEST_SKIP() << "the system keeps the peak memory from being started over: its bound is unchecked";
}

// Raw PNG files of every colour type and depth, with rows of random bytes and filters: the pixels must
// be the ones stb_image reads from the same file.
std::string raw_png(int w, int h, int depth, int type, bool interlaced, std::mt19937& rng) {
  // Samples per pixel follow from the PNG colour type: grey 1, RGB 3, palette index 1, grey with
  // alpha 2, RGBA 4.
  const int samples = type == 0 ? 1 : type == 2 ? 3 : type == 3 ? 1 : type == 4 ? 2 : 4;
  const int bits = samples * depth;
  std::string raw;
  auto add_rows = [&](int sw, int sh) {
    if (sw <= 0 || sh <= 0) return;
    // Rows are padded to whole bytes: 13 pixels of 1 bit take 2 bytes.
    const int row_bytes = (sw * bits + 7) / 8;
    for (int y = 0; y < sh; ++y) {
      // PNG defines filters 0 to 4. The row's other bytes can be anything, since each filter can
      // be undone on arbitrary data.
      raw += char(rng() % 5);  // filter
      for (int i = 0; i < row_bytes; ++i) raw += char(rng());
    }
  };
  if (!interlaced) {
    add_rows(w, h);
  } else {
    // The seven Adam7 passes, each as first column, first row, column step and row step.
    const int p[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    // Rounds up the number of columns and rows that a pass touches. At width 13 the first pass has
    // (13 - 0 + 8 - 1) / 8 = 2 columns, 0 and 8. In a 1 x 1 image the second pass has (1 - 4 + 8 -
    // 1) / 8 = 0, and add_rows drops it, since an empty pass has no filter bytes either.
    for (const auto& q : p) add_rows((w - q[0] + q[2] - 1) / q[2], (h - q[1] + q[3] - 1) / q[3]);
  }
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  testpng::put32(ihdr, std::uint32_t(w));
  testpng::put32(ihdr, std::uint32_t(h));
  ihdr += char(depth);
  ihdr += char(type);
  ihdr += std::string("\0\0", 2);
  ihdr += char(interlaced ? 1 : 0);
  testpng::chunk(out, "IHDR", ihdr);
  if (type == 3) {
    // Every index the depth can hold has its colour; the first few are partly transparent.
    std::string plte;
    // Three bytes for each of the 2^depth entries: 48 at depth 4. A shorter palette would let
    // random indices point past its end.
    for (int i = 0; i < (3 << depth); ++i) plte += char(rng());
    testpng::chunk(out, "PLTE", plte);
    // The explicit length keeps the zero byte from ending the string. Depth 1 has just two palette
    // entries, so it may have no more than two alphas.
    testpng::chunk(out, "tRNS", std::string("\x00\x80\xff\x40", depth == 1 ? 2 : 4));
  }
  if (type == 0) testpng::chunk(out, "tRNS", std::string("\x00\x01", 2));
  // compressBound gives the worst-case size, so compress2 has room; the string is then cut to the
  // n bytes written.
  std::string z(compressBound(uLong(raw.size())), '\0');
  uLongf n = uLongf(z.size());
  compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), 6);
  z.resize(n);
  testpng::chunk(out, "IDAT", z);
  testpng::chunk(out, "tEXt", std::string("Comment\0made for the case", 25));
  testpng::chunk(out, "IEND", "");
  return out;
}

TEST(ImageDecodeTest, EveryKindOfPngGivesTheSamePixelsAsTheOtherDecoder) {
  struct Kind {
    int depth, type;
  };
  const Kind kinds[] = {{1, 0}, {2, 0}, {4, 0}, {8, 0}, {16, 0}, {8, 2}, {16, 2},
                        {1, 3}, {4, 3}, {8, 3}, {8, 4}, {16, 4}, {8, 6}, {16, 6}};
  // One generator runs through all the cases, so adding or reordering a kind changes the random
  // files of those after it.
  std::mt19937 rng(7);
  for (const Kind& k : kinds)
    for (bool interlaced : {false, true})
      for (const auto& [w, h] : {std::pair{1, 1}, std::pair{13, 7}, std::pair{33, 17}}) {
        SCOPED_TRACE(::testing::Message() << "depth " << k.depth << " type " << k.type << " interlaced "
                                          << interlaced << " " << w << " x " << h);
        const std::string file = raw_png(w, h, k.depth, k.type, interlaced, rng);
        int sw = 0, sh = 0, n = 0;
        const std::unique_ptr<stbi_uc, void (*)(void*)> expected(
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), int(file.size()), &sw, &sh,
                                  &n, 4),
            stbi_image_free);
        ASSERT_TRUE(expected) << stbi_failure_reason();
        std::string why;
        const std::optional<Image> image = decode_image(as_bytes(file), &why);
        ASSERT_TRUE(image) << why;
        ASSERT_EQ(image->width(), sw);
        ASSERT_EQ(image->height(), sh);
        // Compares colour bytes under zero alpha too, so both decoders must agree on pixels that
        // would not be visible.
        EXPECT_EQ(std::memcmp(image->data(), expected.get(), std::size_t(sw) * std::size_t(sh) * 4), 0);
      }
}

TEST(ImageTest, CopyPixelsClipsAndHandlesOverlap) {
  Image src = sample_image();
  Image dst(4, 4, rgba(9, 9, 9));
  // The offset is (1, -1): the first source row falls above the image and the last columns beyond
  // its right edge, leaving columns 2 to 3 and rows 0 to 1.
  copy_pixels(dst, 2, -1, src, {1, 0, 4, 3});  // lands partly outside
  EXPECT_EQ(dst.at(2, 0), src.at(1, 1));
  EXPECT_EQ(dst.at(3, 1), src.at(2, 2));
  EXPECT_EQ(dst.at(1, 0), rgba(9, 9, 9));
  EXPECT_EQ(dst.at(2, 2), rgba(9, 9, 9));

  Image self = sample_image();
  const Image before = self;
  // Source rows 0 and 1 go to rows 1 and 2. Copied top-down, row 1 would be overwritten before it
  // was read.
  copy_pixels(self, 1, 1, self, {0, 0, 4, 2});  // down and right within one image
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(self.at(x + 1, y + 1), before.at(x, y));
}

TEST(ImageTest, SizesAreChecked) {
  EXPECT_THROW(Image(-1, 4), std::length_error);
  // 2^15 * 2^15 is 2^30 pixels, over the maximum of 2^28, though each side alone is acceptable.
  EXPECT_THROW(Image(1 << 15, 1 << 15), std::length_error);
  Image img(3, 2, rgba(1, 2, 3));
  img.resize(2, 5);
  EXPECT_EQ(img, Image(2, 5));
}

}  // namespace
}  // namespace raster
