/*
 * Checks the file streams against real files in temporary folders. Container bytes are built with
 * zlib directly for the reader's tests, so those do not depend on the writer, while the writer's
 * tests read their output back through the reader. Other cases cover damaged streams, unusual
 * kinds of file, a failing disk and the moment a new file replaces the old one. The last test
 * needs memory alone.
 */
#include "game/core/file_stream.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <csignal>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "platform/win32/files.h"
#include "platform/win32/test_folder.h"

namespace {

using win32::testing::TestFolder;

// Builds a container by hand: the flag byte 1, then the payload as one zlib stream. The size goes
// in as the room compressBound asks for and comes back as the length used, to which the string is
// then cut.
std::string compressed(const std::string& payload) {
  uLongf size = compressBound(static_cast<uLong>(payload.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(payload.data()),
            static_cast<uLong>(payload.size()), 1);
  out.resize(size);
  return std::string(1, '\x01') + out;
}

std::string readAll(const std::string& path, int mode, std::size_t n, char fill = '?') {
  DeflateFileReader reader;
  EXPECT_TRUE(reader.open(path, mode));
  std::string out(n, fill);
  // Cut to the count that read returned, so a short read shows up as a shorter string in the
  // comparison.
  out.resize(reader.read(out.data(), n));
  return out;
}

TEST(DeflateFileReader, ReadsEachModeOfTheContainer) {
  TestFolder dir;
  const auto packed = dir.write("packed.bin", compressed("hello, container")).string();
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once: 1 flag byte and 11 of payload make 12.
  const auto raw = dir.write("raw.bin", std::string("\0raw payload", 12)).string();
  const auto flagOnly = dir.write("flag.bin", std::string(1, '\0')).string();

  EXPECT_EQ(readAll(packed, 2, 16), "hello, container");
  // Raw mode sees the flag byte as payload.
  EXPECT_EQ(readAll(packed, 0, 1), "\x01");
  EXPECT_EQ(readAll(raw, 2, 11), "raw payload");
  EXPECT_EQ(readAll(raw, 0, 12), std::string("\0raw payload", 12));
  // A flag with nothing behind it is a valid, empty raw payload.
  EXPECT_EQ(readAll(flagOnly, 2, 4), "");

  DeflateFileReader missing;
  EXPECT_FALSE(missing.open((dir / "none.bin").string(), 2));
}

TEST(DeflateFileReader, ShortOrCorruptStreamsEndTheRead) {
  TestFolder dir;
  std::string payload(100000, 'x');
  // A repeating pattern of 251 values, so that a misplaced piece would not match as it could in a
  // run of equal bytes.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7 % 251);
  const std::string whole = compressed(payload);
  const auto cut = dir.write("cut.bin", whole.substr(0, whole.size() / 2)).string();
  const auto trailing = dir.write("trail.bin", compressed("abc") + "garbage after the stream").string();
  // Setting up inflate reads no input, so open succeeds and the failure comes with the first
  // refill. The header is refused because 'n' is 0x6e, whose low four bits are 14 and not the 8
  // that stands for deflate.
  const auto corrupt = dir.write("bad.bin", std::string("\x01not zlib at all", 16)).string();

  DeflateFileReader reader;
  ASSERT_TRUE(reader.open(cut, 2));
  std::string out(payload.size(), '?');
  const std::size_t got = reader.read(out.data(), out.size());
  EXPECT_LT(got, payload.size());
  EXPECT_EQ(out.substr(0, got), payload.substr(0, got));
  EXPECT_EQ(out.back(), '?');  // the rest is left as it was

  // The end of the stream stops the reader although file bytes remain, so the garbage never
  // reaches the caller.
  EXPECT_EQ(readAll(trailing, 2, 10), "abc");
  EXPECT_EQ(readAll(corrupt, 2, 10), "");
}

TEST(DeflateFileReader, OpensOnlyRegularFilesOfBoundedSize) {
  using K = win32::testing::FileKind;
  // Opening a FIFO that has no writer can block, so the guard is in place before the first open.
  win32::testing::HangGuard guard;
  for (const K kind : {K::Fifo, K::Folder, K::Device, K::OverLimit, K::AtLimit}) {
    SCOPED_TRACE(win32::testing::kindName(kind));
    TestFolder tmp;
    win32::testing::makeFileKind(tmp / "tmx/a.tmx", kind, win32::kMaxDataFileBytes);
    DeflateFileReader reader;
    EXPECT_EQ(reader.open((tmp / "tmx/a.tmx").string(), 0), kind == K::AtLimit);
    char first = 0;
    // After a failed open there is no file, so refill gives nothing and read returns 0.
    EXPECT_EQ(reader.read(&first, 1), kind == K::AtLimit ? 1u : 0u);
  }
}

TEST(DeflateFileWriter, WritesTheFlagAndOneZlibStream) {
  TestFolder dir;
  const std::string empty = (dir / "empty.bin").string();
  { ASSERT_TRUE(DeflateFileWriter().open(empty)); }
  // The temporary writer was destroyed at the end of its statement, so its destructor has already
  // finished the file.
  const std::string bytes = TestFolder::read(empty);
  // The flag byte and the two bytes of a zlib header are the least that can be there.
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], '\x01');
  EXPECT_EQ(readAll(empty, 2, 8), "");

