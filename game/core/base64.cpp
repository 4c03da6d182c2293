/*
 * Turns base64 text into bytes by gathering four 6-bit values at a time and packing them into
 * three bytes.
 */
#include "game/core/base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<int, 256> kIndex = [] {
  std::array<int, 256> t{};
  // Marks characters outside the alphabet; 0 wouldn't do, as it is the value of "A".
  t.fill(-1);
  for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i)
    t[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int>(i);
  return t;
}();

// "TWFu" is 19, 22, 5, 46, which packs into 77, 97, 110: "Man".
void appendGroup(std::string& out, const int c[4], int bytes) {
  const char b[3] = {static_cast<char>((c[0] << 2) + (c[1] >> 4)),
                     static_cast<char>(((c[1] & 15) << 4) + (c[2] >> 2)),
                     static_cast<char>(((c[2] & 3) << 6) + c[3])};
  out.append(b, static_cast<std::size_t>(bytes));
}

}  // namespace

std::string base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  int group[4] = {0, 0, 0, 0};
  int count = 0;
  for (char ch : text) {
    const int v = kIndex[static_cast<unsigned char>(ch)];
    if (v < 0) break;
    group[count++] = v;
    if (count == 4) {
      appendGroup(out, group, 3);
      count = 0;
    }
  }
  if (count > 1) {
    for (int i = count; i < 4; ++i) group[i] = 0;
    appendGroup(out, group, count - 1);
  }
  return out;
}
