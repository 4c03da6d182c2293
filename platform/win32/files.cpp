/*
 * Finds, reads and writes files through POSIX calls and std::filesystem, under names that may hold
 * backslashes or the wrong case. Reads go through resolvePath for the real name, openForReading
 * for a checked descriptor and readAll for the bytes; readFileInside puts openedInside between the
 * open and the read. Whole-file writes go through AtomicFileWriter in the order open, write,
 * commit, and abandon cleans up when that chain breaks off. Write targets are translated but not
 * matched by case.
 */
#include "platform/win32/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

namespace win32 {

namespace fs = std::filesystem;

std::string translatePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

namespace {

// Folds only A to Z, byte by byte, so the result does not depend on the locale, and the bytes of
// other UTF-8 characters must match exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

constexpr std::string_view kTemporaryPrefix = ".~tmp-";

// Removes the temporary files that saves of processes no longer running left
// in the folder (a save killed between its write and its rename).
void removeStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  // A bare file name has an empty parent path, which cannot be iterated, so it stands for the
  // current folder here.
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kTemporaryPrefix)) continue;
    const std::string_view rest = std::string_view(name).substr(kTemporaryPrefix.size());
    long pid = 0;
    std::size_t i = 0;
    while (i < rest.size() && i < 10 && rest[i] >= '0' && rest[i] <= '9') pid = pid * 10 + (rest[i++] - '0');
    // The name must be the prefix, digits and then "-": ".~tmp-4321-a1B2c3" gives 4321. Zero is
    // skipped because kill would take it as the caller's own process group.
    if (i == 0 || i >= rest.size() || rest[i] != '-' || pid <= 0) continue;
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone means it is
    // gone; with EPERM it runs under another user, so its file stays. This process counts as
    // running too, which spares its other open writers.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // No error is passed on: the rename has already happened by now, and commit still answers true.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

const char* refusalReason(OpenRefusal why) {
  switch (why) {
    case OpenRefusal::None: return "can be read";
    case OpenRefusal::Missing: return "no such file";
    case OpenRefusal::Fifo: return "is a FIFO, not a regular file";
    case OpenRefusal::Device: return "is a device or socket, not a regular file";
    case OpenRefusal::Folder: return "is a folder, not a file";
    case OpenRefusal::LinkLoop: return "is a link that loops";
    case OpenRefusal::Link: return "is a link";
    case OpenRefusal::TooLarge: return "is larger than its size limit";
    case OpenRefusal::Outside: return "is a link that leads outside its folder";
    case OpenRefusal::Unreadable: return "cannot be opened";
  }
  // Reached only by a value that is no enumerator. Without a default case, compilers can warn when
  // a new enumerator is not handled above.
  return "cannot be opened";
}

namespace {

OpenRefusal refusalOfErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return OpenRefusal::Missing;
    case ELOOP: return OpenRefusal::LinkLoop;
    case EISDIR: return OpenRefusal::Folder;
    case ENXIO: return OpenRefusal::Fifo;  // a FIFO without a reader, opened for writing
    default: return OpenRefusal::Unreadable;
  }
}

OpenRefusal refusalOfMode(mode_t mode) {
  if (S_ISREG(mode)) return OpenRefusal::None;
  if (S_ISDIR(mode)) return OpenRefusal::Folder;
  if (S_ISFIFO(mode)) return OpenRefusal::Fifo;
  return OpenRefusal::Device;
}

}  // namespace

