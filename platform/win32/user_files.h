// The player's own files (saves, options, key bindings): kept in the
// documents folder's "Zarn" folder, or in the local application-data folder
// itself when that one cannot be made. Every operation finishes before it
// returns and answers with the game's result codes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/files.h"

namespace win32 {

enum class UserFileResult : std::int32_t {
  Ok = 1,
  NoUserFolder = 2,      // load: neither folder exists
  NotFound = 3,          // delete: the file is in neither folder
  NoFolder = 4,          // save: no folder could be made
  NotWritten = 6,        // save: the file could not be written in full
  NotOpenedForRead = 7,  // load: the missing-file case
  ShortRead = 9,         // load
  DeleteFailed = 10,
};

// The state word the game keeps beside a result: 2 finished, 3 failed.
constexpr std::int32_t userFileState(UserFileResult r) { return r == UserFileResult::Ok ? 2 : 3; }

struct UserFolders {
  std::filesystem::path documents;     // the documents folder with "/Zarn"
  std::filesystem::path localAppData;  // the local application-data folder

  // From documentsFolder() and localAppDataFolder().
  static UserFolders fromEnvironment();
};

// Saves into the documents folder's "Zarn" (made when the documents folder
// exists), else into the local application-data folder, made with every
// folder above it. A failed save gives its reason in *why.
UserFileResult saveUserFile(const UserFolders& folders, std::string_view name,
                            std::span<const std::uint8_t> data, std::string* why = nullptr);
// Reads a regular file of bounded size that stays inside the folder it is
// named in (a symbolic link in the user folder to a file elsewhere is
// refused; a file with other names is read, with a line saying so); a
// failed load gives its reason in *why.
UserFileResult loadUserFile(const UserFolders& folders, std::string_view name, std::vector<std::uint8_t>& out,
                            OpenRefusal* why = nullptr);
UserFileResult deleteUserFile(const UserFolders& folders, std::string_view name);
// Called by loadUserFile between its open and its check of where the opened
// file lies, so that a test can change the name's place in between.
inline void (*userFileOpenedForTests)() = nullptr;

// One file of a group written together.
struct UserFileImage {
  std::string_view name;
  std::span<const std::uint8_t> data;
};
// Writes every file in full under its pending name beside the old one, then
// renames them over the old ones in order: a kill leaves each file old or
// new, never cut, and the new files are all on disk before the first rename.
UserFileResult saveUserFiles(const UserFolders& folders, std::span<const UserFileImage> files,
                             std::string* why = nullptr);
// The name a file of such a group has until its rename.
std::string pendingUserFileName(std::string_view name);
// Renames a file of the folder the loads read.
UserFileResult renameUserFile(const UserFolders& folders, std::string_view from, std::string_view to);

}  // namespace win32
