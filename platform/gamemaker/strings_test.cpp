/*
 * Checks the text functions against literal results, mostly on one string that mixes characters of
 * 1 to 4 bytes, so that mistaking bytes for characters changes the outcome. Separate tests cover
 * malformed UTF-8, clamping, search, case mapping, number formatting and filters. Where many
 * inputs share one call, a table of cases is looped over.
 */
#include "platform/gamemaker/strings.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// "é" is 2 bytes, "日" 3, "😀" 4.
constexpr std::string_view kMixed = "aé日😀z";

TEST(StringsTest, LengthsAndPositionsCountCharacters) {
  EXPECT_EQ(string_length(""), 0);
  EXPECT_EQ(string_length(kMixed), 5);
  EXPECT_EQ(string_length("abcdefghijklmnopq"), 17);  // past the 8-byte fast path
  // The 8 letters at each end can be taken as whole words, with the two multi-byte characters
  // between them stepped singly: 8 + 2 + 8.
  EXPECT_EQ(string_length("abcdefghé日jklmnopq"), 18);
  EXPECT_EQ(string_char_at(kMixed, 2), "é");
  EXPECT_EQ(string_char_at(kMixed, 4), "😀");
  EXPECT_EQ(string_char_at(kMixed, 0), "");
  EXPECT_EQ(string_char_at(kMixed, 6), "");
  // Ten characters are skipped as one word of 8 and two single steps, stopping exactly on the é.
  EXPECT_EQ(string_char_at("abcdefghijé", 11), "é");
  EXPECT_EQ(string_ord_at(kMixed, 3), 0x65E5);
  EXPECT_EQ(string_ord_at(kMixed, 4), 0x1F600);
  EXPECT_EQ(string_ord_at(kMixed, 6), -1);
  // Byte positions 2 and 3 are the two halves of é, which is the single character 2.
  EXPECT_EQ(string_byte_at(kMixed, 2), 0xC3);
  EXPECT_EQ(string_byte_at(kMixed, 3), 0xA9);
  EXPECT_EQ(string_byte_at("0", 1), 48);
  EXPECT_EQ(string_byte_at("", 1), 0);
  EXPECT_EQ(ord("日本"), 0x65E5);
  EXPECT_EQ(ord(""), 0);
  EXPECT_EQ(chr(0x65E5), "日");
  EXPECT_EQ(chr(0x1F600), "😀");
  EXPECT_EQ(chr(65), "A");
  EXPECT_EQ(chr(0), "");
  EXPECT_EQ(chr(0xD800), "");
  EXPECT_EQ(chr(0x110000), "");
}

// The literals are split because a hex escape swallows all hex digits that follow it: "\x80b"
// would be read as one escape.
TEST(StringsTest, InvalidUtf8CountsEachBadByteAsOneCharacter) {
  // A stray continuation byte, a truncated 3-byte sequence, an overlong form
  // and a surrogate encoding.
  const std::string bad =
      "a\x80"
      "b\xE6\x97"
      "c\xC0\xAF\xED\xA0\x80";
  EXPECT_EQ(string_length(bad), 11);
  EXPECT_EQ(string_ord_at(bad, 2), 0x80);
  EXPECT_EQ(string_char_at(bad, 5), "\x97");
  EXPECT_EQ(string_pos("c", bad), 6);
  // The two characters skipped are one byte each, so character 3 starts at byte offset 2.
  EXPECT_EQ(string_copy(bad, 3, 100), bad.substr(2));
  // Read as a code, the stray 0xE6 would be a small letter with a capital at 0xC6. It must come
  // through as the same byte.
  EXPECT_EQ(string_upper(bad),
            "A\x80"
            "B\xE6\x97"
            "C\xC0\xAF\xED\xA0\x80");
  // Text cut in the middle of a character.
  EXPECT_EQ(string_length("日本"
                          "\xE6"),
            3);
  // A 4-byte sequence missing its last byte falls apart into three characters.
  EXPECT_EQ(string_char_at("\xF0\x9F\x98", 3), "\x98");
}

