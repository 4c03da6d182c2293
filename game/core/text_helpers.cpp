/*
 * Wraps text at spaces, and cuts a line into words that it reads as numbers. The field readers
 * form layers: LineFields takes a word with nextToken and hands it to fieldInt or fieldFloat, and
 * the two sync readers call LineFields in the order the fields stand. They share one cursor into a
 * buffer that is cut in place, so every read consumes its field and a line can be read once.
 */
#include "game/core/text_helpers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

std::u16string wrapText(std::u16string_view text, unsigned charWidth, unsigned width) {
  // A width of 100 with characters of 10 gives a limit of 9: "hello world" leaves the count at 6
  // after "hello" and its space, 6 + 5 passes 9, and the result is "hello \nworld ".
  const unsigned limit = charWidth == 0 ? std::numeric_limits<unsigned>::max() : width / charWidth - 1;
  std::u16string out;
  if (text.empty()) return out;
  out.reserve(text.size() + text.size() / 4 + 2);
  unsigned line = 0;
  std::size_t at = 0;
  for (;;) {
    // Words as the tokenizer cuts them: two spaces in a row give an empty word.
    std::size_t end = text.find(u' ', at);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view word = text.substr(at, end - at);
    const auto n = static_cast<unsigned>(word.size());
    if (n > limit) {
      out += word;
      line = n;
    } else if (line + n <= limit) {
      out += word;
      line += n;
    } else {
      out += u'\n';
      out += word;
      line = n;
    }
    out += u' ';
    line = word.find(u'\n') != std::u16string_view::npos ? n : line + 1;
    if (end == text.size()) break;
    at = end + 1;
  }
  return out;
}

namespace {

// Digit by digit, stopping at the type's limit before it would pass it.
template <class T>
T readInteger(const char* text) {
  if (!text) return 0;
  while (*text == ' ') ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  T value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    const int digit = *text - '0';
    if (!negative) {
      if (value > (std::numeric_limits<T>::max() - digit) / 10) return std::numeric_limits<T>::max();
      value = value * 10 + digit;
    } else {
      // A negative number is built downwards, because the type's minimum has no positive
      // counterpart. For a 32-bit int, -214748364 followed by 8 still fits, while a 9 returns the
      // minimum.
      if (value < (std::numeric_limits<T>::min() + digit) / 10) return std::numeric_limits<T>::min();
      value = value * 10 - digit;
    }
  }
  return value;
}

}  // namespace

int fieldInt(const char* text) { return readInteger<int>(text); }

std::int64_t fieldInt64(const char* text) { return readInteger<std::int64_t>(text); }

namespace {

// The real the text holds; 0 with `beyond` set when it holds a number past
// the double's range.
double parseReal(const char* text, bool& beyond) {
  beyond = false;
  if (!text) return 0;
  while (*text == ' ') ++text;
  // from_chars accepts a minus sign but no plus, so the plus is stepped over here.
  if (*text == '+') ++text;
  double value = 0;
  const char* end = text + std::strlen(text);
  const std::from_chars_result read = std::from_chars(text, end, value);
  if (read.ec == std::errc()) return value;
  beyond = read.ec == std::errc::result_out_of_range;
  return 0;
}

}  // namespace

double fieldReal(const char* text) {
  bool beyond = false;
  return parseReal(text, beyond);
}

float fieldFloat(const char* text, bool* refused) {
  bool beyond = false;
  // `refused` is only ever set, never cleared, so one flag can gather the outcome of several
  // fields.
  const double value = parseReal(text, beyond);
  // A double the float cannot hold would become infinite (or undefined) on the way.
  if (beyond || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    if (refused) *refused = true;
    return 0;
  }
  return static_cast<float>(value);
}

char* nextToken(char** cursor, const char* delimiters) {
  if (!cursor || !*cursor) return nullptr;
  char* word = *cursor;
  // The word returned points into the caller's buffer and lives as long as that does. "5  7" cut
  // at spaces gives "5", "", "7", then null.
  char* at = word + std::strcspn(word, delimiters);
  if (*at) {
    *at = '\0';
    *cursor = at + 1;
  } else {
    *cursor = nullptr;
  }
  return word;
}

const char* LineFields::text() {
  const char* word = nextToken(cursor_, " ");
  // Never null, so the result can be assigned straight to a std::string, as readSyncHead does.
  return word ? word : "";
}

int LineFields::integer() { return fieldInt(text()); }

float LineFields::real() { return fieldFloat(text()); }

SyncPoint readSyncPoint(LineFields& field) {
  SyncPoint point;
  bool refused = false;
  // x and y are read in separate statements because each call moves the cursor.
  point.x = fieldFloat(field.text(), &refused);
  point.y = fieldFloat(field.text(), &refused);
  point.placed = !refused;
  return point;
}

SyncHead readSyncHead(LineFields& field) {
  SyncHead head;
  // Fills only the SyncPoint part of the head; the statements after it must keep the line's field
  // order.
  static_cast<SyncPoint&>(head) = readSyncPoint(field);
  head.right = field.flag();
  head.animation = field.text();
  head.turn = field.real();
  return head;
}

void LineFields::skip(int count) {
  for (int i = 0; i < count; ++i) text();
}
