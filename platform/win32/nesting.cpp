/*
 * Measures how deep JSON brackets and XML elements nest by scanning the text once, with a counter
 * in place of recursion. Neither scan validates: closers without an opener are ignored, and broken
 * text still yields the greatest depth seen.
 */
#include "platform/win32/bounded_parse.h"

#include <algorithm>
#include <cstddef>

namespace win32 {

int jsonNestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote leaves the scan inside the
      // string and a bracket after it is not counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{')
      deepest = std::max(deepest, ++depth);
    else if ((c == ']' || c == '}') && depth > 0)
      --depth;
  }
  return deepest;
}

int xmlNestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    if (text.compare(i, 4, "<!--") == 0) {
      const auto end = text.find("-->", i + 4);
      // Without an end marker the rest of the text is all comment, so no tag in it counts.
      if (end == std::string_view::npos) break;
      i = end + 2;
      continue;
    }
    if (text.compare(i, 9, "<![CDATA[") == 0) {
      const auto end = text.find("]]>", i + 9);
      if (end == std::string_view::npos) break;
      i = end + 2;
      continue;
    }
    const bool closing = i + 1 < text.size() && text[i + 1] == '/';
    const bool other = i + 1 < text.size() && (text[i + 1] == '?' || text[i + 1] == '!');
    // The parser ends a declaration at its first "?>" or ">", quotes or not:
    // ending it at the same place keeps what follows counted.
    if (other) {
      const auto end = text[i + 1] == '?' ? text.find("?>", i + 2) : text.find('>', i + 2);
      if (end == std::string_view::npos) break;
      // Lands on the final character of the terminator, which the loop's increment then passes.
      i = end + (text[i + 1] == '?' ? 1 : 0);
      continue;
    }
    // The tag's end, past quoted attribute values.
    std::size_t j = i + 1;
    char quote = 0;
    for (; j < text.size(); ++j) {
      // A > inside a quoted attribute value does not end the tag, and only the same kind of quote
      // closes the value.
      if (quote) {
        if (text[j] == quote) quote = 0;
      } else if (text[j] == '"' || text[j] == '\'') {
        quote = text[j];
      } else if (text[j] == '>') {
        break;
      }
    }
    const bool selfClosing = j < text.size() && j > i + 1 && text[j - 1] == '/';
    if (closing) {
      if (depth > 0) --depth;
    } else if (!selfClosing) {
      deepest = std::max(deepest, ++depth);
    } else {
      // An empty element has a level of its own but leaves none open: b inside a reaches 2 while
      // depth stays 1.
      deepest = std::max(deepest, depth + 1);
    }
    i = j;
  }
  return deepest;
}

}  // namespace win32
