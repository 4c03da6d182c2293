// Small text helpers of the world's texts.
#pragma once
#include <string>
#include <string_view>

// Word-wraps `text` at spaces for lines of `width` units with characters of
// `charWidth` units: a line holds at most width / charWidth - 1 characters
// (unsigned arithmetic), a word longer than that stays whole on the current
// line, and every word is followed by a space. A charWidth of 0 wraps
// nothing.
std::u16string wrapText(std::u16string_view text, unsigned charWidth, unsigned width);

// Cuts the next word off a line at any of the delimiters: the delimiter
// becomes the terminator and the cursor moves past it (null at the end of
// the line). Null when there is no line left; two delimiters in a row give
// an empty word.
char* nextToken(char** cursor, const char* delimiters);

// Reads a line's space-separated fields in order. Past the line's end a
// field reads as empty, so its number as 0.
class LineFields {
 public:
  explicit LineFields(char** cursor) : cursor_(cursor) {}
  const char* text();
  int integer();
  float real();
  bool flag() { return integer() != 0; }
  void skip(int count);

 private:
  char** cursor_;
};

// A callback that does nothing, for callers that need one.
inline void emptyCallback2(int, int) {}
