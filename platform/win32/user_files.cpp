#include "platform/win32/user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/win32/files.h"
#include "platform/win32/folders.h"

namespace win32 {

namespace fs = std::filesystem;

UserFolders UserFolders::fromEnvironment() {
  const fs::path docs = documentsFolder();
  return {docs.empty() ? fs::path() : docs / "Zarn", localAppDataFolder()};
}

namespace {

bool isFolder(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

// Makes the last folder of the path only: a missing documents folder sends
// the saves to the local application data instead of being made.
bool makeFolder(const fs::path& p, std::error_code& ec) {
  if (p.empty()) return false;
  if (isFolder(p)) return true;
  fs::create_directory(p, ec);
  return isFolder(p);
}

// Makes the whole path: a home folder without ".local/share" still keeps
// the saves that fall back to it.
bool makeWholeFolder(const fs::path& p, std::error_code& ec) {
  if (p.empty()) return false;
  if (isFolder(p)) return true;
  fs::create_directories(p, ec);
  return isFolder(p);
}

std::string reasonOf(const std::error_code& ec) {
  return ec ? ec.message() : std::string("no folder is known");
}

// The folder saves go to: the documents folder's, made when missing, else
// the local application data, made with every folder above it. Without
// either, *why says where and why.
bool saveFolder(const UserFolders& folders, fs::path& folder, std::string* why) {
  std::error_code docs, local;
  folder = folders.documents;
  if (makeFolder(folder, docs)) return true;
  folder = folders.localAppData;
  if (makeWholeFolder(folder, local)) return true;
  if (why)
    *why = "no folder could be made: " +
           (folders.documents.empty() ? std::string("no documents folder")
                                      : folders.documents.string() + ": " + reasonOf(docs)) +
           "; " +
           (folders.localAppData.empty() ? std::string("no local application-data folder")
                                         : folders.localAppData.string() + ": " + reasonOf(local));
  return false;
}

std::string writeFailure(const fs::path& path, int error) {
  return path.string() + ": " + (error ? std::strerror(error) : "the file could not be written in full");
}

fs::path join(const fs::path& folder, std::string_view name) { return folder / translatePath(name); }

}  // namespace

UserFileResult saveUserFile(const UserFolders& folders, std::string_view name,
                            std::span<const std::uint8_t> data, std::string* why) {
  fs::path folder;
  if (!saveFolder(folders, folder, why)) return UserFileResult::NoFolder;
  // Written beside the old file and renamed over it: a failed write keeps the
  // old save and is reported, where writing in place would lose both.
  errno = 0;
  if (writeFileAtomically(join(folder, name), data)) return UserFileResult::Ok;
  if (why) *why = writeFailure(join(folder, name), errno);
  return UserFileResult::NotWritten;
}

UserFileResult loadUserFile(const UserFolders& folders, std::string_view name, std::vector<std::uint8_t>& out,
                            OpenRefusal* why) {
  out.clear();
  auto refuse = [&](OpenRefusal r, UserFileResult result) {
    if (why) *why = r;
    return result;
  };
  fs::path folder = folders.documents;
  if (!isFolder(folder)) {
    folder = folders.localAppData;
    if (!isFolder(folder)) return refuse(OpenRefusal::Missing, UserFileResult::NoUserFolder);
  }
  const fs::path path = join(folder, name);
  // A name may climb out of the user folder on purpose; a link may not lead
  // out of the folder the name ends in.
  fs::path root = folder;
  for (const fs::path& part : fs::path(translatePath(name)).lexically_normal()) {
    if (part != "..") break;
    root = (root / "..").lexically_normal();
  }
  // A folder, a FIFO, a device or an oversized file in a save's place is
  // refused as a file that cannot be opened, before anything is read.
  OpenRefusal r = OpenRefusal::None;
  const int fd = openForReading(path, kMaxUserFileBytes, nullptr, &r);
  if (fd < 0) return refuse(r, UserFileResult::NotOpenedForRead);
  if (userFileOpenedForTests) userFileOpenedForTests();
  // Checked on the opened file itself: a link swapped after the open cannot
  // pass an outside file off as one of the folder.
  if (!openedInside(fd, path, root)) {
    ::close(fd);
    return refuse(OpenRefusal::Outside, UserFileResult::NotOpenedForRead);
  }
  // A second name (a hard-link snapshot of the folder) shows nothing the
  // user cannot read already, and saves replace the file by rename, so the
  // other names keep what they hold: read, and said once.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_nlink > 1)
    std::fprintf(stderr, "Zarn: %s has other names (%ju in all); read as it is\n", path.c_str(),
                 static_cast<std::uintmax_t>(st.st_nlink));
  const bool ok = readAll(fd, kMaxUserFileBytes, out);
  ::close(fd);
  return ok ? refuse(OpenRefusal::None, UserFileResult::Ok)
            : refuse(OpenRefusal::Unreadable, UserFileResult::ShortRead);
}

UserFileResult deleteUserFile(const UserFolders& folders, std::string_view name) {
  std::error_code ec;
  auto isFile = [&](const fs::path& p) { return fs::exists(p, ec) && !fs::is_directory(p, ec); };
  fs::path path;
  if (!folders.documents.empty() && isFile(join(folders.documents, name))) {
    path = join(folders.documents, name);
  } else if (!folders.localAppData.empty() && isFile(join(folders.localAppData, name))) {
    path = join(folders.localAppData, name);
  } else {
    return UserFileResult::NotFound;
  }
  return fs::remove(path, ec) ? UserFileResult::Ok : UserFileResult::DeleteFailed;
}

namespace {

// Writes `data` under `pending`, a name of its own: whatever lies at that
// name (a link planted there above all) is removed first and never followed,
// so nothing outside the folder is written. The new file has the mode of the
// file it will replace, else the user's alone.
bool writeWhole(const fs::path& pending, const fs::path& replaced, std::span<const std::uint8_t> data) {
  struct stat old {};
  const mode_t mode =
      ::lstat(replaced.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 0777) : mode_t{0600};
  if (::unlink(pending.c_str()) != 0 && errno != ENOENT) return false;
  const int fd = ::open(pending.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return false;
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

void syncFolderOf(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string pendingUserFileName(std::string_view name) { return std::string(name) + ".pending"; }

UserFileResult saveUserFiles(const UserFolders& folders, std::span<const UserFileImage> files,
                             std::string* why) {
  fs::path folder;
  if (!saveFolder(folders, folder, why)) return UserFileResult::NoFolder;
  // Every new file is whole on disk before the first one replaces its old
  // one, so a kill leaves each file either old or new.
  for (const UserFileImage& f : files) {
    const fs::path pending = join(folder, pendingUserFileName(f.name));
    errno = 0;
    if (!writeWhole(pending, join(folder, f.name), f.data)) {
      if (why) *why = writeFailure(pending, errno);
      return UserFileResult::NotWritten;
    }
  }
  std::error_code ec;
  for (const UserFileImage& f : files) {
    fs::rename(join(folder, pendingUserFileName(f.name)), join(folder, f.name), ec);
    if (ec) {
      if (why) *why = join(folder, f.name).string() + ": " + ec.message();
      return UserFileResult::NotWritten;
    }
  }
  syncFolderOf(folder);
  return UserFileResult::Ok;
}

UserFileResult renameUserFile(const UserFolders& folders, std::string_view from, std::string_view to) {
  fs::path folder = folders.documents;
  if (!isFolder(folder)) {
    folder = folders.localAppData;
    if (!isFolder(folder)) return UserFileResult::NoUserFolder;
  }
  std::error_code ec;
  fs::rename(join(folder, from), join(folder, to), ec);
  if (ec) return UserFileResult::NotFound;
  syncFolderOf(folder);
  return UserFileResult::Ok;
}

}  // namespace win32
