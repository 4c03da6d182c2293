#include "editor/service/url_encode.h"

#include <gtest/gtest.h>

namespace morvick {
namespace {

TEST(UrlEncode, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"a b&c", "a%20b%26c"},
      {"Caf\xC3\xA9", "Caf%E9"},
      {"x+y=z?", "x%2By%3Dz%3F"},
      {"it's (fine)*!", "it's%20(fine)*!"},
      {"~user_1.2-3", "%7Euser_1.2-3"},
      {"50%", "50%25"},
      {"%20", "%2520"},
      {"\n\t\x7F", "%0A%09%7F"},
      {"\xC2\xA0", "%A0"},
      {"\"#$,/:;<>@[\\]^`{|}", "%22%23%24%2C%2F%3A%3B%3C%3E%40%5B%5C%5D%5E%60%7B%7C%7D"},
      {"", ""},
      // Above U+00FF: the triplets of the UTF-8 bytes.
      {"\xE2\x82\xAC", "%E2%82%AC"},
      {"a\xF0\x9F\x98\x80"
       "b",
       "a%F0%9F%98%80b"},
      // A byte that starts no UTF-8 character stands for itself.
      {"\xE9x", "%E9x"},
  };
  for (auto [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(urlEncode(in), out);
  }
}

TEST(UrlEncode, SeventyCharactersPassUnchanged) {
  int passed = 0;
  for (int c = 0; c < 128; ++c) {
    const std::string one(1, static_cast<char>(c));
    if (urlEncode(one) == one) ++passed;
  }
  EXPECT_EQ(passed, 70);
}

}  // namespace
}  // namespace morvick
