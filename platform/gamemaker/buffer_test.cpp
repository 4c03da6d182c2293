/*
 * Drives the buffer functions through their handles and checks positions, sizes and bytes against
 * worked values. A typical test creates a buffer, writes, seeks back to the start, reads and then
 * deletes it. Since reading and writing share one position, the seek between them matters. The
 * file tests read from the fixture's program_ and data_ folders, and the asynchronous ones collect
 * their outcomes with takeFinishedAsyncSaves, which empties its list on each call.
 */
#include "platform/gamemaker/buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gamemaker/error.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/testing/restore.h"

namespace gm {
namespace {

class BufferTest : public testsupport::SandboxTest {};

TEST_F(BufferTest, NumbersRoundTripAtTheirSizes) {
  struct Case {
    int type;
    double value;
    double expected;
    double bytes;
  };
  // Values outside a type are cut, not refused: 300 written as buffer_u8 keeps its low eight bits,
  // 300 - 256 = 44, and 7.9 loses its fraction. A buffer_bool reads back as 1 for 0.7, so it must
  // not be truncated like the integers.
  const Case cases[] = {
      {buffer_u8, 200, 200, 1},      {buffer_u8, 300, 44, 1},     {buffer_s8, -5, -5, 1},
      {buffer_u16, 65535, 65535, 2}, {buffer_s16, -300, -300, 2}, {buffer_u32, 4e9, 4e9, 4},
      {buffer_s32, -2e9, -2e9, 4},   {buffer_f16, 1.5, 1.5, 2},   {buffer_f16, -0.25, -0.25, 2},
      {buffer_f32, 0.5, 0.5, 4},     {buffer_f64, 0.1, 0.1, 8},   {buffer_bool, 0.7, 1, 1},
      {buffer_u8, 7.9, 7, 1},
  };
  for (const auto& c : cases) {
    // One byte of room makes the wider types grow the buffer in the middle of the round trip.
    const double b = buffer_create(1, buffer_grow, 1);
    ASSERT_EQ(buffer_write(b, c.type, c.value), 0);
    EXPECT_EQ(buffer_tell(b), c.bytes) << c.type;
    buffer_seek(b, buffer_seek_start, 0);
    EXPECT_EQ(buffer_read(b, c.type).asReal(), c.expected) << c.type << " " << c.value;
    buffer_delete(b);
  }
  const double b = buffer_create(8, buffer_fixed, 1);
  const platform_testing::AtScopeEnd cleanUp([&] { buffer_delete(b); });
  // An int64 value is passed and read back as one, so this path is checked apart from the doubles
  // in the table. Its 8 bytes fill the fixed buffer exactly.
  buffer_write(b, buffer_u64, Value::int64(1234567890123));
  buffer_seek(b, buffer_seek_start, 0);
  EXPECT_EQ(buffer_read(b, buffer_u64).asInt64(), 1234567890123);
}

TEST_F(BufferTest, StringsAndTexts) {
  const double b = buffer_create(0, buffer_grow, 1);
  // The é takes two bytes in UTF-8, so five letters make six bytes.
  buffer_write(b, buffer_string, "héllo");
  buffer_write(b, buffer_text, "ab");
  EXPECT_EQ(buffer_tell(b), 9);  // 6 bytes, the zero, then 2
  buffer_seek(b, buffer_seek_start, 0);
  EXPECT_EQ(buffer_read(b, buffer_string).asString(), "héllo");
  // Text has no zero byte to stop at, so this read runs to the end of the buffer.
  EXPECT_EQ(buffer_read(b, buffer_text).asString(), "ab");
  buffer_delete(b);
}

TEST_F(BufferTest, FixedBuffersRefuseWritesThatDoNotFitAndReadsPastTheEnd) {
  const double b = buffer_create(3, buffer_fixed, 1);
  EXPECT_EQ(buffer_write(b, buffer_u16, 1), 0);
  // The first write took bytes 0 and 1. One byte is left and two are needed, so nothing is written
  // and the position stays at 2.
  EXPECT_EQ(buffer_write(b, buffer_u16, 2), -1);
  EXPECT_EQ(buffer_tell(b), 2);
  EXPECT_EQ(buffer_get_size(b), 3);
  EXPECT_TRUE(buffer_read(b, buffer_u16).isUndefined());
  buffer_delete(b);
}

TEST_F(BufferTest, AlignmentNeverTakesAReadPastTheEnd) {
  std::vector<std::string> lines;
  // The sink holds a reference to the local vector, so it has to be removed before the test
  // returns.
  setConsoleSink([&lines](const std::string& line) { lines.push_back(line); });
  for (int type : {buffer_fixed, buffer_grow}) {
    const double b = buffer_create(5, type, 4);
    // Rounding 5 up to a multiple of 4 gives 8, beyond the 5 bytes. The reads must fail without
    // leaving the position there.
    buffer_seek(b, buffer_seek_start, 5);
    EXPECT_TRUE(buffer_read(b, buffer_string).isUndefined()) << type;
    EXPECT_TRUE(buffer_read(b, buffer_text).isUndefined()) << type;
    EXPECT_TRUE(buffer_read(b, buffer_u8).isUndefined()) << type;
    EXPECT_EQ(buffer_tell(b), 5) << type;
    buffer_delete(b);
  }
  setConsoleSink({});
  // Three failed reads for each of the two kinds, one console line each.
  EXPECT_EQ(lines.size(), 6u);
  const double g = buffer_create(5, buffer_grow, 4);  // a write still pads
  buffer_seek(g, buffer_seek_start, 5);
  // The position is padded from 5 to 8 and the byte goes to index 8, which makes the size 9.
  buffer_write(g, buffer_u8, 1);
  EXPECT_EQ(buffer_get_size(g), 9);
  buffer_delete(g);
}

TEST_F(BufferTest, WrapBuffersWrapRound) {
  const double b = buffer_create(4, buffer_wrap, 1);
  // The fifth and sixth values land on indices 0 and 1 again, and the position ends at 6 - 4 = 2.
  for (int i = 1; i <= 6; ++i) buffer_write(b, buffer_u8, i);
  EXPECT_EQ(buffer_tell(b), 2);
  const std::uint8_t expected[] = {5, 6, 3, 4};
  EXPECT_EQ(std::memcmp(buffer_get_address(b), expected, 4), 0);
  // Seeking wraps too: 7 - 4 = 3.
  buffer_seek(b, buffer_seek_start, 7);
  EXPECT_EQ(buffer_tell(b), 3);
  buffer_delete(b);
}

TEST_F(BufferTest, GrowingAndResizingKeepTheBytesAndMoveTheAddress) {
  const double b = buffer_create(2, buffer_grow, 1);
  buffer_write(b, buffer_u8, 9);
  std::uint8_t* before = buffer_get_address(b);
  // Four bytes from position 1 end at 5, the new size.
  buffer_write(b, buffer_u32, 0xAABBCCDD);  // past the end: grows
  EXPECT_EQ(buffer_get_size(b), 5);
  // The write may have moved the bytes, so the address is fetched again before it is compared.
  before = buffer_get_address(b);
  buffer_resize(b, 16384);
  EXPECT_NE(buffer_get_address(b), before);
  EXPECT_EQ(buffer_get_size(b), 16384);
  EXPECT_EQ(buffer_get_address(b)[0], 9);
  EXPECT_EQ(buffer_get_address(b)[16383], 0);
  buffer_seek(b, buffer_seek_start, 16384);  // the end is a valid position
  EXPECT_EQ(buffer_tell(b), 16384);
  // The position, 16384, now lies past the end and is cut to the new size.
  buffer_resize(b, 1);
  EXPECT_EQ(buffer_tell(b), 1);
  buffer_seek(b, buffer_seek_start, -5);
  EXPECT_EQ(buffer_tell(b), 0);
  buffer_delete(b);
}

TEST_F(BufferTest, GrowingStepByStepMovesTheBytesOnlyNowAndThen) {
  // Decompression grows its output a step at a time: copying the whole
  // buffer on every step would cost quadratic time.
  const double b = buffer_create(16384, buffer_grow, 1);
  buffer_get_address(b)[0] = 7;
  int moves = 0;
  // 255 resizes, from 2 to 256 steps of 16384 bytes. Doubling the room each time it runs out would
  // need about 8 moves, well under the limit of 16 checked below.
  for (double size = 2 * 16384; size <= 256 * 16384; size += 16384) {
    const std::uint8_t* before = buffer_get_address(b);
    buffer_resize(b, size);
    if (buffer_get_address(b) != before) ++moves;
    EXPECT_EQ(buffer_get_address(b)[static_cast<std::size_t>(size) - 1], 0);
  }
  EXPECT_LE(moves, 16);
  EXPECT_EQ(buffer_get_address(b)[0], 7);
  // A mark at index 2, beyond the size of 1 that follows, shows whether growing back to 3 clears
  // room that was used before.
  buffer_get_address(b)[2] = 9;
  buffer_resize(b, 1);  // shrinking and growing again gives zeros, not the old bytes
  buffer_resize(b, 3);
  EXPECT_EQ(buffer_get_address(b)[2], 0);
  buffer_delete(b);
}

TEST_F(BufferTest, DeletedBuffersAreGoneAndTheirUseIsAnError) {
  const double b = buffer_create(4, buffer_grow, 1);
  EXPECT_TRUE(buffer_exists(b));
  buffer_delete(b);
  EXPECT_FALSE(buffer_exists(b));
  buffer_delete(b);  // harmless
  buffer_delete(-1);
  EXPECT_THROW(buffer_get_size(b), RuntimeError);
  EXPECT_THROW(buffer_create(-1, buffer_grow, 1), RuntimeError);
  const double live = buffer_create(4, buffer_grow, 1);
  EXPECT_NE(live, b);  // never reused: a stale delete cannot reach it
  buffer_delete(b);
  EXPECT_TRUE(buffer_exists(live));
  buffer_delete(live);
}

TEST_F(BufferTest, LoadAndSave) {
  EXPECT_EQ(buffer_load("tempchunks/missing.zrlv.gz"), -1);
  // The explicit length keeps the zero byte in the middle, where a plain literal would end the
  // string.
  put(program_ / "Misc/data.bin", std::string("\x01\x00\x02", 3));
  const double b = buffer_load("Misc/data.bin");
  // Runs even when the assertion below leaves the test early. The handle would then be -1, which
  // buffer_delete ignores.
  const platform_testing::AtScopeEnd cleanUp([&] { buffer_delete(b); });
  ASSERT_GE(b, 0);
  EXPECT_EQ(buffer_get_size(b), 3);
  EXPECT_EQ(buffer_tell(b), 0);
  EXPECT_EQ(buffer_read(b, buffer_u8).asReal(), 1);
  buffer_seek(b, buffer_seek_end, 0);
  buffer_write(b, buffer_u8, 3);  // a loaded buffer grows
  // The file was put in program_, but the save to the same relative path is found under data_.
  ASSERT_TRUE(buffer_save(b, "Misc/data.bin"));
  EXPECT_EQ(slurp(data_ / "Misc/data.bin"), std::string("\x01\x00\x02\x03", 4));
}

TEST_F(BufferTest, AsyncSaveCopiesAtOnceAndReportsLater) {
  EXPECT_TRUE(takeFinishedAsyncSaves().empty());
  const double b = buffer_create(16384, buffer_grow, 1);
  std::memcpy(buffer_get_address(b), "chunk-bytes", 11);
  // buffer_tell then gives 11, so only the text is saved and not all 16384 bytes.
  buffer_seek(b, buffer_seek_start, 11);
  const double first = buffer_save_async(b, "tempchunks/A.zrlv", 0, buffer_tell(b));
  buffer_delete(b);  // the caller deletes at once
  const double tail = buffer_create(4, buffer_fixed, 1);
  // From offset 2 of a 4-byte buffer only 2 bytes remain, though 100 are asked for.
  const double second = buffer_save_async(tail, "tempchunks/B.zrlv", 2, 100);  // cut to the buffer
  buffer_delete(tail);
  // A path that leaves the sandbox still gets an id. Its failure arrives as a result with a false
  // status, in order with the others.
  const double third = buffer_save_async(buffer_create(1, buffer_fixed, 1), "../outside", 0, 1);
  EXPECT_GE(first, 0);
  EXPECT_NE(first, second);
  const auto done = takeFinishedAsyncSaves();
  ASSERT_EQ(done.size(), 3u);
  EXPECT_EQ(done[0].id, first);
  EXPECT_TRUE(done[0].status);
  EXPECT_EQ(done[1].id, second);
  EXPECT_TRUE(done[1].status);
  EXPECT_EQ(done[2].id, third);
  EXPECT_FALSE(done[2].status);
  EXPECT_TRUE(takeFinishedAsyncSaves().empty());
  EXPECT_EQ(slurp(data_ / "tempchunks/A.zrlv"), "chunk-bytes");
  EXPECT_EQ(slurp(data_ / "tempchunks/B.zrlv"), std::string(2, '\0'));
}

TEST_F(BufferTest, FailedAsyncSaveReportsFalseAndKeepsTheOldFile) {
  put(data_ / "tempchunks/A.zrlv", "old");
  const double b = buffer_create(100, buffer_fixed, 1);
  simulateWriteFailureAfter(10);
  const double id = buffer_save_async(b, "tempchunks/A.zrlv", 0, 100);
  // Switched off before the result is fetched, so the test relies on the write having been tried
  // within buffer_save_async.
  simulateWriteFailureAfter(std::nullopt);
  buffer_delete(b);
  const auto done = takeFinishedAsyncSaves();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].id, id);
  EXPECT_FALSE(done[0].status);
  EXPECT_EQ(slurp(data_ / "tempchunks/A.zrlv"), "old");
  // The failed save leaves no partial or temporary file beside the old one.
  EXPECT_EQ(listing(data_ / "tempchunks"), "A.zrlv\n");
}

}  // namespace
}  // namespace gm
