// A fresh temporary folder for one test, removed afterwards.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/testing/file_kinds.h"

namespace win32::testing {

class TestFolder {
 public:
  TestFolder() {
    std::string t = (std::filesystem::temp_directory_path() / "zarn-test-XXXXXX").string();
    root_ = mkdtemp(t.data()) ? t : std::string();
    if (!root_.empty()) live().add(root_);
  }
  ~TestFolder() {
    live().remove(root_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& path() const { return root_; }
  std::filesystem::path operator/(const std::string& rel) const { return root_ / rel; }

  std::filesystem::path write(const std::string& rel, const std::string& content) const {
    const auto p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  // A death test's child re-runs the test and leaves through exit(), which
  // runs no destructors: the folders this process made go at its exit. A
  // forked child (another process id) leaves its parent's folders alone.
  class Live {
   public:
    Live() {
      std::atexit([] { live().removeOwn(); });
    }
    void add(const std::filesystem::path& p) {
      const std::lock_guard<std::mutex> lock(mutex_);
      folders_.push_back({p, getpid()});
    }
    void remove(const std::filesystem::path& p) {
      const std::lock_guard<std::mutex> lock(mutex_);
      std::erase_if(folders_, [&](const Entry& e) { return e.path == p; });
    }
    void removeOwn() {
      const std::lock_guard<std::mutex> lock(mutex_);
      for (const Entry& e : folders_) {
        std::error_code ec;
        if (e.owner == getpid()) std::filesystem::remove_all(e.path, ec);
      }
      folders_.clear();
    }

   private:
    struct Entry {
      std::filesystem::path path;
      pid_t owner;
    };
    std::mutex mutex_;
    std::vector<Entry> folders_;
  };
  static Live& live() {
    static Live* list = new Live();  // outlives every static folder
    return *list;
  }

  std::filesystem::path root_;
};

using platform_testing::FileKind;
using platform_testing::HangGuard;
using platform_testing::kindName;

// Makes `kind` at `path` as platform_testing::makeFileKind does; where the
// rights allow no device node, a link to /dev/zero stands in for one.
inline void makeFileKind(const std::filesystem::path& path, FileKind kind, std::uint64_t limit,
                         const std::filesystem::path& outside = {}) {
  if (platform_testing::makeFileKind(path, kind, limit, outside)) return;
  if (kind != FileKind::Device) std::abort();
  std::filesystem::create_symlink("/dev/zero", path);
}

}  // namespace win32::testing
