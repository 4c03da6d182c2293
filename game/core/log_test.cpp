/*
 * Checks the text log, the bounded formatter and the debug overlay. The log tests go through real
 * files: they open the logs in a test folder, write, close, and only then read the files back. The
 * logs are global to the process and openLogs leaves an open log alone, so a test has to close
 * them before the next one can open its own folder. The overlay tests use their own DebugOverlay
 * objects, but message expiry runs on the shared game clock.
 */
#include "game/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "platform/testing/restore.h"
#include "platform/win32/test_folder.h"

namespace {
using win32::testing::TestFolder;

TEST(Log, LineFormatHasTwoSpacesBetweenDateAndTime) {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 print as 26 and 01.
  t.tm_year = 126, t.tm_mon = 0, t.tm_mday = 5, t.tm_hour = 7, t.tm_min = 8, t.tm_sec = 9;
  EXPECT_EQ(formatLogLine(t, "hello"), "01/05/26  07:08:09 | hello\n");
}

TEST(Log, WritesLinesDropsOverlongOnesAndCutsFormattedOnes) {
  TestFolder folder;
  openLogs(folder.path());
  ASSERT_TRUE(logIsOpen());
  logLine(std::string(2048, 'a'));
  // One byte over kLogMessageMax drops the whole message, while the 2048 bytes before it are kept
  // in full.
  logLine(std::string(2049, 'b'));
  // The formatted path cuts instead of dropping: the 1501 characters come back as 1023, without
  // the exclamation mark.
  logf("%s!", std::string(1500, 'c'));
  logf("n=%d", 42);
  closeLogs();
  EXPECT_FALSE(logIsOpen());
  EXPECT_EQ(TestFolder::read(folder / "netlog.txt"), "netlog activated\n");

  const std::string text = TestFolder::read(folder / "log.txt");
  ASSERT_TRUE(text.starts_with("debug log activated\n"));
  std::vector<std::string> messages;
  std::size_t at = text.find('\n') + 1;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    // The date takes 8 characters, the gap 2 and the time 8, so the separator starts at 18 and the
    // message at 21.
    ASSERT_EQ(line.substr(18, 3), " | ") << line.substr(0, 30);
    messages.push_back(line.substr(21));
    at = end + 1;
  }
  // The fourth message is the one closeLogs writes itself; the 2049-byte one left no line at all.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0], std::string(2048, 'a'));
  EXPECT_EQ(messages[1], std::string(1023, 'c'));
  EXPECT_EQ(messages[2], "n=42");
  EXPECT_EQ(messages[3], "debuglog close called -- closing file");
}

// A log name that holds no regular file of the folder is left alone: the
// game starts without that log and says so on standard error.
TEST(Log, OpensOnlyARegularFileOfItsFolder) {
  using K = win32::testing::FileKind;
  // Closes the logs on every way out of the test, the skip at the end included.
  struct Closed {
    ~Closed() { closeLogs(); }
  } closed;
  std::vector<K> unmade;
  {
    TestFolder folder;
    const auto outside = folder.write("outside/secret.txt", "secret");
    unmade = platform_testing::forEachFileKind(
        folder / "game/log.txt", {K::Fifo, K::Folder, K::LinkToOutsideFile, K::LinkLoop, K::Device}, 0,
        outside, [&](K kind) {
          const char* reason = kind == K::Fifo     ? "is a FIFO, not a regular file"
                               : kind == K::Folder ? "is a folder, not a file"
                               : kind == K::Device ? "is a device or socket, not a regular file"
                                                   : "is a link";
          // Logs are opened for appending, so a netlog.txt left from the previous kind would gain
          // a second line and fail the exact comparison below.
          std::filesystem::remove(folder / "game/netlog.txt");
          closeLogs();
          ::testing::internal::CaptureStderr();
          openLogs(folder / "game");
          const std::string said = ::testing::internal::GetCapturedStderr();
          // logIsOpen answers for log.txt alone: it is false here although netlog.txt did open,
          // and true further down where only netlog.txt is refused.
          EXPECT_FALSE(logIsOpen());
          logLine("lost");
          closeLogs();
          EXPECT_EQ(said, std::string("Zarn: log.txt not opened (") + reason + "); running without it\n");
          EXPECT_EQ(TestFolder::read(outside), "secret");
          // The other log is a plain new file.
          EXPECT_EQ(TestFolder::read(folder / "game/netlog.txt"), "netlog activated\n");
        });
  }

  // A link to a file that does not exist yet makes no file outside.
  TestFolder folder;
  std::filesystem::create_directories(folder / "game");
  // Opening a dangling link for appending would normally create its target, so the link has to be
  // refused, not followed.
  std::filesystem::create_symlink(folder / "outside-new.txt", folder / "game/netlog.txt");
  ::testing::internal::CaptureStderr();
  openLogs(folder / "game");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Zarn: netlog.txt not opened (is a link); running without it\n");
  EXPECT_TRUE(logIsOpen());
  closeLogs();
  EXPECT_FALSE(std::filesystem::exists(folder / "outside-new.txt"));

  // An existing log is appended to.
  folder.write("game/log.txt", "old\n");
  openLogs(folder / "game");
  closeLogs();
  EXPECT_TRUE(TestFolder::read(folder / "game/log.txt").starts_with("old\ndebug log activated\n"));
  if (!unmade.empty()) GTEST_SKIP() << platform_testing::unmadeKinds(unmade);
}

