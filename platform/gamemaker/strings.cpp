/*
 * Turns one-based character positions into byte offsets of a UTF-8 text, then slices, searches or
 * rebuilds it. Position arguments pass through whole, and utf8::offsetOf walks to the byte where
 * the character starts. Copy and delete share charRange, search and replace share findAligned, and
 * the case functions run a per-character table through mapChars. Nothing is kept between calls,
 * and each result is a fresh string or number.
 */
#include "platform/gamemaker/strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace gm {

namespace {

// Positions and counts arrive as doubles; whole characters are meant.
std::int64_t whole(double d) {
  // NaN is the one value unequal to itself. It becomes 0 here because casting it to an integer is
  // undefined, as is casting a double beyond the 64-bit range.
  if (!(d == d)) return 0;
  // The bound lies below 2^53, so whole doubles inside it are exact, and callers can subtract 1
  // from the result without overflow.
  if (d > 9e15) return 9'000'000'000'000'000;
  if (d < -9e15) return -9'000'000'000'000'000;
  return static_cast<std::int64_t>(d);
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Whether the 8 bytes at `p` are all ASCII.
bool asciiWord(const char* p) {
  std::uint64_t w;
  // A copy rather than a pointer cast, because `p` may be unaligned.
  std::memcpy(&w, p, sizeof w);
  // UTF-8 sets the top bit in the bytes of non-ASCII characters and leaves it clear in ASCII, so
  // byte order does not matter.
  return (w & kHighBits) == 0;
}

// The first occurrence of `sub` at or after byte `from` (a character start)
// that begins on a character start. `chars` is the number of characters
// before `from` on entry and before the match on return.
std::size_t findAligned(std::string_view s, std::string_view sub, std::size_t from, std::size_t& chars) {
  while (true) {
    const std::size_t f = s.find(sub, from);
    // On this exit `chars` is not brought up to the end of the text, so callers must test for npos
    // before using it.
    if (f == std::string_view::npos) return f;
    std::size_t i = from;
    // Steps whole characters until the byte match is reached or passed. Searching "é\xA9" for
    // "\xA9" first hits byte 1, inside é; the walk lands on byte 2, and the next search matches
    // there with chars = 1.
    while (i < f) {
      i += utf8::charLength(s, i);
      ++chars;
    }
    if (i == f) return f;
    // The match began inside a multi-byte character: search on after it.
    from = i;
  }
}

// Byte range [begin, end) of `count` characters from character `start`.
std::pair<std::size_t, std::size_t> charRange(std::string_view s, double pos, double count) {
  const std::int64_t p = std::max<std::int64_t>(whole(pos), 1);
  const std::int64_t n = whole(count);
  const std::size_t begin = utf8::offsetOf(s, static_cast<std::size_t>(p - 1));
  // Must come before the cast below, where a negative count would turn into a huge one and take
  // the rest of the text.
  if (n <= 0) return {begin, begin};
  // For "aé日😀z", pos 2 and count 2, begin is 1 and the two characters take 2 + 3 bytes, giving {1,
  // 6}.
  return {begin, begin + utf8::offsetOf(s.substr(begin), static_cast<std::size_t>(n))};
}

char32_t upperOf(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (c < 0x100) {
    // 0xF7 is the division sign, not a letter. ß (0xDF) lies below the range and stays as it is,
    // having no single-character capital here.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    return c;
  }
  if (c < 0x180) {
    // Tested before the pair rule, which would clear the low bit and give 0x130, the dotted
    // capital.
    if (c == 0x131) return 'I';
    // In these blocks the capital is even and its small letter is the next odd code: 0x105 becomes
    // 0x104.
    if ((c >= 0x100 && c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177)) return c & ~1u;
    // Here the capital is odd, so the parity flips: 0x142 becomes 0x141. 0x138 and 0x149 sit
    // between the blocks and stay unchanged.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1u) ? c : c - 1;
    return c;
  }
  if (c >= 0x3AC && c <= 0x3CE) {
    if (c == 0x3AC) return 0x386;
    if (c <= 0x3AF) return c - 0x25;
    // Final sigma shares its capital with 0x3C3. The plain offset below would give 0x3A2, which is
    // no letter.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c == 0x3CC) return 0x38C;
    if (c >= 0x3CD) return c - 0x3F;
    return c;
  }
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) return c & ~1u;
  if (c >= 0x4C1 && c <= 0x4CE) return (c & 1u) ? c : c - 1;
  if (c == 0x4CF) return 0x4C0;
  return c;
}

// Not an exact inverse of upperOf: ς goes up to Σ and comes down as σ, and 0x130 comes down as a
// plain i, whose capital is I.
char32_t lowerOf(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (c < 0x100) return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : c;
  if (c < 0x180) {
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    if ((c >= 0x100 && c <= 0x137 && c != 0x131) || (c >= 0x14A && c <= 0x177)) return c | 1u;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1u) ? c + 1 : c;
    return c;
  }
  if (c >= 0x386 && c <= 0x3AB) {
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    // 0x3A2 is left out because adding 0x20 would make it a final sigma.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    return c;
  }
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) return c | 1u;
  if (c >= 0x4C1 && c <= 0x4CE) return (c & 1u) ? c + 1 : c;
  if (c == 0x4C0) return 0x4CF;
  return c;
}

