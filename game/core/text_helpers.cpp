#include "game/core/text_helpers.h"

#include <cstdlib>
#include <cstring>
#include <limits>

std::u16string wrapText(std::u16string_view text, unsigned charWidth, unsigned width) {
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

char* nextToken(char** cursor, const char* delimiters) {
  if (!cursor || !*cursor) return nullptr;
  char* word = *cursor;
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
  return word ? word : "";
}

int LineFields::integer() { return std::atoi(text()); }

float LineFields::real() { return static_cast<float>(std::atof(text())); }

void LineFields::skip(int count) {
  for (int i = 0; i < count; ++i) text();
}
