/*
 * Drives text-file handles over real files in the fixture's sandbox: a test puts bytes on disk or
 * writes them through a handle, then compares the lines read, the bytes on disk or the error
 * raised. Reading starts at an open that takes in the whole file, and writing ends at
 * file_text_close, which is when the target appears. Two kinds of failure are kept apart: -1 or
 * false for a file that cannot be opened or written, and a RuntimeError for a handle that is used
 * wrongly.
 */
#include "platform/gamemaker/file_text.h"

#include <gtest/gtest.h>

#include "platform/gamemaker/error.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/testing/restore.h"

namespace gm {
namespace {

class FileTextTest : public testsupport::SandboxTest {
 protected:
  // Every line through readln, until the end of the file.
  static std::vector<std::string> readlnAll(const std::string& path) {
    std::vector<std::string> lines;
    const double f = file_text_open_read(path);
    // An ASSERT needs a function returning void, so this only notes the failure; with -1 the
    // file_text_eof below then throws.
    EXPECT_GE(f, 0);
    while (!file_text_eof(f)) lines.push_back(file_text_readln(f));
    file_text_close(f);
    return lines;
  }
};

TEST_F(FileTextTest, MissingFileGivesMinusOneAndItsUseRaisesACatchableError) {
  const double f = file_text_open_read("Misc/Translations.txt");
  EXPECT_EQ(f, -1);
  // -1 fails the range check in fileOf, which all three calls go through, so they throw before any
  // file is touched.
  EXPECT_THROW(file_text_eof(f), RuntimeError);
  EXPECT_THROW(file_text_readln(f), RuntimeError);
  EXPECT_THROW(file_text_close(f), RuntimeError);
  EXPECT_EQ(file_text_open_read("../escape.txt"), -1);
}

TEST_F(FileTextTest, ReadlnKeepsEachLineBreak) {
  struct Case {
    const char* content;
    std::vector<std::string> lines;
  };
  // CR LF counts as one break, so "\r\n\r\n" is two lines, not four. Empty content is at its end
  // at once and gives no line. After a byte-order mark reading starts at byte 3.
  const Case cases[] = {
      {"a\r\nb", {"a\r\n", "b"}},
      {"a\nb\n", {"a\n", "b\n"}},
      {"a\rb", {"a\r", "b"}},
      {"\r\n\r\n", {"\r\n", "\r\n"}},
      {"", {}},
      {"\xEF\xBB\xBF#comment\r\nkey|text", {"#comment\r\n", "key|text"}},
  };
  for (const auto& c : cases) {
    put(program_ / "Misc/Translations.txt", c.content);
    // sandboxPath strips the program folder from the front and drops the ".", which leaves
    // Misc/Translations.txt.
    EXPECT_EQ(readlnAll(working_directory() + "./Misc/Translations.txt"), c.lines) << c.content;
  }
}

TEST_F(FileTextTest, ReadStringStopsBeforeTheLineBreak) {
  put(data_ / "levelpieces/A.zrlv", "{ \"Data\": [ ] }\r\nsecond\nthird");
  const double f = file_text_open_read("levelpieces/A.zrlv");
  ASSERT_GE(f, 0);
  EXPECT_EQ(file_text_read_string(f), "{ \"Data\": [ ] }");
  EXPECT_EQ(file_text_read_string(f), "");  // still before the break
  // The read position still stands at byte 15, the CR, so readln returns just bytes 15 and 16 and
  // moves on to 17.
  EXPECT_EQ(file_text_readln(f), "\r\n");
  EXPECT_EQ(file_text_read_string(f), "second");
  EXPECT_EQ(file_text_readln(f), "\n");
  EXPECT_FALSE(file_text_eof(f));
  EXPECT_EQ(file_text_read_string(f), "third");
  EXPECT_TRUE(file_text_eof(f));
  // Reading at the end is no error: the search for a break falls back to the text's size and the
  // piece is empty.
  EXPECT_EQ(file_text_read_string(f), "");
  EXPECT_TRUE(file_text_close(f));
  EXPECT_THROW(file_text_close(f), RuntimeError);
}

TEST_F(FileTextTest, WrittenLineFeedsBecomeCrLf) {
  const double f = file_text_open_write("communication/ed_play.comm");
  ASSERT_GE(f, 0);
  file_text_write_string(f, "levelpieces/A.zrlv\nVADUDIVI");
  file_text_write_string(f, "|already\r\n|split\r");
  // The CR that ended the previous call is found at the back of the collected text, so this LF
  // completes it and gains no second CR.
  file_text_write_string(f, "\nend");
  // Nothing reaches the disk before the close.
  EXPECT_FALSE(std::filesystem::exists(data_ / "communication/ed_play.comm"));
  ASSERT_TRUE(file_text_close(f));
  EXPECT_EQ(slurp(data_ / "communication/ed_play.comm"),
            "levelpieces/A.zrlv\r\nVADUDIVI|already\r\n|split\r\nend");
}

TEST_F(FileTextTest, WriteReplacesTheFileAndAFailedOneKeepsTheOld) {
  // Longer than its replacement, so a leftover tail would show if the old bytes were merely
  // overwritten.
  put(data_ / "it_works", "old text that is long");
  double f = file_text_open_write("it_works");
  file_text_write_string(f, "It sure does!");
  ASSERT_TRUE(file_text_close(f));
  EXPECT_EQ(slurp(data_ / "it_works"), "It sure does!");

  f = file_text_open_write("it_works");
  file_text_write_string(f, "half of this never lands");
  // Must be set before the close, which does the writing. Of the 24 bytes 4 reach the temporary
  // file, then the write fails and the rename is never tried.
  simulateWriteFailureAfter(4);
  EXPECT_FALSE(file_text_close(f));
  // The limit is global to the process and would cut later writes short too.
  simulateWriteFailureAfter(std::nullopt);
  EXPECT_EQ(slurp(data_ / "it_works"), "It sure does!");
  // The half-written temporary file has been removed as well.
  EXPECT_EQ(listing(data_), "it_works\n");
}

TEST_F(FileTextTest, OpenWriteFailsOnRefusedPathsAndFolders) {
  std::filesystem::create_directories(data_ / "taken");
  EXPECT_EQ(file_text_open_write("taken"), -1);
  EXPECT_EQ(file_text_open_write("../outside.txt"), -1);
  put(data_ / "file", "x");
  EXPECT_EQ(file_text_open_write("file/below.txt"), -1);  // a file where a folder must go
}

TEST_F(FileTextTest, HandlesAreKeptApartAndReadersCannotWrite) {
  put(data_ / "a.txt", "A");
  put(data_ / "b.txt", "B");
  const double a = file_text_open_read("a.txt");
  const double b = file_text_open_read("b.txt");
  ASSERT_NE(a, b);
  EXPECT_EQ(file_text_read_string(b), "B");
  EXPECT_EQ(file_text_read_string(a), "A");
  EXPECT_THROW(file_text_write_string(a, "x"), RuntimeError);
  const double w = file_text_open_write("c.txt");
  // Closing w is what writes c.txt, so it has to happen while the sandbox still stands.
  const platform_testing::AtScopeEnd cleanUp([&] {
    file_text_close(a);
    file_text_close(b);
    file_text_close(w);
  });
  EXPECT_THROW(file_text_readln(w), RuntimeError);
}

TEST_F(FileTextTest, AFreedHandleIsNeverGivenOut) {
  put(data_ / "a.txt", "A");
  const double old = file_text_open_read("a.txt");
  file_text_close(old);
  const double live = file_text_open_read("a.txt");
  // Slots are only appended: if old was 5, this one is 6, though the same file is opened.
  EXPECT_NE(live, old);
  EXPECT_THROW(file_text_close(old), RuntimeError);  // a stale second close
  EXPECT_EQ(file_text_read_string(live), "A");
  file_text_close(live);
}

}  // namespace
}  // namespace gm
