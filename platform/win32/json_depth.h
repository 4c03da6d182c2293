// The nesting check the game's JSON readers run before they parse: the JSON
// library's parser recurses once per level, so a deep enough text from a file
// or a peer would overflow the stack.
#pragma once

#include <string_view>

namespace win32 {

// Deeper nesting than this is refused; no file or reply the game reads nests
// more than a few levels.
inline constexpr int kMaxJsonNesting = 64;

// The deepest nesting of arrays and objects outside strings.
int jsonNestingDepth(std::string_view text);

// Whether the text nests no deeper than the limit.
inline bool jsonNestingAllowed(std::string_view text, int limit = kMaxJsonNesting) {
  return jsonNestingDepth(text) <= limit;
}

}  // namespace win32
