/*
 * The outline geometry and the label anchors are checked as plain numbers, the drawing itself by
 * reading pixels and sizes of real surfaces. Tests that make surfaces free them again, partly
 * through scope guards, because the handles are shared and one test counts the live ones. Where
 * drawing state must come back, it is first set to values that differ from the expected end state.
 */
#include "editor/text/outlined_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editor/text/language.h"
#include "editor/text/text_test_support.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using raster::Pixel;
constexpr double kRedColour = 255, kLimeColour = 65280;

TEST(OutlineOffsets, CopiesSpreadAroundTheCircle) {
  using Offsets = std::vector<std::pair<double, double>>;
  // The steps are 0, 90, 180 and 270 degrees. With y pointing down, 90 degrees is up on screen,
  // hence (0, -1).
  EXPECT_EQ(outlineOffsets(1, 4), (Offsets{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}));
  const Offsets eight = outlineOffsets(2, 8);
  ASSERT_EQ(eight.size(), 8u);
  // The second of eight copies is at 45 degrees, and 2 * cos 45 is about 1.41421.
  EXPECT_NEAR(eight[1].first, 1.41421, 1e-4);
  EXPECT_NEAR(eight[1].second, -1.41421, 1e-4);
  EXPECT_EQ(eight[2], std::make_pair(0.0, -2.0));
  // Whole counts give exactly that many copies, even where the added steps
  // fall short of 360 by a rounding error.
  for (double n : {1.0, 3.0, 13.0, 19.0, 25.0, 27.0, 28.0, 29.0, 100.0})
    EXPECT_EQ(outlineOffsets(2, n).size(), static_cast<std::size_t>(n)) << n;
  EXPECT_EQ(outlineOffsets(2, 2.5).size(), 3u);  // 0, 144 and 288 degrees
  // At distance 0 the copies coincide but are not merged: six are asked for and six come back.
  EXPECT_EQ(outlineOffsets(0, 6), Offsets(6, {0, 0}));
  // Counts that make no step forward end after the copy at angle 0.
  for (double n : {0.0, -3.0, std::nan("")}) EXPECT_EQ(outlineOffsets(2, n), (Offsets{{2, 0}})) << n;
}

class OutlinedText : public testsupport::TextFixture {
 protected:
  static constexpr Pixel kRed = raster::rgba(255, 0, 0), kWhite = raster::rgba(255, 255, 255);
  // Only exact matches count, so the blended pixels at glyph edges are left out.
  static int count(const raster::Image& image, Pixel p) {
    return static_cast<int>(std::count(image.pixels().begin(), image.pixels().end(), p));
  }
  static std::size_t liveSurfaces() {
    std::size_t n = 0;
    // A null entry is a handle without a surface, so the size of the list would overstate the
    // number alive.
    for (const auto& s : gm::graphics::state().surfaces) n += s != nullptr;
    return n;
  }
};

TEST_F(OutlinedText, OutlineInItsColourTextInTheCallersColour) {
  const double s = blackTarget(40, 30);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  // The fraction must be cut off: 255.7 has to draw as 255, or the exact match with kRed would not
  // hold.
  drawTextOutline(10, 6, "I", kRedColour + 0.7, 2, 8);
  gm::surface_reset_target();
  EXPECT_EQ(gm::draw_get_colour(), gm::c_white);
  const raster::Image& image = pixels(s);
  EXPECT_GT(count(image, kWhite), 0);
  EXPECT_GT(count(image, kRed), 0);
  // Each fully white pixel of the stem has red beside it, two pixels out.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 2; x < image.width(); ++x)
      if (image.at(x, y) == kWhite && image.at(x - 1, y) != kWhite) {
        // The copy at 180 degrees is the text moved two pixels left, so a white pixel at x has its
        // red twin at x - 2.
        EXPECT_EQ(image.at(x - 2, y), kRed) << x << "," << y;
      }
}

