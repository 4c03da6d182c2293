/*
 * Matches candidates against either end of a text and makes texts fit for a log line. The testers
 * and removers share two comparisons and stop at the first candidate that matches, so the order of
 * the candidates decides what is removed. An empty candidate matches every text, and a remover
 * that meets it first returns the text unchanged.
 */
#include "editor/common/string_helpers.h"

namespace morvick {

namespace {
// Candidates compare by characters; on UTF-8 that is the same as comparing
// the bytes at either end, so no copies are made.
bool startsWith(std::string_view text, std::string_view candidate) {
  // substr stops at the end of a shorter text, which then simply compares unequal.
  return text.substr(0, candidate.size()) == candidate;
}
bool endsWith(std::string_view text, std::string_view candidate) {
  // The size test must come first: the unsigned subtraction would wrap for a candidate longer than
  // the text.
  return text.size() >= candidate.size() && text.substr(text.size() - candidate.size()) == candidate;
}
}  // namespace

bool stringStartsWith(std::string_view text, std::initializer_list<std::string_view> candidates) {
  for (std::string_view c : candidates) {
    if (startsWith(text, c)) return true;
  }
  return false;
}

bool stringEndsWith(std::string_view text, std::initializer_list<std::string_view> candidates) {
  for (std::string_view c : candidates) {
    if (endsWith(text, c)) return true;
  }
  return false;
}

std::string stringRemoveSubstringsAtStart(std::string_view text,
                                          std::initializer_list<std::string_view> candidates) {
  for (std::string_view c : candidates) {
    if (startsWith(text, c)) return std::string(text.substr(c.size()));
  }
  return std::string(text);
}

std::string stringRemoveSubstringsAtEnd(std::string_view text,
                                        std::initializer_list<std::string_view> candidates) {
  for (std::string_view c : candidates) {
    if (endsWith(text, c)) return std::string(text.substr(0, text.size() - c.size()));
  }
  return std::string(text);
}

bool charIsNumber(const gm::Value& text) {
  if (!text.isString()) return false;
  // Byte positions count from 1 in the runtime.
  const double b = gm::string_byte_at(text.asString(), 1);
  return b >= zeroStringByte && b <= nineStringByte;
}

std::string printableText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes of 128 and above are negative and would pass the test for less
    // than 32, breaking up UTF-8 letters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string printableBeginning(std::string_view text) {
  static constexpr std::size_t kShown = 200;
  // Cuts before escaping, so no \xNN is split; 200 control characters still give 800 characters
  // plus the dots.
  const std::size_t cut = gm::utf8::offsetOf(text, kShown);
  return cut < text.size() ? printableText(text.substr(0, cut)) + "..." : printableText(text);
}

}  // namespace morvick
