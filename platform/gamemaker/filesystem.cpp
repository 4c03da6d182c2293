#include "platform/gamemaker/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unordered_map>

#include "platform/gamemaker/error.h"

namespace fs = std::filesystem;

namespace gm {
namespace {

std::optional<std::string> programOverride;
std::optional<std::string> dataOverride;
std::optional<std::string> programCached;
std::optional<std::string> dataCached;
std::optional<std::size_t> failWritesAfter;
bool failReads = false;
// Atomic so that a worker thread (a download) may write files too.
std::atomic<unsigned> temporaryCounter = 0;

constexpr std::string_view kTemporaryPrefix = ".~tmp-";

std::string asFolder(std::string_view folder) {
  std::string s(folder);
  for (char& c : s)
    if (c == '\\') c = '/';
  if (s.empty()) s = ".";
  s = fs::path(s).lexically_normal().string();
  if (s.back() != '/') s += '/';
  return s;
}

const char* nonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

std::string runningProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return asFolder(fs::current_path(ec).string());
  return asFolder(exe.parent_path().string());
}

std::string defaultDataFolder() {
  std::string base;
  if (const char* v = nonEmptyEnv("LOCALAPPDATA")) {
    base = v;
  } else if (const char* x = nonEmptyEnv("XDG_DATA_HOME")) {
    base = x;
  } else if (const char* home = nonEmptyEnv("HOME")) {
    base = std::string(home) + "/.local/share";
  } else {
    base = ".local/share";
  }
  return asFolder(base + "/Morvick");
}

std::vector<std::string_view> splitComponents(std::string_view rel) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= rel.size()) {
    std::size_t end = rel.find('/', start);
    if (end == std::string_view::npos) end = rel.size();
    if (end > start) parts.push_back(rel.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Names of a folder by their lower-cased form, so that a name missing in
// its exact case costs one look-up rather than a scan of the folder. A
// listing is trusted only while the folder's identity and modification time
// are unchanged, and only when that time was at least kRacySeconds old when
// it was made: a change within the file system's time granularity could
// otherwise leave the time as it was. The sandbox's own changes drop every
// listing, and a name found is checked to exist before it is used.
struct FolderListing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  std::unordered_map<std::string, std::string> names;
};

constexpr std::time_t kRacySeconds = 3;

std::mutex listingsMutex;
std::unordered_map<std::string, FolderListing> listings;

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

void forgetListings() {
  std::lock_guard lock(listingsMutex);
  listings.clear();
}

// The name on disk that matches `name` whatever its case, or nothing.
std::optional<std::string> nameInFolder(const fs::path& folder, std::string_view name) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  const std::string key = lowerAscii(name);
  std::error_code ec;
  std::lock_guard lock(listingsMutex);
  auto it = listings.find(folder.native());
  if (it != listings.end()) {
    const FolderListing& l = it->second;
    if (l.device == st.st_dev && l.inode == st.st_ino && l.modified.tv_sec == st.st_mtim.tv_sec &&
        l.modified.tv_nsec == st.st_mtim.tv_nsec) {
      auto found = l.names.find(key);
      if (found == l.names.end()) return std::nullopt;
      if (fs::exists(fs::symlink_status(folder / found->second, ec))) return found->second;
    }
    listings.erase(it);
  }
  FolderListing l;
  l.device = st.st_dev;
  l.inode = st.st_ino;
  l.modified = st.st_mtim;
  fs::directory_iterator dir(folder, ec), end;
  for (; !ec && dir != end; dir.increment(ec)) {
    std::string real = dir->path().filename().string();
    l.names.try_emplace(lowerAscii(real), std::move(real));
  }
  std::optional<std::string> result;
  if (auto found = l.names.find(key); found != l.names.end()) result = found->second;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  if (!ec && now.tv_sec - st.st_mtim.tv_sec >= kRacySeconds) listings.emplace(folder.native(), std::move(l));
  return result;
}

