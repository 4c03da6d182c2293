/*
 * Checks the bit layout of random31() and the truncating and clearing of text buffers.
 */
#include "game/core/random.h"

#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "platform/win32/crt.h"

namespace {

TEST(Random, Random31ComposesThreeDraws) {
  crt::srand(7);
  const int a = crt::rand(), b = crt::rand(), c = crt::rand();
  // The same seed replays the same three draws, so the expected value can be composed by hand.
  crt::srand(7);
  EXPECT_EQ(random31(), ((a * 2 + (c & 1)) * 32768) + b);
}

TEST(Globals, FormatTextGivesTheFullLength) {
  char buffer[4];
  // Returns the untruncated length 6, though only three digits and the terminator fit.
  EXPECT_EQ(formatText(buffer, sizeof buffer, "%d", 123456), 6);
  EXPECT_STREQ(buffer, "123");
  zeroMemory(buffer, sizeof buffer);
  EXPECT_EQ(buffer[0], 0);
}

}  // namespace