template <typename Map>
std::string mapChars(std::string_view s, Map map) {
  std::string out;
  // The size of the input is enough, since the case tables keep a character's byte length or
  // shorten it, as with 0x131 (2 bytes) to I (1 byte).
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += static_cast<char>(map(b));
      ++i;
      continue;
    }
    char32_t code;
    const std::size_t n = utf8::decode(s, i, code);
    // At this point a length of 1 means a byte that starts no valid sequence. Its code is the
    // byte's value, so a lone 0xE9 would otherwise be mapped like é and written out as two bytes.
    const char32_t mapped = n == 1 ? code : map(code);
    // Undecodable bytes and unchanged characters are copied as they are.
    if (mapped == code) {
      out.append(s.data() + i, n);
    } else {
      utf8::append(out, mapped);
    }
    i += n;
  }
  return out;
}

// Working by bytes is enough for the ASCII tests passed in: the bytes of a multi-byte character
// fail them and are dropped together.
template <typename Keep>
std::string filterBytes(std::string_view s, Keep keep) {
  std::string out;
  for (char c : s) {
    if (keep(c)) out += c;
  }
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

namespace utf8 {

std::size_t offsetOf(std::string_view s, std::size_t index) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (index > 0 && i < n) {
    // Skips 8 characters at once, but only while at least 8 remain to be skipped. Index 10 in a
    // long ASCII text takes one such jump and two single steps.
    if (index >= 8 && i + 8 <= n && asciiWord(s.data() + i)) {
      i += 8;
      index -= 8;
      continue;
    }
    i += charLength(s, i);
    --index;
  }
  return i;
}

// Does not check `code`; chr rejects surrogates and out-of-range values before calling. 0xE9 gives
// 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void append(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace utf8

double string_length(std::string_view s) {
  std::size_t count = 0;
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    if (i + 8 <= n && asciiWord(s.data() + i)) {
      i += 8;
      count += 8;
      continue;
    }
    i += utf8::charLength(s, i);
    ++count;
  }
  return static_cast<double>(count);
}

std::string string_copy(std::string_view s, double pos, double count) {
  auto [begin, end] = charRange(s, pos, count);
  return std::string(s.substr(begin, end - begin));
}

std::string string_char_at(std::string_view s, double pos) {
  const std::int64_t p = whole(pos);
  // Unlike string_copy, a position below 1 is not moved to 1 but yields nothing.
  if (p < 1) return {};
  const std::size_t i = utf8::offsetOf(s, static_cast<std::size_t>(p - 1));
  if (i >= s.size()) return {};
  return std::string(s.substr(i, utf8::charLength(s, i)));
}

double string_ord_at(std::string_view s, double pos) {
  const std::int64_t p = whole(pos);
  if (p < 1) return -1;
  const std::size_t i = utf8::offsetOf(s, static_cast<std::size_t>(p - 1));
  // offsetOf returns s.size() past the end, and decode must not be given that offset.
  if (i >= s.size()) return -1;
  char32_t code;
  utf8::decode(s, i, code);
  return code;
}

double string_byte_at(std::string_view s, double pos) {
  const std::int64_t p = whole(pos);
  if (p < 1 || static_cast<std::uint64_t>(p) > s.size()) return 0;
  // Without the unsigned cast, bytes from 0x80 up could come out negative where char is signed.
  return static_cast<unsigned char>(s[static_cast<std::size_t>(p - 1)]);
}

double string_pos(std::string_view sub, std::string_view s) {
  if (sub.empty()) return 0;
  std::size_t chars = 0;
  if (findAligned(s, sub, 0, chars) == std::string_view::npos) return 0;
  return static_cast<double>(chars + 1);
}