TEST(StringsTest, CopyClampsLikeTheRuntime) {
  struct Case {
    double pos, count;
    const char* expected;
  };
  // Moving a low position up to 1 does not shorten the count, so {0, 2} still gives two
  // characters. {2.9, 1.9} truncates to position 2, count 1.
  const Case cases[] = {
      {1, 2, "aé"}, {2, 3, "é日😀"}, {0, 2, "aé"}, {-5, 1, "a"}, {4, 100, "😀z"},
      {5, 1, "z"},  {6, 1, ""},     {3, 0, ""},   {3, -2, ""},  {2.9, 1.9, "é"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(string_copy(kMixed, c.pos, c.count), c.expected) << c.pos << "," << c.count;
  }
  EXPECT_EQ(string_delete(kMixed, 2, 2), "a😀z");
  EXPECT_EQ(string_delete(kMixed, 0, 1), "é日😀z");
  EXPECT_EQ(string_delete(kMixed, 5, 10), "aé日😀");
  EXPECT_EQ(string_insert("XY", kMixed, 3), "aéXY日😀z");
  EXPECT_EQ(string_insert("XY", kMixed, 0), "XYaé日😀z");
  EXPECT_EQ(string_insert("XY", kMixed, 99), "aé日😀zXY");
}

TEST(StringsTest, SearchAndReplace) {
  EXPECT_EQ(string_pos("日", kMixed), 3);
  EXPECT_EQ(string_pos("z", kMixed), 5);
  EXPECT_EQ(string_pos("Z", kMixed), 0);  // case-sensitive
  EXPECT_EQ(string_pos("", kMixed), 0);
  EXPECT_EQ(string_pos("\n", "ab\ncd\n"), 3);
  EXPECT_EQ(string_count("\n", "ab\ncd\n"), 2);
  EXPECT_EQ(string_count("aa", "aaaaa"), 2);  // non-overlapping
  EXPECT_EQ(string_count("", "abc"), 0);
  // A search text that is the tail bytes of a character never matches inside it.
  EXPECT_EQ(string_pos("\xA9", "é\xA9"), 2);

  EXPECT_EQ(string_replace("<NAME> and <NAME>", "<NAME>", "Ann"), "Ann and <NAME>");
  EXPECT_EQ(string_replace_all("<NAME> and <NAME>", "<NAME>", "Ann"), "Ann and Ann");
  EXPECT_EQ(string_replace("no tag", "<NAME>", "Ann"), "no tag");
  // Would never finish if inserted text were searched again.
  EXPECT_EQ(string_replace_all("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(string_replace_all("abc", "", "x"), "abc");
  EXPECT_EQ(string_replace("日日", "日", "é"), "é日");
}

TEST(StringsTest, CaseMapping) {
  struct Case {
    const char* lower;
    const char* upper;
  };
  const Case cases[] = {
      {"crystal zone 9", "CRYSTAL ZONE 9"},
      {"äöüéàçñ", "ÄÖÜÉÀÇÑ"},
      {"zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
      {"привет, ёж", "ПРИВЕТ, ЁЖ"},
      {"αβγ ωσ", "ΑΒΓ ΩΣ"},
      {"日本語", "日本語"},
  };
  // Each pair is checked both ways, so the table can hold only letters that survive the round
  // trip.
  for (const auto& c : cases) {
    EXPECT_EQ(string_upper(c.lower), c.upper);
    EXPECT_EQ(string_lower(c.upper), c.lower);
  }
  // Kept out of the table because lowering the result would turn the final ς into σ.
  EXPECT_EQ(string_upper("straße ÿ ς"), "STRAßE Ÿ Σ");
}

TEST(StringsTest, Format) {
  struct Case {
    double value, total, decimals;
    const char* expected;
  };
  // A negative total acts as 0, a minus sign uses up one of the integer places, and 123456 shows
  // that a total too small does not cut digits. With 0 decimals no column is set aside for the
  // point, so 7.6 fills 3 columns.
  const Case cases[] = {
      {-1.0 / 3, 0, 1, "-0.3"}, {0, 0, 1, "0.0"},          {-0.0, 0, 1, "0.0"}, {9.9, 0, 1, "9.9"},
      {1.5, 0, 1, "1.5"},       {-1.0 / 3, -1, 1, "-0.3"}, {10, -1, 1, "10.0"}, {1.25, 4, 2, "   1.25"},
      {-3.5, 5, 1, "   -3.5"},  {123456, 2, 0, "123456"},  {7.6, 3, 0, "  8"},  {2.5, 0, 3, "2.500"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(string_format(c.value, c.total, c.decimals), c.expected) << c.value << "," << c.total;
  }
}

TEST(StringsTest, FiltersAndRepeat) {
  // Neither byte of é passes the ASCII filter, so no broken half is left behind.
  EXPECT_EQ(string_digits("a1b2é3"), "123");
  EXPECT_EQ(string_letters("a1B2é3"), "aB");
  EXPECT_EQ(string_lettersdigits("a1 B-2é"), "a1B2");
  EXPECT_EQ(string_repeat("日a", 3), "日a日a日a");
  EXPECT_EQ(string_repeat("x", 0), "");
  EXPECT_EQ(string_repeat("x", -2), "");
}

}  // namespace
}  // namespace gm