  // More than two buffers, read back through the reader.
  std::vector<std::uint8_t> big(3 * kFileStreamBufferSize + 17);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31 % 253);
  const std::string path = (dir / "big.bin").string();
  DeflateFileWriter writer;
  ASSERT_TRUE(writer.open(path));
  writer.write(big.data(), 1000);
  writer.write(big.data() + 1000, big.size() - 1000);
  // The 786449 bytes fill the buffer three times, at 262144, 524288 and 786432. Each time more
  // bytes follow, so it is flushed, and the last 17 wait for close.
  EXPECT_EQ(writer.flushes(), 3);
  EXPECT_TRUE(writer.close());
  DeflateFileReader reader;
  ASSERT_TRUE(reader.open(path, 2));
  // Five bytes more than were written, so the read must stop at the end of the stream by itself.
  std::vector<std::uint8_t> back(big.size() + 5);
  EXPECT_EQ(reader.read(back.data(), back.size()), big.size());
  back.resize(big.size());
  EXPECT_EQ(back, big);

  EXPECT_FALSE(DeflateFileWriter().open((dir / "no/such/folder/x.bin").string()));
}

TEST(DeflateFileWriter, FlushesAFullBufferOnlyWhenMoreComes) {
  TestFolder dir;
  std::vector<std::uint8_t> block(kFileStreamBufferSize, 7);
  DeflateFileWriter writer;
  ASSERT_TRUE(writer.open((dir / "exact.bin").string()));
  writer.write(block.data(), block.size());
  // The buffer is exactly full, but no further byte has come to push it out.
  EXPECT_EQ(writer.flushes(), 0);
  writer.write(block.data(), 1);
  EXPECT_EQ(writer.flushes(), 1);
}

// SIGXFSZ would by default end the process at the limit; while it is ignored, the write fails with
// an error instead, which is what the writer has to handle.
TEST(DeflateFileWriter, AFailingDiskEndsTheWriteAndKeepsTheOldFile) {
  TestFolder dir;
  const auto path = dir.write("atlas.font", "the old cache");
  // A file size limit fails the writes past it, as a full disk would.
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool closed = true;
  {
    DeflateFileWriter writer;
    const bool opened = writer.open(path.string());
    // Bytes that do not compress, so that the stream passes the limit.
    std::vector<std::uint8_t> block(kFileStreamBufferSize * 2 + 1);
    std::uint32_t x = 12345;
    // Takes the top byte of a linear congruential generator; the fixed start value gives the same
    // bytes on each run.
    for (auto& b : block) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    writer.write(block.data(), block.size());
    closed = writer.close();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Asserted after the limit is restored, because a failing ASSERT leaves the function and the
    // small limit would stay in force for later tests.
    ASSERT_TRUE(opened);
  }
  ::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(closed);
  EXPECT_EQ(TestFolder::read(path), "the old cache");
  // One entry means that the abandoned write left no second file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(DeflateFileWriter, AWriterDroppedUnclosedStillPutsItsFileInPlaceWhole) {
  TestFolder dir;
  const auto path = dir.write("atlas.font", "old");
  {
    DeflateFileWriter writer;
    ASSERT_TRUE(writer.open(path.string()));
    writer.write("new", 3);
    EXPECT_EQ(TestFolder::read(path), "old");  // nothing shows before the close
  }
  EXPECT_EQ(readAll(path.string(), 2, 8), "new");
  // The new file took the old one's place, and nothing else stays in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(BufferedFileStream, ReadsUpToTheEndAndNoFurther) {
  const char data[] = {'D', 'D', 'S', ' ', 1, 2};
  BufferedFileStream stream(data, sizeof data);
  char magic[4] = {};
  ASSERT_TRUE(stream.read(magic, 4));
  EXPECT_EQ(std::string(magic, 4), "DDS ");
  char rest[4] = {'?', '?', '?', '?'};
  // Two bytes are left and four are asked for, so the read is refused whole: neither the buffer
  // nor the position changes.
  EXPECT_FALSE(stream.read(rest, 4));
  EXPECT_EQ(rest[0], '?');
  EXPECT_EQ(stream.position(), 4u);
  EXPECT_TRUE(stream.read(rest, 2));
  EXPECT_EQ(stream.position(), 6u);
  // At the very end a read of 0 bytes still succeeds, since 0 does not exceed the 0 bytes left.
  EXPECT_TRUE(stream.read(rest, 0));
}

}  // namespace