// The place of rel under root, taking each existing name in whatever case it
// has on disk; the part that does not exist is kept as given.
fs::path locate(const std::string& root, const std::string& rel) {
  fs::path cur(root);
  std::error_code ec;
  const auto parts = splitComponents(rel);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    fs::path exact = cur / parts[i];
    if (fs::exists(exact, ec)) {
      cur = std::move(exact);
      continue;
    }
    auto real = nameInFolder(cur, parts[i]);
    if (!real) {
      for (; i < parts.size(); ++i) cur /= parts[i];
      break;
    }
    cur /= *real;
  }
  return cur;
}

bool writeAll(int fd, std::string_view bytes) {
  std::size_t limit = bytes.size();
  bool fail = false;
  if (failWritesAfter && *failWritesAfter < limit) {
    limit = *failWritesAfter;
    fail = true;
  }
  std::size_t done = 0;
  while (done < limit) {
    ssize_t n = ::write(fd, bytes.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (fail) errno = ENOSPC;
  return !fail;
}

void refusedLog(std::string_view path, std::string_view why) {
  std::string shown(path);
  for (char& c : shown)
    if (c == '\0') c = '?';
  consoleLog("File access refused, " + std::string(why) + ": " + shown);
}

// Why what holds a file's name is no plain file, for the refusal's line.
std::string notAPlainFile(const fs::path& place) {
  std::error_code ec;
  const fs::file_status own = fs::symlink_status(place, ec);
  const fs::file_status target = fs::status(place, ec);
  if (fs::is_symlink(own) && ec)
    return ec == std::errc::too_many_symbolic_link_levels ? "it is a link that loops"
                                                          : "it is a link to nothing";
  switch (target.type()) {
    case fs::file_type::directory: return "it is a folder, not a plain file";
    case fs::file_type::fifo: return "it is a FIFO, not a plain file";
    case fs::file_type::character:
    case fs::file_type::block:
    case fs::file_type::socket: return "it is a device or socket, not a plain file";
    default: return "it is not a plain file";
  }
}

// Whether a place found under root stays inside root's real place once every
// link on the way is followed; a link that leads out is refused even where
// the name itself looks harmless.
bool staysInRoot(const fs::path& place, const std::string& root) {
  std::error_code ec;
  // The data folder may not exist before the first write into it.
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  if (ec) return false;
  const fs::path real = fs::weakly_canonical(place, ec);
  if (ec) return false;
  std::string r = realRoot.native();
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  const std::string& p = real.native();
  if (p.compare(0, r.size(), r) != 0) return false;
  return p.size() == r.size() || r.back() == '/' || p[r.size()] == '/';
}

std::optional<fs::path> insideRoot(fs::path p, const std::string& root, std::string_view path) {
  if (staysInRoot(p, root)) return p;
  refusedLog(path, "it leads outside the editor's folders");
  return std::nullopt;
}

bool processRunning(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

// Removes the temporary files of saves whose process is gone (killed between
// writing and renaming); a running process's own are left alone.
void removeStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isTemporaryFileName(name)) continue;
    const char* digits = name.c_str() + kTemporaryPrefix.size();
    char* after = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &after, 10);
    if (after == digits || *after != '-' || pid <= 0 || errno != 0 || processRunning(pid)) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

const std::string& working_directory() {
  if (!programCached) programCached = programOverride ? *programOverride : runningProgramFolder();
  return *programCached;
}

const std::string& dataFolder() {
  if (!dataCached) dataCached = dataOverride ? *dataOverride : defaultDataFolder();
  return *dataCached;
}

void setProgramFolder(std::string_view folder) {
  programOverride = asFolder(folder);
  programCached.reset();
}

void setDataFolder(std::string_view folder) {
  dataOverride = asFolder(folder);
  dataCached.reset();
}

void resetFolders() {
  programOverride.reset();
  dataOverride.reset();
  programCached.reset();
  dataCached.reset();
}

std::optional<std::string> sandboxPath(std::string_view path) {
  // The system calls would see such a path cut at the NUL.
  if (path.find('\0') != std::string_view::npos) {
    refusedLog(path, "the name holds a NUL byte");
    return std::nullopt;
  }
  std::string s(path);
  for (char& c : s)
    if (c == '\\') c = '/';
  const std::string& program = working_directory();
  const std::string& data = dataFolder();
  // The longer folder first, in case one lies inside the other.
  const std::string* roots[2] = {&program, &data};
  if (data.size() > program.size()) std::swap(roots[0], roots[1]);
  std::string_view rest;
  bool rooted = false;
  for (const std::string* root : roots) {
    std::string_view folderName(root->data(), root->size() - 1);
    if (s.starts_with(*root)) {
      rest = std::string_view(s).substr(root->size());
      rooted = true;
      break;
    }
    if (s == folderName) {
      rooted = true;
      break;
    }
  }
  const bool absolute = !s.empty() && (s[0] == '/' || (s.size() >= 2 && s[1] == ':'));
  if (!rooted) {
    if (absolute) {
      consoleLog("File access refused, outside the editor's folders: " + std::string(path));
      return std::nullopt;
    }
    rest = s;
  }
  std::vector<std::string_view> kept;
  for (std::string_view part : splitComponents(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      if (kept.empty()) {
        consoleLog("File access refused, outside the editor's folders: " + std::string(path));
        return std::nullopt;
      }
      kept.pop_back();
      continue;
    }
    kept.push_back(part);
  }
  std::string rel;
  for (std::string_view part : kept) {
    if (!rel.empty()) rel += '/';
    rel += part;
  }
  return rel;
}

std::optional<fs::path> findReadableFile(std::string_view path, std::string* why) {
  auto rel = sandboxPath(path);
  if (!rel || rel->empty()) {
    if (why && !rel) *why = "the name leaves the editor's folders";
    return std::nullopt;
  }
  std::error_code ec;
  for (const std::string* root : {&dataFolder(), &working_directory()}) {
    fs::path p = locate(*root, *rel);
    // A caller that asks why says it in its own line, with what it does
    // instead; for the others the refusal is said here.
    if (fs::is_regular_file(p, ec)) {
      if (!why) return insideRoot(std::move(p), *root, path);
      if (staysInRoot(p, *root)) return p;
      *why = "it leads outside the editor's folders";
      return std::nullopt;
    }
    // Whatever else holds the name in the data folder (a FIFO, a folder, a
    // device) is what the path names: reading the bundled twin in its stead
    // would let the next save of that file replace it. Among the bundled
    // files it is a damaged installation, said as plainly.
    if (fs::exists(fs::symlink_status(p, ec))) {
      const std::string reason = notAPlainFile(p);
      if (why)
        *why = reason;
      else
        refusedLog(path, reason);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<fs::path> findReadableFolder(std::string_view path) {
  auto folders = existingFolders(path);
  if (folders.empty()) return std::nullopt;
  return folders.front();
}

std::vector<fs::path> existingFolders(std::string_view path) {
  std::vector<fs::path> found;
  auto rel = sandboxPath(path);
  if (!rel) return found;
  std::error_code ec;
  for (const std::string* root : {&dataFolder(), &working_directory()}) {
    fs::path p = locate(*root, *rel);
    if (!fs::is_directory(p, ec)) continue;
    if (auto inside = insideRoot(std::move(p), *root, path)) found.push_back(std::move(*inside));
  }
  return found;
}

bool sandboxEntryExists(std::string_view path) {
  auto rel = sandboxPath(path);
  if (!rel || rel->empty()) return false;
  std::error_code ec;
  return fs::exists(fs::symlink_status(locate(dataFolder(), *rel), ec));
}

std::optional<fs::path> writeLocation(std::string_view path) {
  auto rel = sandboxPath(path);
  if (!rel || rel->empty()) return std::nullopt;
  return insideRoot(locate(dataFolder(), *rel), dataFolder(), path);
}

int openReadable(const fs::path& file, std::uint64_t limit, std::uint64_t* size, std::string* why) {
  if (file.native().find('\0') != std::string::npos) return -1;
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = "it cannot be read";
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > limit) {
    const bool regular = S_ISREG(st.st_mode);
    const std::string reason =
        regular ? "it is larger than " + std::to_string(limit) + " bytes" : notAPlainFile(file);
    if (why)
      *why = reason;
    else
      consoleLog("Not reading " + file.string() + ": " + reason);
    ::close(fd);
    return -1;
  }
  // Reads of a plain file wait for the disk as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (size) *size = static_cast<std::uint64_t>(st.st_size);
  return fd;
}

std::optional<std::string> readFileBytes(const fs::path& file, std::uint64_t limit, std::string* why) {
  std::uint64_t size = 0;
  const int fd = openReadable(file, limit, &size, why);
  if (fd < 0) return std::nullopt;
  // One byte past the size, so that the end shows in one read; a file that
  // grows past the limit meanwhile is refused all the same.
  std::string bytes(static_cast<std::size_t>(size + 1), '\0');
  std::size_t used = 0;
  bool ok = false;
  for (;;) {
    if (used == bytes.size()) {
      if (used > limit) break;
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t(used) * 2, limit + 1)));
    }
    const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  bytes.resize(used);
  return bytes;
}

std::optional<std::string> readWholeFile(std::string_view path, std::uint64_t limit, std::string* why) {
  auto p = findReadableFile(path, why);
  if (!p) return std::nullopt;
  auto bytes = failReads ? std::nullopt : readFileBytes(*p, limit, why);
  if (!bytes && why && why->empty()) *why = "it cannot be read";
  return bytes;
}

bool canReadWholeFile(std::string_view path, std::uint64_t limit, std::string* why) {
  const auto p = findReadableFile(path, why);
  if (!p) return false;
  const int fd = openReadable(*p, limit, nullptr, why);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool writeWholeFile(std::string_view path, std::string_view bytes) {
  auto p = writeLocation(path);
  if (!p) return false;
  return writeFileAtomic(*p, bytes);
}

bool isTemporaryFileName(std::string_view name) {
  // Exactly the names writeFileAtomic makes: the prefix, a process id, "-"
  // and a counter. A user's file that only begins like one (a chunk named
  // ".~tmp-...", whose file ends in its extension) is neither hidden nor
  // cleared away as a stale temporary.
  if (!name.starts_with(kTemporaryPrefix)) return false;
  name.remove_prefix(kTemporaryPrefix.size());
  const auto digits = [&name] {
    std::size_t n = 0;
    while (n < name.size() && name[n] >= '0' && name[n] <= '9') ++n;
    name.remove_prefix(n);
    return n > 0;
  };
  if (!digits() || !name.starts_with('-')) return false;
  name.remove_prefix(1);
  return digits() && name.empty();
}

bool writeFileAtomic(const fs::path& target, std::string_view bytes) {
  std::error_code ec;
  const fs::path folder = target.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    forgetListings();
    if (ec) {
      consoleLog("Could not create folder " + folder.string() + ": " + ec.message());
      return false;
    }
  }
  if (fs::is_directory(target, ec)) {
    consoleLog("Could not write " + target.string() + ": it is a folder");
    return false;
  }
  removeStaleTemporaries(folder.empty() ? fs::path(".") : folder);
  // A name already taken (left by an earlier process that had this one's id)
  // is passed over for the next.
  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                          std::to_string(++temporaryCounter));
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    consoleLog("Could not write " + target.string() + ": " + std::strerror(errno));
    return false;
  }
  // A replaced file keeps its permissions.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  forgetListings();
  if (!ok) {
    ::unlink(temporary.c_str());
    consoleLog("Could not write " + target.string() + ": " + std::strerror(err));
    return false;
  }
  // The rename survives a power cut only once the folder is synced.
  syncFolder(folder);
  return true;
}

bool canCreateFile(const fs::path& target) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (nameMax < 0 || target.filename().native().size() > static_cast<std::size_t>(nameMax)) return false;
  std::error_code ec;
  if (fs::is_directory(target, ec)) return false;
  const fs::path probe = folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                                   std::to_string(++temporaryCounter));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST;  // a name left by an earlier process with this id
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

void simulateWriteFailureAfter(std::optional<std::size_t> bytes) { failWritesAfter = bytes; }

void simulateReadFailure(bool on) { failReads = on; }

void folderContentsChanged() { forgetListings(); }

}  // namespace gm
