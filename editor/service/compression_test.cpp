/*
 * Tests the compression calls on buffers and the gzip functions on files. An observer on the
 * extension records each begin and step, so the tests can check the areas offered to the steps as
 * well as the resulting bytes. The file tests build on the same fixture and also collect console
 * lines, since the reason for a failure shows only there.
 */
#include "editor/service/compression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/service/gzip_files.h"
#include "editor/service/testing/stand_in_service.h"
#include "platform/gamemaker/buffer.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/zlib_extension.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

double bufferOf(const std::string& bytes) {
  const double b = gm::buffer_create(static_cast<double>(bytes.size()), gm::buffer_fixed, 1);
  std::copy(bytes.begin(), bytes.end(), gm::buffer_get_address(b));
  return b;
}

// Reads from the start of the buffer, whatever its position is; callers pass the position as
// length when they want the output alone.
std::string bytesOf(double buffer, double length) {
  const auto* p = reinterpret_cast<const char*>(gm::buffer_get_address(buffer));
  return std::string(p, static_cast<std::size_t>(length));
}

// The i / 13 term stretches the period from 26 to 169 characters. As 16384 is no multiple of 169,
// a chunk written at the wrong place changes the text and fails the comparison.
std::string pattern(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
  return s;
}

class CompressionTest : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    gm::zlib_extension::reset();
    buffer_zlib_init();
    gm::zlib_extension::setCallObserver([this](const gm::zlib_extension::Call& c) { calls_.push_back(c); });
  }
  void TearDown() override {
    // The observer holds a pointer to this fixture, so it has to be removed before the fixture is
    // gone. The same goes for a console sink.
    gm::zlib_extension::setCallObserver({});
    gm::zlib_extension::reset();
    gm::setConsoleSink({});
    SandboxTest::TearDown();
  }
  // The extension calls since the last clear, as "begin offset length" and
  // "step writeOffset outputSize -> answer".
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
      out.push_back(c.step ? "step " + gm::string(c.offset) + " " + gm::string(c.size) + " -> " +
                                 gm::string(c.answer)
                           : "begin " + gm::string(c.offset) + " " + gm::string(c.size));
    return out;
  }
  std::vector<gm::zlib_extension::Call> calls_;
};

using Calls = std::vector<std::string>;

// Packs and unpacks texts of three lengths around the chunk size. A text of exactly 16384 bytes
// fills the first area, which answers 0, so a second chunk is added and comes back wholly unused.
TEST_F(CompressionTest, OutputGrowsByWholeChunks) {
  // Output length -> size of the new buffer, and the areas its steps were offered.
  struct Case {
    std::size_t length;
    double size;
    Calls steps;
  };
  const Case cases[] = {
      {100, 16384, {"step 0 16384 -> 16284"}},
      {16384, 32768, {"step 0 16384 -> 0", "step 16384 32768 -> 16384"}},
      {40000, 49152, {"step 0 16384 -> 0", "step 16384 32768 -> 0", "step 32768 49152 -> 9152"}},
  };
  for (const auto& [length, size, steps] : cases) {
    SCOPED_TRACE(length);
    const std::string original = pattern(length);
    const double source = bufferOf(original);
    const double packed = buffer_deflate(source, 0, static_cast<double>(length), 1);
    ASSERT_GE(packed, 0);
    // The packed buffer is a whole chunk long, so just the bytes before its position are copied
    // into the source for unpacking.
    const double packedSource = bufferOf(bytesOf(packed, gm::buffer_tell(packed)));
    // Drops the calls made by packing, so the list compared below holds the unpacking alone.
    calls_.clear();
    const double out = buffer_inflate(packedSource, 0, gm::buffer_get_size(packedSource), 1);
    ASSERT_GE(out, 0);
    Calls want = {"begin 0 " + gm::string(gm::buffer_get_size(packedSource))};
    want.insert(want.end(), steps.begin(), steps.end());
    EXPECT_EQ(calls(), want);
    EXPECT_EQ(gm::buffer_get_size(out), size);
    EXPECT_EQ(gm::buffer_tell(out), static_cast<double>(length));
    EXPECT_EQ(bytesOf(out, static_cast<double>(length)), original);
    for (double b : {source, packed, packedSource, out}) gm::buffer_delete(b);
  }
}

