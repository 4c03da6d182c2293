/*
 * Drives the compression functions through whole jobs: round trips in plain vectors, inputs that
 * must fail, and round trips in runtime buffers. runStream and the lambda of the last test follow
 * the same protocol, one begin and then steps over a growing output until the answer is not 0. The
 * stream, status and size cap are global, so the tests reset them before the jobs that depend on
 * them.
 */
#include "platform/gamemaker/zlib_extension.h"

#include "platform/gamemaker/buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;
// The expected step answers below are worked out from this area size.
constexpr double kChunk = 16384;

struct Outcome {
  bool ok = false;
  Bytes bytes;                // the output up to the final position
  std::vector<double> steps;  // every step's answer
};

// The editor's growth loop: a begin call, then one chunk more per step
// until a step answers non-zero.
Outcome runStream(bool compress, const Bytes& source) {
  Outcome o;
  double begun = compress ? buffer_deflate_raw1(source.data(), 0, static_cast<double>(source.size()), 1)
                          : buffer_inflate_raw1(source.data(), 0, static_cast<double>(source.size()), 1);
  // A refused begin leaves steps empty, which tells it apart from a failure during a step.
  if (begun == 0) return o;
  Bytes area(static_cast<std::size_t>(kChunk));
  double offset = 0, size = kChunk, status = 0;
  for (;;) {
    // Growing the vector may move it, so its address is read again for each step; zlib needs only
    // the current area, since earlier output is not passed again.
    status = compress ? buffer_deflate_raw2(area.data(), offset, size)
                      : buffer_inflate_raw2(area.data(), offset, size);
    o.steps.push_back(status);
    if (status < 0) return o;
    if (status > 0) break;
    offset = size;
    size += kChunk;
    area.resize(static_cast<std::size_t>(size));
  }
  // The last answer counts unused bytes at the end: 49152 - 9152 leaves 40000.
  area.resize(static_cast<std::size_t>(size - status));
  o.bytes = std::move(area);
  o.ok = true;
  return o;
}

// Gives the same letters from 'a' to 't' on every run. The unsigned product wraps by definition,
// and the upper bits are used because the low bits of such a generator repeat quickly.
Bytes sample(std::size_t n) {
  Bytes b(n);
  std::uint32_t s = 12345;
  for (auto& c : b) {
    s = s * 1103515245u + 12345u;
    c = static_cast<std::uint8_t>('a' + (s >> 16) % 20);
  }
  return b;
}

TEST(ZlibExtensionTest, GzipRoundTripInChunks) {
  struct Case {
    std::size_t size;
    std::vector<double> inflateSteps;
  };
  // The last answer is the space left over: 16384 - 100 = 16284 for one area, and 3 * 16384 -
  // 40000 = 9152 for three.
  const Case cases[] = {
      {100, {16284}},
      {16384, {0, 16384}},  // fills the first area exactly: the next one is answered unused
      {40000, {0, 0, 9152}},
  };
  for (const Case& c : cases) {
    zlib_extension::reset();
    buffer_zlib_init_raw();
    Bytes original = sample(c.size);
    Outcome packed = runStream(true, original);
    ASSERT_TRUE(packed.ok) << c.size;
    // A gzip member has at least a 10-byte header and an 8-byte trailer. Stopping here also keeps
    // the two reads below inside the vector.
    ASSERT_GE(packed.bytes.size(), 18u);
    EXPECT_EQ(packed.bytes[0], 0x1f);  // a gzip member
    EXPECT_EQ(packed.bytes[1], 0x8b);
    Outcome unpacked = runStream(false, packed.bytes);
    ASSERT_TRUE(unpacked.ok) << c.size;
    EXPECT_EQ(unpacked.steps, c.inflateSteps) << c.size;
    EXPECT_EQ(unpacked.bytes, original) << c.size;
  }
}

