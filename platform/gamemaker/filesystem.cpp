#include "platform/gamemaker/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

std::optional<fs::path> findReadableFile(std::string_view path) {
  auto rel = sandboxPath(path);
  if (!rel || rel->empty()) return std::nullopt;
  std::error_code ec;
  for (const std::string* root : {&dataFolder(), &working_directory()}) {
    fs::path p = locate(*root, *rel);
    if (fs::is_regular_file(p, ec)) return p;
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
    if (fs::is_directory(p, ec)) found.push_back(std::move(p));
  }
  return found;
}

std::optional<fs::path> writeLocation(std::string_view path) {
  auto rel = sandboxPath(path);
  if (!rel || rel->empty()) return std::nullopt;
  return locate(dataFolder(), *rel);
}

std::optional<std::string> readWholeFile(std::string_view path) {
  auto p = findReadableFile(path);
  if (!p || failReads) return std::nullopt;
  std::FILE* f = std::fopen(p->c_str(), "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

bool writeWholeFile(std::string_view path, std::string_view bytes) {
  auto p = writeLocation(path);
  if (!p) return false;
  return writeFileAtomic(*p, bytes);
}

bool isTemporaryFileName(std::string_view name) { return name.starts_with(kTemporaryPrefix); }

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
  const fs::path temporary = folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                                       std::to_string(++temporaryCounter));
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
  }
  return ok;
}

void simulateWriteFailureAfter(std::optional<std::size_t> bytes) { failWritesAfter = bytes; }

void simulateReadFailure(bool on) { failReads = on; }

void folderContentsChanged() { forgetListings(); }

}  // namespace gm