int openForReading(const fs::path& path, std::uint64_t limit, std::uint64_t* size, OpenRefusal* why) {
  auto refuse = [&](OpenRefusal r) {
    if (why) *why = r;
    return -1;
  };
  // c_str() would end at the NUL, so the system would open a shorter name than the one asked for.
  if (path.native().find('\0') != std::string::npos) return refuse(OpenRefusal::Missing);
  // O_NONBLOCK lets the open of a FIFO without a writer return at once, O_NOCTTY keeps a terminal
  // from becoming the controlling one, and O_CLOEXEC closes the descriptor in programs started
  // later.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refuse(refusalOfErrno(errno));
  struct stat st {};
  // Type and size are taken from the descriptor, not the name, so they describe the file that was
  // really opened even if the name changes meanwhile. A file of exactly limit bytes passes.
  OpenRefusal r = ::fstat(fd, &st) != 0 ? OpenRefusal::Unreadable : refusalOfMode(st.st_mode);
  if (r == OpenRefusal::None && static_cast<std::uint64_t>(st.st_size) > limit) r = OpenRefusal::TooLarge;
  if (r != OpenRefusal::None) {
    ::close(fd);
    return refuse(r);
  }
  // Reads of a regular file wait for the disk as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (size) *size = static_cast<std::uint64_t>(st.st_size);
  if (why) *why = OpenRefusal::None;
  return fd;
}

int openForAppending(const fs::path& path, OpenRefusal* why) {
  auto refuse = [&](OpenRefusal r) {
    if (why) *why = r;
    return -1;
  };
  if (path.native().find('\0') != std::string::npos) return refuse(OpenRefusal::Missing);
  // O_NOFOLLOW: a link in the file's place could send the lines anywhere.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  // O_NOFOLLOW makes the open fail with ELOOP when the last part of the path is a link, so the
  // error is read as Link here and not as LinkLoop.
  if (fd < 0) return refuse(errno == ELOOP ? OpenRefusal::Link : refusalOfErrno(errno));
  struct stat st {};
  OpenRefusal r = ::fstat(fd, &st) != 0 ? OpenRefusal::Unreadable : refusalOfMode(st.st_mode);
  // A second name of the file is a hard link, which may lie in any folder.
  if (r == OpenRefusal::None && st.st_nlink > 1) r = OpenRefusal::Link;
  if (r != OpenRefusal::None) {
    ::close(fd);
    return refuse(r);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (why) *why = OpenRefusal::None;
  return fd;
}

namespace {

// Whether a resolved place lies below a resolved folder.
bool within(const fs::path& real, const fs::path& root) {
  std::string r = root.native();
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  const std::string& p = real.native();
  // The folder itself does not count as within; only a longer path can.
  if (p.size() <= r.size() || p.compare(0, r.size(), r) != 0) return false;
  // The match must end at a separator, or "/database/x" would pass as being within "/data". Only
  // the root "/" still ends in a slash here, and it takes in every longer path that starts with
  // it.
  return r.back() == '/' || p[r.size()] == '/';
}

}  // namespace

bool staysInside(std::string_view path, const fs::path& folder) {
  if (path.find('\0') != std::string_view::npos || folder.native().find('\0') != std::string::npos)
    return false;
  std::error_code ec;
  const fs::path root = fs::canonical(folder, ec);
  if (ec) return false;
  // weakly_canonical resolves the part that exists and appends the rest, so a file not yet created
  // can be checked. The folder above must exist, since canonical fails without it.
  const fs::path real = fs::weakly_canonical(fs::path(path), ec);
  if (ec) return false;
  return within(real, root);
}

bool openedInside(int fd, const fs::path& path, const fs::path& folder) {
  struct stat opened {};
  if (fd < 0 || ::fstat(fd, &opened) != 0) return false;
  std::error_code ec;
  const fs::path root = fs::canonical(folder, ec);
  if (ec) return false;
  fs::path real = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  if (!ec && real.is_absolute()) {
    // A file removed since its open keeps its last place, marked.
    static constexpr std::string_view kRemoved = " (deleted)";
    // The mark is cut only when no name is left for the file, so an existing file whose name
    // really ends in " (deleted)" keeps it.
    if (opened.st_nlink == 0 && real.native().ends_with(kRemoved))
      real = real.native().substr(0, real.native().size() - kRemoved.size());
    return within(real, root);
  }
  // Without the system's answer: the name, resolved now, must still lead to
  // the file that was opened.
  real = fs::canonical(path, ec);
  struct stat named {};
  if (ec || ::stat(real.c_str(), &named) != 0) return false;
  // Inode numbers repeat across file systems, so only device and inode together identify the file.
  return named.st_dev == opened.st_dev && named.st_ino == opened.st_ino && within(real, root);
}

fs::path resolvePath(std::string_view path) {
  const fs::path translated = translatePath(path);
  std::error_code ec;
  if (translated.empty() || fs::exists(translated, ec)) return translated;

  // Walk the components, fixing the case of each one that does not exist.
  fs::path found;
  bool lost = false;
  // With data/maps/One.txt on disk, "DATA\Maps\one.txt" is first translated, then found grows to
  // "data", "data/maps" and "data/maps/One.txt".
  for (const fs::path& part : translated) {
    if (lost) {
      found /= part;
      continue;
    }
    fs::path exact = found / part;
    // These parts are taken as they stand, as no folder listing yields them; a trailing slash
    // gives the empty one. An exact match also wins over one that differs in case.
    if (part == "/" || part == "." || part == ".." || part.empty() || fs::exists(exact, ec)) {
      found = std::move(exact);
      continue;
    }
    const fs::path dir = found.empty() ? fs::path(".") : found;
    const std::string wanted = part.string();
    bool matched = false;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (sameIgnoringCase(name, wanted)) {
        found /= name;
        matched = true;
        break;
      }
    }
    if (!matched) {
      found = std::move(exact);
      lost = true;
    }
  }
  return lost ? translated : found;
}

