// The stand-in menu pictures that the pause page lays over other elements.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "platform/raster/color.h"
#include "platform/raster/image.h"

namespace {

std::optional<raster::Image> picture(const char* path) {
  std::ifstream in(std::filesystem::path(ZARN_GAME_DIR) / path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return raster::decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The large divider is drawn after the power and fusion rows at x 1065 to
// 1224 (1080-line units), while the last power card reaches to 1169 and the
// last fusion card to 1099: the part of the picture over those cards must be
// clear, or it hides them and the cursor on them; the rest holds the line.
TEST(StandInMenuPictures, TheLargeDividerLeavesTheLastCardsInSight) {
  auto divider = picture("img/UI/menu_d/menu_vertical_large_divider.png");
  ASSERT_TRUE(divider);
  const int w = divider->width(), h = divider->height();
  constexpr double kLeft = 1065, kWidth = 159, kLastCardRight = 450 + 3 * 172 + 203;
  const int covered = static_cast<int>((kLastCardRight - kLeft) / kWidth * w + 0.999);
  int opaqueOverCards = 0, opaqueBeyond = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      (x < covered ? opaqueOverCards : opaqueBeyond) += raster::alpha(divider->at(x, y)) > 0;
  EXPECT_EQ(opaqueOverCards, 0) << "of " << covered << " columns over the cards";
  EXPECT_GT(opaqueBeyond, h / 2) << "the divider draws no line";
}

}  // namespace
