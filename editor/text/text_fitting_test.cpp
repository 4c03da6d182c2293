#include "editor/text/text_fitting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/text/font_choice.h"

#include "editor/text/text_test_support.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

class TextFitting : public testsupport::TextFixture {};

TEST_F(TextFitting, ShortenedToAWidth) {
  const std::string text = "Hello there, world";
  const double w = gm::string_width(text);
  struct Case {
    const char* name;
    double limit;
  };
  const Case cases[] = {{"exactly the width", w}, {"one pixel short", w - 1}, {"half", w / 2}, {"tiny", 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string got = getTextShortened(text, true, c.limit);
    if (c.limit >= w) {
      EXPECT_EQ(got, text);
      continue;
    }
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.substr(got.size() - 3), "...");
    EXPECT_LE(gm::string_width(got), c.limit);
    const std::string kept = got.substr(0, got.size() - 3);
    ASSERT_EQ(text.compare(0, kept.size(), kept), 0);
    // The longest beginning that fits: one more character would not.
    EXPECT_GT(gm::string_width(text.substr(0, kept.size() + 1) + "..."), c.limit);
  }
}

TEST_F(TextFitting, ShortenedKeepsASpaceAtTheCut) {
  EXPECT_EQ(getTextShortened("ab cd", true, gm::string_width("ab ...")), "ab ...");
}

TEST_F(TextFitting, ShortenedToAHeight) {
  EXPECT_EQ(getTextShortened("one\ntwo\nthree", false, gm::string_height("a\nb")), "one\ntwo...");
  EXPECT_EQ(getTextShortened("one\ntwo", false, gm::string_height("a\nb")), "one\ntwo");
}

TEST_F(TextFitting, ShortenedEndsWhenTheDotsAloneDoNotFit) {
  EXPECT_EQ(getTextShortened("Hello", true, 1), "...");
  EXPECT_EQ(getTextShortened("Hello", false, 1), "...");
  EXPECT_EQ(getTextShortened("", true, -1), "...");
}

TEST_F(TextFitting, TrimStartKeepsTheEnd) {
  const gm::Value undefined;
  struct Case {
    const char* name;
    std::string text;
    double maxWidth;
    bool mask;
    std::string kept;
    bool exceeded;
  };
  const Case cases[] = {
      {"empty", "", 50, false, "", false},
      {"fits whole", "abc", gm::string_width("abc"), false, "abc", false},
      {"keeps the end", "abcdef", gm::string_width("def"), false, "def", true},
      {"last character too wide", "abW", 1, false, "", true},
      {"masked", "iiiiii", gm::string_width("***"), true, "***", true},
      {"masked whole", "WW", gm::string_width("**"), true, "**", false},
      {"utf-8 by characters", "ääöö", gm::string_width("öö"), false, "öö", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const gm::Value r = stringTrimStart(c.text, c.maxWidth, undefined, c.mask, true);
    ASSERT_TRUE(r.isStruct());
    EXPECT_EQ(r.member("str"), gm::Value(c.kept));
    EXPECT_EQ(r.member("exceededBounds"), gm::Value(c.exceeded));
    const gm::Value plain = stringTrimStart(c.text, c.maxWidth, undefined, c.mask);
    ASSERT_TRUE(plain.isString());
    EXPECT_EQ(plain.asString(), c.kept);
  }
}

TEST_F(TextFitting, TrimStartMeasuresInTheGivenFontAndRestoresTheCurrentOne) {
  const double big = gm::font_add("Font/Sans.ttf", 30, false, false, 32, 127);
  gm::draw_set_font(big);
  const double limit = gm::string_width("cd");
  gm::draw_set_font(font_);
  EXPECT_EQ(stringTrimStart("abcd", limit, big).asString(), "cd");
  EXPECT_EQ(gm::draw_get_font(), font_);
  // The current font is smaller: more characters fit.
  EXPECT_GT(gm::string_length(stringTrimStart("abcd", limit).asString()), 2);
  EXPECT_EQ(gm::draw_get_font(), font_);
}

// A monospaced face, so that widths count characters.
class TextAuto : public testsupport::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                               program_ / "Font" / "Mono.ttf");
    mono_ = gm::font_add("Font/Mono.ttf", 12, false, false, 32, 127);
    ASSERT_GE(mono_, 0);
    gm::draw_set_font(mono_);
  }
  // The width of n characters.
  static double chars(double n) { return n * gm::string_width("x"); }
  double mono_ = -1;
};

