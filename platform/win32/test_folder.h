// A fresh temporary folder for one test, removed afterwards.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace win32::testing {

class TestFolder {
 public:
  TestFolder() {
    std::string t = (std::filesystem::temp_directory_path() / "zarn-test-XXXXXX").string();
    root_ = mkdtemp(t.data()) ? t : std::string();
  }
  ~TestFolder() {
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
  std::filesystem::path root_;
};

// What may lie where a file is expected: the hostile kinds a reader must
// refuse at once, and the two sizes around its limit.
enum class FileKind { Fifo, Folder, Device, OverLimit, AtLimit, LinkToOutsideFile, LinkToOutsideFolder };

inline const char* kindName(FileKind k) {
  switch (k) {
    case FileKind::Fifo: return "Fifo";
    case FileKind::Folder: return "Folder";
    case FileKind::Device: return "Device";
    case FileKind::OverLimit: return "OverLimit";
    case FileKind::AtLimit: return "AtLimit";
    case FileKind::LinkToOutsideFile: return "LinkToOutsideFile";
    case FileKind::LinkToOutsideFolder: return "LinkToOutsideFolder";
  }
  return "";
}

// Makes `kind` at `path` (its folder made first). Sizes are sparse files of
// `limit` bytes, or one more; the links lead to `outside`, a file or a folder
// the caller made.
inline void makeFileKind(const std::filesystem::path& path, FileKind kind, std::uint64_t limit,
                         const std::filesystem::path& outside = {}) {
  std::filesystem::create_directories(path.parent_path());
  switch (kind) {
    case FileKind::Fifo:
      if (::mkfifo(path.c_str(), 0644) != 0) std::abort();
      break;
    case FileKind::Folder: std::filesystem::create_directories(path / "inner"); break;
    case FileKind::Device:
      // A device node as /dev/zero where the rights allow one, else a link to it.
      if (::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0)
        std::filesystem::create_symlink("/dev/zero", path);
      break;
    case FileKind::OverLimit:
    case FileKind::AtLimit: {
      std::ofstream(path, std::ios::binary).put('Z');
      std::filesystem::resize_file(path, kind == FileKind::AtLimit ? limit : limit + 1);
      break;
    }
    case FileKind::LinkToOutsideFile: std::filesystem::create_symlink(outside, path); break;
    case FileKind::LinkToOutsideFolder: std::filesystem::create_directory_symlink(outside, path); break;
  }
}

// Ends the test process if a reader blocks (a FIFO opened for reading waits
// for a writer for ever): a hang fails at once rather than at the time-out.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds = 20) { ::alarm(seconds); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace win32::testing