TEST(Log, ClosedLogDropsLines) {
  closeLogs();
  logLine("nowhere");  // must not crash
  EXPECT_FALSE(logIsOpen());
}

TEST(Log, FormatTextVReportsTheLengthWritten) {
  char buffer[8];
  auto call = [&](const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int n = formatTextV(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return n;
  };
  EXPECT_EQ(call("%d", 123), 3);
  EXPECT_STREQ(buffer, "123");
  // Eight bytes hold 7 characters and the zero byte, so this 13-character text reports 7, where
  // formatString would report 13.
  EXPECT_EQ(call("%s", "much too long"), 7);
  EXPECT_STREQ(buffer, "much to");
}

TEST(DebugOverlay, MessagesStayTheirDurationPlusFiveSeconds) {
  const platform_testing::AtScopeEnd cleanUp([&] { gameClocks.gameClock = 0; });
  DebugOverlay overlay;
  gameClocks.gameClock = 1000;
  overlay.addMessage("first", 0);
  overlay.addMessage("second", 2000);
  EXPECT_EQ(overlay.text(), "first\nsecond\n");
  // The first message ends at 1000 + 0 + 5000 = 6000 and is still kept at exactly that time; the
  // second lasts until 8000.
  gameClocks.gameClock = 6000;
  overlay.expireMessages();
  EXPECT_EQ(overlay.messages().size(), 2u);
  gameClocks.gameClock = 6001;
  overlay.expireMessages();
  ASSERT_EQ(overlay.messages().size(), 1u);
  EXPECT_EQ(overlay.text(), "second\n");
}

TEST(DebugOverlay, TextHoldsAtMostEightThousandBytes) {
  DebugOverlay overlay;
  // Each message takes 1000 bytes with its newline, so eight fill the text and the ninth, the
  // newest, is left out.
  for (int i = 0; i < 9; ++i) overlay.addMessage(std::string(999, char('a' + i)), 1000);
  EXPECT_EQ(overlay.text().size(), 8000u);
  EXPECT_EQ(overlay.text().find('i'), std::string::npos);
}

TEST(DebugOverlay, PanelCoversTheMiddleOfTheScreen) {
  DebugOverlay overlay;
  overlay.enabled = true;
  overlay.init();
  EXPECT_FALSE(overlay.enabled);
  EXPECT_EQ(overlay.panel.left, 64);
  EXPECT_EQ(overlay.panel.top, 40);
  // The margin is 5% of a 1280-wide screen on either side: 1216 - 64 = 1152.
  EXPECT_DOUBLE_EQ(overlay.panel.width, 0.95 * 1280 - 0.05 * 1280);
}
}  // namespace
