/*
 * The tests draw tagged text on a black surface with drawTextColors, then read the pixels back and
 * compare them with the colours the tags stand for. Drawing state is shared: the fixture sets
 * green as the caller's colour, and the tests check that this colour is in force again after the
 * call. A surface is the draw target while text goes onto it, and the target is reset before the
 * pixels are read. The string_extract test needs neither fixture nor surface.
 */
#include "editor/text/markup_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "editor/text/text_test_support.h"
#include "platform/gamemaker/assets.h"
#include "platform/gamemaker/bundled_sounds.h"
#include "platform/gamemaker/sprite.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using raster::Pixel;

// The low byte is red, the next green and the third blue, so 65280, which is 255 * 256, is pure
// green.
constexpr double kGreen = 65280;  // the caller's colour in these tests

struct Rgb {
  int r, g, b;
};
// The cast goes through a signed integer first, because turning a negative double straight into an
// unsigned one is undefined. Bits above the low 24 are dropped: 300 reads as {44, 1, 0}, and 735
// as {223, 2, 0}.
Rgb rgbOf(double colour) {
  const auto c = static_cast<std::uint32_t>(static_cast<std::int64_t>(colour));
  return {int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255)};
}
Rgb rgbOf(Pixel p) { return {int(p & 255), int(p >> 8 & 255), int(p >> 16 & 255)}; }

// Over black, a glyph pixel is its colour times its coverage: true when `p`
// is `colour` at some coverage.
bool shadeOf(Pixel p, double colour) {
  const Rgb got = rgbOf(p), want = rgbOf(colour);
  const int wantMax = std::max({want.r, want.g, want.b}), gotMax = std::max({got.r, got.g, got.b});
  // Black has no brightest channel to divide by, so it matches black alone.
  if (wantMax == 0) return gotMax == 0;
  // The coverage is taken from the brightest channel and the others must agree with it. For (227,
  // 60, 60) a pixel (114, 30, 30) gives about 0.5, and 60 * 0.5 is 30; the margin of 3 allows for
  // rounding.
  const double a = double(gotMax) / wantMax;
  return std::abs(got.r - want.r * a) <= 3 && std::abs(got.g - want.g * a) <= 3 &&
         std::abs(got.b - want.b * a) <= 3;
}

class MarkupText : public testsupport::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    gm::assets::reset();
    gm::draw_set_colour(kGreen);
  }
  // Asset and sprite names are shared between tests, so a name left registered could change what a
  // tag means in a later one. The base fixture goes last, mirroring SetUp.
  void TearDown() override {
    gm::assets::reset();
    gm::sprites::reset();
    TextFixture::TearDown();
  }
};

TEST_F(MarkupText, EachSegmentInItsOwnColourAndPlace) {
  const double s = blackTarget(160, 60);
  // Freed through a scope guard because the ASSERT in the pixel loop can leave the test early.
  const platform_testing::AtScopeEnd cleanUp([&] { gm::surface_free(s); });
  const double x = 5, y = 4;
  const std::string shown = drawTextColors(x, y, "ab [$=red]cd\n[$=blue]ef[$=255]gh");
  gm::surface_reset_target();
  EXPECT_EQ(shown, "ab cdefgh");
  EXPECT_EQ(gm::draw_get_colour(), kGreen);

  const double line = gm::string_height("A");
  struct Segment {
    const char* text;
    double left, top, colour;
  };
  // Tags take no width, so "cd" starts right after "ab " with its space, and "gh" right after "ef"
  // on the second line.
  const double abW = gm::string_width("ab "), efW = gm::string_width("ef");
  const Segment segments[] = {
      {"ab ", x, y, kGreen},
      {"cd", x + abW, y, gm::make_color_rgb(227, 60, 60)},
      {"ef", x, y + line, gm::make_color_rgb(78, 187, 239)},
      {"gh", x + efW, y + line, 255},
  };
  const raster::Image& image = pixels(s);
  // inked counts pixels of any shade for each segment, full those that reach the exact colour.
  int inked[4] = {}, full[4] = {};
  for (int py = 0; py < image.height(); ++py) {
    for (int px = 0; px < image.width(); ++px) {
      const Pixel p = image.at(px, py);
      const Rgb c = rgbOf(p);
      if (c.r + c.g + c.b == 0) continue;
      int owner = -1;
      for (int k = 0; k < 4; ++k) {
        const Segment& g = segments[k];
        // The right and bottom edges are excluded, so a pixel on the border of two neighbours
        // belongs to the later one alone.
        if (px >= g.left && px < g.left + gm::string_width(g.text) && py >= g.top && py < g.top + line)
          owner = k;
      }
      // This has to be an ASSERT: with owner still -1 the lines below would index outside the
      // arrays.
      ASSERT_GE(owner, 0) << "ink outside every segment at " << px << "," << py;
      EXPECT_TRUE(shadeOf(p, segments[owner].colour))
          << segments[owner].text << " at " << px << "," << py << ": " << c.r << " " << c.g << " " << c.b;
      ++inked[owner];
      const Rgb want = rgbOf(segments[owner].colour);
      if (c.r == want.r && c.g == want.g && c.b == want.b) ++full[owner];
    }
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_GT(inked[k], 10) << segments[k].text;
    // shadeOf accepts any coverage, so text drawn too faint would pass it; a pixel at full
    // strength rules that out.
    EXPECT_GT(full[k], 0) << segments[k].text;
  }
}

