// Files and folders as the game names them: Windows separators are
// translated, and data files are found whatever the case of their name
// (the game's paths mix cases that the data set does not keep).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// Size limits of the files the game reads, far above any real one: a larger
// file is refused before a byte of it is read.
inline constexpr std::uint64_t kMaxDataFileBytes = std::uint64_t(64)
                                                   << 20;  // data, chunks, text tables, images
inline constexpr std::uint64_t kMaxUserFileBytes = std::uint64_t(64) << 20;  // saves, options, key bindings
inline constexpr std::uint64_t kMaxPlayRequestBytes = 260;

// Why a checked open refused a file.
enum class OpenRefusal {
  None,
  Missing,
  Fifo,
  Device,  // a device node or a socket
  Folder,
  LinkLoop,
  Link,  // a link where none may be (a log file)
  TooLarge,
  Outside,  // a link that leads out of the file's folder
  Unreadable,
};

// What a refusal means, for the line that names the file: "is a FIFO, not a
// regular file".
const char* refusalReason(OpenRefusal why);

// The one way the game opens a file for reading: the open never waits (a
// FIFO or a device in a file's place), anything but a regular file and a
// file of more than `limit` bytes are refused before reading. Answers a
// descriptor (the caller closes it) or -1 with the reason in *why.
int openForReading(const std::filesystem::path& path, std::uint64_t limit, std::uint64_t* size = nullptr,
                   OpenRefusal* why = nullptr);

// Reads a file as readFile does, and only when the file its one open reached
// lies inside the folder (its links followed), as the system tells it of the
// open file: a link swapped in after a check of the name cannot pass another
// file off as the one checked. A file outside answers false with
// OpenRefusal::Outside.
bool readFileInside(std::string_view path, const std::filesystem::path& folder,
                    std::vector<std::uint8_t>& out, std::uint64_t limit, OpenRefusal* why = nullptr);
// Called by readFileInside just before its open, for a test that changes the
// file's place between a check of its name and the open.
inline void (*checkedOpenForTests)() = nullptr;

// The one way the game opens a file it appends to (its logs): a regular file
// or a new one, never through a link, never waiting on a FIFO. Answers a
// descriptor open for appending (the caller closes it) or -1 with the reason
// in *why.
int openForAppending(const std::filesystem::path& path, OpenRefusal* why = nullptr);

// Whether the path, its links followed, stays inside the folder, its links
// followed too (so a linked home folder still counts as itself). A path
// holding a NUL byte never does.
bool staysInside(std::string_view path, const std::filesystem::path& folder);

// Whether the file open on the descriptor lies inside the folder (its links
// followed): the place the open itself reached, as the system tells it, so
// that a link changed after the open cannot pass another file off as it.
// `path` is the name it was opened by, used only where the system cannot
// tell the place: then the name's resolved place must be the opened file.
bool openedInside(int fd, const std::filesystem::path& path, const std::filesystem::path& folder);

// "\" becomes "/"; nothing else changes.
std::string translatePath(std::string_view path);

// The path under which an existing file or folder is found: the translated
// path itself when it exists, else the first entry of each folder whose name
// matches ignoring ASCII case. A path that matches nothing comes back
// translated but otherwise unchanged, so that opening it fails as usual.
std::filesystem::path resolvePath(std::string_view path);

// True when the path names an existing file, not a folder.
bool fileExists(std::string_view path);
bool folderExists(std::string_view path);

// Each entry of the folder as folder + "/" + name ("." and ".." left out),
// in the order the file system yields them; nothing for a missing folder.
std::vector<std::string> listDirectory(std::string_view folder);

// Copies a file over any older copy at the target; false on any failure,
// with the reason in *why when the source was refused (None when the source
// could not be read whole or the target not written).
bool copyFile(std::string_view from, std::string_view to, std::uint64_t limit = kMaxDataFileBytes,
              OpenRefusal* why = nullptr);
bool deleteFile(std::string_view path);

// Writes the bytes to a temporary file beside the target and renames it over
// the target, so that a failed write never leaves a half-written file and the
// old content survives; false when any step fails. The folder is synced after
// the rename, and temporary files left by killed saves into the same folder
// are removed first.
bool writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> data);

// The same for a writer that streams its bytes: they go to the temporary
// file as they come, and commit renames it over the target (synced as
// above). Abandoned, or destroyed before commit, it leaves the target as it
// was and no temporary file.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter() { abandon(); }
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False when the temporary file cannot be made (a missing folder).
  bool open(const std::filesystem::path& target);
  bool write(const void* bytes, std::size_t n);
  bool commit();
  void abandon();
  bool isOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::filesystem::path target_;
  std::string temporary_;
};
bool writeTextFile(std::string_view path, std::string_view text);

// The whole file, or false when it cannot be read or openForReading refuses
// it under `limit`.
bool readFile(std::string_view path, std::vector<std::uint8_t>& out, std::uint64_t limit = kMaxDataFileBytes,
              OpenRefusal* why = nullptr);
// Reads a descriptor from openForReading to its end; false on a read error
// or when the file grew past `limit` meanwhile.
bool readAll(int fd, std::uint64_t limit, std::vector<std::uint8_t>& out);

}  // namespace win32
