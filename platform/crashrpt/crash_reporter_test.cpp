/*
 * Crashes forked child processes on purpose and checks from the parent what each one leaves
 * behind. A child installs the reporter, attaches a log and raises its signal; the parent waits,
 * compares the signal it died of, then reads the single report folder below the temporary root.
 * Exit codes 3, 4 and 5 mark a child that failed its setup or outlived its crash. The last test
 * runs without a fork, so it has to undo the process-wide state it sets.
 */
#include "platform/crashrpt/crash_reporter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/win32/test_folder.h"

namespace crashrpt {
namespace {

using win32::testing::TestFolder;

// Global because a CrashCallback is a plain function pointer without arguments, so closeLogs() has
// no other way to reach the stream.
FILE* gameLog = nullptr;

// What the game does when a crash is reported: close its logs.
bool closeLogs() {
  // Closing flushes the buffered lines to disk, where the report's copy can pick them up.
  if (gameLog) std::fclose(gameLog);
  gameLog = nullptr;
  return true;
}

InstallInfo zarn(const TestFolder& tmp) {
  InstallInfo info;
  info.appName = "Zarn";
  info.appVersion = "0.17.0, bUNK";
  info.subject = "Zarn Error Report";
  info.recipient = "crashes@example.invalid";
  info.uploadUrl = "https://example.invalid/crashreport";
  info.privacyPolicyUrl = "https://example.invalid/privacy";
  info.reportRoot = tmp / "crashreports";
  return info;
}

TEST(CrashReporterTest, ACrashLeavesAReportWithTheLogAsItWas) {
  TestFolder tmp;
  const std::pair<int, void (*)()> crashes[] = {
      {SIGSEGV, [] { raise(SIGSEGV); }},
      {SIGABRT, [] { std::abort(); }},
  };
  for (const auto& [sig, crash] : crashes) {
    // Both rounds share one folder; the first round's report would otherwise make the count below
    // 2.
    std::filesystem::remove_all(tmp / "crashreports");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // _exit() skips the exit handlers and stream buffers inherited from the test runner, and the
      // child never returns into the remaining tests.
      if (!install(zarn(tmp))) _exit(3);
      setCrashCallback(&closeLogs);
      gameLog = std::fopen((tmp / "log.txt").c_str(), "w");
      if (!gameLog || !addFile(tmp / "log.txt", "Log File")) _exit(4);
      // Still in the stream's buffer when the crash comes.
      std::fputs("INITSEQ start\nINITSEQ GV/GO done\n", gameLog);
      crash();
      _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig);

    std::vector<std::filesystem::path> reports;
    for (const auto& e : std::filesystem::directory_iterator(tmp / "crashreports"))
      reports.push_back(e.path());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(TestFolder::read(reports[0] / "log.txt"), "INITSEQ start\nINITSEQ GV/GO done\n");
    const std::string description = TestFolder::read(reports[0] / "description.txt");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(description.rfind("Zarn 0.17.0, bUNK crashed: SIG", 0), 0u) << description;
    EXPECT_NE(description.find("Attached: log.txt (Log File)"), std::string::npos) << description;
    for (const char* line : {"\nReport address: crashes@example.invalid\n",
                             "\nUpload page: https://example.invalid/crashreport\n",
                             "\nPrivacy policy: https://example.invalid/privacy\n"})
      EXPECT_NE(description.find(line), std::string::npos) << line << description;
    EXPECT_NE(description.find("Backtrace:"), std::string::npos);
  }
}

TEST(CrashReporterTest, AnAttachmentThatIsNoRegularFileIsNotCopiedAndHoldsNothingUp) {
  TestFolder tmp;
  // Opening a FIFO for reading blocks until a writer comes, and here none does.
  ASSERT_EQ(::mkfifo((tmp / "log.txt").c_str(), 0644), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(120);  // a report stuck on the FIFO ends here, not in the test's wait
    if (!install(zarn(tmp)) || !addFile(tmp / "log.txt", "Log File")) _exit(4);
    raise(SIGSEGV);
    _exit(5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The alarm also kills by signal, so only this comparison tells a hang (SIGALRM) from the
  // intended crash.
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  std::vector<std::filesystem::path> reports;
  for (const auto& e : std::filesystem::directory_iterator(tmp / "crashreports")) reports.push_back(e.path());
  ASSERT_EQ(reports.size(), 1u);
  // symlink_status() does not follow links, so even a dangling link would count as a copy.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(reports[0] / "log.txt")));
  EXPECT_TRUE(std::filesystem::exists(reports[0] / "description.txt"));
}

TEST(CrashReporterTest, InstallCanBeToldToFail) {
  TestFolder tmp;
  failInstalls("Reporter disabled for this test.");
  EXPECT_FALSE(install(zarn(tmp)));
  EXPECT_EQ(lastError(), "Reporter disabled for this test.");
  EXPECT_FALSE(installed());
  // Left set, the reason would also fail the install expected to succeed below.
  failInstalls("");

  setenv("ZARN_CRASHRPT_FAIL", "no reports here", 1);
  EXPECT_FALSE(install(zarn(tmp)));
  EXPECT_EQ(lastError(), "no reports here");
  unsetenv("ZARN_CRASHRPT_FAIL");

  EXPECT_FALSE(addFile("log.txt", "Log File"));  // not installed
  ASSERT_TRUE(install(zarn(tmp)));
  EXPECT_FALSE(install(zarn(tmp)));
  uninstall();
  EXPECT_FALSE(installed());
}

}  // namespace
}  // namespace crashrpt
