// The nesting bound every reader of outside JSON and XML runs before its
// parser: the parsers recurse once per level, so a deep enough text from a
// file or a peer would overflow the stack.
#pragma once

#include <rapidjson/document.h>

#include <string_view>

namespace win32 {

// Deeper nesting than this is refused; no file or reply the game reads nests
// more than a few levels.
inline constexpr int kMaxNesting = 64;

// Whole numbers read from outside text (pixels, frames, rates, event values)
// are held within this, far past any real one, so that a cast or a sum of
// them stays inside the int range.
inline constexpr long kMaxWholeNumber = 1L << 24;

// The deepest nesting of arrays and objects outside strings.
int jsonNestingDepth(std::string_view text);
// The deepest nesting of elements, comments, declarations and quoted
// attribute values left out as the XML parser leaves them.
int xmlNestingDepth(std::string_view text);

enum class BoundedParse {
  Parsed,
  TooDeep,    // nests deeper than kMaxNesting; not parsed
  Malformed,  // not JSON
};

// How much of the text the parse takes: all of it, or its first whole value
// (whatever follows is ignored).
enum class JsonExtent { Whole, FirstValue };

// The one way outside JSON is parsed: refused unparsed past kMaxNesting.
BoundedParse parseBoundedJson(rapidjson::Document& document, std::string_view text,
                              JsonExtent extent = JsonExtent::Whole);

}  // namespace win32
