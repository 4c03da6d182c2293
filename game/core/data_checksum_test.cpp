/*
 * Checks the one-at-a-time hash against known values, then computeDataChecksum on short, missing
 * and overlong data. The checksum is also compared with the plain hash of a string that already
 * ends in the guard's two bytes, so both routes must agree.
 */
#include "game/core/data_checksum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::uint32_t hashOf(const std::string& s, std::uint32_t start = 0) {
  return oneAtATimeHash(reinterpret_cast<const std::uint8_t*>(s.data()), s.size(), start);
}

TEST(DataChecksum, OneAtATimeHashKnownValues) {
  struct Case {
    std::string text;
    std::uint32_t start, hash;
  };
  const Case cases[] = {
      {"a", 0, 0xca2e9442u},
      {"The quick brown fox jumps over the lazy dog", 0, 0x519e91f5u},
      {"abc", 5, 0xaa3ef768u},
      {"", 0, 0u},
  };
  for (const auto& c : cases) EXPECT_EQ(hashOf(c.text, c.start), c.hash) << c.text;
}

TEST(DataChecksum, HashesTheBytesWithTheGuardBehind) {
  std::uint32_t out = 1;
  EXPECT_TRUE(computeDataChecksum("abc", 3, out));
  EXPECT_EQ(out, 0xae5af5e0u);  // "abc" followed by 0x17 0x5a
  EXPECT_EQ(out, hashOf(std::string("abc\x17\x5a")));

  EXPECT_FALSE(computeDataChecksum(nullptr, 3, out));
  EXPECT_EQ(out, 0u);
  // Set to a nonzero value again, so the zero expected below must have been written by the
  // refusing call.
  out = 1;
  EXPECT_FALSE(computeDataChecksum("abc", 0, out));
  EXPECT_EQ(out, 0u);
}

TEST(DataChecksum, CutsLongDataAtTheBufferLimit) {
  std::vector<std::uint8_t> data(kDataChecksumMaxBytes + 1, 3);
  data.back() = 99;  // beyond the cut: must not count
  std::uint32_t cut = 0, full = 0;
  ASSERT_TRUE(computeDataChecksum(data.data(), data.size(), cut));
  ASSERT_TRUE(computeDataChecksum(data.data(), kDataChecksumMaxBytes, full));
  EXPECT_EQ(cut, full);
  std::uint32_t shorter = 0;
  // One byte less than the limit leaves out a byte that does count, so the hash must change: the
  // cut does not come too early.
  ASSERT_TRUE(computeDataChecksum(data.data(), kDataChecksumMaxBytes - 1, shorter));
  EXPECT_NE(shorter, full);
}

}  // namespace
