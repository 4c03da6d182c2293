// Text functions of the editor's runtime. Texts are UTF-8; lengths and
// positions count characters and start at 1, and position 0 means "absent".
// Only string_byte_at counts bytes. A byte that does not start a valid UTF-8
// sequence counts as one character whose code is the byte's value, so no
// text, however malformed, can make these functions fail.
//
// Numbers go in and come out as doubles, as in the editor's scripts:
// positions and counts are truncated toward zero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gm {

// Number of characters.
double string_length(std::string_view s);

// `count` characters from position `pos`. Positions below 1 count as 1; a
// count past the end stops at the end; a count of 0 or less gives "".
std::string string_copy(std::string_view s, double pos, double count);

// The character at `pos`, or "" when there is none.
std::string string_char_at(std::string_view s, double pos);

// Code of the character at `pos`, or -1 when there is none.
double string_ord_at(std::string_view s, double pos);

// Value of the byte at byte position `pos` (from 1), or 0 when there is none.
double string_byte_at(std::string_view s, double pos);

// Position of the first occurrence of `sub` in `s` (exact, case-sensitive),
// 0 when absent or when `sub` is empty.
double string_pos(std::string_view sub, std::string_view s);

// Number of non-overlapping occurrences of `sub` in `s`; 0 for an empty `sub`.
double string_count(std::string_view sub, std::string_view s);

// Case mapping of ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic
// letters; other characters pass through.
std::string string_upper(std::string_view s);
std::string string_lower(std::string_view s);

// The first occurrence only / every non-overlapping occurrence, left to right.
std::string string_replace(std::string_view s, std::string_view sub, std::string_view replacement);
std::string string_replace_all(std::string_view s, std::string_view sub, std::string_view replacement);

// `count` characters removed from position `pos`, clamped as string_copy.
std::string string_delete(std::string_view s, double pos, double count);

// `sub` inserted before the character at `pos`; positions below 1 insert at
// the start, positions past the end append.
std::string string_insert(std::string_view sub, std::string_view s, double pos);

// Fixed point with `decimals` digits after the point, padded on the left with
// blanks to `total` integer places (plus the point and decimals). A total of
// 0 or less adds no blanks: string_format(-1.0 / 3, 0, 1) is "-0.3".
std::string string_format(double value, double total, double decimals);

// Only the ASCII digits / letters / both, in order.
std::string string_digits(std::string_view s);
std::string string_letters(std::string_view s);
std::string string_lettersdigits(std::string_view s);

// `s` repeated `count` times ("" for a count of 0 or less).
std::string string_repeat(std::string_view s, double count);

// The character of a code point ("" for 0, negative codes, surrogates and
// codes past U+10FFFF).
std::string chr(double code);

// Code of the first character, 0 for "".
double ord(std::string_view s);

namespace utf8 {

// Decodes the character at byte offset `i` (i < s.size()), stores its code
// and returns its length in bytes (1 for a byte that starts no valid
// sequence).
inline std::size_t decode(std::string_view s, std::size_t i, char32_t& code) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + i;
  const std::size_t left = s.size() - i;
  const unsigned b0 = p[0];
  if (b0 < 0x80) {
    code = b0;
    return 1;
  }
  auto cont = [&](std::size_t k) { return k < left && (p[k] & 0xC0) == 0x80; };
  if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
    code = ((b0 & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    return 2;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
    // Reject overlong forms and surrogates.
    if ((b0 == 0xE0 && p[1] < 0xA0) || (b0 == 0xED && p[1] > 0x9F)) {
      code = b0;
      return 1;
    }
    code = ((b0 & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    if ((b0 == 0xF0 && p[1] < 0x90) || (b0 == 0xF4 && p[1] > 0x8F)) {
      code = b0;
      return 1;
    }
    code = ((b0 & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
    return 4;
  }
  code = b0;
  return 1;
}

// Length in bytes of the character at byte offset `i` (i < s.size()).
inline std::size_t charLength(std::string_view s, std::size_t i) {
  if (static_cast<unsigned char>(s[i]) < 0x80) return 1;
  char32_t unused;
  return decode(s, i, unused);
}

// Byte offset of the character `index` (counted from 0), or s.size() when
// the text has no more characters than that.
std::size_t offsetOf(std::string_view s, std::size_t index);

// Appends the UTF-8 form of a valid code point.
void append(std::string& out, char32_t code);

}  // namespace utf8

}  // namespace gm
