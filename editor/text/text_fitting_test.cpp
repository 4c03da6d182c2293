#include "editor/text/text_fitting.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace morvick
