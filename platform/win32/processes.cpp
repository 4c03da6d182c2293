#include "platform/win32/processes.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "platform/win32/files.h"

extern char** environ;

namespace win32 {

namespace fs = std::filesystem;

std::string programName(std::string_view windowsName) {
  if (windowsName == "Morvick.exe") return "morvick";
  return std::string(windowsName);
}

std::string programPath(std::string_view windowsPath) {
  const std::string path = translatePath(windowsPath);
  const auto slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, name) + programName(std::string_view(path).substr(name));
}

namespace {

// The kernel keeps only the first 15 bytes of a program name in "comm".
constexpr std::size_t kCommLength = 15;

bool ended(const fs::path& dir) {
  std::ifstream stat(dir / "stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const auto close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return true;
  const char state = line[close + 2];
  return state == 'Z' || state == 'X';
}

// The program file a process runs, empty when its link cannot be read. A
// program replaced on disk while it runs is still named by its old path.
fs::path exePath(const fs::path& dir) {
  std::error_code ec;
  std::string target = fs::read_symlink(dir / "exe", ec).string();
  if (ec) return {};
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.size() > kDeleted.size() && target.ends_with(kDeleted))
    target.resize(target.size() - kDeleted.size());
  return target;
}

// Whether the process was started by this user (its real user id); a process
// whose status cannot be read is not ours to count.
bool ownedByUs(const fs::path& dir) {
  std::ifstream status(dir / "status");
  std::string line;
  while (std::getline(status, line)) {
    if (!line.starts_with("Uid:")) continue;
    const char* at = line.c_str() + 4;
    char* end = nullptr;
    const unsigned long uid = std::strtoul(at, &end, 10);
    return end != at && uid == static_cast<unsigned long>(getuid());
  }
  return false;
}

}  // namespace

std::optional<std::vector<pid_t>> findProcesses(std::string_view windowsName, const fs::path& procRoot) {
  const std::string wanted = programName(windowsName);
  std::error_code ec;
  fs::directory_iterator it(procRoot, ec);
  if (ec) return std::nullopt;
  std::vector<pid_t> found;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return std::nullopt;
    const std::string id = it->path().filename().string();
    if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const fs::path exe = exePath(it->path());
    bool match = false;
    if (!exe.empty()) {
      match = exe.filename() == wanted;
    } else {
      // Without a readable program link, the short name is all there is.
      std::string name;
      std::ifstream comm(it->path() / "comm");
      if (!std::getline(comm, name)) continue;
      match = name == wanted.substr(0, kCommLength);
    }
    // Another user's program of the same name (a second player's editor, a
    // test run's) is not the one this user started.
    if (match && ownedByUs(it->path()) && !ended(it->path()))
      found.push_back(static_cast<pid_t>(std::atol(id.c_str())));
  }
  return found;
}

bool isProcessRunning(std::string_view windowsName, const fs::path& procRoot) {
  const auto found = findProcesses(windowsName, procRoot);
  return !found || !found->empty();
}

namespace {
std::mutex startedLock;
std::vector<pid_t> started;
}  // namespace

pid_t startProgram(const fs::path& folder, std::string_view windowsName) {
  const std::string program = (folder / programName(windowsName)).string();
  std::error_code ec;
  if (!fs::is_regular_file(program, ec)) return -1;
  const std::string cwd = folder.string();
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  pid_t pid = -1;
  if (posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str()) == 0) {
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  if (pid > 0) {
    std::lock_guard lock(startedLock);
    started.push_back(pid);
  }
  return pid;
}

int reapStartedPrograms() {
  std::lock_guard lock(startedLock);
  int count = 0;
  std::erase_if(started, [&](pid_t pid) {
    const pid_t r = waitpid(pid, nullptr, WNOHANG);
    if (r == 0) return false;
    if (r == pid) ++count;
    return true;  // ended now, or already collected by someone else
  });
  return count;
}

}  // namespace win32
