/*
 * Checks the choice of font by the handle that is current afterwards, and the drawing of text by
 * comparing pictures. For a picture, drawTextCustom and a plain draw call with hand-computed
 * placement each draw on a fresh surface, and the two images must be equal. The fixture supplies
 * real font files, since widths, heights and pixels all depend on loaded glyphs. Font, alignment
 * and language are global, so each case sets them anew.
 */
#include "editor/text/font_choice.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/text/language.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/window.h"

namespace morvick {
namespace {

constexpr double kTop = 0, kMiddle = 1;

class FontChoiceTest : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    gm::windowing::reset(nullptr);
    gm::graphics::reset(64, 64);
    // Fonts installed on the system are copied under the file names the editor uses. They must
    // exist at these paths: copy_file throws when the source is missing, and the tests then fail
    // in SetUp.
    const std::pair<const char*, const char*> faces[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Prototype_Kelt.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "Mont-Heavy.ttf"},
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "SourceHanSans-Medium.ttc"},
    };
    std::filesystem::create_directories(program_ / "Font");
    for (auto [from, to] : faces) std::filesystem::copy_file(from, program_ / "Font" / to);
    // Comes after the copies, because this call initialises the fonts from the files.
    useLanguage(0);
  }
  void TearDown() override {
    useLanguage(0);
    for (double f :
         {textState.font, textState.fontSmall, textState.fontMid, textState.fontBig, textState.fontGiant,
          textState.fontBold, textState.fontBoldSmall, textState.fontBoldMid, textState.fontBoldBig,
          textState.fontBoldGiant, textState.fontCJK, textState.fontCJKSmall, textState.fontCJKMid,
          textState.fontCJKBig, textState.fontCJKGiant})
      gm::font_delete(f);
    // The fonts have just been deleted, so the flag is cleared with them before another test
    // initialises fonts.
    textState.setFont = false;
    gm::draw_set_valign(kTop);
    gm::graphics::reset(1, 1);
    gm::windowing::reset(nullptr);
    SandboxTest::TearDown();
  }
  // The language is set first, since initFont runs for the language then current.
  static void useLanguage(double l) {
    textState.language = l;
    initFont();
  }
  // The picture that drawing makes on a fresh 200 x 200 surface.
  static raster::Image picture(const std::function<void()>& draw) {
    // Font and vertical alignment are not touched here, so whatever the caller has made current
    // takes part in the picture.
    const double s = gm::surface_create(200, 200);
    gm::surface_set_target(s);
    gm::draw_clear_alpha(gm::c_black, 0);
    gm::draw_set_colour(gm::c_white);
    draw();
    gm::surface_reset_target();
    // The image is copied out before the surface that holds it is freed.
    raster::Image image = gm::graphics::surface(s)->image;
    gm::surface_free(s);
    return image;
  }
};

TEST_F(FontChoiceTest, NonASCIIMeansACodeAbove255) {
  // The limit lies between U+00FF, which is 255 and passes as plain, and U+0100, which is 256. In
  // the last case the sequence is cut short, so its bytes count singly as 230 and 151, both below
  // the limit.
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"plain", false},
      {"caf\u00e9", false},
      {"\u00ff", false},
      {"\u0100", true},
      {"za\u017c\u00f3\u0142\u0107", true},
      {"abc\u65e5", true},
      // A byte that starts no valid sequence is a character of its own value.
      {"\xFF", false},
      {"\xE6", false},
      {"a\xE6\x97", false},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(stringContainsNonASCII(text), expected) << text;
}

