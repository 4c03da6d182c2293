// The stand-in menu pictures that the pause page lays over other elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d9/dxt.h"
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

std::optional<raster::Image> ddsPicture(const char* path) {
  std::ifstream in(std::filesystem::path(ZARN_GAME_DIR) / path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const auto info = d3d9::parseDds(bytes);
  if (!info) return std::nullopt;
  return d3d9::decodeCompressed(info->format, info->width, info->height, bytes.subspan(info->dataOffset));
}

// A binding row is 0.03 of the screen high and its pad glyph a square 0.03
// of the screen wide: on a 16:9 screen the square is 16/9 rows high, so a
// glyph that inks more than the middle 9/16 of its square runs into the
// rows above and below it.
TEST(StandInMenuPictures, PadGlyphsKeepToTheirBindingRow) {
  for (const char* path :
       {"img/Keys/360_A.dds", "img/Keys/360_B.dds", "img/Keys/Keyboard_White_Question.dds"}) {
    SCOPED_TRACE(path);
    auto glyph = ddsPicture(path);
    ASSERT_TRUE(glyph);
    const int h = glyph->height(), band = h * 9 / 16, top = (h - band) / 2;
    int inked = 0, outside = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < glyph->width(); ++x)
        if (raster::alpha(glyph->at(x, y)) > 0) {
          ++inked;
          outside += y < top || y >= top + band;
        }
    EXPECT_EQ(outside, 0) << "of " << inked << " inked pixels lie outside rows " << top << " to "
                          << top + band;
    EXPECT_GT(inked, band * band / 2) << "the glyph is nearly empty";
  }
}

// The health pips are drawn with a colour shift at low health, which moves
// the channels of every pip, lit or not: an unlit pip of a hue could take
// the lit one's (a person then reads the bar the wrong way round). Grey
// unlit pips stay grey under any shift, and the lit ones keep a hue.
TEST(StandInHudPictures, UnlitPipsAreGreyAndLitPipsHaveAHue) {
  const struct {
    const char* path;
    bool lit;
  } pips[] = {{"img/UI/player_b/hud_health_lit.png", true},
              {"img/UI/player_b/hud_health_unlit.png", false},
              {"img/UI/player_b/hud_energy_lit.png", true},
              {"img/UI/player_b/hud_energy_unlit.png", false}};
  for (const auto& pip : pips) {
    SCOPED_TRACE(pip.path);
    auto image = picture(pip.path);
    ASSERT_TRUE(image);
    const raster::Pixel p = image->at(image->width() / 2, image->height() / 2);
    const int r = raster::red(p), g = raster::green(p), b = raster::blue(p);
    const int chroma = std::max({r, g, b}) - std::min({r, g, b});
    if (pip.lit) {
      EXPECT_GT(chroma, 40);
    } else {
      EXPECT_EQ(chroma, 0);
    }
  }
}

}  // namespace

// The currency panels show an icon beside each count and no word: each icon
// must be a picture of its own (a shape on a clear ground, with a mark of a
// second colour), never a plain square, and no two alike.
TEST(StandInMenuPictures, EachCurrencyIconIsAPictureOfItsOwn) {
  const struct {
    const char* path;
    bool hole;  // the nut's hole shows the panel through its middle
  } icons[] = {{"img/UI/player/seq/hud_icon_nut.png", true},
               {"img/Icons/seq/token.png", false},
               {"img/UI/player/seq/hud_icon_memoria.png", false},
               {"img/Icons/seq/potentia.png", false}};
  std::vector<raster::Image> seen;
  for (const auto& icon : icons) {
    SCOPED_TRACE(icon.path);
    auto image = picture(icon.path);
    ASSERT_TRUE(image);
    const int w = image->width(), h = image->height();
    ASSERT_GE(w, 4);
    ASSERT_GE(h, 4);
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
      EXPECT_EQ(raster::alpha(image->at(x, y)), 0) << "a square to its corner at " << x << ", " << y;
    EXPECT_EQ(raster::alpha(image->at(w / 2, h / 2)) == 0, icon.hole);
    // The colours of its opaque pixels: a ground and a mark (or rim) at least.
    std::vector<std::uint32_t> colours;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (raster::alpha(image->at(x, y)) > 0 &&
            std::find(colours.begin(), colours.end(), image->at(x, y)) == colours.end())
          colours.push_back(image->at(x, y));
    EXPECT_GE(colours.size(), 2u);
    for (const raster::Image& other : seen) {
      bool differs = other.width() != w || other.height() != h;
      for (int y = 0; !differs && y < h; ++y)
        for (int x = 0; !differs && x < w; ++x) differs = other.at(x, y) != image->at(x, y);
      EXPECT_TRUE(differs) << "the same picture as another currency's";
    }
    seen.push_back(std::move(*image));
  }
}

// The selection glow is drawn behind a selected cell over twice the cell's
// size, before the cell and after what the page drew earlier (its heading
// over the first row): its middle half, where the cell lies, is clear, and
// it is a thin ring just outside that, so that the heading above the cell
// stays in sight; the far part of its margin and its corners are clear.
TEST(StandInMenuPictures, TheSelectionGlowIsAThinRingRoundTheCell) {
  auto glow = ddsPicture("img/UI/greenpart.dds");
  ASSERT_TRUE(glow);
  const int w = glow->width(), h = glow->height();
  ASSERT_EQ(w, h);
  const int from = w / 4, to = w * 3 / 4;
  int opaqueInside = 0;
  for (int y = from; y < to; ++y)
    for (int x = from; x < to; ++x) opaqueInside += raster::alpha(glow->at(x, y)) > 0;
  EXPECT_EQ(opaqueInside, 0) << "the glow covers the cell";
  const int mid = w / 2;
  const struct {
    const char* side;
    int x, y;        // just outside the cell's edge
    int farX, farY;  // halfway out to the picture's edge
  } sides[] = {{"above", mid, from - 1, mid, from / 2},
               {"below", mid, to, mid, to + from / 2},
               {"left", from - 1, mid, from / 2, mid},
               {"right", to, mid, to + from / 2, mid}};
  for (const auto& s : sides) {
    SCOPED_TRACE(s.side);
    const raster::Pixel ring = glow->at(s.x, s.y);
    EXPECT_GT(raster::alpha(ring), 0) << "no ring at the cell's edge";
    EXPECT_GT(raster::green(ring), 2 * std::max(raster::red(ring), raster::blue(ring)));
    EXPECT_EQ(raster::alpha(glow->at(s.farX, s.farY)), 0)
        << "the ring reaches over the labels beside the cell";
  }
  for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
    EXPECT_EQ(raster::alpha(glow->at(x, y)), 0) << x << ", " << y;
}
