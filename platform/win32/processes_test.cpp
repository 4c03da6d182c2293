#include "platform/win32/processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/win32/test_folder.h"

namespace win32 {
namespace {

bool contains(const std::optional<std::vector<pid_t>>& pids, pid_t pid) {
  return pids && std::find(pids->begin(), pids->end(), pid) != pids->end();
}

TEST(ProcessesTest, TheEditorStartsInItsFolderAndIsFoundByItsWindowsName) {
  EXPECT_EQ(programName("Morvick.exe"), "morvick");
  EXPECT_EQ(programName("other.exe"), "other.exe");
  EXPECT_EQ(programPath("editor\\Morvick.exe"), "editor/morvick");
  EXPECT_EQ(programPath("Morvick.exe"), "morvick");

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  setenv("FAKE_EDITOR_FD", std::to_string(pipeFds[1]).c_str(), 1);
  const pid_t pid = startProgram(FAKE_EDITOR_DIR, "Morvick.exe");
  unsetenv("FAKE_EDITOR_FD");
  close(pipeFds[1]);
  ASSERT_GT(pid, 0);

  // The helper reports its working folder once it runs.
  std::string cwd;
  char c;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') cwd.push_back(c);
  close(pipeFds[0]);
  EXPECT_EQ(std::filesystem::path(cwd), std::filesystem::canonical(FAKE_EDITOR_DIR));

  EXPECT_TRUE(contains(findProcesses("Morvick.exe"), pid));
  EXPECT_TRUE(isProcessRunning("Morvick.exe"));
  EXPECT_FALSE(contains(findProcesses("morvick.exe"), pid));  // names compare exactly
  EXPECT_EQ(reapStartedPrograms(), 0);

  // Once it has ended (even before anyone collects it) it no longer counts.
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
  EXPECT_FALSE(contains(findProcesses("Morvick.exe"), pid));
  EXPECT_EQ(reapStartedPrograms(), 1);
}

TEST(ProcessesTest, AnUnreadableListAnswersTrueAndAMissingProgramCannotStart) {
  testing::TestFolder tmp;
  EXPECT_FALSE(findProcesses("Morvick.exe", tmp / "no-proc").has_value());
  EXPECT_TRUE(isProcessRunning("Morvick.exe", tmp / "no-proc"));
  EXPECT_FALSE(isProcessRunning("zarn-no-such-program"));
  EXPECT_EQ(startProgram(tmp.path(), "Morvick.exe"), -1);
}

}  // namespace
}  // namespace win32