TEST_F(OutlinedText, LabelSurfacesAreTheTextPlusTheOutline) {
  gm::draw_set_colour(kLimeColour);
  // Neither alignment is 0, so the zeros expected at the end show that the call itself changed
  // them.
  gm::draw_set_halign(1);
  gm::draw_set_valign(2);
  const double before = gm::draw_get_font();
  const gm::Value texts = gm::Value::array({"Ab", "Longer label", ""});
  const gm::Value surfaces = createOutlinedTextSurfaces(texts, 2, 8, font_, gm::c_white, kRedColour);
  // Runs also when the length check below fails and leaves the test.
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (const gm::Value& s : surfaces.elements()) gm::surface_free(s.asReal());
  });
  ASSERT_EQ(surfaces.arrayLength(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const double s = surfaces.at(i).asReal();
    const std::string t = texts.at(i).asString();
    // An outline of 2 on both sides adds 4. The empty text still gets a surface, made of the
    // margin alone.
    EXPECT_EQ(gm::surface_get_width(s), gm::string_width(t) + 4) << t;
    EXPECT_EQ(gm::surface_get_height(s), gm::string_height(t) + 4) << t;
  }
  const raster::Image& label = pixels(surfaces.at(std::size_t{0}).asReal());
  EXPECT_EQ(label.at(0, 0), 0u);  // untouched pixels stay transparent
  EXPECT_GT(count(label, kWhite), 0);
  EXPECT_GT(count(label, kRed), 0);
  // The caller's font and colour come back; the alignment is left and top.
  EXPECT_EQ(gm::draw_get_font(), before);
  EXPECT_EQ(gm::draw_get_colour(), kLimeColour);
  EXPECT_EQ(gm::draw_get_halign(), 0);
  EXPECT_EQ(gm::draw_get_valign(), 0);
  // Each label was a draw target for a while; the last one must not remain so.
  EXPECT_EQ(gm::surface_get_target(), gm::application_surface);
}

TEST(LabelAnchor, TheCentreRoundsTheWholeSumToTheEvenPixel) {
  struct Case {
    double align, outline, size, anchor;
  };
  // Halves go to the even neighbour: 2 + 18.5 = 20.5 and 2 + 17.5 = 19.5 both give 20, while 3 + 2
  // = 5 needs no rounding. Alignments 7 and -1 behave like 0.
  const Case cases[] = {
      {1, 2, 37, 20},                // 20.5
      {1, 2, 35, 20},                // 19.5
      {1, 1, 37, 20},                // 19.5
      {1, 3, 5, 6},                  // 5.5
      {1, 3, 4, 5},   {1, 0, 3, 2},  // 1.5
      {0, 2, 37, 2},  {2, 2, 37, 39}, {7, 2, 37, 2}, {-1, 3, 5, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(labelAnchor(c.align, c.outline, c.size), c.anchor)
        << c.align << " " << c.outline << " " << c.size;
}

TEST_F(OutlinedText, AnchorsFollowTheAlignment) {
  // One copy at distance 0 and the text: the drawing lies where the anchor
  // puts it, so the first inked column and row tell the anchor.
  const auto inkBox = [](double s) {
    const raster::Image& image = pixels(s);
    // The box starts inside out, so the first inked pixel sets all four edges; a blank image would
    // keep right and bottom at -1.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.at(x, y) != 0) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return std::array<int, 4>{left, top, right, bottom};
  };
  // Odd and even sizes, odd and even outline widths.
  for (const char* text : {"H", "Hi", "Wide label"}) {
    for (double outline : {1.0, 2.0, 3.0}) {
      SCOPED_TRACE(std::string(text) + " outline " + std::to_string(outline));
      const gm::Value texts = gm::Value::array({text});
      const double w = gm::string_width(text), h = gm::string_height(text);
      // Quality 1 gives a single copy at angle 0, to the right of the text by the outline width.
      // That shift is the same for every alignment, so comparing boxes shows the anchors alone.
      // Both colours are white because the box only asks whether a pixel is inked.
      const gm::Value plain = createOutlinedTextSurfaces(texts, outline, 1, font_, gm::c_white, gm::c_white);
      const auto box = inkBox(plain.at(std::size_t{0}).asReal());
      // Text ending at size + outline starts at outline again, and 7 counts as 0, so only the
      // centred label can move.
      for (double align : {1.0, 2.0, 7.0}) {
        SCOPED_TRACE(align);
        const gm::Value s =
            createOutlinedTextSurfaces(texts, outline, 1, font_, gm::c_white, gm::c_white, align, align);
        // Text drawn centred at x starts at x - floor(w / 2), so a centred
        // label lies as far right of the top-left one as its rounded anchor
        // lies beyond outline + floor(w / 2).
        const int dx =
            align == 1 ? static_cast<int>(labelAnchor(1, outline, w) - outline - std::floor(w / 2)) : 0;
        // For outline 1 and height 37 the anchor is 20, and 20 - 1 - 18 moves the label down by 1.
        const int dy =
            align == 1 ? static_cast<int>(labelAnchor(1, outline, h) - outline - std::floor(h / 2)) : 0;
        const auto got = inkBox(s.at(std::size_t{0}).asReal());
        EXPECT_EQ(got, (std::array<int, 4>{box[0] + dx, box[1] + dy, box[2] + dx, box[3] + dy}));
        gm::surface_free(s.at(std::size_t{0}).asReal());
      }
      gm::surface_free(plain.at(std::size_t{0}).asReal());
    }
  }
  // No texts give an empty array, so there is nothing to free here.
  EXPECT_TRUE(createOutlinedTextSurfaces(gm::Value::array(), 2, 8, font_, 0, 0).arrayLength() == 0);
}

TEST_F(OutlinedText, ANonASCIILabelIsMeasuredInTheCJKFontOfItsTier) {
  std::filesystem::copy_file("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", program_ / "Font" / "Cjk.ttc");
  const double cjk = gm::font_add("Font/Cjk.ttc", 20, false, false, 32, 127);
  // textState outlives the test, so the values changed below are noted here and put back by the
  // guard.
  const double savedFont = textState.font, savedCJK = textState.fontCJK, savedLanguage = textState.language;
  textState.font = font_;
  textState.fontCJK = cjk;
  textState.language = 0;
  const gm::Value surfaces = createOutlinedTextSurfaces(gm::Value::array({"\u65e5\u672c", "ab"}), 2, 8,
                                                        textState.font, gm::c_white, 0);
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (const gm::Value& s : surfaces.elements()) gm::surface_free(s.asReal());
    textState.font = savedFont;
    textState.fontCJK = savedCJK;
    textState.language = savedLanguage;
    // The font is deleted after textState has its old fonts back, so the state does not go on
    // naming a deleted one.
    gm::font_delete(cjk);
  });
  gm::draw_set_font(cjk);
  const double cjkWide = gm::string_width("\u65e5\u672c"), abInCJK = gm::string_width("ab");
  gm::draw_set_font(font_);
  const double abInFont = gm::string_width("ab");
  // If "ab" were equally wide in both fonts, the last check could not tell which one measured it.
  ASSERT_NE(abInCJK, abInFont);
  EXPECT_EQ(gm::surface_get_width(surfaces.at(std::size_t{0}).asReal()), cjkWide + 4);
  // The second label follows the CJK one, so this also shows that the font chosen for a text does
  // not carry over.
  EXPECT_EQ(gm::surface_get_width(surfaces.at(std::size_t{1}).asReal()), abInFont + 4);
}

