/*
 * Encodes a two-pixel PNG in memory and decodes it again to check byte order, the grey form and
 * the refusals.
 */
#include "platform/d3d9/picture.h"

#include <gtest/gtest.h>

#include "platform/raster/image.h"

namespace d3d9 {
namespace {

TEST(PictureTest, FourChannelsComeAsBgraAndOneChannelAsGrey) {
  raster::Image img(2, 1);
  img.at(0, 0) = raster::rgba(200, 100, 50, 255);
  img.at(1, 0) = raster::rgba(90, 90, 90, 128);
  const std::vector<std::uint8_t> png = raster::encode_png(img);

  const auto four = decodePicture(png, 4);
  ASSERT_TRUE(four);
  EXPECT_EQ(four->width, 2);
  // The first pixel's 200, 100, 50 comes back as 50, 100, 200, with alpha still last.
  EXPECT_EQ(four->bytes, (std::vector<std::uint8_t>{50, 100, 200, 255, 90, 90, 90, 128}));

  const auto one = decodePicture(png, 1);
  ASSERT_TRUE(one);
  ASSERT_EQ(one->bytes.size(), 2u);
  // Equal red, green and blue average to the same grey whatever the weights.
  EXPECT_EQ(one->bytes[1], 90);

  std::string why;
  const std::vector<std::uint8_t> junk = {1, 2, 3, 4};
  EXPECT_FALSE(decodePicture(junk, 4, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(decodePicture(png, 3));
}

}  // namespace
}  // namespace d3d9
