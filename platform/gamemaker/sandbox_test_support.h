// Test support: a fresh program folder and data folder for each test, under
// a temporary folder that is removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/gamemaker/filesystem.h"
#include "platform/testing/file_kinds.h"

namespace gm::testsupport {

// Gives each test its own temporary root, points the runtime's program and data folders into it,
// and undoes both when the test ends. The folder settings and simulated failures are shared by the
// whole process, so a derived fixture that overrides SetUp or TearDown must still call these. The
// static helpers write, read and list files directly, past the runtime's own file functions.
class SandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "gm-sandbox-XXXXXX").string();
    // mkdtemp replaces the X characters inside pattern itself, so root_ can be taken only
    // afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    program_ = root_ / "program";
    data_ = root_ / "data";
    // Only the program folder is made here; data_ is just named, and put creates parent folders as
    // needed.
    std::filesystem::create_directories(program_);
    setProgramFolder(program_.string());
    setDataFolder(data_.string());
  }
  void TearDown() override {
    // Simulated failures and folders are reset before the tree is removed, so nothing carries over
    // into the next test.
    simulateWriteFailureAfter(std::nullopt);
    simulateReadFailure(false);
    resetFolders();
    std::filesystem::remove_all(root_);
  }

  static void put(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes can be read back once
    // put returns.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string slurp(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Names of the files left in a folder, sorted, one per line.
  static std::string listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    // Directory iteration has no fixed order; sorting lets tests compare the whole string.
    std::sort(names.begin(), names.end());
    std::string s;
    for (const auto& n : names) s += n + "\n";
    return s;
  }

  std::filesystem::path root_, program_, data_;
};

using platform_testing::FileKind;
using platform_testing::HangGuard;
using platform_testing::kindName;
using platform_testing::makeFileKind;

// The reason the editor's lines give for a refused kind.
inline std::string refusalReason(FileKind kind) {
  switch (kind) {
    case FileKind::Fifo: return "it is a FIFO, not a plain file";
    case FileKind::Folder: return "it is a folder, not a plain file";
    case FileKind::Device: return "it is a device or socket, not a plain file";
    case FileKind::LinkLoop: return "it is a link that loops";
    case FileKind::OverLimit: return "it is larger than " + std::to_string(kMaxReadBytes) + " bytes";
    case FileKind::LinkToOutsideFile:
    case FileKind::LinkToOutsideFolder: return "it leads outside the editor's folders";
    // A file exactly at the limit is accepted, so it has no reason and gets the empty string.
    case FileKind::AtLimit: break;
  }
  return "";
}

}  // namespace gm::testsupport