TEST_F(MarkupText, TagTextsGiveTheirColours) {
  gm::assets::add_name("sGreenish", 65280);
  // The bundled tables name their sprites and sounds.
  put(program_ / "Sprites" / "sprites.txt",
      "# index frames w h xo yo name\n735 1 4 4 0 0 spr735\n3 1 4 4 0 0\n");
  // Each table is written before the call that follows it, so that its names are there for the
  // cases below.
  gm::sprites::reset();
  put(program_ / "Sounds" / "sounds.txt", "# index name\n21 snd21\n");
  gm::bundled::loadSounds();
  struct Case {
    const char* tag;
    double colour;
  };
  // A name that matches no asset counts as -1, whose low 24 bits are 16777215, the white expected
  // for "Red" and "-255". The same -1 stands for " 255" in the merge_color case.
  const Case cases[] = {
      {"red", gm::make_color_rgb(227, 60, 60)},
      {"yellow", gm::make_color_rgb(255, 191, 43)},
      {"blue", gm::make_color_rgb(78, 187, 239)},
      {"white", 16777215},
      {"Red", 16777215},   // no colour name, no asset: white
      {"255", 255},        // digits alone
      {"-255", 16777215},  // no longer digits alone: an asset name
      {"sGreenish", 65280},
      {"spr735", 735},  // a sprite of the bundled table, by its name
      {"snd21", 21},    // a sound likewise
      {"rgb(255,191,43)", gm::make_color_rgb(255, 191, 43)},
      {"make_color_rgb(255, 191, 43)", gm::make_color_rgb(255, 191, 43)},
      {"rgb(300,0,0)", 300},  // not clamped
      {"hsv(0,255,255)", gm::make_color_hsv(0, 255, 255)},
      {"make_color_hsv(85, 255, 255)", gm::make_color_hsv(85, 255, 255)},
      {"merge_color(255,16711680, 0.5 )", gm::merge_color(255, 16711680, 0.5)},
      {"merge_color(sGreenish,255,0)", 65280},
      {"merge_color(0, 255,1)", gm::merge_color(0, -1, 1)},  // " 255" is taken as an asset name
      {"", 16777215},                                        // leaves the starting white
      {"rgb(", 0},                                           // no values: read as 0
  };
  const double big = gm::font_add("Font/Sans.ttf", 24, false, false, 32, 127);
  gm::draw_set_font(big);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const double s = blackTarget(60, 60);
    // U+2588 is a solid block, so its middle has full coverage and the colour can be compared
    // exactly, without shadeOf.
    EXPECT_EQ(drawTextColors(4, 4, std::string("[$=") + c.tag + "]\u2588"), "\u2588");
    gm::surface_reset_target();
    const Rgb got =
        rgbOf(pixels(s).at(4 + int(gm::string_width("\u2588") / 2), 4 + int(gm::string_height("A") / 2)));
    // Both sides are cut to bytes, so the unclamped 300 is expected on screen as red 44, green 1.
    const Rgb want = rgbOf(c.colour);
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.b, want.b);
    EXPECT_EQ(gm::draw_get_colour(), kGreen);
    gm::surface_free(s);
  }
}

