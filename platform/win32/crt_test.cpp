/*
 * Checks the crt functions with GoogleTest: fixed rand sequences, UTF-8 and UTF-16 conversion, and
 * the narrow and wide formatters with mixed argument kinds. One test looks at source text instead
 * of behaviour: it walks the game folder under ZARN_SOURCE_DIR and hands the lines of its .cpp and
 * .h files to callsLibcRand. That helper matches plain text, so comments and string literals count
 * as code.
 */
#include "platform/win32/crt.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <thread>

namespace crt {
namespace {

TEST(CrtRandTest, SeededSequencesAreTheClassicOnes) {
  srand(1);
  EXPECT_EQ(rand(), 41);
  EXPECT_EQ(rand(), 18467);
  EXPECT_EQ(rand(), 6334);
  EXPECT_EQ(rand(), 26500);
  // Re-seeding repeats the sequence; values never pass kRandMax.
  srand(1);
  EXPECT_EQ(rand(), 41);
  srand(12345);
  for (int i = 0; i < 100000; ++i) {
    const int v = rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, kRandMax);
  }
}

TEST(CrtRandTest, EachThreadStartsAsIfSeededWithOne) {
  srand(99);
  int first = 0;
  // The parent thread has seeded with 99, so a generator shared between threads would not give 41
  // here. join comes before first is read, so the write has finished.
  std::thread([&] { first = rand(); }).join();
  EXPECT_EQ(first, 41);
}

// Whether a line calls rand or srand other than through crt::.
bool callsLibcRand(const std::string& line) {
  for (std::size_t p = line.find("rand"); p != std::string::npos; p = line.find("rand", p + 1)) {
    // Steps back over an "s" so that srand is judged from its own first letter: in "std::srand
    // (seed);" p is 6 and start is 5.
    std::size_t start = p > 0 && line[p - 1] == 's' ? p - 1 : p;
    std::size_t after = p + 4;
    while (after < line.size() && line[after] == ' ') ++after;
    if (after >= line.size() || line[after] != '(') continue;
    // A qualified name counts as libc's unless the five characters before it are "crt::". With
    // start below 5 there is no room for them, as in a line beginning "::rand()".
    if (start >= 2 && line.compare(start - 2, 2, "::") == 0) {
      if (start < 5 || line.compare(start - 5, 5, "crt::") != 0) return true;
      continue;
    }
    // A letter, digit or underscore before the name means a longer identifier ("operand"); "." or
    // ">" means a member call ("o.rand()", "p->rand()").
    const char before = start > 0 ? line[start - 1] : ' ';
    if (std::isalnum(static_cast<unsigned char>(before)) || before == '_' || before == '.' || before == '>')
      continue;
    return true;
  }
  return false;
}

TEST(CrtRandTest, GameCodeDoesNotCallLibcRand) {
  EXPECT_TRUE(callsLibcRand("int a = rand() % 21;"));
  EXPECT_TRUE(callsLibcRand("std::srand (seed);"));
  EXPECT_FALSE(callsLibcRand("int a = crt::rand(); crt::srand(1); operand(x); o.rand();"));
  std::vector<std::string> offenders;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ZARN_SOURCE_DIR "/game")) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (callsLibcRand(line)) offenders.push_back(entry.path().string() + ":" + std::to_string(n));
    }
  }
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty vector.
  EXPECT_TRUE(offenders.empty()) << offenders.front();
}

TEST(CrtWideTextTest, Utf8AndUtf16RoundTrip) {
  const std::string text = "Zarn \xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // é, 日, an emoji
  const std::u16string wide = widen(text);
  EXPECT_EQ(wide, u"Zarn \u00E9\u65E5\U0001F600");
  EXPECT_EQ(narrow(wide), text);
  // Broken input becomes replacement characters, never a failure.
  EXPECT_EQ(widen("a\xFF"
                  "b\xC3"),
            u"a\uFFFDb\uFFFD");
  EXPECT_EQ(narrow(u"x\xD800y"), "x\xEF\xBF\xBDy");
}

TEST(CrtFormatTest, NarrowLinesTakeWideStrings) {
  EXPECT_EQ(format("dinc size is now %d, added %ls", 2, u"Pad \u00E9"),
            "dinc size is now 2, added Pad \xC3\xA9");
  EXPECT_EQ(format("%s|%5s|%-5s|%.2s", "a", "bc", "de", "xyz"), "a|   bc|de   |xy");
  EXPECT_EQ(format("%4.2f, %4.2f", 1.0, -12.345f), "1.00, -12.35");
  EXPECT_EQ(format("%u %x %X %05d %+d %c %%", 7u, 255, 255, 42, 3, 'Q'), "7 ff FF 00042 +3 Q %");
  EXPECT_EQ(format("%lld %I", static_cast<long long>(1) << 40), "1099511627776 ");
  EXPECT_EQ(format("%d and %d", 1), "1 and ");  // a missing argument prints nothing
}

TEST(CrtFormatTest, WideLinesTakeEitherKind) {
  // As in the game's wide lines, %s there means a wide string.
  EXPECT_EQ(wformat(u"v%s, b%d", u"0.17.0", 1234), u"v0.17.0, b1234");
  EXPECT_EQ(wformat(u"%ls vs %hs: %3d%%", std::u16string(u"\u65E5"), "bob", 7), u"\u65E5 vs bob:   7%");
  EXPECT_EQ(wformat(u"%c%c", u'\u00E9', 'a'), u"\u00E9a");
}

}  // namespace
}  // namespace crt