TEST(ZlibExtensionTest, BadStreamsFailWithAStatus) {
  buffer_zlib_init_raw();
  Bytes packed = runStream(true, sample(40000)).bytes;
  Bytes damaged = packed;
  // Starts after the fixed 10-byte gzip header, so the input is still recognised as gzip and the
  // failure comes from what follows.
  for (std::size_t i = 10; i < 40; ++i) damaged[i] ^= 0x5a;
  Bytes truncated(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
  struct Case {
    const char* what;
    Bytes input;
    std::size_t limit;
    double status;  // 0: any failure
  };
  // With the cap of 20000 the first step passes at 16384 bytes, and the second reaches 32768 and
  // fails.
  const Case cases[] = {
      {"damaged", damaged, kZlibInflateLimit, 0},
      {"truncated", truncated, kZlibInflateLimit, 0},
      {"over the size cap", packed, 20000, kZlibOutputTooLarge},
      {"not gzip", sample(100), kZlibInflateLimit, 0},
  };
  for (const Case& c : cases) {
    // Also sets the status back to Z_OK, so a non-zero status afterwards belongs to this case.
    zlib_extension::reset(c.limit);
    Outcome o = runStream(false, c.input);
    EXPECT_FALSE(o.ok) << c.what;
    // Begin does not look at the compressed bytes, so even bad input gets as far as a step.
    ASSERT_FALSE(o.steps.empty()) << c.what;
    EXPECT_LT(o.steps.back(), 0) << c.what;
    EXPECT_NE(buffer_zlib_get_status(), 0) << c.what;
    if (c.status != 0) {
      EXPECT_EQ(buffer_zlib_get_status(), c.status) << c.what;
    }
  }
  // A step without a begun stream fails too.
  Bytes area(16);
  // The last failure ended its stream, so no inflate is running at this point.
  EXPECT_LT(buffer_inflate_raw2(area.data(), 0, 16), 0);
  EXPECT_EQ(buffer_deflate_raw1(area.data(), 0, 16, 7), 0);  // unknown format flag
}

// The editor unpacks downloads in runtime buffers, whose storage moves on
// every resize: each step takes the address afresh.
TEST(ZlibExtensionTest, GzipRoundTripThroughRuntimeBuffers) {
  // Takes and returns buffer handles; the caller has to delete the result.
  auto runInBuffers = [](bool compress, double source) {
    double out = buffer_create(kChunk, buffer_grow, 1);
    const double length = buffer_get_size(source);
    double begun = compress ? buffer_deflate_raw1(buffer_get_address(source), 0, length, 1)
                            : buffer_inflate_raw1(buffer_get_address(source), 0, length, 1);
    EXPECT_NE(begun, 0);
    double offset = 0, size = kChunk, status = 0;
    // The loop also leaves on a negative answer, which the check after it reports.
    while ((status = compress ? buffer_deflate_raw2(buffer_get_address(out), offset, size)
                              : buffer_inflate_raw2(buffer_get_address(out), offset, size)) == 0) {
      offset = size;
      size += kChunk;
      buffer_resize(out, size);
    }
    EXPECT_GT(status, 0);
    // Trims the buffer to the bytes written, because the next run takes its source length from
    // buffer_get_size.
    buffer_resize(out, size - status);
    return out;
  };
  // 16384 unpacks to exactly one area and so needs the extra, wholly unused step; 50000 needs four
  // areas and leaves 65536 - 50000 = 15536 bytes.
  for (std::size_t n : {std::size_t{16384}, std::size_t{50000}}) {
    zlib_extension::reset();
    buffer_zlib_init_raw();
    Bytes original = sample(n);
    double plain = buffer_create(static_cast<double>(n), buffer_fixed, 1);
    std::copy(original.begin(), original.end(), buffer_get_address(plain));
    double packed = runInBuffers(true, plain);
    double unpacked = runInBuffers(false, packed);
    // Must stop the test on a mismatch, since the comparison below reads n bytes from the unpacked
    // buffer.
    ASSERT_EQ(buffer_get_size(unpacked), static_cast<double>(n));
    EXPECT_TRUE(std::equal(original.begin(), original.end(), buffer_get_address(unpacked))) << n;
    // The handles are plain numbers, so leaving the scope would not free the buffers.
    for (double b : {plain, packed, unpacked}) buffer_delete(b);
  }
}

}  // namespace
}  // namespace gm