// Compares the range that reaches the extension with the one asked for: 40 plus 100 would end at
// 140 and is cut to 50, leaving 10 bytes. Unpacking then shows that the right bytes were packed.
TEST_F(CompressionTest, RangeIsCutToTheBuffer) {
  const std::string original = pattern(50);
  const double source = bufferOf(original);
  // offset -10, size 20: bytes 0 to 9; an end past the buffer stops at its end.
  const platform_testing::AtScopeEnd cleanUp([&] { gm::buffer_delete(source); });
  const std::tuple<double, double, std::string, std::string> cases[] = {
      {-10, 20, original.substr(0, 10), "begin 0 10"},
      {40, 100, original.substr(40), "begin 40 10"},
      {0, 50, original, "begin 0 50"}};
  for (const auto& [offset, size, expected, begun] : cases) {
    SCOPED_TRACE(offset);
    calls_.clear();
    const double packed = buffer_deflate(source, offset, size, 1);
    ASSERT_GE(packed, 0);
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls().front(), begun);
    const double out = buffer_inflate(packed, 0, gm::buffer_tell(packed), 1);
    ASSERT_GE(out, 0);
    EXPECT_EQ(bytesOf(out, gm::buffer_tell(out)), expected);
    gm::buffer_delete(packed);
    gm::buffer_delete(out);
  }
}

TEST_F(CompressionTest, EmptyRangesRunNoStepAndFail) {
  const double source = bufferOf(pattern(50));
  // A destination with no room would grow by a chunk at the first step.
  const double full = gm::buffer_create(10, gm::buffer_grow, 1);
  gm::buffer_seek(full, gm::buffer_seek_start, 10);
  // In order: no size, a start at the end, a start past the end (both ends become 50), a negative
  // size (20 to 15) and a range wholly before the buffer (both ends become 0).
  const std::pair<double, double> ranges[] = {{0, 0}, {50, 10}, {60, 5}, {20, -5}, {-30, 10}};
  for (const auto& [offset, size] : ranges) {
    SCOPED_TRACE(offset);
    calls_.clear();
    EXPECT_EQ(buffer_deflate(source, offset, size, 1), -1);
    EXPECT_EQ(buffer_inflate(source, offset, size, 1), -1);
    EXPECT_EQ(buffer_deflate(source, offset, size, 1, full), -1);
    EXPECT_EQ(buffer_inflate(source, offset, size, 1, full), -1);
    // A begin may be recorded, but a step may not. The unchanged size and position of the full
    // destination show the same from outside.
    for (const std::string& call : calls()) EXPECT_EQ(call.rfind("begin ", 0), 0u) << call;
    EXPECT_EQ(gm::buffer_get_size(full), 10);
    EXPECT_EQ(gm::buffer_tell(full), 10);
  }
  gm::buffer_delete(source);
  gm::buffer_delete(full);
}

// Goes through a destination's three outcomes: success after growing, failure at the first step,
// and failure after growing. The second and third share dest, which still has size 100 and
// position 5 when the third starts.
TEST_F(CompressionTest, DestinationBufferTakesTheOutputAtItsPosition) {
  const std::string original = pattern(300);
  const double source = bufferOf(standin::Service::gzip(original));
  // Position equal to the size: the first step gets no room and the buffer grows by one chunk.
  const double full = gm::buffer_create(10, gm::buffer_grow, 1);
  gm::buffer_seek(full, gm::buffer_seek_start, 10);
  calls_.clear();
  EXPECT_EQ(buffer_inflate(source, 0, gm::buffer_get_size(source), 1, full), full);
  EXPECT_EQ(calls(), (Calls{"begin 0 " + gm::string(gm::buffer_get_size(source)), "step 10 10 -> 0",
                            "step 10 16394 -> 16084"}));
  EXPECT_EQ(gm::buffer_get_size(full), 10 + 16384);
  // 10 bytes before the output plus 300 of output; the last step's 16394 - 16084 gives the same
  // 310.
  EXPECT_EQ(gm::buffer_tell(full), 310);
  EXPECT_EQ(bytesOf(full, 310).substr(10), original);

  // A failing step: -1, and the destination lives on where it was.
  const double bad = bufferOf(std::string(64, 'x'));
  const double dest = gm::buffer_create(100, gm::buffer_grow, 1);
  gm::buffer_seek(dest, gm::buffer_seek_start, 5);
  calls_.clear();
  EXPECT_EQ(buffer_inflate(bad, 0, 64, 1, dest), -1);
  EXPECT_EQ(calls(), (Calls{"begin 0 64", "step 5 100 -> -1"}));
  EXPECT_TRUE(gm::buffer_exists(dest));
  EXPECT_EQ(gm::buffer_get_size(dest), 100);
  EXPECT_EQ(gm::buffer_tell(dest), 5);

  // Failing after it grew: the destination keeps its new size and what was
  // written, and its position.
  const std::string longer = pattern(40000);
  const std::string packed = standin::Service::gzip(longer);
  // Half a gzip stream unpacks correctly up to the cut and then fails, which is how the failure
  // comes after some output was written.
  const double cut = bufferOf(packed.substr(0, packed.size() / 2));
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (double b : {source, full, bad, dest, cut}) gm::buffer_delete(b);
  });
  calls_.clear();
  EXPECT_EQ(buffer_inflate(cut, 0, gm::buffer_get_size(cut), 1, dest), -1);
  // At least a begin, the step that fills the first area and the step that fails; the indexing
  // below relies on it.
  ASSERT_GE(calls_.size(), 3u);
  EXPECT_EQ(calls()[1], "step 5 100 -> 0");
  EXPECT_EQ(calls_.back().answer, -1);
  EXPECT_EQ(gm::buffer_get_size(dest), calls_.back().size);
  EXPECT_GT(gm::buffer_get_size(dest), 100);
  EXPECT_EQ(gm::buffer_tell(dest), 5);
  // Bytes 5 to 104 reach past the old size of 100, so the last five were written after the buffer
  // had grown.
  EXPECT_EQ(bytesOf(dest, 105).substr(5), longer.substr(0, 100));
}

