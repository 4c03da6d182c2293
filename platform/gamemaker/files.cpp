/*
 * Answers requests about files and folders by resolving each path through the sandbox functions
 * first; a refused path comes back as false or as an empty search. Changes land in the data folder
 * alone, while existence tests and searches see the bundled files too. The search is the one state
 * kept here: file_find_first collects the matching names, file_find_next hands them out and
 * file_find_close empties the list.
 */
#include "platform/gamemaker/files.h"

#include <filesystem>
#include <unordered_set>
#include <vector>

#include "platform/gamemaker/filesystem.h"

namespace fs = std::filesystem;

namespace gm {
namespace {

// Names from index next on are still to be handed out; next never passes names.size().
struct Search {
  std::vector<std::string> names;
  std::size_t next = 0;
};
Search search;

// Folds ASCII only; the bytes of other UTF-8 letters must match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Wildcard match without case, iterative with one backtrack point per "*".
bool wildcardMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // The last "*" takes one more character and the rest is tried again. For "*ab" on "aab", "b"
      // fails at index 1, so starN becomes 1 and "ab" matches from there.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool file_exists(std::string_view path) { return findReadableFile(path).has_value(); }

bool file_delete(std::string_view path) {
  auto p = writeLocation(path);
  if (!p) return false;
  std::error_code ec;
  // fs::remove would also delete an empty folder, so anything but a plain file stops here.
  if (!fs::is_regular_file(*p, ec)) return false;
  const bool removed = fs::remove(*p, ec);
  folderContentsChanged();
  return removed;
}

bool file_copy(std::string_view source, std::string_view destination) {
  // Read in full before the destination is touched, so a missing source leaves no new folder
  // behind.
  auto bytes = readWholeFile(source);
  if (!bytes) return false;
  return writeWholeFile(destination, *bytes);
}

bool directory_exists(std::string_view path) { return findReadableFolder(path).has_value(); }

bool directory_create(std::string_view path) {
  auto p = writeLocation(path);
  if (!p) return false;
  std::error_code ec;
  fs::create_directories(*p, ec);
  folderContentsChanged();
  // Judged by the folder being there, since create_directories returns false for one that already
  // existed.
  return !ec && fs::is_directory(*p, ec);
}

bool directory_destroy(std::string_view path) {
  auto p = writeLocation(path);
  // A path that reduces to the data folder itself, such as "a/..", yields nothing here, which
  // keeps remove_all away from it.
  if (!p) return false;
  std::error_code ec;
  if (!fs::is_directory(*p, ec)) return false;
  fs::remove_all(*p, ec);
  folderContentsChanged();
  return !ec;
}

std::string file_find_first(std::string_view mask, double /*attributes*/) {
  file_find_close();
  std::string m(mask);
  for (char& c : m)
    if (c == '\\') c = '/';
  const std::size_t slash = m.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : m.substr(0, slash + 1);
  const std::string pattern = slash == std::string::npos ? m : m.substr(slash + 1);
  if (pattern.empty()) return "";
  std::unordered_set<std::string> seen;
  for (const fs::path& dir : existingFolders(folder)) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      // Kept apart from ec, so that an entry that cannot be examined is skipped without ending the
      // loop.
      std::error_code typeError;
      if (!it->is_regular_file(typeError)) continue;
      std::string name = it->path().filename().string();
      if (isTemporaryFileName(name) || !wildcardMatch(pattern, name)) continue;
      // Names differing only in ASCII case count as one; the data folder is listed first, so its
      // spelling wins.
      std::string key = name;
      for (char& c : key) c = lower(c);
      if (seen.insert(std::move(key)).second) search.names.push_back(std::move(name));
    }
  }
  return file_find_next();
}

std::string file_find_next() {
  if (search.next >= search.names.size()) return "";
  return search.names[search.next++];
}

void file_find_close() {
  search.names.clear();
  search.next = 0;
}

std::string filename_name(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace gm
