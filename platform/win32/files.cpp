#include "platform/win32/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

namespace win32 {

namespace fs = std::filesystem;

std::string translatePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

namespace {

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

}  // namespace

fs::path resolvePath(std::string_view path) {
  const fs::path translated = translatePath(path);
  std::error_code ec;
  if (translated.empty() || fs::exists(translated, ec)) return translated;

  // Walk the components, fixing the case of each one that does not exist.
  fs::path found;
  bool lost = false;
  for (const fs::path& part : translated) {
    if (lost) {
      found /= part;
      continue;
    }
    fs::path exact = found / part;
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
  return fs::exists(p, ec) && !fs::is_directory(p, ec);
}

bool folderExists(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(resolvePath(path), ec);
}

std::vector<std::string> listDirectory(std::string_view folder) {
  std::vector<std::string> out;
  std::error_code ec;
  const std::string base(folder);
  for (fs::directory_iterator it(resolvePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::string joined = base;
    if (!joined.empty() && joined.back() != '/' && joined.back() != '\\') joined += '/';
    joined += it->path().filename().string();
    out.push_back(std::move(joined));
  }
  return out;
}

bool copyFile(std::string_view from, std::string_view to) {
  std::vector<std::uint8_t> data;
  if (!readFile(from, data)) return false;
  return writeFileAtomically(translatePath(to), data);
}

bool deleteFile(std::string_view path) {
  std::error_code ec;
  const fs::path p = resolvePath(path);
  if (fs::is_directory(p, ec)) return false;
  return fs::remove(p, ec);
}

bool writeFileAtomically(const fs::path& target, std::span<const std::uint8_t> data) {
  std::string tmp = target.string() + ".XXXXXX";
  const int fd = mkstemp(tmp.data());
  if (fd < 0) return false;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file private; saves are ordinary user files.
  ok = ok && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(tmp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool writeTextFile(std::string_view path, std::string_view text) {
  return writeFileAtomically(translatePath(path),
                             {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool readFile(std::string_view path, std::vector<std::uint8_t>& out) {
  std::ifstream in(resolvePath(path), std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.assign(static_cast<std::size_t>(size), 0);
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) return false;
  return true;
}

}  // namespace win32