class GzipFilesTest : public CompressionTest {
 protected:
  // Writes the bytes as the packed file, unpacks it and returns the save's ID, with the console
  // lines of this one call in log_. Repeated calls use the same two paths, so a later success
  // replaces the earlier output.
  double unzip(const std::string& bytes) {
    put(data_ / "tempchunks" / "ab12cd34.zrlv.gz", bytes);
    log_.clear();
    gm::setConsoleSink([this](const std::string& line) { log_.push_back(line); });
    const double id = gzip_unzip("tempchunks/ab12cd34.zrlv.gz", "tempchunks/ab12cd34.zrlv");
    gm::setConsoleSink({});
    return id;
  }
  std::vector<std::string> log_;
};

TEST_F(GzipFilesTest, UnzipsGzipFiles) {
  // Longer than one chunk of 16384, so the output buffer has to grow on the way to the file.
  const std::string text = "ZRLV 1\nchunk body\n" + pattern(20000);
  EXPECT_GE(unzip(standin::Service::gzip(text)), 0);
  EXPECT_EQ(slurp(data_ / "tempchunks" / "ab12cd34.zrlv"), text);
  EXPECT_TRUE(log_.empty());

  // The gzip stream of an empty text is not itself empty, so the steps run and an empty file is
  // saved. An empty source file is different and fails in the next test.
  EXPECT_GE(unzip(standin::Service::gzip("")), 0);
  ASSERT_TRUE(std::filesystem::exists(data_ / "tempchunks" / "ab12cd34.zrlv"));
  EXPECT_EQ(std::filesystem::file_size(data_ / "tempchunks" / "ab12cd34.zrlv"), 0u);
}

TEST_F(GzipFilesTest, RefusesWhatIsNoGzipOrInflatesPastTheCap) {
  // The output must be missing at the start, or its absence at the end would not show that the
  // refused sources wrote nothing.
  std::filesystem::remove(data_ / "tempchunks" / "ab12cd34.zrlv");
  for (const std::string& bytes : {std::string("<html>\"no\"</html>"), std::string()}) {
    EXPECT_EQ(unzip(bytes), -1);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].rfind("Couldn't inflate, error ID: ", 0), 0u) << log_[0];
  }
  // Caps the extension's output at 1000 bytes, which the 5000 bytes of this valid gzip stream
  // exceed. The expected log line shows that the status is still the failed call's when it is
  // printed.
  gm::zlib_extension::reset(1000);
  EXPECT_EQ(unzip(standin::Service::gzip(std::string(5000, 'z'))), -1);
  EXPECT_EQ(log_,
            std::vector<std::string>{"Couldn't inflate, error ID: " + gm::string(gm::kZlibOutputTooLarge)});
  EXPECT_FALSE(std::filesystem::exists(data_ / "tempchunks" / "ab12cd34.zrlv"));

  log_.clear();
  // The sink is set by hand here because unzip would create the source file, and this case needs a
  // missing one.
  gm::setConsoleSink([this](const std::string& line) { log_.push_back(line); });
  EXPECT_EQ(gzip_unzip("tempchunks/missing.gz", "tempchunks/missing"), -1);
  gm::setConsoleSink({});
  EXPECT_EQ(log_, std::vector<std::string>{"Error reading file"});
}

TEST_F(GzipFilesTest, CreateMakesGzipThatUnzips) {
  put(data_ / "plain.txt", "hello there");
  EXPECT_GE(gzip_create("plain.txt", "tempchunks/ab12cd34.zrlv.gz"), 0);
  EXPECT_GE(gzip_unzip("tempchunks/ab12cd34.zrlv.gz", "back.txt"), 0);
  EXPECT_EQ(slurp(data_ / "back.txt"), "hello there");
}

}  // namespace
}  // namespace morvick