TEST_F(MarkupText, ResultsWithoutTagsAndLineFeeds) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // Only a tag with its "]" is removed. In the last case the closed tag and the line feed go while
  // "[$=x" stays, which leaves "ab[$=x".
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"[$=red]word", "word"},
      {"[$=red]one\ntwo", "onetwo"},
      {"[$=red]", ""},
      {"[$=red][$=blue]x", "x"},
      {"x[$=red]", "x"},
      {"\nx\n", "x"},
      {"a]b [$x", "a]b [$x"},
      {"[$=u(2,1)]under", "under"},
      {"ab[$=rgb(1,2,3)", "ab[$=rgb(1,2,3)"},  // no "]": plain text, and the call returns
      {"[$=", "[$="},
      {"[$=red]ab\n[$=x", "ab[$=x"},
  };
  const double s = blackTarget(120, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(drawTextColors(0, 0, c.text), c.shown);
    EXPECT_EQ(gm::draw_get_colour(), kGreen);
  }
  gm::surface_reset_target();
  gm::surface_free(s);
}

TEST_F(MarkupText, LineFeedsAndUnclosedTagsKeepTheColourInForce) {
  const double red = gm::make_color_rgb(227, 60, 60), blue = gm::make_color_rgb(78, 187, 239);
  struct Case {
    const char* text;
    double secondLine;
  };
  // The last two cases place an unclosed tag after the block and before the line feed: neither may
  // disturb the colour of the second line.
  const Case cases[] = {
      {"[$=red]a\n\u2588", red},
      {"[$=red]a\n[$=blue]\u2588", blue},
      {"[$=red]a\n\u2588[$=oops", red},
      {"\u2588[$=oops\n\u2588", kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const double s = blackTarget(60, 60);
    drawTextColors(2, 2, c.text);
    gm::surface_reset_target();
    const double line = gm::string_height("A");
    // One and a half line heights below the start is the middle of the second line, inside the
    // solid block.
    const Rgb got = rgbOf(pixels(s).at(2 + int(gm::string_width("\u2588") / 2), 2 + int(line + line / 2)));
    const Rgb want = rgbOf(c.secondLine);
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.b, want.b);
    gm::surface_free(s);
  }
}

TEST_F(MarkupText, UnderlineIsDrawnInTheColourInForce) {
  const double s = blackTarget(80, 40);
  gm::draw_set_colour(255);  // red before the call: the underline's colour
  drawTextColors(2, 2, "[$=u(1,1)]ab");
  gm::surface_reset_target();
  const int lineY = 2 + int(gm::string_height("ab")) + 1;
  const Rgb under = rgbOf(pixels(s).at(2 + int(gm::string_width("ab") / 2), lineY));
  EXPECT_EQ(under.r, 255);
  // Green at 0 tells red from the fixture's green and also from white, which has red 255 too.
  EXPECT_EQ(under.g, 0);
  EXPECT_EQ(gm::draw_get_colour(), 255);
  gm::surface_free(s);
}

TEST(StringExtract, Pieces) {
  EXPECT_EQ(string_extract("1,2,3", ",", 0), "1");
  EXPECT_EQ(string_extract("1,2,3", ",", 2), "3");
  // Two separators in a row enclose an empty piece that still counts, so "3" has index 2 here.
  EXPECT_EQ(string_extract("1,,3", ",", 1), "");
  EXPECT_EQ(string_extract("1,2", ",", 5), "");
  // A text without the separator is a single piece, the whole text.
  EXPECT_EQ(string_extract("abc", ",", 0), "abc");
}

}  // namespace
}  // namespace morvick
