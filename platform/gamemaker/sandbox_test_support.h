// Test support: a fresh program folder and data folder for each test, under
// a temporary folder that is removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/gamemaker/filesystem.h"

namespace gm::testsupport {

class SandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "gm-sandbox-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    program_ = root_ / "program";
    data_ = root_ / "data";
    std::filesystem::create_directories(program_);
    setProgramFolder(program_.string());
    setDataFolder(data_.string());
  }
  void TearDown() override {
    simulateWriteFailureAfter(std::nullopt);
    simulateReadFailure(false);
    resetFolders();
    std::filesystem::remove_all(root_);
  }

  static void put(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Names of the files left in a folder, sorted, one per line.
  static std::string listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    std::string s;
    for (const auto& n : names) s += n + "\n";
    return s;
  }

  std::filesystem::path root_, program_, data_;
};

// What may lie where a file is expected: the kinds a reader must refuse at
// once, and the two sizes around its limit.
enum class FileKind { Fifo, Folder, Device, OverLimit, AtLimit, LinkToOutsideFile };

inline const char* kindName(FileKind k) {
  constexpr const char* names[] = {"Fifo", "Folder", "Device", "OverLimit", "AtLimit", "LinkToOutsideFile"};
  return names[static_cast<int>(k)];
}

// Makes `kind` at `path`; false when the system does not let the test make it
// (a device needs the right to make one). Sizes are sparse files.
inline bool makeFileKind(const std::filesystem::path& path, FileKind kind, std::uint64_t limit,
                         const std::filesystem::path& outside = {}) {
  std::filesystem::create_directories(path.parent_path());
  switch (kind) {
    case FileKind::Fifo: return ::mkfifo(path.c_str(), 0644) == 0;
    case FileKind::Folder: return std::filesystem::create_directories(path / "inner");
    case FileKind::Device: return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;  // as /dev/zero
    case FileKind::OverLimit:
    case FileKind::AtLimit:
      std::ofstream(path, std::ios::binary).put('Z');
      std::filesystem::resize_file(path, kind == FileKind::AtLimit ? limit : limit + 1);
      return true;
    case FileKind::LinkToOutsideFile: std::filesystem::create_symlink(outside, path); return true;
  }
  return false;
}

// Ends the test process if a reader blocks (a FIFO opened for reading waits
// for a writer for ever): a hang fails at once rather than at the time-out.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds = 30) { ::alarm(seconds); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace gm::testsupport