double string_count(std::string_view sub, std::string_view s) {
  // An empty `sub` would match without moving `from`, and the loop would never end.
  if (sub.empty()) return 0;
  std::size_t chars = 0;
  double count = 0;
  for (std::size_t from = 0;;) {
    const std::size_t f = findAligned(s, sub, from, chars);
    if (f == std::string_view::npos) return count;
    ++count;
    // Resuming after the match keeps occurrences apart: "aa" in "aaaaa" is found at bytes 0 and 2,
    // then no more.
    from = f + sub.size();
  }
}

std::string string_upper(std::string_view s) { return mapChars(s, upperOf); }
std::string string_lower(std::string_view s) { return mapChars(s, lowerOf); }

std::string string_replace(std::string_view s, std::string_view sub, std::string_view replacement) {
  std::size_t chars = 0;
  const std::size_t f = sub.empty() ? std::string_view::npos : findAligned(s, sub, 0, chars);
  if (f == std::string_view::npos) return std::string(s);
  std::string out;
  // The subtraction cannot wrap, because a match means `sub` is no longer than `s`.
  out.reserve(s.size() - sub.size() + replacement.size());
  out.append(s.substr(0, f)).append(replacement).append(s.substr(f + sub.size()));
  return out;
}

std::string string_replace_all(std::string_view s, std::string_view sub, std::string_view replacement) {
  if (sub.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t chars = 0;
  std::size_t from = 0;
  while (true) {
    const std::size_t f = findAligned(s, sub, from, chars);
    if (f == std::string_view::npos) break;
    // The search goes on in `s`, not in `out`, so a replacement that contains `sub` is not
    // replaced again.
    out.append(s.substr(from, f - from)).append(replacement);
    from = f + sub.size();
  }
  out.append(s.substr(from));
  return out;
}

std::string string_delete(std::string_view s, double pos, double count) {
  auto [begin, end] = charRange(s, pos, count);
  std::string out;
  out.reserve(s.size() - (end - begin));
  out.append(s.substr(0, begin)).append(s.substr(end));
  return out;
}

std::string string_insert(std::string_view sub, std::string_view s, double pos) {
  const std::int64_t p = std::max<std::int64_t>(whole(pos), 1);
  const std::size_t at = utf8::offsetOf(s, static_cast<std::size_t>(p - 1));
  std::string out;
  out.reserve(s.size() + sub.size());
  out.append(s.substr(0, at)).append(sub).append(s.substr(at));
  return out;
}

std::string string_format(double value, double total, double decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Widths beyond these are never meant and would only waste memory.
  const int places = static_cast<int>(std::clamp<std::int64_t>(whole(total), 0, 100));
  const int precision = static_cast<int>(std::clamp<std::int64_t>(whole(decimals), 0, 100));
  // `total` covers the integer part and sign. For 1.25 with total 4 and 2 decimals the width is 4
  // + 3 = 7, hence three blanks. It is a minimum, so longer numbers are not cut.
  const int width = places + (precision > 0 ? precision + 1 : 0);
  if (value == 0) value = 0;  // no "-0.0" for a negative zero
  // The first call only measures. The second passes size + 1 because snprintf also writes a
  // terminator, which lands on the string's own.
  const int n = std::snprintf(nullptr, 0, "%*.*f", width, precision, value);
  std::string out(static_cast<std::size_t>(n), '\0');
  std::snprintf(out.data(), out.size() + 1, "%*.*f", width, precision, value);
  return out;
}

std::string string_digits(std::string_view s) { return filterBytes(s, isDigit); }
std::string string_letters(std::string_view s) { return filterBytes(s, isLetter); }
std::string string_lettersdigits(std::string_view s) {
  return filterBytes(s, [](char c) { return isDigit(c) || isLetter(c); });
}

std::string string_repeat(std::string_view s, double count) {
  const std::int64_t n = whole(count);
  std::string out;
  // An empty text leaves here too, rather than looping `count` times for nothing.
  if (n <= 0 || s.empty()) return out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) out.append(s);
  return out;
}

std::string chr(double code) {
  const std::int64_t c = whole(code);
  std::string out;
  if (c <= 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return out;
  utf8::append(out, static_cast<char32_t>(c));
  return out;
}

double ord(std::string_view s) {
  // decode needs at least one byte to read.
  if (s.empty()) return 0;
  char32_t code;
  utf8::decode(s, 0, code);
  return code;
}

}  // namespace gm
