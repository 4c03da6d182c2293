// The editor's file sandbox. Two folders make up everything the editor's
// file functions can see:
//   - the per-user data folder (the save area), where every write goes;
//   - the program's own folder with its bundled files (`working_directory`).
// A relative path, or one that starts with `working_directory`, is read from
// the data folder first and then from the bundled files; an absolute path
// inside the data folder is taken relative to it. Any other path, and any
// ".." that climbs out of the folders, is refused: the call then behaves as
// for a missing file and a console line says why. So is a path holding a NUL
// byte, and one whose real place (links followed) leaves the real place of
// its folder. "\" separators are accepted, and names on disk are matched
// whatever their case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// Size limits of the files the editor reads, far above any real one: a
// larger file is refused before a byte of it is read.
inline constexpr std::uint64_t kMaxReadBytes = std::uint64_t(64) << 20;  // INI, text, buffers, images, fonts
inline constexpr std::uint64_t kMaxSoundFileBytes = std::uint64_t(1) << 30;

// The program's folder, ending in "/": the folder of the running program
// unless setProgramFolder chose another.
const std::string& working_directory();
// The per-user data folder, ending in "/": "Morvick" under $LOCALAPPDATA,
// else $XDG_DATA_HOME, else ~/.local/share.
const std::string& dataFolder();

// Overrides for tests and for the installed layout; a trailing "/" is added.
void setProgramFolder(std::string_view folder);
void setDataFolder(std::string_view folder);
// Forgets the overrides: both folders are worked out again from the running
// program and the environment on next use.
void resetFolders();

// The path relative to the sandbox's root, "/"-separated, without "." or
// empty components ("" is the root itself); nothing when the path is refused.
std::optional<std::string> sandboxPath(std::string_view path);

// Where a path is read from: the plain file in the data folder, else the one
// among the bundled files; nothing when neither exists or the path is refused.
// A refusal is logged, or, when *why is given, said there instead for the
// caller's own line (it stays empty for a missing file).
std::optional<std::filesystem::path> findReadableFile(std::string_view path, std::string* why = nullptr);
// The same for a folder.
std::optional<std::filesystem::path> findReadableFolder(std::string_view path);
// The folders a path names, in the data folder and among the bundled files,
// data folder first, as far as they exist.
std::vector<std::filesystem::path> existingFolders(std::string_view path);
// Whether anything at all (a link, a FIFO, a folder) lies at the path's place
// in the data folder, or would but for a link leading outside.
bool sandboxEntryExists(std::string_view path);
// Where a path is written: its place in the data folder (an existing name in
// another case is reused); nothing when the path is refused.
std::optional<std::filesystem::path> writeLocation(std::string_view path);

// The one way the editor opens a file for reading: the open never waits (a
// FIFO or a device in a file's place), and anything but a regular file of at
// most `limit` bytes is refused before reading. Answers a descriptor (the
// caller closes it) or -1; *size gets the file's size. A refusal is logged,
// or given in *why for a caller that says it in its own line.
int openReadable(const std::filesystem::path& file, std::uint64_t limit, std::uint64_t* size = nullptr,
                 std::string* why = nullptr);
// The whole content of a file found by the calls above, through
// openReadable; nothing when it is refused or cannot be read.
std::optional<std::string> readFileBytes(const std::filesystem::path& file,
                                         std::uint64_t limit = kMaxReadBytes, std::string* why = nullptr);

// The whole content of a file of the sandbox; nothing when it cannot be read
// (*why as for findReadableFile, and for a file too large or unreadable).
std::optional<std::string> readWholeFile(std::string_view path, std::uint64_t limit = kMaxReadBytes,
                                         std::string* why = nullptr);
// Whether readWholeFile would get past the file's checks, without reading
// it; *why as for readWholeFile.
bool canReadWholeFile(std::string_view path, std::uint64_t limit = kMaxReadBytes, std::string* why = nullptr);
// Replaces a file of the sandbox with the bytes, atomically (see below).
bool writeWholeFile(std::string_view path, std::string_view bytes);

// Writes a whole file so that a crash or a failure never leaves it half
// written: the bytes go to a hidden temporary file in the same folder, which
// is then renamed over the target, and the folder is synced. Missing folders
// are created. On failure the old file stays as it was, no temporary file is
// left, and false is returned. Temporary files that killed processes left in
// the folder are removed first.
bool writeFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// Whether writeFileAtomic could make the file now: its folder exists and takes
// a new file, and the name is not too long. Leaves nothing behind.
bool canCreateFile(const std::filesystem::path& target);

// To be called after changing the sandbox's folders other than through
// writeFileAtomic (deleting, creating folders): drops the cached listings
// that match names whatever their case.
void folderContentsChanged();

// Whether a name is one of writeFileAtomic's temporary files (exactly their
// form); searches skip them.
bool isTemporaryFileName(std::string_view name);

// Test seam: every atomic write fails after this many bytes have reached its
// temporary file, as a full disk would make it, until this is called with
// nothing.
void simulateWriteFailureAfter(std::optional<std::size_t> bytes);
// Test seam: while on, reading an existing file fails, as an unreadable one
// would (tests run with rights that no permission stops).
void simulateReadFailure(bool on);

// ASCII case-insensitive comparison, as the file names on the editor's
// original platform compare.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace gm
