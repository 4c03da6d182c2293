/*
 * Looks up the user's folders and locale in environment variables, tried in a fixed order, and the
 * program's folder through /proc; nothing is cached between calls.
 */
#include "platform/win32/folders.h"

#include <cstdlib>

namespace win32 {

namespace {
// Unset and set-but-empty both give an empty string, so callers move on to their next choice in
// either case.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

std::filesystem::path documentsFolder() {
  if (std::string v = env("XDG_DOCUMENTS_DIR"); !v.empty()) return v;
  if (std::string home = env("HOME"); !home.empty()) return std::filesystem::path(home) / "Documents";
  return {};
}

std::filesystem::path localAppDataFolder() {
  if (std::string v = env("LOCALAPPDATA"); !v.empty()) return v;
  if (std::string v = env("XDG_DATA_HOME"); !v.empty()) return v;
  if (std::string home = env("HOME"); !home.empty()) return std::filesystem::path(home) / ".local/share";
  return {};
}

std::filesystem::path programFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

std::string userLocaleName() {
  std::string name;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    name = env(var);
    if (!name.empty()) break;
  }
  // The cut comes before the comparison so that C.UTF-8 counts as C; fr_CA.UTF-8 becomes fr_CA
  // here and fr-CA below.
  name = name.substr(0, name.find_first_of(".@"));
  if (name == "C" || name == "POSIX") return {};
  for (char& c : name) {
    if (c == '_') c = '-';
  }
  return name;
}

}  // namespace win32
