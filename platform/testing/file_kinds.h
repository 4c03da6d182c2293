// Test support shared by the tests of every program: what may lie where a
// reader expects a file, a guard that turns a reader's hang into a failure,
// and a walk of a reader over each kind.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace platform_testing {

// The hostile kinds a reader must refuse at once, and the two sizes around
// its limit.
enum class FileKind {
  Fifo,
  Folder,
  Device,
  OverLimit,
  AtLimit,
  LinkToOutsideFile,
  LinkToOutsideFolder,
  LinkLoop
};

inline const char* kindName(FileKind k) {
  switch (k) {
    case FileKind::Fifo: return "Fifo";
    case FileKind::Folder: return "Folder";
    case FileKind::Device: return "Device";
    case FileKind::OverLimit: return "OverLimit";
    case FileKind::AtLimit: return "AtLimit";
    case FileKind::LinkToOutsideFile: return "LinkToOutsideFile";
    case FileKind::LinkToOutsideFolder: return "LinkToOutsideFolder";
    case FileKind::LinkLoop: return "LinkLoop";
  }
  return "";
}

// Makes `kind` at `path` (its folder made first). Sizes are sparse files of
// `limit` bytes, or one more; the links lead to `outside`, a file or a folder
// the caller made. False when the system does not let the test make it: a
// device node (as /dev/zero) needs the right to make one.
inline bool makeFileKind(const std::filesystem::path& path, FileKind kind, std::uint64_t limit,
                         const std::filesystem::path& outside = {}) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  switch (kind) {
    case FileKind::Fifo: return ::mkfifo(path.c_str(), 0644) == 0;
    case FileKind::Folder: return std::filesystem::create_directories(path / "inner", ec);
    case FileKind::Device: return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
    case FileKind::OverLimit:
    case FileKind::AtLimit:
      std::ofstream(path, std::ios::binary).put('Z');
      std::filesystem::resize_file(path, kind == FileKind::AtLimit ? limit : limit + 1, ec);
      return !ec;
    case FileKind::LinkToOutsideFile: std::filesystem::create_symlink(outside, path, ec); return !ec;
    case FileKind::LinkToOutsideFolder:
      std::filesystem::create_directory_symlink(outside, path, ec);
      return !ec;
    case FileKind::LinkLoop:
      std::filesystem::create_symlink(path.filename(), path, ec);  // a link to itself
      return !ec;
  }
  return false;
}

// Ends the test process if a reader blocks (a FIFO opened for reading waits
// for a writer for ever): a hang fails at once rather than at the time-out.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds = 120) { ::alarm(seconds); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

// The kinds a reader of a file refuses at once, the device last: the one
// the system may not let a test make.
inline constexpr std::initializer_list<FileKind> kRefusedKinds = {
    FileKind::Fifo, FileKind::Folder, FileKind::LinkLoop, FileKind::OverLimit, FileKind::Device};

// Makes each kind in turn at `path` (sizes around `limit`, links to
// `outside`), whatever the one before left there removed first, and runs
// check(kind) on it under a trace naming the kind; a reader that hangs ends
// the test. Answers the kinds the system did not let the test make, which
// the test ends with: if (!unmade.empty()) GTEST_SKIP() << unmadeKinds(unmade).
template <class Check>
std::vector<FileKind> forEachFileKind(const std::filesystem::path& path,
                                      std::initializer_list<FileKind> kinds, std::uint64_t limit,
                                      const std::filesystem::path& outside, Check&& check) {
  HangGuard guard;
  std::vector<FileKind> unmade;
  for (const FileKind kind : kinds) {
    SCOPED_TRACE(kindName(kind));
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (!makeFileKind(path, kind, limit, outside)) {
      unmade.push_back(kind);
      continue;
    }
    check(kind);
  }
  return unmade;
}

// What a test that could not make every kind says as its skip: the kinds
// left out; the others ran and any failure among them stands.
inline std::string unmadeKinds(const std::vector<FileKind>& unmade) {
  std::string s = "not run here for want of the right to make it:";
  for (const FileKind k : unmade) s += std::string(" ") + kindName(k);
  return s + "; every other kind ran";
}

}  // namespace platform_testing