TEST_F(FontChoiceTest, SetFontAuto) {
  struct Case {
    const char* name;
    double language;
    // A pointer, because the handle is read only after useLanguage has run for the case and may
    // have changed by then.
    double* given;
    const char* text;
    double* current;  // null: the font current before stays
    gm::Value result;
  };
  const Case cases[] = {
      {"Latin, Japanese text", 0, &textState.fontBoldBig, "\u65e5\u672c", &textState.fontCJKBig, true},
      {"Latin, plain text", 0, &textState.fontBoldBig, "Hello", &textState.fontBoldBig, false},
      {"Latin, regular to CJK", 0, &textState.font, "\u65e5", &textState.fontCJK, true},
      {"Latin, accented text", 0, &textState.fontSmall, "caf\u00e9", &textState.fontSmall, false},
      {"Latin, CJK font has no counterpart", 0, &textState.fontCJK, "\u65e5", nullptr, gm::Value()},
      {"Japanese, plain text", 8, &textState.fontBold, "Hello", &textState.fontBold, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useLanguage(c.language);
    // None of the cases passes this font, so finding it still current proves that nothing was set,
    // and finding another proves that something was.
    gm::draw_set_font(textState.fontGiant);
    const gm::Value result = setFontAuto(*c.given, c.text);
    EXPECT_EQ(gm::draw_get_font(), c.current ? *c.current : textState.fontGiant);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(FontChoiceTest, SetFontAutoSize) {
  gm::draw_set_font(textState.fontBold);
  // Measured in the first font, the one the function compares with the limit.
  const double width = gm::string_width("Some text");
  // The exact width still fits; one less is the first limit that brings the smaller font.
  const std::tuple<double, double, bool> cases[] = {{width, textState.fontBold, false},
                                                    {width + 1, textState.fontBold, false},
                                                    {width - 1, textState.fontBoldSmall, true}};
  for (auto [limit, expected, result] : cases) {
    EXPECT_EQ(setFontAutoSize(textState.fontBold, textState.fontBoldSmall, "Some text", limit), result)
        << limit;
    EXPECT_EQ(gm::draw_get_font(), expected);
  }
}

TEST_F(FontChoiceTest, DrawTextCustom) {
  // The first drawing case relies on this size: half of 23 rounds to 12, which gives its literal
  // 88 for a y of 100.
  EXPECT_EQ(gm::font_get_size(textState.fontBoldGiant), 23);
  struct Case {
    const char* name;
    double language;
    double* f;
    double valign;
    const char* text;
    std::function<void()> expected;  // drawn with the same font current
  };
  // Called while the expected picture is drawn, so it measures "M" in the font of that case.
  auto cjkSep = [] { return gm::string_height("M") - 5; };
  const Case cases[] = {
      {"bold centred: top-aligned 12 higher", 0, &textState.fontBoldGiant, kMiddle, "Ag",
       [] {
         gm::draw_set_valign(kTop);
         gm::draw_text(20, 88, "Ag");
       }},
      {"bold centred, two lines: half a line more", 0, &textState.fontBold, kMiddle, "Ag\nBh",
       [] {
         // 12 is the size of the bold font, and the one line feed adds half the height of "M".
         const double r = gm::round(12.0 / 2 + gm::string_height("M") / 2);
         gm::draw_set_valign(kTop);
         gm::draw_text(20, 100 - r, "Ag\nBh");
       }},
      {"bold top-aligned: unchanged", 0, &textState.fontBold, kTop, "Ag",
       [] { gm::draw_text(20, 100, "Ag"); }},
      {"regular centred: unchanged", 0, &textState.font, kMiddle, "Ag", [] { gm::draw_text(20, 100, "Ag"); }},
      {"CJK centred, one line", 0, &textState.fontCJK, kMiddle, "Ag", [] { gm::draw_text(20, 100, "Ag"); }},
      {"CJK centred, two lines: tighter lines", 0, &textState.fontCJK, kMiddle, "Ag\nBh",
       [&] { gm::draw_text_ext(20, 100, "Ag\nBh", cjkSep(), -1); }},
      {"CJK top-aligned", 0, &textState.fontCJKBig, kTop, "Ag",
       [&] { gm::draw_text_ext(20, 100, "Ag", cjkSep(), -1); }},
      {"Chinese, any font: CJK rules", 7, &textState.fontBold, kTop, "Ag\nBh",
       [&] { gm::draw_text_ext(20, 100, "Ag\nBh", cjkSep(), -1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useLanguage(c.language);
    // Set after useLanguage, which runs initFont and could leave another font current or change
    // the handle.
    gm::draw_set_font(*c.f);
    gm::draw_set_valign(c.valign);
    const raster::Image got = picture([&] { drawTextCustom(20, 100, c.text); });
    // drawTextCustom switches to top alignment for centred bold text and has to put the caller's
    // alignment back.
    EXPECT_EQ(gm::draw_get_valign(), c.valign);
    EXPECT_EQ(gm::draw_get_font(), *c.f);
    // Both pictures start from the same alignment even if the check above has failed.
    gm::draw_set_valign(c.valign);
    const raster::Image want = picture(c.expected);
    // Some of the expected drawings set the alignment to top themselves, so it is put back once
    // more.
    gm::draw_set_valign(c.valign);
    EXPECT_TRUE(got == want);
    // Two empty pictures would also be equal, so the result is compared with a blank surface too.
    EXPECT_FALSE(got == picture([] {}));  // something was drawn
  }
}

}  // namespace
}  // namespace morvick
