/*
 * Checks the text helpers with tables that run each input through both the start and the end
 * variant, so one row shows a match at one side and none at the other. Letters outside ASCII
 * appear throughout, because the helpers work on bytes and must still keep whole UTF-8 characters.
 */
#include "editor/common/string_helpers.h"

#include <gtest/gtest.h>

namespace morvick {
namespace {

TEST(StringHelpers, TestsAtBothEnds) {
  struct Case {
    const char* text;
    std::initializer_list<std::string_view> candidates;
    bool starts, ends;
  };
  // An empty candidate matches even an empty text, while an empty list of candidates matches
  // nothing. Letter case counts.
  const Case cases[] = {
      {"left_wall", {"left_", "right_"}, true, false},
      {"wall_left", {"x", "_left"}, false, true},
      {"abc", {""}, true, true},
      {"ab", {"abc"}, false, false},
      {"Left_wall", {"left_"}, false, false},
      {"abc", {}, false, false},
      {"", {""}, true, true},
      {"äöü", {"ä", "ü"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(stringStartsWith(c.text, c.candidates), c.starts);
    EXPECT_EQ(stringEndsWith(c.text, c.candidates), c.ends);
  }
}

TEST(StringHelpers, RemoversTakeOffTheFirstMatchOnce) {
  struct Case {
    const char* text;
    std::initializer_list<std::string_view> candidates;
    const char *start, *end;
  };
  // The first match in list order wins, not the longest: "abcd" with "d" before "cd" loses only
  // the "d". A leading empty candidate ends the search with nothing removed.
  const Case cases[] = {
      {"left_left_x", {"left_"}, "left_x", "left_left_x"},
      {"x_up_up", {"_up"}, "x_up_up", "x_up"},
      {"abc", {"", "a", "c"}, "abc", "abc"},
      {"abcd", {"a", "ab"}, "bcd", "abcd"},
      {"abcd", {"d", "cd"}, "abcd", "abc"},
      {"abc", {}, "abc", "abc"},
      {"ab", {"abc"}, "ab", "ab"},
      {"äxä", {"ä"}, "xä", "äx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(stringRemoveSubstringsAtStart(c.text, c.candidates), c.start);
    EXPECT_EQ(stringRemoveSubstringsAtEnd(c.text, c.candidates), c.end);
  }
}

TEST(StringHelpers, CharIsNumberLooksAtTheFirstByteOnly) {
  EXPECT_EQ(zeroStringByte, 48);
  EXPECT_EQ(nineStringByte, 57);
  struct Case {
    gm::Value text;
    bool digit;
  };
  // The number 5 is no string and so fails; the Arabic digit fails because its first UTF-8 byte is
  // outside 48 to 57.
  const Case cases[] = {
      {"0", true},  {"9abc", true}, {"-1", false}, {".5", false},        {" 5", false},
      {"٣", false}, {"", false},    {5, false},    {gm::Value(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(gm::string(c.text));
    EXPECT_EQ(charIsNumber(c.text), c.digit);
  }
}

TEST(StringHelpers, PrintableTextEscapesControlCharacters) {
  EXPECT_EQ(printableText("a\nb\rc\x1b[2J\x7f"), "a\\x0ab\\x0dc\\x1b[2J\\x7f");
  // The length is given because a plain literal would end at the zero byte.
  EXPECT_EQ(printableText(std::string("x\0y", 3)), "x\\x00y");
  EXPECT_EQ(printableText("Über \\ \"q\""), "Über \\ \"q\"");
}

}  // namespace
}  // namespace morvick