bool fileExists(std::string_view path) {
  std::error_code ec;
  const fs::path p = resolvePath(path);
  // A FIFO or device counts as existing too, so true does not promise that openForReading will
  // accept the path.
  return fs::exists(p, ec) && !fs::is_directory(p, ec);
}

bool folderExists(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(resolvePath(path), ec);
}

std::vector<std::string> listDirectory(std::string_view folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // Entries keep the caller's spelling of the folder, not the resolved one: "DATA\maps" gives
  // "DATA\maps/One.txt", which resolvePath can find again.
  const std::string base(folder);
  for (fs::directory_iterator it(resolvePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::string joined = base;
    if (!joined.empty() && joined.back() != '/' && joined.back() != '\\') joined += '/';
    joined += it->path().filename().string();
    out.push_back(std::move(joined));
  }
  return out;
}

bool copyFile(std::string_view from, std::string_view to, std::uint64_t limit, OpenRefusal* why) {
  if (why) *why = OpenRefusal::None;
  std::vector<std::uint8_t> data;
  // The source is read whole before the target is touched, so a refused or failed read leaves the
  // older copy in place.
  if (!readFile(from, data, limit, why)) return false;
  return writeFileAtomically(translatePath(to), data);
}

bool deleteFile(std::string_view path) {
  std::error_code ec;
  const fs::path p = resolvePath(path);
  // fs::remove would also delete an empty folder, so folders are turned away first.
  if (fs::is_directory(p, ec)) return false;
  return fs::remove(p, ec);
}

bool AtomicFileWriter::open(const fs::path& target) {
  abandon();
  const fs::path folder = target.parent_path();
  removeStaleTemporaries(folder);
  // The temporary file must share the target's folder because rename cannot cross file systems.
  // The process id in its name is what removeStaleTemporaries reads back later.
  std::string tmp =
      (folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  // mkstemp replaces the X's in tmp itself, so tmp holds the real name afterwards. The members are
  // set only on success, and a failed open leaves the writer closed.
  const int fd = mkstemp(tmp.data());
  if (fd < 0) return false;
  fd_ = fd;
  target_ = target;
  temporary_ = std::move(tmp);
  return true;
}

bool AtomicFileWriter::write(const void* bytes, std::size_t n) {
  if (fd_ < 0) return false;
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  // write may take fewer bytes than asked, so the loop goes on from where it stopped. After false
  // the caller must not commit, since commit does not know that bytes are missing.
  while (n > 0) {
    const ssize_t w = ::write(fd_, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool AtomicFileWriter::commit() {
  if (fd_ < 0) return false;
  // mkstemp makes the file private; saves are ordinary user files.
  bool ok = fchmod(fd_, 0644) == 0 && fsync(fd_) == 0;
  // close stands first so that it runs even when an earlier step failed. The data was synced
  // before the rename below; otherwise a power cut could leave the target's name on a file without
  // its content.
  ok = (::close(fd_) == 0) && ok;
  fd_ = -1;
  ok = ok && std::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) ::unlink(temporary_.c_str());
  // The rename itself survives a power cut only once the folder is synced.
  if (ok) syncFolder(target_.parent_path());
  temporary_.clear();
  return ok;
}

void AtomicFileWriter::abandon() {
  // Also the normal end after commit, which has set fd_ to -1: the destructor then has nothing to
  // close or remove.
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool writeFileAtomically(const fs::path& target, std::span<const std::uint8_t> data) {
  AtomicFileWriter out;
  // The chain stops at the first failure, and the destructor of out then removes the temporary
  // file.
  return out.open(target) && out.write(data.data(), data.size()) && out.commit();
}

bool writeTextFile(std::string_view path, std::string_view text) {
  return writeFileAtomically(translatePath(path),
                             {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool readAll(int fd, std::uint64_t limit, std::vector<std::uint8_t>& out) {
  // One byte more than the file's size, so that its end shows in one read.
  struct stat st {};
  const std::uint64_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? std::uint64_t(st.st_size) : 0;
  // For a 10-byte file the buffer is 11: one read gives 10, the next gives 0 in the spare byte,
  // and no growth is needed.
  out.resize(static_cast<std::size_t>(std::min(expected, limit) + 1));
  std::size_t used = 0;
  for (;;) {
    if (used == out.size()) {
      // The buffer can reach limit + 1 bytes, and filling that last byte proves the file too long.
      // With a limit of 4, a fourth byte is fine and a fifth fails.
      if (used > limit) break;
      // Doubling serves files that grew or whose reported size was 0: the buffer then goes 1, 2, 4
      // and on, up to limit + 1.
      out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t(used) * 2, limit + 1)));
    }
    const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    if (n == 0) {
      out.resize(used);
      return true;
    }
    used += static_cast<std::size_t>(n);
  }
  out.clear();
  return false;
}

bool readFileInside(std::string_view path, const fs::path& folder, std::vector<std::uint8_t>& out,
                    std::uint64_t limit, OpenRefusal* why) {
  out.clear();
  const fs::path place = resolvePath(path);
  if (checkedOpenForTests) checkedOpenForTests();
  const int fd = openForReading(place, limit, nullptr, why);
  if (fd < 0) return false;
  // The check is made on the open descriptor and before any byte is read, so out stays empty for a
  // file outside.
  if (!openedInside(fd, place, folder)) {
    ::close(fd);
    if (why) *why = OpenRefusal::Outside;
    return false;
  }
  const bool ok = readAll(fd, limit, out);
  ::close(fd);
  // The successful open has set *why to None, so a failed read must be entered here.
  if (!ok && why) *why = OpenRefusal::Unreadable;
  return ok;
}

bool readFile(std::string_view path, std::vector<std::uint8_t>& out, std::uint64_t limit, OpenRefusal* why) {
  out.clear();
  const int fd = openForReading(resolvePath(path), limit, nullptr, why);
  if (fd < 0) return false;
  // Unlike in readFileInside, a failed read leaves *why at None, and copyFile passes that on to
  // its caller.
  const bool ok = readAll(fd, limit, out);
  ::close(fd);
  return ok;
}

}  // namespace win32
