// The co-op process tests' children: the games and the broker, each a
// process of its own whose standard output the test reads line by line.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/test_folder.h"

extern char** environ;

namespace coop_testing {
namespace fs = std::filesystem;
using win32::testing::TestFolder;

// One child process whose standard output the test reads line by line.
struct Child {
  pid_t pid = -1;
  int out = -1;
  std::string pending;
  std::vector<std::string> lines;

  bool start(const std::string& folder, const std::vector<std::string>& args,
             const std::vector<std::string>& env) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> all = env;
    for (char** e = environ; *e; ++e) all.emplace_back(*e);
    std::vector<char*> envp;
    for (const auto& e : all) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    out = pipeEnds[0];
    if (failed != 0) pid = -1;
    return failed == 0;
  }
  // Reads what is there; false at the end of the output.
  bool read() {
    char buffer[4096];
    const ssize_t n = ::read(out, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t at; (at = pending.find('\n')) != std::string::npos;) {
      lines.push_back(pending.substr(0, at));
      pending.erase(0, at + 1);
    }
    return true;
  }
  int count(const std::function<bool(const std::string&)>& match) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), match));
  }
  int received(const std::string& prefix) const {
    return count([&](const std::string& l) { return l.starts_with("INC: " + prefix); });
  }
  // Ends the process by its id, within a bound.
  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      int status = 0;
      while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
          kill(pid, SIGKILL);
          waitpid(pid, &status, 0);
          break;
        }
        pollfd none{-1, 0, 0};
        poll(&none, 0, 50);  // waits on the child, not on the network
      }
    }
    if (out >= 0) close(out);
    pid = -1;
    out = -1;
  }
  ~Child() { stop(); }
};

// Bounds of the waits on the children, far above what they take on an idle
// machine: on a busy one the games only run slower, and each wait ends as
// soon as what it waits for has come.
constexpr auto kBrokerBound = std::chrono::seconds(120);  // the broker's first line
constexpr auto kMeetBound = std::chrono::seconds(900);    // the two games meet
constexpr auto kRunBound = std::chrono::seconds(600);     // a co-op run starts on both sides
constexpr auto kLineBound = std::chrono::seconds(240);    // one more line or position

// Reads the children's output until `done` holds or the time is up.
inline bool readUntil(std::vector<Child*> children, std::chrono::milliseconds bound,
                      const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) return false;
    std::vector<pollfd> fds;
    for (Child* c : children) fds.push_back({c->out, POLLIN, 0});
    if (poll(fds.data(), fds.size(), static_cast<int>(left)) <= 0) continue;
    for (std::size_t i = 0; i < fds.size(); ++i)
      if (fds[i].revents & (POLLIN | POLLHUP)) children[i]->read();
  }
  return true;
}

// A game folder of its own (its logs are written beside the program): the
// program linked in, its data folders shared.
inline fs::path gameFolder(const TestFolder& folder, const std::string& side) {
  const fs::path game = folder / (side + "/game");
  fs::create_directories(game);
  fs::create_directories(folder / (side + "/docs"));
  fs::create_directories(folder / (side + "/lad"));
  for (const auto& entry : fs::directory_iterator(ZARN_GAME_DIR)) {
    const auto name = entry.path().filename().string();
    if (name == "editor" || name == "log.txt" || name == "netlog.txt") continue;
    if (name == "zarn") {
      std::error_code ec;
      fs::create_hard_link(entry.path(), game / name, ec);
      if (ec) fs::copy_file(entry.path(), game / name);
    } else {
      fs::create_directory_symlink(entry.path(), game / name);
    }
  }
  return game;
}

}  // namespace coop_testing