TEST_F(OutlinedText, SavedLabelsKeepTheFirstSurfaceOfAText) {
  const double map = gm::ds_map_create();
  // Counted before the call, so that only surfaces left over by it show up as a difference.
  const std::size_t live = liveSurfaces();
  // Surfaces take the lowest free handles in turn: the first one made gets
  // the handle a probe just freed.
  const double firstMade = gm::surface_create(1, 1);
  gm::surface_free(firstMade);
  saveOutlinedTextSurfaces(gm::Value::array({"One", "Two", "One"}), map, 2, 8, font_, gm::c_white, 0);
  EXPECT_EQ(gm::ds_map_size(map), 2);
  // Three surfaces are made and the one for the second "One" is freed, which leaves two more than
  // before.
  EXPECT_EQ(liveSurfaces(), live + 2);
  const gm::Value one = gm::ds_map_find_value(map, "One");
  // The handle proves that the first "One" was kept; the size of the map alone would not tell it
  // from the second.
  EXPECT_EQ(one, gm::Value(firstMade));
  EXPECT_TRUE(gm::surface_exists(firstMade));
  saveOutlinedTextSurfaces(gm::Value::array({"One"}), map, 2, 8, font_, gm::c_white, 0);
  EXPECT_EQ(gm::ds_map_find_value(map, "One"), one);
  // The second call makes a surface for "One" and frees it again, so the count stays the same.
  EXPECT_EQ(liveSurfaces(), live + 2);
  gm::surface_free(one.asReal());
  // The map holds handles only and destroying it frees no surface, so they are freed first, while
  // the handle of "Two" can still be looked up.
  gm::surface_free(gm::ds_map_find_value(map, "Two").asReal());
  gm::ds_map_destroy(map);
}

}  // namespace
}  // namespace morvick
