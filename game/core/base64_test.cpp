#include "game/core/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64Decode, KnownTexts) {
  struct Case {
    const char* text;
    std::string bytes;
  };
  const Case cases[] = {
      {"TWFu", "Man"},
      {"SGVsbG8sIHdvcmxkIQ==", "Hello, world!"},
      {"TWE=", "Ma"},        // "=" ends it: a group of three gives two bytes
      {"TWE", "Ma"},         // the same without the padding
      {"TQ==", "M"},         // a group of two gives one byte
      {"TWFuT", "Man"},      // a single character gives none
      {"TWFu TWFu", "Man"},  // decoding stops at a space
      {"TWFu\nTWFu", "Man"},
      {"", ""},
      {"AAEC/w", std::string("\0\x01\x02\xff", 4).substr(0, 4)},
      {"+/+/", "\xfb\xff\xbf"},
  };
  for (const auto& c : cases) EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
}

}  // namespace
