#include "platform/raster/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <stb/stb_image_write.h>

namespace raster {
namespace {

namespace fs = std::filesystem;

class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return decode_image(bytes, error);
}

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
  EXPECT_FALSE(save_png(sample_image(), dir_ / "no" / "such" / "folder.png", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(save_png(Image(), dir_ / "empty.png"));
  EXPECT_FALSE(fs::exists(dir_ / "empty.png"));
}

TEST(ImageTest, CopyPixelsClipsAndHandlesOverlap) {
  Image src = sample_image();
  Image dst(4, 4, rgba(9, 9, 9));
  copy_pixels(dst, 2, -1, src, {1, 0, 4, 3});  // lands partly outside
  EXPECT_EQ(dst.at(2, 0), src.at(1, 1));
  EXPECT_EQ(dst.at(3, 1), src.at(2, 2));
  EXPECT_EQ(dst.at(1, 0), rgba(9, 9, 9));
  EXPECT_EQ(dst.at(2, 2), rgba(9, 9, 9));

  Image self = sample_image();
  const Image before = self;
  copy_pixels(self, 1, 1, self, {0, 0, 4, 2});  // down and right within one image
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(self.at(x + 1, y + 1), before.at(x, y));
}

TEST(ImageTest, SizesAreChecked) {
  EXPECT_THROW(Image(-1, 4), std::length_error);
  EXPECT_THROW(Image(1 << 15, 1 << 15), std::length_error);
  Image img(3, 2, rgba(1, 2, 3));
  img.resize(2, 5);
  EXPECT_EQ(img, Image(2, 5));
}

}  // namespace
}  // namespace raster
