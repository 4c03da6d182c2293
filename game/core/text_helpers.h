// Small text helpers of the world's texts.
#pragma once
#include <cstdint>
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

// The readers of a co-op line's number fields, the one way every received
// field becomes a number: leading blanks, an optional sign, then the number
// up to the first other character; text holding no number gives 0. An
// integer too large for its type stops at the type's limit. fieldReal gives
// a real as written, "nan" and "inf" included, for the command handlers
// that refuse a whole line over it; a number past the double's range reads
// as 0. fieldFloat is for readers that take every field as it comes: a real
// that is not finite or lies beyond the float's range reads as 0 and sets
// *refused, so that no such value reaches a body or a drawing.
int fieldInt(const char* text);
std::int64_t fieldInt64(const char* text);
double fieldReal(const char* text);
float fieldFloat(const char* text, bool* refused = nullptr);

// Reads a line's space-separated fields in order, with the field readers
// above. Past the line's end a field reads as empty, so its number as 0.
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

// Where a unit's state line puts it, its first two fields. A point with a
// field holding a number that is not finite or beyond the float's range is
// not placed: it is no sample of the unit's trail.
struct SyncPoint {
  float x = 0, y = 0;
  bool placed = true;
};
SyncPoint readSyncPoint(LineFields& field);

// The fields a unit's state line opens with, in the order they come: its
// point, whether it faces right, its animation (a name, or a number that
// number() reads) and its turn (a value some units keep for their own use),
// each read as LineFields reads a field.
struct SyncHead : SyncPoint {
  bool right = false;
  std::string animation;
  float turn = 0;
  int number() const { return fieldInt(animation.c_str()); }
};
SyncHead readSyncHead(LineFields& field);

// A callback that does nothing, for callers that need one.
inline void emptyCallback2(int, int) {}