TEST_F(TextAuto, BreaksAtTheLastSpaceOrBeforeTheOverflowingCharacter) {
  struct Case {
    const char* name;
    const char* text;
    double width;  // characters
    bool tags;
    const char* fitted;
  };
  const Case cases[] = {
      {"empty", "", 5, false, ""},
      {"fits", "abc", 5, false, "abc"},
      {"exactly as wide", "abcde", 5, false, "abcde"},
      {"three words", "aa bb cc", 5, false, "aa bb\ncc"},
      {"the overflowing space becomes the break", "abcd efg", 4, false, "abcd\nefg"},
      {"a space at the very end", "abcd ", 4, false, "abcd\n"},
      {"two spaces keep one", "ab  cd", 3, false, "ab \ncd"},
      {"a long word moves, then splits", "ab cdefghij", 4, false, "ab\ncdef\nghij"},
      {"no spaces", "abcdefghij", 4, false, "abcd\nefgh\nij"},
      {"breaks in the text stay", "abc\nabcdef", 4, false, "abc\nabcd\nef"},
      {"a space of an earlier line is not used", "a b\ncdefg", 4, false, "a b\ncdef\ng"},
      {"hash is a character", "ab#cd", 4, false, "ab#c\nd"},
      {"utf-8 by characters", "\u00e9\u00e9\u00e9\u00e9\u00e9", 4, false, "\u00e9\u00e9\u00e9\u00e9\n\u00e9"},
      // Stray continuation bytes are characters of their own, as the
      // runtime's string functions count them.
      {"invalid bytes one by one", "\xa9\xa9\xa9\xa9\xa9", 4, false, "\xa9\xa9\xa9\xa9\n\xa9"},
      {"a complete tag is not measured", "[$=red]abcdef", 4, true, "[$=red]abcd\nef"},
      {"a tag inside a word", "ab[$=1]cd ef", 4, true, "ab[$=1]cd\nef"},
      {"tags measured without the flag", "[$=1]ab", 4, false, "[$=1\n]ab"},
      {"every character wider than the width", "abc", 0, false, "a\nb\nc"},
      {"a negative width ends", "ab c", -1, false, "a\nb\n \nc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(getTextAuto(c.text, chars(c.width), c.tags), c.fitted);
  }
}

TEST_F(TextAuto, ACharacterWiderThanTheWidthStandsAlone) {
  gm::draw_set_font(font_);  // proportional: W is wider than two i
  const double w = gm::string_width("ii");
  ASSERT_GT(gm::string_width("W"), w);
  EXPECT_EQ(getTextAuto("iiWii", w), "ii\nW\nii");
  EXPECT_EQ(getTextAuto("Wii", w), "W\nii");
}

TEST(RemoveColorTags, Cases) {
  const std::pair<const char*, const char*> cases[] = {
      {"a[$=red]b[$=1]c", "abc"}, {"a[$=]b", "ab"},           {"ab[$=red", "ab"}, {"a]b", "a]b"},
      {"[$=a[$=b]c]", "c]"},      {"[$ no tag", "[$ no tag"}, {"", ""},
  };
  for (auto [text, plain] : cases) EXPECT_EQ(removeColorTags(text), plain) << text;
}

TEST_F(TextAuto, DrawnTextsAreTheFittedOnes) {
  const auto picture = [&](const std::function<void()>& draw) {
    const double s = blackTarget(120, 80);
    gm::draw_set_colour(gm::c_white);
    draw();
    gm::surface_reset_target();
    raster::Image image = pixels(s);
    gm::surface_free(s);
    return image;
  };
  const auto same = [](const raster::Image& a, const raster::Image& b) {
    return std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin());
  };
  const double w = chars(2);
  EXPECT_TRUE(same(picture([&] { drawTextAuto(3, 3, "ab cd", w); }),
                   picture([&] { drawTextCustom(3, 3, "ab\ncd"); })));
  // No space breaks, and "#" is a line break for the measure only.
  EXPECT_TRUE(same(picture([&] { drawTextAutoNoSpace(3, 3, "ab c", w); }),
                   picture([&] { drawTextCustom(3, 3, "ab\n c"); })));
  EXPECT_TRUE(same(picture([&] { drawTextAutoNoSpace(3, 3, "ab#cd", w); }),
                   picture([&] { drawTextCustom(3, 3, "ab#cd"); })));
}

}  // namespace
}  // namespace morvick
