#include "editor/service/url_encode.h"

#include <cstdint>

namespace morvick {
namespace {

bool passes(std::uint32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '_': return true;
    default: return false;
  }
}

void appendTriplet(std::string& out, unsigned byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// The length of the UTF-8 sequence that starts with b and its code point;
// a byte that starts no valid sequence counts as one character of its own
// value.
std::size_t decode(std::string_view s, std::size_t i, std::uint32_t& code) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    code = b;
    return 1;
  }
  code = n == 1 ? b : b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 2) {
      code = b;
      return 1;
    }
    code = (code << 6) | (c & 0x3F);
  }
  return n;
}

}  // namespace

std::string urlEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t code = 0;
    const std::size_t n = decode(text, i, code);
    if (passes(code)) {
      out += static_cast<char>(code);
    } else if (code <= 0xFF) {
      appendTriplet(out, code);
    } else {
      for (std::size_t k = 0; k < n; ++k) appendTriplet(out, static_cast<unsigned char>(text[i + k]));
    }
    i += n;
  }
  return out;
}

}  // namespace morvick
