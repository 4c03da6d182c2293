#include "platform/win32/processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// Process entries as the kernel lists them, in a folder of our own: the
// program link (absent when the kernel hides it, as for another user's
// process), the short name, the owner and the run state.
struct FakeProcess {
  const char* name;
  std::string exe;  // link target below the test folder; empty: no link
  std::string comm;
  bool ours;
  char state;
  bool counts;  // taken for the running editor
};

TEST(ProcessesTest, OnlyThisUsersEditorCounts) {
  testing::TestFolder tmp;
  const FakeProcess cases[] = {
      {"another user's editor, link hidden", "", "morvick", false, 'S', false},
      {"another user's editor, link readable", "game/editor/morvick", "morvick", false, 'S', false},
      {"our editor from another folder", "build/editor/morvick", "morvick", true, 'S', true},
      {"our program of another name", "game/editor/zarn", "zarn", true, 'S', false},
      {"our editor", "game/editor/morvick", "morvick", true, 'S', true},
      {"our editor, replaced on disk while it runs", "game/editor/morvick (deleted)", "morvick", true, 'R',
       true},
      {"our editor by its short name, link hidden", "", "morvick", true, 'S', true},
      {"our editor, ended", "game/editor/morvick", "morvick", true, 'Z', false},
  };
  const std::filesystem::path proc = tmp / "proc";
  std::filesystem::create_directories(proc / "self");  // not a process id: passed over
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const FakeProcess& c = cases[i];
    const std::string id = std::to_string(100 + i);
    const std::filesystem::path dir = proc / id;
    const unsigned uid = c.ours ? getuid() : getuid() + 1;
    tmp.write("proc/" + id + "/status", "Name:\t" + c.comm + "\nUid:\t" + std::to_string(uid) + "\t" +
                                            std::to_string(uid) + "\t0\t0\n");
    tmp.write("proc/" + id + "/comm", c.comm + "\n");
    tmp.write("proc/" + id + "/stat", id + " (" + c.comm + ") " + c.state + " 1 1 1\n");
    if (!c.exe.empty()) std::filesystem::create_symlink(tmp.path() / c.exe, dir / "exe");
  }
  const auto found = findProcesses("Morvick.exe", proc);
  ASSERT_TRUE(found.has_value());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(contains(found, static_cast<pid_t>(100 + i)), cases[i].counts);
  }
  EXPECT_TRUE(isProcessRunning("Morvick.exe", proc));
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
